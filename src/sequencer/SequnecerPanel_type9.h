#pragma once

#include "sequencer/SequencerMessagePage.h"

/** The page of sequencer type 9, whose model holds no pattern: nothing to show, recall or store. */
class SequnecerPanel_type9 : public SequencerMessagePage
{
public:
    SequnecerPanel_type9() : SequencerMessagePage (text) {}

    static inline const juce::String text {
        "The sequencer of this instrument holds no pattern that can be edited, recalled or stored here."
    };
};
