/*
 * Pins the bytes that the type 4, 5 and 8 sequencer models write for their global, song and
 * pattern blocks. Each offset case changes a model and names the one byte it expects from the
 * getter; the round trips and short blocks then test the setters. Other tests follow the selectors
 * that direct a setting to its song, global or pattern copy, and count the change messages sent.
 */
#include "sequencer/SequencerData04.h"
#include "sequencer/SequencerData05.h"
#include "sequencer/SequencerData08.h"
#include "ChangeCounter.h"
#include "SongModeBlockCheck.h"

using namespace SongModeBlockCheck;

namespace
{
using D4 = SequencerData04;
using D5 = SequencerData05;
using D8 = SequencerData08;

/** A carried array, which starts empty: count entries, the last one `last`. */
template <class Element>
juce::Array<Element> endingWith (int count, int last)
{
    juce::Array<Element> array;
    // With count 11 and last 9 this gives ten zeros and then a 9 at index 10; a count of 1 leaves
    // only the last value.
    array.insertMultiple (0, 0, count - 1);
    array.add ((Element) last);
    return array;
}

template <class Model>
void setAllCellBits (Model& model, int cell)
{
    model.cells.set (cell, 1);
    // When hasAccents is false this branch is not instantiated, so the model needs no accents
    // member, and the cell byte loses bit 0x02: 0x7D instead of 0x7F.
    if constexpr (Model::hasAccents)
        model.accents.set (cell, 1);
    model.probabilities.set (cell, 1);
    model.flams.set (cell, 1);
    model.repeats.set (cell, 1);
    model.repeatCounts.set (cell, 3);
}
} // namespace

TEST (SequencerSongModeFamilyA, GlobalBlockOffsets)
{
    // Flag arrays pack eight entries to a byte, lowest bit first: fx entry 10 is bit 2 of the
    // second byte, hence 0x04. The filter and polymeter cases set their selector to 1 first,
    // because those setters write the copy it names.
    expectOffsets<D4> (&D4::getGlobalData, 125, {
        { "header", [] (D4& m) { m.globalHeader = { 1, 2, 3, 4, 5 }; }, 4, 5 },
        { "voice params", [] (D4& m) { m.voiceParams = endingWith<juce::uint8> (11, 9); }, 24, 9 },
        { "tempo selector", [] (D4& m) { m.tempoScope = 2; }, 28, 2 },
        { "extra value", [] (D4& m) { m.extraValue = 9; }, 43, 9 },
        { "tempo global", [] (D4& m) { m.tempoGlobal = 120; }, 44, 120 },
        { "filter step 3", [] (D4& m) { m.filterAutomationScope = 1; m.setFilterValueWithStep (3, 99); }, 54, 99 },
        { "polymeter global", [] (D4& m) { m.polymeterEnableScope = 1; m.setPolymeterEnable (1); }, 115, 1 },
        { "fx entry 10", [] (D4& m) { m.fxBusSendsGlobal.set (10, 1); }, 120, 0x04 },
        { "solo entry 0", [] (D4& m) { m.soloTracksGlobal.set (0, 1); }, 123, 0x01 },
    });
    expectOffsets<D5> (&D5::getGlobalData, 128, {
        { "auto scroll global", [] (D5& m) { m.autoScrollGlobal = 2; }, 118, 2 },
        { "extra values", [] (D5& m) { m.extraValues = { 1, 2, 3 }; }, 127, 3 },
    });
    // The extra values are scattered: index 0 is at 14, index 3 at 27, index 10 at 131. Their
    // array starts empty, so endingWith fills the indexes before the one tested.
    expectOffsets<D8> (&D8::getGlobalData, 132, {
        { "extra value 0", [] (D8& m) { m.extraValues = { 7 }; }, 14, 7 },
        { "voice params 9", [] (D8& m) { m.voiceParams = endingWith<juce::uint8> (10, 4); }, 26, 4 },
        { "extra value 3", [] (D8& m) { m.extraValues = endingWith<int> (4, 6); }, 27, 6 },
        { "tempo selector", [] (D8& m) { m.tempoScope = 1; }, 32, 1 },
        { "tempo global", [] (D8& m) { m.tempoGlobal = 100; }, 48, 100 },
        { "solo entry 9", [] (D8& m) { m.soloTracksGlobal.set (9, 1); }, 128, 0x02 },
        { "extra value 10", [] (D8& m) { m.extraValues = endingWith<int> (11, 5); }, 131, 5 },
    });
}

