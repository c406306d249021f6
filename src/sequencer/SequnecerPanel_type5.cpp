#include "sequencer/SequnecerPanel_type5.h"

const juce::String SequnecerPanel_type5::kSettingsCardsCollapsedKey = "sequencer_type5_settings_cards_collapsed";
const juce::String SequnecerPanel_type5::kSongCardCollapsedKey = "sequencer_type5_song_card_collapsed";

SequnecerPanel_type5::SequnecerPanel_type5() : SongModeFamilyAPanel (5, false, "Pattern") {}
