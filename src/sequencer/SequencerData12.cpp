#include "sequencer/SequencerData12.h"

#include "sequencer/SongModeLayouts.h"
#include "sequencer/SongModeSettings.h"

using Model = SequencerData12;
using namespace SongModeLayouts;
using namespace SongModeSettings;

SequencerData12::SequencerData12()
{
    for (auto* cellArray : { &stepOn, &stepVoice, &stepProbability, &stepFlam, &stepRepeat, &stepRepeatCount, &stepQuan, &stepPitch, &stepAccent })
        cellArray->insertMultiple (0, 0, cellCount);
    globalValues5.insertMultiple (0, 0, 9);
    globalBytes14.insertMultiple (0, 0, 15);
    globalValues29.insertMultiple (0, 0, 7);
    voicechanmap.insertMultiple (0, 0, 15);
    globalValues65.insertMultiple (0, 0, 3);
    globalBytes69.insertMultiple (0, 0, 15);
    globalValues193.insertMultiple (0, 0, 7);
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

const Block<SequencerData12>& SequencerData12::globalLayout()
{
    static const Block<Model> layout { "type 12 global block", globalDataLength,
                                       join<Model> ({ { bytesAt (0, 5, &Model::globalHeader) },
                               familyBGlobalValues<Model>(),
                               { bytesAt (14, 15, &Model::globalBytes14), bytesAt (29, 7, &Model::globalValues29),
                                 bytesAt (36, 11, &Model::globalBytes36), byteAt (47, &Model::sample_record_mode),
                                 byteAt (48, &Model::chromaticmidi), bytesAt (49, voiceChannels, &Model::voicechanmap),
                                 byteAt (64, &Model::velocitysens), bytesAt (65, 3, &Model::globalValues65),
                                 byteAt (68, &Model::local_off_en), bytesAt (69, 15, &Model::globalBytes69) },
                               familyBSelectors<Model> (84),
                               { byteAt (99, &Model::globalValue99) },
                               familyBCopies<Model> (100, SongModeScopes::globalScope),
                               { byteAt (181, &Model::bankNumberGlobal), bytesAt (182, 11, &Model::globalBytes182),
                                 bytesAt (193, 7, &Model::globalValues193),
                                 bytesAt (200, 16, &Model::setlistSections), bytesAt (216, 16, &Model::setlistRepeats) } }) };
    return layout;
}

const Block<SequencerData12>& SequencerData12::songLayout()
{
    static const Block<Model> layout { "type 12 song block", songDataLength,
                                       join<Model> ({ familyBSongBlock<Model>(),
                               { bytesAt (116, 11, &Model::songBytes116), bytesAt (127, 11, &Model::songBytes127) } }) };
    return layout;
}

const Block<SequencerData12>& SequencerData12::patternLayout()
{
    static const Block<Model> layout { "type 12 pattern block", patternDataLength,
                                       join<Model> ({ { bytesAt (0, 4, &Model::patternHeader), textAt (4, 16, &Model::patternName) },
                               { bitsAt (20, cellCount, &Model::stepOn, 0, 1),
                                 bitsAt (20, cellCount, &Model::stepVoice, 1, 1),
                                 bitsAt (20, cellCount, &Model::stepProbability, 2, 1),
                                 bitsAt (20, cellCount, &Model::stepFlam, 3, 1),
                                 bitsAt (20, cellCount, &Model::stepRepeat, 4, 1),
                                 bitsAt (20, cellCount, &Model::stepRepeatCount, 5, 2),
                                 bitsAt (20, cellCount, &Model::stepAccent, 7, 1) },
                               familyBCellValues<Model> (20),
                               { flagsAt (1940, steps, &Model::stepRandom), bytesAt (1948, 8, &Model::patternBytes1948),
                                 bytesAt (1956, rows, &Model::trackPolymeterLength), bytesAt (1966, rows, &Model::trackRandom),
                                 byteAt (1976, &Model::patternLength) },
                               familyBCopies<Model> (1977, SongModeScopes::patternScope),
                               { byteAt (2058, &Model::bankNumberPattern), bytesAt (2059, 11, &Model::patternBytes2059),
                                 byteAt (2070, &Model::patternValue2070) } }) };
    return layout;
}

int SequencerData12::getGlobalData (juce::uint8* out) const { return writeBlock (globalLayout(), *this, out); }
int SequencerData12::getSongData (juce::uint8* out) const { return writeBlock (songLayout(), *this, out); }
int SequencerData12::getPatternData (juce::uint8* out) const { return writeBlock (patternLayout(), *this, out); }

bool SequencerData12::setGlobalData (const juce::uint8* in, int size) { return readGlobalBlock (in, size); }
bool SequencerData12::setSongData (const juce::uint8* in, int size) { return readBlock (songLayout(), *this, in, size); }
bool SequencerData12::setPatternData (const juce::uint8* in, int size) { return readBlock (patternLayout(), *this, in, size); }

bool SequencerData12::setGlobalSetting (const juce::String& key, const Bytes& value)
{
    static const DeviceSetting<Model> settings[] = {
        { "xt318-velocitysens", &Model::velocitysens },
        { "xt318-chromaticmidi", &Model::chromaticmidi },
        { "xt318-sample_record_mode", &Model::sample_record_mode },
        { "xt318-local_off_en", &Model::local_off_en },
    };
    return applyDeviceSetting (*this, settings, "voicechanmap_xt318", key, value);
}
