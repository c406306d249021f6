/*
 * Decides which page the device window shows and moves the navigation column. A click passes the
 * gates, then updates the wide page state, then runs the show action of its table row, which can
 * come back here through the public page methods. Broadcasts from the core and the update
 * controller enter by changeListenerCallback and can force the firmware page or the busy overlay.
 * The sequencer page makes the window fill its display, so the ways to another page end that fill
 * before the new page shows. The column's width is animated by the timer, which repeats the layout
 * at each step.
 */
#include "app/MainComponent.h"

#include "app/FunctionPage.h"
#include "app/MainNavigationBar.h"
#include "app/NavigationIds.h"
#include "app/PageGate.h"
#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "librarian/LibrarianController.h"
#include "librarian/LibrarianPanel.h"
#include "librarian/LibrarianYF35Panel.h"
#include "sequencer/SequencerController.h"
#include "sequencer/SequencerPanels.h"
#include "sequencer/SequnecerPanel.h"
#include "settings/PresetPanel.h"
#include "settings/PresetWindow.h"
#include "update/UpdateController.h"
#include "update/UpdatePanel.h"

namespace
{
constexpr float collapsedWidth = 50.0f;
constexpr float expandedWidth = 160.0f;
constexpr double animationMs = 200.0;

CoreController& core()
{
    return *CoreController::getInstance();
}

void tell (const juce::String& title, const juce::String& text)
{
    DialogSink::showMessage (MessageBoxIconType::InfoIcon, title, text);
}
} // namespace

//==============================================================================
juce::String MainComponent::connectedModelName() const
{
    return core().getDeviceByName (core().currentDeviceName).devicename;
}

// False also while the update runs, so callers that must hold the user back during an update test
// updating on their own.
bool MainComponent::updateRequired() const
{
    auto* update = core().updateController.get();
    // With no usable image the update cannot be made: the other pages stay open.
    return update != nullptr && update->outdated && ! update->updating && ! update->firmwareUnavailable;
}

void MainComponent::buttonClicked (juce::Button* button)
{
    navigate (button->getComponentID());
}

void MainComponent::navigate (const juce::String& id)
{
    // The gates come before any change of state, so a refused click neither alters the wide page
    // state nor runs the entry's action.
    if (! passesGates (id))
        return;
    takeWidePageState (id);
    runPageAction (id);
}

bool MainComponent::passesGates (const juce::String& id)
{
    // The state is gathered afresh for each click. A missing controller counts as not updating or
    // not busy, so it blocks nothing by itself.
    auto* update = core().updateController.get();
    PageGate::Flags gateFlags;
    gateFlags.updating = update != nullptr && update->updating;
    gateFlags.dfuMode = core().currentMode == CoreController::bootloaderMode;
    gateFlags.updateRequired = updateRequired();
    gateFlags.libraryBusy = core().librarianController != nullptr && core().librarianController->busy;

    switch (PageGate::check (gateFlags, id))
    {
        case PageGate::Verdict::pass:
            return true;
        // The refused click still leads to the firmware page, where the progress can be seen.
        // Passing false redraws that page from the state at hand and sends no version query to a
        // device in the middle of its update.
        case PageGate::Verdict::updating:
            showUpdatePage (false);
            tell ("Tips", connectedModelName() + " is being updated.");
            return false;
        case PageGate::Verdict::dfuMode:
            showUpdatePage (false);
            tell ("Tips", connectedModelName() + " is in DFU Mode");
            return false;
        // No message is sent from here, because enforceMandatoryUpdate shows the alert itself and
        // limits how often it appears.
        case PageGate::Verdict::updateRequired:
            enforceMandatoryUpdate();
            return false;
        // The current page stays as it is, unlike in the cases above.
        case PageGate::Verdict::libraryBusy:
            tell ("Library Operation in Progress",
                  "Please wait until the current library operation finishes before switching pages.");
            return false;
    }
    return false;
}

void MainComponent::takeWidePageState (const juce::String& id)
{
    // The old value is kept for the comparison below: going from one wide page to another does not
    // call onWidePageChanged again, while entering or leaving the wide pages does.
    const bool wide = PageGate::isWidePage (id);
    const bool wasWide = widePageShown;
    widePageShown = wide;
    // Leaving a wide page does not open the column again; it only lets toggleNavigationColumn work
    // once more.
    if (wide && ! navigationCollapsed)
        collapseNavigationColumn();
    if (wide != wasWide && onWidePageChanged)
        onWidePageChanged (wide);
}

void MainComponent::runPageAction (const juce::String& id)
{
    if (auto* row = FunctionPage::find (id))
        row->show (*this);
}

