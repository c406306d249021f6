#pragma once

/** Exchange the contents of two slots. */
struct SwapOperation
{
    int from = 0;
    int to = 0;
};
