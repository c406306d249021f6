/*
 * Builds and runs drop-down rows described by a definition table, in three forms chosen by
 * controlType. Type 45 writes the chosen position into the row's table entry, type 51 sends it as
 * the value of the definition's command, and type 53 sends a note put together from two lists, or
 * 0 when switched off. The build methods create the controls that the change handlers read, and
 * updateFromTable later brings stored values back into them. Those refreshes set the controls
 * without notification, so that showing a stored value does not send or write it again.
 */
#include "settings/CsvListRows.h"

#include "settings/GeneralController.h"
#include "settings/SettingRow.h"
#include "widgets/ButtonBackground.h"
#include "widgets/ThemeColours.h"

using namespace Zandorvik;

namespace
{
constexpr int listWidth = 200;
constexpr int noteListWidth = 100;
constexpr int titleWidth = 249;
constexpr int toggleGroup = 1234;
// Used when the definition has no "max"; refreshAtrophyNames then asks for the names at 0 to 7.
constexpr int defaultAtrophyCount = 8;
/** The highest note the two lists can show: B in octave "7". */
constexpr int highestListedNote = CsvListRows::noteNumber (11, 7);

const char* const helpIconSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70">)"
    R"(<path d="M25,27 C25,18 45,16 45,28 C45,36 35,37 35,46" fill="none" stroke="#FF8F00" stroke-width="2.5")"
    R"( stroke-linecap="round" stroke-linejoin="round"/>)"
    R"(<circle cx="35" cy="54" r="3" fill="#FF8F00"/></svg>)";

// False for a definition that is not an object, so callers need no check of their own.
bool hasKey (const juce::var& definition, const char* key)
{
    auto* object = definition.getDynamicObject();
    return object != nullptr && object->hasProperty (key);
}

juce::String titleOf (const juce::var& definition)
{
    return hasKey (definition, "title") ? definition["title"].toString() : juce::String ("Title");
}

// Anything but an array gives an empty list, which is how a type 45 row without "enumeration2"
// ends up without a help icon.
juce::StringArray textsOf (const juce::var& list)
{
    juce::StringArray texts;
    if (auto* array = list.getArray())
        for (const auto& item : *array)
            texts.add (item.toString());
    return texts;
}

/** The value entry at the definition's "index"; null without "index" or outside the table. */
juce::var* indexedEntry (const SettingRow& row)
{
    if (! hasKey (row.definition, "index"))
        return nullptr;
    // Going through text lets "index" be a number or a string: 12 and "12" both give 12. Text that
    // does not start with a number gives 0.
    return row.valueEntry (row.definition["index"].toString().getIntValue());
}

/** "cmd" as hexadecimal text, non-hex characters skipped; the low eight bits. */
int commandByte (const juce::var& definition)
{
    // "0x48" reads as 72. A missing "cmd" gives 0, which passes the range check in sendCommand, so
    // a caller that must stay silent without a command has to test for the key itself.
    return definition.getProperty ("cmd", "").toString().getHexValue32() & 0xFF;
}

/** Sends [cmd, value]; a byte outside 7 bits would break the frame, so nothing is sent then. */
void sendCommand (SettingRow& row, int command, int value)
{
    // This also stops the -1 that a list without a selection reports, so type 51 can pass its
    // index on unchecked.
    if (! juce::isPositiveAndBelow (command, 0x80) || ! juce::isPositiveAndBelow (value, 0x80))
        return;
    row.send (CsvListRows::commandPacket, CsvListRows::commandSubPacket,
              { (juce::uint8) command, (juce::uint8) value });
}

// The component's present width becomes its minimum, so it has to be sized before this call. The
// flex item refers to the component, which must live as long as the box is laid out.
void placeInMainBox (SettingRow& row, juce::Component& component, float leftMargin)
{
    row.addAndMakeVisible (component);
    row.mainBox.items.add (juce::FlexItem (component)
                               .withMinWidth ((float) component.getWidth())
                               .withMinHeight (30.0f)
                               .withMargin (juce::FlexItem::Margin (0.0f, 0.0f, 0.0f, leftMargin)));
}

void layOutInALine (SettingRow& row)
{
    row.rowHeight = 30;
    row.setBounds (row.getX(), row.getY(), row.rowWidth, row.rowHeight);
    row.mainBox.flexDirection = juce::FlexBox::Direction::row;
    row.mainBox.flexWrap = juce::FlexBox::Wrap::noWrap;
}
} // namespace

