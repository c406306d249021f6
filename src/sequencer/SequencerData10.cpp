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

SequencerData10::SequencerData10() : SongModeModel (cellCount, steps, rows, trackFlagEntries, voiceChannels)
{
    for (auto* cellArray : { &stepOn, &stepLevel })
        cellArray->insertMultiple (0, 0, cellCount);
    globalBytes14.insertMultiple (0, 0, 16);
    globalValues30.insertMultiple (0, 0, 7);
    globalValues61.insertMultiple (0, 0, 3);
    globalBytes65.insertMultiple (0, 0, 11);
    globalBytes174.insertMultiple (0, 0, 2);
    globalBytes177.insertMultiple (0, 0, 3);
    patternBytes1661.insertMultiple (0, 0, 1);
}

const Block<SequencerData10>& SequencerData10::globalLayout()
{
    static const Block<Model> layout { "type 10 global block", globalDataLength,
                                       join<Model> ({ { bytesAt (0, 5, memberOf<Model> (&Model::globalHeader)) },
                               familyBGlobalValues<Model>(),
                               { bytesAt (14, 16, memberOf<Model> (&Model::globalBytes14)), bytesAt (30, 7, memberOf<Model> (&Model::globalValues30)),
                                 bytesAt (37, 9, memberOf<Model> (&Model::globalBytes37)), byteAt (46, memberOf<Model> (&Model::sample_record_mode)),
                                 byteAt (47, memberOf<Model> (&Model::chromaticmidi)), bytesAt (48, voiceChannels, memberOf<Model> (&Model::voicechanmap)),
                                 byteAt (60, memberOf<Model> (&Model::velocitysens)), bytesAt (61, 3, memberOf<Model> (&Model::globalValues61)),
                                 byteAt (64, memberOf<Model> (&Model::local_off_en)), bytesAt (65, 11, memberOf<Model> (&Model::globalBytes65)) },
                               familyBSelectors<Model> (76),
                               { byteAt (91, memberOf<Model> (&Model::globalValue91)) },
                               familyBCopies<Model> (92, SongModeScopes::globalScope),
                               { byteAt (173, memberOf<Model> (&Model::bankNumberGlobal)), bytesAt (174, 2, memberOf<Model> (&Model::globalBytes174)),
                                 byteAt (176, memberOf<Model> (&Model::globalValue176)), bytesAt (177, 3, memberOf<Model> (&Model::globalBytes177)),
                                 bytesAt (180, 16, memberOf<Model> (&Model::setlistSections)), bytesAt (196, 16, memberOf<Model> (&Model::setlistRepeats)) } }) };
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
                                       join<Model> ({ { bytesAt (0, 2, memberOf<Model> (&Model::patternHeader)), textAt (2, 16, memberOf<Model> (&Model::patternName)),
                                 // The cell value tells the two voices of a shared track apart.
                                 bitsAt (18, cellCount, memberOf<Model> (&Model::stepLevel), 0, 2),
                                 bitsAt (18, cellCount, memberOf<Model> (&Model::stepOn), 0, 2).readOnly() },
                               familyBCellSwitches<Model> (18),
                               familyBCellValues<Model> (18),
                               { byteAt (1554, memberOf<Model> (&Model::patternLength)), byteAt (1555, memberOf<Model> (&Model::bankNumberPattern)),
                                 bytesAt (1556, rows, memberOf<Model> (&Model::trackPolymeterLength)), bytesAt (1564, rows, memberOf<Model> (&Model::trackRandom)),
                                 flagsAt (1572, steps, memberOf<Model> (&Model::stepRandom)) },
                               familyBCopies<Model> (1580, SongModeScopes::patternScope),
                               { bytesAt (1661, 1, memberOf<Model> (&Model::patternBytes1661)) } }) };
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
        { "qdr-velocitysens", memberOf<Model> (&Model::velocitysens) },
        { "qdr-chromaticmidi", memberOf<Model> (&Model::chromaticmidi) },
        { "qdr-sample_record_mode", memberOf<Model> (&Model::sample_record_mode) },
        { "qdr-local_off_en", memberOf<Model> (&Model::local_off_en) },
    };
    return applyDeviceSetting (*this, settings, "voicechanmap_qdr", key, value);
}
