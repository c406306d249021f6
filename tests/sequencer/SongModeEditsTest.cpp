/*
 * Runs the SongModeEdits functions against real sequencer models and reads the results back from
 * the model fields or through shown. A main-list change usually picks which copy of a setting
 * (song, global or pattern) is in force, and a value change then writes into that copy, so the
 * tests call mainChanged before valueChanged or set the scope field by hand. Sections, repeats and
 * filter steps are list entries instead, so their tests also look at list sizes and untouched
 * neighbours. Fields that a test leaves alone are expected to hold the model's starting values.
 */
#include <gtest/gtest.h>

#include "sequencer/ChangeCounter.h"
#include "sequencer/SequencerData07.h"
#include "sequencer/SequencerData08.h"
#include "sequencer/SequencerData10.h"
#include "sequencer/SequencerData12.h"
#include "sequencer/SongModeEdits.h"

using namespace SongModeEdits;

namespace
{
// A main-list change and what the list shows afterwards.
struct MainCase
{
    const char* id;
    // Entry picked in the main list, counted from 0.
    int index;
    // Number the model stores for that entry. It is not always the index: autoscroll entry 0 is
    // stored as 1.
    int expectedSelector;
    int shownMain;
};

// The tests dereference the result at once, so pass only ids for which the model has a scope
// selector.
template <class Model>
int* selector (Model& m, const char* id)
{
    return m.findScopeSelector (id);
}
} // namespace

TEST (SongModeEdits, MainListWritesTheSelectorAndShowsTheCopyInForce)
{
    SequencerData10 m;
    // Three different tempos, so the value shown later tells which copy was read.
    m.tempoSong = 90;
    m.tempoGlobal = 120;
    m.tempoPattern = 140;
    m.autoScrollGlobal = 1;
    m.autoScrollPattern = 0;
    m.bankNumberGlobal = 3;

    // Autoscroll is offset because its list starts at the global copy: entry 0 stores selector 1
    // and entry 1 stores 2, while shown must turn them back into 0 and 1. The other ids store the
    // entry as it is.
    const MainCase cases[] = {
        { "tempo", 1, 1, 1 },      { "tempo", 2, 2, 2 },      { "autoscroll", 0, 1, 0 },
        { "autoscroll", 1, 2, 1 }, { "banknumber", 1, 1, 1 }, { "polymeterenable", 2, 2, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.index));
        EXPECT_EQ (mainChanged (m, c.id, c.index), Result::written);
        EXPECT_EQ (*selector (m, c.id), c.expectedSelector);
        Shown shown;
        ASSERT_TRUE (SongModeEdits::shown (m, c.id, shown));
        EXPECT_EQ (shown.main, c.shownMain);
    }

    // The loop left tempo on entry 2, so going back to entry 1 must bring up the global 120 and
    // not the pattern's 140.
    Shown shown;
    mainChanged (m, "tempo", 1);
    SongModeEdits::shown (m, "tempo", shown);
    EXPECT_EQ (shown.value, 120);
    mainChanged (m, "autoscroll", 0);
    SongModeEdits::shown (m, "autoscroll", shown);
    EXPECT_EQ (shown.value, 1);
    mainChanged (m, "banknumber", 1);
    SongModeEdits::shown (m, "banknumber", shown);
    EXPECT_EQ (shown.value, 4) << "the bank is shown one above its stored value";
}

TEST (SongModeEdits, ASelectorOutOfRangeShowsZero)
{
    SequencerData10 m;
    // Every copy holds something other than 0, so a 0 shown below cannot have been read from one
    // of them.
    m.tempoSong = m.tempoGlobal = m.tempoPattern = 99;
    m.bankNumberSong = m.bankNumberGlobal = m.bankNumberPattern = 5;
    m.autoScrollGlobal = m.autoScrollPattern = 1;
    // One selector above the range, one below it, and for autoscroll a 0, which is out of range
    // only because its selectors start at 1.
    m.tempoScope = 7;
    m.bankNumberScope = -1;
    m.autoScrollScope = 0;
    for (auto* id : { "tempo", "banknumber", "autoscroll" })
    {
        SCOPED_TRACE (id);
        Shown shown;
        ASSERT_TRUE (SongModeEdits::shown (m, id, shown));
        // For the bank this also shows that the usual plus one is left out when no copy is in
        // force; otherwise it would read 1.
        EXPECT_EQ (shown.value, 0);
    }
}

