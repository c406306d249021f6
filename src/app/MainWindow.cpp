/*
 * Builds the device window round its content and manages its size. setContent() wires the
 * content's callbacks to the window and adds two title-bar buttons. Filling the display and
 * maximising vertically each save the bounds before changing them, in separate rectangles, and
 * take their target from userAreaOfChosenDisplay(). The callbacks capture the window by raw
 * pointer, which holds because the window owns the content and the buttons and destroys them in
 * its destructor.
 */
#include "app/MainWindow.h"

#include "app/MainComponent.h"
#include "app/TitleBarIcons.h"
#include "app/WelcomeWindow.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr int maximumSize = 99999;

std::unique_ptr<juce::DrawableButton> makeTitleBarButton (const juce::String& name,
                                                          std::unique_ptr<juce::Drawable> normal,
                                                          std::unique_ptr<juce::Drawable> pressed)
{
    auto button = std::make_unique<juce::DrawableButton> (name, juce::DrawableButton::ImageFitted);
    // DrawableButton keeps its own copies of the images, so the drawables passed in may be freed
    // on return. The hover state gets no image of its own.
    button->setImages (normal.get(), nullptr, pressed.get());
    button->setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
    button->setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
    button->setClickingTogglesState (true);
    return button;
}
} // namespace

VoxmaranthApplication::MainWindow::MainWindow (const juce::String& title)
    : juce::DocumentWindow (title, Zandorvik::greyColour900, juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton)
{
    setUsingNativeTitleBar (false);
    setTitleBarHeight (32);
    setTitleBarTextCentred (true);
}

VoxmaranthApplication::MainWindow::~MainWindow()
{
    // The buttons go first because their click handlers use the window and its content. The base
    // class must then let go of the content before it is deleted, since it holds it as non-owned.
    verticalMaximise.reset();
    navToggle.reset();
    clearContentComponent();
    content.reset();
}

void VoxmaranthApplication::MainWindow::setContent (std::unique_ptr<MainComponent> newContent)
{
    content = std::move (newContent);
    content->onFullScreenRequest = [this] (bool fill) { fillDisplay (fill); };
    setContentNonOwned (content.get(), true);
    setResizable (true, false);
    setTitleBarButtonsRequired (juce::DocumentWindow::allButtons, false);
    centreWithSize (getWidth(), getHeight());
    setVisible (true);

    content->onBackToWelcome = [this]
    {
        if (owner != nullptr)
            owner->returnFromDevice();
    };
    // The content's size at this point becomes the lower limit, and setSizeLocked (false) returns
    // to it later.
    minimumWidth = content->getWidth();
    minimumHeight = content->getHeight();
    setResizeLimits (minimumWidth, minimumHeight, maximumSize, maximumSize);
    sizeHints.update();

    navToggle = makeTitleBarButton ("navToggle", TitleBarIcons::navigationToggle (false), TitleBarIcons::navigationToggle (true));
    navToggle->setBounds (8, 6, 20, 20);
    navToggle->setToggleState (true, juce::dontSendNotification);
    navToggle->onClick = [this] { content->toggleNavigationColumn(); };
    Component::addAndMakeVisible (*navToggle);

    content->onNavigationCollapsedChanged = [this] (bool collapsed) { navToggle->setToggleState (collapsed, juce::dontSendNotification); };
    content->onWidePageChanged = [this] (bool wide) { navToggle->setEnabled (! wide); };
    content->onWindowSizeLockChanged = [this] (bool locked) { setSizeLocked (locked); };

    verticalMaximise = makeTitleBarButton ("verticalMaximise", TitleBarIcons::verticalMaximise (false), TitleBarIcons::verticalMaximise (true));
    verticalMaximise->setTooltip ("Maximise vertically");
    verticalMaximise->onClick = [this] { toggleVerticalMaximise(); };
    Component::addAndMakeVisible (*verticalMaximise);
    // Earlier resizes found no verticalMaximise and returned early, so this call gives the button
    // its first position.
    resized();
}

void VoxmaranthApplication::MainWindow::resized()
{
    // The base class places the minimise button, from which the code below measures: with that at
    // x = 700, the extra button covers 678 to 694 and leaves a gap of 6 pixels.
    juce::DocumentWindow::resized();
    if (verticalMaximise == nullptr)
        return;
    if (auto* minimise = getMinimiseButton())
        verticalMaximise->setBounds (minimise->getX() - 22, minimise->getY(), 16, 16);
}

int VoxmaranthApplication::MainWindow::chooseDisplayIndex (const juce::Array<juce::Rectangle<int>>& displayAreas,
                                                          juce::Rectangle<int> window)
{
    int chosen = -1;
    // Starting below zero lets a display without overlap qualify. A window outside both of two
    // displays gives areas 0 and 0, hence index 1; an empty list leaves -1.
    long long best = -1;
    for (int i = 0; i < displayAreas.size(); ++i)
    {
        const auto overlap = displayAreas[i].getIntersection (window);
        const auto area = (long long) overlap.getWidth() * overlap.getHeight();
        if (area >= best)
        {
            best = area;
            chosen = i;
        }
    }
    return chosen;
}

juce::Rectangle<int> VoxmaranthApplication::MainWindow::userAreaOfChosenDisplay() const
{
    const auto& displays = juce::Desktop::getInstance().getDisplays().displays;
    juce::Array<juce::Rectangle<int>> areas;
    for (auto& display : displays)
        areas.add (display.totalArea);
    const int index = chooseDisplayIndex (areas, getBounds());
    // With no display at all the window's own bounds come back, so a caller that applies them
    // changes nothing.
    return index >= 0 ? displays.getReference (index).userArea : getBounds();
}

void VoxmaranthApplication::MainWindow::fillDisplay (bool fill)
{
    if (fill)
    {
        fillRestoreBounds = getBounds();
        setBounds (userAreaOfChosenDisplay());
        return;
    }
    if (fillRestoreBounds.getWidth() > 0 && fillRestoreBounds.getHeight() > 0)
        setBounds (fillRestoreBounds);
}

void VoxmaranthApplication::MainWindow::setSizeLocked (bool locked)
{
    sizeLocked = locked;
    if (locked)
        setResizeLimits (getWidth(), getHeight(), getWidth(), getHeight());
    else
        setResizeLimits (minimumWidth, minimumHeight, maximumSize, maximumSize);
    sizeHints.update();
}

void VoxmaranthApplication::MainWindow::toggleVerticalMaximise()
{
    if (sizeLocked)
        return;
    if (! verticallyMaximised)
    {
        verticalRestoreBounds = getBounds();
        const auto area = userAreaOfChosenDisplay();
        // Only the vertical extent changes: a 900 x 600 window at (100, 50) in a user area of 1920
        // x 1040 at (0, 0) becomes 900 x 1040 at (100, 0).
        setBounds (verticalRestoreBounds.getX(), area.getY(), verticalRestoreBounds.getWidth(), area.getHeight());
    }
    else if (verticalRestoreBounds.getWidth() > 0 && verticalRestoreBounds.getHeight() > 0)
    {
        setBounds (verticalRestoreBounds);
    }
    verticallyMaximised = ! verticallyMaximised;
    // A click has already flipped the button by itself, so its state is set from the flag instead
    // of being toggled again.
    verticalMaximise->setToggleState (verticallyMaximised, juce::dontSendNotification);
}

void VoxmaranthApplication::MainWindow::closeButtonPressed()
{
    VoxmaranthApplication::windowCloseRequested();
}

void VoxmaranthApplication::MainWindow::maximiseButtonPressed()
{
    if (! sizeLocked)
        setFullScreen (! isFullScreen());
}