TEST (SequencerSongModeFamilyA, SongBlockOffsets)
{
    // No selector is set for the filter case: a fresh model has 0, the song copy, which starts at
    // 42 and so has step 63 at 105.
    expectOffsets<D4> (&D4::getSongData, 116, {
        { "section 15", [] (D4& m) { m.songSections.set (15, 5); }, 17, 5 },
        { "repeats 0", [] (D4& m) { m.sectionRepeats.set (0, 100); }, 18, 100 },
        { "next song", [] (D4& m) { m.nextSong = 3; }, 34, 3 },
        { "tempo song", [] (D4& m) { m.tempoSong = 90; }, 35, 90 },
        { "filter step 63", [] (D4& m) { m.setFilterValueWithStep (63, 7); }, 105, 7 },
        { "auto advance", [] (D4& m) { m.autoAdvanceSong = 1; }, 108, 1 },
        { "mute entry 8", [] (D4& m) { m.muteTracksSong.set (8, 1); }, 112, 0x01 },
        { "tail", [] (D4& m) { m.songTail = { 7 }; }, 115, 7 },
    });
}

TEST (SequencerSongModeFamilyA, PatternBlockOffsets)
{
    // Cell row * 64 + step is at byte 2 + index, so row 10 step 63 gives 2 + 703 = 705. Row 11,
    // the accent row, is kept apart as one bit per step from 818: step 63 is bit 7 of byte 825,
    // and its other attributes are not written.
    expectOffsets<D4> (&D4::getPatternData, 836, {
        { "every bit of a cell", [] (D4& m) { setAllCellBits (m, 0); }, 2, 0x7F },
        { "row 10 step 63", [] (D4& m) { m.cells.set (10 * 64 + 63, 1); }, 705, 0x01 },
        { "pattern length", [] (D4& m) { m.patternLength = 64; }, 706, 64 },
        { "polymeter 10", [] (D4& m) { m.polymeterLengths.set (10, 33); }, 717, 33 },
        { "step random 9", [] (D4& m) { m.stepRandom.set (9, 1); }, 731, 0x02 },
        { "tempo pattern", [] (D4& m) { m.tempoPattern = 140; }, 738, 140 },
        { "auto scroll", [] (D4& m) { m.autoScrollPattern = 2; }, 811, 2 },
        { "solo entry 10", [] (D4& m) { m.soloTracksPattern.set (10, 1); }, 817, 0x04 },
        { "accent row step 63", [] (D4& m) { m.cells.set (11 * 64 + 63, 1); }, 825, 0x80 },
        { "accent row keeps its attributes out", [] (D4& m) { setAllCellBits (m, 11 * 64); }, 818, 0x01 },
        { "tail 9", [] (D4& m) { m.patternTail = endingWith<int> (10, 8); }, 835, 8 },
    });
    // Row 11 is an ordinary row here, ending at 2 + 767 = 769. A fresh model has eleven polymeter
    // lengths, so add() creates index 11, at 771 + 11 = 782.
    expectOffsets<D5> (&D5::getPatternData, 884, {
        { "cell without accent bit", [] (D5& m) { setAllCellBits (m, 0); }, 2, 0x7D },
        { "row 11 step 63", [] (D5& m) { m.cells.set (11 * 64 + 63, 1); }, 769, 0x01 },
        { "pattern length", [] (D5& m) { m.patternLength = 5; }, 770, 5 },
        { "polymeter 11", [] (D5& m) { m.polymeterLengths.add (9); }, 782, 9 },
        { "tempo pattern", [] (D5& m) { m.tempoPattern = 1; }, 804, 1 },
        { "solo entry 10", [] (D5& m) { m.soloTracksPattern.set (10, 1); }, 883, 0x04 },
    });
    expectOffsets<D8> (&D8::getPatternData, 883, {
        { "step byte 63", [] (D8& m) { m.stepBytes.set (63, 0x55); }, 769, 0x55 },
        { "pattern length", [] (D8& m) { m.patternLength = 5; }, 770, 5 },
        { "tempo pattern", [] (D8& m) { m.tempoPattern = 1; }, 802, 1 },
        { "solo entry 10", [] (D8& m) { m.soloTracksPattern.set (10, 1); }, 881, 0x04 },
        { "tail", [] (D8& m) { m.patternTail = { 3 }; }, 882, 3 },
    });
}

