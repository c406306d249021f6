/*
 * Sets up the shared song-mode page for type 10, with both preference keys read from that type's
 * traits.
 */
#include "sequencer/SequnecerPanel_type10.h"

const juce::String SequnecerPanel_type10::kSequencerCardsCollapsedKey { SongModePanelTraits::forType (10)->settingsCardsCollapsedKey };
const juce::String SequnecerPanel_type10::kSongCardCollapsedKey { SongModePanelTraits::forType (10)->songCardCollapsedKey };

SequnecerPanel_type10::SequnecerPanel_type10() : SongModePanel (10) {}
