#pragma once

// The static functions of Zandorvik::Tool.
#include "core/ToolPacking.h"
#include "core/ToolSysex.h"
#include "devices/ToolCsv.h"
#include "devices/ToolCsvKem27.h"
#include "devices/ToolCsvVeskar.h"
#include "devices/ToolIdentifiers.h"
