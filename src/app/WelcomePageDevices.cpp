/*
 * Reacts to core and firmware-source messages by switching the page between its device and
 * no-device views, and runs the detail card of a model. A core message leads through
 * hasConnectedDevices to either showConnectedDeviceUI or showCarouselState. The position of a name
 * in namesOfPresentDevices becomes the index that a row hands to onConnectRequested. Firmware
 * texts for the card come from a cache filled by handleFirmwarePreviewResult, and detailCloudModel
 * decides whether an answer still belongs to the card on show.
 */
#include "app/WelcomePage.h"

#include "core/Scheduler.h"
#include "core/UARTMonitor.h"
#include "update/UpdateController.h"

namespace
{
constexpr int rowPitch = 160;
constexpr int cardFadeMs = 150;

// Without a UART monitor the result is an empty array, so callers can test and loop over it
// without a null check.
juce::Array<VMUARTDevices> serialDevicesOf (const CoreController& core)
{
    return core.uartMonitor != nullptr ? core.uartMonitor->getDetectedDevices() : juce::Array<VMUARTDevices>();
}
} // namespace

bool WelcomePage::hasConnectedDevices() const
{
    return ! core->getCurrentOutputDevice().isEmpty() || ! serialDevicesOf (*core).isEmpty();
}

// Order and duplicates matter, because positions serve as connection indices: with two MIDI
// outputs and one serial device, the serial device has index 2. Two devices of the same name keep
// an entry each.
juce::StringArray WelcomePage::namesOfPresentDevices() const
{
    juce::StringArray names;
    for (const auto& port : core->getCurrentOutputDevice())
        names.add (core->resolveDeviceNameByPortInfo (port.name, port.identifier));
    for (const auto& serial : serialDevicesOf (*core))
        names.add (serial.name);
    return names;
}

void WelcomePage::showConnectedDeviceUI()
{
    const auto names = namesOfPresentDevices();

    if (names.isEmpty())
    {
        shownConnectedNames.clear();
        clearConnectedDeviceUI();
        return;
    }
    // Core messages can arrive while the devices stay the same; an equal list in equal order
    // leaves the existing rows alone instead of rebuilding them.
    if (names == shownConnectedNames)
        return;

    shownConnectedNames = names;
    clearConnectedDeviceUI();
    showNamesOfConnectedDevices (names);
    sendChangeMessage();
}

void WelcomePage::showNamesOfConnectedDevices (const juce::StringArray& names)
{
    // A single device gets a large picture and its name but no row; the window's Get Started
    // button connects index 0.
    if (names.size() == 1)
    {
        connectedImage.setImage (loadIntroImage (core->getDeviceByName (names[0]).introimg));
        connectedNameLabel.setText (names[0], juce::dontSendNotification);
        connectedImage.setVisible (true);
        connectedNameLabel.setVisible (true);
        return;
    }

    rowsContent.setVisible (true);
    // The content grows with the list and the viewport scrolls it: three devices give 3 * 160 =
    // 480 pixels.
    rowsContent.setBounds (0, 0, getWidth(), names.size() * rowPitch);
    for (int i = 0; i < names.size(); ++i)
        addDeviceRow (names[i], i);
    deviceRowLayout.performLayout (rowsContent.getLocalBounds().toFloat());

    rowsViewport.setVisible (true);
    // Raising the viewport puts it above the side panel and the card as well, so the overlays have
    // to be raised again afterwards.
    rowsViewport.toFront (false);
    bringOverlaysToFront();
}

void WelcomePage::clearConnectedDeviceUI()
{
    for (int i = deviceRows.size(); --i >= 0;)
        deviceRows.remove (i);
    // The flex items still refer to the rows just deleted, so they must be gone before the next
    // performLayout.
    deviceRowLayout.items.clear();
    rowsContent.removeAllChildren();

    for (auto* child : std::initializer_list<juce::Component*> { &rowsContent, &rowsViewport, &connectedImage, &connectedNameLabel })
        child->setVisible (false);
}

// deviceRows owns the row, while rowsContent and the flex layout only refer to it. The bounds are
// set first because the flex item takes its minimum size from them.
void WelcomePage::addDeviceRow (const juce::String& name, int index)
{
    auto* row = new DeviceRow();
    row->setBounds (0, 0, getWidth() - 20, DeviceRow::rowHeight);
    row->deviceName = name;
    row->nameLabel.setText (name, juce::dontSendNotification);
    row->imagePath = core->getDeviceByName (name).introimg;
    row->picture.setImage (DeviceRow::loadRowPicture (row->imagePath));
    row->deviceIndex = index;
    row->onConnect = [this] (int deviceIndex)
    {
        if (onConnectRequested)
            onConnectRequested (deviceIndex);
    };

    deviceRows.add (row);
    rowsContent.addAndMakeVisible (row);
    deviceRowLayout.items.add (juce::FlexItem (*row)
                                   .withMinWidth ((float) row->getWidth())
                                   .withMinHeight ((float) row->getHeight())
                                   .withMargin ({ 10, 20, 0, 10 }));
}

//==============================================================================
void WelcomePage::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (firmwarePreviews != nullptr && source == &firmwarePreviews->changes())
    {
        takeFirmwarePreview();
        return;
    }
    if (core == nullptr || source != core.get())
        return;

    // During an update the view stays as it is, even if the device drops out of the detected list.
    if (core->updateController != nullptr && core->updateController->updating)
        return;

    if (hasConnectedDevices())
    {
        hideNoDeviceView();
        hideDeviceDetail();
        showConnectedDeviceUI();
        // Stopping comes last because hideDeviceDetail restarts the carousel if slideA is still
        // visible.
        stopTimer();
    }
    else
    {
        showCarouselState();
    }
    sendChangeMessage();
}

