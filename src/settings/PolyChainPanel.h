#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PolychainController;

/** The poly chain page: the number of chained units, the voice mode, the mono index and the
    note priority, the "Enable" and "Disable" buttons and the wiring picture. It shows the poly
    chain controller's state and hands every choice and click to it. */
class PolyChainPanel : public juce::Component,
                       public juce::ComboBox::Listener,
                       public juce::Button::Listener,
                       public juce::ChangeListener
{
public:
    PolyChainPanel();
    ~PolyChainPanel() override;

    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    /** Shows the controller's lists, selections and chain state. */
    void updateUIStatus();

    void resized() override;
    void paint (juce::Graphics& g) override;

    /** The child with this component id, or null. */
    template <typename ComponentType>
    ComponentType* find (const juce::String& id) const
    {
        for (auto* child : getChildren())
            if (child->getComponentID() == id)
                return dynamic_cast<ComponentType*> (child);
        return nullptr;
    }

private:
    juce::Label& addLabel (const juce::String& id, const juce::String& text);
    juce::ComboBox& addComboBox (const juce::String& id, const juce::StringArray& items, juce::Colour arrow);
    juce::TextButton& addButton (const juce::String& id, const juce::String& text);
    juce::FlexBox& addLine();
    void addDiagram();
    static void refill (juce::ComboBox& box, const juce::StringArray& items);
    static void select (juce::ComboBox& box, int position);
    PolychainController* controller() const;

    juce::FlexBox column;
    juce::OwnedArray<juce::Component> children;
    juce::OwnedArray<juce::FlexBox> lines;
    std::unique_ptr<juce::ImageComponent> diagram;
    /** The controller listened to, taken from the core at construction. */
    PolychainController* listened = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolyChainPanel)
};