TEST (SongModeEdits, ValuesGoIntoTheCopyInForce)
{
    SequencerData10 m;
    mainChanged (m, "swing", 2);
    valueChanged (m, "swing", 33, true);
    EXPECT_EQ (m.swingPattern, 33);

    mainChanged (m, "banknumber", 0);
    valueChanged (m, "banknumber", 4, true);
    EXPECT_EQ (m.bankNumberSong, 3) << "the model keeps the bank minus one";

    // Entry 1 means the pattern copy here, since autoscroll has no song entry; for metronome below
    // the same entry means the global copy.
    mainChanged (m, "autoscroll", 1);
    valueChanged (m, "autoscroll", 1, true);
    EXPECT_EQ (m.autoScrollPattern, 1);
    EXPECT_EQ (m.autoScrollGlobal, 0);

    mainChanged (m, "metronome", 1);
    valueChanged (m, "metronome", 2, true);
    EXPECT_EQ (m.metronomeGlobal, 2);

    EXPECT_EQ (valueChanged (m, "unknown", 1, true), Result::unknownId);
    EXPECT_EQ (mainChanged (m, "unknown", 1), Result::unknownId);
}

// Every list, section and repeat edit that changes the model posts one change message, whether
// the type writes its copies through the setters (types 7 and 10) or directly (type 12); an edit
// that changes nothing posts nothing (the setters, as the models define them, post always).
TEST (SongModeEdits, EveryEditThatChangesTheModelPostsOneChangeMessage)
{
    using Edit = void (*) (SequencerData12&);
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture anything; all
        // they need comes in through the model.
        Edit edit;
        int expectedMessages;
    };
    // Rows that expect 0 because the value is already held read it from the model instead of
    // naming a number, so they stay right if the starting values change. The held tempo is written
    // directly (false), as the setter would post even for an equal value.
    const Case cases[] = {
        { "tempo through the setter", [] (SequencerData12& m) { valueChanged (m, "tempo", 5, true); }, 1 },
        { "tempo directly", [] (SequencerData12& m) { valueChanged (m, "tempo", 5, false); }, 1 },
        { "flam directly", [] (SequencerData12& m) { valueChanged (m, "flam", 5, false); }, 1 },
        { "filter mode", [] (SequencerData12& m) { valueChanged (m, "filtermode", 5, true); }, 1 },
        { "bank number", [] (SequencerData12& m) { valueChanged (m, "banknumber", 5, false); }, 1 },
        { "filter step value", [] (SequencerData12& m) { valueChanged (m, "filterstepvalues", 5, false); }, 1 },
        { "tempo selector", [] (SequencerData12& m) { mainChanged (m, "tempo", 2); }, 1 },
        { "mute tracks", [] (SequencerData12& m) { mainChanged (m, "mutetracks", 2); }, 1 },
        { "song", [] (SequencerData12& m) { mainChanged (m, "song", 3); }, 1 },
        { "pattern", [] (SequencerData12& m) { mainChanged (m, "pattern", 3); }, 1 },
        { "filter step cursor", [] (SequencerData12& m) { mainChanged (m, "filterstepvalues", 7); }, 1 },
        { "section", [] (SequencerData12& m) { sectionChosen (m, 4, 3); }, 1 },
        { "repeat", [] (SequencerData12& m) { repeatChanged (m, 4, 3); }, 1 },
        { "the tempo it holds", [] (SequencerData12& m) { valueChanged (m, "tempo", *m.findScopedCopy ("tempo"), false); }, 0 },
        { "the selector it holds", [] (SequencerData12& m) { mainChanged (m, "tempo", m.tempoScope); }, 0 },
        { "the section it holds", [] (SequencerData12& m) { sectionChosen (m, 4, m.songSections[4]); }, 0 },
        { "no section", [] (SequencerData12& m) { sectionChosen (m, 4, -1); }, 0 },
        { "an unknown id", [] (SequencerData12& m) { mainChanged (m, "unknown", 1); }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new model for each row keeps one edit from turning the next into a change that is
        // already held. The counter is attached before the edit runs and, being declared later, is
        // destroyed before the model.
        SequencerData12 m;
        ChangeCounter counter (m);
        c.edit (m);
        EXPECT_EQ (counter.count(), c.expectedMessages);
    }
}

TEST (SongModeEdits, FilterStepsFollowTheCursorOfTheCopyInForce)
{
    SequencerData07 m;
    // Scope 2 puts the pattern copy in force. For this id the main list then moves that copy's
    // step cursor and leaves the scope alone.
    m.filterAutomationScope = 2;
    EXPECT_EQ (mainChanged (m, "filterstepvalues", 9), Result::written);
    EXPECT_EQ (m.filterStepIndexPattern, 9);
    valueChanged (m, "filterstepvalues", 77, true);
    EXPECT_EQ (m.filterStepValuesPattern[9], 77);
    // Same step in the global list, which must stay untouched.
    EXPECT_EQ (m.filterStepValuesGlobal[9], 0);

    Shown shown;
    SongModeEdits::shown (m, "filterstepvalues", shown);
    EXPECT_EQ (shown.main, 9);
    EXPECT_EQ (shown.value, 77);

    // Scope 5 selects no copy, so cursor and value both read 0 although the pattern copy still
    // holds 9 and 77.
    m.filterAutomationScope = 5;
    SongModeEdits::shown (m, "filterstepvalues", shown);
    EXPECT_EQ (shown.main, 0);
    EXPECT_EQ (shown.value, 0);
}

