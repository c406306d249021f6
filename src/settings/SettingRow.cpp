/*
 * Implements one row of a settings page, made in one of three ways: as a header, from a registry
 * Setting, or from a definition table entry. The last two pick a RowFamily by control type; the
 * family builds the controls, and the row forwards control events to it. Values leave through the
 * sendValue callback or by writing the controller's value table. They come back when a controller
 * broadcasts a change, which leads to updateData and the family's read-back. The row owns most
 * controls and the look-and-feel they use, so the order of its destructor matters.
 */
#include "settings/SettingRow.h"

#include "core/CoreController.h"
#include "devices/Constants.h"
#include "devices/Tool.h"
#include "settings/GeneralController.h"
#include "settings/GeneralPanel.h"
#include "settings/PatchSettingsController.h"
#include "settings/PatchSettingsPanel.h"
#include "settings/ModMatrixBusRows.h"
#include "settings/RowFamily.h"
#include "widgets/FieldLabelText.h"
#include "widgets/Line.h"
#include "widgets/SegmentedComboSync.h"
#include "widgets/SegmentedControl.h"
#include "widgets/ThemeColours.h"

using namespace Zandorvik;

namespace
{
constexpr int registryRowWidth = 800;
constexpr int titleOnlyWidth = 249;
constexpr int titleOnlyHeight = 35;

bool isBetween (int value, int first, int last) { return value >= first && value <= last; }

/** Types the registry constructor builds nothing for: the title only. */
bool buildsTitleOnly (int type)
{
    // Of these, 76, 81, 82 and 104, like 36 to 53, do have a family; its build is skipped, but it
    // still receives the row's later events.
    static const int types[] = { 12, 32, 33, 34, 76, 78, 81, 82, 102, 104 };
    return isBetween (type, 36, 53) || std::find (std::begin (types), std::end (types), type) != std::end (types);
}

juce::FlexItem itemFor (juce::Component& component, float minWidth, float minHeight)
{
    return juce::FlexItem (component).withMinWidth (minWidth).withMinHeight (minHeight);
}

void setBoxFlow (juce::FlexBox& box, juce::FlexBox::Direction direction)
{
    // With wrapping on, items that do not fit the main direction continue in a further line or
    // column instead of shrinking.
    box.flexDirection = direction;
    box.flexWrap = juce::FlexBox::Wrap::wrap;
    box.alignContent = juce::FlexBox::AlignContent::flexStart;
    box.justifyContent = juce::FlexBox::JustifyContent::flexStart;
}
} // namespace

//==============================================================================
SettingRow::SettingRow (juce::String text, Zandorvik::SettingControlType type, int)
{
    initialiseCommon();
    // The type must be set before the build, which chooses between a line, a button and a title by
    // it. No family is made for a header row.
    controlType = type;
    buildHeaderRow (text);
}

SettingRow::SettingRow (Zandorvik::Setting& s, juce::ValueTree& settingNode)
{
    initialiseCommon();
    // The row keeps pointers to the node and the setting, so both must outlive it.
    // buildRegistryRow reads the control type and the setting, so it comes last.
    settingTree = &settingNode;
    valueOffset = s.offset;
    setting = &s;
    packet = s.pkt;
    subPacket = s.spkt;
    typeJudgment();
    buildRegistryRow();
}

SettingRow::SettingRow (juce::var def, double width, double height, SendValue send, ROW_PAGE_TYPE page)
{
    initialiseCommon();
    rowWidth = (int) width;
    rowHeight = (int) height;
    sendValue = std::move (send);
    pageType = page;
    // Type 0 stays in place when the definition is incomplete or its type is unknown. The page
    // type and definition must be set before the build, which reads both.
    controlType = 0;
    definition = def;
    buildDefinitionRow();
}

