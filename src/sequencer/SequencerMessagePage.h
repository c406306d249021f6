#pragma once

#include "sequencer/SequnecerPanel.h"

/** A sequencer page that only says something: a sequencer without an editor, or one without a
    pattern. */
class SequencerMessagePage : public SequnecerPanel
{
public:
    explicit SequencerMessagePage (const juce::String& text);
    ~SequencerMessagePage() override = default;

    const juce::String& getText() const noexcept { return text; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    static inline const juce::String noEditorText { "The sequencer of this instrument has no editor." };

private:
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerMessagePage)
};
