/*
 * Shows one of three sample pages below a header with a page selector and the backup and restore
 * buttons. The selector hands its index to the sample controller; the panel listens to that
 * controller and lays itself out from its currentState, so the controller and not the selector
 * decides which page is seen.
 */
#include "samples/SamplePanel.h"

#include "core/CoreController.h"
#include "samples/SampleController.h"
#include "widgets/ThemeColours.h"

namespace
{
// Null when there is no core or it holds no sample controller, so callers test the result each
// time and do not keep the pointer.
SampleController* controller()
{
    auto* core = CoreController::getInstanceIfExists();
    return core != nullptr ? core->sampleController.get() : nullptr;
}

juce::FlexBox row (juce::FlexBox::JustifyContent justify)
{
    juce::FlexBox box;
    box.flexDirection = juce::FlexBox::Direction::row;
    box.justifyContent = justify;
    return box;
}
} // namespace

SamplePanel::SamplePanel()
    : mainBox (juce::FlexBox::Direction::column, juce::FlexBox::Wrap::noWrap, juce::FlexBox::AlignContent::flexStart,
               juce::FlexBox::AlignItems::flexStart, juce::FlexBox::JustifyContent::flexStart),
      headerBox (row (juce::FlexBox::JustifyContent::spaceAround)),
      selectorBox (row (juce::FlexBox::JustifyContent::flexStart)),
      buttonBox (row (juce::FlexBox::JustifyContent::flexEnd))
{
    using namespace Zandorvik;
    for (auto* button : { &backupButton, &restoreButton })
    {
        button->setColour (juce::TextButton::buttonColourId, themeColour600);
        button->setColour (juce::TextButton::buttonOnColourId, themeColour600);
        button->setColour (juce::TextButton::textColourOffId, greyColour1000);
        button->setSize (100, 30);
    }
    subPageSelector.setSize (315, 30);
    headerLine.setSize (100, 1);

    // The pages get a size here but no parent; performLayoutUpdate adds the chosen one.
    for (juce::Component* page : { (juce::Component*) &singlePage, (juce::Component*) &multiplePage, (juce::Component*) &librarianPage })
        page->setSize (720, 580);
    multiplePage.setVisible (false);
    librarianPage.setVisible (false);

    // These two boxes are filled once, since their items do not depend on the panel's size;
    // headerBox and mainBox are filled again at each layout.
    selectorBox.items.add (juce::FlexItem (subPageSelector).withMinWidth (315.0f).withMinHeight (30.0f).withMargin ({ 0, 0, 0, 10 }));
    buttonBox.items.add (juce::FlexItem (backupButton).withMinWidth (100.0f).withMinHeight (30.0f).withMargin ({ 0, 5, 0, 0 }));
    buttonBox.items.add (juce::FlexItem (restoreButton).withMinWidth (100.0f).withMinHeight (30.0f).withMargin ({ 0, 10, 0, 0 }));

    addAndMakeVisible (subPageSelector);
    addAndMakeVisible (backupButton);
    addAndMakeVisible (restoreButton);
    addAndMakeVisible (headerLine);

    subPageSelector.onSelect = [] (int index) {
        if (auto* sample = controller())
            sample->setCurrentState (index);
    };
    backupButton.onClick = [this] { startBackup(); };
    restoreButton.onClick = [this] { startRestore(); };

    if (auto* sample = controller())
    {
        // Listen before setting the state, so that a change message caused by it finds the panel
        // registered.
        sample->addChangeListener (this);
        sample->setCurrentState (0);
    }
}

SamplePanel::~SamplePanel()
{
    // The broadcaster holds a plain pointer to the panel, which must be removed before the panel
    // goes.
    if (auto* sample = controller())
        sample->removeChangeListener (this);
}

void SamplePanel::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}

void SamplePanel::resized()
{
    performLayoutUpdate();
}

void SamplePanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    performLayoutUpdate();
}