TEST (SequencerSongModeFamilyA, FreshModelsWriteTheirDefaults)
{
    D4 model;
    const auto pattern = blockOf (model, &D4::getPatternData, 836);
    EXPECT_EQ (pattern[706], 16);
    EXPECT_EQ (model.zoom, 100);
    EXPECT_EQ (model.cells.size(), 768);
    EXPECT_EQ (model.filterStepsSong.size(), 64);
    EXPECT_EQ (model.fxBusSendsPattern.size(), 11);
    EXPECT_FALSE (model.globalBlockLoaded);
}

TEST (SequencerSongModeFamilyA, BlocksParseBackToTheirBytes)
{
    // The offset cases test only the writers. These calls catch a field that is parsed from one
    // place and written to another.
    expectExactRoundTrip (D4::globalLayout(), &D4::setGlobalData, &D4::getGlobalData, 1);
    expectExactRoundTrip (D4::songLayout(), &D4::setSongData, &D4::getSongData, 2);
    expectExactRoundTrip (D4::patternLayout(), &D4::setPatternData, &D4::getPatternData, 3);
    expectExactRoundTrip (D5::globalLayout(), &D5::setGlobalData, &D5::getGlobalData, 4);
    expectExactRoundTrip (D5::songLayout(), &D5::setSongData, &D5::getSongData, 5);
    expectExactRoundTrip (D5::patternLayout(), &D5::setPatternData, &D5::getPatternData, 6);
    expectExactRoundTrip (D8::globalLayout(), &D8::setGlobalData, &D8::getGlobalData, 7);
    expectExactRoundTrip (D8::songLayout(), &D8::setSongData, &D8::getSongData, 8);
    expectExactRoundTrip (D8::patternLayout(), &D8::setPatternData, &D8::getPatternData, 9);
}

TEST (SequencerSongModeFamilyA, ReadingResetsTheAccentRowAndGrowsType5Rows)
{
    D4 model;
    // Set beforehand so that a parser which turned accent bits on but never off would leave this 1
    // behind.
    model.cells.set (11 * 64 + 5, 1);
    const Bytes zeros (836, 0);
    ASSERT_TRUE (model.setPatternData (zeros.data(), 836));
    EXPECT_EQ (model.cells[11 * 64 + 5], 0);

    D5 five;
    const Bytes block (884, 1);
    ASSERT_TRUE (five.setPatternData (block.data(), 884));
    EXPECT_EQ (five.polymeterLengths.size(), 12);
    EXPECT_EQ (five.trackRandom.size(), 12);
}

TEST (SequencerSongModeFamilyA, ShortBlocksAreIgnored)
{
    D8 model;
    ChangeCounter changes (model);
    // A partial read of the pattern block would show as a length of 9 instead of 16.
    const Bytes block (883, 9);
    EXPECT_FALSE (model.setGlobalData (block.data(), 131));
    EXPECT_FALSE (model.setSongData (block.data(), 115));
    EXPECT_FALSE (model.setPatternData (block.data(), 882));
    // The length is right here, so the null pointer alone has to cause the refusal.
    EXPECT_FALSE (model.setPatternData (nullptr, 883));
    EXPECT_EQ (changes.count(), 0);
    EXPECT_EQ (model.patternLength, 16);
    EXPECT_FALSE (model.globalBlockLoaded);

    ASSERT_TRUE (model.setGlobalData (block.data(), 132));
    EXPECT_TRUE (model.globalBlockLoaded);
    EXPECT_EQ (changes.count(), 1);
}