//==============================================================================
void CsvListRows::buildFromDefinition (SettingRow& row)
{
    switch (row.controlType)
    {
        case 45: initializeToCSVComboBox (row); break;
        case 51: initializeToCommonCSVComboBox (row); break;
        case 53: initializeToCommonCSVComboBoxEx (row); break;
        default: break;
    }
}

void CsvListRows::initializeToCSVComboBox (SettingRow& row)
{
    layOutInALine (row);
    row.mainBox.alignItems = juce::FlexBox::AlignItems::center;

    const auto& definition = row.definition;
    row.options = textsOf (definition["enumeration"]);
    row.secondOptions = textsOf (definition["enumeration2"]);
    row.addTitleLabelToRowWithTooltip (titleOf (definition), definition.getProperty ("description", "").toString());

    row.comboBox.reset (row.generateComboBoxByStringArray ("csv_combobox", row.options, listWidth));
    placeInMainBox (row, *row.comboBox, 10.0f);

    // The help texts go with the choices by position, so "enumeration2" has to keep the order of
    // "enumeration".
    if (! row.secondOptions.isEmpty())
    {
        if (auto xml = juce::parseXML (helpIconSvg))
            row.iconImage = juce::Drawable::createFromSVG (*xml);
        row.iconButton = std::make_unique<juce::DrawableButton> ("csv_combobox_tooltip",
                                                                 juce::DrawableButton::ImageOnButtonBackground);
        row.iconButton->setComponentID ("csv_combobox_tooltip");
        row.iconButton->setImages (row.iconImage.get());
        ButtonBackground::setColour (*row.iconButton, juce::Colours::transparentWhite);
        // Starts with the text of the first choice; setHelpTooltip replaces it when a choice is
        // made or a stored value is shown.
        row.iconButton->setTooltip (row.secondOptions[0]);
        row.iconButton->setSize (20, 20);
        row.addAndMakeVisible (*row.iconButton);
        row.mainBox.items.add (juce::FlexItem (*row.iconButton)
                                   .withWidth (20.0f)
                                   .withHeight (20.0f)
                                   .withMargin (juce::FlexItem::Margin (0.0f, 0.0f, 0.0f, 10.0f)));
    }
    row.layOutMainBox();
}

void CsvListRows::initializeToCommonCSVComboBox (SettingRow& row)
{
    layOutInALine (row);
    row.options = textsOf (row.definition["enumeration"]);
    row.addTitleLabelToRow (titleOf (row.definition), titleWidth);
    row.comboBox.reset (row.generateComboBoxByStringArray ("common_csvcombo", row.options, listWidth));
    placeInMainBox (row, *row.comboBox, 0.0f);
    row.layOutMainBox();
}

// Stacks two lines: the Enable and Disable toggles above, the note and octave lists below. The
// lists are filled from row.options and row.secondOptions as they stand on entry; nothing is read
// from "enumeration" here.
void CsvListRows::initializeToCommonCSVComboBoxEx (SettingRow& row)
{
    row.rowHeight = 60;
    row.setBounds (row.getX(), row.getY(), row.rowWidth, row.rowHeight);
    auto& box = row.mainBox;
    box.flexDirection = juce::FlexBox::Direction::column;
    box.justifyContent = juce::FlexBox::JustifyContent::center;
    box.alignContent = juce::FlexBox::AlignContent::center;
    box.alignItems = juce::FlexBox::AlignItems::center;
    // The flex items refer to the two line boxes, so the lines can be added empty here and filled
    // below, as long as layOutMainBox comes last.
    for (auto* line : { &row.firstRowBox, &row.secondRowBox })
        box.items.add (juce::FlexItem (*line).withMinWidth (400.0f).withMinHeight (30.0f));

    const auto title = titleOf (row.definition);
    row.addTitleLabelToFirstRow (title + " Enable", titleWidth);
    // The lower-case text is the name under which buttonClicked and refreshCommonComboEx find the
    // toggles again, so these places have to change together.
    for (auto* text : { "Enable", "Disable" })
        row.addComponentToFirstRow (*row.generateToggleButtonByString (toggleGroup, juce::String (text).toLowerCase(), text));

    row.addTitleLabelToSecondRow (title, titleWidth);
    row.comboBox.reset (row.generateComboBoxByStringArray ("common_csvcombo_ex", row.options, noteListWidth));
    row.secondComboBox.reset (row.generateComboBoxByStringArray ("common_csvcombo_ex2", row.secondOptions, noteListWidth));
    row.addComponentToSecondRow (*row.comboBox);
    row.addComponentToSecondRow (*row.secondComboBox);
    row.layOutMainBox();
}

