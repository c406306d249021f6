/*
 * Checks which bytes of the global, song and pattern blocks the fields of the type 7, 10 and 12
 * sequencer models occupy, and that parsed blocks are written back unchanged. The three models
 * differ in how a step cell is packed, so the parsing and row-mapping tests pin those rules
 * separately. The rest covers refused blocks, the selectors that choose between song, global and
 * pattern copies, and the named device settings that reach a model as byte lists.
 */
#include "sequencer/SequencerData07.h"
#include "sequencer/SequencerData10.h"
#include "sequencer/SequencerData12.h"
#include "ChangeCounter.h"
#include "SongModeBlockCheck.h"

using namespace SongModeBlockCheck;

namespace
{
using D7 = SequencerData07;
using D10 = SequencerData10;
using D12 = SequencerData12;
} // namespace

TEST (SequencerSongModeFamilyB, GlobalBlockOffsets)
{
    // Entry 1 of globalValues5 is written with 99 added, so a fresh 0 becomes byte 99 and -99
    // becomes byte 0. setBankNumber counts from 1 while the block counts from 0, hence 4 is
    // written as 3. Track flags are packed eight to a byte: track 15 is bit 7 of the second byte,
    // 0x80.
    expectOffsets<D7> (&D7::getGlobalData, 228, {
        { "fresh byte 6", [] (D7&) {}, 6, 99 },
        { "byte 6 minus 99", [] (D7& m) { m.globalValues5.set (1, -99); }, 6, 0 },
        { "enhanced mode", [] (D7& m) { m.enhancedmode = 1; }, 73, 1 },
        { "channel of voice 15", [] (D7& m) { m.voicechanmap.set (15, 9); }, 71, 9 },
        { "tempo selector", [] (D7& m) { m.tempoScope = 2; }, 92, 2 },
        { "bank selector", [] (D7& m) { m.bankNumberScope = 1; }, 106, 1 },
        { "byte 107", [] (D7& m) { m.globalValue107 = 4; }, 107, 4 },
        { "tempo global", [] (D7& m) { m.tempoGlobal = 120; }, 108, 120 },
        { "filter step 0", [] (D7& m) { m.filterAutomationScope = 1; m.setFilterValueWithStep (0, 5); }, 115, 5 },
        { "auto scroll global", [] (D7& m) { m.autoScrollGlobal = 2; }, 182, 2 },
        { "fx of track 15", [] (D7& m) { m.trackFxGlobal.set (15, true); }, 184, 0x80 },
        { "bank global", [] (D7& m) { m.bankNumberScope = 1; m.setBankNumber (4); }, 189, 3 },
        { "byte 192", [] (D7& m) { m.globalValue192 = 8; }, 192, 8 },
        { "setlist repeats 15", [] (D7& m) { m.setlistRepeats.set (15, 6); }, 227, 6 },
    });
    expectOffsets<D10> (&D10::getGlobalData, 212, {
        { "channel of voice 11", [] (D10& m) { m.voicechanmap.set (11, 3); }, 59, 3 },
        { "local off", [] (D10& m) { m.local_off_en = 1; }, 64, 1 },
        { "tempo selector", [] (D10& m) { m.tempoScope = 2; }, 76, 2 },
        { "tempo global", [] (D10& m) { m.tempoGlobal = 7; }, 92, 7 },
        { "solo of track 15", [] (D10& m) { m.trackSoloGlobal.set (15, true); }, 172, 0x80 },
        { "bank global", [] (D10& m) { m.bankNumberGlobal = 2; }, 173, 2 },
        { "setlist repeats 15", [] (D10& m) { m.setlistRepeats.set (15, 6); }, 211, 6 },
    });
    expectOffsets<D12> (&D12::getGlobalData, 232, {
        { "channel of voice 14", [] (D12& m) { m.voicechanmap.set (14, 3); }, 63, 3 },
        { "local off", [] (D12& m) { m.local_off_en = 1; }, 68, 1 },
        { "tempo selector", [] (D12& m) { m.tempoScope = 2; }, 84, 2 },
        { "tempo global", [] (D12& m) { m.tempoGlobal = 7; }, 100, 7 },
        { "fx of row 9", [] (D12& m) { m.trackFxGlobal.set (9, true); }, 176, 0x02 },
        { "bank global", [] (D12& m) { m.bankNumberGlobal = 2; }, 181, 2 },
        { "setlist repeats 15", [] (D12& m) { m.setlistRepeats.set (15, 6); }, 231, 6 },
    });
}

