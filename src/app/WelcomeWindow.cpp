#include "app/WelcomeWindow.h"

#include "app/ConnectionWatch.h"
#include "app/GetStartedButton.h"
#include "app/MainComponent.h"
#include "app/MainWindow.h"
#include "app/WelcomePage.h"
#include "cloud/KelvorinthCloud.h"
#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "core/UARTMonitor.h"
#include "widgets/ThemeColours.h"

namespace
{
CoreController& core()
{
    return *CoreController::getInstance();
}

/** The device window's label: the registry name of the current device, "(Demo)" in demo mode. */
juce::String currentDeviceLabel()
{
    auto& c = core();
    auto label = c.getDeviceByName (c.currentDeviceName).devicename;
    if (label.isEmpty())
        label = c.currentDeviceName;
    if (c.demoMode)
        label << " (Demo)";
    return label;
}
} // namespace

VoxmaranthApplication::WelcomeWindow::WelcomeWindow (int modelCount, const juce::String& title)
    : juce::DocumentWindow (title, Zandorvik::greyColour900, juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton)
{
    setUsingNativeTitleBar (false);
    setTitleBarHeight (32);
    setTitleBarTextCentred (true);

    page = std::make_unique<WelcomePage> (modelCount);
    getStarted = std::make_unique<GetStartedButton>();
    getStarted->addTo (*page);
    getStarted->onClick = [this] { connectDevice (0); };

    setContentNonOwned (page.get(), true);
    tooltips = std::make_unique<juce::TooltipWindow> (page.get());
    page->bringOverlaysToFront();

    setTitleBarButtonsRequired (juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false);
    centreWithSize (getWidth(), getHeight());
    setVisible (true);

    page->addChangeListener (this);
    core().addChangeListener (page.get());
    startBackgroundWork();

    // The window keeps the size that fits the whole page under its title bar and border.
    setResizeLimits (getWidth(), getHeight(), getWidth(), getHeight());
    sizeHints.update();
    bringMessageBoxesToFront();

    page->onDemoRequested = [this] (const juce::String& model) { openDemo (model); };
    page->onConnectRequested = [this] (int index) { connectDevice (index); };
    page->startCarousel();
}

VoxmaranthApplication::WelcomeWindow::~WelcomeWindow()
{
    tooltips.reset();
    getStarted.reset();
    mainWindow.reset();
    core().removeChangeListener (page.get());
    page->removeChangeListener (this);
    clearContentComponent();
    page.reset();
}

void VoxmaranthApplication::WelcomeWindow::bringMessageBoxesToFront()
{
    // A box shown before this window opened (during the splash) would be hidden behind it.
    // Raising a window is the window manager's decision, and without one nothing moves, so
    // the box gets a new native window, which opens in front of those already there.
    auto& modal = *juce::ModalComponentManager::getInstance();
    for (int i = modal.getNumModalComponents(); --i >= 0;) // the topmost box (index 0) comes last
    {
        auto* box = modal.getModalComponent (i);
        if (box == nullptr || box->getPeer() == nullptr)
            continue;
        const auto styleFlags = box->getPeer()->getStyleFlags();
        box->removeFromDesktop();
        box->addToDesktop (styleFlags);
        box->toFront (true);
    }
}

void VoxmaranthApplication::WelcomeWindow::startBackgroundWork()
{
    auto& c = core();
    if (! c.registryLoaded)
        return; // nothing to watch and no one to ask
    if (c.uartMonitor != nullptr)
        c.uartMonitor->startThread (juce::Thread::Priority::normal);
    if (c.cloudClient != nullptr && ! c.cloudClient->isThreadRunning())
        c.cloudClient->startThread (juce::Thread::Priority::normal);
    c.startTimer (c.pollIntervalMs);
}

void VoxmaranthApplication::WelcomeWindow::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != page.get())
        return;
    getStarted->refresh();
    page->bringOverlaysToFront();
}

//==============================================================================
void VoxmaranthApplication::WelcomeWindow::connectDevice (int index)
{
    auto& c = core();
    // A device window left behind must be gone before the core replaces the controllers.
    mainWindow.reset();
    if (! c.setCurrentConnectedDeviceNameByIndex (index))
    {
        DialogSink::showMessage (MessageBoxIconType::InfoIcon, "Connection failed", "Please close other DAW.");
        c.disconnectMidiDevices();
        return;
    }
    c.updateRebootPending = false;
    c.reconnectPending = false;
    page->stopCarousel();
    gotoMainWindow();
}

void VoxmaranthApplication::WelcomeWindow::openDemo (const juce::String& modelName)
{
    mainWindow.reset();
    if (! core().gotoDemoDeviceByName (modelName))
    {
        DialogSink::showMessage (MessageBoxIconType::InfoIcon, "Demo unavailable",
                                 "A demo isn't available for " + modelName + ".");
        return;
    }
    page->stopCarousel();
    gotoMainWindow();
}

void VoxmaranthApplication::WelcomeWindow::gotoMainWindow()
{
    setVisible (false);
    auto window = std::make_unique<MainWindow> (buildAppWindowTitle (currentDeviceLabel()));
    window->setContent (std::make_unique<MainComponent>());
    mainWindow = std::move (window);
    mainWindow->owner = this;
    mainWindow->setVisible (true);
    mainWindow->content->showStartPage();
}

void VoxmaranthApplication::WelcomeWindow::returnFromDevice()
{
    if (mainWindow != nullptr)
        mainWindow->setVisible (false);
    setVisible (true);
    toFront (true);
    // Called from inside the device window: it is destroyed once that call has returned, unless
    // another device or demo has replaced it meanwhile.
    juce::Component::SafePointer<WelcomeWindow> safeThis (this);
    juce::Component::SafePointer<juce::Component> leaving (mainWindow.get());
    juce::MessageManager::callAsync ([safeThis, leaving]
    {
        if (safeThis != nullptr && leaving != nullptr && leaving == safeThis->mainWindow.get())
            safeThis->closeDevice();
    });
}

void VoxmaranthApplication::WelcomeWindow::closeDevice()
{
    mainWindow.reset();
    ConnectionWatch::closeConnection (core());
}

void VoxmaranthApplication::WelcomeWindow::closeButtonPressed()
{
    VoxmaranthApplication::windowCloseRequested();
}
