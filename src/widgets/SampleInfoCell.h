#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One cell of the slot arrangement's lists, a source and a target of drags: a sample of the
    device (kind 1) is dropped onto a bank entry (kind 2), a bank entry onto a slot (kind 3).
    Each drop is written into the sample controller's bank table and sent at once. */
class SampleInfoCell : public juce::Component,
                       public juce::DragAndDropContainer,
                       public juce::DragAndDropTarget
{
public:
    enum Kind
    {
        sample = 1,
        bankEntry = 2,
        slot = 3
    };

    SampleInfoCell (int kind, juce::String text);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDropped (const SourceDetails& details) override;

    /** What a drag from this cell carries: "type" and "sampaleNumber" or "sampaleIndex"; a void
        value when the cell starts no drag. */
    juce::var dragDescription() const;

    juce::Colour background;
    const int kind;
    int row = 0;
    juce::String text;
    juce::String secondText;
    std::unique_ptr<juce::Label> label;
    std::unique_ptr<juce::Label> secondLabel;

private:
    void dropSample (int sampleNumber) const;
    void dropBankEntry (int bankIndex) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleInfoCell)
};
