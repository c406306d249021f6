/*
 * Checks the per-type table that the song-mode panels take their differences from, without
 * building a panel or a controller. SongModePanelTraits::forType looks up a type's row, and the
 * tests compare its values, the controller members it points to and the card chosen for a
 * setting's key. The stored-state keys are checked as full strings, because changing one would
 * orphan what was saved under it.
 */
#include <gtest/gtest.h>

#include "sequencer/SequencerController.h"
#include "sequencer/SongModePanelTraits.h"

TEST (SongModePanelTraits, RowsOfTheFamilyBTypes)
{
    // The last two fields are pointers to members of SequencerController. Comparing them catches a
    // row that was copied from another type and still recalls or zooms that type's data.
    struct Case
    {
        int type;
        const char* cardsKey;
        const char* songKey;
        int songItems, setlistItems, repeatMaximum, recallDelayMs;
        bool throughSetters, wholePage, verticalArrows;
        SongModePanelTraits::Operation recall;
        int SequencerController::* zoom;
    };
    using C = SequencerController;
    const Case cases[] = {
        { 7, "sequencer_type7_settings_cards_collapsed", "sequencer_type7_song_card_collapsed", 17, 9, 100, 0, true,
          false, true, &C::recallSequencerData07, &C::zoom07 },
        { 10, "sequencer_type10_settings_cards_collapsed", "sequencer_type10_song_card_collapsed", 25, 9, 100, 200,
          true, true, true, &C::recallSequencerData10, &C::zoom10 },
        { 12, "sequencer_type12_settings_cards_collapsed", "sequencer_type12_song_card_collapsed", 17, 9, 255, 200,
          false, false, false, &C::recallSequencerData12, &C::zoom12 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        const auto* t = SongModePanelTraits::forType (c.type);
        ASSERT_NE (t, nullptr);
        EXPECT_STREQ (t->settingsCardsCollapsedKey, c.cardsKey);
        EXPECT_STREQ (t->songCardCollapsedKey, c.songKey);
        // The argument tells song mode (true) from setlist mode (false). The counts include the
        // "None" entry, so 17 means 16 patterns.
        EXPECT_EQ (t->sectionItemCount (true), c.songItems);
        EXPECT_EQ (t->sectionItemCount (false), c.setlistItems);
        EXPECT_EQ (t->repeatMaximum, c.repeatMaximum);
        EXPECT_EQ (t->recallDelayMs, c.recallDelayMs);
        EXPECT_EQ (t->valuesThroughSetters, c.throughSetters);
        EXPECT_EQ (t->scrollsWholePage, c.wholePage);
        EXPECT_EQ (t->verticalArrowKeys, c.verticalArrows);
        EXPECT_TRUE (t->hasFloatingKeyboard);
        EXPECT_TRUE (t->recall == c.recall);
        EXPECT_TRUE (t->zoomCellSize == c.zoom);
        EXPECT_STREQ (t->sectionsLabel, "Sections");
        EXPECT_STREQ (t->repeatsLabel, "Repeats");
    }
}

// Six of the types 0 to 12 have a row, and the others must give null, which callers have to
// expect.
TEST (SongModePanelTraits, EverySongModeTypeHasARowAndOthersNone)
{
    for (int type = 0; type <= 12; ++type)
    {
        const bool songMode = type == 4 || type == 5 || type == 7 || type == 8 || type == 10 || type == 12;
        const auto* t = SongModePanelTraits::forType (type);
        EXPECT_EQ (t != nullptr, songMode) << type;
        if (t == nullptr)
            continue;
        EXPECT_EQ (t->type, type);
        // Both keys follow from the type number, for example "sequencer_type4_song_card_collapsed"
        // for type 4.
        EXPECT_EQ (juce::String (t->settingsCardsCollapsedKey), "sequencer_type" + juce::String (type) + "_settings_cards_collapsed");
        EXPECT_EQ (juce::String (t->songCardCollapsedKey), "sequencer_type" + juce::String (type) + "_song_card_collapsed");
        // A row has to name all five operations; a null one would fail only when its button is
        // used.
        for (auto op : { t->recall, t->dump, t->merge, t->exportFile, t->importFile })
            EXPECT_TRUE (op != nullptr) << type;
    }
}

TEST (SongModePanelTraits, KeysGoToTheirCardsPerFamily)
{
    struct Case
    {
        int type;
        const char* key;
        int card;
    };
    // The same key can go to different cards: "banknumber" belongs to card 3 on type 12 and to
    // card 0 on type 8. An unknown key falls back to card 0.
    const Case cases[] = {
        { 10, "tempo", 0 },         { 10, "metronome", 0 },        { 10, "filterstepvalues", 1 },
        { 7, "autoscroll", 2 },     { 12, "banknumber", 3 },       { 12, "solotracks", 3 },
        { 10, "autoadvance", 0 },   { 10, "no_such_key", 0 },      { 8, "autoadvance", 0 },
        { 8, "polymeterenable", 2 }, { 8, "fxbussends", 3 },       { 8, "banknumber", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (SongModePanelTraits::forType (c.type)->cardFor (c.key), c.card) << c.type << " " << c.key;
    const auto* t = SongModePanelTraits::forType (10);
    // Asserted, not just expected, since the title at index 3 is read below.
    ASSERT_EQ (t->numCards, 4);
    EXPECT_STREQ (t->cardTitles[0], "TIMING");
    EXPECT_STREQ (t->cardTitles[3], "ROUTING");
}
