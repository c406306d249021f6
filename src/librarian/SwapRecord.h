#pragma once

/** One compressed run of slot swaps as a swap batch sends it. */
struct SwapRecord
{
    int fromSlotInBank = 0;
    int fromBank = 0;
    int toSlotInBank = 0;
    int toBank = 0;
    int runLengthMinusOne = 0;
};
