#include "settings/ModMatrixBusRows.h"

bool ModMatrixBusRows::isModMatrixBus (const juce::var&)
{
    return false;
}