//==============================================================================
void CsvListRows::comboBoxChanged (SettingRow& row, juce::ComboBox& box)
{
    switch (row.controlType)
    {
        case 45:
            csvComboChanged (row, box);
            break;
        case 51:
            // Without "cmd" the list can still be changed, but nothing is sent.
            if (hasKey (row.definition, "cmd"))
                sendCommand (row, commandByte (row.definition), box.getSelectedItemIndex());
            break;
        // Either list can have changed; the note needs both, so the box that reported is not
        // looked at.
        case 53:
            sendNoteOfLists (row);
            break;
        default:
            break;
    }
}

void CsvListRows::csvComboChanged (SettingRow& row, juce::ComboBox& box)
{
    const int n = box.getSelectedItemIndex();
    // n is -1 when nothing is selected, and without "index" the row has no table entry to write
    // to.
    if (! hasKey (row.definition, "index") || n < 0)
        return;
    row.writeCsvEntryValue (n);
    setHelpTooltip (row, n);
}

// A position without a help text leaves the previous tooltip in place, which covers an
// "enumeration2" shorter than the list of choices.
void CsvListRows::setHelpTooltip (SettingRow& row, int position)
{
    if (row.iconButton != nullptr && juce::isPositiveAndBelow (position, row.secondOptions.size()))
        row.iconButton->setTooltip (row.secondOptions[position]);
}

void CsvListRows::sendNoteOfLists (SettingRow& row)
{
    auto* notes = row.comboBox.get();
    auto* octaves = row.secondComboBox.get();
    if (notes == nullptr || octaves == nullptr)
        return;
    // C8 does not exist and command 48 has no C0: the octave moves, and its own change sends again.
    if (octaves->getText() == "7" && notes->getText() != "C")
        octaves->setSelectedItemIndex (6, juce::sendNotificationAsync);
    // The command is compared as exact text, so this limit applies only where the definition
    // spells it "0x48", although commandByte would read "48" as the same number.
    if (row.definition.getProperty ("cmd", "").toString() == "0x48" && octaves->getText() == "0" && notes->getText() == "C")
        octaves->setSelectedItemIndex (1, juce::sendNotificationAsync);

    // setSelectedItemIndex changes the selection at once and only its notification waits, so a
    // moved octave is already read here. The later notification then sends the same note a second
    // time.
    const int note = notes->getSelectedItemIndex();
    const int octave = octaves->getSelectedItemIndex();
    if (note >= 0 && octave >= 0)
        sendCommand (row, commandByte (row.definition), noteNumber (note, octave));
}

void CsvListRows::buttonClicked (SettingRow& row, juce::Button& button)
{
    // Only the toggle that is now on acts, so a switch from one to the other is handled once, for
    // the new state.
    if (row.controlType != 53 || ! button.getToggleState())
        return;
    auto* enable = row.findChildAs<juce::ToggleButton> ("enable");
    if (enable == nullptr || row.comboBox == nullptr || row.secondComboBox == nullptr)
        return;

    const bool enabling = &button == enable;
    row.comboBox->setEnabled (enabling);
    row.secondComboBox->setEnabled (enabling);
    // Enabling sends the note the lists show, and disabling sends 0. refreshCommonComboEx reads
    // the stored value by the same rule, with 0 as disabled, so the two have to stay in step.
    if (enabling)
        sendNoteOfLists (row);
    else if (hasKey (row.definition, "cmd"))
        sendCommand (row, commandByte (row.definition), 0);
}

