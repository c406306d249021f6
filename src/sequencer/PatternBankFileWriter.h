#pragma once

#include "sequencer/PatternBankLayout.h"

/** Writes a bank file (.sqs) record by record as a dump receives them. Everything goes into a
    temporary file beside the target, which replaces the target only when commit() is called:
    an abandoned dump leaves an existing backup as it was. */
class PatternBankFileWriter
{
public:
    /** Creates the temporary file and writes the header; isOpen() tells whether that worked. */
    PatternBankFileWriter (const juce::File& target, const juce::String& deviceName, const juce::String& firmwareVersion);
    /** Deletes the temporary file unless it was committed. */
    ~PatternBankFileWriter();

    bool isOpen() const;
    /** Appends the record of a slot from a reply payload; false when the disk refused it. */
    bool append (const PatternBankLayout& layout, const PatternBankLayout::Slot& slot, const juce::uint8* payload,
                 int length);
    /** Closes the file and moves it over the target; false when that failed. */
    bool commit();

private:
    bool write (const juce::MemoryBlock& bytes);

    juce::TemporaryFile temporary;
    std::unique_ptr<juce::FileOutputStream> stream;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternBankFileWriter)
};