TEST (SequencerSongModeFamilyB, SongBlockOffsets)
{
    // The bank case relies on the selector of a fresh model being 0, so setBankNumber (3) stores 2
    // in the song copy.
    expectOffsets<D7> (&D7::getSongData, 116, {
        { "repeats 0", [] (D7& m) { m.songRepeats.set (0, 4); }, 18, 4 },
        { "next song", [] (D7& m) { m.nextSong = 2; }, 34, 2 },
        { "filter automation song", [] (D7& m) { m.filterAutomationSong = 1; }, 41, 1 },
        { "metronome song, no auto scroll copy", [] (D7& m) { m.metronomeSong = 1; }, 108, 1 },
        { "fx of track 0", [] (D7& m) { m.trackFxSong.set (0, true); }, 109, 0x01 },
        { "bank song", [] (D7& m) { m.setBankNumber (3); }, 115, 2 },
    });
    expectOffsets<D12> (&D12::getSongData, 138, {
        { "solo of row 9", [] (D12& m) { m.trackSoloSong.set (9, true); }, 114, 0x02 },
        { "bank song", [] (D12& m) { m.bankNumberSong = 1; }, 115, 1 },
    });
}

TEST (SequencerSongModeFamilyB, PatternBlockOffsets)
{
    // The name takes bytes 2 to 17, so a seventeenth letter is cut. Then come 1024 cells, 16
    // tracks of 64 steps, from 18, as many quan bytes from 1042 and the pitches from 2066, ending
    // at 2066 + 1023 = 3089. The low two bits of a cell hold the level; a step that is on at level
    // 0 is written as 1, not as the 0 of an empty cell.
    expectOffsets<D7> (&D7::getPatternData, 3216, {
        { "name padded with blanks", [] (D7& m) { m.patternName = "KICK"; }, 17, 0x20 },
        { "name", [] (D7& m) { m.patternName = "KICK"; }, 2, 'K' },
        { "name cut at 16", [] (D7& m) { m.patternName = "ABCDEFGHIJKLMNOPQ"; }, 17, 'P' },
        { "level 2 cell", [] (D7& m) { m.stepOn.set (0, 2); m.stepLevel.set (0, 2); }, 18, 0x02 },
        { "on at level 0", [] (D7& m) { m.stepOn.set (0, 3); }, 18, 0x01 },
        { "every cell bit", [] (D7& m) {
              // Level 3 and count 3 fill two bits each, and the three flags add one each: seven
              // bits, 0x7F.
              m.stepLevel.set (1, 3); m.stepProbability.set (1, 1); m.stepFlam.set (1, 1);
              m.stepRepeat.set (1, 1); m.stepRepeatCount.set (1, 3); }, 19, 0x7F },
        { "last cell", [] (D7& m) { m.stepLevel.set (1023, 1); }, 1041, 0x01 },
        { "quan", [] (D7& m) { m.stepQuan.set (0, 0x85); }, 1042, 0x85 },
        { "last pitch", [] (D7& m) { m.stepPitch.set (1023, 60); }, 3089, 60 },
        { "fresh length", [] (D7&) {}, 3090, 16 },
        { "bank pattern", [] (D7& m) { m.bankNumberScope = 2; m.setBankNumber (3); }, 3091, 2 },
        { "random of track 15", [] (D7& m) { m.trackRandom.set (15, 1); }, 3123, 1 },
        { "random of step 63", [] (D7& m) { m.stepRandom.set (63, true); }, 3131, 0x80 },
        { "tempo pattern", [] (D7& m) { m.tempoScope = 2; m.setTempo (130); }, 3132, 130 },
        { "auto scroll pattern", [] (D7& m) { m.autoScrollPattern = 1; }, 3206, 1 },
        { "solo of track 15", [] (D7& m) { m.trackSoloPattern.set (15, true); }, 3212, 0x80 },
        { "last byte", [] (D7& m) { m.patternBytes3213.set (2, 9); }, 3215, 9 },
    });
    // This type has 512 cells, eight tracks of 64 steps, and writes stepLevel alone: unlike in D7,
    // a step with only stepOn set gives 0. The solo flags still cover sixteen tracks.
    expectOffsets<D10> (&D10::getPatternData, 1662, {
        { "cell value, not the on state", [] (D10& m) { m.stepOn.set (0, 3); m.stepLevel.set (0, 2); }, 18, 0x02 },
        { "on alone writes nothing", [] (D10& m) { m.stepOn.set (0, 3); }, 18, 0x00 },
        { "last cell", [] (D10& m) { m.stepLevel.set (511, 3); }, 529, 0x03 },
        { "quan", [] (D10& m) { m.stepQuan.set (0, 5); }, 530, 5 },
        { "length", [] (D10& m) { m.patternLength = 64; }, 1554, 64 },
        { "random of track 7", [] (D10& m) { m.trackRandom.set (7, 1); }, 1571, 1 },
        { "tempo pattern", [] (D10& m) { m.tempoPattern = 9; }, 1580, 9 },
        { "solo of track 15", [] (D10& m) { m.trackSoloPattern.set (15, true); }, 1660, 0x80 },
        { "last byte", [] (D10& m) { m.patternBytes1661.set (0, 9); }, 1661, 9 },
    });
    // The header is four bytes here, so the name starts at 4 and the cells at 20. Ten rows make
    // each step group 640 bytes: pitches start at 20 + 2 * 640 = 1300, the step random flags at
    // 1940. In a cell bit 0 is on, bit 1 the voice and bit 7 the accent; stepOn 3 still sets just
    // bit 0.
    expectOffsets<D12> (&D12::getPatternData, 2071, {
        { "name", [] (D12& m) { m.patternName = "X"; }, 4, 'X' },
        { "on and accent", [] (D12& m) { m.stepOn.set (0, 3); m.stepAccent.set (0, 1); }, 20, 0x81 },
        { "voice", [] (D12& m) { m.stepVoice.set (1, 1); }, 21, 0x02 },
        { "pitch", [] (D12& m) { m.stepPitch.set (0, 7); }, 1300, 7 },
        { "random of step 0", [] (D12& m) { m.stepRandom.set (0, true); }, 1940, 0x01 },
        { "polymeter of row 9", [] (D12& m) { m.trackPolymeterLength.set (9, 12); }, 1965, 12 },
        { "length", [] (D12& m) { m.patternLength = 64; }, 1976, 64 },
        { "tempo pattern", [] (D12& m) { m.tempoPattern = 9; }, 1977, 9 },
        { "bank pattern", [] (D12& m) { m.bankNumberPattern = 4; }, 2058, 4 },
        { "last byte", [] (D12& m) { m.patternValue2070 = 3; }, 2070, 3 },
    });
}

