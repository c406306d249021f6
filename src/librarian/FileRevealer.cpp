/*
 * Sends a file to the one shared handler, or to the system's file browser while none is installed.
 */
#include "librarian/FileRevealer.h"

FileRevealer::Handler& FileRevealer::installed()
{
    static Handler handler;
    return handler;
}

void FileRevealer::reveal (const juce::File& file)
{
    if (auto& handler = installed())
        handler (file);
    else
        file.revealToUser();
}

void FileRevealer::install (Handler handler)
{
    installed() = std::move (handler);
}
