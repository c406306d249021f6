#pragma once

#include <functional>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "devices/Setting.h"
#include "widgets/CustomGroupComponent.h"
#include "widgets/CustomSwitch.h"
#include "widgets/CustomizedLinearBar.h"
#include "widgets/MyLookAndFeel.h"
#include "widgets/TitleCombobox.h"
#include "widgets/ValueBox.h"

class GeneralController;
class PatchSettingsController;
class RowFamily;
class SegmentedComboSync;

namespace Zandorvik
{
/** The control types of a setting row, 0 to 111. */
using SettingControlType = int;
} // namespace Zandorvik

/** The page of a row built from a table definition. */
enum ROW_PAGE_TYPE
{
    ROW_PAGE_GLOBAL = 0, ///< global settings page and preset window
    ROW_PAGE_PATCH = 1   ///< patch settings page
};

/** One line of a settings page: one parameter of the instrument, shown with the controls that
    suit it, sending every change and showing what the instrument reports back.

    Built as a header row (title, separator, command button), from a registry setting and its
    "MasterData" node, or from a table definition. The control type decides what is built and
    what each handler does; the code of each family of types lives in a RowFamily, which this
    class hands every construction, event, read-back and layout step to. Controls are found
    again by component identifier among the row's direct children, first match first.
*/
class SettingRow : public juce::Component,
                   public juce::ComboBox::Listener,
                   public juce::TextEditor::Listener,
                   public juce::Slider::Listener,
                   public juce::Button::Listener,
                   public juce::ChangeListener,
                   public ValueBox::Listener,
                   public TitleCombobox::Listener
{
public:
    using Bytes = juce::Array<juce::uint8>;
    using SendValue = std::function<void (int packet, int subPacket, Bytes data, juce::String text)>;

    /** Header row: type 12 a title (none when text is empty), 32 a separator, 33 a command button. */
    SettingRow (juce::String text, Zandorvik::SettingControlType type, int unused);
    /** Registry row; both arguments must outlive the row. */
    SettingRow (Zandorvik::Setting& setting, juce::ValueTree& settingNode);
    /** Definition row. */
    SettingRow (juce::var definition, double width, double height, SendValue sendValue, ROW_PAGE_TYPE pageType);
    ~SettingRow() override;

    //==============================================================================
    /** Re-reads the row's value and shows it without notifying anybody. */
    void updateData();
    /** Chooses controlType and the option lists of a registry row. */
    void typeJudgment();

    //==============================================================================
    // Title fields, each appended to titleEditors and to one box.
    void addTitleLabelToRow (juce::String title, int width);
    void addTitleLabelToFirstRow (juce::String title, int width);
    void addTitleLabelToSecondRow (juce::String title, int width);
    void addTitleLabelToThirdRow (juce::String title, int width);
    void addTitleLabelToFourthRow (juce::String title, int width);
    void addTitleLabelToRowWithTooltip (juce::String title, juce::String tooltip);

    // Placing a control: visible child of the row and one item of a box, as wide as the control.
    void addComponentToMainRow (juce::Component& component);
    void addComponentToFirstRow (juce::Component& component);
    void addComponentToSecondRow (juce::Component& component);
    void addComponentToThirdRow (juce::Component& component);
    void addComponentToFourthRow (juce::Component& component);

    void setStyleForComboBox (juce::ComboBox& box);
    void setStyleForSliderIncDec (juce::Slider& slider);
    void setStyleForButton (juce::TextButton& button);
    void setStyleForTextEditor (juce::TextEditor& editor);

    /** A new toggle in toggleButtons; the caller places it. */
    juce::ToggleButton* generateToggleButtonByString (int groupId, juce::String identifier, juce::String text);
    /** A new list box (item i has id i + 1, empty texts skipped); the caller owns and places it. */
    juce::ComboBox* generateComboBoxByStringArray (juce::String identifier, juce::StringArray items, int width);
    /** A list of 2 to 4 items gets a segmented control shown in its stead (returned; the box stays
        a hidden child and keeps the value); any other list is returned itself. */
    juce::Component& wrapComboAsSegmentedIfShort (juce::ComboBox& box);

    //==============================================================================
    // Lookups and helpers shared by the families.
    /** The first direct child with this component identifier, or null. */
    juce::Component* findChild (const juce::String& identifier) const;
    template <typename ComponentType>
    ComponentType* findChildAs (const juce::String& identifier) const
    {
        return dynamic_cast<ComponentType*> (findChild (identifier));
    }
    /** A value as a SysEx data byte, kept to 0..127. */
    static juce::uint8 dataByte (int value) { return (juce::uint8) juce::jlimit (0, 127, value); }
    /** Calls sendValue when it is set. */
    void send (int packetNumber, int subPacketNumber, const Bytes& data);
    /** send with the row's own packet and sub-packet. */
    void send (const Bytes& data) { send (packet, subPacket, data); }
    /** The row's title: the setting's title, or its name when the title is empty. */
    juce::String settingTitle() const;
    /** The registry property, void when the row has no setting or the setting lacks it. */
    juce::var settingProperty (const juce::Identifier& name) const;
    /** The global-settings controller of the core, or null. */
    static GeneralController* generalController();
    /** The patch-settings controller of the core, or null. */
    static PatchSettingsController* patchController();
    /** The core's current device name. */
    static juce::String currentDeviceName();
    /** The row's value table: the patch table on page 1 when that controller exists, else the
        global table; null when neither controller exists. */
    juce::Array<juce::var>* valueTable() const;
    /** The entry at i of the row's value table, or null when i is outside it. */
    juce::var* valueEntry (int i) const;
    /** The number of an entry: an int/double, or an object's "value"; anything else reads 0. */
    static int entryNumber (const juce::var& entry);
    /** True for the entries that hold a number: an int/double, or an object. */
    static bool holdsNumber (const juce::var& entry);
    /** Stores v in an entry that holds a number (an int var, or the object's "value"); any
        other entry is left as it is. */
    static void setEntryNumber (juce::var& entry, int v);
    /** The number of the entry the definition's "index" addresses; 0 when there is none. */
    int readCsvEntryValue (const juce::var& definitionToRead) const;
    /** Stores v in the entry of the row's "index" and writes it to the device (KEM 27: one
        parameter by "parameterId"; other models: the whole settings block). An index outside
        the table stores and sends nothing. */
    void writeCsvEntryValue (int v);
    /** The same for another definition's "index" and "parameterId" (one member of a composite row). */
    void writeCsvEntryValue (const juce::var& definitionToWrite, int v);
    /** Lays the page that holds the row out again after the row changed its height. */
    void relayoutEnclosingPages();
    /** Lays mainBox out over (0, 0, width, height). */
    void layOutMainBox();
    /** Registers the row as a change listener of a controller (null is ignored). */
    void listenTo (juce::ChangeBroadcaster* controller);
    /** The code of this row's family; null for types no family builds. */
    RowFamily* getFamily() const noexcept { return family.get(); }

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void parentHierarchyChanged() override;
    void childrenChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;
    void sliderValueChanged (juce::Slider* changed) override;
    void buttonClicked (juce::Button* button) override;
    void buttonStateChanged (juce::Button*) override;
    void valueBoxValueChanged (ValueBox* box) override;
    void titleComboboxChanged (TitleCombobox* box, int which) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    //==============================================================================
    int rowHeight = 30;
    int rowWidth = 100;
    std::function<void()> onHeaderButtonClicked;
    SendValue sendValue;
    std::unique_ptr<MyLookAndFeel> lookAndFeel;
    juce::ValueTree* settingTree = nullptr;
    juce::Colour backgroundColour { 0xff212121 };
    ROW_PAGE_TYPE pageType = ROW_PAGE_GLOBAL;
    int selectedIndex = 0;
    int valueOffset = 0;
    int packet = -1;
    int subPacket = -1;
    Zandorvik::SettingControlType controlType = 0;
    juce::FlexBox mainBox;
    juce::FlexBox firstRowBox;
    juce::FlexBox secondRowBox;
    juce::FlexBox thirdRowBox;
    juce::FlexBox fourthRowBox;
    juce::OwnedArray<juce::FlexBox> extraBoxes;
    juce::OwnedArray<juce::TextEditor> titleEditors;
    juce::OwnedArray<juce::ToggleButton> toggleButtons;
    juce::OwnedArray<juce::ToggleButton> secondToggleButtons;
    juce::OwnedArray<juce::Label> recallMemoryLabels;
    juce::OwnedArray<juce::Component> ownedComponents;
    juce::OwnedArray<CustomSwitch> switches;
    juce::OwnedArray<juce::ComboBox> recallMemoryLists;
    juce::OwnedArray<SegmentedComboSync> segmentSyncs;
    juce::StringArray options;
    juce::StringArray secondOptions;
    std::unique_ptr<juce::ComboBox> comboBox;
    std::unique_ptr<juce::ComboBox> secondComboBox;
    juce::Component* comboView1 = nullptr;
    juce::Component* comboView2 = nullptr;
    juce::Component* comboView3 = nullptr;
    juce::Component* comboView4 = nullptr;
    std::unique_ptr<juce::ComboBox> thirdComboBox;
    std::unique_ptr<juce::ComboBox> fourthComboBox;
    std::unique_ptr<juce::Slider> slider;
    std::unique_ptr<juce::Slider> secondSlider;
    std::unique_ptr<juce::TextEditor> textEditor;
    std::unique_ptr<juce::TextButton> firstButton;
    std::unique_ptr<juce::TextButton> secondButton;
    std::unique_ptr<juce::TextButton> thirdButton;
    std::unique_ptr<juce::TextButton> fourthButton;
    std::unique_ptr<juce::ToggleButton> toggleButton;
    std::unique_ptr<juce::Drawable> iconImage;
    std::unique_ptr<juce::DrawableButton> iconButton;
    std::unique_ptr<juce::ImageComponent> receiveCardIcon;
    std::unique_ptr<juce::ImageComponent> sendCardIcon;
    std::unique_ptr<CustomizedLinearBar> linearBar;
    Zandorvik::Setting* setting = nullptr;
    std::unique_ptr<CustomGroupComponent> groupFrame;
    bool expanded = true;
    int expandedHeight = 0;
    juce::var definition;
    juce::var modSourceEntry;
    juce::var modDestinationEntry;
    juce::var modAmountEntry;

private:
    void initialiseCommon();
    void buildRegistryRow();
    void buildHeaderRow (const juce::String& text);
    void buildDefinitionRow();
    /** The control type a definition's "type" names (111 for a modulation-matrix bus), or -1. */
    static int definitionControlType (const juce::var& def);
    void disableSliderScrollWheels (juce::Component& parent);
    void detachListeners();
    void addTitleField (juce::FlexBox& box, const juce::String& title, juce::Rectangle<int> bounds,
                        juce::Justification justification, float minWidth, float leftMargin, float rightMargin);
    void addComponentToBox (juce::FlexBox& box, juce::Component& component, float leftMargin, float rightMargin);

    std::unique_ptr<RowFamily> family;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingRow)
};
