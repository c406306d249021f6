/*
 * Builds the device window's content, lays it out, hides its pages and takes it down again. The
 * table of function pages drives the work: its rows say which pages are built at the start, which
 * controllers are listened to and what must stop when the pages are hidden. Pages built later join
 * the same list through addPage, so layout and hiding reach them without further code.
 */
#include "app/MainComponent.h"

#include <algorithm>

#include "app/AboutPanel.h"
#include "app/DemoModeBanner.h"
#include "app/FunctionPage.h"
#include "app/MainNavigationBar.h"
#include "core/CoreController.h"
#include "librarian/LibrarianPanel.h"
#include "librarian/LibrarianYF35Panel.h"
#include "samples/SamplePanel.h"
#include "sequencer/SequnecerPanel.h"
#include "settings/AtrophyPanel.h"
#include "settings/CalibrationPanel.h"
#include "settings/GeneralPanel.h"
#include "settings/PatchSettingsPanel.h"
#include "settings/PolyChainPanel.h"
#include "settings/PresetWindow.h"
#include "update/UpdateController.h"
#include "update/UpdatePanel.h"
#include "wavetables/WavePresetPanel.h"
#include "wavetables/WavetablePanel.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr int bannerHeight = 32;

/** The controllers whose broadcasts can show the busy overlay. */
juce::Array<juce::ChangeBroadcaster*> busyBroadcasters (CoreController& core)
{
    // A row adds nothing when it names no source, or when its source function returns null for the
    // present core.
    juce::Array<juce::ChangeBroadcaster*> sources;
    for (auto& row : FunctionPage::all())
        if (row.busySource != nullptr)
            if (auto* source = row.busySource (core))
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
    // The timer goes first, because its callback lays out the bar and the pages that are about to
    // be destroyed.
    stopTimer();
    auto& core = *CoreController::getInstance();
    core.removeChangeListener (this);
    // The remembered pointer is compared before it is used: if the core no longer holds that
    // controller, it may be gone and must not be called.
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
    // The list owns nothing. The panels it points to were destroyed just above, so from here on
    // nothing may walk the old entries.
    pages.clear();
    tooltipWindow.reset();
    demoBanner.reset();
}

void MainComponent::addPage (juce::Component& page)
{
    // Hidden until its entry shows it: a component laid out while showing asks the window
    // system whether the window is minimised at every move.
    page.setBounds (160, 0, 800, 600);
    addChildComponent (page);
    pages.add (&page);
}

void MainComponent::buildFixedPages()
{
    std::vector<const FunctionPage*> fixed;
    for (auto& row : FunctionPage::all())
        if (row.makePage != nullptr && row.isPresent())
            fixed.push_back (&row);
    // The table is in navigation order, while pages are created and listed by buildOrder. Rows
    // with orders 3, 1, 2 are built as 1, 2, 3, and rows with equal orders keep their table order.
    std::stable_sort (fixed.begin(), fixed.end(), [] (auto* a, auto* b) { return a->buildOrder < b->buildOrder; });
    for (auto* row : fixed)
        addPage (*row->makePage (*this));

    for (auto* source : busyBroadcasters (*CoreController::getInstance()))
        source->addChangeListener (this);
}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}

void MainComponent::resized()
{
    // The animated width is fractional and is rounded once, so that column and pages meet without
    // a gap. In a window 960 px wide with the column at 50, the pages start at 50 and are 910
    // wide.
    const int navigation = juce::roundToInt (navigationWidth);
    if (navigationBar != nullptr)
        navigationBar->setBounds (0, 0, navigation, getHeight());
    auto content = getLocalBounds().withTrimmedLeft (navigationBar != nullptr ? navigation : 0);

    if (demoBanner != nullptr)
    {
        // The banner takes its strip off the content before the pages get the rest: of a height of
        // 600 they keep 568. With less than 32 px left the banner takes what there is.
        demoBanner->setBounds (content.removeFromTop (juce::jmin (content.getHeight(), bannerHeight)));
        demoBanner->toFront (false);
    }

    for (auto* page : pages)
        page->setBounds (content);
}

void MainComponent::hideAllPanels()
{
    for (auto* page : pages)
        if (page != nullptr)
            page->setVisible (false);

    // The hide actions run for every row that has one, whichever page was visible, so they also
    // run when no page was showing.
    auto& core = *CoreController::getInstance();
    for (auto& row : FunctionPage::all())
        if (row.hide != nullptr)
            row.hide (core);
}
