#include "settings/CsvSwitchRows.h"

#include "settings/GeneralController.h"
#include "settings/SettingRow.h"
#include "widgets/ThemeColours.h"

using namespace Zandorvik;

namespace
{
constexpr int titleAreaWidth = 269;

bool hasKey (const juce::var& definition, const char* key)
{
    auto* object = definition.getDynamicObject();
    return object != nullptr && object->hasProperty (key);
}

juce::StringArray textsOf (const juce::var& list)
{
    juce::StringArray texts;
    if (auto* array = list.getArray())
        for (const auto& element : *array)
            texts.add (element.toString());
    return texts;
}

juce::String titleOf (const juce::var& definition) { return definition.getProperty ("title", "Title").toString(); }
juce::String descriptionOf (const juce::var& definition) { return definition.getProperty ("description", "").toString(); }

int indexOf (const juce::var& definition) { return definition["index"].toString().getIntValue(); }

void setRowFlow (juce::FlexBox& box)
{
    box.flexDirection = juce::FlexBox::Direction::row;
    box.flexWrap = juce::FlexBox::Wrap::noWrap;
    box.alignItems = juce::FlexBox::AlignItems::center;
    box.justifyContent = juce::FlexBox::JustifyContent::flexStart;
}

/** The mask of control j, the 33rd control sharing the first one's bit. */
int bitMask (int j) { return (int) (1u << (unsigned) (j % 32)); }
} // namespace

int CsvSwitchRows::withBit (int value, int j, bool on)
{
    return on ? (value | bitMask (j)) : (value & ~bitMask (j));
}

int CsvSwitchRows::toggleButtonWidth (int rowWidth, int widestLabel)
{
    const int width = juce::jmax (rowWidth, 329);
    const int perLabel = juce::jmax (widestLabel + 36, 56);
    const unsigned fitting = (unsigned) (width - titleAreaWidth) / (unsigned) (perLabel + 8);
    const int columns = fitting < 2 ? 1 : (int) juce::jmin (fitting, 3u);
    return juce::jmax ((width - 270) / columns - 8, perLabel);
}

int CsvSwitchRows::checkboxWidth (const juce::String& label)
{
    if (label.isEmpty())
        return 28;
    const int width = (int) (juce::Font (14.0f).getStringWidthFloat (label) + 46.0f);
    return width < 57 ? 56 : width;
}

void CsvSwitchRows::buildFromDefinition (SettingRow& row)
{
    if (row.controlType == 38)
        buildSwitches (row);
    else if (row.controlType == 39)
        buildToggleButtons (row);
    else
        buildCheckbox (row);
}

void CsvSwitchRows::buildSwitches (SettingRow& row)
{
    setRowFlow (row.mainBox);
    row.firstRowBox.flexDirection = juce::FlexBox::Direction::row;
    row.firstRowBox.flexWrap = juce::FlexBox::Wrap::wrap;
    row.firstRowBox.alignContent = juce::FlexBox::AlignContent::spaceAround;

    const auto labels = textsOf (row.definition.getProperty ("enumeration", {}));
    row.addTitleLabelToRowWithTooltip (titleOf (row.definition), descriptionOf (row.definition));

    const int switchWidth = row.rowWidth / 4;
    for (int j = 0; j < labels.size(); ++j)
    {
        auto* control = row.switches.add (new CustomSwitch());
        control->setTitle (labels[j]);
        control->setComponentID ("mySwitch" + juce::String (j));
        control->setBounds (0, 0, switchWidth, 10);
        control->onClick = [&row, control, j] { switchClicked (row, j, control->getToggleState()); };
        row.addAndMakeVisible (control);
        row.firstRowBox.items.add (juce::FlexItem (*control)
                                       .withMinWidth ((float) switchWidth)
                                       .withMinHeight (26.0f)
                                       .withMargin (juce::FlexItem::Margin (0.0f, 20.0f, 0.0f, 0.0f)));
    }

    const int boxHeight = ((labels.size() + 1) / 2) * 30;
    row.mainBox.items.add (juce::FlexItem (row.firstRowBox)
                               .withFlex (1.0f, 1.0f)
                               .withMinHeight ((float) boxHeight)
                               .withMargin (juce::FlexItem::Margin (0.0f, 0.0f, 0.0f, 10.0f)));
    row.setBounds (row.getX(), row.getY(), row.rowWidth, juce::jmax (boxHeight, 18) + 8);
    row.layOutMainBox();
}

