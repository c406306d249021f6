#pragma once

#include <juce_core/juce_core.h>

class WavefileReader;

/** The rules of the sample list: names, the texts of its columns and summary, and the
    progress that the upload writes into each entry. */
namespace SampleListRules
{
/** The most characters a sample name keeps. */
constexpr int maxNameLength = 16;

/** The shown name of a file name: a leading run of digits (possibly none) and its "-" are
    dropped, then the first 16 characters are kept. "12-KICK LOW" gives "KICK LOW". */
juce::String sampleNameFor (const juce::String& fileName);

/** "880 Hz" below 1000, else kHz with one decimal ("24.0 kHz"). */
juce::String rateText (int sampleRate);
/** "16b". */
juce::String bitsText (const juce::String& bitsPerSample);
/** Below 1 MB the whole KB ("292 KB"), else MB with two decimals ("1.00 MB"). */
juce::String sizeText (juce::int64 bytes);
/** "No samples loaded", or the count, the total size and " total". */
juce::String summaryText (const juce::Array<juce::var>& uploadList);

/** An entry's "percentage" as a number; 0 when the entry is not an object. */
int percentageOf (const juce::var& entry);
/** True while some entry is between 1 and 99 percent. */
bool anyInProgress (const juce::Array<juce::var>& uploadList);
/** "  ✓  Done" at 100 and above, else "  37%  Sending...". */
juce::String progressText (int percentage);
/** The width of the progress bar over a row. */
int progressWidth (int percentage, int rowWidth);

/** The reader's own copies ("_tmp.wav", "_TMP.WAV") are never listed. */
bool isTemporaryCopy (const juce::String& path);
/** Appends the chosen paths, sorted without regard to case, that are not in the list yet
    (exact comparison); the list keeps the order in which paths were first added. */
void addPaths (juce::StringArray& uploadPaths, juce::StringArray chosen);

/** Why a file gets no row, empty when it gets one: a reader's copy, a file that could not be
    read (no reader) or holds no samples, one not converted into the device's format, or one
    not below maxBytes. */
juce::String refusalOf (const juce::String& path, const WavefileReader* reader, juce::int64 maxBytes);
/** The warning's text: each refused file's name with its reason, one a paragraph. */
juce::String refusedFilesText (const juce::StringArray& paths, const juce::StringArray& reasons);

/** What a list row shows of one converted file. */
struct ConvertedFile
{
    juce::String fullFileName;
    juce::String fileName;
    int sampleRate = 0;
    int bitsPerSample = 0;
    juce::int64 size = 0;
};
/** The entry of a converted file, with "percentage" "0". */
juce::var makeEntry (const ConvertedFile& file);
} // namespace SampleListRules
