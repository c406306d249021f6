/*
 * Drives a CustomizedLinearBar as a user and as a device would, and checks what it shows and what
 * it reports through onValueChange. A slider movement stays pending until the clock has advanced
 * 500 without another one, the pointer leaves, or the bar is destroyed. Values given to setValue
 * are shown but not reported. The tests advance the clock by hand, so the edge between 499 and 500
 * can be checked exactly. The rest covers the label's formula and the slider's coarse dragging.
 */
#include "support/ManualScheduler.h"
#include "widgets/CustomizedLinearBar.h"
#include "WidgetTestSupport.h"

using namespace WidgetTestSupport;

namespace
{
class LinearBarTest : public ::testing::Test
{
protected:
    LinearBarTest()
    {
        // The width splits into 200 for the slider and 130 for the value; the pointer positions
        // used below depend on it.
        bar.setSize (330, 30);
        bar.onValueChange = [this] (int v) { sent.push_back (v); };
    }

    /** The user moves the slider. */
    void move (double v) { bar.slider.setValue (v, juce::sendNotificationSync); }

    /** The pointer leaves the bar from its slider. */
    void leave() { bar.mouseExit (leaving (bar.slider, bar, { 100, 45 })); }

    // The order of these members matters. The bar is destroyed first, and its destructor may still
    // report a waiting movement into sent, so the vector and the clock must outlive it.
    ManualScheduler clock;
    std::vector<int> sent;
    CustomizedLinearBar bar;
};
} // namespace

TEST_F (LinearBarTest, LaysOutSliderAndValue)
{
    EXPECT_EQ (bar.slider.getBounds(), juce::Rectangle<int> (0, 0, 200, 30));
    EXPECT_EQ (bar.valueLabel.getBounds(), juce::Rectangle<int> (200, 0, 130, 30));
    EXPECT_EQ (bar.slider.getValue(), 50.0);
    EXPECT_EQ (bar.valueLabel.getText(), "50") << "the label shows the value from the start";
}

TEST_F (LinearBarTest, ReportsOnceAfterTheLastMovementSettles)
{
    move (10);
    clock.advance (200);
    move (20);
    clock.advance (200);
    move (30);
    EXPECT_EQ (bar.valueLabel.getText(), "30");

    // The last move came at 200 + 200 = 400, so the report is due at 900. This step ends at 899; a
    // settle counted from the first move would have ended at 500, within it.
    clock.advance (499);
    EXPECT_TRUE (sent.empty());
    clock.advance (1);
    EXPECT_EQ (sent, std::vector<int> { 30 });
    clock.advance (5000);
    EXPECT_EQ (sent, std::vector<int> { 30 });
}

TEST_F (LinearBarTest, LeavingReportsAtOnceAndTheSettleAddsNothing)
{
    move (42);
    leave();
    EXPECT_EQ (sent, std::vector<int> { 42 });
    clock.advance (500);
    EXPECT_EQ (sent, std::vector<int> { 42 });
}

TEST_F (LinearBarTest, MovingBetweenSliderAndValueIsNotLeaving)
{
    move (42);
    // x = 250 lies over the value label (200 to 330), so the pointer is still inside the bar and
    // the movement keeps waiting.
    bar.mouseExit (leaving (bar.slider, bar, { 250, 15 }));
    EXPECT_TRUE (sent.empty());
}

TEST_F (LinearBarTest, DeviceValuesAreShownNotReported)
{
    bar.setValue (64);
    EXPECT_EQ (bar.valueLabel.getText(), "64");
    EXPECT_FALSE (bar.isChangePending());
    // Leaving and settling are the two ways a pending change gets out, so both are tried.
    leave();
    clock.advance (1000);
    EXPECT_TRUE (sent.empty());
}

TEST_F (LinearBarTest, ReadBackDuringTheSettleKeepsTheUsersValue)
{
    move (80);
    bar.setValue (10); // the device's old value arrives before the edit was sent
    EXPECT_EQ (bar.slider.getValue(), 80.0);
    EXPECT_EQ (bar.valueLabel.getText(), "80");

    clock.advance (500);
    EXPECT_EQ (sent, std::vector<int> { 80 });

    bar.setValue (80); // once sent, read-backs show again
    bar.setValue (12);
    EXPECT_EQ (bar.slider.getValue(), 12.0);
    EXPECT_EQ (sent, std::vector<int> { 80 });
}

TEST_F (LinearBarTest, WithoutACallbackTheMovementWaits)
{
    bar.onValueChange = nullptr;
    move (5);
    clock.advance (500);
    EXPECT_TRUE (bar.isChangePending());

    // The settle that ended without a callback kept the change pending. This move replaces the 5
    // and starts a new settle, so only 7 is reported.
    move (7);
    bar.onValueChange = [this] (int v) { sent.push_back (v); };
    clock.advance (500);
    EXPECT_EQ (sent, std::vector<int> { 7 });
}

