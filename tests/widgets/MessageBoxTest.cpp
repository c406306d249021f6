/*
 * Builds message boxes through the look and checks their layout, the repainting of what they
 * covered and the size limits the window manager is given. Each test returns early when
 * OnDisplay::here() is false, and then passes without having checked anything. The layout test
 * only measures a box, while the other two put it on the desktop and pump events until it shows.
 * The look is declared ahead of the boxes, so it outlives them.
 */
#include "support/OnDisplay.h"
#include "support/PaintedWindow.h"
#include "support/XDisplay.h"
#include "widgets/MessageBoxWindow.h"
#include "WidgetTestSupport.h"

using namespace WidgetTestSupport;

namespace
{
// Has to be long enough to wrap at the box's greatest width, as the layout test expects more than
// one line.
const juce::String longText ("The device was disconnected after 12 of 128 preset(s) had been read. No file was "
                             "written. Reconnect the device and export again.");

// Reads three button names whatever the count, which works because StringArray gives an empty
// string for an index past its end; the size passed along says how many count. The caller owns the
// result and must check it for null, since a fatal assertion can't be used in a function that
// returns a value.
std::unique_ptr<MessageBoxWindow> makeBox (MyLookAndFeel& look, const juce::StringArray& buttons,
                                           const juce::String& text = longText)
{
    auto* box = look.createAlertWindow ("Export Interrupted", text, buttons[0], buttons[1], buttons[2],
                                        juce::MessageBoxIconType::WarningIcon, buttons.size(), nullptr);
    auto* ours = dynamic_cast<MessageBoxWindow*> (box);
    EXPECT_NE (ours, nullptr) << "the look lays out its own boxes";
    // A box of another type is still owned here, so it is deleted before null is returned.
    if (ours == nullptr)
        delete box;
    return std::unique_ptr<MessageBoxWindow> (ours);
}

} // namespace

TEST (MessageBox, OneButtonPerAnswerAndTheTextOverTheWholeWidth)
{
    if (! OnDisplay::here())
        return;
    DefaultLook defaultLook;

    for (auto& buttons : { juce::StringArray { "OK" }, juce::StringArray { "OK", "Cancel" },
                           juce::StringArray { "Save", "Discard", "Cancel" } })
    {
        auto box = makeBox (defaultLook.look, buttons);
        ASSERT_NE (box, nullptr);
        const auto context = buttons.joinIntoString ("/");
        EXPECT_EQ (box->getNumButtons(), buttons.size()) << context;

        // The text fills the box's width, bar the margins, and wraps no narrower.
        const auto text = box->getTextBounds();
        EXPECT_EQ (text.getX(), MessageBoxWindow::margin) << context;
        EXPECT_EQ (text.getWidth(), box->getWidth() - 2 * MessageBoxWindow::margin) << context;
        // The bounds alone don't show where lines break, so the laid-out text must also take up
        // more than 85% of the width.
        EXPECT_GT (box->getTextLayout().getWidth(), (float) text.getWidth() * 0.85f) << context;
        EXPECT_LE (box->getWidth(), MessageBoxWindow::maximumWidth) << context;
        EXPECT_GT (box->getTextLayout().getNumLines(), 1) << context;

        // The buttons sit right below the text, with no empty band.
        for (int i = 0; i < box->getNumChildComponents(); ++i)
        {
            auto* button = dynamic_cast<juce::TextButton*> (box->getChildComponent (i));
            if (button == nullptr)
                continue;
            // Together with the next check this fixes the box's height: the text's bottom, the
            // gap, the button's height and one margin.
            EXPECT_EQ (button->getY(), text.getBottom() + MessageBoxWindow::buttonGap) << context;
            EXPECT_EQ (box->getHeight() - button->getBottom(), MessageBoxWindow::margin) << context;
            EXPECT_TRUE (box->getLocalBounds().contains (button->getBounds())) << context;
        }
    }

    // A short text keeps the box at its smallest width and still starts at the margin.
    auto small = makeBox (defaultLook.look, { "OK" }, "Done.");
    ASSERT_NE (small, nullptr);
    EXPECT_EQ (small->getWidth(), MessageBoxWindow::minimumWidth);
    EXPECT_EQ (small->getTextBounds().getWidth(), MessageBoxWindow::minimumWidth - 2 * MessageBoxWindow::margin);
}

TEST (MessageBox, WhatItCoveredIsRepaintedWhenItCloses)
{
    if (! OnDisplay::here())
        return;
    DefaultLook defaultLook;

    // The closing function takes the pointer by reference so that it can destroy the box as well
    // as hide it.
    struct Way { const char* name; std::function<void (std::unique_ptr<MessageBoxWindow>&)> close; };
    const Way ways[] = {
        { "hidden", [] (std::unique_ptr<MessageBoxWindow>& box) { box->setVisible (false); } },
        { "deleted", [] (std::unique_ptr<MessageBoxWindow>& box) { box.reset(); } },
    };
    for (auto& way : ways)
    {
        PaintedWindow below;
        auto box = makeBox (defaultLook.look, { "OK" });
        ASSERT_NE (box, nullptr);
        box->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        box->setCentrePosition (below.getScreenBounds().getCentre());
        box->setVisible (true);
        // Worked out while the box still exists, in the coordinates of the window below, because
        // one of the ways deletes the box.
        const auto covered = below.getLocalArea (nullptr, box->getScreenBounds());
        ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return below.isShowing() && box->isShowing(); })) << way.name;
        // The condition never holds, so this pumps events until the time limit, letting late paint
        // requests arrive before they are drained.
        OnDisplay::pumpUntil ([] { return false; }, 200);
        // Takes the repaints that are already pending, so that the area returned after closing
        // stems from the closing.
        below.paintPending();

        way.close (box);
        EXPECT_TRUE (below.paintPending().contains (covered)) << way.name << ": nothing redrew the box's place";
    }
}

TEST (MessageBox, TheWindowManagerLearnsItsSize)
{
    if (! OnDisplay::here())
        return;
    DefaultLook defaultLook;
    auto box = makeBox (defaultLook.look, { "OK" });
    ASSERT_NE (box, nullptr);
    box->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    box->setVisible (true);
    ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return box->isShowing(); }));
    box->repaint();
    // The hints are read after this paint, as reading them sooner would miss what the paint does
    // to them.
    box->getPeer()->performAnyPendingRepaintsNow(); // the first paint, which rewrites the hints
    const auto hints = XDisplay::sizeHintsOf (box->getWindowHandle());
    // Equal minimum and maximum sizes tell the window manager that the window can't be resized.
    EXPECT_EQ (hints.minimumWidth, box->getWidth());
    EXPECT_EQ (hints.maximumWidth, box->getWidth());
    EXPECT_EQ (hints.minimumHeight, box->getHeight());
    EXPECT_EQ (hints.maximumHeight, box->getHeight());
}