SettingRow::~SettingRow()
{
    // A change still waiting in the bar is delivered while the row is whole; clearing the callback
    // then keeps later changes from reaching a row that is being destroyed.
    if (linearBar != nullptr)
    {
        linearBar->deliverPendingChange();
        linearBar->onValueChange = nullptr;
    }
    detachListeners();
    // Each sync was made for a list box and its segments, so the syncs go before either of them is
    // deleted.
    segmentSyncs.clear();

    // The controls use the row's look-and-feel without owning it, so they must let go of it before
    // it is deleted at the end. This pass goes through the fields and also reaches controls that
    // were never added as children.
    auto resetLook = [] (juce::Component* c) { if (c != nullptr) c->setLookAndFeel (nullptr); };
    for (auto* list : { &toggleButtons, &secondToggleButtons })
        for (auto* c : *list)
            resetLook (c);
    for (auto* c : titleEditors) resetLook (c);
    for (auto* c : recallMemoryLabels) resetLook (c);
    for (auto* c : recallMemoryLists) resetLook (c);
    for (auto* c : ownedComponents) resetLook (c);
    for (juce::Component* c : std::initializer_list<juce::Component*> { slider.get(), secondSlider.get(), comboBox.get(),
                                                                         secondComboBox.get(), thirdComboBox.get(), fourthComboBox.get(),
                                                                         textEditor.get(), firstButton.get(), secondButton.get(),
                                                                         thirdButton.get(), fourthButton.get(), toggleButton.get() })
        resetLook (c);
    // This second pass walks the whole child tree and so reaches components that no field holds,
    // such as those nested inside a composite control.
    std::function<void (juce::Component&)> resetTree = [&] (juce::Component& parent)
    {
        for (auto* c : parent.getChildren())
        {
            c->setLookAndFeel (nullptr);
            resetTree (*c);
        }
    };
    resetTree (*this);

    groupFrame.reset();
    // The list mixes component types, so the casts find which listener interface applies. Removing
    // a listener that was never added has no effect.
    for (auto* c : ownedComponents)
    {
        if (auto* b = dynamic_cast<juce::Button*> (c)) b->removeListener (this);
        if (auto* s = dynamic_cast<juce::Slider*> (c)) s->removeListener (this);
        if (auto* cb = dynamic_cast<juce::ComboBox*> (c)) cb->removeListener (this);
        if (auto* te = dynamic_cast<juce::TextEditor*> (c)) te->removeListener (this);
    }
    for (auto* s : { slider.get(), secondSlider.get() })
        if (s != nullptr) s->removeListener (this);
    for (auto* cb : { comboBox.get(), secondComboBox.get(), thirdComboBox.get(), fourthComboBox.get() })
        if (cb != nullptr) cb->removeListener (this);
    if (textEditor != nullptr) textEditor->removeListener (this);
    for (auto* b : { firstButton.get(), secondButton.get(), thirdButton.get(), fourthButton.get() })
        if (b != nullptr) b->removeListener (this);

    slider.reset(); secondSlider.reset();
    comboBox.reset(); secondComboBox.reset(); thirdComboBox.reset(); fourthComboBox.reset();
    textEditor.reset();
    firstButton.reset(); secondButton.reset(); thirdButton.reset(); fourthButton.reset();
    toggleButton.reset(); iconButton.reset(); receiveCardIcon.reset(); sendCardIcon.reset();
    linearBar.reset();
    iconImage.reset();

    ownedComponents.clear();
    toggleButtons.clear(); secondToggleButtons.clear(); titleEditors.clear();
    recallMemoryLabels.clear(); recallMemoryLists.clear(); switches.clear(); extraBoxes.clear();
    // The family goes after the controls it built, and the look-and-feel last, when the controls
    // above no longer exist.
    family.reset();
    lookAndFeel.reset();
}

void SettingRow::initialiseCommon()
{
    lookAndFeel = std::make_unique<MyLookAndFeel>();
    for (const auto& [id, colour] : { std::pair { juce::ComboBox::textColourId, greyColour200 },
                                      std::pair { juce::ComboBox::backgroundColourId, greyColour800 },
                                      std::pair { juce::ComboBox::arrowColourId, themeColour800 },
                                      std::pair { juce::ComboBox::buttonColourId, greyColour700 },
                                      std::pair { juce::ComboBox::focusedOutlineColourId, greyColour500 },
                                      std::pair { juce::ComboBox::outlineColourId, greyColour700 } })
        lookAndFeel->setColour (id, colour);
    // These are starting values. Registry rows and complete definitions replace them through
    // setBoxFlow, and a family may change them again while it builds.
    mainBox.flexDirection = juce::FlexBox::Direction::row;
    mainBox.flexWrap = juce::FlexBox::Wrap::noWrap;
    mainBox.alignItems = juce::FlexBox::AlignItems::stretch;
    for (auto* box : { &firstRowBox, &secondRowBox, &thirdRowBox, &fourthRowBox })
    {
        box->flexDirection = juce::FlexBox::Direction::row;
        box->flexWrap = juce::FlexBox::Wrap::noWrap;
        box->alignItems = juce::FlexBox::AlignItems::stretch;
    }
}

