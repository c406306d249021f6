/*
 * Builds lists of fields, each tying a place in a device block to a member of the model; no block
 * is read or written here. The functions are templates over the model, so a model fits when it has
 * the member names they use. Family A runs spell out their offsets, while family B runs count them
 * up, taking the members of one scope from a table of member pointers. A type's full layout can be
 * put together from such runs with join(), each run placed at the base it is given.
 */
#pragma once

#include "sequencer/PatternLayout.h"
#include "sequencer/SongModeScopes.h"

/* Runs of fields that the song-mode drum blocks share, placed at a type's own offsets. Family A
   (types 4, 5, 8) and family B (types 7, 10, 12) name their fields alike across the family. */
namespace SongModeLayouts
{
using namespace PatternLayout;

template <class Model>
using Fields = std::vector<Field<Model>>;

/** A field of Model, also one it inherits from its family's fields, whose pointer would
    otherwise name the base and make the layout one of the base. */
template <class Model, class Value, class Owner>
Value Model::* memberOf (Value Owner::* member)
{
    // The return converts a pointer to a base's member into one of Model, which C++ does
    // implicitly in this direction. Callers name Model explicitly, and Value and Owner are deduced
    // from the argument.
    return member;
}

// Appends the runs in the order given. Offsets are not adjusted, so each run must already carry
// its final ones.
template <class Model>
Fields<Model> join (std::initializer_list<Fields<Model>> runs)
{
    Fields<Model> all;
    for (const auto& run : runs)
        all.insert (all.end(), run.begin(), run.end());
    return all;
}

//==============================================================================
/** Family A cell bytes: on, accent (type 4 only), probability, flam, repeat, repeat count. */
template <class Model>
Fields<Model> familyACells (int offset, int cellCount)
{
    // The last two arguments are the first bit and the number of bits. A cell byte of 101 (64 + 32
    // + 4 + 1) therefore means on, probability set and repeat count code 3.
    Fields<Model> fields { bitsAt (offset, cellCount, memberOf<Model> (&Model::cells), 0, 1) };
    // Decided at compile time, so a model without accents needs no accents member. Bit 1 then
    // belongs to no field, and the later bits keep their places.
    if constexpr (Model::hasAccents)
        fields.push_back (bitsAt (offset, cellCount, memberOf<Model> (&Model::accents), 1, 1));
    fields.push_back (bitsAt (offset, cellCount, memberOf<Model> (&Model::probabilities), 2, 1));
    fields.push_back (bitsAt (offset, cellCount, memberOf<Model> (&Model::flams), 3, 1));
    fields.push_back (bitsAt (offset, cellCount, memberOf<Model> (&Model::repeats), 4, 1));
    fields.push_back (bitsAt (offset, cellCount, memberOf<Model> (&Model::repeatCounts), 5, 2));
    return fields;
}

/** Family A global block from the tempo selector to the solo switches (97 bytes). */
template <class Model>
Fields<Model> familyAGlobalSettings (int base)
{
    using M = Model;
    // The selectors fill bytes 0 to 13, two extra bytes follow, and the global copies start at 16.
    // The 64 filter steps take 23 to 86, so the next copy sits at 87. Each of the three flag runs
    // has two bytes, the last at 95 and 96, which gives the 97 bytes.
    return {
        byteAt (base + 0, memberOf<M> (&M::tempoScope)), byteAt (base + 1, memberOf<M> (&M::swingScope)),
        byteAt (base + 2, memberOf<M> (&M::probabilityScope)), byteAt (base + 3, memberOf<M> (&M::flamScope)),
        byteAt (base + 4, memberOf<M> (&M::filterModeScope)), byteAt (base + 5, memberOf<M> (&M::filterEnableScope)),
        byteAt (base + 6, memberOf<M> (&M::filterAutomationScope)), byteAt (base + 7, memberOf<M> (&M::polymeterEnableScope)),
        byteAt (base + 8, memberOf<M> (&M::stepSizeScope)), byteAt (base + 9, memberOf<M> (&M::autoAdvanceScope)),
        byteAt (base + 10, memberOf<M> (&M::autoScrollScope)), byteAt (base + 11, memberOf<M> (&M::fxBusSendsScope)),
        byteAt (base + 12, memberOf<M> (&M::muteTracksScope)), byteAt (base + 13, memberOf<M> (&M::soloTracksScope)),
        byteAt (base + 14, memberOf<M> (&M::extraScope)), byteAt (base + 15, memberOf<M> (&M::extraValue)),
        byteAt (base + 16, memberOf<M> (&M::tempoGlobal)), byteAt (base + 17, memberOf<M> (&M::swingGlobal)),
        byteAt (base + 18, memberOf<M> (&M::probabilityGlobal)), byteAt (base + 19, memberOf<M> (&M::flamGlobal)),
        byteAt (base + 20, memberOf<M> (&M::filterModeGlobal)), byteAt (base + 21, memberOf<M> (&M::filterEnableGlobal)),
        byteAt (base + 22, memberOf<M> (&M::filterAutomationGlobal)),
        bytesAt (base + 23, 64, memberOf<M> (&M::filterStepsGlobal)).refilled(),
        byteAt (base + 87, memberOf<M> (&M::polymeterEnableGlobal)), byteAt (base + 88, memberOf<M> (&M::stepSizeGlobal)),
        byteAt (base + 89, memberOf<M> (&M::autoAdvanceGlobal)), byteAt (base + 90, memberOf<M> (&M::autoScrollGlobal)),
        flagsAt (base + 91, M::trackEntries, memberOf<M> (&M::fxBusSendsGlobal)),
        flagsAt (base + 93, M::trackEntries, memberOf<M> (&M::muteTracksGlobal)),
        flagsAt (base + 95, M::trackEntries, memberOf<M> (&M::soloTracksGlobal)),
    };
}

/** Family A song block, the same for all three types (116 bytes). */
template <class Model>
Fields<Model> familyASongBlock()
{
    using M = Model;
    // The offsets are absolute, since this run is a whole block. The 64 filter steps take bytes 42
    // to 105, the three flag runs two bytes each from 109, and the tail is byte 115. Unlike the
    // global settings, this block has an auto advance copy but none for auto scroll.
    return {
        bytesAt (0, 2, memberOf<M> (&M::songHeader)).refilled(),
        bytesAt (2, 16, memberOf<M> (&M::songSections)), bytesAt (18, 16, memberOf<M> (&M::sectionRepeats)),
        byteAt (34, memberOf<M> (&M::nextSong)), byteAt (35, memberOf<M> (&M::tempoSong)), byteAt (36, memberOf<M> (&M::swingSong)),
        byteAt (37, memberOf<M> (&M::probabilitySong)), byteAt (38, memberOf<M> (&M::flamSong)), byteAt (39, memberOf<M> (&M::filterModeSong)),
        byteAt (40, memberOf<M> (&M::filterEnableSong)), byteAt (41, memberOf<M> (&M::filterAutomationSong)),
        bytesAt (42, 64, memberOf<M> (&M::filterStepsSong)),
        byteAt (106, memberOf<M> (&M::polymeterEnableSong)), byteAt (107, memberOf<M> (&M::stepSizeSong)), byteAt (108, memberOf<M> (&M::autoAdvanceSong)),
        flagsAt (109, M::trackEntries, memberOf<M> (&M::fxBusSendsSong)), flagsAt (111, M::trackEntries, memberOf<M> (&M::muteTracksSong)),
        flagsAt (113, M::trackEntries, memberOf<M> (&M::soloTracksSong)),
        bytesAt (115, 1, memberOf<M> (&M::songTail)),
    };
}

/** Family A pattern block from the pattern length to the solo switches (2 x rows + 90 bytes). */
template <class Model>
Fields<Model> familyAPatternSettings (int base, int rows)
{
    using M = Model;
    // Start of the pattern's copies, behind the length (1 byte), the row lengths (rows), the extra
    // byte (1), the random values (rows) and 64 step flags packed into 8 bytes. With 12 rows that
    // is base + 34, and the 80 bytes of copies end the run at 24 + 90 = 114.
    const int copies = base + 2 * rows + 10;
    // The copies here include auto scroll but not auto advance, the reverse of the song block. A
    // change in the size of a part before the copies has to be made in the formula above too.
    return {
        byteAt (base, memberOf<M> (&M::patternLength)),
        bytesAt (base + 1, rows, memberOf<M> (&M::polymeterLengths)),
        byteAt (base + rows + 1, memberOf<M> (&M::patternExtra)),
        bytesAt (base + rows + 2, rows, memberOf<M> (&M::trackRandom)),
        flagsAt (base + 2 * rows + 2, 64, memberOf<M> (&M::stepRandom)),
        byteAt (copies + 0, memberOf<M> (&M::tempoPattern)), byteAt (copies + 1, memberOf<M> (&M::swingPattern)),
        byteAt (copies + 2, memberOf<M> (&M::probabilityPattern)), byteAt (copies + 3, memberOf<M> (&M::flamPattern)),
        byteAt (copies + 4, memberOf<M> (&M::filterModePattern)), byteAt (copies + 5, memberOf<M> (&M::filterEnablePattern)),
        byteAt (copies + 6, memberOf<M> (&M::filterAutomationPattern)),
        bytesAt (copies + 7, 64, memberOf<M> (&M::filterStepsPattern)),
        byteAt (copies + 71, memberOf<M> (&M::polymeterEnablePattern)), byteAt (copies + 72, memberOf<M> (&M::stepSizePattern)),
        byteAt (copies + 73, memberOf<M> (&M::autoScrollPattern)),
        flagsAt (copies + 74, M::trackEntries, memberOf<M> (&M::fxBusSendsPattern)),
        flagsAt (copies + 76, M::trackEntries, memberOf<M> (&M::muteTracksPattern)),
        flagsAt (copies + 78, M::trackEntries, memberOf<M> (&M::soloTracksPattern)),
    };
}

//==============================================================================
/** The copies of one scope in a family-B model. */
template <class Model>
struct FamilyBCopies
{
    // familyBCopiesOf() fills these members by position. Many share the type int Model::*, so two
    // of them swapped here or there would still compile and put values in the wrong bytes.
    int Model::* tempo;
    int Model::* swing;
    int Model::* probability;
    int Model::* flam;
    int Model::* filterMode;
    int Model::* filterEnable;
    int Model::* filterAutomation;
    Bytes Model::* filterStepValues;
    int Model::* polymeterEnable;
    int Model::* stepSize;
    int Model::* metronome;
    /** Null in the song block. */
    int Model::* autoScroll;
    // The flag arrays are written as the last three runs of a scope, in this order.
    juce::Array<bool> Model::* trackFx;
    juce::Array<bool> Model::* trackMute;
    juce::Array<bool> Model::* trackSolo;
};

// Returns pointers to members, not values, so the table depends on the model's type and the scope
// alone and needs no model object.
template <class Model>
FamilyBCopies<Model> familyBCopiesOf (SongModeScopes::Scope scope)
{
    using M = Model;
    switch (scope)
    {
        case SongModeScopes::songScope:
            // The nullptr holds the place of autoScroll; without it the flag pointers after it
            // would move up into the wrong members.
            return { memberOf<M> (&M::tempoSong), memberOf<M> (&M::swingSong), memberOf<M> (&M::probabilitySong), memberOf<M> (&M::flamSong), memberOf<M> (&M::filterModeSong),
                     memberOf<M> (&M::filterEnableSong), memberOf<M> (&M::filterAutomationSong), memberOf<M> (&M::filterStepValuesSong),
                     memberOf<M> (&M::polymeterEnableSong), memberOf<M> (&M::stepSizeSong), memberOf<M> (&M::metronomeSong), nullptr,
                     memberOf<M> (&M::trackFxSong), memberOf<M> (&M::trackMuteSong), memberOf<M> (&M::trackSoloSong) };
        case SongModeScopes::globalScope:
            return { memberOf<M> (&M::tempoGlobal), memberOf<M> (&M::swingGlobal), memberOf<M> (&M::probabilityGlobal), memberOf<M> (&M::flamGlobal),
                     memberOf<M> (&M::filterModeGlobal), memberOf<M> (&M::filterEnableGlobal), memberOf<M> (&M::filterAutomationGlobal),
                     memberOf<M> (&M::filterStepValuesGlobal), memberOf<M> (&M::polymeterEnableGlobal), memberOf<M> (&M::stepSizeGlobal),
                     memberOf<M> (&M::metronomeGlobal), memberOf<M> (&M::autoScrollGlobal), memberOf<M> (&M::trackFxGlobal), memberOf<M> (&M::trackMuteGlobal),
                     memberOf<M> (&M::trackSoloGlobal) };
        // Shares its branch with default, so a scope value that is neither song nor global also
        // gets the pattern copies.
        case SongModeScopes::patternScope:
        default:
            return { memberOf<M> (&M::tempoPattern), memberOf<M> (&M::swingPattern), memberOf<M> (&M::probabilityPattern), memberOf<M> (&M::flamPattern),
                     memberOf<M> (&M::filterModePattern), memberOf<M> (&M::filterEnablePattern), memberOf<M> (&M::filterAutomationPattern),
                     memberOf<M> (&M::filterStepValuesPattern), memberOf<M> (&M::polymeterEnablePattern), memberOf<M> (&M::stepSizePattern),
                     memberOf<M> (&M::metronomePattern), memberOf<M> (&M::autoScrollPattern), memberOf<M> (&M::trackFxPattern), memberOf<M> (&M::trackMutePattern),
                     memberOf<M> (&M::trackSoloPattern) };
    }
}

/** Family B: the 15 selectors, in the order of the global block. */
template <class Model>
Fields<Model> familyBSelectors (int base)
{
    using M = Model;
    // The position in this array is the byte offset from base: tempoScope is at base + 0 and
    // bankNumberScope, the fifteenth, at base + 14. Reordering the entries changes the layout.
    int M::* const selectors[] = { memberOf<M> (&M::tempoScope), memberOf<M> (&M::swingScope), memberOf<M> (&M::probabilityScope), memberOf<M> (&M::flamScope),
                                   memberOf<M> (&M::filterModeScope), memberOf<M> (&M::filterEnableScope), memberOf<M> (&M::filterAutomationScope),
                                   memberOf<M> (&M::polymeterEnableScope), memberOf<M> (&M::stepSizeScope), memberOf<M> (&M::metronomeScope),
                                   memberOf<M> (&M::autoScrollScope), memberOf<M> (&M::fxBusSendsScope), memberOf<M> (&M::muteTracksScope),
                                   memberOf<M> (&M::soloTracksScope), memberOf<M> (&M::bankNumberScope) };
    Fields<Model> fields;
    // The list's size before each push is the next free offset, so no separate counter is needed.
    for (auto selector : selectors)
        fields.push_back (byteAt (base + (int) fields.size(), selector));
    return fields;
}

/** Family B: one scope's seven copies, filter steps, last copies and track flags
    (81 bytes; 80 in the song block, which has no auto scroll copy). */
template <class Model>
Fields<Model> familyBCopies (int base, SongModeScopes::Scope scope)
{
    const auto c = familyBCopiesOf<Model> (scope);
    Fields<Model> fields;
    // Runs along the block as fields are added. For a base of 0, the seven copies take bytes 0 to
    // 6, the filter steps 7 to 70, the next copies start at 71 and the flags at 75, which ends the
    // run at 81.
    int at = base;
    for (auto copy : { c.tempo, c.swing, c.probability, c.flam, c.filterMode, c.filterEnable, c.filterAutomation })
        fields.push_back (byteAt (at++, copy));
    fields.push_back (bytesAt (at, 64, c.filterStepValues));
    at += 64;
    // A null pointer is skipped without moving the offset, so in the song block the flags follow
    // one byte earlier, from 74 instead of 75, and the run is 80 bytes long.
    for (auto copy : { c.polymeterEnable, c.stepSize, c.metronome, c.autoScroll })
        if (copy != nullptr)
            fields.push_back (byteAt (at++, copy));
    for (auto flags : { c.trackFx, c.trackMute, c.trackSolo })
    {
        // A flag set takes two bytes whatever trackFlagEntries is, which leaves room for 16 flags
        // of one bit each; more entries would run into the next set.
        fields.push_back (flagsAt (at, Model::trackFlagEntries, flags));
        at += 2;
    }
    return fields;
}

/** Family B: stepQuan and stepPitch in cell order behind the cell bytes at offset. */
template <class Model>
Fields<Model> familyBCellValues (int offset)
{
    using M = Model;
    // Three runs of cellCount bytes lie behind one another: the cell bytes, stepQuan and
    // stepPitch. With a cellCount of 768 and an offset of 10, stepQuan starts at 778 and stepPitch
    // at 1546.
    return { bytesAt (offset + M::cellCount, M::cellCount, memberOf<M> (&M::stepQuan)),
             bytesAt (offset + 2 * M::cellCount, M::cellCount, memberOf<M> (&M::stepPitch)) };
}

/** The cell bits of types 7 and 10 after the level in bits 0-1. */
template <class Model>
Fields<Model> familyBCellSwitches (int offset)
{
    using M = Model;
    // Bits 2 to 6 are covered here and bit 7 by no field. A cell byte of 71 (64 + 4 + 2 + 1) holds
    // level 3, probability set and repeat count code 2. The level itself has to come from a field
    // the type adds.
    return { bitsAt (offset, M::cellCount, memberOf<M> (&M::stepProbability), 2, 1), bitsAt (offset, M::cellCount, memberOf<M> (&M::stepFlam), 3, 1),
             bitsAt (offset, M::cellCount, memberOf<M> (&M::stepRepeat), 4, 1),
             bitsAt (offset, M::cellCount, memberOf<M> (&M::stepRepeatCount), 5, 2) };
}

/** The pass-through ints of global bytes 5 to 13; byte 6 is held minus 99. */
template <class Model>
Fields<Model> familyBGlobalValues()
{
    using M = Model;
    // Three runs fill one array of nine entries, with from() naming the entry a run starts at:
    // byte 5 is entry 0, byte 6 entry 1 and bytes 7 to 13 entries 2 to 8. Byte 6 needs its own run
    // because only it is converted: a byte of 109 is held as 10 and goes back out as 109.
    return { bytesAt (5, 1, memberOf<M> (&M::globalValues5)),
             bytesAt (6, 1, memberOf<M> (&M::globalValues5)).from (1).coded ([] (const M&, int, int v) { return v + 99; },
                                                             [] (const M&, int, int b) { return b - 99; }),
             bytesAt (7, 7, memberOf<M> (&M::globalValues5)).from (2) };
}

/** Family B song block bytes 0 to 115. */
template <class Model>
Fields<Model> familyBSongBlock()
{
    using M = Model;
    // The copies start at 35, right behind nextSong, and take the 80 bytes of the song scope, so
    // bankNumberSong lands at 35 + 80 = 115. An auto scroll copy in the song scope would collide
    // with it.
    return join<Model> ({ { bytesAt (0, 2, memberOf<M> (&M::songHeader)), bytesAt (2, 16, memberOf<M> (&M::songSections)),
                            bytesAt (18, 16, memberOf<M> (&M::songRepeats)), byteAt (34, memberOf<M> (&M::nextSong)) },
                          familyBCopies<Model> (35, SongModeScopes::songScope),
                          { byteAt (115, memberOf<M> (&M::bankNumberSong)) } });
}
} // namespace SongModeLayouts
