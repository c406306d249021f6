/*
 * Builds the page of a step sequencer from its layout: a tool row with selectors and buttons, a
 * row of settings and the step grid below. A changed control writes through its field into the
 * model, whose change message brings all controls up to date again. Buttons are looked up by
 * component id in one table, which also says what demo mode refuses. The panel listens to both
 * model and controller, and the controller has to outlive it.
 */
#include "sequencer/SequencerStepPanel.h"

#include "core/CoreController.h"
#include "sequencer/SequencerController.h"
#include "widgets/ThemeColours.h"

namespace
{
/** A button of the tool row: its id, its text, the feature name that demo mode refuses (empty
    when it needs no device) and what it runs. */
struct ToolButton
{
    const char* id;
    const char* text;
    const char* demoFeature;
    // Names the Layout member that holds the operation, not the operation itself, so one table
    // serves all types. Null marks Store, which is run by type number instead.
    SequencerStepLayouts::Operation SequencerStepLayouts::Layout::*operation;
};

const ToolButton toolButtons[] = {
    { "recall", "Recall", "Sequencer Recall", &SequencerStepLayouts::Layout::recall },
    { "store", "Store", "Sequencer Store", nullptr },
    { "export", "Export", "", &SequencerStepLayouts::Layout::exportPattern },
    { "import", "Import", "", &SequencerStepLayouts::Layout::importPattern },
    { "dump", "Dump", "Sequencer Dump", &SequencerStepLayouts::Layout::dump },
    { "merge", "Merge", "Sequencer Merge", &SequencerStepLayouts::Layout::merge },
};

constexpr float rowHeight = 30.0f;
constexpr float gap = 6.0f;

juce::FlexItem rowItem (juce::Component& c, float width)
{
    return juce::FlexItem (c).withWidth (width).withHeight (rowHeight).withMargin ({ 0, gap, 0, 0 });
}
} // namespace

// The type must have a layout and the controller must exist, as both pointers are dereferenced
// here. The member order matters too: content is built from layout and controller.
SequencerStepPanel::SequencerStepPanel (int sequencerType)
    : layout (*SequencerStepLayouts::of (sequencerType)),
      controller (*CoreController::getInstance()->sequencerController),
      content (layout, controller)
{
    for (auto& field : layout.selectors)
        addField (field, toolRow);
    // Store is always added; another button appears only if the layout has its operation, so type
    // 2 gets no Dump or Merge.
    for (auto& button : toolButtons)
        if (button.operation == nullptr || layout.*button.operation != nullptr)
            addButton (button.id, button.text);
    toolRow.items.add (rowItem (getReturnButton(), 80.0f));
    for (auto& field : layout.settings)
        addField (field, secondRow);

    addAndMakeVisible (content);
    content.build (layout.cellSize);
    const juce::FlexItem::Margin margin (gap, gap, 0, gap);
    rootColumn.items.add (juce::FlexItem (toolRow).withHeight (rowHeight).withMargin (margin));
    rootColumn.items.add (juce::FlexItem (secondRow).withHeight (rowHeight).withMargin (margin));
    rootColumn.items.add (juce::FlexItem (content).withFlex (1.0f).withMargin ({ gap, gap, gap, gap }));

    refreshControls();
    // Two sources report here: the controller for the busy overlay and the model for the values.
    // The callback tells them apart by address.
    controller.addChangeListener (this);
    layout.model (controller).addChangeListener (this);
    updateBusyOverlay();
}

SequencerStepPanel::~SequencerStepPanel()
{
    // Both calls use the stored controller reference, so the panel has to be destroyed before the
    // controller.
    layout.model (controller).removeChangeListener (this);
    controller.removeChangeListener (this);
}

void SequencerStepPanel::addField (const SequencerStepLayouts::Field& field, juce::FlexBox& row)
{
    // Exactly one of the two control pointers is set below, and refreshControls relies on it. The
    // field pointer stays valid because the layouts live as long as the program.
    FieldControl control { &field, nullptr, nullptr };
    juce::Component* shown = nullptr;
    if (field.isList())
    {
        control.list = own (new TitleCombobox (field.title, field.items, false));
        control.list->addListener (this);
        shown = control.list;
    }
    else
    {
        control.number = own (new ValueBox (field.title, field.minimum, field.maximum));
        control.number->addListener (this);
        shown = control.number;
    }
    shown->setComponentID (field.id);
    row.items.add (rowItem (*shown, field.isList() ? 210.0f : 200.0f));
    fields.push_back (control);
}

void SequencerStepPanel::addButton (const juce::String& id, const juce::String& text)
{
    auto* button = own (new juce::TextButton (text));
    button->setComponentID (id);
    button->addListener (this);
    toolRow.items.add (rowItem (*button, 70.0f));
}

juce::Component* SequencerStepPanel::findControl (const juce::String& id) const
{
    // Returns the first match, so field and button ids have to differ within a panel; the selector
    // "pattern" and the button "recall" share this search.
    for (auto* c : ownedComponents)
        if (c->getComponentID() == id)
            return c;
    return nullptr;
}

void SequencerStepPanel::refreshControls()
{
    for (auto& control : fields)
    {
        const int value = control.field->get (controller);
        if (control.list != nullptr)
            control.list->setValue (value);
        else
            control.number->setValue (value);
    }
}

void SequencerStepPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &controller)
        updateBusyOverlay();
    else
        refreshControls();
}

void SequencerStepPanel::titleComboboxChanged (TitleCombobox* box, int)
{
    fieldChanged (box, box->value);
}

void SequencerStepPanel::valueBoxValueChanged (ValueBox* box)
{
    fieldChanged (box, box->value);
}

void SequencerStepPanel::fieldChanged (juce::Component* control, int value)
{
    // The control's address identifies the field, so lists and number boxes can share this one
    // path.
    for (auto& f : fields)
        if (f.list == control || f.number == control)
        {
            // The model's change message redraws the grid: a new length changes the steps in use.
            f.field->set (controller, value);
            return;
        }
}

void SequencerStepPanel::buttonClicked (juce::Button* button)
{
    // The component id is the key into toolButtons, which is why addButton sets it from the same
    // table.
    runButton (button->getComponentID());
}

void SequencerStepPanel::runButton (const juce::String& id)
{
    auto& core = *CoreController::getInstance();
    for (auto& button : toolButtons)
    {
        if (id != button.id)
            continue;
        // An empty feature name, as for Export and Import, skips the demo check; otherwise a
        // refusal ends the click before anything runs.
        if (*button.demoFeature != 0 && core.rejectInDemo (button.demoFeature))
            return;
        // Two member pointers are followed in turn: the button names a Layout member, and that
        // member's value names the controller method to call.
        if (button.operation == nullptr)
            controller.storeFromEditor (layout.type);
        else if (auto operation = layout.*button.operation)
            (controller.*operation)();
        return;
    }
}

void SequencerStepPanel::requestData()
{
    // Runs the same operation as the Recall button, but in demo mode it does nothing and does not
    // go through rejectInDemo.
    if (! CoreController::getInstance()->demoMode)
        (controller.*layout.recall)();
}
