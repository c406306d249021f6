#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/ArrowButtonLookAndFeel.h"

/** A title followed by one list, by two lists, or by a list and a number with step buttons.

    Only the user's picks, steps and confirmed entries reach the listeners; the
    constructors, setValue and setValue2 never do.
*/
class TitleCombobox : public juce::Component,
                      private juce::ComboBox::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** which: 0 when the main list changed (read value), 1 for the second list or the number (read value2). */
        virtual void titleComboboxChanged (TitleCombobox* box, int which) = 0;
    };

    using ArrowLookAndFeel = ArrowButtonLookAndFeel;

    /** One list; the component ID becomes the title. */
    TitleCombobox (juce::String title, juce::StringArray texts, bool alignTitleRight);
    /** Two lists. */
    TitleCombobox (juce::String title, juce::StringArray texts, juce::StringArray texts2);
    /** A list and a number kept within [minimum, maximum] by the steps and typed entries. */
    TitleCombobox (juce::String title, juce::StringArray texts, int minimum, int maximum);
    ~TitleCombobox() override;

    /** Selects the index-th item of the main list; an index outside the list is ignored. */
    void setValue (int index);
    /** Two lists: selects in the second list as setValue does. List and number: shows v, unclamped. */
    void setValue2 (int v);

    /** Adds a listener once; there is no removal, the host owns the control. */
    void addListener (Listener* listener);
    void triggerValueChangeEvent (int which);

    /** Index of the selected item of the main list. */
    int value = 0;
    /** Index of the second list's item, or the number. */
    int value2 = 0;

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Forms: single list, two lists, list plus number. */
    enum Mode { singleList = 0, twoLists = 1, listPlusNumber = 3 };
    Mode getMode() const noexcept { return mode; }
    bool isHovered() const noexcept { return hovered; }

private:
    TitleCombobox (Mode, const juce::String& title, bool alignTitleRight);
    std::unique_ptr<juce::ComboBox> makeList (const juce::StringArray& texts, const juce::String& componentId);
    void buildNumberPart();
    void addToLayout (juce::Component&, float minWidth, float minHeight, float left, float right, float top, float bottom);
    void step (int direction);
    void confirmTypedNumber();
    void showNumber();
    void comboBoxChanged (juce::ComboBox*) override;
    void setHovered (bool);

    juce::ListenerList<Listener> listeners;
    Mode mode;
    std::unique_ptr<ArrowLookAndFeel> arrowLookAndFeel;
    std::unique_ptr<juce::TextButton> plusButton, minusButton;
    std::unique_ptr<juce::TextEditor> numberEditor;
    int minValue = 0, maxValue = 127;
    juce::Colour backgroundColour;
    bool hovered = false;
    juce::FlexBox layout;
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<juce::ComboBox> comboBox1, comboBox2;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TitleCombobox)
};
