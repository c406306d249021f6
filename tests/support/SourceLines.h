#pragma once

#include <regex>

#include <juce_core/juce_core.h>

/** The lines of the product's sources that match a pattern, for checks that every use of
    something goes through one place. */
struct SourceLines
{
    /** "folder/File.cpp:12" for each matching line below src, but in the exempt files (paths
        relative to src). */
    juce::StringArray matching;
    /** How many source files were read. */
    int files = 0;

    static SourceLines matchingIn (const std::regex& pattern, const juce::StringArray& exempt = {})
    {
        const juce::File sources (juce::String (VOXMARANTH_SOURCE_DIR) + "/src");
        SourceLines found;
        for (const auto& entry : juce::RangedDirectoryIterator (sources, true, "*.cpp;*.h;*.mm"))
        {
            ++found.files;
            const auto path = entry.getFile().getRelativePathFrom (sources).replaceCharacter ('\\', '/');
            if (exempt.contains (path))
                continue;
            juce::StringArray lines;
            lines.addLines (entry.getFile().loadFileAsString());
            for (int i = 0; i < lines.size(); ++i)
                if (std::regex_search (lines[i].toStdString(), pattern))
                    found.matching.add (path + ":" + juce::String (i + 1));
        }
        return found;
    }
};
