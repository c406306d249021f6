/*
 * Lays out the global, song and pattern blocks of a 16-row drum machine as field tables, built
 * from family B pieces and fields of its own, and passes them to the shared song-mode helpers for
 * writing and reading. The scoped copies appear in both the global and the pattern table, and the
 * selectors that choose between copies travel in the global block. Single device settings can also
 * arrive by key; they land in members that the global block carries.
 */
#include "sequencer/SequencerData07.h"

#include "sequencer/SongModeLayouts.h"
#include "sequencer/SongModeSettings.h"

using Model = SequencerData07;
using namespace SongModeLayouts;
using namespace SongModeSettings;

SequencerData07::SequencerData07() : SongModeModel (cellCount, steps, rows, trackFlagEntries, voiceChannels)
{
    // One entry for each of the 1024 cells, indexed 64r + s.
    for (auto* cellArray : { &stepOn, &stepLevel })
        cellArray->insertMultiple (0, 0, cellCount);
    // These sizes match the entry counts that globalLayout and patternLayout give for the same
    // arrays, so change both together.
    globalBytes14.insertMultiple (0, 0, 16);
    globalValues30.insertMultiple (0, 0, 7);
    globalBytes74.insertMultiple (0, 0, 18);
    globalBytes190.insertMultiple (0, 0, 2);
    globalBytes193.insertMultiple (0, 0, 3);
    patternBytes3213.insertMultiple (0, 0, 3);
}

const Block<SequencerData07>& SequencerData07::globalLayout()
{
    // familyBGlobalValues takes no offset; the fields around it leave bytes 5 to 13. The selectors
    // have bytes 92 to 106, and the global copies the 81 bytes from 108 to 188, as many as the
    // pattern copies have in their block. The two setlist arrays of 16 entries each end the block
    // at byte 227.
    static const Block<Model> layout { "type 7 global block", globalDataLength,
                                       join<Model> ({ { bytesAt (0, 5, memberOf<Model> (&Model::globalHeader)) },
                               familyBGlobalValues<Model>(),
                               { bytesAt (14, 16, memberOf<Model> (&Model::globalBytes14)), bytesAt (30, 7, memberOf<Model> (&Model::globalValues30)),
                                 bytesAt (37, 17, memberOf<Model> (&Model::globalBytes37)), byteAt (54, memberOf<Model> (&Model::sample_record_mode)),
                                 byteAt (55, memberOf<Model> (&Model::chromaticmidi)), bytesAt (56, voiceChannels, memberOf<Model> (&Model::voicechanmap)),
                                 byteAt (72, memberOf<Model> (&Model::velocitysens)), byteAt (73, memberOf<Model> (&Model::enhancedmode)),
                                 bytesAt (74, 18, memberOf<Model> (&Model::globalBytes74)) },
                               familyBSelectors<Model> (92),
                               { byteAt (107, memberOf<Model> (&Model::globalValue107)) },
                               familyBCopies<Model> (108, SongModeScopes::globalScope),
                               { byteAt (189, memberOf<Model> (&Model::bankNumberGlobal)), bytesAt (190, 2, memberOf<Model> (&Model::globalBytes190)),
                                 byteAt (192, memberOf<Model> (&Model::globalValue192)), bytesAt (193, 3, memberOf<Model> (&Model::globalBytes193)),
                                 bytesAt (196, 16, memberOf<Model> (&Model::setlistSections)), bytesAt (212, 16, memberOf<Model> (&Model::setlistRepeats)) } }) };
    return layout;
}

const Block<SequencerData07>& SequencerData07::songLayout()
{
    // This type adds no fields of its own to the song block.
    static const Block<Model> layout { "type 7 song block", songDataLength,
                                       familyBSongBlock<Model>() };
    return layout;
}

// The 1024 cells own bytes 18 to 3089, three bytes for each. After them come the length, the bank
// number, 16 polymeter lengths, 16 random values, the 64 step flags in 8 bytes (3124 to 3131) and
// the pattern copies from 3132 to 3212.
const Block<SequencerData07>& SequencerData07::patternLayout()
{
    // Level and on state share bits 0 and 1 of a cell's first byte; cell 70 (row 1, step 6) has
    // byte 88. Level 2 is binary 10, so reading the on state from bit 0 alone would turn that step
    // off, hence the mask of 3. A step that is on at level 0 is written as 01 and therefore comes
    // back at level 1.
    static const Block<Model> layout { "type 7 pattern block", patternDataLength,
                                       join<Model> ({ { bytesAt (0, 2, memberOf<Model> (&Model::patternHeader)), textAt (2, 16, memberOf<Model> (&Model::patternName)),
                                 // Bit 0 is also set for a step that is on at level 0; both read bits 0-1.
                                 bitsAt (18, cellCount, memberOf<Model> (&Model::stepLevel), 0, 2),
                                 bitsAt (18, cellCount, memberOf<Model> (&Model::stepOn), 0, 1).readingMask (3).overlaying() },
                               familyBCellSwitches<Model> (18),
                               familyBCellValues<Model> (18),
                               { byteAt (3090, memberOf<Model> (&Model::patternLength)), byteAt (3091, memberOf<Model> (&Model::bankNumberPattern)),
                                 bytesAt (3092, rows, memberOf<Model> (&Model::trackPolymeterLength)), bytesAt (3108, rows, memberOf<Model> (&Model::trackRandom)),
                                 flagsAt (3124, steps, memberOf<Model> (&Model::stepRandom)) },
                               familyBCopies<Model> (3132, SongModeScopes::patternScope),
                               { bytesAt (3213, 3, memberOf<Model> (&Model::patternBytes3213)) } }) };
    return layout;
}

int SequencerData07::getGlobalData (juce::uint8* out) const { return writeBlock (globalLayout(), *this, out); }
int SequencerData07::getSongData (juce::uint8* out) const { return writeBlock (songLayout(), *this, out); }
int SequencerData07::getPatternData (juce::uint8* out) const { return writeBlock (patternLayout(), *this, out); }

// The selectors are part of this block, so after reading it setBankNumber may store into a
// different copy.
bool SequencerData07::setGlobalData (const juce::uint8* in, int size) { return readGlobalBlock (in, size); }
bool SequencerData07::setSongData (const juce::uint8* in, int size) { return readBlock (songLayout(), *this, in, size); }
bool SequencerData07::setPatternData (const juce::uint8* in, int size) { return readBlock (patternLayout(), *this, in, size); }

bool SequencerData07::setGlobalSetting (const juce::String& key, const Bytes& value)
{
    // These keys each stand for one int member. The voice-channel map is passed by name below
    // instead, since it holds 16 entries.
    static const DeviceSetting<Model> settings[] = {
        { "vx-drum-velocitysens", memberOf<Model> (&Model::velocitysens) },
        { "vx-drum-chromaticmidi", memberOf<Model> (&Model::chromaticmidi) },
        { "vx-drum-sample_record_mode", memberOf<Model> (&Model::sample_record_mode) },
        { "vx-drum-enhancedmode", memberOf<Model> (&Model::enhancedmode) },
    };
    // The members reached here sit in bytes 54 to 73 of the global block, which is why a known key
    // means that block has to be sent.
    return applyDeviceSetting (*this, settings, "voicechanmap", key, value);
}
