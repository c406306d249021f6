#include "update/UpdatePanel.h"

#include "cloud/KelvorinthCloud.h"
#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "update/UpdateController.h"
#include "widgets/ThemeColours.h"

namespace
{
const juce::String versionLabelName ("versionTextLabel");
const juce::String buttonName ("updateButton");
const juce::String progressBarName ("updateProgressBar");

CoreController& core()
{
    return *CoreController::getInstance();
}

bool inUpdateMode()
{
    return core().currentMode == CoreController::bootloaderMode;
}

/** The page would wait for the latest version or the images, which only a configured server gives. */
bool waitsForAnUnconfiguredServer (const UpdateController& update)
{
    auto* cloud = core().cloudClient.get();
    const bool configured = cloud != nullptr && cloud->isServiceConfigured();
    return ! configured && ! update.latestVersionKnown && ! update.firmwareReady && (inUpdateMode() || update.currentVersionKnown);
}
} // namespace

UpdatePanel::UpdatePanel()
{
    using namespace Zandorvik;
    decoration.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (decoration);

    auto* label = new juce::Label (versionLabelName, "Version:In DFU Mode");
    children.add (label);
    label->setColour (juce::Label::textColourId, greyColour200);
    label->setJustificationType (juce::Justification::centred);

    auto* button = new juce::TextButton ("Loading.....");
    children.add (button);
    button->setName (buttonName);
    button->setEnabled (false);
    button->addListener (this);

    auto* bar = new juce::ProgressBar (progressValue);
    children.add (bar);
    bar->setName (progressBarName);
    bar->setColour (juce::ProgressBar::foregroundColourId, themeColour600);

    // Its place in the layout only: the release notes have no address.
    auto* link = new juce::HyperlinkButton ("Release Note", {});
    children.add (link);
    link->setFont (juce::Font (14.0f, juce::Font::underlined), false, juce::Justification::centred);
    link->setMouseCursor (juce::MouseCursor::PointingHandCursor);

    for (auto* component : children)
    {
        component->setSize (200, 30);
        addChildComponent (component);
        layout.items.add (juce::FlexItem (*component).withMinWidth (300.0f).withMinHeight (30.0f));
    }
    label->setVisible (true);
    button->setVisible (true);

    layout.flexDirection = juce::FlexBox::Direction::column;
    layout.flexWrap = juce::FlexBox::Wrap::wrap;
    layout.alignContent = juce::FlexBox::AlignContent::center;
    layout.alignItems = juce::FlexBox::AlignItems::stretch;
    layout.justifyContent = juce::FlexBox::JustifyContent::center;

    watchedController = core().updateController.get();
    if (watchedController != nullptr)
        watchedController->addChangeListener (this);
    watchedCloud = core().cloudClient.get();
    if (watchedCloud != nullptr)
        watchedCloud->addChangeListener (this);
    decoration.cacheContentAbove ({ label, button });
}

UpdatePanel::~UpdatePanel()
{
    auto* instance = CoreController::getInstanceIfExists();
    if (instance != nullptr && watchedController != nullptr && watchedController == instance->updateController.get())
        watchedController->removeChangeListener (this);
    if (instance != nullptr && watchedCloud != nullptr && watchedCloud == instance->cloudClient.get())
        watchedCloud->removeChangeListener (this);
}

template <typename ComponentType>
ComponentType* UpdatePanel::child (const juce::String& name) const
{
    for (auto* component : children)
        if (component->getName() == name)
            return dynamic_cast<ComponentType*> (component);
    return nullptr;
}

void UpdatePanel::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}

void UpdatePanel::resized()
{
    decoration.setBounds (getLocalBounds());
    layout.performLayout (getLocalBounds());
}

void UpdatePanel::refresh()
{
    updateProgressBar();
    updateVersionLabel();
    updateButton();
}

void UpdatePanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* update = core().updateController.get();
    if (source != nullptr && source == update)
    {
        refresh();
        tellAFailedUpdate (*update);
        if (! update->updating && update->updateState == 5)
            update->updateState = 0;
    }
    else if (source != nullptr && source == core().cloudClient.get())
    {
        refresh();
    }
}

