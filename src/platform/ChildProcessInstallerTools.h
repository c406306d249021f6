#pragma once

#include "platform/InstallerTools.h"

/** The installation's tools as the system's programs: the disk-image tool for mounting and
    unmounting, the script runner for the privileged copy. The programs are given by path. */
class ChildProcessInstallerTools : public InstallerTools
{
public:
    static constexpr int attachTimeoutMs = 30000;
    static constexpr int detachTimeoutMs = 15000;
    static constexpr int scriptTimeoutMs = 180000;

    explicit ChildProcessInstallerTools (juce::String diskImageTool = "/usr/bin/hdiutil",
                                         juce::String scriptRunner = "/usr/bin/osascript");

    juce::String attach (const juce::String& imagePath, bool& started) override;
    juce::StringArray listApplications (const juce::String& mountPoint) override;
    bool runPrivilegedScript (const juce::String& script) override;
    void detach (const juce::String& mountPoint) override;

private:
    juce::String diskImageTool, scriptRunner;
};
