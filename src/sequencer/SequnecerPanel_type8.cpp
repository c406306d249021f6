#include "sequencer/SequnecerPanel_type8.h"

const juce::String SequnecerPanel_type8::kSettingsCardsCollapsedKey = "sequencer_type8_settings_cards_collapsed";
const juce::String SequnecerPanel_type8::kSongCardCollapsedKey = "sequencer_type8_song_card_collapsed";

SequnecerPanel_type8::SequnecerPanel_type8() : SongModeFamilyAPanel (8, true, "Pattern ") {}
