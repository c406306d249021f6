/*
 * Builds the table of per-type settings that the shared song-mode panel reads, and answers lookups
 * on a row. Each type function takes a row from one of two family functions, which fill in the
 * cards and family-wide flags, then sets its own preference keys, zoom member and controller
 * operations, so a later assignment overrides the family's value or the struct's default. The rows
 * hold pointers to the static arrays here and to members of the controller class, not to a
 * controller object, so they can be built before one exists.
 */
#include "sequencer/SongModePanelTraits.h"

#include "sequencer/SequencerController.h"

namespace
{
// The position of a title is the card number used in the key tables below, so reordering the
// titles moves every setting to another card.
const char* const cardTitles[] = { "TIMING", "FILTER", "PERFORMANCE", "ROUTING" };

// Types 7, 10 and 12.
const SongModePanelTraits::CardKey familyBCards[] = {
    { "tempo", 0 },           { "swing", 0 },       { "stepsize", 0 },         { "metronome", 0 },
    { "filterenable", 1 },    { "filtermode", 1 },  { "filterautomation", 1 }, { "filterstepvalues", 1 },
    { "probability", 2 },     { "flam", 2 },        { "polymeterenable", 2 },  { "autoscroll", 2 },
    { "fxbussends", 3 },      { "mutetracks", 3 },  { "solotracks", 3 },       { "banknumber", 3 },
};

// Types 4, 5 and 8.
const SongModePanelTraits::CardKey familyACards[] = {
    { "tempo", 0 },           { "swing", 0 },       { "stepsize", 0 },         { "autoadvance", 0 },
    { "filterenable", 1 },    { "filtermode", 1 },  { "filterautomation", 1 }, { "filterstepvalues", 1 },
    { "probability", 2 },     { "flam", 2 },        { "polymeterenable", 2 },  { "autoscroll", 2 },
    { "fxbussends", 3 },      { "mutetracks", 3 },  { "solotracks", 3 },
};

using C = SequencerController;

// Leaves the preference keys empty and the zoom and operation pointers null; each type function
// has to set them before its row is used.
SongModePanelTraits familyB (int type)
{
    SongModePanelTraits t;
    t.type = type;
    t.cardTitles = cardTitles;
    // Must equal the number of entries in cardTitles, since it is not derived from the array as
    // numCardKeys is.
    t.numCards = 4;
    t.cardKeys = familyBCards;
    t.numCardKeys = (int) std::size (familyBCards);
    // A count above 0 is also what makes hasSetlist() true, so this line gives the family its
    // Setlist mode.
    t.setlistSectionItems = 8;
    t.hasFloatingKeyboard = true;
    return t;
}

// Does not touch setlistSectionItems, which stays 0, so these types have no Setlist mode and their
// section boxes hold the same items in either mode.
SongModePanelTraits familyA (int type)
{
    SongModePanelTraits t;
    t.type = type;
    t.cardTitles = cardTitles;
    t.numCards = 4;
    t.cardKeys = familyACards;
    t.numCardKeys = (int) std::size (familyACards);
    t.sectionsLabel = "Song Sections";
    t.repeatsLabel = "Pattern Repeats";
    t.hasPatternName = false;
    t.verticalArrowKeys = false;
    t.scrollsWholePage = true;
    return t;
}

SongModePanelTraits type7()
{
    auto t = familyB (7);
    t.settingsCardsCollapsedKey = "sequencer_type7_settings_cards_collapsed";
    t.songCardCollapsedKey = "sequencer_type7_song_card_collapsed";
    t.zoomCellSize = &C::zoom07;
    t.recall = &C::recallSequencerData07;
    t.dump = &C::dumpSequencerData07;
    t.merge = &C::mergeSequencerData07;
    t.exportFile = &C::exportSequencerData07;
    t.importFile = &C::importSequencerData07;
    return t;
}

SongModePanelTraits type10()
{
    auto t = familyB (10);
    t.settingsCardsCollapsedKey = "sequencer_type10_settings_cards_collapsed";
    t.songCardCollapsedKey = "sequencer_type10_song_card_collapsed";
    // With "None" added, a section box has 25 items in Song mode, while Setlist mode keeps the
    // family's 8 songs and has 9.
    t.songSectionItems = 24;
    t.songRowHeight = 26;
    t.songRowMargin = 3;
    t.recallDelayMs = 200;
    t.scrollsWholePage = true;
    t.songItemLeft = 8;
    t.buttonMinWidth = 80;
    t.scrollsToEndOnLengthChange = true;
    t.zoomCellSize = &C::zoom10;
    t.recall = &C::recallSequencerData10;
    t.dump = &C::dumpSequencerData10;
    t.merge = &C::mergeSequencerData10;
    t.exportFile = &C::exportSequencerData10;
    t.importFile = &C::importSequencerData10;
    return t;
}

SongModePanelTraits type12()
{
    auto t = familyB (12);
    t.settingsCardsCollapsedKey = "sequencer_type12_settings_cards_collapsed";
    t.songCardCollapsedKey = "sequencer_type12_song_card_collapsed";
    t.repeatMaximum = 255;
    t.recallDelayMs = 200;
    t.valuesThroughSetters = false;
    t.verticalArrowKeys = false;
    t.buttonMinWidth = 80;
    t.buttonLeft = 5;
    t.zoomCellSize = &C::zoom12;
    t.recall = &C::recallSequencerData12;
    t.dump = &C::dumpSequencerData12;
    t.merge = &C::mergeSequencerData12;
    t.exportFile = &C::exportSequencerData12;
    t.importFile = &C::importSequencerData12;
    return t;
}

// Rows 4, 5 and 8: the type-8 panel's owner completes their song structure and layout values.
SongModePanelTraits type4()
{
    auto t = familyA (4);
    t.settingsCardsCollapsedKey = "sequencer_type4_settings_cards_collapsed";
    t.songCardCollapsedKey = "sequencer_type4_song_card_collapsed";
    t.zoomCellSize = &C::zoom04;
    t.recall = &C::recallSequencerData04;
    t.dump = &C::dumpSequencerData04;
    t.merge = &C::mergeSequencerData04;
    t.exportFile = &C::exportSequencerData04;
    t.importFile = &C::importSequencerData04;
    return t;
}

SongModePanelTraits type5()
{
    auto t = familyA (5);
    t.settingsCardsCollapsedKey = "sequencer_type5_settings_cards_collapsed";
    t.songCardCollapsedKey = "sequencer_type5_song_card_collapsed";
    t.zoomCellSize = &C::zoom05;
    t.recall = &C::recallSequencerData05;
    t.dump = &C::dumpSequencerData05;
    t.merge = &C::mergeSequencerData05;
    t.exportFile = &C::exportSequencerData05;
    t.importFile = &C::importSequencerData05;
    return t;
}

SongModePanelTraits type8()
{
    auto t = familyA (8);
    t.settingsCardsCollapsedKey = "sequencer_type8_settings_cards_collapsed";
    t.songCardCollapsedKey = "sequencer_type8_song_card_collapsed";
    t.zoomCellSize = &C::zoom08;
    t.recall = &C::recallSequencerData08;
    t.dump = &C::dumpSequencerData08;
    t.merge = &C::mergeSequencerData08;
    t.exportFile = &C::exportSequencerData08;
    t.importFile = &C::importSequencerData08;
    return t;
}

} // namespace

// Scans the table in order, so the first of two equal keys wins. Card 0 is also the fallback:
// "tempo" gets it from its entry, "autoadvance" on type 7 because that family does not list it.
int SongModePanelTraits::cardFor (const juce::String& key) const
{
    for (int i = 0; i < numCardKeys; ++i)
        if (key == cardKeys[i].key)
            return cardKeys[i].card;
    return 0;
}

// The whole "or" is the condition of the choice, so a type without a setlist uses songSectionItems
// even when songMode is false. Type 4 gives 16 + 1 = 17 both ways; type 7 gives 17 in Song mode
// and 8 + 1 = 9 in Setlist mode.
int SongModePanelTraits::sectionItemCount (bool songMode) const
{
    return (songMode || ! hasSetlist() ? songSectionItems : setlistSectionItems) + 1;
}

const SongModePanelTraits* SongModePanelTraits::forType (int type)
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // returned pointer or a reference to the row. A type function not listed here is never found.
    static const SongModePanelTraits rows[] = { type4(), type5(), type7(), type8(), type10(), type12() };
    for (const auto& row : rows)
        if (row.type == type)
            return &row;
    return nullptr;
}
