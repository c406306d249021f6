#include "settings/CsvTextRows.h"

#include "core/CoreController.h"
#include "devices/ToolSysex.h"
#include "settings/GeneralController.h"
#include "settings/Kem350PresetNameWrite.h"
#include "settings/SettingRow.h"

namespace
{
constexpr int titleWidth = 249;
constexpr int wideEditorWidth = 200;
constexpr int twoCharEditorWidth = 72;
constexpr int sixteenCharEntries = 8;

bool hasKey (const juce::var& definition, const char* key)
{
    auto* object = definition.getDynamicObject();
    return object != nullptr && object->hasProperty (key);
}

juce::String titleOf (const juce::var& definition)
{
    return hasKey (definition, "title") ? definition["title"].toString() : juce::String ("Title");
}

int indexOf (const juce::var& definition)
{
    return definition["index"].toString().getIntValue();
}

/** Characters a text row of this type keeps; 0 for the types that keep any text. */
int characterLimit (int controlType)
{
    return controlType == 48 ? 2 : controlType == 49 ? 2 * sixteenCharEntries : 0;
}

juce::String paddedAscii (const juce::String& text, int length)
{
    return CsvTextRows::asciiPrefix (text.trim(), length).paddedRight (' ', length);
}

/** Text rows turn an entry that holds no number into one. */
void makeNumberEntry (juce::var& entry)
{
    if (! SettingRow::holdsNumber (entry))
        entry = 0;
}
} // namespace

//==============================================================================
int CsvTextRows::packTwoChars (juce::juce_wchar first, juce::juce_wchar second)
{
    return (((int) second * 128) + ((int) first & 0x7F)) & 0x3FFF;
}

juce::String CsvTextRows::unpackTwoChars (int value)
{
    juce::String text;
    for (const int code : { value & 0x7F, (value >> 7) & 0x7F })
        if (code != 0)
            text += juce::String::charToString ((juce::juce_wchar) code);
    return text;
}

juce::String CsvTextRows::asciiPrefix (const juce::String& text, int limit)
{
    juce::String kept;
    for (auto p = text.getCharPointer(); ! p.isEmpty() && kept.length() < limit; ++p)
        if (*p <= 127)
            kept += juce::String::charToString (*p);
    return kept;
}

//==============================================================================
void CsvTextRows::buildFromDefinition (SettingRow& row)
{
    row.rowHeight = 30;
    row.setBounds (0, 0, row.rowWidth, row.rowHeight);
    row.mainBox.flexDirection = juce::FlexBox::Direction::row;
    row.mainBox.flexWrap = juce::FlexBox::Wrap::noWrap;
    row.mainBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    switch (row.controlType)
    {
        case 47: initializeToCSVText (row); break;
        case 48: initializeToCSVTwoChar (row); break;
        case 49: initializeToCSV16Char (row); break;
        default: break;
    }
}

void CsvTextRows::initializeToCSVText (SettingRow& row)
{
    row.addTitleLabelToRow (titleOf (row.definition), titleWidth);
    addEditor (row, wideEditorWidth);
    // The name is written by the Return action alone, not by the row's text handlers.
    row.textEditor->removeListener (&row);
    row.textEditor->onReturnKey = [&row] { renamePreset (row); };
    row.layOutMainBox();
}

void CsvTextRows::initializeToCSVTwoChar (SettingRow& row)
{
    buildCharacterRow (row, twoCharEditorWidth);
}

void CsvTextRows::initializeToCSV16Char (SettingRow& row)
{
    buildCharacterRow (row, wideEditorWidth);
}

void CsvTextRows::buildCharacterRow (SettingRow& row, int editorWidth)
{
    const auto& definition = row.definition;
    const auto tooltip = hasKey (definition, "description") ? definition["description"].toString()
                                                             : definition.getProperty ("tooltip", "").toString();
    if (tooltip.isNotEmpty())
        row.addTitleLabelToRowWithTooltip (titleOf (definition), tooltip);
    else
        row.addTitleLabelToRow (titleOf (definition), titleWidth);

    addEditor (row, editorWidth);
    row.textEditor->setMultiLine (false);
    row.textEditor->setReturnKeyStartsNewLine (false);
    row.layOutMainBox();
    row.updateData();
}

void CsvTextRows::addEditor (SettingRow& row, int width)
{
    row.textEditor = std::make_unique<juce::TextEditor>();
    auto& editor = *row.textEditor;
    editor.setSize (width, 30);
    row.setStyleForTextEditor (editor);
    row.addAndMakeVisible (editor);
    row.mainBox.items.add (juce::FlexItem (editor)
                               .withMinWidth ((float) width)
                               .withMinHeight (30.0f)
                               .withMargin (juce::FlexItem::Margin (0.0f, 0.0f, 0.0f, 10.0f)));
}