void SettingRow::buildRegistryRow()
{
    setBounds (getX(), getY(), registryRowWidth, 30);
    setBoxFlow (mainBox, juce::FlexBox::Direction::column);
    for (auto* box : { &firstRowBox, &secondRowBox, &thirdRowBox, &fourthRowBox })
        setBoxFlow (*box, juce::FlexBox::Direction::row);

    // These types take no space and return before a family is made, so updateData later does
    // nothing for them.
    if (isBetween (controlType, 69, 71))
    {
        rowHeight = 0;
        return;
    }
    family = RowFamily::create (controlType);
    // The order of the tests matters: a title-only type must not reach build. The family is kept
    // even when build is skipped or returns false, because events, read-back and layout still go
    // to it.
    const bool built = ! buildsTitleOnly (controlType) && family != nullptr && family->build (*this);
    if (! built)
    {
        addTitleLabelToRow (settingTitle(), titleOnlyWidth);
        rowHeight = titleOnlyHeight;
    }
}

void SettingRow::buildHeaderRow (const juce::String& text)
{
    setSize (registryRowWidth, 30);
    rowHeight = 30;
    if (controlType == 32)
    {
        mainBox.flexDirection = juce::FlexBox::Direction::row;
        mainBox.flexWrap = juce::FlexBox::Wrap::noWrap;
        mainBox.alignContent = juce::FlexBox::AlignContent::center;
        mainBox.alignItems = juce::FlexBox::AlignItems::center;
        mainBox.justifyContent = juce::FlexBox::JustifyContent::center;
        auto* line = new Line();
        // The row owns the line; the flex item only refers to it.
        ownedComponents.add (line);
        line->setColour (Line::lineColourId, themeColour800);
        line->setBounds (0, 0, 760, 1);
        addAndMakeVisible (line);
        mainBox.items.add (itemFor (*line, 760, 1));
    }
    else if (controlType == 33)
    {
        mainBox.flexDirection = juce::FlexBox::Direction::row;
        mainBox.flexWrap = juce::FlexBox::Wrap::wrap;
        mainBox.alignContent = juce::FlexBox::AlignContent::center;
        mainBox.justifyContent = juce::FlexBox::JustifyContent::center;
        firstButton = std::make_unique<juce::TextButton> (text);
        firstButton->setBounds (0, 0, 200, 30);
        firstButton->setColour (juce::TextButton::buttonColourId, themeColour600);
        firstButton->setColour (juce::TextButton::textColourOffId, greyColour900);
        firstButton->setColour (juce::TextButton::textColourOnId, greyColour900);
        firstButton->addListener (this);
        addAndMakeVisible (*firstButton);
        mainBox.items.add (itemFor (*firstButton, 200, 30));
    }
    else if (text.isNotEmpty())
    {
        addTitleLabelToRow (text, titleOnlyWidth);
    }
    layOutMainBox();
}

void SettingRow::buildDefinitionRow()
{
    auto* object = definition.getDynamicObject();
    // A definition counts as complete with a type and at least one of name and title. Anything
    // else leaves the row without a family.
    const bool described = object != nullptr && (object->hasProperty ("name") || object->hasProperty ("title"))
                           && object->hasProperty ("type");
    if (described)
    {
        setBoxFlow (mainBox, juce::FlexBox::Direction::column);
        const int type = definitionControlType (definition);
        if (type < 0)
        {
            // An unknown type collapses the row to zero size, so it shows nothing.
            setBounds (getX(), getY(), 0, 0);
        }
        else
        {
            controlType = type;
            if (type == 53)
            {
                // The note names and octave numbers are filled in before the family builds, so it
                // can already use them.
                options = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
                secondOptions = { "0", "1", "2", "3", "4", "5", "6", "7" };
            }
            family = RowFamily::create (controlType);
            if (family != nullptr)
                family->buildFromDefinition (*this);
            if (isBetween (controlType, 38, 53) || controlType == 104)
                listenTo (generalController());
        }
    }
    // This does not depend on the definition: a row on a patch page listens to the patch
    // controller even when it built nothing.
    if (pageType == ROW_PAGE_PATCH)
        listenTo (patchController());
    if (groupFrame == nullptr)
        layOutMainBox();
}

