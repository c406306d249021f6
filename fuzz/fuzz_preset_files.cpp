// Feeds arbitrary bytes to the librarian's preset-file readers as the content of one file
// (.syx, its hexadecimal text form, or .vmpreset). An accepted file must hold only records within
// the readers' bounds, and those records written as a .vmpreset must read back the same.
// Run with -max_len=65536 on a copy of fuzz/corpus/preset_files/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "librarian/LibrarianController.h"

namespace
{
using Record = LibrarianController::ImportPresetRecord;

bool same (const Record& a, const Record& b)
{
    return a.slot == b.slot && a.name == b.name && a.patchData == b.patchData
        && a.patchDeclaredLength == b.patchDeclaredLength && a.sequenceData == b.sequenceData
        && a.sequenceDeclaredLength == b.sequenceDeclaredLength;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Never destroyed: the framework's own statics go first at exit.
    static auto& framework = *new juce::ScopedJuceInitialiser_GUI();
    static auto& librarian = *new LibrarianController();
    juce::ignoreUnused (framework);

    bool isKem27 = false;
    juce::Array<Record> records;
    juce::String error;
    const bool accepted = LibrarianController::parsePresetFileData (juce::MemoryBlock (data, size), isKem27, records, error);
    if (accepted != error.isEmpty() || (! accepted && ! records.isEmpty()))
        std::abort();
    if (! accepted)
        return 0;
    if (records.isEmpty() || records.size() > LibrarianController::slotCount)
        std::abort();
    for (auto& record : records)
        if (! LibrarianController::isRecordWithinFileBounds (record, isKem27))
            std::abort();

    librarian.exportFormat = LibrarianController::vmpresetFile;
    librarian.exportIsKem27 = isKem27;
    juce::MemoryBlock written;
    if (! librarian.encodePresetRecords (records, written))
        std::abort();
    bool againKem27 = ! isKem27;
    juce::Array<Record> again;
    if (! LibrarianController::parsePresetFileData (written, againKem27, again, error) || againKem27 != isKem27
        || again.size() != records.size())
        std::abort();
    for (int i = 0; i < records.size(); ++i)
        if (! same (records[i], again[i]))
            std::abort();
    return 0;
}
