#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

class SettingRow;

/** The code of one family of control types of a SettingRow: what the row builds for the
    family's types and what each of its handlers, its read-back and its layout do.

    The row creates one instance for its control type (RowFamily::create) and hands it each
    step; every step has a default that does nothing, so a family overrides only what its
    types need. State belongs in the row's fields; a family keeps its own only where the row
    has no field for it.
*/
class RowFamily
{
public:
    virtual ~RowFamily() = default;

    /** The family of this control type, or null when no family builds it. */
    static std::unique_ptr<RowFamily> create (int controlType);

    /** The registry constructor's case: builds the controls of row.controlType. Returns false
        when the type builds nothing here, so the row shows its title only. */
    virtual bool build (SettingRow&) { return false; }
    /** The definition constructor's case, with row.definition set. */
    virtual void buildFromDefinition (SettingRow&) {}

    virtual void comboBoxChanged (SettingRow&, juce::ComboBox&) {}
    /** Returns false to let the row run the generic slider send. */
    virtual bool sliderValueChanged (SettingRow&, juce::Slider&) { return false; }
    virtual void buttonClicked (SettingRow&, juce::Button&) {}
    virtual void textEditorTextChanged (SettingRow&, juce::TextEditor&) {}
    virtual void textEditorReturnKeyPressed (SettingRow&, juce::TextEditor&) {}
    virtual void textEditorFocusLost (SettingRow&, juce::TextEditor&) {}

    /** Registry read-back from the setting's "MasterData" node; never sends. */
    virtual void updateFromNode (SettingRow&, const juce::ValueTree&) {}
    /** Definition read-back from the row's value table; never sends. */
    virtual void updateFromTable (SettingRow&, juce::Array<juce::var>&) {}

    /** Returns false to let the row lay mainBox out over its bounds. */
    virtual bool resized (SettingRow&) { return false; }
};
