#pragma once

// The static functions of Zandorvik::Tool.
#include "devices/ToolCsv.h"
#include "devices/ToolCsvKem27.h"
#include "devices/ToolCsvVeskar.h"
#include "devices/ToolIdentifiers.h"
#include "devices/ToolPacking.h"
#include "devices/ToolSysex.h"