void WelcomePage::takeFirmwarePreview()
{
    if (auto result = firmwarePreviews->takeResult())
        handleFirmwarePreviewResult (result->cloudModel, result->versionText);
}

//==============================================================================
void WelcomePage::showDeviceDetail (int index)
{
    // The same index is used for introImagePaths, so both lists must stay parallel.
    if (index < 0 || index >= introDeviceNames.size())
        return;

    stopTimer();

    const auto name = introDeviceNames[index];
    const auto device = core->getDeviceByName (name);
    const auto functionNames = core->getFunctionNamesByDeviceName (name);

    juce::StringArray labels;
    // Several functions can share one label, which is listed once; functions without a label are
    // dropped.
    for (const auto& function : functionNames)
        labels.addIfNotAlreadyThere (DeviceDetailCard::featureLabelFor (function));
    labels.removeEmptyStrings (true);

    detailCard.deviceName = name;
    detailCard.image = loadIntroImage (introImagePaths[index]);
    detailCard.features = labels;
    setCardFirmwareText ({}, false);
    detailCard.tryDemoButton.setEnabled (! functionNames.isEmpty());

    // Both fields are set before the lookup, since an answer reaches the card only if its model
    // equals detailCloudModel.
    detailDeviceName = name;
    detailCloudModel = device.cloudmodel;
    updateDetailFirmwareText (device);

    detailScrim.setBounds (getLocalBounds());
    detailCard.setBounds ((getWidth() - DeviceDetailCard::cardWidth) / 2, (getHeight() - DeviceDetailCard::cardHeight) / 2,
                          DeviceDetailCard::cardWidth, DeviceDetailCard::cardHeight);
    for (auto* overlay : std::initializer_list<juce::Component*> { &detailScrim, &detailCard })
    {
        // The fade starts from the current alpha, so both parts become visible fully transparent
        // and then rise to 1.
        overlay->setAlpha (0.0f);
        overlay->setVisible (true);
    }
    bringOverlaysToFront();

    overlayAnimator.animateComponent (&detailScrim, detailScrim.getBounds(), 1.0f, cardFadeMs, false, 1.0, 0.0);
    overlayAnimator.animateComponent (&detailCard, detailCard.getBounds(), 1.0f, cardFadeMs, false, 1.0, 0.0);
    detailCard.grabKeyboardFocus();
}

void WelcomePage::hideDeviceDetail()
{
    // A running fade is cancelled first, so that it doesn't go on working on the hidden parts.
    overlayAnimator.cancelAnimation (&detailScrim, false);
    overlayAnimator.cancelAnimation (&detailCard, false);
    detailScrim.setVisible (false);
    detailCard.setVisible (false);
    detailDeviceName.clear();
    detailCloudModel.clear();

    // A visible slideA means the carousel is the view behind the card; over the grid nothing
    // restarts.
    if (slideA.isVisible())
        startCarousel();
}

void WelcomePage::tryDemo()
{
    // The name is copied because hideDeviceDetail clears detailDeviceName.
    const auto name = detailDeviceName;
    hideDeviceDetail();
    if (onDemoRequested)
        onDemoRequested (name);
}

void WelcomePage::setCardFirmwareText (const juce::String& text, bool known)
{
    detailCard.firmwareText = text;
    detailCard.firmwareKnown = known;
    detailCard.repaint();
}

// Tries the cheapest source first: a model without cloud names has no version, a cached version is
// shown at once, and only then is the source asked.
void WelcomePage::updateDetailFirmwareText (const Zandorvik::Device& device)
{
    const auto& model = device.cloudmodel;
    if (device.cloudfamily.isEmpty() || model.isEmpty())
    {
        setCardFirmwareText ("Not available", false);
        return;
    }

    const auto cached = firmwarePreviewCache.find (model);
    if (cached != firmwarePreviewCache.end())
    {
        setCardFirmwareText (cached->second, true);
        return;
    }

    if (firmwarePreviews == nullptr || ! firmwarePreviews->canAsk())
    {
        setCardFirmwareText ("Not available", false);
        return;
    }

    setCardFirmwareText ("Checking...", false);
    // One request per model is enough: a card reopened while it is in flight shows "Checking..."
    // and is filled by that answer.
    if (pendingFirmwarePreviews.contains (model))
        return;

    pendingFirmwarePreviews.add (model);
    firmwarePreviews->requestLatestFirmware (device.cloudfamily, model);
    // A model still pending after the timeout is treated as a failed lookup. The SafePointer
    // covers a page destroyed in the meantime, and the model name is captured as a copy.
    Scheduler::get().callAfterDelay (firmwareAnswerTimeoutMs, [page = juce::Component::SafePointer<WelcomePage> (this), model]
    {
        if (page != nullptr && page->pendingFirmwarePreviews.contains (model))
            page->handleFirmwarePreviewResult (model, {});
    });
}

// An empty version text means failure. It isn't cached, so reopening the card asks again, whereas
// a version for a model no longer on show is still kept for later.
void WelcomePage::handleFirmwarePreviewResult (const juce::String& cloudModel, const juce::String& versionText)
{
    pendingFirmwarePreviews.removeString (cloudModel);
    if (versionText.isNotEmpty())
        firmwarePreviewCache[cloudModel] = versionText;
    if (cloudModel != detailCloudModel)
        return;

    if (versionText.isNotEmpty())
        setCardFirmwareText (versionText, true);
    else
        setCardFirmwareText ("Not available", false);
}