TEST (SequencerSongModeFamilyB, BlocksParseBackToTheirBytes)
{
    expectExactRoundTrip (D7::globalLayout(), &D7::setGlobalData, &D7::getGlobalData, 11);
    expectExactRoundTrip (D7::songLayout(), &D7::setSongData, &D7::getSongData, 12);
    expectExactRoundTrip (D7::patternLayout(), &D7::setPatternData, &D7::getPatternData, 13);
    expectExactRoundTrip (D10::globalLayout(), &D10::setGlobalData, &D10::getGlobalData, 14);
    expectExactRoundTrip (D10::songLayout(), &D10::setSongData, &D10::getSongData, 15);
    expectExactRoundTrip (D10::patternLayout(), &D10::setPatternData, &D10::getPatternData, 16);
    expectExactRoundTrip (D12::globalLayout(), &D12::setGlobalData, &D12::getGlobalData, 17);
    expectExactRoundTrip (D12::songLayout(), &D12::setSongData, &D12::getSongData, 18);
    expectExactRoundTrip (D12::patternLayout(), &D12::setPatternData, &D12::getPatternData, 19);
}

TEST (SequencerSongModeFamilyB, ParsedFieldsAndEmptyGroups)
{
    Bytes pattern (3216, 0);
    // The zero byte inside the name is skipped, not taken as its end: of the sixteen bytes, four
    // letters and eleven blanks remain, fifteen characters.
    const char nameBytes[] = { 'A', 'B', 0, 'C', 'D' };
    std::copy (std::begin (nameBytes), std::end (nameBytes), pattern.begin() + 2);
    std::fill (pattern.begin() + 7, pattern.begin() + 18, 0x20);
    pattern[18] = 0x02;
    D7 seven;
    ASSERT_TRUE (seven.setPatternData (pattern.data(), 3216));
    EXPECT_EQ (seven.patternName, "ABCD" + juce::String::repeatedString (" ", 11));
    EXPECT_EQ (seven.stepOn[0], 2);
    EXPECT_EQ (seven.stepLevel[0], 2);
    EXPECT_EQ (seven.patternHeader.size(), 2);

    D7 fresh;
    EXPECT_TRUE (fresh.globalHeader.isEmpty());
    EXPECT_TRUE (fresh.globalBytes37.isEmpty());
    const Bytes global (228, 1);
    ASSERT_TRUE (fresh.setGlobalData (global.data(), 228));
    EXPECT_EQ (fresh.globalBytes37.size(), 17);
    EXPECT_EQ (fresh.globalValues5[1], 1 - 99);
    EXPECT_TRUE (fresh.globalBlockLoaded);

    Bytes cell (2071, 0);
    cell[20] = 0x81;
    D12 twelve;
    ASSERT_TRUE (twelve.setPatternData (cell.data(), 2071));
    // A 3 written from stepOn comes back as 1, since the cell keeps a single bit for it.
    EXPECT_EQ (twelve.stepOn[0], 1);
    EXPECT_EQ (twelve.stepAccent[0], 1);
    EXPECT_EQ (twelve.patternHeader.size(), 4);
    EXPECT_EQ (twelve.patternBytes1948.size(), 8);

    // The eighteen bytes after the bank number at 181 are written as zeros by a fresh model, so
    // that the fields behind them keep their offsets.
    const auto freshGlobal = blockOf (D12(), &D12::getGlobalData, 232);
    EXPECT_EQ (Bytes (freshGlobal.begin() + 182, freshGlobal.begin() + 200), Bytes (18, 0));
}

