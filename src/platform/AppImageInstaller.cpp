#include "platform/AppImageInstaller.h"

juce::String AppImageInstaller::targetFolder()
{
    return "/Applications";
}

juce::String AppImageInstaller::install (const juce::File& image)
{
    // No disk-image tools here: say what would happen and leave the system untouched.
    return "Updates cannot be installed on this system. The update \"" + image.getFileName()
           + "\" (" + image.getFullPathName() + ") would be installed into \"" + targetFolder()
           + "\"; please install it by hand.";
}
