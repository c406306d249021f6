// Feeds arbitrary bytes, loaded as a definition table file is, to the three CSV readers.
// Run with -max_len=16384 on a copy of fuzz/corpus/csv_reader/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "devices/Tool.h"

namespace
{
// The parameter readers keep one value record per data line, whatever the line holds.
void requireOneRecordPerDataLine (const juce::StringArray& lines, const juce::Array<juce::var>& values)
{
    if (values.size() != juce::jmax (0, lines.size() - 1))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;

    // The same text loading and line splitting as Zandorvik::Tool::readCSV.
    const auto text = juce::String::createStringFromData (data, static_cast<int> (size));
    const auto lines = Zandorvik::Tool::splitCSVLines (text);

    juce::Array<juce::var> tree, values;
    Zandorvik::Tool::parseCSVFile (lines, lines.size(), "General", tree, values);
    Zandorvik::Tool::parseCSVFile (lines, lines.size(), "General", tree, values);

    Zandorvik::Tool::parseCSVFile_KEM27 (lines, lines.size(), "PatchSettings", tree, values);
    requireOneRecordPerDataLine (lines, values);

    Zandorvik::Tool::parseCSVFile_VESKAR (lines, lines.size(), "General", tree, values);
    requireOneRecordPerDataLine (lines, values);
    return 0;
}
