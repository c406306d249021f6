#include "app/WelcomePage.h"

#include <algorithm>
#include <array>

#include "app/CloudFirmwarePreview.h"
#include "app/WelcomeDrawings.h"
#include "cloud/KelvorinthCloud.h"
#include "core/Scheduler.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr int slideWidth = 480, slideHeight = 270, slideTop = 72;
constexpr int fadeMs = 700;
constexpr int panelSlideMs = 250, panelHideDelayMs = 280;
constexpr int sidePanelItemHeight = 30;

void styleLabel (juce::Label& label, float height, bool bold, juce::Colour colour)
{
    label.setFont (juce::Font (height, bold ? juce::Font::bold : juce::Font::plain));
    label.setColour (juce::Label::textColourId, colour);
    label.setJustificationType (juce::Justification::centred);
}

void cancelAnimations (juce::ComponentAnimator& animator, std::initializer_list<juce::Component*> components)
{
    for (auto* component : components)
        animator.cancelAnimation (component, false);
}
} // namespace

WelcomePage::WelcomePage (int numberOfModels, FirmwarePreviewSource* previewSource)
    : modelCount (numberOfModels), core (CoreController::getInstance())
{
    setSize (pageWidth, pageHeight);
    setOpaque (true); // it fills itself: nothing behind it needs drawing

    for (const auto& path : core->getSupportedDevicesImagePath())
        introImagePaths.add (path);
    if (core->registryLoaded)
        for (const auto& device : core->deviceList)
            if (device.introimg.isNotEmpty())
                introDeviceNames.add (device.devicename);

    addAndMakeVisible (background);
    buildNoDeviceView();
    buildOverlays();
    background.cacheContentAbove ({ &slideA, &slideB, &slideNameLabel, &counterLabel, &hintLabel, &connectedImage,
                                  &connectedNameLabel, &rowsViewport, &grid, &sidePanelButton, &sidePanelScrim, &sidePanel,
                                  &detailScrim, &detailCard });

    firmwarePreviews = previewSource;
    if (firmwarePreviews == nullptr && core->cloudClient != nullptr)
    {
        cloudPreview = std::make_unique<CloudFirmwarePreview> (*core->cloudClient);
        firmwarePreviews = cloudPreview.get();
    }
    if (firmwarePreviews != nullptr)
        firmwarePreviews->changes().addChangeListener (this);
}

WelcomePage::~WelcomePage()
{
    stopTimer();
    // The core's cloud client may already be gone at shutdown.
    if (firmwarePreviews != nullptr && (cloudPreview == nullptr || core != nullptr))
        firmwarePreviews->changes().removeChangeListener (this);
    if (core != nullptr)
        core->removeChangeListener (this);
}

void WelcomePage::buildNoDeviceView()
{
    for (auto* slide : { &slideA, &slideB })
    {
        slide->setInterceptsMouseClicks (false, false);
        slide->setImagePlacement (juce::RectanglePlacement::centred);
    }
    if (! introImagePaths.isEmpty())
        slideA.setImage (loadIntroImage (introImagePaths.getFirst()));
    addAndMakeVisible (slideA);
    addAndMakeVisible (slideB);
    slideB.setAlpha (0.0f);

    styleLabel (slideNameLabel, 16.0f, true, Zandorvik::greyColour300);
    styleLabel (counterLabel, 12.0f, false, Zandorvik::greyColour600);
    styleLabel (hintLabel, 13.0f, false, Zandorvik::greyColour600);
    slideNameLabel.setText (introDeviceNames[0], juce::dontSendNotification);
    counterLabel.setText (buildCounterText (0), juce::dontSendNotification);
    hintLabel.setText ("Connect a supported device to get started", juce::dontSendNotification);
    addAndMakeVisible (slideNameLabel);
    addAndMakeVisible (counterLabel);
    addAndMakeVisible (hintLabel);

    connectedImage.setInterceptsMouseClicks (false, false);
    connectedImage.setImagePlacement (juce::RectanglePlacement::centred);
    styleLabel (connectedNameLabel, 16.0f, true, Zandorvik::greyColour300);
    addChildComponent (connectedImage);
    addChildComponent (connectedNameLabel);

    deviceRowLayout.flexDirection = juce::FlexBox::Direction::column;
    deviceRowLayout.flexWrap = juce::FlexBox::Wrap::noWrap;
    deviceRowLayout.alignContent = juce::FlexBox::AlignContent::center;
    deviceRowLayout.alignItems = juce::FlexBox::AlignItems::stretch;
    deviceRowLayout.justifyContent = juce::FlexBox::JustifyContent::flexStart;
    rowsViewport.setViewedComponent (&rowsContent, false);
    rowsViewport.setScrollBarsShown (true, false);
    rowsViewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
    rowsViewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colours::transparentBlack);
    addChildComponent (rowsViewport);

    grid.setDevices (introImagePaths, introDeviceNames);
    addChildComponent (grid);
    displayMode = 0;
    applyNoDeviceDisplayMode();
}

