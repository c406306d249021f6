#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The YF-35 librarian page: the controller's 400 YF-35 names as 20 rows by 20 name columns,
    rearranged by dragging a name into an empty cell. Nothing goes to the instrument from here. */
class LibrarianYF35Panel : public juce::Component,
                           public juce::TableListBoxModel
{
public:
    static constexpr int initialWidth = 800;
    static constexpr int initialHeight = 600;
    static constexpr int columnCount = 22;

    LibrarianYF35Panel();
    ~LibrarianYF35Panel() override;

    juce::TableListBox& getTable() noexcept { return table; }
    juce::TextButton& getSaveButton() noexcept { return saveButton; }
    juce::TextButton& getReloadButton() noexcept { return reloadButton; }

    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int, int, int, bool) override {}
    void paintCell (juce::Graphics&, int, int, int, int, bool) override {}
    juce::Component* refreshComponentForCell (int row, int column, bool selected, juce::Component* existing) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void fitTableToPage();
    void styleButton (juce::TextButton& button, const juce::String& title, const juce::String& text,
                      const juce::String& buttonText);

    juce::FlexBox pageBox, topRow, buttonBox, rightBox;
    juce::TableListBox table { {}, this };
    juce::TextButton saveButton { "Save" }, reloadButton { "Reload" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibrarianYF35Panel)
};