void MainComponent::showPage (juce::Component* page, const juce::String& selectedId)
{
    if (page == nullptr)
        return;
    // The window gets its former size back while the new page is still hidden, so the page is not
    // laid out at both sizes while visible.
    endSequencerFill();
    navigationBar->resetAllButtons (selectedId);
    hideAllPanels();
    page->setVisible (true);
}

//==============================================================================
void MainComponent::enforceMandatoryUpdate()
{
    auto* update = core().updateController.get();
    if (update == nullptr)
    {
        mandatoryAlertShown = false;
        return;
    }
    // During an update the alert flag is left alone. The branches around this one clear it, which
    // lets a later requirement raise the alert again.
    if (update->updating)
        return;
    if (updatePanel == nullptr || update->awaitingVersionAfterUpdate || ! update->outdated || update->firmwareUnavailable)
    {
        mandatoryAlertShown = false;
        return;
    }
    showUpdatePage (false);
    // This method can run on each click and broadcast while the update is outstanding. The page is
    // shown each time, the alert once, and the flag is set before the message goes out so that a
    // further call already finds it set.
    if (! mandatoryAlertShown)
    {
        mandatoryAlertShown = true;
        showMandatoryFirmwareUpdateAlert();
    }
}

void MainComponent::showMandatoryFirmwareUpdateAlert()
{
    tell ("Firmware Update Required",
          connectedModelName() + " has a firmware update available. Please update on the Firmware page before using other features.");
}

void MainComponent::showUpdatePage (bool refresh)
{
    if (updatePanel == nullptr)
        return;
    endSequencerFill();
    navigationBar->resetAllButtons (NavigationIds::update);
    hideAllPanels();
    updatePanel->setVisible (true);
    // Without a controller the page is shown with whatever it last displayed.
    if (core().updateController == nullptr)
        return;
    // Demo mode has no version reply to wait for, so it falls through to the direct redraw below
    // even when a refresh is asked for.
    if (refresh && ! core().demoMode)
    {
        UpdateController::queryFirmwareVersion(); // the reply refreshes the page
        return;
    }
    updatePanel->updateProgressBar();
    updatePanel->updateVersionLabel();
    updatePanel->updateButton();
}

void MainComponent::generateSequnecerPanel()
{
    // Without a sequencer controller the type passed on is -1.
    auto* controller = core().sequencerController.get();
    sequencerPanel = SequencerPanels::create (controller != nullptr ? controller->sequencerType : -1);
    // Every page fills the main display area; resized keeps them so.
    sequencerPanel->setBounds (pages.isEmpty() ? getLocalBounds() : pages.getFirst()->getBounds());
}

void MainComponent::gotoSequnecerWindow()
{
    // The show methods are public and can be reached without the gates in navigate, so the
    // requirement is tested here again.
    if (updateRequired())
    {
        enforceMandatoryUpdate();
        return;
    }
    if (sequencerPanel == nullptr)
    {
        generateSequnecerPanel();
        // The panel is given the address of this member, not a copy of the function. The member
        // must therefore stay in place for as long as the panel may call it.
        leaveSequencerPage = [this] { leavePageFromInside (NavigationIds::sequencer); };
        sequencerPanel->setLeaveCallback (&leaveSequencerPage);
        addPage (*sequencerPanel);
        // addPage gives a page fixed bounds that start at 160, so a layout pass is needed to fit
        // it to the present column width and banner.
        resized();
    }
    navigationBar->resetAllButtons (NavigationIds::sequencer);
    hideAllPanels();

    // Only on entering: a second click must not take the filled bounds as the ones to restore.
    // The window fills before the page shows, so that the page's new layout is made hidden.
    if (! sequencerFillActive)
    {
        sequencerFillActive = true;
        if (onFullScreenRequest)
            onFullScreenRequest (true);
        if (onWindowSizeLockChanged)
            onWindowSizeLockChanged (true);
    }
    sequencerPanel->setVisible (true);
    sequencerPanel->requestData();
}

void MainComponent::endSequencerFill()
{
    if (! sequencerFillActive)
        return;
    // The flag is cleared before the callbacks run, so a call made from within them returns at
    // once. The size lock is released before the old bounds are asked for, the reverse of the
    // order on entering.
    sequencerFillActive = false;
    if (onWindowSizeLockChanged)
        onWindowSizeLockChanged (false);
    if (onFullScreenRequest)
        onFullScreenRequest (false);
}

