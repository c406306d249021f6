#include "wavetables/WavePresetPanel.h"

#include "core/CoreController.h"
#include "devices/ToolSysex.h"
#include "widgets/ThemeColours.h"
#include "wavetables/WavePresetController.h"

namespace
{
constexpr int nameLength = 16;
const juce::StringArray operationTexts { "Dump single preset", "Dump single sequence", "Dump bank presets",
                                         "Dump bank sequences", "Dump all banks", "Dump all sequences" };

WavePresetController* controller()
{
    auto* core = CoreController::getInstanceIfExists();
    return core != nullptr ? core->wavePresetController.get() : nullptr;
}

juce::StringArray numbers (int count)
{
    juce::StringArray texts;
    for (int i = 0; i < count; ++i)
        texts.add (juce::String (i));
    return texts;
}

void fill (TopTitleComboBox& box, const juce::StringArray& items, juce::ComboBox::Listener* listener)
{
    box.setSize (200, 60);
    box.comboBox.addItemList (items, 1);
    box.comboBox.setSelectedItemIndex (0, juce::dontSendNotification);
    box.comboBox.addListener (listener);
}

juce::FlexItem item (juce::Component& c, float minWidth, float minHeight)
{
    return juce::FlexItem (c).withMinWidth (minWidth).withMinHeight (minHeight);
}

void layOutRow (juce::Rectangle<int> area, std::initializer_list<juce::FlexItem> items)
{
    juce::FlexBox row;
    row.flexDirection = juce::FlexBox::Direction::row;
    row.justifyContent = juce::FlexBox::JustifyContent::spaceAround;
    row.alignItems = juce::FlexBox::AlignItems::flexEnd;
    for (auto& i : items)
        row.items.add (i);
    row.performLayout (area);
}
} // namespace

WavePresetPanel::WavePresetPanel()
{
    using namespace Zandorvik;
    const std::pair<juce::Label*, std::pair<const char*, float>> labels[] = {
        { &titleLabel, { "Preset Data Dump", 24.0f } }, { &receiveLabel, { "Receive", 20.0f } }, { &sendLabel, { "Send", 20.0f } }
    };
    for (auto& [label, textAndSize] : labels)
    {
        label->setText (textAndSize.first, juce::dontSendNotification);
        label->setFont (juce::Font (textAndSize.second));
        label->setColour (juce::Label::textColourId, greyColour200);
        label->setSize (200, 30);
        addAndMakeVisible (*label);
    }
    fill (receiveOperationBox, operationTexts, this);
    fill (receiveBankBox, { "0", "1" }, this);
    fill (receivePresetBox, numbers (100), this);
    fill (sendOperationBox, operationTexts, this);
    fill (sendBankBox, { "0", "1" }, this);
    fill (sendPresetBox, numbers (100), this);

    for (auto* button : { &receiveButton, &sendButton })
    {
        button->setSize (200, 30);
        button->setColour (juce::TextButton::buttonColourId, themeColour600);
        button->setColour (juce::TextButton::buttonOnColourId, themeColour500);
        button->setColour (juce::TextButton::textColourOffId, greyColour1000);
    }
    receiveButton.onClick = []
    {
        auto* core = CoreController::getInstanceIfExists();
        if (core == nullptr || core->rejectInDemo ("Receiving wave presets"))
            return;
        if (auto* c = controller())
            c->receivePresetData();
    };
    sendButton.onClick = []
    {
        auto* core = CoreController::getInstanceIfExists();
        if (core == nullptr || core->rejectInDemo ("Sending wave presets"))
            return;
        if (auto* c = controller())
            c->sendPresetData();
    };
    separatorLine.setSize (800, 1);
    presetNameBox.setSize (300, 60);
    presetNameBox.editor.addListener (this);

    for (juce::Component* child : std::initializer_list<juce::Component*> { &receiveOperationBox, &receiveBankBox, &receivePresetBox, &receiveButton,
                                                                           &separatorLine, &sendOperationBox, &sendBankBox, &sendPresetBox,
                                                                           &presetNameBox, &sendButton })
        addAndMakeVisible (child);

    applyRowRules (receiveOperationBox, receiveBankBox, receivePresetBox);
    applyRowRules (sendOperationBox, sendBankBox, sendPresetBox);
    applyNameRule();
}

