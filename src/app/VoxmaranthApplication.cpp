#include "app/VoxmaranthApplication.h"

#include <iostream>

#include "app/ConsoleUnitTestRunner.h"
#include "core/CoreController.h"
#include "platform/DisplayAvailability.h"

namespace
{
/** A plain window until the welcome window takes its place. */
class StartWindow : public juce::DocumentWindow
{
public:
    StartWindow() : juce::DocumentWindow (buildAppWindowTitle ({}), juce::Colours::black, closeButton) {}
    void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }
};
} // namespace

juce::String buildAppWindowTitle (const juce::String& label)
{
    auto title = "Voxmaranth " + VoxmaranthApplication::versionText;
    if (label.isNotEmpty())
        title << " - " << label;
    return title;
}

bool VoxmaranthApplication::isConsoleTestRun (const juce::String& commandLine)
{
    return commandLine.contains ("--run-unit-tests");
}

void VoxmaranthApplication::initialise (const juce::String& commandLine)
{
    if (isConsoleTestRun (commandLine))
        runConsoleTests();
    else
        startDesktop();
}

void VoxmaranthApplication::runConsoleTests()
{
    consoleRun = true;
    const int failures = ConsoleUnitTestRunner::runAndPrintSummary (juce::UnitTest::getAllTests());
    setApplicationReturnValue (failures > 0 ? 1 : 0);
    quit();
}

void VoxmaranthApplication::startDesktop()
{
    if (! DisplayAvailability::isDisplayAvailable())
    {
        std::cerr << DisplayAvailability::describeMissingDisplay() << std::endl;
        setApplicationReturnValue (1);
        quit();
        return;
    }

    auto* core = CoreController::getInstance();
    coreStarted = true;
    core->initialize();
    core->addChangeListener (this);

    auto label = std::make_unique<juce::Label> ("models", juce::String (core->deviceList.size()) + " models in the device registry");
    label->setJustificationType (juce::Justification::centred);
    label->setSize (480, 200);
    mainWindow = std::make_unique<StartWindow>();
    mainWindow->setUsingNativeTitleBar (true);
    mainWindow->setContentOwned (label.release(), true);
    mainWindow->centreWithSize (480, 200);
    mainWindow->setVisible (true);
}

void VoxmaranthApplication::systemRequestedQuit()
{
    if (coreStarted)
    {
        auto* core = CoreController::getInstance();
        core->stopTimer();
        core->cleanupControllers();
    }
    quit();
}

void VoxmaranthApplication::shutdown()
{
    mainWindow.reset();
    if (! coreStarted)
        return; // the console run never made a core
    auto* core = CoreController::getInstance();
    core->stopTimer();
    core->removeAllChangeListeners();
    CoreController::deleteInstance();
}

void VoxmaranthApplication::changeListenerCallback (juce::ChangeBroadcaster*)
{
}
