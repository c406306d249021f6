#pragma once

#include <juce_core/juce_core.h>

#include <vector>

class CoreController;

namespace Zandorvik
{
struct Function;
}

/** The core's half of a function of the registry: its name, the core's flag that says the open
    model has it, and how its controller is made. The pages and navigation entries are the other
    half, in the application's own table, keyed by the same name. */
struct CoreFunction
{
    const juce::String& functionName;
    bool CoreController::*flag;
    void (*createController) (CoreController&, Zandorvik::Function&);

    /** One row per registry function, in the order the controllers are created. */
    static const std::vector<CoreFunction>& all();
    /** The row of this function name, or null. */
    static const CoreFunction* find (const juce::String& functionName);
};