//==============================================================================
void CsvListRows::updateFromTable (SettingRow& row, juce::Array<juce::var>&)
{
    switch (row.controlType)
    {
        case 45: refreshCsvCombo (row); break;
        case 51: refreshCommonCombo (row); break;
        case 53: refreshCommonComboEx (row); break;
        default: break;
    }
}

void CsvListRows::refreshCsvCombo (SettingRow& row)
{
    // The names come first, because rebuilding the list after the selection below would work from
    // a list with other entries.
    refreshAtrophyNames (row);
    if (auto* entry = indexedEntry (row); entry != nullptr && row.comboBox != nullptr)
    {
        // The stored number is used directly as a list position. One outside the list leaves
        // nothing selected, and the tooltip stays as it was.
        const int v = SettingRow::entryNumber (*entry);
        row.comboBox->setSelectedItemIndex (v, juce::dontSendNotification);
        setHelpTooltip (row, v);
    }
}

// Replaces the choices of an "atrophyProfile" list with the names held by the general controller.
// While the first name is still empty the list built from the definition stays, so the row has
// choices before names are there.
void CsvListRows::refreshAtrophyNames (SettingRow& row)
{
    auto* general = SettingRow::generalController();
    if (row.definition["cName"].toString() != "atrophyProfile" || row.comboBox == nullptr || general == nullptr
        || general->getAtrophyNameByIndex (0).isEmpty())
        return;

    int count = defaultAtrophyCount;
    // "max" is the highest position, not a count: "7" gives 8 names. A value below -1 is held at
    // 0.
    if (hasKey (row.definition, "max"))
        count = juce::jmax (0, row.definition["max"].toString().getIntValue() + 1);

    auto& list = *row.comboBox;
    // Clearing the list drops its selection, so the position is kept here and set again after the
    // refill. If the new list is too short for it, nothing is selected.
    const int selected = list.getSelectedItemIndex();
    list.clear (juce::dontSendNotification);
    for (int i = 0; i < count; ++i)
    {
        const auto name = general->getAtrophyNameByIndex (i);
        // The first empty name ends the list, so that positions stay equal to name indexes with no
        // gaps.
        if (name.isEmpty())
            break;
        // Item ids start at 1, because a JUCE combo box keeps 0 for no selection.
        list.addItem (name, i + 1);
    }
    list.setSelectedItemIndex (selected, juce::dontSendNotification);
}

void CsvListRows::refreshCommonCombo (SettingRow& row)
{
    if (auto* entry = indexedEntry (row); entry != nullptr && entry->getDynamicObject() != nullptr && row.comboBox != nullptr)
        row.comboBox->setSelectedItemIndex (SettingRow::entryNumber (*entry), juce::dontSendNotification);
}

void CsvListRows::refreshCommonComboEx (SettingRow& row)
{
    auto* enable = row.findChildAs<juce::ToggleButton> ("enable");
    auto* disable = row.findChildAs<juce::ToggleButton> ("disable");
    auto* entry = indexedEntry (row);
    if (entry == nullptr || entry->getDynamicObject() == nullptr || enable == nullptr || disable == nullptr
        || row.comboBox == nullptr || row.secondComboBox == nullptr)
        return;

    const int v = SettingRow::entryNumber (*entry);
    // A stored 0 only greys the lists out. They keep the note they last showed, and a later
    // "Enable" sends that one.
    const bool enabled = v != 0;
    enable->setToggleState (enabled, juce::dontSendNotification);
    disable->setToggleState (! enabled, juce::dontSendNotification);
    row.comboBox->setEnabled (enabled);
    row.secondComboBox->setEnabled (enabled);

    // Show the stored note, so that "Enable" sends it back rather than what the lists happened to show.
    if (v >= noteNumber (0, 0) && v <= highestListedNote)
    {
        // Undoes noteNumber, so both must use the same offset of 12. A stored 60 gives 48 % 12 = 0
        // for the note list and 48 / 12 = 4 for the octave list.
        row.comboBox->setSelectedItemIndex ((v - 12) % 12, juce::dontSendNotification);
        row.secondComboBox->setSelectedItemIndex ((v - 12) / 12, juce::dontSendNotification);
    }
}
