#include "app/MainComponent.h"

#include "app/AboutPanel.h"
#include "app/DemoModeBanner.h"
#include "app/MainNavigationBar.h"
#include "core/CoreController.h"
#include "librarian/LibrarianPanel.h"
#include "librarian/LibrarianYF35Panel.h"
#include "samples/SampleController.h"
#include "samples/SamplePanel.h"
#include "sequencer/SequnecerPanel.h"
#include "settings/AtrophyPanel.h"
#include "settings/CalibrationPanel.h"
#include "settings/GeneralController.h"
#include "settings/GeneralPanel.h"
#include "settings/PatchSettingsPanel.h"
#include "settings/PolyChainPanel.h"
#include "settings/PresetWindow.h"
#include "update/UpdateController.h"
#include "update/UpdatePanel.h"
#include "wavetables/WavePresetController.h"
#include "wavetables/WavePresetPanel.h"
#include "wavetables/WavetableController.h"
#include "wavetables/WavetablePanel.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr int bannerHeight = 32;

/** The controllers whose broadcasts can show the busy overlay. */
juce::Array<juce::ChangeBroadcaster*> busyBroadcasters (CoreController& core)
{
    juce::Array<juce::ChangeBroadcaster*> sources;
    for (juce::ChangeBroadcaster* source : std::initializer_list<juce::ChangeBroadcaster*> {
             core.generalController.get(), core.sampleController.get(), core.wavetableController.get(),
             core.wavePresetController.get() })
        if (source != nullptr)
            sources.add (source);
    return sources;
}
} // namespace

MainComponent::MainComponent()
{
    setSize (960, 600);
    busyOverlay.setVisible (false);
    addChildComponent (busyOverlay);

    navigationBar = std::make_unique<MainNavigationBar>();
    navigationBar->setBounds (0, 0, 160, 600);
    navigationBar->setButtonListener (this);
    navigationBar->setCollapsed (true);
    addAndMakeVisible (*navigationBar);

    auto& core = *CoreController::getInstance();
    core.addChangeListener (this);
    buildFixedPages();

    if (core.demoMode)
    {
        demoBanner = std::make_unique<DemoModeBanner>();
        demoBanner->onExit = [this] { leaveToWelcome(); };
        addAndMakeVisible (*demoBanner);
    }

    tooltipWindow = std::make_unique<juce::TooltipWindow> (this, 700);
    hideAllPanels();
    resized();
}

MainComponent::~MainComponent()
{
    stopTimer();
    auto& core = *CoreController::getInstance();
    core.removeChangeListener (this);
    if (watchedUpdateController != nullptr && watchedUpdateController == core.updateController.get())
        watchedUpdateController->removeChangeListener (this);
    watchedUpdateController = nullptr;
    // The controllers normally outlive this component; when they do, stop listening to them.
    for (auto* source : busyBroadcasters (core))
        source->removeChangeListener (this);

    navigationBar.reset();
    generalPanel.reset();
    patchSettingsPanel.reset();
    polyChainPanel.reset();
    calibrationPanel.reset();
    updatePanel.reset();
    presetWindow.reset();
    librarianPanel.reset();
    librarianYF35Panel.reset();
    samplePanel.reset();
    atrophyPanel.reset();
    wavetablePanel.reset();
    wavePresetPanel.reset();
    aboutPanel.reset();
    sequencerPanel.reset();
    pages.clear();
    tooltipWindow.reset();
    demoBanner.reset();
}

void MainComponent::addPage (juce::Component& page)
{
    page.setBounds (160, 0, 800, 600);
    addAndMakeVisible (page);
    pages.add (&page);
}

void MainComponent::buildFixedPages()
{
    auto& core = *CoreController::getInstance();
    auto build = [this] (auto& member, bool present)
    {
        if (! present)
            return;
        member = std::make_unique<typename std::decay_t<decltype (member)>::element_type>();
        addPage (*member);
    };
    build (generalPanel, core.hasGeneral);
    build (patchSettingsPanel, core.hasPatchSettings);
    build (polyChainPanel, core.hasPolychain);
    build (calibrationPanel, core.hasCalibration);
    build (updatePanel, core.hasUpdate);
    build (samplePanel, core.hasSample);
    build (atrophyPanel, core.hasAtrophy);
    build (wavetablePanel, core.hasWavetable);
    build (wavePresetPanel, core.hasWavePreset);
    build (aboutPanel, true);

    for (auto* source : busyBroadcasters (core))
        source->addChangeListener (this);
}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}

void MainComponent::resized()
{
    const int navigation = juce::roundToInt (navigationWidth);
    if (navigationBar != nullptr)
        navigationBar->setBounds (0, 0, navigation, getHeight());
    auto content = getLocalBounds().withTrimmedLeft (navigationBar != nullptr ? navigation : 0);

    if (demoBanner != nullptr)
    {
        demoBanner->setBounds (content.removeFromTop (juce::jmin (content.getHeight(), bannerHeight)));
        demoBanner->toFront (false);
    }

    for (juce::Component* page : std::initializer_list<juce::Component*> {
             generalPanel.get(), patchSettingsPanel.get(), polyChainPanel.get(), calibrationPanel.get(),
             updatePanel.get(), samplePanel.get(), atrophyPanel.get(), wavetablePanel.get(),
             wavePresetPanel.get(), aboutPanel.get(), sequencerPanel.get(), librarianPanel.get(),
             librarianYF35Panel.get() })
        if (page != nullptr)
            page->setBounds (content);
}

void MainComponent::hideAllPanels()
{
    for (auto* page : pages)
        if (page != nullptr)
            page->setVisible (false);

    auto& core = *CoreController::getInstance();
    // Acknowledgements that arrive later no longer go to a page's exchange.
    if (auto* general = core.generalController.get())
        general->awaitingDrumAck = false;
    if (auto* sample = core.sampleController.get())
        sample->awaitingStatus = false;
}