void MainComponent::gotoLibrarianWindow (int which)
{
    if (updateRequired())
    {
        enforceMandatoryUpdate();
        return;
    }
    endSequencerFill();
    auto& c = core();
    // Testing against zero also covers negative odd numbers, whose remainder is -1: 3 and -1 open
    // the YF-35 librarian, 2 opens the other one.
    if (which % 2 != 0)
    {
        if (librarianYF35Panel == nullptr)
        {
            librarianYF35Panel = std::make_unique<LibrarianYF35Panel>();
            addPage (*librarianYF35Panel);
            resized();
        }
        navigationBar->resetAllButtons (NavigationIds::librarianYF35);
        hideAllPanels();
        librarianYF35Panel->setVisible (true);
        // Focus can be taken only by a component that is showing, so this follows setVisible.
        librarianYF35Panel->grabKeyboardFocus();
        return;
    }

    if (librarianPanel == nullptr)
    {
        librarianPanel = std::make_unique<LibrarianPanel>();
        addPage (*librarianPanel);
        resized();
        // The patch names are read on the first opening only; Reload reads them again.
        if (auto* librarian = c.librarianController.get(); ! c.rejectInDemo ("The librarian") && librarian != nullptr)
        {
            if (LibrarianController::isKem27Device())
                librarian->loadPresetNamesKEM27();
            else
                librarian->startPatchNamesReadQVLO();
        }
    }
    navigationBar->resetAllButtons (NavigationIds::librarian);
    hideAllPanels();
    librarianPanel->setVisible (true);
    librarianPanel->grabKeyboardFocus();
}

void MainComponent::gotoPresetWindow()
{
    if (updateRequired())
    {
        enforceMandatoryUpdate();
        return;
    }
    if (presetWindow == nullptr)
    {
        presetWindow = std::make_unique<PresetWindow>();
        auto* panel = new PresetPanel (core().presetController.get());
        presetWindow->setContentOwned (panel, true);
        presetWindow->setResizable (false, false);
        presetWindow->centreWithSize (presetWindow->getWidth(), presetWindow->getHeight());
        // Minimum and maximum are both the size the content gave the window, which fixes it at
        // that size.
        presetWindow->setResizeLimits (presetWindow->getWidth(), presetWindow->getHeight(),
                                       presetWindow->getWidth(), presetWindow->getHeight());
        presetWindow->setVisible (true);
        // The panel gets the address of onClose. The function assigned below at each opening is
        // thus the one found behind that address, although the panel is connected once.
        panel->setCloseCallback (&presetWindow->onClose);
    }
    // The safe pointer turns null when the device window is deleted, so closing the preset window
    // later does not touch a dead component.
    juce::Component::SafePointer<juce::Component> deviceWindow (getTopLevelComponent());
    presetWindow->onClose = [deviceWindow]
    {
        if (deviceWindow != nullptr)
            deviceWindow->setVisible (true);
    };
    // Outside a window getTopLevelComponent returns this component itself, which must not be
    // hidden.
    if (auto* window = getTopLevelComponent(); window != nullptr && window != this)
        window->setVisible (false);
    presetWindow->setVisible (true);
}

void MainComponent::leavePageFromInside (const juce::String& id)
{
    // The fill ends before the next entry is chosen, so that entry's page is shown in a window of
    // normal size. The core's broadcast comes last, when the new page is already in place.
    if (id == NavigationIds::sequencer)
        endSequencerFill();
    hideAllPanels();
    showFirstPage (id);
    if (id == NavigationIds::sequencer)
        core().sendChangeMessage();
}

void MainComponent::showFirstPage (const juce::String& leftId)
{
    for (auto* item : navigationBar->items)
    {
        // With entries A and B, leaving A goes to B and leaving B goes to A. Only one entry is
        // tried: if the gates refuse it, the search does not go on to the next.
        if (item->button.getComponentID() == leftId)
            continue;
        // At once, not by a posted click: a choice made meanwhile must not be undone by it.
        navigate (item->button.getComponentID());
        return;
    }
}

void MainComponent::leaveToWelcome()
{
    if (! onBackToWelcome)
        return;
    // The device is not left in the middle of an update; the request is dropped without a message.
    if (auto* update = core().updateController.get(); update != nullptr && update->updating)
        return;
    mandatoryAlertShown = false;
    endSequencerFill();
    // The window goes first; it then closes the connection, so no page outlives its controller.
    onBackToWelcome();
}