int SettingRow::definitionControlType (const juce::var& def)
{
    static const std::pair<const char*, int> types[] = {
        { "Group", 36 },           { "subGroup", 37 },          { "csvswitch", 38 },         { "csvtogglebutton", 39 },
        { "csvcheckbox", 40 },     { "csvspinbox", 41 },        { "csvknob", 42 },           { "csvSlider", 43 },
        { "csvcombo_spinbox", 44 }, { "csvCombo", 45 },         { "recall_memory", 46 },     { "csv_text", 47 },
        { "csvtwochar", 48 },      { "csv16char", 49 },         { "csv_patch", 50 },         { "common_csvcombo", 51 },
        { "common_csvspinbox", 52 }, { "common_csvcombo_ex", 53 }, { "yf35patches", 104 }
    };
    // A missing type reads as an empty text, which matches no name. The comparison is exact and
    // case-sensitive: "csvknob" gives 42, "csvKnob" gives -1.
    const auto text = def.getProperty ("type", "").toString();
    for (const auto& [name, type] : types)
        if (text == name)
            return type == 37 && ModMatrixBusRows::isModMatrixBus (def) ? 111 : type;
    return -1;
}

//==============================================================================
void SettingRow::layOutMainBox()
{
    // The area is in the row's own coordinates, so it starts at 0, 0. The row must have its size
    // before this call, or the items are laid out in an empty area.
    mainBox.performLayout (juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth(), (float) getHeight()));
}

juce::String SettingRow::settingTitle() const
{
    if (setting == nullptr)
        return {};
    return setting->title.isNotEmpty() ? setting->title : setting->name;
}

juce::var SettingRow::settingProperty (const juce::Identifier& name) const
{
    if (setting == nullptr)
        return {};
    return setting->properties[name];
}

GeneralController* SettingRow::generalController()
{
    // The lookup does not create a core and is repeated on every call, so the result must not be
    // stored. Callers have to expect null.
    auto* core = CoreController::getInstanceIfExists();
    return core != nullptr ? core->generalController.get() : nullptr;
}

PatchSettingsController* SettingRow::patchController()
{
    auto* core = CoreController::getInstanceIfExists();
    return core != nullptr ? core->patchSettingsController.get() : nullptr;
}

juce::String SettingRow::currentDeviceName()
{
    auto* core = CoreController::getInstanceIfExists();
    return core != nullptr ? core->currentDeviceName : juce::String();
}

juce::Component* SettingRow::findChild (const juce::String& identifier) const
{
    // Searches direct children in order and returns the first match. Title fields carry their
    // lower-case title as identifier, so a title can be found here as well.
    for (auto* child : getChildren())
        if (child->getComponentID() == identifier)
            return child;
    return nullptr;
}

void SettingRow::send (int packetNumber, int subPacketNumber, const Bytes& data)
{
    // Without a callback the data is dropped silently.
    if (sendValue)
        sendValue (packetNumber, subPacketNumber, data, {});
}

juce::Array<juce::var>* SettingRow::valueTable() const
{
    // A patch page reads the patch controller's parameters, but falls back to the general values
    // while there is no patch controller. Null means that neither controller exists.
    if (pageType == ROW_PAGE_PATCH)
        if (auto* patch = patchController())
            return &patch->parameters;
    if (auto* general = generalController())
        return &general->values;
    return nullptr;
}

juce::var* SettingRow::valueEntry (int i) const
{
    auto* table = valueTable();
    if (table == nullptr || ! juce::isPositiveAndBelow (i, table->size()))
        return nullptr;
    // The pointer leads into the controller's own array. Use it at once: it becomes invalid when
    // the array grows or the controller is replaced.
    return &table->getReference (i);
}

int SettingRow::entryNumber (const juce::var& entry)
{
    // An entry is either an object with a "value" property or a plain number. An object holding
    // "12" gives 12 and a plain 3.7 gives 3, because the text is read up to the point. A plain
    // string or a boolean gives 0.
    if (auto* object = entry.getDynamicObject())
        return object->hasProperty ("value") ? object->getProperty ("value").toString().getIntValue() : 0;
    if (entry.isInt() || entry.isInt64() || entry.isDouble())
        return entry.toString().getIntValue();
    return 0;
}

bool SettingRow::holdsNumber (const juce::var& entry)
{
    return entry.getDynamicObject() != nullptr || entry.isInt() || entry.isInt64() || entry.isDouble();
}

void SettingRow::setEntryNumber (juce::var& entry, int v)
{
    // The object is changed in place, and since a var shares its object by reference, other
    // holders of it see the new value too. An entry that is neither an object nor a number stays
    // as it is.
    if (auto* object = entry.getDynamicObject())
        object->setProperty ("value", v);
    else if (holdsNumber (entry))
        entry = v;
}

