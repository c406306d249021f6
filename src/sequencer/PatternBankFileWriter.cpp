/*
 * Collects records in a temporary file and swaps it for the target at the end. The open stream is
 * the state the methods share: append and commit refuse to work without it, and a failed start or
 * a commit leaves it null.
 */
#include "sequencer/PatternBankFileWriter.h"

#include "sequencer/PatternBankFile.h"

PatternBankFileWriter::PatternBankFileWriter (const juce::File& file, const juce::String& deviceName,
                                              const juce::String& firmwareVersion)
    : temporary (file)
{
    if (file.isDirectory() || ! file.getParentDirectory().createDirectory())
        return;
    stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());
    // Dropping the stream after a failed header makes isOpen() report the failure.
    if (! stream->openedOk() || ! write (PatternBankFile::header (deviceName, firmwareVersion)))
        stream.reset();
}

PatternBankFileWriter::~PatternBankFileWriter()
{
    stream.reset(); // closed before the temporary file deletes itself
}

bool PatternBankFileWriter::isOpen() const
{
    return stream != nullptr;
}

bool PatternBankFileWriter::append (const PatternBankLayout& layout, const PatternBankLayout::Slot& slot,
                                    const juce::uint8* payload, int length)
{
    return isOpen() && write (PatternBankFile::record (layout, slot, payload, length));
}

bool PatternBankFileWriter::commit()
{
    if (! isOpen())
        return false;
    stream->flush();
    // The status is taken after the flush, which can itself fail, and before the stream is gone.
    const bool written = stream->getStatus().wasOk();
    // The file must be closed before it is moved, as Windows does not replace a file from one
    // still open.
    stream.reset();
    return written && temporary.overwriteTargetFileWithTemporary();
}

bool PatternBankFileWriter::write (const juce::MemoryBlock& bytes)
{
    // No flush per record: nothing reaches the target before commit(), which flushes once.
    return stream->write (bytes.getData(), bytes.getSize()) && stream->getStatus().wasOk();
}
