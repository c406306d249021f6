/*
 * Provides the frame that sequencer pages share: a flex column filling the panel, a Return button
 * and a busy overlay above the content. Arrow keys and the button end in virtual operations or the
 * owner's callback, so derived pages only fill in behaviour. Progress comes from the core, whose
 * instance must exist before a panel is built.
 */
#include "sequencer/SequnecerPanel.h"

#include "core/CoreController.h"
#include "widgets/ThemeColours.h"

SequnecerPanel::SequnecerPanel()
    : busyOverlay (CoreController::getInstance()->busyProgress, [] { return CoreController::getInstance()->busyText; })
{
    setComponentID ("Sequencer");
    setWantsKeyboardFocus (true);
    rootColumn.flexDirection = juce::FlexBox::Direction::column;
    toolRow.flexDirection = juce::FlexBox::Direction::row;
    secondRow.flexDirection = juce::FlexBox::Direction::row;
    returnButton.setComponentID ("return");
    returnButton.setColour (juce::TextButton::buttonColourId, Zandorvik::themeColour600);
    returnButton.setColour (juce::TextButton::textColourOffId, Zandorvik::greyColour900);
    returnButton.onClick = [this] { returnFromPage(); };
    // Both children start hidden: setLeaveCallback reveals the button and updateBusyOverlay the
    // overlay.
    addChildComponent (returnButton);
    addChildComponent (busyOverlay);
}

SequnecerPanel::~SequnecerPanel() = default;

void SequnecerPanel::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}

void SequnecerPanel::resized()
{
    rootColumn.performLayout (getLocalBounds());
    // The overlay lies outside the flex layout, so it needs its own bounds to cover the page.
    busyOverlay.setBounds (getLocalBounds());
}

bool SequnecerPanel::keyPressed (const juce::KeyPress& key)
{
    // Returning false lets modified arrows travel on to other key handlers.
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;
    const struct
    {
        int code;
        void (SequnecerPanel::*operation)();
    } arrows[] = {
        { juce::KeyPress::leftKey, &SequnecerPanel::onLeftKeyPressed },
        { juce::KeyPress::rightKey, &SequnecerPanel::onRightKeyPressed },
        { juce::KeyPress::upKey, &SequnecerPanel::onUpKeyPressed },
        { juce::KeyPress::downKey, &SequnecerPanel::onDownKeyPressed },
    };
    for (auto& arrow : arrows)
        if (key.getKeyCode() == arrow.code)
        {
            (this->*arrow.operation)();
            // The arrow counts as handled even when the page keeps the empty default operation.
            return true;
        }
    return false;
}

void SequnecerPanel::setLeaveCallback (std::function<void()>* callback)
{
    leaveCallback = callback;
    returnButton.setVisible (callback != nullptr);
}

void SequnecerPanel::returnFromPage()
{
    // Both the pointer and the function it points to may be empty; calling an empty std::function
    // would throw.
    if (leaveCallback != nullptr && *leaveCallback)
        (*leaveCallback)();
}

void SequnecerPanel::updateBusyOverlay()
{
    const bool busy = CoreController::getInstance()->busyProgress > 0.0;
    busyOverlay.setVisible (busy);
    // Children added later would otherwise cover the overlay; false keeps it from taking keyboard
    // focus.
    if (busy)
        busyOverlay.toFront (false);
}