void SamplePanel::performLayoutUpdate()
{
    auto* sample = controller();
    if (sample == nullptr)
        return;
    const int state = sample->currentState;
    const auto w = (float) getWidth(), h = (float) getHeight();

    // Without clearing, each layout would add the header and the page once more.
    mainBox.items.clear();
    headerBox.items.clear();
    // Each half asks for 0.45 of the width: at 800 that is 360 twice, and spaceAround shares out
    // the other 80. The item refers to selectorBox without copying it, so the box must outlive the
    // layout.
    headerBox.items.add (juce::FlexItem (selectorBox).withMinWidth (0.45f * w).withMinHeight (30.0f).withMargin ({ 20, 0, 0, 0 }));
    headerBox.items.add (juce::FlexItem (buttonBox).withMinWidth (0.45f * w).withMinHeight (30.0f).withMargin ({ 20, 0, 0, 0 }));
    mainBox.items.add (juce::FlexItem (headerBox).withMinWidth (w).withMinHeight (30.0f).withMargin ({ 10, 0, 0, 0 }));
    mainBox.items.add (juce::FlexItem (headerLine).withMinWidth (w - 40.0f).withMinHeight (1.0f).withMargin ({ 30, 20, 0, 20 }));

    // Take all pages off first, so that at most one is a child afterwards. This does not delete
    // them, as they are members, and does nothing for a page that is not a child.
    for (juce::Component* page : { (juce::Component*) &singlePage, (juce::Component*) &multiplePage, (juce::Component*) &librarianPage })
        removeChildComponent (page);
    headerLine.setVisible (true);

    // The two differ when the state was set by something other than a click on the selector.
    if (subPageSelector.selectedIndex != state)
    {
        subPageSelector.selectedIndex = state;
        subPageSelector.repaint();
    }

    juce::Component* const pages[] = { &singlePage, &multiplePage, &librarianPage };
    // A state outside 0 to 2 leaves the header with no page below it.
    if (state >= 0 && state < 3)
    {
        auto& page = *pages[state];
        // addChildComponent leaves visibility alone, so a page hidden in the constructor must be
        // made visible here.
        page.setVisible (true);
        addChildComponent (page);
        // The first page asks for a minimum height taken from the panel's, 580 at a height of 600;
        // the others take the height that is left.
        if (state == 0)
            mainBox.items.add (juce::FlexItem (page).withMinWidth (w).withMinHeight (h - 20.0f).withMargin ({ 10, 0, 0, 0 }));
        else
            mainBox.items.add (juce::FlexItem (page).withFlex (1.0f).withMinWidth (w - 20.0f).withMargin (10.0f));
    }
    mainBox.performLayout (juce::Rectangle<float> (0.0f, 0.0f, w, h));
}

//==============================================================================
void SamplePanel::startBackup()
{
    auto* core = CoreController::getInstanceIfExists();
    if (core == nullptr || core->rejectInDemo ("Sample backup"))
        return;
    if (auto* sample = controller())
        sample->startBackup();
}

void SamplePanel::startRestore()
{
    auto* core = CoreController::getInstanceIfExists();
    // Tested before the dialog opens, so that no file is chosen in vain.
    if (core == nullptr || core->rejectInDemo ("Sample restore"))
        return;
    openARSFile();
}

void SamplePanel::openARSFile()
{
    FileChooserSink::Request request;
    request.title = "Choose a file to open...";
    // juce::File expects an absolute path, so an empty or relative lastPath gives an empty start
    // folder instead.
    if (auto* core = CoreController::getInstanceIfExists())
        request.startFolder = juce::File::isAbsolutePath (core->lastPath) ? juce::File (core->lastPath) : juce::File();
    request.pattern = "*.ars";
    // The panel may be gone when the choice arrives, so the callback looks up core and controller
    // itself and needs the panel just to release the chooser.
    juce::Component::SafePointer<SamplePanel> safe (this);
    FileChooserSink::get().choose (restoreChooser, request, [safe] (const juce::File& chosen) {
        // An empty File clears the stored path, and the existsAsFile test below keeps it from
        // being restored.
        if (auto* core = CoreController::getInstanceIfExists())
            core->setLastPath (chosen == juce::File() ? juce::String() : chosen.getParentDirectory().getFullPathName());
        if (auto* sample = controller(); sample != nullptr && chosen.existsAsFile())
            sample->restoreFromFile (chosen);
        if (safe != nullptr)
            safe->restoreChooser.reset();
    });
}
