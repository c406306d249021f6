/*
 * Sets up the family A song-mode page for type 5; both preference keys come from the traits of
 * that same type.
 */
#include "sequencer/SequnecerPanel_type5.h"

const juce::String SequnecerPanel_type5::kSettingsCardsCollapsedKey { SongModePanelTraits::forType (5)->settingsCardsCollapsedKey };
const juce::String SequnecerPanel_type5::kSongCardCollapsedKey { SongModePanelTraits::forType (5)->songCardCollapsedKey };

SequnecerPanel_type5::SequnecerPanel_type5() : SongModeFamilyAPanel (5, false, "Pattern") {}
