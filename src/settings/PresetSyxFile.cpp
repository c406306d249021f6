/*
 * Loads a .syx file into bytes, cuts such bytes into SysEx messages and writes bytes back to disk.
 * The three calls share no state: what read returns can go to split, both report failure as an
 * empty optional, and write reports it as false.
 */
#include "settings/PresetSyxFile.h"

#include "settings/SyxFileMessages.h"

std::optional<PresetSyxFile::Bytes> PresetSyxFile::read (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() <= 0 || file.getSize() > maxFileBytes)
        return std::nullopt;

    juce::MemoryBlock contents;
    if (! file.loadFileAsData (contents) || contents.getSize() == 0)
        return std::nullopt;
    return Bytes (static_cast<const juce::uint8*> (contents.getData()), (int) contents.getSize());
}

std::optional<PresetSyxFile::Messages> PresetSyxFile::split (const Bytes& bytes)
{
    const SyxFileMessages file (bytes.begin(), (size_t) bytes.size());
    if (file.problem() != SyxFileMessages::Problem::none)
        return std::nullopt;
    return file.messages();
}

bool PresetSyxFile::write (const juce::File& file, const Bytes& bytes)
{
    if (file == juce::File() || file.isDirectory() || ! file.getParentDirectory().isDirectory())
        return false;

    juce::TemporaryFile temporary (file);
    {
        juce::FileOutputStream out (temporary.getFile());
        if (! out.openedOk() || ! out.write (bytes.begin(), (size_t) bytes.size()))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    // The inner scope has closed the stream by now, so the target is replaced by a completely
    // written file.
    return temporary.overwriteTargetFileWithTemporary();
}
