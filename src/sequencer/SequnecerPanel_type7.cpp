/*
 * Sets up the shared song-mode page for type 7, whose traits supply both preference keys during
 * static initialisation.
 */
#include "sequencer/SequnecerPanel_type7.h"

const juce::String SequnecerPanel_type7::kSettingsCardsCollapsedKey { SongModePanelTraits::forType (7)->settingsCardsCollapsedKey };
const juce::String SequnecerPanel_type7::kSongCardCollapsedKey { SongModePanelTraits::forType (7)->songCardCollapsedKey };

SequnecerPanel_type7::SequnecerPanel_type7() : SongModePanel (7) {}
