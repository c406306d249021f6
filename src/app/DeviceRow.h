#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One connected instrument in the welcome page's list: its picture, its name and "Get Started". */
class DeviceRow : public juce::Component,
                  public juce::Button::Listener
{
public:
    static constexpr int pictureSize = 160;
    static constexpr int rowHeight = 150;

    DeviceRow();
    ~DeviceRow() override;

    /** Called with deviceIndex when the button is clicked. */
    std::function<void (int)> onConnect;
    int deviceIndex = 0;
    juce::String imagePath;
    juce::String deviceName { "Device Name" };

    juce::FlexBox rowBox, leftBox, rightBox;
    juce::ImageComponent picture;
    juce::Label nameLabel;
    juce::TextButton connectButton { "Get Started" };

    /** The picture of a path as a row shows it: the file's image, else the gear, at most 160 x 160. */
    static juce::Image loadRowPicture (const juce::String& path);
    /** Scales an image down, keeping its proportions, so that it fits 160 x 160; smaller ones stay. */
    static juce::Image fitToRow (const juce::Image& image);

    void resized() override;
    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;

private:
    void addRowBoxItems (float minimumWidth);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceRow)
};
