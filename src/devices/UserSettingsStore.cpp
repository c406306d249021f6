#include "devices/UserSettingsStore.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include <expat.h>

namespace
{
struct ElementDepth
{
    XML_Parser parser;
    int depth = 0;
    bool refused = false;

    void refuse()
    {
        refused = true;
        XML_StopParser (parser, XML_FALSE);
    }
};

void XMLCALL enterElement (void* data, const XML_Char*, const XML_Char**)
{
    auto& count = *static_cast<ElementDepth*> (data);
    if (++count.depth > UserSettingsStore::maxElementDepth)
        count.refuse();
}

void XMLCALL leaveElement (void* data, const XML_Char*)
{
    --static_cast<ElementDepth*> (data)->depth;
}

void XMLCALL enterDoctype (void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    // The store writes none, and the framework's reader skips one by its own rules.
    static_cast<ElementDepth*> (data)->refuse();
}
} // namespace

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

bool UserSettingsStore::hasShallowElements (const char* text, size_t size)
{
    // The framework's XML reader recurses once per element level. This reader keeps its element
    // stack on the heap and lexes stricter, so what it passes the framework reads no deeper.
    if (size > (size_t) INT_MAX)
        return false;
    // The framework writes characters that XML 1.0 forbids as "&#1;"; a character reference
    // is never markup, so it is blanked out rather than refused.
    std::string bytes (text, size);
    for (auto at = bytes.find ("&#"); at != std::string::npos; at = bytes.find ("&#", at))
        bytes.replace (at, 2, "__");

    std::unique_ptr<XML_ParserStruct, decltype (&XML_ParserFree)> parser (XML_ParserCreate ("UTF-8"), &XML_ParserFree);
    if (parser == nullptr)
        return false;
    ElementDepth count { parser.get() };
    XML_SetUserData (parser.get(), &count);
    XML_SetElementHandler (parser.get(), enterElement, leaveElement);
    XML_SetStartDoctypeDeclHandler (parser.get(), enterDoctype);
    return XML_Parse (parser.get(), bytes.data(), (int) bytes.size(), XML_TRUE) == XML_STATUS_OK && ! count.refused;
}

bool UserSettingsStore::setAsideIfDamaged (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! file.existsAsFile() || ! file.loadFileAsData (bytes))
        return false;
    bytes.append ("", 1);
    const auto* text = static_cast<const char*> (bytes.getData());
    if (isReadableText (text, bytes.getSize() - 1) && hasShallowElements (text, bytes.getSize() - 1))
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
