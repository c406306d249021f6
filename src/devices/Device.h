#pragma once

#include "devices/Function.h"

namespace Zandorvik
{
/** One model of the device registry. Copied by value wherever it is needed. */
struct Device
{
    juce::Array<Function> functions;
    juce::String devicename;
    juce::StringArray aliasname;
    /** The port name the model shows while in firmware-update mode. */
    juce::String aliasindfu;
    juce::Array<int> listpid;
    int protocol = 0;
    juce::Array<int> modelid;
    int deviceid = 0;
    /** Full path of the introduction picture. */
    juce::String introimg;
    juce::String cloudfamily;
    juce::String cloudmodel;
    juce::String folderPath;
    /** Update kind: 1 and 2 are also looked for as USB serial devices. */
    int type = 0;
};
} // namespace Zandorvik
