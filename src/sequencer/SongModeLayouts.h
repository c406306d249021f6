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
    Fields<Model> fields { bitsAt (offset, cellCount, &Model::cells, 0, 1) };
    if constexpr (Model::hasAccents)
        fields.push_back (bitsAt (offset, cellCount, &Model::accents, 1, 1));
    fields.push_back (bitsAt (offset, cellCount, &Model::probabilities, 2, 1));
    fields.push_back (bitsAt (offset, cellCount, &Model::flams, 3, 1));
    fields.push_back (bitsAt (offset, cellCount, &Model::repeats, 4, 1));
    fields.push_back (bitsAt (offset, cellCount, &Model::repeatCounts, 5, 2));
    return fields;
}

/** Family A global block from the tempo selector to the solo switches (97 bytes). */
template <class Model>
Fields<Model> familyAGlobalSettings (int base)
{
    using M = Model;
    return {
        byteAt (base + 0, &M::tempoScope), byteAt (base + 1, &M::swingScope),
        byteAt (base + 2, &M::probabilityScope), byteAt (base + 3, &M::flamScope),
        byteAt (base + 4, &M::filterModeScope), byteAt (base + 5, &M::filterEnableScope),
        byteAt (base + 6, &M::filterAutomationScope), byteAt (base + 7, &M::polymeterEnableScope),
        byteAt (base + 8, &M::stepSizeScope), byteAt (base + 9, &M::autoAdvanceScope),
        byteAt (base + 10, &M::autoScrollScope), byteAt (base + 11, &M::fxBusSendsScope),
        byteAt (base + 12, &M::muteTracksScope), byteAt (base + 13, &M::soloTracksScope),
        byteAt (base + 14, &M::extraScope), byteAt (base + 15, &M::extraValue),
        byteAt (base + 16, &M::tempoGlobal), byteAt (base + 17, &M::swingGlobal),
        byteAt (base + 18, &M::probabilityGlobal), byteAt (base + 19, &M::flamGlobal),
        byteAt (base + 20, &M::filterModeGlobal), byteAt (base + 21, &M::filterEnableGlobal),
        byteAt (base + 22, &M::filterAutomationGlobal),
        bytesAt (base + 23, 64, &M::filterStepsGlobal).refilled(),
        byteAt (base + 87, &M::polymeterEnableGlobal), byteAt (base + 88, &M::stepSizeGlobal),
        byteAt (base + 89, &M::autoAdvanceGlobal), byteAt (base + 90, &M::autoScrollGlobal),
        flagsAt (base + 91, M::trackEntries, &M::fxBusSendsGlobal),
        flagsAt (base + 93, M::trackEntries, &M::muteTracksGlobal),
        flagsAt (base + 95, M::trackEntries, &M::soloTracksGlobal),
    };
}

/** Family A song block, the same for all three types (116 bytes). */
template <class Model>
Fields<Model> familyASongBlock()
{
    using M = Model;
    return {
        bytesAt (0, 2, &M::songHeader).refilled(),
        bytesAt (2, 16, &M::songSections), bytesAt (18, 16, &M::sectionRepeats),
        byteAt (34, &M::nextSong), byteAt (35, &M::tempoSong), byteAt (36, &M::swingSong),
        byteAt (37, &M::probabilitySong), byteAt (38, &M::flamSong), byteAt (39, &M::filterModeSong),
        byteAt (40, &M::filterEnableSong), byteAt (41, &M::filterAutomationSong),
        bytesAt (42, 64, &M::filterStepsSong),
        byteAt (106, &M::polymeterEnableSong), byteAt (107, &M::stepSizeSong), byteAt (108, &M::autoAdvanceSong),
        flagsAt (109, M::trackEntries, &M::fxBusSendsSong), flagsAt (111, M::trackEntries, &M::muteTracksSong),
        flagsAt (113, M::trackEntries, &M::soloTracksSong),
        bytesAt (115, 1, &M::songTail),
    };
}

/** Family A pattern block from the pattern length to the solo switches (2 x rows + 90 bytes). */
template <class Model>
Fields<Model> familyAPatternSettings (int base, int rows)
{
    using M = Model;
    const int copies = base + 2 * rows + 10;
    return {
        byteAt (base, &M::patternLength),
        bytesAt (base + 1, rows, &M::polymeterLengths),
        byteAt (base + rows + 1, &M::patternExtra),
        bytesAt (base + rows + 2, rows, &M::trackRandom),
        flagsAt (base + 2 * rows + 2, 64, &M::stepRandom),
        byteAt (copies + 0, &M::tempoPattern), byteAt (copies + 1, &M::swingPattern),
        byteAt (copies + 2, &M::probabilityPattern), byteAt (copies + 3, &M::flamPattern),
        byteAt (copies + 4, &M::filterModePattern), byteAt (copies + 5, &M::filterEnablePattern),
        byteAt (copies + 6, &M::filterAutomationPattern),
        bytesAt (copies + 7, 64, &M::filterStepsPattern),
        byteAt (copies + 71, &M::polymeterEnablePattern), byteAt (copies + 72, &M::stepSizePattern),
        byteAt (copies + 73, &M::autoScrollPattern),
        flagsAt (copies + 74, M::trackEntries, &M::fxBusSendsPattern),
        flagsAt (copies + 76, M::trackEntries, &M::muteTracksPattern),
        flagsAt (copies + 78, M::trackEntries, &M::soloTracksPattern),
    };
}

