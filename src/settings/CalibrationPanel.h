#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/Line.h"
#include "widgets/MyLookAndFeel.h"

class CalibrationController;

/** The page of the "Calibration" function, in the layout of the controller's calibration type:
    0 the full calibration (start, channel, points, coarse and fine steps, save, default, exit)
    above the diagram, 1 the diagram only, 2 the choice of the calibrations the instrument guides
    on its own display. Controls are told apart by their component names. */
class CalibrationPanel : public juce::Component,
                         public juce::ComboBox::Listener,
                         public juce::Button::Listener,
                         public juce::ChangeListener
{
public:
    CalibrationPanel();
    ~CalibrationPanel() override;

    /** Enables the controls from the controller's state: "start" when idle, the others while calibrating. */
    void updateUIStatus();
    /** Rebuilds the point toggles from the controller's point names, the first one on. */
    void updateToggleButtons();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;
    void buttonStateChanged (juce::Button*) override {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** The control of this name on the page (inside the coarse and fine groups too), or null. */
    juce::Component* findControl (const juce::String& name) const;

private:
    void buildFullPage (CalibrationController& calibration);
    void buildDiagramPage();
    void buildDeviceCalibrationPage();
    juce::FlexItem diagramItem (const juce::String& imagePath);

    juce::Label& addLabel (const juce::String& text, const juce::String& name = {});
    juce::TextButton& addTextButton (const juce::String& text, const juce::String& name, juce::Component& parent);
    juce::GroupComponent& addGroup (const juce::String& text, const juce::String& name, const juce::String& stepName);
    juce::ToggleButton& addPointToggle (int index, const juce::String& text, int width);
    void chooseDeviceCalibration (const juce::String& name);

    static juce::FlexItem item (juce::Component& c, float w, float h, float left = 0, float top = 0);
    static juce::FlexItem item (juce::FlexBox& box, float w, float h, float left = 0, float top = 0);
    static juce::FlexBox rowBox();

    MyLookAndFeel toggleLook;
    /** The controller listened to; the core may have deleted it, so it is compared before use. */
    CalibrationController* listenedTo = nullptr;

    juce::OwnedArray<juce::Label> labels;
    juce::OwnedArray<juce::TextButton> textButtons;
    juce::OwnedArray<juce::GroupComponent> groups;
    juce::OwnedArray<Line> lines;
    std::unique_ptr<juce::ComboBox> channelBox;
    std::unique_ptr<juce::ImageComponent> diagram;
    juce::OwnedArray<juce::ToggleButton> pointToggles;

    juce::FlexBox mainBox, pointsBox, buttonsRow;
    juce::OwnedArray<juce::FlexBox> rows;

    juce::Label* statusLabel = nullptr;
    juce::String currentCalibrationName { "None" };
    const juce::String currentCalibrationText { "Current calibration:" };
    const juce::String chooseText { "1.Please choose calibration." };
    const juce::String followText { "2.Please follow the steps shown in the OLED display of the ORNA." };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CalibrationPanel)
};