void UpdatePanel::buttonClicked (juce::Button* button)
{
    auto* update = core().updateController.get();
    if (button == nullptr || button->getName() != buttonName || update == nullptr)
        return;
    if (update->firmwareUnavailable)
    {
        // The last images could not be used: ask for them again.
        update->firmwareUnavailable = false;
        downloadRequestPending = true;
        requestFirmwareDownload();
    }
    else
    {
        update->startUpdate();
    }
    refresh();
}

void UpdatePanel::tellAFailedUpdate (const UpdateController& update)
{
    constexpr int failedState = 4;
    if (update.updating)
        failureTold = false;
    if (update.updating || update.updateState != failedState || failureTold)
        return;
    failureTold = true;
    DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Update failed",
                             "The firmware update did not finish. Check the connection to the device and try again.");
}

void UpdatePanel::updateProgressBar()
{
    auto* update = core().updateController.get();
    auto* bar = child<juce::ProgressBar> (progressBarName);
    if (update == nullptr || bar == nullptr)
        return;
    bar->setVisible (update->updating);
    if (! update->updating)
        return;
    progressValue = juce::jlimit (0.0, 1.0, (double) update->progress);
    bar->setTextToDisplay (percentText (progressValue));
}

juce::String UpdatePanel::percentText (double value)
{
    return juce::String (value * 100.0, 1) + "%";
}

void UpdatePanel::updateVersionLabel()
{
    auto* update = core().updateController.get();
    auto* label = child<juce::Label> (versionLabelName);
    if (update == nullptr || label == nullptr || update->updating)
        return;
    if (core().demoMode)
    {
        label->setText ("Current firmware version: - (demo, no device connected)", juce::dontSendNotification);
        return;
    }

    juce::String version;
    if (inUpdateMode())
    {
        version = "In DFU";
        requestFirmwareDownload();
    }
    else if (! update->currentVersionKnown)
    {
        version = "Querying...";
    }
    else if (update->IsNeedToUpdateFW())
    {
        version = update->getFirmwareVersionString() + "(Outdated)";
        requestFirmwareDownload();
    }
    else
    {
        version = update->getFirmwareVersionString();
    }
    label->setText ("Current firmware version:" + version, juce::dontSendNotification);
}

void UpdatePanel::requestFirmwareDownload()
{
    auto* cloud = core().cloudClient.get();
    if (! downloadRequestPending || cloud == nullptr || ! cloud->loggedIn || ! cloud->latestFirmwareKnown)
        return;
    const auto device = core().getDeviceByName (core().currentDeviceName);
    cloud->setActionTypeAndInfo (ACTION_FIRMWARE_DOWNLOAD, "zandorvik", device.cloudfamily, device.cloudmodel);
    downloadRequestPending = false;
}

void UpdatePanel::updateButton()
{
    auto* update = core().updateController.get();
    auto* button = child<juce::TextButton> (buttonName);
    if (update == nullptr || button == nullptr)
        return;
    button->setVisible (! update->updating);

    auto show = [button] (const juce::String& text, bool enabled)
    {
        button->setButtonText (text);
        button->setEnabled (enabled);
    };
    if (core().demoMode)
        return show ("Not available in demo", false);
    if (update->updating)
        return;

    if (! update->updating && update->updateState == 5)
        show ("Up to date", false);
    else if (update->firmwareUnavailable && (inUpdateMode() || update->IsNeedToUpdateFW()))
        show ("Retry Download", true);
    else if (waitsForAnUnconfiguredServer (*update))
        show ("No update server configured", false);
    else if (! inUpdateMode() && ! update->currentVersionKnown)
        show ("Loading", false);
    else if (! inUpdateMode() && ! update->IsNeedToUpdateFW())
        show ("Up to date", false);
    else
        show (update->firmwareReady ? "Click to update" : "Loading", update->firmwareReady);
}