void WelcomePage::buildOverlays()
{
    auto sliders = WelcomeDrawings::createSlidersIcon();
    sidePanelButton.setImages (sliders.get());
    sidePanelButton.setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
    sidePanelButton.setTooltip ("Open panel");
    sidePanelButton.onClick = [this] { setSidePanelOpen (true); };
    addAndMakeVisible (sidePanelButton);

    sidePanelScrim.onClick = [this] { setSidePanelOpen (false); };
    sidePanel.onClose = [this] { setSidePanelOpen (false); };
    addChildComponent (sidePanelScrim);
    addChildComponent (sidePanel);

    displayModeSelector.firstButton.setToggleState (true, juce::dontSendNotification);
    displayModeSelector.onChange = [this] (int index) { setDisplayMode (index == 1 ? 1 : 0); };
    sidePanel.addItem (displayModeSelector, sidePanelItemHeight);
    sidePanel.addItem (updateRow, sidePanelItemHeight);

    grid.onDeviceSelected = [this] (int index) { showDeviceDetail (index); };

    detailScrim.onClick = [this] { hideDeviceDetail(); };
    detailCard.onClose = [this] { hideDeviceDetail(); };
    detailCard.onTryDemo = [this] { tryDemo(); };
    addChildComponent (detailScrim);
    addChildComponent (detailCard);

    resized();
}

//==============================================================================
juce::Image WelcomePage::loadIntroImage (const juce::String& path)
{
    if (path.isNotEmpty() && juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile())
    {
        auto image = juce::ImageCache::getFromFile (juce::File (path));
        if (image.isValid())
            return image;
    }
    return WelcomeDrawings::renderGear (slideWidth, slideHeight);
}

juce::String WelcomePage::buildCounterText (int index) const
{
    // Nothing to count: no position either.
    if (introImagePaths.isEmpty())
        return "0 / 0";
    return juce::String (index + 1) + " / " + juce::String (introImagePaths.size());
}

void WelcomePage::startCarousel()
{
    if (displayMode == 0 && ! isTimerRunning() && ! introImagePaths.isEmpty())
        startTimer (carouselIntervalMs);
}

void WelcomePage::bringOverlaysToFront()
{
    const std::array<juce::Component*, 5> overlays { &sidePanelButton, &sidePanelScrim, &sidePanel, &detailScrim, &detailCard };
    const auto isOverlay = [&overlays] (juce::Component* c) { return std::find (overlays.begin(), overlays.end(), c) != overlays.end(); };
    // The children in their order, but those always on top (the tooltips), which stay above all.
    const auto children = [this]
    {
        std::vector<juce::Component*> list;
        for (auto* child : getChildren())
            if (! child->isAlwaysOnTop())
                list.push_back (child);
        return list;
    };
    const auto inFront = [&]
    {
        const auto list = children();
        return list.size() >= overlays.size() && std::equal (overlays.begin(), overlays.end(), list.end() - (long) overlays.size());
    };
    if (inFront())
        return;
    // What was put above them goes behind the overlays instead: a component that moves repaints
    // where it lies, and the scrims lie over the whole page.
    const auto list = children();
    for (auto child = std::find (list.begin(), list.end(), overlays.front()); child != list.end(); ++child)
        if (! isOverlay (*child))
            (*child)->toBehind (overlays.front());
    if (! inFront())
        for (auto* overlay : overlays)
            overlay->toFront (false);
}

void WelcomePage::applyNoDeviceDisplayMode()
{
    const bool carousel = displayMode != 1;
    for (auto* child : std::initializer_list<juce::Component*> { &slideA, &slideB, &slideNameLabel, &counterLabel })
        child->setVisible (carousel);
    grid.setVisible (! carousel);
    if (! carousel)
        grid.startThumbnailLoading();
}

void WelcomePage::showCarouselState()
{
    shownConnectedNames.clear();
    clearConnectedDeviceUI();
    applyNoDeviceDisplayMode();
    hintLabel.setVisible (true);

    if (displayMode == 1)
    {
        stopTimer();
        cancelAnimations (slideAnimator, { &slideA, &slideB });
        return;
    }
    if (isTimerRunning() || introImagePaths.isEmpty() || detailCard.isVisible())
        return;

    cancelAnimations (slideAnimator, { &slideA, &slideB });
    carouselIndex = 0;
    firstSlideInFront = true;
    slideA.setAlpha (1.0f);
    slideB.setAlpha (0.0f);
    slideA.setImage (loadIntroImage (introImagePaths.getFirst()));
    if (! introDeviceNames.isEmpty())
        slideNameLabel.setText (introDeviceNames[0], juce::dontSendNotification);
    counterLabel.setText (buildCounterText (0), juce::dontSendNotification);
    startTimer (carouselIntervalMs);
}

void WelcomePage::setDisplayMode (int mode)
{
    if (mode == displayMode)
        return;
    displayMode = mode;
    (mode == 1 ? displayModeSelector.secondButton : displayModeSelector.firstButton).setToggleState (true, juce::dontSendNotification);
    // While devices are present the choice waits for the next return to the no-device view.
    if (! hasConnectedDevices())
        showCarouselState();
}

