/*
 * Turns a burst of slider movements into one report to the owner. sliderValueChanged() marks a
 * change as pending, refreshes the text and schedules a delayed delivery; leaving the bar or
 * destroying it delivers earlier. All these paths meet in deliverPendingChange(), where
 * changePending lets each pending change be reported once. The text goes through shownText(),
 * which runs the optional formula.
 */
#include "widgets/CustomizedLinearBar.h"

#include <cmath>
#include <sstream>

#include "core/Scheduler.h"
#include "devices/DuktapeEngineFormulaSource.h"
#include "widgets/ThemeColours.h"
#include "widgets/WidgetParts.h"

using namespace Zandorvik;

//==============================================================================
CustomizedLinearBar::CoarseFineSlider::CoarseFineSlider() = default;
CustomizedLinearBar::CoarseFineSlider::~CoarseFineSlider() = default;

void CustomizedLinearBar::CoarseFineSlider::mouseDown (const juce::MouseEvent& event)
{
    // The interval is set before the base class sees the event, so the movement is already snapped
    // to it. With a minimum of 0, a coarse press at 300 without Control first moves the value to
    // 256.
    applyDragInterval (event.mods);
    Slider::mouseDown (event);
}

void CustomizedLinearBar::CoarseFineSlider::mouseDrag (const juce::MouseEvent& event)
{
    // Control pressed or released during a drag switches between fine and coarse.
    applyDragInterval (event.mods);
    Slider::mouseDrag (event);
}

void CustomizedLinearBar::CoarseFineSlider::mouseUp (const juce::MouseEvent& event)
{
    // The base class ends the drag on the drag's own interval; going back to 1 afterwards lets
    // values set later land between the steps of 128.
    Slider::mouseUp (event);
    if (coarseMode)
        setInterval (1.0);
}

void CustomizedLinearBar::CoarseFineSlider::applyDragInterval (const juce::ModifierKeys& mods)
{
    if (coarseMode)
        setInterval (mods.isCtrlDown() ? 1.0 : 128.0);
}

void CustomizedLinearBar::CoarseFineSlider::setInterval (double interval)
{
    // Re-snaps the value to the new interval at once, without notification.
    setRange (getMinimum(), getMaximum(), interval);
}

//==============================================================================
CustomizedLinearBar::CustomizedLinearBar() : formulaEngine (std::make_unique<DuktapeEngine>())
{
    layout.flexDirection = juce::FlexBox::Direction::row;
    layout.flexWrap = juce::FlexBox::Wrap::noWrap;
    layout.alignContent = juce::FlexBox::AlignContent::center;
    layout.alignItems = juce::FlexBox::AlignItems::center;
    layout.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRange (0.0, 100.0, 1.0);
    slider.setValue (50.0, juce::dontSendNotification);
    slider.setColour (juce::Slider::trackColourId, themeColour600);
    slider.setColour (juce::Slider::thumbColourId, themeColour800);
    slider.setColour (juce::Slider::backgroundColourId, juce::Colours::darkgrey);
    slider.addListener (this);
    slider.setSize (200, 30);
    addAndMakeVisible (slider);

    updateTextLabel();
    valueLabel.setColour (juce::Label::textColourId, greyColour200);
    valueLabel.setSize (100, 20);
    valueLabel.setJustificationType (juce::Justification::centredRight);
    addAndMakeVisible (valueLabel);

    WidgetParts::listenToChildren (*this);
}

CustomizedLinearBar::~CustomizedLinearBar()
{
    // The user's last movement reaches the device even when the page closes at once.
    deliverPendingChange();
    slider.removeListener (this);
}

void CustomizedLinearBar::setValue (int v)
{
    // A read-back of the old value must not undo a movement that has not been sent yet.
    if (changePending)
        return;
    // Without notification sliderValueChanged() does not run, so a value read from the device is
    // not reported back as a movement.
    slider.setValue (v, juce::dontSendNotification);
    updateTextLabel();
}

void CustomizedLinearBar::sliderValueChanged (juce::Slider*)
{
    changePending = true;
    updateTextLabel();

    // Each movement takes a new number, which outdates the calls scheduled before it. With
    // movements at 0 and 200 ms, the call at 500 ms finds a newer number and does nothing, and the
    // one at 700 ms delivers.
    const auto generation = ++settleGeneration;
    Scheduler::get().callAfterDelay (settleMilliseconds, [safe = SafePointer<CustomizedLinearBar> (this), generation]
    {
        // Only the last movement's settle counts; earlier ones were restarted by it.
        if (safe != nullptr && safe->settleGeneration == generation)
            safe->deliverPendingChange();
    });
}

void CustomizedLinearBar::deliverPendingChange()
{
    // Without a callback the change stays pending, so one assigned later can still receive it.
    if (! changePending || ! onValueChange)
        return;
    // Cleared before the callback runs, so that the callback may call setValue() and a nested
    // delivery does not report twice.
    changePending = false;
    onValueChange ((int) slider.getValue());
}

void CustomizedLinearBar::mouseExit (const juce::MouseEvent& event)
{
    // The delayed call still comes after an early delivery, but then finds nothing pending.
    if (! WidgetParts::pointerStillOver (*this, event))
        deliverPendingChange();
}

//==============================================================================
void CustomizedLinearBar::updateTextLabel()
{
    valueLabel.setText (shownText ((int) slider.getValue()), juce::dontSendNotification);
}

juce::String CustomizedLinearBar::shownText (int value)
{
    double shown = value;
    if (formula.isNotEmpty())
    {
        try
        {
            const double result = formulaEngine->executeWithFunctionConstructor (formulaBody(), { juce::var (value) });
            // Rounds to two decimals, 12.3456 giving 12.35. If the engine throws, this assignment
            // is not reached and shown keeps the plain value.
            shown = std::round (result * 100.0) / 100.0;
        }
        catch (const std::exception&)
        {
            // A formula that fails shows the plain value.
        }
    }

    // The general form of a default stream: six significant digits, no trailing zeros.
    std::ostringstream text;
    // The classic locale keeps the decimal point a point and adds no digit grouping, whatever the
    // global locale is.
    text.imbue (std::locale::classic());
    text << shown;
    return text.str();
}

const juce::String& CustomizedLinearBar::formulaBody()
{
    // formula is public and can change at any time, so it is compared on each call and the
    // renaming runs only when it differs from the last one prepared.
    if (formula != preparedFrom)
    {
        preparedFrom = formula;
        preparedBody = FormulaSource::renameIdentifier (formula, "x", "arg1");
    }
    return preparedBody;
}

void CustomizedLinearBar::paint (juce::Graphics& g)
{
    g.fillAll (greyColour900);
}

void CustomizedLinearBar::resized()
{
    // Items from the last layout are dropped first, or each resize would add the two again.
    layout.items.clear();
    const float h = (float) getHeight();
    layout.items.add (juce::FlexItem (slider).withMinWidth (200.0f).withMinHeight (h).withFlex (0.0f, 1.0f));
    layout.items.add (juce::FlexItem (valueLabel).withMinWidth (130.0f).withMinHeight (h).withFlex (0.0f, 1.0f));
    layout.performLayout (juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth(), h));
}
