#pragma once

#include "sequencer/SongModePanel.h"

/** The sequencer page of sequencer type 12. */
class SequnecerPanel_type12 : public SongModePanel
{
public:
    SequnecerPanel_type12();

    /** Preference keys of the collapse states of the settings cards and the SONG STRUCTURE card. */
    static const juce::String kSettingsCardsCollapsedKey;
    static const juce::String kSongCardCollapsedKey;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequnecerPanel_type12)
};
