#pragma once

#include "sequencer/SongModeFamilyAPanel.h"

/** The sequencer page of sequencer type 8: an accent row and ten trigger rows of 64 steps, a song of 16 sections. */
class SequnecerPanel_type8 : public SongModeFamilyAPanel
{
public:
    SequnecerPanel_type8();

    /** Preference keys of the collapse states of the settings cards and the SONG STRUCTURE card. */
    static const juce::String kSettingsCardsCollapsedKey;
    static const juce::String kSongCardCollapsedKey;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequnecerPanel_type8)
};
