/*
 * Pushes values into the shared controls the way owning code does and expects no callback in
 * return. Each table entry builds one control, hooks it to a counter and sets values, some of them
 * out of range. The control is destroyed before its entry returns, so a callback during
 * destruction would be counted too.
 */
#include "support/ManualScheduler.h"
#include "widgets/CustomGroupComponent.h"
#include "widgets/CustomSwitch.h"
#include "widgets/CustomizedLinearBar.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TitleCombobox.h"
#include "widgets/ValueBox.h"
#include "WidgetTestSupport.h"

namespace
{
// All callbacks feed one count, including the button's state changes, so a notification of any of
// these kinds fails the test.
struct Counter : TitleCombobox::Listener, ValueBox::Listener, juce::Button::Listener
{
    void titleComboboxChanged (TitleCombobox*, int) override { ++calls; }
    void valueBoxValueChanged (ValueBox*) override { ++calls; }
    void buttonClicked (juce::Button*) override { ++calls; }
    void buttonStateChanged (juce::Button*) override { ++calls; }
    int calls = 0;
};

struct Case
{
    const char* control;
    /** Builds the control, hooks the counter to it and pushes values in from code. */
    std::function<void (Counter&)> pushValues;
};
} // namespace

// Owners push device values into the controls; none of that may come back as a user change.
TEST (SharedControls, ValuesSetFromCodeNeverReachTheListeners)
{
    const Case cases[] {
        { "single list", [] (Counter& counter) {
              TitleCombobox box ("Mode", { "A", "B", "C" }, true);
              box.addListener (&counter);
              // The last two values lie outside the three items: a refused value has to be as
              // silent as an accepted one.
              for (int v : { 2, 0, 7, -1 })
                  box.setValue (v);
              // This form has no second list, and setting its second value must not notify either.
              box.setValue2 (3);
          } },
        { "two lists", [] (Counter& counter) {
              TitleCombobox box ("Source", { "A", "B" }, juce::StringArray { "1", "2" });
              box.addListener (&counter);
              box.setValue (1);
              box.setValue2 (1);
              box.setValue2 (5);
          } },
        { "list and number", [] (Counter& counter) {
              TitleCombobox box ("Step", { "A", "B" }, 0, 10);
              box.addListener (&counter);
              box.setValue (1);
              // 50 and -3 lie outside the range of 0 to 10, so a correction of the value, if there
              // is one, must not notify.
              for (int v : { 5, 50, -3 })
                  box.setValue2 (v);
          } },
        { "value box", [] (Counter& counter) {
              ValueBox box ("Channel", 1, 16);
              box.addListener (&counter);
              for (int v : { 4, 40, -2 })
                  box.setValue (v);
          } },
        { "linear bar", [] (Counter& counter) {
              // Declared before the bar, so it is destroyed after it.
              ManualScheduler clock;
              CustomizedLinearBar bar;
              bar.onValueChange = [&] (int) { ++counter.calls; };
              for (int v : { 64, 0, 100 })
                  bar.setValue (v);
              // Sends the bar a pointer exit and then moves the clock on, so that a notification
              // that was merely delayed would run while the bar still exists.
              bar.mouseExit (WidgetTestSupport::mouseAt (bar, { -10, -10 }, {}));
              clock.advance (1000);
          } },
        { "segmented control", [] (Counter& counter) {
              SegmentedControl control ({ "A", "B", "C" });
              control.onSelect = [&] (int) { ++counter.calls; };
              // The selection is a plain field, so the owner writes it directly and asks for a
              // repaint; onSelect is left for presses.
              control.selectedIndex = 2;
              control.repaint();
          } },
        { "switch", [] (Counter& counter) {
              CustomSwitch sw;
              sw.addListener (&counter);
              sw.onClick = [&] { ++counter.calls; };
              sw.setToggleState (true, juce::dontSendNotification);
              sw.setToggleState (false, juce::dontSendNotification);
          } },
        { "group", [] (Counter& counter) {
              CustomGroupComponent group ("Filter", false);
              group.configureAsCollapsibleGroup ([&] { ++counter.calls; });
              // Changing the fold state, the button's text and the size from code must not run the
              // fold action, which belongs to a click.
              group.expanded = false;
              group.getFoldButton()->setButtonText ("+");
              group.setSize (400, 200);
          } },
    };

    for (auto& c : cases)
    {
        // A fresh counter per control keeps a failure from spilling over into the next one.
        Counter counter;
        c.pushValues (counter);
        EXPECT_EQ (counter.calls, 0) << c.control;
    }
}
