#include "devices/UserSettingsStore.h"

#include <cstring>
#include <string_view>

UserSettingsStore::~UserSettingsStore()
{
    flush();
}

void UserSettingsStore::setStorageParameters (const juce::PropertiesFile::Options& options)
{
    flush();
    properties.closeFiles();
    properties.setStorageParameters (options);
    isOpen = false;
    isCheckedInBatch = false;
}

bool UserSettingsStore::isStorageSet() const
{
    return properties.getStorageParameters().applicationName.isNotEmpty();
}

juce::PropertiesFile* UserSettingsStore::open()
{
    if (! isStorageSet())
        return nullptr;

    if (! isOpen)
        setAsideIfDamaged (properties.getStorageParameters().getDefaultFile());
    auto* file = properties.getUserSettings();
    if (file == nullptr || (openBatches > 0 && isCheckedInBatch))
        return file;
    // A batch is one short run of accesses on this thread: the file on disk is looked at when
    // it begins, not at every access.
    isCheckedInBatch = openBatches > 0;

    const auto onDisk = stampOf (file->getFile());
    if (! isOpen)
    {
        isOpen = true;
        knownStamp = onDisk;
    }
    else if (! (onDisk == knownStamp) && ! file->needsToBeSaved())
    {
        if (setAsideIfDamaged (file->getFile()))
            file->clear();
        else
            file->reload();
        knownStamp = stampOf (file->getFile());
    }
    return file;
}

void UserSettingsStore::changed()
{
    if (openBatches == 0)
        flush();
}

void UserSettingsStore::flush()
{
    if (! isOpen)
        return;
    if (auto* file = properties.getUserSettings(); file != nullptr && file->needsToBeSaved())
    {
        file->saveIfNeeded();
        knownStamp = stampOf (file->getFile());
    }
}

UserSettingsStore::DiskStamp UserSettingsStore::stampOf (const juce::File& file)
{
    // The framework's file times are whole seconds here; a second writer needs finer ones.
    const std::filesystem::path path (file.getFullPathName().toStdString());
    std::error_code error;
    DiskStamp stamp;
    stamp.time = std::filesystem::last_write_time (path, error);
    if (error)
        return {};
    stamp.size = std::filesystem::file_size (path, error);
    stamp.exists = ! error;
    return stamp;
}

bool UserSettingsStore::isReadableText (const char* text, size_t size)
{
    // The framework's XML reader runs past the end of broken UTF-8 and loops for ever on a
    // processing instruction followed by text inside an element. The file as this store writes
    // it has neither: UTF-8, and "<?" only in the declaration at its start. Nor has it a zero
    // byte, behind which the UTF-8 check would see nothing while the reader goes on.
    if (std::memchr (text, 0, size) != nullptr || ! juce::CharPointer_UTF8::isValidString (text, (int) size))
        return false;
    const std::string_view view (text, juce::CharPointer_UTF8 (text).sizeInBytes() - 1);
    const auto start = view.find_first_not_of (" \t\r\n\xef\xbb\xbf");
    auto rest = start == std::string_view::npos ? std::string_view() : view.substr (start);
    if (rest.substr (0, 2) == "<?")
    {
        const auto end = rest.find ("?>");
        rest = end == std::string_view::npos ? std::string_view() : rest.substr (end + 2);
    }
    return rest.find ("<?") == std::string_view::npos;
}

bool UserSettingsStore::setAsideIfDamaged (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! file.existsAsFile() || ! file.loadFileAsData (bytes))
        return false;
    bytes.append ("", 1);
    if (isReadableText (static_cast<const char*> (bytes.getData()), bytes.getSize() - 1))
        return false;
    const auto aside = file.getSiblingFile (file.getFileName() + ".damaged");
    if (! file.moveFileTo (aside))
        file.deleteFile();
    return true;
}

UserSettingsStore::ScopedBatch::ScopedBatch (UserSettingsStore& s) : store (s)
{
    ++store.openBatches;
}

UserSettingsStore::ScopedBatch::~ScopedBatch()
{
    if (--store.openBatches == 0)
    {
        store.isCheckedInBatch = false;
        store.flush();
    }
}
