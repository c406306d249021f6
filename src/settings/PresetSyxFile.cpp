#include "settings/PresetSyxFile.h"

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
    Messages messages;
    for (int start = 0; start < bytes.size();)
    {
        if (bytes[start] != 0xF0)
            return std::nullopt;
        int end = start + 1;
        while (end < bytes.size() && bytes[end] < 0x80)
            ++end;
        if (end >= bytes.size() || bytes[end] != 0xF7)
            return std::nullopt;
        messages.emplace_back (bytes.begin() + start, end + 1 - start);
        start = end + 1;
    }
    if (messages.empty())
        return std::nullopt;
    return messages;
}

bool PresetSyxFile::write (const juce::File& file, const Bytes& bytes)
{
    if (file.isDirectory() || ! file.getParentDirectory().createDirectory())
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
    return temporary.overwriteTargetFileWithTemporary();
}
