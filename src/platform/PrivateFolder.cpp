#include "platform/PrivateFolder.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

bool PrivateFolder::make (const juce::File& folder)
{
    const auto path = folder.getFullPathName();
    if (! juce::File::isAbsolutePath (path) || path.startsWithChar ('~'))
        return false;
    const char* raw = path.toRawUTF8();
    if (::mkdir (raw, S_IRWXU) != 0 && errno != EEXIST)
        return false;
    // What is there now is looked at without following a link, and only then opened up to change.
    struct stat info {};
    if (::lstat (raw, &info) != 0 || ! S_ISDIR (info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && ::chmod (raw, info.st_mode & S_IRWXU) != 0)
        return false;
    return true;
}
