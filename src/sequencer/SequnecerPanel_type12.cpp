/*
 * Sets up the shared song-mode page for type 12; its traits entry must exist, since both keys
 * dereference it.
 */
#include "sequencer/SequnecerPanel_type12.h"

const juce::String SequnecerPanel_type12::kSettingsCardsCollapsedKey { SongModePanelTraits::forType (12)->settingsCardsCollapsedKey };
const juce::String SequnecerPanel_type12::kSongCardCollapsedKey { SongModePanelTraits::forType (12)->songCardCollapsedKey };

SequnecerPanel_type12::SequnecerPanel_type12() : SongModePanel (12) {}
