#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** A converted table's file, written beside its target and put in its place only when complete,
    so a table that fails keeps its old file. Writes are unbuffered, so their results tell
    whether all of the text went out. An unfinished file is removed when the object ends.
*/
class CsvTableFile
{
public:
    explicit CsvTableFile (const juce::File& target);
    ~CsvTableFile();

    /** Creates the folder and the hidden file beside the target. */
    bool open();
    bool write (const std::string& text);

    /** Closes the file and puts it in the target's place in one step. */
    bool replaceTarget();

private:
    bool closeFile();
    bool swapWithTarget();

    const std::string targetPath;
    std::string partialPath;
    int descriptor = -1;

    JUCE_DECLARE_NON_COPYABLE (CsvTableFile)
};
