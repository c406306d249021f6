/*
 * Shows one sample bank at a time: a top bar with the bank selector, the name editor and the
 * export and import buttons, above three table columns. The SampleController holds the state.
 * Choosing a bank or pressing Return in the editor writes to the controller, and its change
 * messages come back through changeListenerCallback, which sets the selector and the name. The
 * tables take another path: each model's onUpdate callback runs refreshList, which makes the table
 * read its rows again. The controller can be absent, so the code looks it up afresh at each use
 * and tests for null.
 */
#include "samples/SampleSubPanel03_V2.h"

#include "core/CoreController.h"
#include "samples/SampleController.h"
#include "samples/SlotArrangementRules.h"
#include "widgets/ThemeColours.h"

namespace
{
using namespace Zandorvik;

// The only value of the controller's currentState in which changeListenerCallback updates the
// page.
constexpr int librarianState = 2;
constexpr int topBarHeight = 48;
constexpr int headerHeight = 32;

// Returns null when no CoreController exists. Asking with getInstanceIfExists keeps this lookup
// from creating the singleton, which matters in the destructor, where the core may already have
// gone.
SampleController* sampleController()
{
    auto* core = CoreController::getInstanceIfExists();
    return core != nullptr ? core->sampleController.get() : nullptr;
}

void colourButton (juce::TextButton& button)
{
    button.setColour (juce::TextButton::buttonColourId, themeColour500);
    button.setColour (juce::TextButton::buttonOnColourId, themeColour600);
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    // Buttons start disabled; changeListenerCallback enables them once the controller reports the
    // right state with no backup or restore running.
    button.setEnabled (false);
}

void captionLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, greyColour700);
    label.setJustificationType (juce::Justification::centredRight);
}
} // namespace

// Draws the title and, for a count of zero or more, a rounded badge with that number at the right.
// A negative count means no badge, and the title may then run to the right edge instead of
// stopping 42 pixels before it.
void SampleSubPanel03_V2::PanelHeader::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (juce::Colour (0xFF333333));
    g.setColour (themeColour500);
    const int bar = juce::jmin (h, 2);
    g.fillRect (0, h - bar, w, bar);

    g.setColour (themeColour400);
    g.setFont (juce::Font (11.5f, juce::Font::bold));
    g.drawText (title, 14, 0, (count >= 0 ? w - 56 : w - 14), h - 2, juce::Justification::centredLeft, true);
    if (count < 0)
        return;

    const auto number = juce::String (count);
    // The number counts as at least 8 pixels wide, so the badge is never narrower than 22. In a
    // header 32 high its top lies at (32 - 18) / 2 - 1 = 6, one pixel above the middle to allow
    // for the bar below.
    const int badge = juce::jmax (juce::Font (10.0f).getStringWidth (number), 8) + 14;
    const juce::Rectangle<float> box ((float) (w - badge - 10), (float) ((h - 18) / 2 - 1), (float) badge, 18.0f);
    g.setColour (themeColour500);
    g.fillRoundedRectangle (box, 9.0f);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (10.0f, juce::Font::bold));
    g.drawText (number, box, juce::Justification::centred, false);
}

