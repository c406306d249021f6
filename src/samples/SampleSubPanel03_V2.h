#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/RoundedTextEditorLookAndFeel.h"
#include "widgets/SampleInfoTableListBoxModel01.h"
#include "widgets/SampleInfoTableListBoxModel02.h"
#include "widgets/SampleInfoTableListBoxModel03.h"

/** The "Librarian" sub-page of the sample page: every sample of the device, the entries of the
    current bank and the model's slots side by side. Dragging a sample onto a bank entry, or a
    bank entry onto a slot, writes the bank table and sends it at once. A bank selector, the
    bank's name and the bank file buttons sit above the lists. */
class SampleSubPanel03_V2 : public juce::Component,
                            public juce::ChangeListener,
                            public juce::ComboBox::Listener
{
public:
    /** The title strip over one list, with a count badge when the count is 0 or more. */
    class PanelHeader : public juce::Component
    {
    public:
        explicit PanelHeader (juce::String headerTitle) : title (std::move (headerTitle)) {}
        void paint (juce::Graphics& g) override;

        juce::String title;
        int count = -1;
    };

    SampleSubPanel03_V2();
    ~SampleSubPanel03_V2() override;

    void setupTable (juce::TableListBox& table, juce::TableListBoxModel& model, const juce::String& title);

    void paint (juce::Graphics& g) override;
    void resized() override;
    /** In the librarian state, with no backup or restore running: shows the current bank's
        number and name and enables the bank file buttons. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    /** Shows and asks for the chosen bank. */
    void comboBoxChanged (juce::ComboBox*) override;

    /** Return in the name editor: the name, cut and padded to 16 characters, goes into the
        bank table, which is sent. */
    void storeBankName();
    void exportBank();
    void importBank();

    int separatorX = 0;
    juce::Label bankLabel;
    juce::Label nameLabel;
    juce::TextEditor bankNameEditor;
    juce::TextButton exportButton { "Export" };
    juce::TextButton importButton { "Import" };
    std::unique_ptr<juce::ComboBox> bankSelector;
    RoundedTextEditorLookAndFeel editorLookAndFeel;
    std::unique_ptr<PanelHeader> allSamplesHeader, bankHeader, arrangedHeader;
    std::unique_ptr<juce::TableListBox> allSamplesTable, bankTable, arrangedTable;
    SampleInfoTableListBoxModel01 allSamplesModel;
    SampleInfoTableListBoxModel02 bankModel;
    SampleInfoTableListBoxModel03 arrangedModel;

private:
    void refreshList (PanelHeader* header, juce::TableListBox& table);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleSubPanel03_V2)
};