void CsvTextRows::renamePreset (SettingRow& row)
{
    auto& editor = *row.textEditor;
    if (editor.getText().length() > Kem350PresetNameWrite::nameLength)
        editor.setText (editor.getText().substring (0, Kem350PresetNameWrite::nameLength), juce::sendNotification);
    editor.giveAwayKeyboardFocus();

    const auto deviceName = SettingRow::currentDeviceName();
    if (deviceName != "KEM 350")
        return;
    // Looked up now: the controllers of a connection are gone after a disconnect.
    auto* general = SettingRow::generalController();
    // Before the preset and the settings have arrived, a write would fill the preset with padding
    // or land in another slot.
    if (general == nullptr || ! Kem350PresetNameWrite::canWrite (general->currentPresetData, general->values))
        return;

    auto* core = CoreController::getInstance();
    const auto renamed = Kem350PresetNameWrite::withName (general->currentPresetData, editor.getText());
    const auto message = Kem350PresetNameWrite::message (core->getDeviceByName (deviceName), renamed,
                                                         Kem350PresetNameWrite::presetNumber (general->values));
    if (Zandorvik::Tool::isRefusedFrame (message))
        return;
    general->currentPresetData = renamed;
    general->currentPresetName = editor.getText();
    core->sendMidiMessageNow (message);
}

//==============================================================================
void CsvTextRows::textEditorTextChanged (SettingRow& row, juce::TextEditor& editor)
{
    const int limit = characterLimit (row.controlType);
    if (&editor != row.textEditor.get() || limit == 0)
        return;
    const auto kept = asciiPrefix (editor.getText(), limit);
    if (kept != editor.getText())
        editor.setText (kept, juce::dontSendNotification);
}

void CsvTextRows::textEditorReturnKeyPressed (SettingRow& row, juce::TextEditor& editor)
{
    if (commit (row, editor))
        editor.giveAwayKeyboardFocus();
    else
        row.send ({ 0x00 });
}

void CsvTextRows::textEditorFocusLost (SettingRow& row, juce::TextEditor& editor)
{
    if (! commit (row, editor))
        row.send ({ 0x00 });
}

bool CsvTextRows::commit (SettingRow& row, juce::TextEditor& editor)
{
    if (&editor != row.textEditor.get())
        return false;
    if (row.controlType == 48)
        commitCsvTwoCharFromEditor (row);
    else if (row.controlType == 49)
        commitCsv16CharFromEditor (row);
    else
        return false;
    return true;
}

void CsvTextRows::commitCsvTwoCharFromEditor (SettingRow& row)
{
    if (row.textEditor == nullptr || ! hasKey (row.definition, "index"))
        return;
    // The row's own table: on the patch page the pair is a patch value, not a global one.
    auto* entry = row.valueEntry (indexOf (row.definition));
    if (entry == nullptr)
        return;
    const auto pair = paddedAscii (row.textEditor->getText(), 2);
    makeNumberEntry (*entry);
    row.writeCsvEntryValue (packTwoChars (pair[0], pair[1]));
}

void CsvTextRows::commitCsv16CharFromEditor (SettingRow& row)
{
    auto* table = row.valueTable();
    if (row.textEditor == nullptr || table == nullptr || ! hasKey (row.definition, "index"))
        return;
    const int base = indexOf (row.definition);
    if (base < 0 || base + sixteenCharEntries - 1 >= table->size())
        return;

    const auto chars = paddedAscii (row.textEditor->getText(), 2 * sixteenCharEntries);
    const bool kem27 = SettingRow::currentDeviceName() == "Kem 27";
    for (int k = 0; k < sixteenCharEntries; ++k)
    {
        const int value = packTwoChars (chars[2 * k], chars[2 * k + 1]);
        auto& entry = table->getReference (base + k);
        makeNumberEntry (entry);
        SettingRow::setEntryNumber (entry, value);
        if (auto* object = entry.getDynamicObject(); kem27 && object != nullptr)
            if (const int id = object->getProperty ("parameterId").toString().getIntValue(); id > 0)
                GeneralController::setKem27Parameter (id, value);
    }
    if (! kem27)
        if (auto* general = SettingRow::generalController())
            general->saveCsvValue();
}

//==============================================================================
void CsvTextRows::updateFromTable (SettingRow& row, juce::Array<juce::var>& table)
{
    if (row.textEditor == nullptr)
        return;
    switch (row.controlType)
    {
        case 47: refreshPresetName (row); break;
        case 48: refreshTwoChar (row); break;
        case 49: refresh16Char (row, table); break;
        default: break;
    }
}

void CsvTextRows::refreshPresetName (SettingRow& row)
{
    if (SettingRow::currentDeviceName() != "KEM 350")
        return;
    if (auto* general = SettingRow::generalController())
        row.textEditor->setText (general->currentPresetName, juce::dontSendNotification);
}

void CsvTextRows::refreshTwoChar (SettingRow& row)
{
    if (! hasKey (row.definition, "index"))
        return;
    if (auto* entry = row.valueEntry (indexOf (row.definition)))
        row.textEditor->setText (unpackTwoChars (SettingRow::entryNumber (*entry)).trim(), juce::dontSendNotification);
}

void CsvTextRows::refresh16Char (SettingRow& row, const juce::Array<juce::var>& table)
{
    if (! hasKey (row.definition, "index"))
        return;
    const int base = indexOf (row.definition);
    if (! juce::isPositiveAndBelow (base, table.size()))
        return;
    juce::String text;
    for (int k = 0; k < sixteenCharEntries && base + k < table.size(); ++k)
        text += unpackTwoChars (SettingRow::entryNumber (table[base + k]));
    const int length = 2 * sixteenCharEntries;
    row.textEditor->setText (text.paddedRight (' ', length).substring (0, length).trim(), juce::dontSendNotification);
}
