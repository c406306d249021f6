#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** A converted table's file, written beside its target and moved over it only when complete,
    so a table that fails keeps its old file. Writes are unbuffered, so their results tell
    whether all of the text went out.
*/
class CsvTableFile
{
public:
    explicit CsvTableFile (const juce::File& target);

    /** Creates the folder and the hidden file beside the target. */
    bool open();
    bool write (const std::string& text);

    /** Closes the file and moves it over the target. */
    bool replaceTarget();

private:
    const juce::File target;
    juce::TemporaryFile temporary;
    std::unique_ptr<juce::FileOutputStream> out;
};