SampleSubPanel03_V2::SampleSubPanel03_V2()
{
    captionLabel (bankLabel, "Bank");
    captionLabel (nameLabel, "Name");

    bankNameEditor.setColour (juce::TextEditor::textColourId, greyColour200);
    bankNameEditor.setColour (juce::TextEditor::backgroundColourId, greyColour800);
    bankNameEditor.setColour (juce::TextEditor::outlineColourId, greyColour300);
    bankNameEditor.setColour (juce::TextEditor::focusedOutlineColourId, themeColour500);
    bankNameEditor.setJustification (juce::Justification::centredLeft);
    bankNameEditor.setInterceptsMouseClicks (true, true);
    bankNameEditor.setWantsKeyboardFocus (true);
    bankNameEditor.setLookAndFeel (&editorLookAndFeel);
    bankNameEditor.onReturnKey = [this] { storeBankName(); };

    colourButton (exportButton);
    colourButton (importButton);
    exportButton.onClick = [this] { exportBank(); };
    importButton.onClick = [this] { importBank(); };

    bankSelector = std::make_unique<juce::ComboBox>();
    bankSelector->setComponentID ("banks");
    const auto* controller = sampleController();
    // Without a controller the list falls back to 16 banks. Item ids start at 1 because a ComboBox
    // keeps 0 for "nothing selected"; the item index starts at 0 and is what gets compared with
    // currentBank.
    const int banks = controller != nullptr ? controller->bankCount : 16;
    for (int bank = 1; bank <= banks; ++bank)
        bankSelector->addItem (juce::String (bank), bank);
    // Selected silently and before the listener is added, so building the page requests no bank
    // data.
    bankSelector->setSelectedItemIndex (0, juce::dontSendNotification);
    bankSelector->setColour (juce::ComboBox::textColourId, greyColour200);
    bankSelector->setColour (juce::ComboBox::backgroundColourId, greyColour800);
    bankSelector->setColour (juce::ComboBox::arrowColourId, themeColour800);
    bankSelector->setColour (juce::ComboBox::buttonColourId, greyColour200);
    bankSelector->setColour (juce::ComboBox::outlineColourId, greyColour300);
    bankSelector->setColour (juce::ComboBox::focusedOutlineColourId, themeColour500);
    bankSelector->addListener (this);

    allSamplesHeader = std::make_unique<PanelHeader> ("ALL SAMPLES");
    bankHeader = std::make_unique<PanelHeader> ("SAMPLES IN BANK");
    arrangedHeader = std::make_unique<PanelHeader> ("SAMPLE ARRANGED");
    allSamplesTable = std::make_unique<juce::TableListBox>();
    bankTable = std::make_unique<juce::TableListBox>();
    arrangedTable = std::make_unique<juce::TableListBox>();

    if (auto* c = sampleController())
        c->addChangeListener (this);

    setupTable (*allSamplesTable, allSamplesModel, "All Samples");
    setupTable (*bankTable, bankModel, "Samples in Bank");
    setupTable (*arrangedTable, arrangedModel, "Sample Arranged");
    allSamplesModel.onUpdate = [this] { refreshList (allSamplesHeader.get(), *allSamplesTable); };
    bankModel.onUpdate = [this] { refreshList (bankHeader.get(), *bankTable); };
    // No header is passed, so refreshing this table leaves the count of arrangedHeader as it is.
    arrangedModel.onUpdate = [this] { refreshList (nullptr, *arrangedTable); };

    for (auto* child : std::initializer_list<juce::Component*> {
             &bankLabel, &nameLabel, &bankNameEditor, &exportButton, &importButton, bankSelector.get(),
             allSamplesHeader.get(), bankHeader.get(), arrangedHeader.get(), allSamplesTable.get(), bankTable.get(),
             arrangedTable.get() })
        addAndMakeVisible (child);
}

// Takes the page off the controller's listeners first, so no change message can reach it while its
// parts go. The editor must let go of editorLookAndFeel, and the tables of their models, before
// those objects are destroyed.
SampleSubPanel03_V2::~SampleSubPanel03_V2()
{
    if (auto* c = sampleController())
        c->removeChangeListener (this);
    bankNameEditor.setLookAndFeel (nullptr);
    bankSelector.reset();
    for (auto* table : { allSamplesTable.get(), bankTable.get(), arrangedTable.get() })
        table->setModel (nullptr);
    allSamplesTable.reset();
    bankTable.reset();
    arrangedTable.reset();
    allSamplesHeader.reset();
    bankHeader.reset();
    arrangedHeader.reset();
}

// Sets up a table as a plain list: one column with id 1, a header of height 0 and vertical
// scrolling only. Stretching is off because resized sets the column width itself, using the same
// id. The vertical scroll step equals the row height of 26, so one step moves one row.
void SampleSubPanel03_V2::setupTable (juce::TableListBox& table, juce::TableListBoxModel& model, const juce::String& title)
{
    table.setModel (&model);
    table.setColour (juce::ListBox::backgroundColourId, greyColour900);
    table.setRowHeight (26);
    auto* viewport = table.getViewport();
    viewport->setSingleStepSizes (20, 26);
    viewport->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, themeColour500);
    viewport->getVerticalScrollBar().setColour (juce::ScrollBar::trackColourId, greyColour700);
    auto& horizontal = viewport->getHorizontalScrollBar();
    horizontal.setColour (juce::ScrollBar::thumbColourId, juce::Colours::transparentBlack);
    horizontal.setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
    horizontal.setEnabled (false);
    viewport->setScrollBarsShown (true, false);
    auto& header = table.getHeader();
    table.setHeaderHeight (0);
    header.addColumn (title, 1, 100, 30, -1, juce::TableHeaderComponent::defaultFlags);
    header.setStretchToFitActive (false);
    header.setEnabled (false);
}

void SampleSubPanel03_V2::paint (juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll (greyColour900);
    g.setColour (greyColour800);
    g.fillRect (0, 0, w, topBarHeight);
    g.setColour (themeColour500);
    g.fillRect (0, 46, w, 2);
    // separatorX gets its place in resized, so the line is drawn only once a layout has set it.
    if (separatorX >= 1)
    {
        g.setColour (greyColour300);
        g.fillRect (separatorX, 10, 1, 28);
    }
}

