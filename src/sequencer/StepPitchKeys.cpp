#include "sequencer/StepPitchKeys.h"

#include "devices/Constants.h"

#include <cmath>

namespace
{
constexpr bool blackInOctave[] = { false, true, false, true, false, false, true, false, true, false, true, false };
// White keys before each semitone of an octave.
constexpr int whitesBefore[] = { 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6 };
} // namespace

bool StepPitchKeys::isBlack (int key)
{
    return juce::isPositiveAndBelow (key, keyCount) && blackInOctave[key % 12];
}

juce::String StepPitchKeys::nameOf (int pitch)
{
    if (! juce::isPositiveAndBelow (pitch, 128))
        return {};
    return Zandorvik::makeOctaveNoteNames (pitch / 12 - 2)[pitch % 12];
}

float StepPitchKeys::leftEdge (int key)
{
    return juce::isPositiveAndBelow (key, keyCount) ? (float) ((key / 12) * 7 + whitesBefore[key % 12]) : -1.0f;
}

int StepPitchKeys::keyAt (float across, float down)
{
    if (down < 0.0f || down > 1.0f || across < 0.0f || across >= (float) whiteKeyCount)
        return -1;
    for (int key = 0; key < keyCount; ++key)
        if (isBlack (key) && down <= blackHeight && std::abs (across - leftEdge (key)) <= blackWidth / 2.0f)
            return key;
    for (int key = 0; key < keyCount; ++key)
        if (! isBlack (key) && across >= leftEdge (key) && across < leftEdge (key) + 1.0f)
            return key;
    return -1;
}
