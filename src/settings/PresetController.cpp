#include "settings/PresetController.h"

#include "devices/Tool.h"
#include "settings/DefinitionTableFile.h"

PresetController::PresetController (Zandorvik::Function& f) : function (f)
{
}

PresetController::~PresetController() = default;

void PresetController::initialize()
{
    if (const auto table = findDefinitionTableFile (function, "patchsettingspath"); table.existsAsFile())
    {
        const auto lines = Zandorvik::Tool::readCSV (table);
        Zandorvik::Tool::parseCSVFile (lines, lines.size(), "Preset", rows, parameters);
    }
    loaded = true;
}
