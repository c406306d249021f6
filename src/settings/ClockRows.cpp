/*
 * Builds the clock rows of the settings, sends the user's choices and shows the values read back.
 * Control types 20 to 27 are driven by tables: a ClockLayout gives the lines, each line names a
 * ClockListSpec, and lineSlots tells which members of SettingRow hold it. Type 110 stands apart,
 * with two groups of toggles in place of lists. Choices leave through RowParts::sendSevenBit after
 * payloadFor has turned list positions into wire values, and readList reverses that for
 * updateFromNode. The controls live in the SettingRow, so build has to run before the other
 * methods have anything to work on.
 */
#include "settings/ClockRows.h"

#include <vector>

#include "devices/Constants.h"
#include "settings/RowParts.h"
#include "settings/SettingRow.h"

using namespace Zandorvik;

namespace
{
// The values index the specs table in specOf, so both must keep the same order and a new list
// needs an entry at the same place in each.
enum class ClockList
{
    source,
    sourceWithAuto,
    rate,
    sixStepRate,
    polarity,
    polarityIn,
    polarityOut,
    division
};

struct ClockListSpec
{
    // Compared with the box's component ID in comboBoxChanged. Lists that stand for the same
    // quantity share it, as the four-step and six-step rates do, so payloadFor also needs the
    // control type to tell them apart.
    juce::String identifier;
    juce::StringArray items;
    juce::Identifier property; ///< the read-back property of the setting's node
};

const ClockListSpec& specOf (ClockList list)
{
    // Static, so the tables are built once and the returned references stay valid.
    static const ClockListSpec specs[] = {
        { PARAMETER_CLOCKSOURCE, { "Internal", "MIDI DIN", "MIDI USB", "TRIG" }, "valuesource" },
        { PARAMETER_CLOCKSOURCE, { "Internal", "MIDI DIN", "MIDI USB", "Auto" }, "valuesource" },
        { PARAMETER_CLOCKRATE, { "1 PPS", "2 PPQ", "24 PPQ", "48 PPQ" }, "valuerate" },
        { PARAMETER_CLOCKRATE, { "1 PPS", "1 PPQ", "2 PPQ", "4 PPQ", "24 PPQ", "48 PPQ" }, "valuerate" },
        { PARAMETER_CLOCKPOLARITY, { "Fall", "Rise" }, "valuepolarity" },
        { PARAMETER_CLOCKPOLARITY_IN, { "Fall", "Rise" }, "valueinpolarity" },
        { PARAMETER_CLOCKPOLARITY_OUT, { "Fall", "Rise" }, "valueoutpolarity" },
        { PARAMETER_CLOCKDIVISION, { "1/4", "1/4T", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/32T" }, "valuedivision" },
    };
    return specs[(int) list];
}

struct ClockLine
{
    const char* title;
    ClockList list;
    // A second title placed after the control, or null for none.
    const char* trailingTitle = nullptr;
};

struct ClockLayout
{
    int type;
    std::vector<ClockLine> lines;
    // The whole row's height, counted as 35 per line: 35 for one line, 70 for two, 105 for three,
    // 140 for four.
    int height;
    // When true, buildClockLines leaves the row's bounds alone and sets only rowHeight. The
    // one-line layouts use this.
    bool keepsBounds;
    float minLineHeight;
    float marginBelow;
};

const ClockLayout* layoutOf (int type)
{
    static const ClockLayout layouts[] = {
        { 20, { { "Clock Source:", ClockList::source }, { "Sync In/Out Setting:", ClockList::rate, "Rate" },
                { "", ClockList::polarity, "Polarity" } }, 105, false, 30.0f, 3.0f },
        { 21, { { "Clock Source:", ClockList::source }, { "Rate:", ClockList::rate }, { "Polarity:", ClockList::polarity } },
          105, false, 30.0f, 3.0f },
        { 22, { { "Clock Source:", ClockList::sourceWithAuto } }, 35, true, 35.0f, 2.0f },
        { 23, { { "Clock Source:", ClockList::source }, { "Sync In/Out Setting:", ClockList::sixStepRate } }, 70, false, 30.0f, 2.0f },
        { 24, { { "Clock Source:", ClockList::source } }, 35, true, 35.0f, 2.0f },
        { 25, { { "Clock Source:", ClockList::source }, { "Rate", ClockList::rate }, { "Clock Division:", ClockList::division } },
          105, false, 30.0f, 3.0f },
        { 26, { { "Clock Source:", ClockList::source }, { "Clock Rate:", ClockList::rate }, { "Sync In:", ClockList::polarityIn },
                { "Sync Out:", ClockList::polarityOut } }, 140, false, 30.0f, 3.0f },
        { 27, { { "Clock Source:", ClockList::source }, { "Clock Rate:", ClockList::rate }, { "Sync In/Out:", ClockList::polarityIn } },
          105, false, 30.0f, 3.0f },
    };
    // The result doubles as a test of the control type: null means that the row has no clock
    // lists, which is also the answer for type 110.
    for (const auto& layout : layouts)
        if (layout.type == type)
            return &layout;
    return nullptr;
}

/** The row's parts of one line, first to fourth. */
struct LineSlot
{
    // Pointers to members let buildClockLines treat the lines in one loop, although SettingRow has
    // separate methods and fields for each of them.
    void (SettingRow::*addTitle) (juce::String, int);
    void (SettingRow::*addComponent) (juce::Component&);
    juce::FlexBox SettingRow::*box;
    std::unique_ptr<juce::ComboBox> SettingRow::*list;
};

// Indexed by line number without a bounds check, so a layout may have four lines at most. Type 26
// uses them all.
const LineSlot lineSlots[] = {
    { &SettingRow::addTitleLabelToFirstRow, &SettingRow::addComponentToFirstRow, &SettingRow::firstRowBox, &SettingRow::comboBox },
    { &SettingRow::addTitleLabelToSecondRow, &SettingRow::addComponentToSecondRow, &SettingRow::secondRowBox, &SettingRow::secondComboBox },
    { &SettingRow::addTitleLabelToThirdRow, &SettingRow::addComponentToThirdRow, &SettingRow::thirdRowBox, &SettingRow::thirdComboBox },
    { &SettingRow::addTitleLabelToFourthRow, &SettingRow::addComponentToFourthRow, &SettingRow::fourthRowBox, &SettingRow::fourthComboBox },
};

constexpr int midiClockOutId = 23;
// The two radio group ids keep the clock and ARP toggles independent and tell sendMidiClockOut
// which group was clicked.
constexpr int clockToggleGroup = 1234;
constexpr int arpToggleGroup = 5678;
// Added to the list position on sending and taken off on reading, for type 23 only: position 3,
// "24... PPQ" aside, travels as 102.
constexpr int sixStepRateBase = 99;

/** The first id that names a quantity on the wire; -1 for a list that is none of them. */
int quantityOf (const juce::String& identifier)
{
    // Source, rate, polarity and division each have their own number, and the three polarity
    // identifiers share 25. On -1 comboBoxChanged sends nothing.
    if (identifier == PARAMETER_CLOCKSOURCE) return 27;
    if (identifier == PARAMETER_CLOCKRATE) return 26;
    if (identifier == PARAMETER_CLOCKPOLARITY || identifier == PARAMETER_CLOCKPOLARITY_IN
        || identifier == PARAMETER_CLOCKPOLARITY_OUT)
        return 25;
    if (identifier == PARAMETER_CLOCKDIVISION) return 19;
    return -1;
}

/** The instrument's code of the division at this list position; 0 past the codes. */
int divisionCode (const SettingRow& row, int index)
{
    // The options run parallel to the division list and hold the codes as text: with options "4",
    // "6", "8" position 1 is sent as 6.
    return juce::isPositiveAndBelow (index, row.options.size()) ? row.options[index].getIntValue() : 0;
}

/** The division list position whose code reads as `code`: the last match, 0 when none. */
int divisionPosition (const SettingRow& row, int code)
{
    int position = 0;
    // Compares text, not numbers, so the options have to be written as plain decimals for a code
    // to be found again.
    for (int i = 0; i < row.options.size(); ++i)
        if (row.options[i] == juce::String (code))
            position = i;
    return position;
}

std::vector<int> payloadFor (const SettingRow& row, const juce::String& identifier, int index)
{
    // Type 23 shows the six-step list, whose positions are sent with the base added: 0 becomes 99
    // and 5 becomes 104.
    if (identifier == PARAMETER_CLOCKRATE && row.controlType == 23)
        return { index + sixStepRateBase };
    if (identifier == PARAMETER_CLOCKDIVISION)
        return { divisionCode (row, index) };
    // Type 26 has separate lists for in and out, but the message carries both, so the other list's
    // present choice is sent along. Changing in to "Rise" while out is "Fall" gives { 1, 0 }. This
    // test must stay before the general one for the same identifier below.
    if (identifier == PARAMETER_CLOCKPOLARITY_IN && row.controlType == 26)
        return { index, RowParts::selectedIndexOf (row, PARAMETER_CLOCKPOLARITY_OUT, 0) };
    // The same pair seen from the other list: in comes first, out second, whichever was changed.
    if (identifier == PARAMETER_CLOCKPOLARITY_OUT)
        return { RowParts::selectedIndexOf (row, PARAMETER_CLOCKPOLARITY_IN, 0), index };
    if (identifier == PARAMETER_CLOCKPOLARITY_IN)
        return { index, index }; // one polarity for sync in and out
    return { index };
}

/** Replaces the source items by the registry's "clocklabel" text, when there is one. */
void applySourceLabels (const SettingRow& row, juce::ComboBox& box)
{
    // Without the property the standard items from the spec stay in place.
    const auto labels = row.settingProperty ("clocklabel").toString();
    if (labels.isEmpty())
        return;
    juce::StringArray pieces;
    pieces.addTokens (labels, ",", "");
    // Cleared silently, as a notification here would be taken for a user's choice and sent.
    box.clear (juce::dontSendNotification);
    // Empty pieces are skipped but still use up an id: "A,,C" gives ids 1 and 3. The positions
    // stay 0 and 1, and it is the position that comboBoxChanged sends.
    for (int i = 0; i < pieces.size(); ++i)
        if (pieces[i].trim().isNotEmpty())
            box.addItem (pieces[i].trim(), i + 1);
    if (box.getNumItems() > 0)
        box.setSelectedItemIndex (0, juce::dontSendNotification);
}

bool isTrig (const juce::ComboBox* source)
{
    // Goes by the shown text because applySourceLabels can change both the items and their order.
    // A missing list counts as not TRIG.
    return source != nullptr && source->getText().equalsIgnoreCase ("TRIG");
}

void readList (SettingRow& row, const juce::ValueTree& node, const ClockListSpec& spec)
{
    // Turns the stored value back into a list position, the reverse of payloadFor: for type 23 a
    // stored 102 selects position 3, and a division code is looked up in the options. Other values
    // are positions already.
    const int stored = RowParts::intProperty (node, spec.property);
    int index = stored;
    if (spec.identifier == PARAMETER_CLOCKDIVISION)
        index = divisionPosition (row, stored);
    else if (spec.identifier == PARAMETER_CLOCKRATE && row.controlType == 23)
        index = stored - sixStepRateBase;
    RowParts::select (row, spec.identifier, index);
}
} // namespace

//==============================================================================
bool ClockRows::build (SettingRow& row)
{
    // Type 110 is tested by itself because it has no entry in the layouts. A false result tells
    // the caller that the type is not a clock row and that nothing was built.
    if (row.controlType == 110)
        buildMidiClockOut (row);
    else if (layoutOf (row.controlType) != nullptr)
        buildClockLines (row);
    else
        return false;
    return true;
}

void ClockRows::buildClockLines (SettingRow& row)
{
    // Dereferenced without a test, since build calls this only after finding a layout for the
    // type.
    const auto& layout = *layoutOf (row.controlType);
    const bool takesLabels = row.controlType == 20 || row.controlType == 21;
    for (size_t i = 0; i < layout.lines.size(); ++i)
    {
        const auto& line = layout.lines[i];
        const auto& slot = lineSlots[i];
        const auto& spec = specOf (line.list);
        (row.*slot.addTitle) (line.title, 249);
        auto& list = row.*slot.list;
        // The row's unique_ptr takes ownership of the new box, and the slot decides which of the
        // four members that is.
        list.reset (row.generateComboBoxByStringArray (spec.identifier, spec.items, 100));
        // The labels are put in before the list is wrapped below, so that the wrapping sees the
        // final items.
        if (takesLabels && line.list == ClockList::source)
            applySourceLabels (row, *list);
        // The component to display may differ from the list itself, so it is this one that is
        // added to the line and remembered for hiding.
        auto& shown = row.wrapComboAsSegmentedIfShort (*list);
        (row.*slot.addComponent) (shown);
        if (line.trailingTitle != nullptr)
            (row.*slot.addTitle) (line.trailingTitle, 50);
        // Type 21 hides its rate and polarity lines unless the source is TRIG. The displayed
        // components of lines two and three are kept here for showSyncLines.
        if (row.controlType == 21 && i == 1)
            row.comboView2 = &shown;
        if (row.controlType == 21 && i == 2)
            row.comboView3 = &shown;
    }

    if (! layout.keepsBounds)
        row.setBounds (row.getX(), row.getY(), 760, layout.height);
    row.rowHeight = layout.height;
    row.mainBox.flexDirection = juce::FlexBox::Direction::column;
    // One item per line in the same order, so mainBox.items[i] is line i. updateClock01RowHeights
    // relies on this when it collapses items 1 and 2.
    for (size_t i = 0; i < layout.lines.size(); ++i)
        row.mainBox.items.add (RowParts::lineItem (row.*lineSlots[i].box, 800.0f, layout.minLineHeight, 2.0f, layout.marginBelow));
    row.layOutMainBox();
}

void ClockRows::buildMidiClockOut (SettingRow& row)
{
    row.mainBox.flexDirection = juce::FlexBox::Direction::column;
    row.mainBox.justifyContent = juce::FlexBox::JustifyContent::spaceAround;

    row.addTitleLabelToFirstRow (row.settingTitle(), 249);
    row.addTitleLabelToFirstRow ("Clock:", 100);
    // Toggles are added in option order, so a toggle's position in its array is the value that
    // sendMidiClockOut and readMidiClockOut work with.
    for (const auto& option : row.options)
        RowParts::addOptionToggle (row, row.toggleButtons, row.firstRowBox, option, clockToggleGroup).setSize (100, 0);

    // The empty title keeps the 249 width of the first line's title, so the two lines of toggles
    // start at the same place.
    row.addTitleLabelToSecondRow ({}, 249);
    row.addTitleLabelToSecondRow ("ARP Note", 100);
    for (const auto& option : row.secondOptions)
        RowParts::addOptionToggle (row, row.secondToggleButtons, row.secondRowBox, option, arpToggleGroup).setSize (100, 0);

    row.mainBox.items.add (RowParts::lineItem (row.firstRowBox, 760.0f, 30.0f, 0.0f, 0.0f));
    row.mainBox.items.add (RowParts::lineItem (row.secondRowBox, 760.0f, 30.0f, 0.0f, 0.0f));
    row.rowHeight = 70;
    row.layOutMainBox();
}

//==============================================================================
void ClockRows::comboBoxChanged (SettingRow& row, juce::ComboBox& box)
{
    // Rows without a layout have no clock list, so a change there is not handled here.
    if (layoutOf (row.controlType) == nullptr)
        return;
    const auto identifier = box.getComponentID();
    // Runs before the checks below, so the dependent lines follow the source even if nothing is
    // sent. It also covers changes made by the user, while updateFromNode does the same for values
    // read back.
    if (row.controlType == 21 && identifier == PARAMETER_CLOCKSOURCE)
    {
        const bool shown = isTrig (&box);
        showSyncLines (row, shown);
        updateClock01RowHeights (row, shown);
    }
    const int index = box.getSelectedItemIndex();
    const int quantity = quantityOf (identifier);
    // A position of -1 means that no item is selected, and a quantity of -1 that the list is none
    // of the clock lists. Neither has a value to send.
    if (index < 0 || quantity < 0)
        return;
    RowParts::sendSevenBit (row, quantity, row.subPacket, payloadFor (row, identifier, index));
}

void ClockRows::buttonClicked (SettingRow& row, juce::Button& button)
{
    if (row.controlType == 110)
        sendMidiClockOut (row, button);
}

void ClockRows::sendMidiClockOut (SettingRow& row, juce::Button& button)
{
    // Toggles outside the two groups are ignored.
    const int group = button.getRadioGroupId();
    if (group != clockToggleGroup && group != arpToggleGroup)
        return;
    const bool clock = group == clockToggleGroup;
    auto& toggles = clock ? row.toggleButtons : row.secondToggleButtons;
    const int index = toggles.indexOf (dynamic_cast<juce::ToggleButton*> (&button));
    row.selectedIndex = index;
    // A radio toggle that goes off also reports a click. Only the one that is now on is sent, so a
    // choice makes one message and not two.
    if (index < 0 || ! button.getToggleState())
        return;
    // The clock group has a fixed id, while the ARP group uses the row's own packet and
    // sub-packet. The value is the position plus the row's offset: position 2 with an offset of 1
    // is sent as 3.
    RowParts::sendSevenBit (row, clock ? midiClockOutId : row.packet, clock ? -1 : row.subPacket,
                            { index + row.valueOffset });
}

//==============================================================================
void ClockRows::updateFromNode (SettingRow& row, const juce::ValueTree& node)
{
    // Handled first, because type 110 has no layout and would otherwise leave at the null test
    // below.
    if (row.controlType == 110)
    {
        readMidiClockOut (row, node);
        return;
    }
    const auto* layout = layoutOf (row.controlType);
    if (layout == nullptr)
        return;
    for (const auto& line : layout->lines)
        readList (row, node, specOf (line.list));
    // Must follow the loop above: isTrig reads the source list's text, which is up to date only
    // after readList has selected the stored item.
    if (row.controlType == 21)
    {
        const bool shown = isTrig (RowParts::find<juce::ComboBox> (row, PARAMETER_CLOCKSOURCE));
        showSyncLines (row, shown);
        updateClock01RowHeights (row, shown);
    }
}

void ClockRows::readMidiClockOut (SettingRow& row, const juce::ValueTree& node)
{
    const int clock = RowParts::intProperty (node, "value");
    const int arp = RowParts::intProperty (node, "valuearp");
    // Every toggle is set, on or off, so a value outside the list leaves the whole group off. It
    // is done silently, so that reading back does not send the value again.
    for (int i = 0; i < row.toggleButtons.size(); ++i)
        row.toggleButtons[i]->setToggleState (i == clock, juce::dontSendNotification);
    for (int i = 0; i < row.secondToggleButtons.size(); ++i)
        row.secondToggleButtons[i]->setToggleState (i == arp, juce::dontSendNotification);
}

void ClockRows::showSyncLines (SettingRow& row, bool shown)
{
    // The views are null until buildClockLines has run for type 21, hence the test.
    for (auto* view : { row.comboView2, row.comboView3 })
        if (view != nullptr)
            view->setVisible (shown);
    // The titles are separate components from the controls held in comboView2 and comboView3, so
    // they are shown or hidden on their own.
    RowParts::show (row, "rate:", shown);
    RowParts::show (row, "polarity:", shown);
}

void ClockRows::updateClock01RowHeights (SettingRow& row, bool shown)
{
    if (row.controlType != 21)
        return;
    auto& lines = row.mainBox.items;
    // Item 0, the source line, keeps its height. The jmin keeps the loop within the items if the
    // row has fewer than three lines.
    for (int i = 1; i < juce::jmin (3, lines.size()); ++i)
        lines.getReference (i).minHeight = shown ? 30.0f : 0.0f;
    // Three lines of 35 make 105, and the source line alone needs 35. Hiding the components
    // without this would leave an empty gap below the source.
    RowParts::changeRowHeight (row, shown ? 105 : 35);
}
