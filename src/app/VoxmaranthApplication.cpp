#include "app/VoxmaranthApplication.h"

#include <iostream>

#include <BinaryData.h>

#include "app/ConnectionWatch.h"
#include "app/ConsoleUnitTestRunner.h"
#include "app/MainWindow.h"
#include "app/ScreenshotTour.h"
#include "app/WelcomeWindow.h"
#include "cloud/KelvorinthCloud.h"
#include "core/CoreController.h"
#include "core/Scheduler.h"
#include "platform/DisplayAvailability.h"
#include "update/DownloadProgressDialog.h"

namespace
{
const juce::String tourOption ("--screenshot-tour");
}

juce::String buildAppWindowTitle (const juce::String& label)
{
    auto title = "Voxmaranth " + VoxmaranthApplication::versionText;
    if (label.isNotEmpty())
        title << " - " << label;
    return title;
}

VoxmaranthApplication::VoxmaranthApplication() : startMs (juce::Time::getMillisecondCounterHiRes())
{
}

VoxmaranthApplication::~VoxmaranthApplication() = default;

bool VoxmaranthApplication::isConsoleTestRun (const juce::String& commandLine)
{
    return commandLine.contains ("--run-unit-tests");
}

juce::File VoxmaranthApplication::screenshotTourFolder (const juce::String& commandLine)
{
    auto arguments = juce::StringArray::fromTokens (commandLine, true);
    arguments.trim();
    arguments.removeEmptyStrings();
    const int option = arguments.indexOf (tourOption);
    if (option < 0 || option + 1 >= arguments.size())
        return {};
    const auto path = arguments[option + 1].unquoted();
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

void VoxmaranthApplication::initialise (const juce::String& commandLine)
{
    if (isConsoleTestRun (commandLine))
        runConsoleTests();
    else
        startDesktop (commandLine);
}

void VoxmaranthApplication::runConsoleTests()
{
    const int failures = ConsoleUnitTestRunner::runAndPrintSummary (juce::UnitTest::getAllTests());
    setApplicationReturnValue (failures > 0 ? 1 : 0);
    quit();
}

void VoxmaranthApplication::startDesktop (const juce::String& commandLine)
{
    if (! DisplayAvailability::isDisplayAvailable())
    {
        std::cerr << DisplayAvailability::describeMissingDisplay() << std::endl;
        setApplicationReturnValue (1);
        quit();
        return;
    }
    desktopStarted = true;
    DialogSink::install (&alertWindows);
    FileChooserSink::install (&fileDialogs);
    DownloadProgressView::setFactory ([] { return std::make_unique<DownloadProgressDialog>(); });
    tourFolder = screenshotTourFolder (commandLine);

    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);

    // The splash deletes itself; clicks do not dismiss it before its two seconds are up.
    auto* splash = new juce::SplashScreen ("Voxmaranth APP",
                                           juce::ImageCache::getFromMemory (BinaryData::splashLogo_png, BinaryData::splashLogo_pngSize),
                                           true);

    auto* core = CoreController::getInstance();
    core->initialize();
    core->addChangeListener (this);
    core->onReturnToWelcome = [this] { endConnection(); };

    splash->deleteAfterDelay (juce::RelativeTime::seconds (2.0), false);
    // Counted from here, after the core's initialisation.
    juce::Timer::callAfterDelay (welcomeDelayMs, [this] { openWelcomeWindow(); });
}

void VoxmaranthApplication::openWelcomeWindow()
{
    if (welcomeWindow != nullptr)
        return;
    auto* core = CoreController::getInstance();
    const int models = core->registryLoaded ? core->deviceList.size() : 0;
    welcomeWindow = std::make_unique<WelcomeWindow> (models, buildAppWindowTitle ({}));

    if (tourFolder != juce::File())
    {
        const double shownMs = juce::Time::getMillisecondCounterHiRes() - startMs;
        std::cout << "Welcome window shown " << juce::String (shownMs, 1) << " ms after start, "
                  << juce::String (shownMs - welcomeDelayMs, 1) << " ms without the start-up delay" << std::endl;
        tour = std::make_unique<ScreenshotTour> (*welcomeWindow, tourFolder);
        tour->onFinished = [this] (bool passed)
        {
            setApplicationReturnValue (passed ? 0 : 1);
            systemRequestedQuit();
        };
        tour->start();
    }
}

//==============================================================================
void VoxmaranthApplication::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* core = CoreController::getInstance();
    if (source != core)
        return;
    const bool deviceWindowOpen = welcomeWindow != nullptr && welcomeWindow->mainWindow != nullptr;
    if (ConnectionWatch::isConnectionOver (ConnectionWatch::take (*core, deviceWindowOpen)))
        endConnection();
}

void VoxmaranthApplication::endConnection()
{
    if (welcomeWindow == nullptr)
    {
        ConnectionWatch::closeConnection (*CoreController::getInstance());
        return;
    }
    // The pages go before the controllers they point at.
    welcomeWindow->closeDevice();
    welcomeWindow->setVisible (true);
}

//==============================================================================
void VoxmaranthApplication::windowCloseRequested()
{
    if (auto* cloud = CoreController::getInstance()->cloudClient.get(); cloud != nullptr && cloud->isThreadRunning())
        cloud->signalThreadShouldExit();
    if (auto* app = getInstance())
        app->systemRequestedQuit();
}

void VoxmaranthApplication::systemRequestedQuit()
{
    if (! desktopStarted)
    {
        quit();
        return;
    }
    auto* core = CoreController::getInstance();
    core->stopTimer();
    core->disconnectMidiDevices();
    if (welcomeWindow != nullptr && welcomeWindow->mainWindow != nullptr)
        welcomeWindow->mainWindow->setVisible (false);

    // This may run inside a window's close button: the windows go once that call has returned,
    // and the controllers only after the pages that point at them.
    juce::MessageManager::callAsync ([this]
    {
        if (welcomeWindow != nullptr)
            welcomeWindow->mainWindow.reset();
        CoreController::getInstance()->cleanupControllers();
        quit();
    });
}

void VoxmaranthApplication::shutdown()
{
    tour.reset();
    welcomeWindow.reset();
    if (! desktopStarted)
        return; // the console run and a start without display set up nothing of the desktop
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    auto* core = CoreController::getInstance();
    core->stopTimer();
    core->removeAllChangeListeners();
    // Delayed calls still waiting (the update check, the detail card's firmware lookup) go with the loop.
    Scheduler::get().cancelAll();
    CoreController::deleteInstance();
    DialogSink::install (nullptr);
    FileChooserSink::install (nullptr);
    DownloadProgressView::setFactory (nullptr);
}