// A value for step k of an empty list lands at step k, not at the list's end.
TEST (SongModeEdits, AValuePastTheEndGrowsTheListWithZeros)
{
    SequencerData08 m;
    m.filterAutomationScope = 1;
    m.filterStepsGlobal.clear();
    // The cursor may point past the end of the list: here it goes to step 10 while the list is
    // empty.
    mainChanged (m, "filterstepvalues", 10);
    valueChanged (m, "filterstepvalues", 3, true);
    // The size is the real proof of growth: juce::Array returns a default value for an index past
    // its end, so the zero checks would pass on a short list too. Step 10 needs 11 entries, ten
    // zeros and then the 3.
    ASSERT_EQ (m.filterStepsGlobal.size(), 11);
    EXPECT_EQ (m.filterStepsGlobal[10], 3);
    EXPECT_EQ (m.filterStepsGlobal[0], 0);

    SequencerData10 t;
    // Removes entries 10 to 15, so writing repeat 15 has to fill 10 to 14 with zeros first.
    t.songRepeats.removeRange (10, 6);
    repeatChanged (t, 15, 9);
    ASSERT_EQ (t.songRepeats.size(), 16);
    EXPECT_EQ (t.songRepeats[15], 9);
    EXPECT_EQ (t.songRepeats[10], 0);
}

TEST (SongModeEdits, PlainSelectorsAndSongPattern)
{
    SequencerData10 m;
    EXPECT_EQ (mainChanged (m, "mutetracks", 2), Result::written);
    EXPECT_EQ (m.muteTracksScope, 2);
    EXPECT_EQ (mainChanged (m, "song", 3), Result::written);
    EXPECT_EQ (mainChanged (m, "pattern", 5), Result::written);
    // Both are checked after both edits, so a pattern change that disturbed the song would show
    // up.
    EXPECT_EQ (m.song, 3);
    EXPECT_EQ (m.pattern, 5);
}

// Family A keeps a song and a global autoadvance copy and writes its own filter-step cursor.
TEST (SongModeEdits, FamilyAModelsUseTheirOwnFields)
{
    SequencerData08 m;
    m.autoAdvanceGlobal = 1;
    mainChanged (m, "autoadvance", 1);
    Shown shown;
    ASSERT_TRUE (SongModeEdits::shown (m, "autoadvance", shown));
    EXPECT_EQ (shown.value, 1);
    // Scope 0 is the song copy; its cursor lives in filterStepSelectionSong, a differently named
    // field from the type 7 filterStepIndex ones.
    m.filterAutomationScope = 0;
    mainChanged (m, "filterstepvalues", 4);
    EXPECT_EQ (m.filterStepSelectionSong, 4);
    sectionChosen (m, 2, 5);
    EXPECT_EQ (m.songSections[2], 5);
    repeatChanged (m, 2, 7);
    // Repeats go to sectionRepeats here, where type 10 uses songRepeats.
    EXPECT_EQ (m.sectionRepeats[2], 7);
}

TEST (SongModeEdits, SectionsShowTheirEntryAndNeverStoreNoSelection)
{
    SequencerData12 m;
    m.songSections.set (0, 16);
    m.songSections.set (1, 17);
    // The last argument is the number of entries in the list: with 17, entry 16 is the last that
    // can be shown and a stored 17 gives -1, no selection.
    EXPECT_EQ (shownSection (m, 0, 17), 16) << "16 is \"None\"";
    EXPECT_EQ (shownSection (m, 1, 17), -1);
    sectionChosen (m, 1, -1);
    EXPECT_EQ (m.songSections[1], 17) << "no selection writes nothing";

    // With song mode off the same calls read and write setlistSections, and songSections must stay
    // as it was.
    m.songMode = false;
    m.setlistSections.set (3, 12);
    EXPECT_EQ (shownSection (m, 3, 9), -1);
    sectionChosen (m, 4, 2);
    EXPECT_EQ (m.setlistSections[4], 2);
    EXPECT_EQ (m.songSections[4], 0);
    EXPECT_EQ (m.setlistSections[3], 12);
}

TEST (SongModeEdits, NumbersAfterPrefixes)
{
    EXPECT_EQ (numberAfter ("songsection15", "songsection"), 15);
    EXPECT_EQ (numberAfter ("patternrepeat3", "patternrepeat"), 3);
    // A name with nothing after the prefix counts as number 0.
    EXPECT_EQ (numberAfter ("patternrepeat", "patternrepeat"), 0);
}
