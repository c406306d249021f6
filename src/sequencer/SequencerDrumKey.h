#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/ValueBox.h"

class SequencerController;

/** One row key of a drum roll: the row's name on its background colour, which its own hover and
    the grids' row highlight set. On types 4, 5 and 8 each key from row 1 on has a polymeter length
    box (1 to 64) for entry row - 1 of the model's per-row lengths. */
class SequencerDrumKey : public juce::Component,
                         private ValueBox::Listener
{
public:
    SequencerDrumKey (const juce::String& name, int sequencerType, int row);
    ~SequencerDrumKey() override;

    /** Types whose keys carry a length box. */
    static bool hasLengthBox (int sequencerType, int row);

    /** Shows the model's length of the key's row; nothing without a box or a controller. */
    void refreshLength();
    ValueBox* getLengthBox() const noexcept { return lengthBox.get(); }

    /** Called with the row after the user changed its length. */
    std::function<void (int row)> onLengthChanged;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    juce::Colour backgroundColour;
    const juce::String name;
    const int sequencerType;
    const int row;

    static constexpr int minLength = 1;
    static constexpr int maxLength = 64;

private:
    void valueBoxValueChanged (ValueBox* box) override;

    std::unique_ptr<ValueBox> lengthBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerDrumKey)
};
