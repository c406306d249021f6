#include "platform/ChildProcessInstallerTools.h"

namespace
{
/** Starting a program that is not there still forks here: look before starting. */
bool startProgram (juce::ChildProcess& process, const juce::StringArray& arguments, int streams)
{
    const juce::File program (arguments[0]);
    return program.existsAsFile() && program.hasReadAccess() && process.start (arguments, streams);
}
} // namespace

ChildProcessInstallerTools::ChildProcessInstallerTools (juce::String tool, juce::String runner)
    : diskImageTool (std::move (tool)), scriptRunner (std::move (runner))
{
}

juce::String ChildProcessInstallerTools::attach (const juce::String& imagePath, bool& started)
{
    juce::ChildProcess process;
    started = startProgram (process, { diskImageTool, "attach", imagePath, "-nobrowse", "-noautoopen" },
                            juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
    if (! started)
        return {};
    const auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (attachTimeoutMs);
    return output;
}

juce::StringArray ChildProcessInstallerTools::listApplications (const juce::String& mountPoint)
{
    juce::StringArray paths;
    for (const auto& folder : juce::File (mountPoint).findChildFiles (juce::File::findDirectories, false, "*.app"))
        paths.add (folder.getFullPathName());
    return paths;
}

bool ChildProcessInstallerTools::runPrivilegedScript (const juce::String& script)
{
    juce::ChildProcess process;
    if (! startProgram (process, { scriptRunner, "-e", script }, 0))
        return false;
    return process.waitForProcessToFinish (scriptTimeoutMs) && process.getExitCode() == 0;
}

void ChildProcessInstallerTools::detach (const juce::String& mountPoint)
{
    if (mountPoint.isEmpty())
        return;
    juce::ChildProcess process;
    if (startProgram (process, { diskImageTool, "detach", mountPoint, "-quiet" }, 0))
        process.waitForProcessToFinish (detachTimeoutMs);
}