TEST (LinearBar, AMovementWaitingAtDestructionIsSent)
{
    ManualScheduler clock;
    std::vector<int> sent;
    {
        CustomizedLinearBar bar;
        bar.onValueChange = [&] (int v) { sent.push_back (v); };
        bar.slider.setValue (33, juce::sendNotificationSync);
    }
    EXPECT_EQ (sent, std::vector<int> { 33 });
    clock.advance (500); // the settle of a destroyed bar does nothing
    EXPECT_EQ (sent, std::vector<int> { 33 });
}

TEST_F (LinearBarTest, ShowsTheValueThroughItsFormula)
{
    // A formula gets the value as arg1 and as x. Its result is rounded to two decimals, halves
    // away from zero (-0.125 gives -0.13), and 1234000 appears in exponent form. A formula that
    // fails or does not finish leaves the plain value showing.
    struct Case { const char* formula; int value; const char* shown; };
    const Case cases[] {
        { "", 64, "64" },
        { "return arg1 / 3;", 64, "21.33" },
        { "return arg1 / 10;", 65, "6.5" },
        { "return -0.125;", 1, "-0.13" },
        { "return x * 0.1;", 64, "6.4" },
        { "return arg1 * 1000;", 1234, "1.234e+06" },
        { "return arg1 * 0.005;", 1, "0.01" },
        { "return arg1 +;", 64, "64" },        // syntax error
        { "throw new Error('no');", 64, "64" }, // run-time error
        { "while (true) {}", 64, "64" },        // runs out of time
    };
    bar.slider.setRange (0, 10000, 1);
    for (auto& c : cases)
    {
        bar.formula = c.formula;
        // Neighbouring cases repeat 64, so the label has to be worked out again even when the
        // value stays the same.
        bar.setValue (c.value);
        EXPECT_EQ (bar.valueLabel.getText(), juce::String (c.shown)) << c.formula;
    }
    EXPECT_TRUE (sent.empty());
}

TEST_F (LinearBarTest, CoarseDragStepsBy128UnlessControlIsHeld)
{
    auto& slider = bar.slider;
    slider.setRange (0, 16383, 1);
    // Set silently, so that the change found pending at the end can only come from the drag.
    slider.setValue (1000, juce::dontSendNotification);
    slider.coarseMode = true;

    const juce::ModifierKeys button (juce::ModifierKeys::leftButtonModifier);
    const juce::ModifierKeys buttonAndControl (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

    slider.mouseDown (mouseAt (slider, { 100, 15 }, button));
    EXPECT_EQ (slider.getInterval(), 128.0);
    for (float x : { 110.0f, 120.0f, 133.0f })
    {
        slider.mouseDrag (mouseAt (slider, { x, 15 }, button));
        EXPECT_EQ (std::fmod (slider.getValue(), 128.0), 0.0) << x;
    }

    // The interval is chosen anew during the drag: pressing Control midway gives single steps, and
    // letting it go brings back 128.
    slider.mouseDrag (mouseAt (slider, { 140, 15 }, buttonAndControl));
    EXPECT_EQ (slider.getInterval(), 1.0);
    slider.mouseDrag (mouseAt (slider, { 150, 15 }, button));
    EXPECT_EQ (slider.getInterval(), 128.0);

    slider.mouseUp (mouseAt (slider, { 150, 15 }, {}));
    EXPECT_EQ (slider.getInterval(), 1.0);
    EXPECT_TRUE (bar.isChangePending());
}

TEST_F (LinearBarTest, CoarsePressSnapsToTheCoarseGrid)
{
    auto& slider = bar.slider;
    slider.setRange (0, 16383, 1);
    slider.setValue (1000, juce::dontSendNotification);
    slider.coarseMode = true;
    slider.setEnabled (false); // a press that cannot drag still sets the interval
    slider.mouseDown (mouseAt (slider, { 5, 15 }));
    // 1000 / 128 is about 7.8, which rounds to 8, and 8 * 128 = 1024. The press near the left end
    // did not move the value there.
    EXPECT_EQ (slider.getValue(), 1024.0);
}

TEST_F (LinearBarTest, FineModeDragsInSingleSteps)
{
    auto& slider = bar.slider;
    slider.setRange (0, 16383, 1);
    slider.mouseDown (mouseAt (slider, { 100, 15 }));
    EXPECT_EQ (slider.getInterval(), 1.0);
    slider.mouseUp (mouseAt (slider, { 100, 15 }, {}));
}
