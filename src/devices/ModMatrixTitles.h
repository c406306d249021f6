#pragma once

#include <juce_core/juce_core.h>

/** How the KEM 27 modulation-matrix title lists are kept in the user settings.

    A list is stored as a JSON array of texts, so a title that holds a comma survives and an
    empty list ("[]") can be told apart from a list that was never recorded. Texts stored by
    older versions (the titles joined with ",") are still read.
*/
class ModMatrixTitles
{
public:
    static inline const juce::String destinationsKeySuffix { "_modDestinationTitles" };
    static inline const juce::String sourcesKeySuffix { "_modSourceTitles" };

    /** The stored form of a list. */
    static juce::String encode (const juce::StringArray& titles);

    /** The titles of a stored text of either form; empty text and "no value" give no titles. */
    static juce::StringArray decode (const juce::String& stored);

    /** True when the stored text records a list, an empty one included. */
    static bool isRecorded (const juce::String& stored);

private:
    static bool decodeJsonArray (const juce::String& stored, juce::StringArray& titles);
};
