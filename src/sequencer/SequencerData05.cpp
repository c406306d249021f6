#include "sequencer/SequencerData05.h"

#include "sequencer/SongModeLayouts.h"

using Model = SequencerData05;
using namespace SongModeLayouts;
using namespace SongModeSettings;

SequencerData05::SequencerData05()
{
    for (auto* cellArray : { &cells, &probabilities, &flams, &repeats, &repeatCounts })
        cellArray->insertMultiple (0, 0, rows * steps);
    for (auto* copy : { &filterStepsSong, &filterStepsGlobal, &filterStepsPattern })
        copy->insertMultiple (0, 0, steps);
    for (auto* perRow : { &fxBusSendsGlobal, &fxBusSendsSong, &fxBusSendsPattern, &muteTracksGlobal, &muteTracksSong,
                           &muteTracksPattern, &soloTracksGlobal, &soloTracksSong, &soloTracksPattern,
                           &polymeterLengths, &trackRandom })
        perRow->insertMultiple (0, 0, trackEntries);
    stepRandom.insertMultiple (0, 0, steps);
    songSections.insertMultiple (0, 0, 16);
    sectionRepeats.insertMultiple (0, 0, 16);
}

const Block<SequencerData05>& SequencerData05::globalLayout()
{
    static const Block<Model> layout { "type 5 global block", globalDataLength,
                                       join<Model> ({ { bytesAt (0, 5, &Model::globalHeader).refilled(), bytesAt (5, 9, &Model::globalParams),
                                 bytesAt (14, 11, &Model::voiceParams).refilled(), bytesAt (25, 3, &Model::globalParams2) },
                               familyAGlobalSettings<Model> (28),
                               { bytesAt (125, 3, &Model::extraValues) } }) };
    return layout;
}

const Block<SequencerData05>& SequencerData05::songLayout()
{
    static const Block<Model> layout { "type 5 song block", songDataLength, familyASongBlock<Model>() };
    return layout;
}

const Block<SequencerData05>& SequencerData05::patternLayout()
{
    static const Block<Model> layout { "type 5 pattern block", patternDataLength,
                                       join<Model> ({ { bytesAt (0, 2, &Model::patternHeader).refilled() },
                               familyACells<Model> (2, rows * steps),
                               familyAPatternSettings<Model> (770, rows) }) };
    return layout;
}

int SequencerData05::getGlobalData (juce::uint8* out) const { return writeBlock (globalLayout(), *this, out); }
int SequencerData05::getSongData (juce::uint8* out) const { return writeBlock (songLayout(), *this, out); }
int SequencerData05::getPatternData (juce::uint8* out) const { return writeBlock (patternLayout(), *this, out); }

bool SequencerData05::setGlobalData (const juce::uint8* in, int size) { return readGlobalBlock (in, size); }
bool SequencerData05::setSongData (const juce::uint8* in, int size) { return readBlock (songLayout(), *this, in, size); }
bool SequencerData05::setPatternData (const juce::uint8* in, int size) { return readBlock (patternLayout(), *this, in, size); }
