#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "sequencer/SequencerMainContentSteps.h"
#include "sequencer/SequencerStepLayouts.h"
#include "sequencer/SequnecerPanel.h"

class SequencerController;

/** The editor page of a note or compact drum sequencer type: its pattern selectors and buttons,
    its single settings and its step grid, all from the type's layout. It edits the model in place;
    Store and Recall go through the controller. */
class SequencerStepPanel : public SequnecerPanel,
                           private juce::ChangeListener
{
public:
    /** Needs the core's sequencer controller. */
    explicit SequencerStepPanel (int sequencerType);
    ~SequencerStepPanel() override;

    void buttonClicked (juce::Button* button) override;
    void titleComboboxChanged (TitleCombobox* box, int which) override;
    void valueBoxValueChanged (ValueBox* box) override;
    /** Recalls the pattern shown by the selectors, except in demo mode. */
    void requestData() override;

    /** Shows every selector and setting of the model again. */
    void refreshControls();

    SequencerMainContentSteps& getContent() noexcept { return content; }
    /** The button or control with this component ID; null when the page has none. */
    juce::Component* findControl (const juce::String& id) const;

    const SequencerStepLayouts::Layout& layout;

private:
    struct FieldControl
    {
        const SequencerStepLayouts::Field* field;
        TitleCombobox* list;
        ValueBox* number;
    };

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void addField (const SequencerStepLayouts::Field& field, juce::FlexBox& row);
    void addButton (const juce::String& id, const juce::String& text);
    void fieldChanged (juce::Component* control, int value);
    void runButton (const juce::String& id);

    SequencerController& controller;
    SequencerMainContentSteps content;
    std::vector<FieldControl> fields;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerStepPanel)
};
