#pragma once

#include "sequencer/SongModePanel.h"

/** What the song-mode pages of types 4, 5 and 8 add to the shared page: a Song list of 16 songs,
    the type's Pattern title, the Next Song list ("I" to "IV") before the zoom slider, and, where
    the type asks for it, a grid that returns to its first step after the data a Recall brings. */
class SongModeFamilyAPanel : public SongModePanel
{
public:
    /** scrollsBackOnRecall: Recall asks the grid to return to its first step. */
    SongModeFamilyAPanel (int sequencerType, bool scrollsBackOnRecall, const juce::String& patternTitle);

    void buttonClicked (juce::Button*) override;
    void titleComboboxChanged (TitleCombobox* box, int which) override;
    void updateUIStatus() override;
    /** Busy overlay on the controller's messages; every message, the controller's or the
        model's, refreshes the controls unless a dump or a merge runs. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    static constexpr int numSongs = 16;

private:
    /** Puts a list of this title and these items in place of the tool row's list of this id. */
    void replaceToolRowList (const juce::String& id, const juce::String& title, const juce::StringArray& items);
    void buildNextSongBox();

    const bool scrollsBackOnRecall;
    TitleCombobox* nextSongBox = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SongModeFamilyAPanel)
};
