#include "devices/UserSettingsStore.h"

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
}

bool UserSettingsStore::isStorageSet() const
{
    return properties.getStorageParameters().applicationName.isNotEmpty();
}

juce::PropertiesFile* UserSettingsStore::open()
{
    if (! isStorageSet())
        return nullptr;

    auto* file = properties.getUserSettings();
    if (file == nullptr)
        return nullptr;

    const auto onDisk = stampOf (file->getFile());
    if (! isOpen)
    {
        isOpen = true;
        knownStamp = onDisk;
    }
    else if (! (onDisk == knownStamp) && ! file->needsToBeSaved())
    {
        file->reload();
        knownStamp = onDisk;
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

UserSettingsStore::ScopedBatch::ScopedBatch (UserSettingsStore& s) : store (s)
{
    ++store.openBatches;
}

UserSettingsStore::ScopedBatch::~ScopedBatch()
{
    if (--store.openBatches == 0)
        store.flush();
}
