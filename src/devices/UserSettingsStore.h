#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <filesystem>

/** The user settings file, kept open for the whole run.

    The file is parsed once and read from memory afterwards; it is read again only when it
    changed on disk (another writer) while nothing unsaved was held. A change is written at
    once, unless a batch is open: then the changes of the batch go out in one write when its
    last ScopedBatch ends. Whatever is still unsaved is written when the store is destroyed.
    A file that the framework's XML reader cannot take safely (broken UTF-8, stray processing
    instructions, elements nested deeper than maxElementDepth) is moved aside as "<name>.damaged"
    and the store starts empty.
*/
class UserSettingsStore
{
public:
    /** The file itself nests two deep; a value kept as XML adds its own levels. */
    static constexpr int maxElementDepth = 256;

    UserSettingsStore() = default;
    ~UserSettingsStore();

    void setStorageParameters (const juce::PropertiesFile::Options& options);
    const juce::PropertiesFile::Options& getStorageParameters() const { return properties.getStorageParameters(); }
    bool isStorageSet() const;

    /** The settings as they are on disk, or nullptr before the storage is set. */
    juce::PropertiesFile* open();

    /** Writes the changes, unless a batch is open. */
    void changed();

    /** Writes what is unsaved now. */
    void flush();

    /** Holds the writes of a run of changes back until it ends. */
    class ScopedBatch
    {
    public:
        explicit ScopedBatch (UserSettingsStore& store);
        ~ScopedBatch();

    private:
        UserSettingsStore& store;
        JUCE_DECLARE_NON_COPYABLE (ScopedBatch)
    };

private:
    struct DiskStamp
    {
        std::filesystem::file_time_type time {};
        std::uintmax_t size = 0;
        bool exists = false;

        bool operator== (const DiskStamp& other) const
        {
            return exists == other.exists && time == other.time && size == other.size;
        }
    };

    static DiskStamp stampOf (const juce::File& file);
    static bool setAsideIfDamaged (const juce::File& file);
    static bool isReadableText (const char* text, size_t size);
    static bool hasShallowElements (const char* text, size_t size);

    juce::ApplicationProperties properties;
    DiskStamp knownStamp;
    bool isOpen = false;
    int openBatches = 0;
    bool isCheckedInBatch = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserSettingsStore)
};
