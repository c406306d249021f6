#include "sequencer/SequencerData07.h"

#include "sequencer/SongModeLayouts.h"
#include "sequencer/SongModeSettings.h"

using Model = SequencerData07;
using namespace SongModeLayouts;
using namespace SongModeSettings;

SequencerData07::SequencerData07()
{
    for (auto* cellArray : { &stepOn, &stepLevel, &stepProbability, &stepFlam, &stepRepeat, &stepRepeatCount, &stepQuan, &stepPitch })
        cellArray->insertMultiple (0, 0, cellCount);
    globalValues5.insertMultiple (0, 0, 9);
    globalBytes14.insertMultiple (0, 0, 16);
    globalValues30.insertMultiple (0, 0, 7);
    voicechanmap.insertMultiple (0, 0, 16);
    globalBytes74.insertMultiple (0, 0, 18);
    globalBytes190.insertMultiple (0, 0, 2);
    globalBytes193.insertMultiple (0, 0, 3);
    patternBytes3213.insertMultiple (0, 0, 3);
    for (auto* perEntry : { &setlistSections, &setlistRepeats, &songSections, &songRepeats })
        perEntry->insertMultiple (0, 0, 16);
    for (auto* copy : { &filterStepValuesSong, &filterStepValuesGlobal, &filterStepValuesPattern })
        copy->insertMultiple (0, 0, steps);
    for (auto* flags : { &trackFxGlobal, &trackFxSong, &trackFxPattern, &trackMuteGlobal, &trackMuteSong,
                          &trackMutePattern, &trackSoloGlobal, &trackSoloSong, &trackSoloPattern })
        flags->insertMultiple (0, false, trackFlagEntries);
    trackPolymeterLength.insertMultiple (0, 0, rows);
    trackRandom.insertMultiple (0, 0, rows);
    stepRandom.insertMultiple (0, false, steps);
}

const Block<SequencerData07>& SequencerData07::globalLayout()
{
    static const Block<Model> layout { "type 7 global block", globalDataLength,
                                       join<Model> ({ { bytesAt (0, 5, &Model::globalHeader) },
                               familyBGlobalValues<Model>(),
                               { bytesAt (14, 16, &Model::globalBytes14), bytesAt (30, 7, &Model::globalValues30),
                                 bytesAt (37, 17, &Model::globalBytes37), byteAt (54, &Model::sample_record_mode),
                                 byteAt (55, &Model::chromaticmidi), bytesAt (56, voiceChannels, &Model::voicechanmap),
                                 byteAt (72, &Model::velocitysens), byteAt (73, &Model::enhancedmode),
                                 bytesAt (74, 18, &Model::globalBytes74) },
                               familyBSelectors<Model> (92),
                               { byteAt (107, &Model::globalValue107) },
                               familyBCopies<Model> (108, SongModeScopes::globalScope),
                               { byteAt (189, &Model::bankNumberGlobal), bytesAt (190, 2, &Model::globalBytes190),
                                 byteAt (192, &Model::globalValue192), bytesAt (193, 3, &Model::globalBytes193),
                                 bytesAt (196, 16, &Model::setlistSections), bytesAt (212, 16, &Model::setlistRepeats) } }) };
    return layout;
}

const Block<SequencerData07>& SequencerData07::songLayout()
{
    static const Block<Model> layout { "type 7 song block", songDataLength,
                                       familyBSongBlock<Model>() };
    return layout;
}

const Block<SequencerData07>& SequencerData07::patternLayout()
{
    static const Block<Model> layout { "type 7 pattern block", patternDataLength,
                                       join<Model> ({ { bytesAt (0, 2, &Model::patternHeader), textAt (2, 16, &Model::patternName),
                                 // Bit 0 is also set for a step that is on at level 0; both read bits 0-1.
                                 bitsAt (18, cellCount, &Model::stepLevel, 0, 2),
                                 bitsAt (18, cellCount, &Model::stepOn, 0, 1).readingMask (3).overlaying() },
                               familyBCellSwitches<Model> (18),
                               familyBCellValues<Model> (18),
                               { byteAt (3090, &Model::patternLength), byteAt (3091, &Model::bankNumberPattern),
                                 bytesAt (3092, rows, &Model::trackPolymeterLength), bytesAt (3108, rows, &Model::trackRandom),
                                 flagsAt (3124, steps, &Model::stepRandom) },
                               familyBCopies<Model> (3132, SongModeScopes::patternScope),
                               { bytesAt (3213, 3, &Model::patternBytes3213) } }) };
    return layout;
}

int SequencerData07::getGlobalData (juce::uint8* out) const { return writeBlock (globalLayout(), *this, out); }
int SequencerData07::getSongData (juce::uint8* out) const { return writeBlock (songLayout(), *this, out); }
int SequencerData07::getPatternData (juce::uint8* out) const { return writeBlock (patternLayout(), *this, out); }

bool SequencerData07::setGlobalData (const juce::uint8* in, int size) { return readGlobalBlock (in, size); }
bool SequencerData07::setSongData (const juce::uint8* in, int size) { return readBlock (songLayout(), *this, in, size); }
bool SequencerData07::setPatternData (const juce::uint8* in, int size) { return readBlock (patternLayout(), *this, in, size); }

bool SequencerData07::setGlobalSetting (const juce::String& key, const Bytes& value)
{
    static const DeviceSetting<Model> settings[] = {
        { "vx-drum-velocitysens", &Model::velocitysens },
        { "vx-drum-chromaticmidi", &Model::chromaticmidi },
        { "vx-drum-sample_record_mode", &Model::sample_record_mode },
        { "vx-drum-enhancedmode", &Model::enhancedmode },
    };
    return applyDeviceSetting (*this, settings, "voicechanmap", key, value);
}
