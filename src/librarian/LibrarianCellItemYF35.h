#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One cell of the YF-35 name table: the row number in column 1, else one name of the
    librarian's YF-35 list, which can be dragged into an empty cell of the same table. */
class LibrarianCellItemYF35 : public juce::Component,
                              public juce::DragAndDropContainer,
                              public juce::DragAndDropTarget
{
public:
    /** The name list the cells show and change; null while there is none. */
    using NameSource = std::function<juce::StringArray*()>;

    static constexpr int rowCount = 20;
    static constexpr int firstNameColumn = 2;
    static constexpr int lastNameColumn = 21;

    explicit LibrarianCellItemYF35 (NameSource names);

    /** Moves the cell to a row and column, repainting it if its text changes. */
    void setCell (int newRow, int newColumn);
    const juce::String& getText() const noexcept { return text; }

    /** The position in the name list: column 2 holds names 0 to 19, column 21 names 380 to 399. */
    int nameIndex() const noexcept { return column * rowCount - 2 * rowCount + row; }

    /** Updates the text from the row number or the name list. */
    void refreshText();

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

private:
    bool holdsName() const noexcept;
    juce::StringArray* nameList() const;
    LibrarianCellItemYF35* sourceCellOf (const SourceDetails& details) const;

    NameSource names;
    juce::String text;
    bool hovered = false;
    int column = -1;
    int row = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibrarianCellItemYF35)
};
