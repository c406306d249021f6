#include "sequencer/SequencerData10.h"

#include "sequencer/SongModeLayouts.h"
#include "sequencer/SongModeSettings.h"

using Model = SequencerData10;
using namespace SongModeLayouts;
using namespace SongModeSettings;

namespace
{
struct VoiceRow
{
    int track, cellValue;
};

// The twelve voices, top row first, on the eight tracks.
constexpr VoiceRow voiceRows[] = { { 0, 3 }, { 1, 3 }, { 2, 2 }, { 2, 3 }, { 3, 3 }, { 4, 3 },
                                   { 5, 2 }, { 5, 3 }, { 6, 2 }, { 6, 3 }, { 7, 2 }, { 7, 3 } };
} // namespace

int SequencerData10::trackOfRow (int row)
{
    return juce::isPositiveAndBelow (row, (int) std::size (voiceRows)) ? voiceRows[row].track : -1;
}

int SequencerData10::cellValueOfRow (int row)
{
    return juce::isPositiveAndBelow (row, (int) std::size (voiceRows)) ? voiceRows[row].cellValue : 0;
}

SequencerData10::SequencerData10()
{
    for (auto* cellArray : { &stepOn, &stepLevel, &stepProbability, &stepFlam, &stepRepeat, &stepRepeatCount, &stepQuan, &stepPitch })
        cellArray->insertMultiple (0, 0, cellCount);
    globalValues5.insertMultiple (0, 0, 9);
    globalBytes14.insertMultiple (0, 0, 16);
    globalValues30.insertMultiple (0, 0, 7);
    voicechanmap.insertMultiple (0, 0, 12);
    globalValues61.insertMultiple (0, 0, 3);
    globalBytes65.insertMultiple (0, 0, 11);
    globalBytes174.insertMultiple (0, 0, 2);
    globalBytes177.insertMultiple (0, 0, 3);
    patternBytes1661.insertMultiple (0, 0, 1);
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

const Block<SequencerData10>& SequencerData10::globalLayout()
{
    static const Block<Model> layout { "type 10 global block", globalDataLength,
                                       join<Model> ({ { bytesAt (0, 5, &Model::globalHeader) },
                               familyBGlobalValues<Model>(),
                               { bytesAt (14, 16, &Model::globalBytes14), bytesAt (30, 7, &Model::globalValues30),
                                 bytesAt (37, 9, &Model::globalBytes37), byteAt (46, &Model::sample_record_mode),
                                 byteAt (47, &Model::chromaticmidi), bytesAt (48, voiceChannels, &Model::voicechanmap),
                                 byteAt (60, &Model::velocitysens), bytesAt (61, 3, &Model::globalValues61),
                                 byteAt (64, &Model::local_off_en), bytesAt (65, 11, &Model::globalBytes65) },
                               familyBSelectors<Model> (76),
                               { byteAt (91, &Model::globalValue91) },
                               familyBCopies<Model> (92, SongModeScopes::globalScope),
                               { byteAt (173, &Model::bankNumberGlobal), bytesAt (174, 2, &Model::globalBytes174),
                                 byteAt (176, &Model::globalValue176), bytesAt (177, 3, &Model::globalBytes177),
                                 bytesAt (180, 16, &Model::setlistSections), bytesAt (196, 16, &Model::setlistRepeats) } }) };
    return layout;
}

const Block<SequencerData10>& SequencerData10::songLayout()
{
    static const Block<Model> layout { "type 10 song block", songDataLength,
                                       familyBSongBlock<Model>() };
    return layout;
}

const Block<SequencerData10>& SequencerData10::patternLayout()
{
    static const Block<Model> layout { "type 10 pattern block", patternDataLength,
                                       join<Model> ({ { bytesAt (0, 2, &Model::patternHeader), textAt (2, 16, &Model::patternName),
                                 // The cell value tells the two voices of a shared track apart.
                                 bitsAt (18, cellCount, &Model::stepLevel, 0, 2),
                                 bitsAt (18, cellCount, &Model::stepOn, 0, 2).readOnly() },
                               familyBCellSwitches<Model> (18),
                               familyBCellValues<Model> (18),
                               { byteAt (1554, &Model::patternLength), byteAt (1555, &Model::bankNumberPattern),
                                 bytesAt (1556, rows, &Model::trackPolymeterLength), bytesAt (1564, rows, &Model::trackRandom),
                                 flagsAt (1572, steps, &Model::stepRandom) },
                               familyBCopies<Model> (1580, SongModeScopes::patternScope),
                               { bytesAt (1661, 1, &Model::patternBytes1661) } }) };
    return layout;
}

int SequencerData10::getGlobalData (juce::uint8* out) const { return writeBlock (globalLayout(), *this, out); }
int SequencerData10::getSongData (juce::uint8* out) const { return writeBlock (songLayout(), *this, out); }
int SequencerData10::getPatternData (juce::uint8* out) const { return writeBlock (patternLayout(), *this, out); }

bool SequencerData10::setGlobalData (const juce::uint8* in, int size) { return readGlobalBlock (in, size); }
bool SequencerData10::setSongData (const juce::uint8* in, int size) { return readBlock (songLayout(), *this, in, size); }
bool SequencerData10::setPatternData (const juce::uint8* in, int size) { return readBlock (patternLayout(), *this, in, size); }

bool SequencerData10::setGlobalSetting (const juce::String& key, const Bytes& value)
{
    static const DeviceSetting<Model> settings[] = {
        { "qdr-velocitysens", &Model::velocitysens },
        { "qdr-chromaticmidi", &Model::chromaticmidi },
        { "qdr-sample_record_mode", &Model::sample_record_mode },
        { "qdr-local_off_en", &Model::local_off_en },
    };
    return applyDeviceSetting (*this, settings, "voicechanmap_qdr", key, value);
}
