#include "devices/CsvTableFile.h"

CsvTableFile::CsvTableFile (const juce::File& t) : target (t), temporary (t, juce::TemporaryFile::useHiddenFile)
{
}

bool CsvTableFile::open()
{
    if (target.getParentDirectory().createDirectory().failed())
        return false;
    out = std::make_unique<juce::FileOutputStream> (temporary.getFile(), 0);
    return out->openedOk();
}

bool CsvTableFile::write (const std::string& text)
{
    return out != nullptr && out->write (text.data(), text.size());
}

bool CsvTableFile::replaceTarget()
{
    if (out == nullptr)
        return false;
    out.reset();
    return temporary.getFile().replaceFileIn (target);
}
