#pragma once

#include "widgets/Line.h"
#include "widgets/TopTitleComboBox.h"
#include "widgets/TopTitleTextEdit.h"

/** The wave-preset page: what to copy from the instrument into a .syx file (the receive row) or
    from a file into the instrument (the send row), with the name to give sent records. The
    choices go straight into the wave-preset controller. */
class WavePresetPanel : public juce::Component,
                        public juce::ComboBox::Listener,
                        public juce::TextEditor::Listener
{
public:
    WavePresetPanel();
    ~WavePresetPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void comboBoxChanged (juce::ComboBox*) override;
    void textEditorTextChanged (juce::TextEditor&) override;

    juce::Label titleLabel, receiveLabel, sendLabel;
    TopTitleComboBox receiveOperationBox { "Select Operation" };
    TopTitleComboBox receiveBankBox { "Bank" };
    TopTitleComboBox receivePresetBox { "Preset Number" };
    juce::TextButton receiveButton { "Receive" };
    Line separatorLine;
    TopTitleComboBox sendOperationBox { "Select Operation" };
    TopTitleComboBox sendBankBox { "Bank" };
    TopTitleComboBox sendPresetBox { "Preset Number" };
    TopTitleTextEdit presetNameBox { "Preset Name" };
    juce::TextButton sendButton { "Send" };

private:
    void applyRowRules (TopTitleComboBox& operation, TopTitleComboBox& bank, TopTitleComboBox& number);
    void applyNameRule();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavePresetPanel)
};
