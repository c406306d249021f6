#include "devices/CsvTableFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

CsvTableFile::CsvTableFile (const juce::File& target) : targetPath (target.getFullPathName().toStdString())
{
}

CsvTableFile::~CsvTableFile()
{
    closeFile();
    if (! partialPath.empty())
        ::unlink (partialPath.c_str());
}

bool CsvTableFile::open()
{
    const std::filesystem::path target (targetPath);
    std::error_code error;
    std::filesystem::create_directories (target.parent_path(), error);
    if (error)
        return false;

    // A random name, so that two writers of the same folder never share a file.
    juce::Random random;
    for (int attempt = 0; attempt < 8 && descriptor < 0; ++attempt)
    {
        partialPath = (target.parent_path() / ("." + target.filename().string() + ".part"
                        + juce::String::toHexString (random.nextInt()).toStdString())).string();
        descriptor = ::open (partialPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (descriptor < 0 && errno != EEXIST)
            break;
    }
    if (descriptor < 0)
        partialPath.clear();
    return descriptor >= 0;
}

bool CsvTableFile::write (const std::string& text)
{
    if (descriptor < 0)
        return false;
    for (size_t done = 0; done < text.size();)
    {
        const auto written = ::write (descriptor, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += (size_t) written;
    }
    return true;
}

bool CsvTableFile::closeFile()
{
    if (descriptor < 0)
        return false;
    const bool closed = ::close (descriptor) == 0;
    descriptor = -1;
    return closed;
}

bool CsvTableFile::replaceTarget()
{
    if (! closeFile())
        return false;
    if (! swapWithTarget() && std::rename (partialPath.c_str(), targetPath.c_str()) != 0)
        return false;
    partialPath.clear();
    return true;
}

bool CsvTableFile::swapWithTarget()
{
   #if JUCE_LINUX
    // Renaming over an existing file makes ext4 write the new one out before the call returns
    // (milliseconds per table). Swapping the two names replaces the target just as atomically;
    // the old text, now under the hidden name, is removed after. A crash before the new text
    // reaches the disk can leave the table empty, which counts as missing. A folder in the
    // table's place is never swapped away.
    struct stat old;
    if (::lstat (targetPath.c_str(), &old) != 0 || S_ISDIR (old.st_mode))
        return false;
    if (::renameat2 (AT_FDCWD, partialPath.c_str(), AT_FDCWD, targetPath.c_str(), RENAME_EXCHANGE) != 0)
        return false; // no old table, or a file system that cannot swap
    ::unlink (partialPath.c_str());
    return true;
   #else
    return false;
   #endif
}
