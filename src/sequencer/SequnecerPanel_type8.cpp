/*
 * Sets up the family A song-mode page for type 8, passing true and a "Pattern " text that ends in
 * a space.
 */
#include "sequencer/SequnecerPanel_type8.h"

const juce::String SequnecerPanel_type8::kSettingsCardsCollapsedKey { SongModePanelTraits::forType (8)->settingsCardsCollapsedKey };
const juce::String SequnecerPanel_type8::kSongCardCollapsedKey { SongModePanelTraits::forType (8)->songCardCollapsedKey };

SequnecerPanel_type8::SequnecerPanel_type8() : SongModeFamilyAPanel (8, true, "Pattern ") {}