WavePresetPanel::~WavePresetPanel() = default;

void WavePresetPanel::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}

void WavePresetPanel::resized()
{
    // A column packed from the top: title, receive label and row, line, send label and row, name.
    constexpr int gap = 10, rowHeight = 60, labelHeight = 30;
    auto area = getLocalBounds().reduced (20, 10);
    titleLabel.setBounds (area.removeFromTop (labelHeight));
    area.removeFromTop (gap);
    receiveLabel.setBounds (area.removeFromTop (labelHeight));
    layOutRow (area.removeFromTop (rowHeight), { item (receiveOperationBox, 300, 60), item (receiveBankBox, 120, 60),
                                                 item (receivePresetBox, 120, 60), item (receiveButton, 120, 30) });
    area.removeFromTop (2 * gap);
    separatorLine.setBounds (area.removeFromTop (1));
    area.removeFromTop (gap);
    sendLabel.setBounds (area.removeFromTop (labelHeight));
    layOutRow (area.removeFromTop (rowHeight), { item (sendOperationBox, 300, 60), item (sendBankBox, 120, 60),
                                                 item (sendPresetBox, 120, 60), item (sendButton, 120, 30) });
    area.removeFromTop (gap);
    const auto nameRow = area.removeFromTop (rowHeight);
    presetNameBox.setBounds (sendOperationBox.getX(), nameRow.getY(), 300, rowHeight);
}

void WavePresetPanel::applyRowRules (TopTitleComboBox& operation, TopTitleComboBox& bank, TopTitleComboBox& number)
{
    const int index = operation.comboBox.getSelectedItemIndex();
    bank.comboBox.setEnabled (index >= 0 && index <= 3);
    number.comboBox.setEnabled (index == 0 || index == 1);
}

void WavePresetPanel::applyNameRule()
{
    const bool chosen = sendOperationBox.comboBox.getSelectedItemIndex() >= 0;
    presetNameBox.editor.setEnabled (chosen);
    presetNameBox.editor.setReadOnly (! chosen);
    presetNameBox.editor.setColour (juce::TextEditor::backgroundColourId, chosen ? Zandorvik::greyColour800 : Zandorvik::greyColour900);
}

void WavePresetPanel::comboBoxChanged (juce::ComboBox* box)
{
    auto* c = controller();
    const int index = box->getSelectedItemIndex();
    const std::pair<TopTitleComboBox*, int WavePresetController::*> targets[] = {
        { &receiveOperationBox, &WavePresetController::receiveOperation }, { &receiveBankBox, &WavePresetController::receiveBank },
        { &receivePresetBox, &WavePresetController::receivePreset },       { &sendOperationBox, &WavePresetController::sendOperation },
        { &sendBankBox, &WavePresetController::sendBank },                 { &sendPresetBox, &WavePresetController::sendPreset },
    };
    for (auto& [field, member] : targets)
        if (box == &field->comboBox && c != nullptr)
            c->*member = index;
    if (box == &receiveOperationBox.comboBox)
        applyRowRules (receiveOperationBox, receiveBankBox, receivePresetBox);
    if (box == &sendOperationBox.comboBox)
    {
        applyRowRules (sendOperationBox, sendBankBox, sendPresetBox);
        applyNameRule();
    }
}

void WavePresetPanel::textEditorTextChanged (juce::TextEditor& editor)
{
    const auto text = editor.getText();
    const auto filtered = Zandorvik::Tool::printableSysexText (text, nameLength);
    if (filtered != text)
        editor.setText (filtered, false);
    if (auto* c = controller())
        c->presetName = filtered;
}