int SettingRow::readCsvEntryValue (const juce::var& def) const
{
    auto* object = def.getDynamicObject();
    // A result of 0 can mean a stored 0, a definition without an index, or an index outside the
    // table.
    if (object == nullptr || ! object->hasProperty ("index"))
        return 0;
    const auto* entry = valueEntry ((int) def["index"]);
    return entry != nullptr ? entryNumber (*entry) : 0;
}

void SettingRow::writeCsvEntryValue (int v)
{
    writeCsvEntryValue (definition, v);
}

void SettingRow::writeCsvEntryValue (const juce::var& definitionToWrite, int v)
{
    // Without an index, or with one outside the table, nothing is stored and nothing is passed on.
    auto* object = definitionToWrite.getDynamicObject();
    if (object == nullptr || ! object->hasProperty ("index"))
        return;
    auto* entry = valueEntry (definitionToWrite["index"].toString().getIntValue());
    if (entry == nullptr)
        return;
    // The table is updated first, so saveCsvValue below already finds the new number in it.
    setEntryNumber (*entry, v);

    // For other devices the general controller saves its values. The device named here gets just
    // the one changed parameter, and without a "parameterId" the change stays in the table.
    if (currentDeviceName() != "Kem 27")
    {
        if (auto* general = generalController())
            general->saveCsvValue();
    }
    else if (object->hasProperty ("parameterId"))
    {
        GeneralController::setKem27Parameter (definitionToWrite.getProperty ("parameterId", "0").toString().getIntValue(), v);
    }
}

void SettingRow::relayoutEnclosingPages()
{
    // A row that is not inside such a panel finds no parent, and the call does nothing.
    if (auto* general = findParentComponentOfClass<GeneralPanel>())
        general->resized();
    if (auto* patch = findParentComponentOfClass<PatchSettingsPanel>())
        patch->resized();
}

//==============================================================================
void SettingRow::addTitleField (juce::FlexBox& box, const juce::String& title, juce::Rectangle<int> bounds,
                                juce::Justification justification, float minWidth, float leftMargin, float rightMargin)
{
    // A title is a read-only text editor without caret, frame or background. It does not get the
    // row as listener, so it never reaches the row's text editor handlers.
    auto* field = new juce::TextEditor();
    field->setReadOnly (true);
    field->setMultiLine (false);
    field->setScrollbarsShown (false);
    field->setCaretVisible (false);
    field->setText (fieldLabelText (title), juce::dontSendNotification);
    field->setColour (juce::TextEditor::textColourId, greyColour800);
    field->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    field->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    field->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    field->setComponentID (title.toLowerCase());
    field->setInterceptsMouseClicks (true, true);
    field->setBounds (bounds);
    field->setJustification (justification);
    // titleEditors owns the field. addTitleLabelToRowWithTooltip relies on the new field being the
    // last in this list.
    titleEditors.add (field);
    addAndMakeVisible (field);
    box.items.add (itemFor (*field, minWidth, 30).withMargin (juce::FlexItem::Margin (0.0f, rightMargin, 0.0f, leftMargin)));
}

void SettingRow::addTitleLabelToRow (juce::String title, int width)
{
    // Width 200 is a special case with its own margins: 20 + 200 + 49 = 269, the same space as a
    // first title of width 249 with its left margin of 20. Other widths get the left margin only
    // as the first item.
    const bool wide = width == 200;
    addTitleField (mainBox, title, { 30, 0, 200, 30 },
                   wide ? juce::Justification::topLeft : juce::Justification::centredLeft, (float) width,
                   mainBox.items.isEmpty() || wide ? 20.0f : 0.0f, wide ? 49.0f : 0.0f);
}

void SettingRow::addTitleLabelToFirstRow (juce::String title, int width)
{
    // In this line the special width is right-aligned and takes 20 + 200 + 20 = 240.
    const bool wide = width == 200;
    addTitleField (firstRowBox, title, { 30, 0, width, 30 },
                   wide ? juce::Justification::centredRight : juce::Justification::centredLeft, (float) width,
                   firstRowBox.items.isEmpty() || wide ? 20.0f : 0.0f, wide ? 20.0f : 0.0f);
}

void SettingRow::addTitleLabelToSecondRow (juce::String title, int width)
{
    // Here the special width takes 20 + 200 + 100 = 320, and the third line uses the same numbers.
    const bool wide = width == 200;
    addTitleField (secondRowBox, title, { 30, 0, width, 30 },
                   wide ? juce::Justification::topLeft : juce::Justification::centredLeft, (float) width,
                   secondRowBox.items.isEmpty() || wide ? 20.0f : 0.0f, wide ? 100.0f : 0.0f);
}

