#include "sequencer/SequencerData12.h"

#include "sequencer/SongModeLayouts.h"
#include "sequencer/SongModeSettings.h"

using Model = SequencerData12;
using namespace SongModeLayouts;
using namespace SongModeSettings;

SequencerData12::SequencerData12() : SongModeModel (cellCount, steps, rows, trackFlagEntries, voiceChannels)
{
    for (auto* cellArray : { &stepOn, &stepVoice, &stepAccent })
        cellArray->insertMultiple (0, 0, cellCount);
    globalBytes14.insertMultiple (0, 0, 15);
    globalValues29.insertMultiple (0, 0, 7);
    globalValues65.insertMultiple (0, 0, 3);
    globalBytes69.insertMultiple (0, 0, 15);
    globalValues193.insertMultiple (0, 0, 7);
}

const Block<SequencerData12>& SequencerData12::globalLayout()
{
    static const Block<Model> layout { "type 12 global block", globalDataLength,
                                       join<Model> ({ { bytesAt (0, 5, memberOf<Model> (&Model::globalHeader)) },
                               familyBGlobalValues<Model>(),
                               { bytesAt (14, 15, memberOf<Model> (&Model::globalBytes14)), bytesAt (29, 7, memberOf<Model> (&Model::globalValues29)),
                                 bytesAt (36, 11, memberOf<Model> (&Model::globalBytes36)), byteAt (47, memberOf<Model> (&Model::sample_record_mode)),
                                 byteAt (48, memberOf<Model> (&Model::chromaticmidi)), bytesAt (49, voiceChannels, memberOf<Model> (&Model::voicechanmap)),
                                 byteAt (64, memberOf<Model> (&Model::velocitysens)), bytesAt (65, 3, memberOf<Model> (&Model::globalValues65)),
                                 byteAt (68, memberOf<Model> (&Model::local_off_en)), bytesAt (69, 15, memberOf<Model> (&Model::globalBytes69)) },
                               familyBSelectors<Model> (84),
                               { byteAt (99, memberOf<Model> (&Model::globalValue99)) },
                               familyBCopies<Model> (100, SongModeScopes::globalScope),
                               { byteAt (181, memberOf<Model> (&Model::bankNumberGlobal)), bytesAt (182, 11, memberOf<Model> (&Model::globalBytes182)),
                                 bytesAt (193, 7, memberOf<Model> (&Model::globalValues193)),
                                 bytesAt (200, 16, memberOf<Model> (&Model::setlistSections)), bytesAt (216, 16, memberOf<Model> (&Model::setlistRepeats)) } }) };
    return layout;
}

const Block<SequencerData12>& SequencerData12::songLayout()
{
    static const Block<Model> layout { "type 12 song block", songDataLength,
                                       join<Model> ({ familyBSongBlock<Model>(),
                               { bytesAt (116, 11, memberOf<Model> (&Model::songBytes116)), bytesAt (127, 11, memberOf<Model> (&Model::songBytes127)) } }) };
    return layout;
}

const Block<SequencerData12>& SequencerData12::patternLayout()
{
    static const Block<Model> layout { "type 12 pattern block", patternDataLength,
                                       join<Model> ({ { bytesAt (0, 4, memberOf<Model> (&Model::patternHeader)), textAt (4, 16, memberOf<Model> (&Model::patternName)) },
                               { bitsAt (20, cellCount, memberOf<Model> (&Model::stepOn), 0, 1),
                                 bitsAt (20, cellCount, memberOf<Model> (&Model::stepVoice), 1, 1),
                                 bitsAt (20, cellCount, memberOf<Model> (&Model::stepProbability), 2, 1),
                                 bitsAt (20, cellCount, memberOf<Model> (&Model::stepFlam), 3, 1),
                                 bitsAt (20, cellCount, memberOf<Model> (&Model::stepRepeat), 4, 1),
                                 bitsAt (20, cellCount, memberOf<Model> (&Model::stepRepeatCount), 5, 2),
                                 bitsAt (20, cellCount, memberOf<Model> (&Model::stepAccent), 7, 1) },
                               familyBCellValues<Model> (20),
                               { flagsAt (1940, steps, memberOf<Model> (&Model::stepRandom)), bytesAt (1948, 8, memberOf<Model> (&Model::patternBytes1948)),
                                 bytesAt (1956, rows, memberOf<Model> (&Model::trackPolymeterLength)), bytesAt (1966, rows, memberOf<Model> (&Model::trackRandom)),
                                 byteAt (1976, memberOf<Model> (&Model::patternLength)) },
                               familyBCopies<Model> (1977, SongModeScopes::patternScope),
                               { byteAt (2058, memberOf<Model> (&Model::bankNumberPattern)), bytesAt (2059, 11, memberOf<Model> (&Model::patternBytes2059)),
                                 byteAt (2070, memberOf<Model> (&Model::patternValue2070)) } }) };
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
        { "xt318-velocitysens", memberOf<Model> (&Model::velocitysens) },
        { "xt318-chromaticmidi", memberOf<Model> (&Model::chromaticmidi) },
        { "xt318-sample_record_mode", memberOf<Model> (&Model::sample_record_mode) },
        { "xt318-local_off_en", memberOf<Model> (&Model::local_off_en) },
    };
    return applyDeviceSetting (*this, settings, "voicechanmap_xt318", key, value);
}
