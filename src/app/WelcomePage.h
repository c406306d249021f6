#pragma once

#include <map>

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/AppUpdateRow.h"
#include "app/DeviceDetailCard.h"
#include "app/DeviceGridView.h"
#include "app/DeviceRow.h"
#include "app/FirmwarePreviewSource.h"
#include "app/SegmentedSelector.h"
#include "app/SidePanelScrim.h"
#include "app/WelcomeSidePanel.h"
#include "core/CoreController.h"
#include "widgets/FadingImageComponent.h"
#include "widgets/WaveformDisplay.h"

/** The content of the welcome window (960 x 600).

    Without an instrument it browses the supported models, as a carousel or as a grid, with a
    detail card per model from which its demo starts; with instruments present it shows the one
    device, or a row with "Get Started" per device. A side panel holds the display mode and the
    application-update row.

    The welcome window sets onDemoRequested and onConnectRequested, listens to the page's change
    messages (sent after every handled core message), makes the page a listener of the core,
    starts the carousel (`startCarousel`) and stops it when it connects or opens a demo.
*/
class WelcomePage : public juce::Component,
                    public juce::ChangeListener,
                    public juce::ChangeBroadcaster,
                    public juce::Timer
{
public:
    static constexpr int pageWidth = 960, pageHeight = 600;
    static constexpr int carouselIntervalMs = 3000;
    static constexpr int firmwareAnswerTimeoutMs = 30000;

    /** @param modelCount        the registry size (0 when the registry is not loaded)
        @param firmwarePreviews  where the detail card's firmware versions come from; nullptr for the
                                 core's cloud client, when it has one */
    explicit WelcomePage (int modelCount, FirmwarePreviewSource* firmwarePreviews = nullptr);
    ~WelcomePage() override;

    /** Called with a model's device name when the user chooses "Try Demo". */
    std::function<void (const juce::String&)> onDemoRequested;
    /** Called with a detected device's index (MIDI outputs first, then serial devices). */
    std::function<void (int)> onConnectRequested;

    /** Starts the carousel when it is the display mode, is not running and has pictures. */
    void startCarousel();
    void stopCarousel() { stopTimer(); }
    /** Brings the side-panel button, the side panel with its scrim and the detail card with its
        scrim to the front, in that order, above anything the window added. */
    void bringOverlaysToFront();

    /** A picture file through the image cache, or the gear for an empty, missing, folder or undecodable path. */
    static juce::Image loadIntroImage (const juce::String& path);
    /** "3 / 12": the position of a carousel index among the pictures. */
    juce::String buildCounterText (int index) const;

    void applyNoDeviceDisplayMode();
    /** The way back to the no-device view: clears the device view and shows the carousel or the grid. */
    void showCarouselState();
    /** The display-mode choice (0 carousel, 1 grid), as the side panel's selector makes it. */
    void setDisplayMode (int mode);
    void setSidePanelOpen (bool open);

    /** Known MIDI outputs or serial devices are present. */
    bool hasConnectedDevices() const;
    void showConnectedDeviceUI();
    void clearConnectedDeviceUI();
    void addDeviceRow (const juce::String& name, int index);

    /** Fills the detail card for the model at this index of introDeviceNames and fades it in. */
    void showDeviceDetail (int index);
    void hideDeviceDetail();
    void updateDetailFirmwareText (const Zandorvik::Device& device);
    void handleFirmwarePreviewResult (const juce::String& cloudModel, const juce::String& versionText);

    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    WaveformDisplay background;
    int modelCount;
    int carouselIndex = 0;
    bool firstSlideInFront = true;
    juce::Array<juce::String> introImagePaths;
    juce::StringArray introDeviceNames;
    juce::StringArray shownConnectedNames;
    FadingImageComponent slideA, slideB;
    juce::Label slideNameLabel, counterLabel, hintLabel;
    juce::ComponentAnimator slideAnimator;
    juce::ImageComponent connectedImage;
    juce::Label connectedNameLabel;
    juce::Component rowsContent;
    juce::Viewport rowsViewport;
    juce::FlexBox deviceRowLayout;
    juce::OwnedArray<DeviceRow> deviceRows;
    DeviceGridView grid;
    /** 0 carousel, 1 grid; not kept between runs. */
    int displayMode = 0;
    juce::DrawableButton sidePanelButton { "sidePanelButton", juce::DrawableButton::ImageFitted };
    SidePanelScrim sidePanelScrim;
    WelcomeSidePanel sidePanel;
    juce::ComponentAnimator overlayAnimator;
    bool sidePanelOpen = false;
    SegmentedSelector displayModeSelector { "Carousel", "Grid" };
    AppUpdateRow updateRow;
    SidePanelScrim detailScrim;
    DeviceDetailCard detailCard;
    juce::String detailDeviceName;
    juce::String detailCloudModel;
    /** Cloud model to the latest firmware version received since the page was built. */
    std::map<juce::String, juce::String> firmwarePreviewCache;
    /** Cloud models whose latest-firmware lookup is in flight. */
    juce::StringArray pendingFirmwarePreviews;

private:
    void buildNoDeviceView();
    void buildOverlays();
    void hideNoDeviceView();
    void showNamesOfConnectedDevices (const juce::StringArray& names);
    void takeFirmwarePreview();
    void tryDemo();
    void stepCarousel();
    bool isCarouselClickable (juce::Point<int> position) const;
    void setCardFirmwareText (const juce::String& text, bool known);

    /** The connected-device view's names: the known MIDI outputs, then the serial devices. */
    juce::StringArray namesOfPresentDevices() const;

    juce::WeakReference<CoreController> core;
    std::unique_ptr<FirmwarePreviewSource> cloudPreview;
    FirmwarePreviewSource* firmwarePreviews = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WelcomePage)
};