void SettingRow::addTitleLabelToThirdRow (juce::String title, int width)
{
    const bool wide = width == 200;
    addTitleField (thirdRowBox, title, { 30, 0, width, 30 },
                   wide ? juce::Justification::topLeft : juce::Justification::centredLeft, (float) width,
                   thirdRowBox.items.isEmpty() || wide ? 20.0f : 0.0f, wide ? 100.0f : 0.0f);
}

void SettingRow::addTitleLabelToFourthRow (juce::String title, int)
{
    // The width argument is ignored; a title on this line is 249 wide.
    addTitleField (fourthRowBox, title, { 30, 0, titleOnlyWidth, 30 }, juce::Justification::centredLeft,
                   (float) titleOnlyWidth, fourthRowBox.items.isEmpty() ? 20.0f : 0.0f, 0.0f);
}

void SettingRow::addTitleLabelToRowWithTooltip (juce::String title, juce::String tooltip)
{
    addTitleField (mainBox, title, { 30, 0, 200, 30 }, juce::Justification::centredLeft, (float) titleOnlyWidth,
                   mainBox.items.isEmpty() ? 20.0f : 0.0f, 0.0f);
    titleEditors.getLast()->setTooltip (tooltip);
}

void SettingRow::addComponentToBox (juce::FlexBox& box, juce::Component& component, float leftMargin, float rightMargin)
{
    addAndMakeVisible (component);
    // The component's current width becomes its minimum width, so it must be sized before it is
    // added.
    box.items.add (itemFor (component, (float) component.getWidth(), 30)
                       .withMargin (juce::FlexItem::Margin (0.0f, rightMargin, 0.0f, leftMargin)));
}

void SettingRow::addComponentToMainRow (juce::Component& c)
{
    // From the third item on, a gap of 30 is placed before the component; a title and the first
    // control stand without it.
    addComponentToBox (mainBox, c, mainBox.items.size() >= 2 ? 30.0f : 0.0f, 0.0f);
}

void SettingRow::addComponentToFirstRow (juce::Component& c) { addComponentToBox (firstRowBox, c, 0.0f, 10.0f); }
void SettingRow::addComponentToSecondRow (juce::Component& c) { addComponentToBox (secondRowBox, c, 0.0f, 10.0f); }
void SettingRow::addComponentToThirdRow (juce::Component& c) { addComponentToBox (thirdRowBox, c, 0.0f, 10.0f); }
void SettingRow::addComponentToFourthRow (juce::Component& c) { addComponentToBox (fourthRowBox, c, 0.0f, 0.0f); }

void SettingRow::setStyleForComboBox (juce::ComboBox& box)
{
    // The list colours live in the row's look-and-feel (set once per row): a list rebuilds its
    // text field on every colour of its own, which made a grid of lists slow to build.
    box.setLookAndFeel (lookAndFeel.get());
    box.addListener (this);
}

void SettingRow::setStyleForSliderIncDec (juce::Slider& s)
{
    // Sets the look and registers the row as listener, but no value range; that is left to the
    // caller.
    s.setColour (juce::Slider::backgroundColourId, greyColour700);
    s.setColour (juce::Slider::textBoxTextColourId, greyColour200);
    s.setColour (juce::Slider::textBoxBackgroundColourId, greyColour800);
    s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    s.setSliderStyle (juce::Slider::IncDecButtons);
    s.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 100, 28);
    s.setBounds (0, 0, 150, 30);
    s.setLookAndFeel (lookAndFeel.get());
    s.addListener (this);
}

void SettingRow::setStyleForButton (juce::TextButton& button)
{
    // Unlike the other style helpers, this one neither registers the row as listener nor sets a
    // look-and-feel; the caller adds the listener if it needs one.
    button.setColour (juce::TextButton::buttonColourId, themeColour600);
    button.setColour (juce::TextButton::buttonOnColourId, themeColour500);
    button.setColour (juce::TextButton::textColourOffId, greyColour1000);
}

void SettingRow::setStyleForTextEditor (juce::TextEditor& editor)
{
    editor.setColour (juce::TextEditor::backgroundColourId, greyColour800);
    editor.setColour (juce::TextEditor::textColourId, greyColour200);
    editor.setColour (juce::TextEditor::highlightedTextColourId, themeColour800);
    editor.setFont (juce::Font (16.0f));
    editor.setJustification (juce::Justification::centredLeft);
    editor.addListener (this);
}

