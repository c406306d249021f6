#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/CustomProgressBar.h"
#include "widgets/TitleCombobox.h"
#include "widgets/ValueBox.h"

/** Base of every sequencer page. The derived panel configures the root column, the tool row and
    the second row, appends what it builds to the owned-component list, and is left from inside
    through the owner's leave callback. The arrow keys without modifiers go to the four key
    operations; requestData is called by the page's owner each time the page is shown. */
class SequnecerPanel : public juce::Component,
                       public juce::Button::Listener,
                       public TitleCombobox::Listener,
                       public ValueBox::Listener
{
public:
    SequnecerPanel();
    ~SequnecerPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;

    void buttonClicked (juce::Button*) override {}
    void titleComboboxChanged (TitleCombobox*, int) override {}
    void valueBoxValueChanged (ValueBox*) override {}
    virtual void onLeftKeyPressed() {}
    virtual void onRightKeyPressed() {}
    virtual void onUpKeyPressed() {}
    virtual void onDownKeyPressed() {}
    /** Asks the device for the data the page shows; called each time the page is shown. */
    virtual void requestData() {}

    /** The owner's routine for leaving the page (not owned; it outlives the page). */
    void setLeaveCallback (std::function<void()>* callback);
    /** Runs the leave callback when it is set. */
    void returnFromPage();
    juce::TextButton& getReturnButton() noexcept { return returnButton; }

    /** Shows the busy overlay in front while the core's progress is above 0, else hides it. */
    void updateBusyOverlay();
    CustomProgressBar& getBusyOverlay() noexcept { return busyOverlay; }

protected:
    /** Whatever is appended here is deleted with the panel. */
    juce::OwnedArray<juce::Component> ownedComponents;
    /** Song-section boxes of the derived panel; its destructor detaches from and deletes them. */
    juce::Array<juce::ComboBox*> comboBoxes;
    CustomProgressBar busyOverlay;
    juce::Viewport pageViewport;
    juce::FlexBox rootColumn, toolRow, secondRow;

    /** Appends the component to the owned list and shows it as a child; returns it. */
    template <class ComponentType>
    ComponentType* own (ComponentType* component)
    {
        ownedComponents.add (component);
        addAndMakeVisible (component);
        return component;
    }

private:
    std::function<void()>* leaveCallback = nullptr;
    juce::TextButton returnButton { "Return" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequnecerPanel)
};
