#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "devices/DuktapeEngine.h"

/** A 200 px slider with its value as text on the right, optionally shown through a
    formula ("arg1 / 10", or written in terms of x).

    The text follows the slider at once; the owner hears of a movement only once, 500 ms
    after the last one, or earlier when the pointer leaves the bar. While a movement
    waits to be reported, setValue (a read-back from the device) does not overwrite it;
    a movement still waiting when the bar is destroyed is reported then, so the owner's
    callback must not rely on anything destroyed before the bar.
*/
class CustomizedLinearBar : public juce::Component,
                            private juce::Slider::Listener
{
public:
    /** The bar's slider; in coarse mode a drag moves in steps of 128, or 1 with Control held. */
    class CoarseFineSlider : public juce::Slider
    {
    public:
        CoarseFineSlider();
        ~CoarseFineSlider() override;

        bool coarseMode = false;

        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;

    private:
        void applyDragInterval (const juce::ModifierKeys&);
        void setInterval (double interval);

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CoarseFineSlider)
    };

    /** Time from the last movement to its report. */
    static constexpr int settleMilliseconds = 500;

    CustomizedLinearBar();
    ~CustomizedLinearBar() override;

    /** Shows a device value without reporting it; ignored while a movement waits to be reported. */
    void setValue (int v);
    /** Shows the slider's value, through the formula when there is one; the owner calls it
        after changing the slider's range or the formula. */
    void updateTextLabel();
    /** Reports a waiting movement now, if there is one and a callback to take it. */
    void deliverPendingChange();
    bool isChangePending() const noexcept { return changePending; }

    /** Given the settled value. */
    std::function<void (int)> onValueChange;
    CoarseFineSlider slider;
    juce::Label valueLabel;
    /** A function body of arg1 (or x); empty shows the plain value. */
    juce::String formula;
    /** Stored for the owner; not shown. */
    juce::String unitText;
    double minimum = 0.0, maximum = 127.0, step = 1.0;

    void mouseExit (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void sliderValueChanged (juce::Slider*) override;
    juce::String shownText (int value);
    const juce::String& formulaBody();

    bool changePending = false;
    juce::uint32 settleGeneration = 0;
    juce::FlexBox layout;
    std::unique_ptr<DuktapeEngine> formulaEngine;
    juce::String preparedFrom, preparedBody;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomizedLinearBar)
};