TEST (SequencerSongModeFamilyB, ShortBlocksAreIgnored)
{
    D10 model;
    ChangeCounter changes (model);
    // A refused block leaves the model as it was; a partial read of these bytes would show as a
    // pattern length of 3.
    const Bytes block (1662, 3);
    EXPECT_FALSE (model.setGlobalData (block.data(), 211));
    EXPECT_FALSE (model.setSongData (block.data(), 115));
    EXPECT_FALSE (model.setPatternData (block.data(), 1661));
    EXPECT_EQ (changes.count(), 0);
    EXPECT_FALSE (model.globalBlockLoaded);
    EXPECT_EQ (model.patternLength, 16);
}

TEST (SequencerSongModeFamilyB, ScopedSettersChooseTheirCopy)
{
    struct Case
    {
        int scope;
        int song, global, pattern;
    };
    // Selectors 0, 1 and 2 write the song, global and pattern copy, and 5 writes none. Bank 131 is
    // stored as 130, the same number as the tempo.
    for (auto c : { Case { 0, 130, 0, 0 }, Case { 1, 0, 130, 0 }, Case { 2, 0, 0, 130 }, Case { 5, 0, 0, 0 } })
    {
        D7 model;
        ChangeCounter changes (model);
        model.tempoScope = model.bankNumberScope = c.scope;
        model.setTempo (130);
        model.setBankNumber (131);
        EXPECT_EQ (model.tempoSong, c.song) << c.scope;
        EXPECT_EQ (model.tempoGlobal, c.global) << c.scope;
        EXPECT_EQ (model.tempoPattern, c.pattern) << c.scope;
        EXPECT_EQ (model.bankNumberSong + model.bankNumberGlobal + model.bankNumberPattern, c.scope <= 2 ? 130 : 0);
        // The two setter calls give one change message between them, even with selector 5, where
        // nothing is stored.
        EXPECT_EQ (changes.count(), 1);
    }

    D12 twelve;
    twelve.metronomeScope = 1;
    EXPECT_EQ (twelve.findScopedCopy ("metronome"), &twelve.metronomeGlobal);
    twelve.autoScrollScope = 0;
    EXPECT_EQ (twelve.findScopedCopy ("autoscroll"), nullptr);

    D10 ten;
    ten.filterAutomationScope = 2;
    // Step 70 is appended behind the 64 entries and so is read back as step 64; a negative step is
    // neither written nor read.
    ten.setFilterValueWithStep (70, 9);
    EXPECT_EQ (ten.filterStepValuesPattern.size(), 65);
    ten.setFilterValueWithStep (-1, 9);
    EXPECT_EQ (ten.getFilterValueByStep (64), 9);
    EXPECT_EQ (ten.getFilterValueByStep (-1), 0);
}