void SampleSubPanel03_V2::resized()
{
    const int w = getWidth(), h = getHeight();
    // The first two columns take 30% of the width each and the third takes the rest, with one
    // pixel between neighbours. For a width of 1000, c is 300, the columns start at 0, 301 and
    // 602, and the last is 1000 - 600 - 2 = 398 wide.
    const int c = juce::roundToInt (w * 0.3);
    bankLabel.setBounds (8, 9, 44, 30);
    bankSelector->setBounds (56, 9, 90, 30);
    separatorX = 158;
    nameLabel.setBounds (170, 9, 44, 30);
    bankNameEditor.setBounds (separatorX + 60, 9, 150, 30);
    exportButton.setBounds (w - 176, 9, 80, 30);
    importButton.setBounds (w - 88, 9, 80, 30);

    const int xs[] = { 0, c + 1, 2 * c + 2 };
    const int widths[] = { c, c, w - 2 * c - 2 };
    PanelHeader* headers[] = { allSamplesHeader.get(), bankHeader.get(), arrangedHeader.get() };
    juce::TableListBox* tables[] = { allSamplesTable.get(), bankTable.get(), arrangedTable.get() };
    for (int i = 0; i < 3; ++i)
    {
        headers[i]->setBounds (xs[i], topBarHeight, widths[i], headerHeight);
        // The tables start at 48 + 32 = 80 and are h - 90 high, which leaves 10 pixels free at the
        // bottom.
        tables[i]->setBounds (xs[i], topBarHeight + headerHeight, widths[i], h - 90);
        if (tables[i]->getHeader().getNumColumns (false) > 0)
            tables[i]->getHeader().setColumnWidth (1, tables[i]->getWidth());
        tables[i]->getViewport()->setScrollBarsShown (true, false);
    }
}

// Copies the model's row count into the header's badge, or 0 if the table has no model, then has
// the table read its rows again. A null header skips the badge.
void SampleSubPanel03_V2::refreshList (PanelHeader* header, juce::TableListBox& table)
{
    if (header != nullptr)
    {
        header->count = table.getModel() != nullptr ? table.getModel()->getNumRows() : 0;
        header->repaint();
    }
    table.updateContent();
}

// Brings the selector, name and buttons in line with the controller, but leaves them untouched
// during a backup or restore or in another state.
void SampleSubPanel03_V2::changeListenerCallback (juce::ChangeBroadcaster*)
{
    const auto* controller = sampleController();
    if (controller == nullptr || controller->currentState != librarianState || controller->restoreRunning
        || controller->backupRunning)
        return;
    // If currentBank was changed elsewhere, this notification runs comboBoxChanged, which requests
    // that bank's data. The change message sent there leads back here, but the index then matches
    // already, so the ComboBox stays quiet and the round ends.
    bankSelector->setSelectedItemIndex (controller->currentBank, juce::sendNotificationAsync);
    bankNameEditor.setText (controller->bankNames[controller->currentBank], true);
    exportButton.setEnabled (true);
    importButton.setEnabled (true);
}

void SampleSubPanel03_V2::comboBoxChanged (juce::ComboBox*)
{
    auto* controller = sampleController();
    const int bank = bankSelector->getSelectedItemIndex();
    // A selection cleared for a bank outside the list asks for nothing.
    if (controller == nullptr || bank < 0)
        return;
    // currentBank is set before the change message goes out, because changeListenerCallback copies
    // it back into the selector; with the old value there, the user's choice would be undone.
    controller->currentBank = bank;
    controller->sendChangeMessage();
    controller->requestBankData (bank);
}

// Runs on Return in the name editor. The text goes through bankNameForEditor, and the editor is
// rewritten only if that changed it. The padded form then goes into both bankNames, which
// changeListenerCallback shows, and bankData, before storeBankInfo is called.
void SampleSubPanel03_V2::storeBankName()
{
    bankNameEditor.moveKeyboardFocusToSibling (false);
    auto* controller = sampleController();
    const auto name = SlotArrangementRules::bankNameForEditor (bankNameEditor.getText());
    if (name != bankNameEditor.getText())
        bankNameEditor.setText (name, true);
    if (controller == nullptr)
        return;
    const auto padded = SlotArrangementRules::paddedBankName (name);
    // The range check matters because StringArray::set appends the string when the index lies past
    // the end, which would make the list of names grow.
    if (juce::isPositiveAndBelow (controller->currentBank, controller->bankNames.size()))
        controller->bankNames.set (controller->currentBank, padded);
    SlotArrangementRules::writeBankName (controller->bankData, padded);
    // In demo mode nothing goes out, so no status will come.
    if (! CoreController::getInstance()->demoMode)
        controller->awaitingStatus = true;
    controller->storeBankInfo();
}

void SampleSubPanel03_V2::exportBank()
{
    // A true result means the export was refused, so the controller is not asked at all.
    if (CoreController::getInstance()->rejectInDemo ("Sample bank export"))
        return;
    if (auto* controller = sampleController())
        controller->exportOneBankData();
}

void SampleSubPanel03_V2::importBank()
{
    if (auto* controller = sampleController())
        controller->importOneBankData();
}