void CsvSwitchRows::buildToggleButtons (SettingRow& row)
{
    setRowFlow (row.mainBox);
    row.firstRowBox.flexDirection = juce::FlexBox::Direction::row;
    row.firstRowBox.flexWrap = juce::FlexBox::Wrap::wrap;
    row.firstRowBox.alignContent = juce::FlexBox::AlignContent::flexStart;
    row.firstRowBox.alignItems = juce::FlexBox::AlignItems::flexStart;
    row.firstRowBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    const auto labels = textsOf (row.definition.getProperty ("enumeration", {}));
    const auto tooltips = textsOf (row.definition.getProperty ("enumeration2", {}));
    row.addTitleLabelToRowWithTooltip (titleOf (row.definition), descriptionOf (row.definition));

    const juce::Font labelFont (15.0f);
    int widestLabel = 0;
    for (const auto& label : labels)
        widestLabel = juce::jmax (widestLabel, (int) labelFont.getStringWidthFloat (label));
    const int width = juce::jmax (row.rowWidth, 329);
    const int buttonWidth = toggleButtonWidth (row.rowWidth, widestLabel);

    for (int j = 0; j < labels.size(); ++j)
    {
        auto* button = row.toggleButtons.add (new juce::ToggleButton (labels[j]));
        button->setColour (juce::ToggleButton::textColourId, greyColour200);
        button->setLookAndFeel (row.lookAndFeel.get());
        button->setComponentID ("myToggleButton" + juce::String (j));
        if (j < tooltips.size() && tooltips[j].isNotEmpty())
            button->setTooltip (tooltips[j]);
        button->setBounds (0, 0, buttonWidth, 28);
        button->onClick = [&row, button, j] { toggleClicked (row, j, button->getToggleState()); };
        row.addAndMakeVisible (button);
        row.firstRowBox.items.add (juce::FlexItem (*button)
                                       .withMinWidth ((float) buttonWidth)
                                       .withMaxWidth ((float) buttonWidth)
                                       .withMinHeight (28.0f)
                                       .withFlex (0.0f, 0.0f)
                                       .withMargin (juce::FlexItem::Margin (0.0f, 8.0f, 8.0f, 0.0f)));
    }

    int boxHeight = 0;
    if (! labels.isEmpty())
    {
        row.firstRowBox.performLayout (juce::Rectangle<float> (0.0f, 0.0f, (float) (width - titleAreaWidth), 10000.0f));
        for (auto* button : row.toggleButtons)
            boxHeight = juce::jmax (boxHeight, button->getBottom() + 8);
    }
    row.mainBox.items.add (juce::FlexItem (row.firstRowBox).withFlex (1.0f, 1.0f).withMinHeight ((float) boxHeight));
    row.setBounds (row.getX(), row.getY(), row.rowWidth, juce::jmax (boxHeight, 22) + 8);
    row.layOutMainBox();
}

void CsvSwitchRows::buildCheckbox (SettingRow& row)
{
    row.mainBox.flexDirection = juce::FlexBox::Direction::row;
    row.mainBox.alignItems = juce::FlexBox::AlignItems::center;
    row.mainBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;
    row.setBounds (0, 0, row.rowWidth, 30);

    const auto label = row.definition.getProperty ("checkboxLabel", "").toString();
    row.addTitleLabelToRowWithTooltip (titleOf (row.definition), descriptionOf (row.definition));

    row.toggleButton = std::make_unique<juce::ToggleButton> (label);
    auto& box = *row.toggleButton;
    box.setColour (juce::ToggleButton::textColourId, greyColour200);
    box.setLookAndFeel (row.lookAndFeel.get());
    box.setComponentID ("csv_checkbox");
    const int width = checkboxWidth (label);
    box.setBounds (0, 0, width, 28);
    box.onClick = [&row, &box] { row.writeCsvEntryValue (box.getToggleState() ? 1 : 0); };
    row.addAndMakeVisible (box);
    row.mainBox.items.add (juce::FlexItem (box).withMinWidth ((float) width).withMinHeight (28.0f));

    row.layOutMainBox();
    row.setBounds (row.getX(), row.getY(), row.rowWidth, 30);
}

void CsvSwitchRows::switchClicked (SettingRow& row, int j, bool on)
{
    // The switches keep their bits in the global table whatever the page; an entry outside
    // the table is not there to change, so nothing is stored or written.
    if (! hasKey (row.definition, "index"))
        return;
    auto* general = SettingRow::generalController();
    const int i = indexOf (row.definition);
    if (general == nullptr || ! juce::isPositiveAndBelow (i, general->values.size()))
        return;
    auto& entry = general->values.getReference (i);
    SettingRow::setEntryNumber (entry, withBit (SettingRow::entryNumber (entry), j, on));
    general->saveCsvValue();
}

void CsvSwitchRows::toggleClicked (SettingRow& row, int j, bool on)
{
    // Without a stored number there is no bit field to change: sending one bit alone would
    // clear the instrument's other bits, so nothing is sent.
    if (! hasKey (row.definition, "index"))
        return;
    const auto* entry = row.valueEntry (indexOf (row.definition));
    if (entry == nullptr || ! SettingRow::holdsNumber (*entry))
        return;
    row.writeCsvEntryValue (withBit (SettingRow::entryNumber (*entry), j, on));
}

void CsvSwitchRows::updateFromTable (SettingRow& row, juce::Array<juce::var>& table)
{
    if (! hasKey (row.definition, "index"))
        return;
    const int i = (int) row.definition["index"];
    if (! juce::isPositiveAndBelow (i, table.size()))
        return;
    const int value = SettingRow::entryNumber (table.getReference (i));
    auto showBits = [value] (auto& buttons)
    {
        for (int j = 0; j < buttons.size(); ++j)
            buttons[j]->setToggleState ((value & bitMask (j)) != 0, juce::dontSendNotification);
    };
    if (row.controlType == 38)
        showBits (row.switches);
    else if (row.controlType == 39)
        showBits (row.toggleButtons);
    else if (row.toggleButton != nullptr)
        row.toggleButton->setToggleState (value != 0, juce::dontSendNotification);
}
