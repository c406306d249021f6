#pragma once

/** The patch of origin goes to destination. */
struct PendingMove
{
    int origin = 0;
    int destination = 0;
};