juce::ToggleButton* SettingRow::generateToggleButtonByString (int groupId, juce::String identifier, juce::String text)
{
    auto* toggle = new juce::ToggleButton (text);
    // The row owns the toggle through this list. The caller still has to place the returned
    // pointer in a flex box.
    toggleButtons.add (toggle);
    toggle->setComponentID (identifier);
    toggle->setColour (juce::ToggleButton::textColourId, greyColour200);
    toggle->setBounds (0, 0, 100, 30);
    toggle->setLookAndFeel (lookAndFeel.get());
    // A group id other than 0 makes the toggles of that group under the same parent exclude each
    // other.
    toggle->setRadioGroupId (groupId);
    toggle->addListener (this);
    addAndMakeVisible (toggle);
    return toggle;
}

juce::ComboBox* SettingRow::generateComboBoxByStringArray (juce::String identifier, juce::StringArray items, int width)
{
    // The box is neither owned nor added as a child here, so the caller must take ownership of the
    // returned pointer.
    auto* box = new juce::ComboBox();
    box->setComponentID (identifier);
    // Empty texts are skipped, but ids keep the original position: { "Off", "", "On" } gives ids 1
    // and 3 at indices 0 and 1. Use the id to get back to the position in the array.
    for (int i = 0; i < items.size(); ++i)
        if (items[i].isNotEmpty())
            box->addItem (items[i], i + 1);
    box->setBounds (0, 0, width, 30);
    setStyleForComboBox (*box);
    if (box->getNumItems() > 0)
        box->setSelectedItemIndex (0, juce::dontSendNotification);
    return box;
}

juce::Component& SettingRow::wrapComboAsSegmentedIfShort (juce::ComboBox& box)
{
    juce::StringArray texts;
    for (int i = 0; i < box.getNumItems(); ++i)
        if (box.getItemId (i) != 0)
            texts.add (box.getItemText (i));
    // Two to four entries become segments, each 100 wide, so three entries give 300. With fewer or
    // more, the box itself is returned and shown.
    if (texts.size() < 2 || texts.size() > 4)
        return box;

    auto* segments = new SegmentedControl (texts);
    ownedComponents.add (segments);
    segments->setBounds (box.getX(), box.getY(), 100 * texts.size(), box.getHeight());
    segments->selectedIndex = box.getSelectedItemIndex();
    // The box stays in the row as a hidden child and goes on holding the selection. Code that
    // finds it by identifier or listens to it works as before.
    addChildComponent (box);
    box.setVisible (false);
    segmentSyncs.add (new SegmentedComboSync (box, *segments));

    // The box belongs to the caller and can be deleted before the segments, so the callback checks
    // that it still exists.
    juce::Component::SafePointer<juce::ComboBox> target (&box);
    segments->onSelect = [target] (int k)
    {
        if (target == nullptr)
            return;
        int seen = 0;
        for (int i = 0; i < target->getNumItems(); ++i)
            if (target->getItemId (i) != 0 && seen++ == k)
            {
                target->setSelectedItemIndex (i, juce::sendNotificationAsync);
                return;
            }
        // A segment number without a matching entry clears the selection.
        target->setSelectedId (0, juce::sendNotificationAsync);
    };
    return *segments;
}

//==============================================================================
void SettingRow::updateData()
{
    if (family == nullptr)
        return;
    // A registry row reads the node named after its setting and stops here; a definition row reads
    // its value table instead.
    if (setting != nullptr)
    {
        family->updateFromNode (*this, GeneralController::getValueByIdFromMasterData (
                                           Tool::makeValidIdentifier (setting->name)));
        return;
    }
    // Group types 36 and 37, and type 0 of a row without a usable definition, have no value to
    // read back.
    if (controlType < 38)
        return;
    if (auto* table = valueTable())
        family->updateFromTable (*this, *table);
}

void SettingRow::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* patch = patchController();
    // While an export or import runs, a change from any source but the patch controller is
    // ignored, so rows do not refresh in the middle of a transfer.
    if (source != patch)
        if (auto* general = generalController())
            if (general->exporting || general->presetImportRunning || general->miniPresetImportRunning)
                return;
    // Registry rows refresh for every type. Definition rows do so for the types listed below, and
    // others keep what they show.
    if (setting != nullptr)
        updateData();
    else if (isBetween (controlType, 38, 53) || controlType == 111)
        updateData();
}

void SettingRow::comboBoxChanged (juce::ComboBox* box)
{
    // Stored before the family is called, so its handler can already read it. The value is -1 when
    // the selection was cleared.
    selectedIndex = box->getSelectedItemIndex();
    if (family != nullptr)
        family->comboBoxChanged (*this, *box);
}