//==============================================================================
void WelcomePage::timerCallback()
{
    if (hasConnectedDevices())
    {
        hideNoDeviceView();
        hideDeviceDetail();
        showConnectedDeviceUI();
        stopTimer();
        return;
    }
    stepCarousel();
}

void WelcomePage::stepCarousel()
{
    const int count = introImagePaths.size();
    if (count == 0)
        return;

    carouselIndex = (carouselIndex + 1) % count;
    auto& incoming = firstSlideInFront ? slideB : slideA;
    auto& outgoing = firstSlideInFront ? slideA : slideB;

    incoming.setImage (loadIntroImage (introImagePaths[carouselIndex]));
    incoming.setAlpha (0.0f);
    slideAnimator.animateComponent (&incoming, incoming.getBounds(), 1.0f, fadeMs, false, 0.0, 0.0);
    slideAnimator.animateComponent (&outgoing, outgoing.getBounds(), 0.0f, fadeMs, false, 0.0, 0.0);
    firstSlideInFront = ! firstSlideInFront;

    if (carouselIndex < introDeviceNames.size())
        slideNameLabel.setText (introDeviceNames[carouselIndex], juce::dontSendNotification);
    counterLabel.setText (buildCounterText (carouselIndex), juce::dontSendNotification);
}

void WelcomePage::hideNoDeviceView()
{
    for (auto* child : std::initializer_list<juce::Component*> { &slideA, &slideB, &slideNameLabel, &counterLabel, &hintLabel, &grid })
        child->setVisible (false);
}

//==============================================================================
void WelcomePage::setSidePanelOpen (bool open)
{
    if (open == sidePanelOpen)
        return;
    sidePanelOpen = open;

    const int w = getWidth(), h = getHeight();
    const juce::Rectangle<int> closedBounds (w, 0, WelcomeSidePanel::panelWidth, h);

    if (open)
    {
        sidePanelScrim.setAlpha (0.0f);
        sidePanelScrim.setVisible (true);
        sidePanel.setBounds (closedBounds);
        sidePanel.setVisible (true);
        bringOverlaysToFront();
        overlayAnimator.animateComponent (&sidePanelScrim, sidePanelScrim.getBounds(), 1.0f, panelSlideMs, false, 1.0, 0.0);
        overlayAnimator.animateComponent (&sidePanel, closedBounds.translated (-WelcomeSidePanel::panelWidth, 0), 1.0f,
                                          panelSlideMs, false, 1.0, 0.0);
        sidePanel.grabKeyboardFocus();
        return;
    }

    overlayAnimator.animateComponent (&sidePanelScrim, sidePanelScrim.getBounds(), 0.0f, panelSlideMs, false, 1.0, 0.0);
    overlayAnimator.animateComponent (&sidePanel, closedBounds, 1.0f, panelSlideMs, false, 1.0, 0.0);
    Scheduler::get().callAfterDelay (panelHideDelayMs, [page = juce::Component::SafePointer<WelcomePage> (this)]
    {
        if (page != nullptr && ! page->sidePanelOpen)
        {
            page->sidePanel.setVisible (false);
            page->sidePanelScrim.setVisible (false);
        }
    });
}

//==============================================================================
bool WelcomePage::isCarouselClickable (juce::Point<int> position) const
{
    return displayMode == 0 && slideA.isVisible() && ! detailCard.isVisible() && ! sidePanelOpen
        && slideA.getBounds().contains (position);
}

void WelcomePage::mouseMove (const juce::MouseEvent& event)
{
    setMouseCursor (isCarouselClickable (event.getPosition()) ? juce::MouseCursor::PointingHandCursor
                                                              : juce::MouseCursor::NormalCursor);
}

void WelcomePage::mouseUp (const juce::MouseEvent& event)
{
    if (isCarouselClickable (event.getPosition()) && ! event.mouseWasDraggedSinceMouseDown())
        showDeviceDetail (carouselIndex);
}

void WelcomePage::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}

void WelcomePage::resized()
{
    const int w = getWidth(), h = getHeight();
    const juce::Rectangle<int> slideBounds ((w - slideWidth) / 2, slideTop, slideWidth, slideHeight);

    background.setBounds (0, 0, w, h);
    slideA.setBounds (slideBounds);
    slideB.setBounds (slideBounds);
    slideNameLabel.setBounds (0, 356, w, 28);
    counterLabel.setBounds (0, 388, w, 20);
    hintLabel.setBounds (0, h - 52, w, 28);
    connectedImage.setBounds (slideBounds);
    connectedNameLabel.setBounds (0, 356, w, 28);
    rowsViewport.setBounds (0, 0, w, h);
    grid.setBounds (0, 48, w, juce::jmax (h - 108, 0));
    sidePanelButton.setBounds (w - 40, 12, 24, 24);
    sidePanelScrim.setBounds (0, 0, w, h);
    sidePanel.setBounds (sidePanelOpen ? w - WelcomeSidePanel::panelWidth : w, 0, WelcomeSidePanel::panelWidth, h);
}
