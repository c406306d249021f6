/*
 * Builds a pattern's byte image in memory and parses it back. save writes the finished image from
 * toBytes in one go, and load pulls the whole file into memory before it reads the first field.
 * toBytes and load must walk the fields in the same order, so a change to one needs its match in
 * the other.
 */
#include "sequencer/PatternFile.h"

#include "sequencer/SequencerFileFields.h"
#include "sequencer/SequencerFileReader.h"

juce::MemoryBlock PatternFile::toBytes() const
{
    juce::MemoryOutputStream out;
    SequencerFileFields::writeInt32 (out, (juce::int32) magicNumber);
    SequencerFileFields::writeText (out, deviceName);
    SequencerFileFields::writeText (out, firmwareVersion);
    for (auto& block : blocks)
    {
        // An empty block still gets a length field of 0, so the blocks after it keep their places
        // for load.
        SequencerFileFields::writeInt32 (out, block.size());
        out.write (block.begin(), (size_t) block.size());
    }
    return out.getMemoryBlock();
}

juce::Result PatternFile::save (const juce::File& file) const
{
    const auto failure = juce::Result::fail ("The file " + file.getFullPathName() + " could not be written.");
    if (file.isDirectory() || ! file.getParentDirectory().createDirectory())
        return failure;

    juce::TemporaryFile temporary (file);
    {
        // This scope closes the stream before the replacement below, since some platforms cannot
        // move an open file. On an early return the temporary's destructor removes it.
        juce::FileOutputStream out (temporary.getFile());
        const auto bytes = toBytes();
        if (! out.openedOk() || ! out.write (bytes.getData(), bytes.getSize()))
            return failure;
        // Buffered bytes may only reach the disk here, so the status is checked after the flush.
        out.flush();
        if (out.getStatus().failed())
            return failure;
    }
    return temporary.overwriteTargetFileWithTemporary() ? juce::Result::ok() : failure;
}

juce::Result PatternFile::load (const juce::File& file, int blockCount, PatternFile& into)
{
    juce::MemoryBlock contents;
    if (auto loaded = SequencerFileFields::readWholeFile (file, maxFileBytes, contents); loaded.failed())
        return loaded;

    const auto notAPatternFile = juce::Result::fail ("The file " + file.getFileName() + " is not a sequencer pattern file.");
    SequencerFileReader reader (contents);
    int magic = 0;
    if (! reader.readInt32 (magic) || (juce::uint32) magic != magicNumber || ! reader.readText (into.deviceName)
        || ! reader.readText (into.firmwareVersion))
        return notAPatternFile;

    // The texts of into are already replaced here, and blocks are added one by one, so its
    // contents count only when the result is ok.
    into.blocks.clearQuick();
    for (int i = 0; i < blockCount; ++i)
    {
        int length = 0;
        const juce::uint8* bytes = nullptr;
        if (! reader.readInt32 (length) || (bytes = reader.readBytes (length)) == nullptr)
            return juce::Result::fail ("The file " + file.getFileName() + " is incomplete.");
        into.blocks.add (Bytes (bytes, length));
    }
    return juce::Result::ok();
}
