#pragma once

#include <juce_core/juce_core.h>

/** The gates a page switch passes, in order: a running firmware update, the device's
    firmware-update mode, a required firmware update, and a running library operation. */
namespace PageGate
{
    enum class Verdict
    {
        pass,
        updating,       ///< every id is refused
        dfuMode,        ///< all but the Back and Update entries
        updateRequired, ///< all but the Back and Update entries
        libraryBusy     ///< all but the two librarian entries
    };

    struct Flags
    {
        bool updating = false;
        bool dfuMode = false;
        /** An update is required and none runs. */
        bool updateRequired = false;
        bool libraryBusy = false;
    };

    Verdict check (const Flags& flags, const juce::String& id);

    /** The librarian and sequencer pages, shown with the navigation column collapsed. */
    bool isWidePage (const juce::String& id);
}
