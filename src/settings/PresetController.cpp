/*
 * Loads the preset settings table into rows and parameters; PresetPanel reads rows in its
 * constructor, so initialize has to run before a panel is built.
 */
#include "settings/PresetController.h"

#include <juce_events/juce_events.h>

#include "devices/Constants.h"
#include "devices/Tool.h"
#include "settings/DefinitionTableFile.h"

PresetController::PresetController (Zandorvik::Function& f) : function (f)
{
}

PresetController::~PresetController() = default;

void PresetController::initialize()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (function.name != Zandorvik::FUNCTION_PRESET)
    {
        loaded = true;
        return;
    }
    // Without a table file the rows stay as they were, yet loaded still becomes true.
    if (const auto table = findDefinitionTableFile (function, "patchsettingspath"); table.existsAsFile())
    {
        const auto lines = Zandorvik::Tool::readCSV (table);
        Zandorvik::Tool::parseCSVFile (lines, lines.size(), "Preset", rows, parameters);
    }
    loaded = true;
}
