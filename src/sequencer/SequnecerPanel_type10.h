#pragma once

#include "sequencer/SongModePanel.h"

/** The sequencer page of sequencer type 10. */
class SequnecerPanel_type10 : public SongModePanel
{
public:
    SequnecerPanel_type10();

    /** Preference keys of the collapse states of the settings cards and the SONG STRUCTURE card. */
    static const juce::String kSequencerCardsCollapsedKey;
    static const juce::String kSongCardCollapsedKey;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequnecerPanel_type10)
};
