#include "platform/AppImageInstaller.h"

juce::String AppImageInstaller::targetFolder()
{
    return "/Applications";
}

bool AppImageInstaller::canInstallDiskImages()
{
   #if JUCE_MAC
    return true;
   #else
    return false;
   #endif
}