void SettingRow::sliderValueChanged (juce::Slider* changed)
{
    // A family that returns true has dealt with the change, and the general send below is skipped.
    if (family != nullptr && family->sliderValueChanged (*this, *changed))
        return;
    if (! sendValue)
        return;
    // A SysEx data byte carries seven bits: the value is kept to 0..127.
    Bytes data { dataByte ((int) changed->getValue() - valueOffset) };
    // This packet carries a second data byte, which is 0 here. With an offset of 1, a slider at 5
    // sends 4, 0.
    if (packet == 17)
        data.add (0);
    send (data);
}

void SettingRow::buttonClicked (juce::Button* button)
{
    // A header button has no family behind it, so its click goes to the callback set from outside,
    // if there is one.
    if (controlType == 33)
    {
        if (onHeaderButtonClicked)
            onHeaderButtonClicked();
        return;
    }
    if (family != nullptr)
        family->buttonClicked (*this, *button);
}

void SettingRow::buttonStateChanged (juce::Button*) {}

void SettingRow::valueBoxValueChanged (ValueBox* box)
{
    Bytes data;
    if (isBetween (controlType, 61, 68) || controlType == 72 || controlType == 73)
    {
        // A change to one box sends the values of all boxes found, in the order of the options, as
        // one payload.
        for (const auto& entry : options)
            if (auto* valueBox = findChildAs<ValueBox> (entry))
                data.add (dataByte (valueBox->value));
    }
    else if (controlType == 101)
    {
        // This type sends the value of the changed box alone.
        data.add (dataByte (box->value));
    }
    else
    {
        return;
    }
    send (data);
}

void SettingRow::titleComboboxChanged (TitleCombobox* box, int)
{
    if (! isBetween (controlType, 58, 60))
        return;
    Bytes data;
    // A voice position travels in one 7-bit byte.
    for (int k = 0; k < juce::jmin (options.size(), 128); ++k)
        if (auto* titled = findChildAs<TitleCombobox> (options[k]); titled != nullptr && titled == box)
        {
            data.add ((juce::uint8) k);
            data.add (dataByte (titled->value));
        }
    // A list that shares its voice name with an earlier list has no position of its own.
    if (! data.isEmpty())
        send (data);
}

void SettingRow::textEditorTextChanged (juce::TextEditor& editor)
{
    if (family != nullptr)
        family->textEditorTextChanged (*this, editor);
}

void SettingRow::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    if (family != nullptr)
        family->textEditorReturnKeyPressed (*this, editor);
}

void SettingRow::textEditorEscapeKeyPressed (juce::TextEditor&) {}

void SettingRow::textEditorFocusLost (juce::TextEditor& editor)
{
    if (family != nullptr)
        family->textEditorFocusLost (*this, editor);
}

//==============================================================================
void SettingRow::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void SettingRow::resized()
{
    // A family that returns true has laid out the row itself; otherwise the main box fills the
    // bounds.
    if (family != nullptr && family->resized (*this))
        return;
    layOutMainBox();
}

void SettingRow::mouseEnter (const juce::MouseEvent&) {}

void SettingRow::mouseExit (const juce::MouseEvent&)
{
    // Leaving the row ends text entry, so the editor loses focus and the family's focus-lost
    // handler gets its turn.
    if (textEditor != nullptr && textEditor->hasKeyboardFocus (true))
        textEditor->giveAwayKeyboardFocus();
}

void SettingRow::parentHierarchyChanged()
{
    // Together with childrenChanged this reaches sliders whichever comes first, adding the
    // controls or adding the row to its page.
    disableSliderScrollWheels (*this);
}

void SettingRow::childrenChanged()
{
    disableSliderScrollWheels (*this);
}

void SettingRow::disableSliderScrollWheels (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* s = dynamic_cast<juce::Slider*> (child))
            s->setScrollWheelEnabled (false);
        // Goes on into the child, since a slider may sit inside a composite control.
        disableSliderScrollWheels (*child);
    }
}

void SettingRow::listenTo (juce::ChangeBroadcaster* controller)
{
    // A missing controller is skipped, so a row can be built before one exists. detachListeners
    // ends the registration when the row is destroyed.
    if (controller != nullptr)
        controller->addChangeListener (this);
}

void SettingRow::detachListeners()
{
    // Pages register registry rows themselves; a row leaves whichever controllers are current.
    if (auto* general = generalController())
        general->removeChangeListener (this);
    if (auto* patch = patchController())
        patch->removeChangeListener (this);
}
