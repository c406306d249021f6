#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A model's card over the welcome page: picture, name, latest firmware, feature chips,
    "Close" and "Try Demo". The welcome page fills, shows and hides it. */
class DeviceDetailCard : public juce::Component
{
public:
    static constexpr int cardWidth = 620, cardHeight = 360;

    DeviceDetailCard();
    ~DeviceDetailCard() override;

    /** The feature label of a registry function name (exact match); empty when it has none. */
    static juce::String featureLabelFor (const juce::String& functionName);

    std::function<void()> onClose;
    std::function<void()> onTryDemo;
    juce::String deviceName;
    juce::Image image;
    juce::StringArray features;
    juce::String firmwareText;
    /** firmwareText is a version from the cloud rather than a status text. */
    bool firmwareKnown = false;

    juce::TextButton closeButton { "Close" };
    juce::TextButton tryDemoButton { "Try Demo" };

    /** Where the chips of `features` go on a card of this size; labels that do not fit get none. */
    juce::Array<juce::Rectangle<int>> layoutChips (int width, int height) const;

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    static constexpr int columnX = 318;

    /** The y at which the chips start, below the title, firmware and caption blocks. */
    static int chipsTop (int height);
    static juce::Font chipFont();
    void paintTextColumn (juce::Graphics&, int width, int height) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceDetailCard)
};
