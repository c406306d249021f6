/*
 * Sets up the family A song-mode page for type 4, copying both preference keys from its traits
 * during static initialisation.
 */
#include "sequencer/SequnecerPanel_type4.h"

const juce::String SequnecerPanel_type4::kSettingsCardsCollapsedKey { SongModePanelTraits::forType (4)->settingsCardsCollapsedKey };
const juce::String SequnecerPanel_type4::kSongCardCollapsedKey { SongModePanelTraits::forType (4)->songCardCollapsedKey };

SequnecerPanel_type4::SequnecerPanel_type4() : SongModeFamilyAPanel (4, false, "Pattern") {}