TEST (SequencerSongModeFamilyB, GlobalSettingsPageWritesDeviceSettings)
{
    D7 seven;
    using B = juce::Array<juce::uint8>;
    // The list is voice, then channel. A missing entry counts as 0, which is also what juce::Array
    // returns for an index it does not have: B { 3 } sets voice 3 to channel 0, and an empty list
    // sets voice 0 to channel 0.
    EXPECT_TRUE (seven.setGlobalSetting ("voicechanmap", B { 3, 9 }));
    EXPECT_EQ (seven.voicechanmap[3], 9);
    EXPECT_TRUE (seven.setGlobalSetting ("voicechanmap", B { 3 }));
    EXPECT_EQ (seven.voicechanmap[3], 0);
    seven.voicechanmap.set (0, 5);
    EXPECT_TRUE (seven.setGlobalSetting ("voicechanmap", B {}));
    EXPECT_EQ (seven.voicechanmap[0], 0);
    EXPECT_TRUE (seven.setGlobalSetting ("vx-drum-enhancedmode", B { 1, 7 }));
    EXPECT_EQ (seven.enhancedmode, 1);
    // The result says whether the name belongs to this model, not whether a value changed: the
    // empty list still gives true, and another model's name gives false.
    EXPECT_TRUE (seven.setGlobalSetting ("vx-drum-velocitysens", B {}));
    EXPECT_FALSE (seven.setGlobalSetting ("qdr-local_off_en", B { 1 }));

    D10 ten;
    // The last voice here is 11, so 12 is dropped although the name is accepted; the copy shows
    // that the map neither changes nor grows.
    const auto before = ten.voicechanmap;
    EXPECT_TRUE (ten.setGlobalSetting ("voicechanmap_qdr", B { 12, 5 }));
    EXPECT_EQ (ten.voicechanmap, before);
    EXPECT_TRUE (ten.setGlobalSetting ("qdr-local_off_en", B { 1 }));
    EXPECT_EQ (ten.local_off_en, 1);

    D12 twelve;
    EXPECT_TRUE (twelve.setGlobalSetting ("voicechanmap_xt318", B { 14, 2 }));
    EXPECT_EQ (twelve.voicechanmap[14], 2);
    EXPECT_TRUE (twelve.setGlobalSetting ("xt318-chromaticmidi", B { 1 }));
    EXPECT_EQ (twelve.chromaticmidi, 1);
}

TEST (SequencerSongModeFamilyB, Type10VoicesShareTracks)
{
    // Twelve rows share eight tracks. Rows 2 and 3 both use track 2 and are told apart by the cell
    // value, 2 or 3; a row alone on its track uses 3. One cell holds one value, so two rows that
    // share a track cannot both be set at the same step.
    const int tracks[] = { 0, 1, 2, 2, 3, 4, 5, 5, 6, 6, 7, 7 };
    const int values[] = { 3, 3, 2, 3, 3, 3, 2, 3, 2, 3, 2, 3 };
    for (int row = 0; row < 12; ++row)
    {
        EXPECT_EQ (D10::trackOfRow (row), tracks[row]) << row;
        EXPECT_EQ (D10::cellValueOfRow (row), values[row]) << row;
    }
    // Out of range, the track is -1 and the cell value 0, the value of an empty cell.
    EXPECT_EQ (D10::trackOfRow (12), -1);
    EXPECT_EQ (D10::cellValueOfRow (-1), 0);
}
