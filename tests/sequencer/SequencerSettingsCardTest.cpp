#include <gtest/gtest.h>

#include "sequencer/SequencerSettingsCard.h"
#include "support/OnDisplay.h"
#include "support/XDisplay.h"
#include "widgets/TitleCombobox.h"

namespace
{
/** A settings card with one list row, in a window of its own. */
struct CardWindow : juce::Component
{
    CardWindow()
    {
        card.addRow (&row);
        card.finalize (400);
        addAndMakeVisible (card);
        setBounds (300, 300, 400, card.getHeight());
        addToDesktop (0);
        setVisible (true);
        // With no window manager the display's focus follows the pointer, and an open menu closes
        // itself when the application loses it; the window takes the focus for good instead.
        getPeer()->grabFocus();
        OnDisplay::pumpUntil ([this] { return getPeer()->isFocused(); });
    }

    juce::ComboBox& list() { return *dynamic_cast<juce::ComboBox*> (row.findChildWithID ("combobox1")); }

    SequencerSettingsCard card { "TIMING" };
    TitleCombobox row { "Tempo", juce::StringArray { "Song", "Global", "Pattern" }, true };
};

/** Whether the framework has the pointer over this component or one of its children. */
bool pointerOver (juce::Component& c)
{
    auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    return under == &c || c.isParentOf (under);
}

/** Moves the pointer and waits until the window has heard it (again, a pixel aside, while the
    window is not mapped yet). */
bool movePointer (juce::Point<int> to, const std::function<bool()>& heard)
{
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        XDisplay::movePointer (to.x + attempt % 2, to.y);
        if (OnDisplay::pumpUntil (heard, 100))
            return true;
    }
    return false;
}

juce::Component::SafePointer<juce::Component> openMenu()
{
    auto& modal = *juce::ModalComponentManager::getInstance();
    OnDisplay::pumpUntil ([&modal] { return modal.getNumModalComponents() > 0; });
    return modal.getModalComponent (0);
}
} // namespace

// A row's drop-down, closed with a choice or without one, leaves the row outlined only while the
// pointer is really over it: the pointer's leaving went to the open menu, not to the row.
TEST (SequencerSettingsCard, ARowShowsAtRestOnceItsListClosesWithThePointerAway)
{
    if (! OnDisplay::here())
        return;
    for (const bool chosen : { true, false })
        for (const bool pointerStays : { false, true })
        {
            SCOPED_TRACE (juce::String (chosen ? "chosen" : "dismissed") + (pointerStays ? ", pointer on the row" : ", pointer away"));
            CardWindow window;
            ASSERT_TRUE (movePointer (window.row.getScreenBounds().getCentre(), [&window] { return window.row.isHovered(); }));

            window.list().showPopup();
            const auto menu = openMenu();
            ASSERT_NE (menu, nullptr);
            if (! pointerStays)
            {
                ASSERT_TRUE (movePointer (window.getScreenBounds().getTopRight() + juce::Point<int> (200, -100),
                                          [&window] { return ! pointerOver (window.row); }));
            }
            ASSERT_NE (menu, nullptr) << "the menu stays open while the pointer is away";

            if (chosen)
            {
                // The next item, chosen with the keys.
                menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
                menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
                ASSERT_TRUE (OnDisplay::pumpUntil ([&window] { return window.row.value == 1; }));
            }
            else
            {
                menu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
                ASSERT_TRUE (OnDisplay::pumpUntil ([&window] { return ! window.list().isPopupActive(); }));
                EXPECT_EQ (window.row.value, 0);
            }
            EXPECT_EQ (window.row.isHovered(), pointerStays);
        }
}
