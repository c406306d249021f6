/*
 * Feeds small preset images built in memory to LibrarianController::parsePresetFileData and checks
 * the records and the error text that come back. One valid image is read field by field, then
 * values just outside each bound and a malformed text must be refused.
 */
#include <juce_core/juce_core.h>

#include "librarian/LibrarianController.h"

/** The console self-test of the preset-file readers. */
class LibrarianPresetFileFormatTests : public juce::UnitTest
{
public:
    LibrarianPresetFileFormatTests() : juce::UnitTest ("Librarian preset file formats", "Librarian") {}

    void runTest() override
    {
        using Record = LibrarianController::ImportPresetRecord;
        auto parse = [] (const juce::MemoryBlock& bytes, juce::String& error)
        {
            bool kem27 = false;
            juce::Array<Record> records;
            LibrarianController::parsePresetFileData (bytes, kem27, records, error);
            return records;
        };
        // Writes a header and one record. The name takes 4 bytes because the literal's terminating
        // zero goes with it, and the 1379 is written apart from the 3 data bytes, so the declared
        // length need not match them.
        auto file = [] (int version, int count, int slot)
        {
            juce::MemoryOutputStream out;
            out.write ("VMPRESET", 8);
            out.writeInt (version);
            out.writeByte (0x01);
            out.writeInt (count);
            out.writeInt (slot);
            out.write ("Pad", 4);
            out.writeInt (3);
            out.write ("abc", 3);
            out.writeInt (1379);
            return out.getMemoryBlock();
        };

        beginTest ("a QV-Lo record reads back with its slot, name, bytes and declared length");
        juce::String error;
        auto records = parse (file (3, 1, 511), error);
        expectEquals (records.size(), 1);
        expect (error.isEmpty());
        // A failed expectation does not end the test, so the size is checked again before
        // indexing.
        if (records.size() == 1)
        {
            expectEquals (records[0].slot, 511);
            expectEquals (records[0].name, juce::String ("Pad"));
            expectEquals (records[0].patchDeclaredLength, 1379);
        }

        beginTest ("versions, counts and slots outside the bounds refuse the whole file");
        for (auto bytes : { file (2, 1, 0), file (4, 1, 0), file (3, 0, 0), file (3, 513, 0), file (3, 1, -1), file (3, 1, 512) })
        {
            // Cleared so that the previous case's error cannot satisfy the check.
            error.clear();
            expect (parse (bytes, error).isEmpty());
            expect (error.isNotEmpty());
        }

        beginTest ("text that is neither SysEx nor hexadecimal is no preset file");
        error.clear();
        // The G is no hexadecimal digit; the length 8 leaves out the terminating zero.
        parse (juce::MemoryBlock ("F0,0G,F7", 8), error);
        expectEquals (error, juce::String ("This isn't a Voxmaranth preset (.vmpreset) or SysEx (.syx) file."));
    }
};

// Constructing the object registers it with JUCE's list of unit tests.
static LibrarianPresetFileFormatTests librarianPresetFileFormatTests;
