/*
 * Decides which chosen files enter the sample list and how its rows, summary and progress read.
 * addPaths gathers the paths, refusalOf gives the reason against a file, and makeEntry builds the
 * object for a row. These objects hold their numbers as text, which summaryText and percentageOf
 * turn back into numbers, so the property names must stay the same in all three.
 */
#include "samples/SampleListRules.h"

#include "samples/SampleDisplayRules.h"
#include "samples/WavefileReader.h"

namespace SampleListRules
{
namespace
{
constexpr juce::int64 megabyte = 1048576;
} // namespace

juce::String sampleNameFor (const juce::String& fileName)
{
    auto name = fileName;
    if (name.contains ("-"))
    {
        const auto prefix = name.upToFirstOccurrenceOf ("-", false, false);
        // An empty prefix passes too, so "-KICK" becomes "KICK". "KICK-01" stays whole, and
        // "1-2-SNARE" loses just its first part.
        if (prefix.containsOnly ("0123456789"))
            name = name.fromFirstOccurrenceOf ("-", false, false);
    }
    return name.substring (0, maxNameLength);
}

juce::String rateText (int sampleRate)
{
    if (sampleRate < 1000)
        return juce::String (sampleRate) + " Hz";
    return juce::String (sampleRate / 1000.0, 1) + " kHz";
}

juce::String bitsText (const juce::String& bitsPerSample)
{
    return bitsPerSample + "b";
}

juce::String sizeText (juce::int64 bytes)
{
    // Whole division cuts the KB: 300000 bytes give 292, and 1023 bytes give 0.
    if (bytes < megabyte)
        return juce::String (bytes / 1024) + " KB";
    return juce::String ((double) bytes / (double) megabyte, 2) + " MB";
}

juce::String summaryText (const juce::Array<juce::var>& uploadList)
{
    if (uploadList.isEmpty())
        return "No samples loaded";
    juce::int64 total = 0;
    // An entry that is not an object adds no bytes, but still counts in the number of samples.
    for (const auto& entry : uploadList)
        if (entry.isObject())
            total += entry["size"].toString().getLargeIntValue();
    return SampleDisplayRules::sampleCountText (uploadList.size()) + juce::String::fromUTF8 ("  \xc2\xb7  ") + sizeText (total) + " total";
}

int percentageOf (const juce::var& entry)
{
    return entry.isObject() ? entry["percentage"].toString().getIntValue() : 0;
}

bool anyInProgress (const juce::Array<juce::var>& uploadList)
{
    // The result is also false between two files, when one stands at 100 and the next still at 0.
    for (const auto& entry : uploadList)
        if (const int p = percentageOf (entry); p >= 1 && p <= 99)
            return true;
    return false;
}

juce::String progressText (int percentage)
{
    if (percentage >= 100)
        return juce::String::fromUTF8 ("  \xe2\x9c\x93  Done");
    return "  " + juce::String (percentage) + "%  Sending...";
}

int progressWidth (int percentage, int rowWidth)
{
    // Multiply before dividing to keep the fraction, and in 64 bits against overflow: 37 percent
    // of 720 gives 26640 / 100 = 266. The percentage is not clamped here.
    return (int) ((juce::int64) percentage * rowWidth / 100);
}

bool isTemporaryCopy (const juce::String& path)
{
    return path.contains ("_tmp.wav") || path.contains ("_TMP.WAV");
}

void addPaths (juce::StringArray& uploadPaths, juce::StringArray chosen)
{
    // Sorts the new paths alone; those already listed keep their places. Paths that differ just in
    // case compare equal and stay in chosen order, yet both are added.
    std::stable_sort (chosen.begin(), chosen.end(),
                      [] (const juce::String& a, const juce::String& b) { return a.compareIgnoreCase (b) < 0; });
    for (const auto& path : chosen)
        if (! uploadPaths.contains (path))
            uploadPaths.add (path);
}

juce::String refusalOf (const juce::String& path, const WavefileReader* reader, juce::int64 maxBytes)
{
    if (isTemporaryCopy (path))
        return "Files ending in \"_tmp.wav\" are the converter's own copies.";
    // This test must come before the next two, which use the reader without checking it.
    if (reader == nullptr || reader->sampleData.isEmpty())
        return "It could not be read as a WAV file or holds no sample data.";
    if (! reader->isDeviceFormat())
        return "It could not be converted to 24000 Hz, 16-bit mono.";
    if ((juce::int64) reader->sampleData.size() >= maxBytes)
        return "Its sample data should be less than " + juce::String (maxBytes) + " bytes.";
    return {};
}

juce::String refusedFilesText (const juce::StringArray& paths, const juce::StringArray& reasons)
{
    juce::StringArray lines;
    // Reasons belong to paths by index, so both arrays must be filled in step.
    for (int i = 0; i < paths.size(); ++i)
        lines.add ("\"" + juce::File (paths[i]).getFileName() + "\" cannot be used. " + reasons[i]);
    return lines.joinIntoString ("\n\n");
}

juce::var makeEntry (const ConvertedFile& file)
{
    // The var shares ownership of the object, so copies of the entry see a later change of its
    // percentage.
    auto* entry = new juce::DynamicObject();
    entry->setProperty ("fullFileName", file.fullFileName);
    entry->setProperty ("filename", file.fileName);
    entry->setProperty ("sampleName", sampleNameFor (file.fileName));
    entry->setProperty ("sampleRate", juce::String (file.sampleRate));
    entry->setProperty ("bitsPerSample", juce::String (file.bitsPerSample));
    entry->setProperty ("size", juce::String (file.size));
    entry->setProperty ("percentage", "0");
    return juce::var (entry);
}
} // namespace SampleListRules
