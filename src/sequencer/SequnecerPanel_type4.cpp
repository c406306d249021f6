#include "sequencer/SequnecerPanel_type4.h"

const juce::String SequnecerPanel_type4::kSettingsCardsCollapsedKey = "sequencer_type4_settings_cards_collapsed";
const juce::String SequnecerPanel_type4::kSongCardCollapsedKey = "sequencer_type4_song_card_collapsed";

SequnecerPanel_type4::SequnecerPanel_type4() : SongModeFamilyAPanel (4, false, "Pattern") {}
