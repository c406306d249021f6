/*
 * Joins each letter with the octave number, so makeOctaveNoteNames (9, 8) gives C9, C#9 and so on
 * up to G9.
 */
#include "devices/Constants.h"

namespace Zandorvik
{
juce::StringArray makeOctaveNoteNames (int octave, int count)
{
    static const char* const letters[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    juce::StringArray names;
    for (int i = 0; i < count; ++i)
        names.add (juce::String (letters[i]) + juce::String (octave));
    return names;
}
} // namespace Zandorvik
