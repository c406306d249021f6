#pragma once

/** The kinds of cloud task; 0 is idle. */
enum ACTION_TYPE
{
    ACTION_NONE = 0,
    ACTION_LATEST_FIRMWARE = 1,
    ACTION_FIRMWARE_DOWNLOAD = 2,
    ACTION_DATABASE_LOOKUP = 3,
    ACTION_DATABASE_DOWNLOAD = 4,
    ACTION_APP_VERSION_CHECK = 5,
    ACTION_APP_DOWNLOAD = 6,
    ACTION_WELCOME_FIRMWARE_VERSION = 7
};

/** The actions that belong to the application rather than to the connected instrument. */
inline bool isApplicationAction (int action)
{
    return action == ACTION_APP_VERSION_CHECK || action == ACTION_APP_DOWNLOAD || action == ACTION_WELCOME_FIRMWARE_VERSION;
}
