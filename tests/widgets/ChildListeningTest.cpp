/*
 * Checks that a control can stop hearing its children, or be destroyed, while the pointer is over
 * them. Both tests put a window on the desktop and feed pointer movements into its peer, so they
 * return early where there is no display. The first test detaches the control by hand and counts
 * what it hears. The second has no expectations of its own: it fails only if a movement crashes or
 * trips a sanitizer.
 */
#include "support/OnDisplay.h"
#include "widgets/TitleCombobox.h"
#include "widgets/ValueBox.h"
#include "widgets/WidgetParts.h"
#include "WidgetTestSupport.h"

namespace
{
/** A control that counts the pointer events it hears from its children. */
struct Hearing : juce::Component
{
    void mouseMove (const juce::MouseEvent&) override { ++heard; }
    int heard = 0;
};

/** A window on the display, for moving the pointer over what it holds. */
struct Window : juce::Component
{
    Window()
    {
        setBounds (100, 100, 400, 200);
        addToDesktop (0);
        setVisible (true);
    }

    void movePointerTo (juce::Point<float> position)
    {
        // The peer exists only once addToDesktop has run. The empty modifiers mean that no button
        // is held, so these arrive as moves and not as drags.
        getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, {},
                                     juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
    }
};
} // namespace

TEST (ChildListening, EndsWithTheControlWhicheverGoesFirst)
{
    if (! OnDisplay::here())
        return;
    Window window;
    juce::Component part;
    part.setBounds (50, 50, 100, 50);
    window.addAndMakeVisible (part);

    {
        Hearing control;
        control.setBounds (0, 0, 400, 200);
        window.addAndMakeVisible (control);
        control.addAndMakeVisible (part);
        WidgetParts::listenToChildren (control);
        // The control sits at the window's origin, so { 60, 60 } falls inside the part, which
        // spans 50 to 150 across and 50 to 100 down.
        window.movePointerTo ({ 60, 60 });
        window.movePointerTo ({ 70, 60 });
        EXPECT_GT (control.heard, 0) << "the control hears its parts";

        // The part outlives the control: it is handed back to the window first.
        WidgetParts::stopListeningToChildren (control);
        window.addAndMakeVisible (part);
        const int before = control.heard;
        window.movePointerTo ({ 80, 60 });
        EXPECT_EQ (control.heard, before) << "a control that is going still heard its part";
    }
    window.movePointerTo ({ 90, 60 }); // reaches no control that is gone (the sanitizer build checks)
}

TEST (ChildListening, ControlsGoWhileThePointerIsOverTheirParts)
{
    if (! OnDisplay::here())
        return;
    WidgetTestSupport::DefaultLook look;
    Window window;
    std::vector<std::function<std::unique_ptr<juce::Component>()>> makers {
        [] { return std::make_unique<ValueBox> ("MIDI channel", 1, 16); },
        [] { return std::make_unique<TitleCombobox> ("Clock source", juce::StringArray { "Internal", "MIDI" }, true); },
        [] { return std::make_unique<TitleCombobox> ("Step", juce::StringArray { "Gate", "Tie" }, 0, 64); },
    };
    for (auto& make : makers)
    {
        auto control = make();
        control->setBounds (0, 0, 300, 30);
        window.addAndMakeVisible (*control);
        for (float x = 5; x < 300; x += 20)
            window.movePointerTo ({ x, 15 });
        // The last movement was at x = 285, still over the widget, so it goes while the pointer is
        // on it.
        control.reset();
        window.movePointerTo ({ 150, 15 });
        window.movePointerTo ({ 150, 150 });
    }
}