void MainComponent::showStartPage()
{
    // Listening starts before any page is chosen, so that later changes of the firmware state are
    // heard whichever branch returns.
    watchUpdateController();
    hideAllPanels();
    auto* update = core().updateController.get();
    if (core().currentMode == CoreController::bootloaderMode)
    {
        showUpdatePage (false);
        return;
    }
    // An outdated device opens on the firmware page with the alert. While the version after an
    // update is still awaited, the outdated flag is not yet acted on here.
    if (update != nullptr && updatePanel != nullptr && ! update->updating && ! update->awaitingVersionAfterUpdate
        && update->outdated && ! update->firmwareUnavailable)
    {
        enforceMandatoryUpdate();
        return;
    }
    if (updateRequired())
        return; // no firmware page to force: nothing is shown
    showFirstPage();
}

//==============================================================================
void MainComponent::watchUpdateController()
{
    auto* current = core().updateController.get();
    // The core's broadcasts lead here again and again; an unchanged controller needs no second
    // registration.
    if (current == watchedUpdateController)
        return;
    watchedUpdateController = nullptr;
    if (current != nullptr)
    {
        current->addChangeListener (this);
        watchedUpdateController = current;
    }
}

void MainComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto& c = core();
    // A demo has no device behind it, so neither a forced update nor the overlay follows from
    // broadcasts.
    if (c.demoMode)
        return;

    auto* update = c.updateController.get();
    // The update controller's messages end in this branch and never reach the overlay. While
    // updating they change nothing; once the version is known they either force the page or clear
    // the alert flag.
    if (source != nullptr && source == update)
    {
        if (update->updating)
            return;
        if (update->awaitingVersionAfterUpdate)
            mandatoryAlertShown = false;
        if (updatePanel != nullptr && ! update->awaitingVersionAfterUpdate && update->outdated)
            enforceMandatoryUpdate();
        else
            mandatoryAlertShown = false;
        return;
    }

    if (source == &c)
    {
        // The core may have created or replaced its update controller, so the registration is
        // brought up to date with each of its messages.
        watchUpdateController();
        if (update != nullptr && ! update->updating && c.currentMode == CoreController::bootloaderMode)
            showUpdatePage (false);
    }
    updateBusyOverlay();
}

void MainComponent::updateBusyOverlay()
{
    if (core().busyProgress > 0.0)
    {
        // Pages built on first use are added after the overlay and would cover it. Taking it out
        // and adding it again makes it the last child, above them all.
        busyOverlay.setBounds (getLocalBounds());
        removeChildComponent (&busyOverlay);
        addAndMakeVisible (busyOverlay);
        busyOverlay.toFront (false);
        return;
    }
    busyOverlay.setVisible (false);
}

//==============================================================================
void MainComponent::startNavigationAnimation (float targetWidth)
{
    // The animation starts from the width of the moment, so a toggle halfway turns back from there
    // without a jump. The caller has already set navigationCollapsed, which is read below.
    navigationStartWidth = navigationWidth;
    navigationTargetWidth = targetWidth;
    navigationAnimationStart = juce::Time::getMillisecondCounterHiRes();
    if (onNavigationCollapsedChanged)
        onNavigationCollapsedChanged (navigationCollapsed);
    // Captions go before the column narrows and, in timerCallback, come back after it has fully
    // widened, so they are not squeezed in between.
    if (navigationCollapsed)
        navigationBar->setCollapsed (true);
    startTimerHz (60);
}

void MainComponent::collapseNavigationColumn()
{
    navigationCollapsed = true;
    startNavigationAnimation (collapsedWidth);
}

void MainComponent::toggleNavigationColumn()
{
    // A wide page keeps the column collapsed, so the toggle does nothing until another kind of
    // page is chosen.
    if (widePageShown)
        return;
    navigationCollapsed = ! navigationCollapsed;
    startNavigationAnimation (navigationCollapsed ? collapsedWidth : expandedWidth);
}

void MainComponent::timerCallback()
{
    // Progress follows the clock, not the number of ticks, so late ticks do not lengthen the
    // animation. Opening from 50 to 160, after 50 ms t is 0.25 and eased 0.156, giving about 67
    // px; after 100 ms both are 0.5, giving 105 px.
    const auto t = juce::jlimit (0.0, 1.0, (juce::Time::getMillisecondCounterHiRes() - navigationAnimationStart) / animationMs);
    const auto eased = (float) (t * t * (3.0 - 2.0 * t));
    navigationWidth = navigationStartWidth + (navigationTargetWidth - navigationStartWidth) * eased;
    resized();
    if (t < 1.0)
        return;
    stopTimer();
    // The exact target replaces the computed value, so rounding errors do not carry over into the
    // next animation.
    navigationWidth = navigationTargetWidth;
    if (! navigationCollapsed)
        navigationBar->setCollapsed (false);
    resized();
}
