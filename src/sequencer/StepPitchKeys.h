#pragma once

#include <juce_core/juce_core.h>

/* The keys of the floating pitch keyboard: four octaves from C1 and the top C5. A key writes its
   note number (36 to 84) as the step's pitch, which fits the pitch byte of every pattern block;
   a pitch outside that range (0, the models' default) lights no key. */
namespace StepPitchKeys
{
constexpr int octaves = 4;
constexpr int keyCount = octaves * 12 + 1;
constexpr int lowestPitch = 36;
constexpr int whiteKeyCount = octaves * 7 + 1;
/** Black keys' share of a white key's width and of the keyboard's height. */
constexpr float blackWidth = 0.6f, blackHeight = 0.6f;

/** The pitch a key writes; the key a pitch shows on (-1 for none). */
constexpr int pitchOfKey (int key) { return lowestPitch + key; }
constexpr int keyOfPitch (int pitch) { return pitch >= lowestPitch && pitch < lowestPitch + keyCount ? pitch - lowestPitch : -1; }

bool isBlack (int key);
/** The note name of a pitch, "C1" to "C5" on the keys. */
juce::String nameOf (int pitch);

/** A key's left edge across the keyboard, in white-key widths (black keys are centred on it). */
float leftEdge (int key);
/** The key at a point given in white-key widths across and the keyboard's height down (0 to 1); -1 for none. */
int keyAt (float across, float down);
} // namespace StepPitchKeys