TEST (SequencerSongModeFamilyA, FilterStepsFollowTheAutomationSelector)
{
    struct Case
    {
        int scope, step;
        int songAt3, globalAt3, patternAt3, globalSize;
    };
    // Selectors 0, 1 and 2 mean song, global and pattern; 5 names no copy, so nothing is stored.
    // Step -1 is ignored. Step 70 is past the 64 entries, and juce::Array::set appends in that
    // case, so the value lands at index 64 and the size becomes 65.
    const Case cases[] = {
        { 1, 3, 0, 99, 0, 64 }, { 2, 3, 0, 0, 99, 64 }, { 0, 3, 99, 0, 0, 64 },
        { 5, 3, 0, 0, 0, 64 },  { 1, -1, 0, 0, 0, 64 }, { 1, 70, 0, 0, 0, 65 },
    };
    for (const auto& c : cases)
    {
        D4 model;
        ChangeCounter changes (model);
        model.filterAutomationScope = c.scope;
        // Only the low byte is kept: 355 becomes 99.
        model.setFilterValueWithStep (c.step, 99 + 256);
        EXPECT_EQ (model.filterStepsSong[3], c.songAt3) << c.scope << " " << c.step;
        EXPECT_EQ (model.filterStepsGlobal[3], c.globalAt3) << c.scope << " " << c.step;
        EXPECT_EQ (model.filterStepsPattern[3], c.patternAt3) << c.scope << " " << c.step;
        EXPECT_EQ (model.filterStepsGlobal.size(), c.globalSize) << c.scope << " " << c.step;
        // Step 70 reads 0 even after it was written, because its value sits at index 64.
        EXPECT_EQ (model.getFilterValueByStep (c.step), c.scope <= 2 && c.step == 3 ? 99 : 0);
        EXPECT_EQ (changes.count(), 0);
    }

    D4 model;
    model.filterAutomationScope = 1;
    model.setFilterValueWithStep (70, 10);
    EXPECT_EQ (model.filterStepsGlobal.getLast(), 10);
    EXPECT_EQ (model.getFilterValueByStep (64), 10);
    D4 full;
    full.filterAutomationScope = 1;
    EXPECT_EQ (full.getFilterValueByStep (64), 0);
}

TEST (SequencerSongModeFamilyA, ScopedSettingsNameTheirCopies)
{
    D5 model;
    ChangeCounter changes (model);
    // Selector 3 names no copy, so all three stay 0, yet the setter still sends its change
    // message.
    model.polymeterEnableScope = 3;
    model.setPolymeterEnable (1);
    EXPECT_EQ (model.polymeterEnableGlobal + model.polymeterEnableSong + model.polymeterEnablePattern, 0);
    EXPECT_EQ (changes.count(), 1);

    model.tempoScope = 2;
    EXPECT_EQ (model.findScopedCopy ("tempo"), &model.tempoPattern);
    // Auto advance has no pattern copy and auto scroll no song copy, so both answers are null, as
    // for an unknown name. The selector is still found, which tells the two apart.
    model.autoAdvanceScope = 2;
    EXPECT_EQ (model.findScopedCopy ("autoadvance"), nullptr);
    model.autoScrollScope = 0;
    EXPECT_EQ (model.findScopedCopy ("autoscroll"), nullptr);
    EXPECT_EQ (model.findScopeSelector ("autoscroll"), &model.autoScrollScope);
    EXPECT_EQ (model.findScopedCopy ("unknown"), nullptr);
    EXPECT_EQ (model.findScopeSelector ("unknown"), nullptr);
}
