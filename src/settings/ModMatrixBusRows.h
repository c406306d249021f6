#pragma once

#include "settings/RowFamily.h"

/** Modulation-matrix bus rows. */
class ModMatrixBusRows : public RowFamily
{
public:
    /** A sub-group of exactly three definitions whose "cName" each carry bus digits. */
    static bool isModMatrixBus (const juce::var& definition);
};
