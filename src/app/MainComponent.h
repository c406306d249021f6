#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/CoreController.h"
#include "widgets/CustomProgressBar.h"

class MainNavigationBar;
class GeneralPanel;
class PatchSettingsPanel;
class PolyChainPanel;
class CalibrationPanel;
class UpdatePanel;
class PresetWindow;
class LibrarianPanel;
class LibrarianYF35Panel;
class WavePresetPanel;
class WavetablePanel;
class SamplePanel;
class AtrophyPanel;
class AboutPanel;
class SequnecerPanel;
class DemoModeBanner;
class UpdateController;

/** The device window's content: the navigation column and one page per function of the open
    device (connected or demo), switched on the navigation entries behind the update and
    librarian gates. Built while the core holds the device's controllers. */
class MainComponent : public juce::Component,
                      private juce::Button::Listener,
                      private juce::ChangeListener,
                      private juce::Timer
{
public:
    MainComponent();
    ~MainComponent() override;

    // Services of the device window; each call site checks that the callback is set.
    std::function<void()> onBackToWelcome;
    std::function<void (bool fill)> onFullScreenRequest;
    std::function<void (bool collapsed)> onNavigationCollapsedChanged;
    std::function<void (bool wide)> onWidePageChanged;
    std::function<void (bool locked)> onWindowSizeLockChanged;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Hides every page and stops the work only a visible page needs. */
    void hideAllPanels();
    /** The first page when the window opens: the firmware page when the device needs it,
        else the first navigation entry. */
    void showStartPage();
    /** The device window's toggle: animates the column between 50 and 160 px. */
    void toggleNavigationColumn();
    /** What a click on the navigation entry with this id does, gates first. */
    void navigate (const juce::String& id);
    /** Leaves the device for the welcome window (Back, "Exit Demo"). */
    void leaveToWelcome();

    /** Selects the entry with this id, hides the pages and shows this one; nothing without a page. */
    void showPage (juce::Component* page, const juce::String& selectedId);
    void showUpdatePage (bool refresh);
    void gotoSequnecerWindow();
    void gotoPresetWindow();
    /** 0 the librarian, 1 the YF-35 librarian; other values by their parity. */
    void gotoLibrarianWindow (int which);
    void showMandatoryFirmwareUpdateAlert();
    /** Builds the sequencer page for the device's sequencer type. */
    void generateSequnecerPanel();

    std::unique_ptr<MainNavigationBar> navigationBar;
    std::unique_ptr<GeneralPanel> generalPanel;
    std::unique_ptr<PatchSettingsPanel> patchSettingsPanel;
    std::unique_ptr<PolyChainPanel> polyChainPanel;
    std::unique_ptr<CalibrationPanel> calibrationPanel;
    std::unique_ptr<UpdatePanel> updatePanel;
    std::unique_ptr<PresetWindow> presetWindow;
    std::unique_ptr<LibrarianPanel> librarianPanel;
    std::unique_ptr<LibrarianYF35Panel> librarianYF35Panel;
    std::function<void()> leaveSequencerPage, leaveLibrarianPage;
    std::unique_ptr<WavePresetPanel> wavePresetPanel;
    std::unique_ptr<WavetablePanel> wavetablePanel;
    std::unique_ptr<SamplePanel> samplePanel;
    std::unique_ptr<AtrophyPanel> atrophyPanel;
    std::unique_ptr<AboutPanel> aboutPanel;
    std::unique_ptr<SequnecerPanel> sequencerPanel;
    CustomProgressBar busyOverlay { CoreController::getInstance()->busyProgress,
                                    [] { return CoreController::getInstance()->busyText; } };
    std::unique_ptr<DemoModeBanner> demoBanner;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    /** Every page built so far, in the order of building. */
    juce::Array<juce::Component*> pages;

    float navigationWidth = 50.0f;
    float navigationStartWidth = 50.0f;
    float navigationTargetWidth = 50.0f;
    double navigationAnimationStart = 0.0;
    bool navigationCollapsed = true;
    bool widePageShown = false;
    bool mandatoryAlertShown = false;
    /** The window fills its display and keeps its size for the sequencer page. */
    bool sequencerFillActive = false;
    UpdateController* watchedUpdateController = nullptr;

private:
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void timerCallback() override;

    void buildFixedPages();
    void addPage (juce::Component& page);
    void runPageAction (const juce::String& id);
    bool passesGates (const juce::String& id);
    void takeWidePageState (const juce::String& id);
    void enforceMandatoryUpdate();
    /** Goes to the first entry other than the one of the page being left, at once. */
    void showFirstPage (const juce::String& leftId = {});
    void watchUpdateController();
    void updateBusyOverlay();
    void collapseNavigationColumn();
    void startNavigationAnimation (float targetWidth);
    /** Gives the window back its bounds and size from before the sequencer page. */
    void endSequencerFill();
    void leavePageFromInside (const juce::String& id);
    bool updateRequired() const;
    juce::String connectedModelName() const;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MainComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
