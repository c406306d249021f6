/*
 * Opens the real welcome window on the build tree's device registry, with settings in a throwaway
 * folder, and pumps the message loop by hand so benchmarks can time it. Construction installs
 * process-wide state (default look and feel, dialog sink, core singleton) and destruction clears
 * it, so sessions must follow one another, not overlap.
 */
#include "WelcomeSession.h"

#include "app/MainWindow.h"
#include "core/CoreController.h"

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// The framework installs its X error handling for applications only; windows need it.
[[maybe_unused]] const bool runsAsApplication = []
{
    // JUCE only tests this pointer for null to decide whether it runs as an application; the
    // factory itself yields none.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    return true;
}();
} // namespace

WelcomeSession::WelcomeSession()
    : settings (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("VoxmaranthIdleBench", {}, false))
{
    if (! juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    DialogSink::install (&dialogs);
    auto* core = CoreController::getInstance();
    settings.createDirectory();
    core->initialize (juce::File (VOXMARANTH_BUILD_DIR).getChildFile ("Devices"), settings);
    window = std::make_unique<VoxmaranthApplication::WelcomeWindow> (core->deviceList.size(), "Voxmaranth");
    runMessageLoop (500.0);
}

WelcomeSession::~WelcomeSession()
{
    // Windows go first, while the core and look and feel they use still exist.
    if (window != nullptr)
        window->mainWindow.reset();
    window.reset();
    auto* core = CoreController::getInstance();
    core->stopTimer();
    core->cleanupControllers();
    core->removeAllChangeListeners();
    CoreController::deleteInstance();
    DialogSink::install (nullptr);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    settings.deleteRecursively();
}

bool WelcomeSession::openDemo (const juce::String& name)
{
    auto& devices = CoreController::getInstance()->deviceList;
    if (devices.isEmpty())
        return false;
    // Needs a non-null window, so callers check for a display first.
    window->openDemo (name.isNotEmpty() ? name : devices.getFirst().devicename);
    return window->mainWindow != nullptr;
}

void WelcomeSession::runMessageLoop (double ms)
{
    bool done = false;
    // The loop ends only after this callback has set the flag, so the captured reference stays
    // valid.
    juce::Timer::callAfterDelay ((int) ms, [&done] { done = true; });
    while (! done)
        juce::dispatchNextMessageOnSystemQueue (false);
}

double WelcomeSession::longestStepOver (double ms)
{
    double longest = 0.0;
    const double end = juce::Time::getMillisecondCounterHiRes() + ms;
    for (double now = juce::Time::getMillisecondCounterHiRes(); now < end;)
    {
        // Returns false at once on an empty queue, so idle sleeps never count: steps of 3 and 12
        // ms give 12.
        const bool ran = juce::dispatchNextMessageOnSystemQueue (true);
        const double after = juce::Time::getMillisecondCounterHiRes();
        if (ran)
            longest = juce::jmax (longest, after - now);
        else
            juce::Thread::sleep (1);
        now = juce::Time::getMillisecondCounterHiRes();
    }
    return longest;
}
