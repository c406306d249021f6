#include "sequencer/StepLevels.h"

#include <limits>

#include "sequencer/SequencerData10.h"

namespace
{
/** Type 10: bit r set when row r has levels, and when it has three of them. */
constexpr int type10LevelRows = 1399;
constexpr int type10ThreeLevelRows = 699;
constexpr int type10Rows = 11;

bool hasBit (int mask, int bit)
{
    return ((mask >> bit) & 1) != 0;
}

StepLevels type10 (int row)
{
    StepLevels levels;
    if (! juce::isPositiveAndBelow (row, type10Rows) || ! hasBit (type10LevelRows, row))
        return levels;
    levels.buttonCount = hasBit (type10ThreeLevelRows, row) ? 3 : 2;
    levels.firstCaption = row == 5 ? 4 : 1;
    // The first voice of a shared track owns the values 1 and 2, the second one 3.
    levels.ownTo = SequencerData10::cellValueOfRow (row) == 2 ? 2 : 3;
    return levels;
}

StepLevels type7 (int row)
{
    StepLevels levels;
    levels.ownTo = std::numeric_limits<int>::max();
    if (row == 1)
        levels.buttonCount = 3;
    else if (row == 0 || row == 3 || row == 8 || row == 10 || row == 11)
    {
        levels.buttonCount = 2;
        levels.firstLevel = 2;
    }
    return levels;
}
} // namespace

StepLevels StepLevels::of (int sequencerType, int row)
{
    switch (sequencerType)
    {
        case 7: return type7 (row);
        case 10: return type10 (row);
        default: return {};
    }
}