//==============================================================================
/** The copies of one scope in a family-B model. */
template <class Model>
struct FamilyBCopies
{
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
    juce::Array<bool> Model::* trackFx;
    juce::Array<bool> Model::* trackMute;
    juce::Array<bool> Model::* trackSolo;
};

template <class Model>
FamilyBCopies<Model> familyBCopiesOf (SongModeScopes::Scope scope)
{
    using M = Model;
    switch (scope)
    {
        case SongModeScopes::songScope:
            return { &M::tempoSong, &M::swingSong, &M::probabilitySong, &M::flamSong, &M::filterModeSong,
                     &M::filterEnableSong, &M::filterAutomationSong, &M::filterStepValuesSong,
                     &M::polymeterEnableSong, &M::stepSizeSong, &M::metronomeSong, nullptr,
                     &M::trackFxSong, &M::trackMuteSong, &M::trackSoloSong };
        case SongModeScopes::globalScope:
            return { &M::tempoGlobal, &M::swingGlobal, &M::probabilityGlobal, &M::flamGlobal,
                     &M::filterModeGlobal, &M::filterEnableGlobal, &M::filterAutomationGlobal,
                     &M::filterStepValuesGlobal, &M::polymeterEnableGlobal, &M::stepSizeGlobal,
                     &M::metronomeGlobal, &M::autoScrollGlobal, &M::trackFxGlobal, &M::trackMuteGlobal,
                     &M::trackSoloGlobal };
        case SongModeScopes::patternScope:
        default:
            return { &M::tempoPattern, &M::swingPattern, &M::probabilityPattern, &M::flamPattern,
                     &M::filterModePattern, &M::filterEnablePattern, &M::filterAutomationPattern,
                     &M::filterStepValuesPattern, &M::polymeterEnablePattern, &M::stepSizePattern,
                     &M::metronomePattern, &M::autoScrollPattern, &M::trackFxPattern, &M::trackMutePattern,
                     &M::trackSoloPattern };
    }
}

/** Family B: the 15 selectors, in the order of the global block. */
template <class Model>
Fields<Model> familyBSelectors (int base)
{
    using M = Model;
    int M::* const selectors[] = { &M::tempoScope, &M::swingScope, &M::probabilityScope, &M::flamScope,
                                   &M::filterModeScope, &M::filterEnableScope, &M::filterAutomationScope,
                                   &M::polymeterEnableScope, &M::stepSizeScope, &M::metronomeScope,
                                   &M::autoScrollScope, &M::fxBusSendsScope, &M::muteTracksScope,
                                   &M::soloTracksScope, &M::bankNumberScope };
    Fields<Model> fields;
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
    int at = base;
    for (auto copy : { c.tempo, c.swing, c.probability, c.flam, c.filterMode, c.filterEnable, c.filterAutomation })
        fields.push_back (byteAt (at++, copy));
    fields.push_back (bytesAt (at, 64, c.filterStepValues));
    at += 64;
    for (auto copy : { c.polymeterEnable, c.stepSize, c.metronome, c.autoScroll })
        if (copy != nullptr)
            fields.push_back (byteAt (at++, copy));
    for (auto flags : { c.trackFx, c.trackMute, c.trackSolo })
    {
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
    return { bytesAt (offset + M::cellCount, M::cellCount, &M::stepQuan),
             bytesAt (offset + 2 * M::cellCount, M::cellCount, &M::stepPitch) };
}

/** The cell bits of types 7 and 10 after the level in bits 0-1. */
template <class Model>
Fields<Model> familyBCellSwitches (int offset)
{
    using M = Model;
    return { bitsAt (offset, M::cellCount, &M::stepProbability, 2, 1), bitsAt (offset, M::cellCount, &M::stepFlam, 3, 1),
             bitsAt (offset, M::cellCount, &M::stepRepeat, 4, 1),
             bitsAt (offset, M::cellCount, &M::stepRepeatCount, 5, 2) };
}

/** The pass-through ints of global bytes 5 to 13; byte 6 is held minus 99. */
template <class Model>
Fields<Model> familyBGlobalValues()
{
    using M = Model;
    return { bytesAt (5, 1, &M::globalValues5),
             bytesAt (6, 1, &M::globalValues5).from (1).coded ([] (const M&, int, int v) { return v + 99; },
                                                             [] (const M&, int, int b) { return b - 99; }),
             bytesAt (7, 7, &M::globalValues5).from (2) };
}

/** Family B song block bytes 0 to 115. */
template <class Model>
Fields<Model> familyBSongBlock()
{
    using M = Model;
    return join<Model> ({ { bytesAt (0, 2, &M::songHeader), bytesAt (2, 16, &M::songSections),
                            bytesAt (18, 16, &M::songRepeats), byteAt (34, &M::nextSong) },
                          familyBCopies<Model> (35, SongModeScopes::songScope),
                          { byteAt (115, &M::bankNumberSong) } });
}
} // namespace SongModeLayouts
