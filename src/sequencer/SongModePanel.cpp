/*
 * Builds and runs the song-mode sequencer page for one sequencer type, with a traits row deciding
 * what is shown and which controller operations run. The constructor makes the tool row, settings
 * cards, song card, name row and grid in that order, then relayout turns their stored heights and
 * collapsed flags into FlexBox items. User edits arrive in the listener callbacks, are told apart
 * by component ID and reach the model through withModel. The way back is the model's change
 * message, on which updateUIStatus refreshes the controls. Recall runs at once or through a
 * one-shot timer.
 */
#include "sequencer/SongModePanel.h"

#include "core/CoreController.h"
#include "devices/UserSettings.h"
#include "sequencer/ColumnDividerContent.h"
#include "sequencer/Dualbutton.h"
#include "sequencer/Floatingkeyboard.h"
#include "sequencer/SequencerController.h"
#include "sequencer/SequencerGrids.h"
#include "sequencer/SequencerGroupCard.h"
#include "sequencer/SequencerMainContent.h"
#include "sequencer/SequencerSettingsCard.h"
#include "sequencer/SongModeEdits.h"
#include "widgets/ThemeColours.h"

using namespace Zandorvik;

namespace
{
// A type without a traits row falls back to the row of type 10. That row is dereferenced
// unchecked, so the table must keep it.
const SongModePanelTraits& traitsOf (int type)
{
    if (auto* row = SongModePanelTraits::forType (type))
        return *row;
    return *SongModePanelTraits::forType (10);
}

// userArea leaves out task bars and docks. The fixed size serves when no primary display is
// reported, so the layout arithmetic still has positive numbers.
juce::Rectangle<int> mainDisplayArea()
{
    if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return display->userArea;
    return { 1920, 1080 };
}

// Gives "1" to count as text; a count of 0 gives an empty list.
juce::StringArray numbers (int count)
{
    juce::StringArray items;
    for (int n = 1; n <= count; ++n)
        items.add (juce::String (n));
    return items;
}

// Splits a comma-separated property, with no quote characters recognised. Empty entries are
// dropped and hold no place: "a,,b" gives two labels, with b at index 1.
juce::StringArray labelsOf (const Zandorvik::Setting& s, const char* property)
{
    juce::StringArray items;
    items.addTokens (s.properties[property].toString(), ",", "");
    items.removeEmptyStrings();
    return items;
}

/** The settings list of a setting, by its subtype; null for a subtype without one. */
std::unique_ptr<TitleCombobox> makeSettingControl (const Zandorvik::Setting& s)
{
    const auto labels = labelsOf (s, "labels");
    switch (s.subtype)
    {
        case 0: return std::make_unique<TitleCombobox> (s.title, labels, true);
        case 1: return std::make_unique<TitleCombobox> (s.title, labels, labelsOf (s, "labels2"));
        case 2:
            return std::make_unique<TitleCombobox> (s.title, labels, (int) s.properties["min"], (int) s.properties["max"]);
        default: return nullptr;
    }
}

// A key that was not saved yet reads as false, so cards start expanded.
bool readCollapsed (const char* key)
{
    return UserSettings (CoreController::getInstance()->appProperties).getBool (key, false);
}

juce::FlexItem item (juce::Component& c, float minWidth, float minHeight)
{
    return juce::FlexItem (c).withMinWidth (minWidth).withMinHeight (minHeight);
}

// The FlexItem keeps a pointer to the box, so a nested box must outlive the layout. That is why
// the rows are members and not locals of relayout.
juce::FlexItem item (juce::FlexBox& box, float minWidth, float minHeight)
{
    return juce::FlexItem (box).withMinWidth (minWidth).withMinHeight (minHeight);
}

// Returns a bare pointer that the caller must own; the callers here hand it to ownedComponents.
juce::Label* makeLabel (const juce::String& name, const juce::String& text, juce::Colour colour,
                        juce::Justification justification)
{
    auto* label = new juce::Label (name, text);
    label->setColour (juce::Label::textColourId, colour);
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label->setJustificationType (justification);
    return label;
}

// Component IDs are a prefix plus a zero-based entry index, such as "songsection4" for the fifth
// box. The callbacks cut the prefix off again to find the entry, so both sides must use these
// constants.
const juce::String sectionPrefix = "songsection";
const juce::String repeatPrefix = "patternrepeat";
} // namespace

// The build steps depend on each other: card widths come before the cards, card heights before
// relayout, and the grid before the viewport is given its content.
SongModePanel::SongModePanel (int sequencerType)
    : traits (traitsOf (sequencerType)),
      recallTimer ([this] {
          // Stopping first makes the timer fire once for each start, not repeatedly.
          recallTimer.stop();
          recallNow();
      })
{
    const auto display = mainDisplayArea();
    displayWidth = display.getWidth();
    displayHeight = display.getHeight();
    // This already calls resized while no grid exists yet; fitGridInView copes by returning on a
    // null mainContent.
    setSize (displayWidth, displayHeight);

    controller = CoreController::getInstance()->sequencerController.get();
    if (controller != nullptr)
        controller->addChangeListener (this);

    rootColumn.flexDirection = juce::FlexBox::Direction::column;
    rootColumn.flexWrap = juce::FlexBox::Wrap::noWrap;
    rootColumn.alignContent = juce::FlexBox::AlignContent::flexStart;
    rootColumn.justifyContent = juce::FlexBox::JustifyContent::flexStart;
    for (auto* row : { &toolRow, &secondRow })
    {
        row->flexDirection = juce::FlexBox::Direction::row;
        row->flexWrap = juce::FlexBox::Wrap::wrap;
        row->alignContent = juce::FlexBox::AlignContent::flexStart;
        row->justifyContent = juce::FlexBox::JustifyContent::flexStart;
    }
    pageColumn.flexDirection = juce::FlexBox::Direction::column;
    pageColumn.alignContent = juce::FlexBox::AlignContent::flexStart;
    pageColumn.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    buildToolRow();
    // pageParent and column choose their target by testing pageContent, so it must exist before
    // the first card is built.
    if (traits.scrollsWholePage)
    {
        pageContent = new juce::Component();
        ownedComponents.add (pageContent);
    }
    // Example without a whole-page scroll bar: a display 1920 wide gives a contentWidth of 1840
    // and a cardWidth of (1840 - 40) / 4 = 450.
    contentWidth = displayWidth - 80 - (traits.scrollsWholePage ? pageViewport.getScrollBarThickness() : 0);
    cardWidth = (contentWidth - 40) / 4;
    buildSettingsCards();
    buildSongCard();
    buildNameRow();
    buildGrid();

    pageViewport.setScrollBarsShown (true, false, false, false);
    for (auto* bar : { &pageViewport.getVerticalScrollBar(), &pageViewport.getHorizontalScrollBar() })
    {
        bar->setColour (juce::ScrollBar::thumbColourId, themeColour800);
        if (traits.scrollsWholePage)
            bar->setColour (juce::ScrollBar::backgroundColourId, greyColour800);
    }
    // The false keeps the viewport from deleting its content: pageContent belongs to
    // ownedComponents and the grid to mainContent.
    pageViewport.setViewedComponent (traits.scrollsWholePage ? pageContent : mainContent.get(), false);
    addAndMakeVisible (pageViewport);
    // Needs the heights that buildSettingsCards and buildSongCard stored, and the grid's own
    // height.
    relayout();

    buildKeyboard();
    if (auto* m = model())
        m->addChangeListener (this);
    // The controls still hold their start values, so they are filled here without waiting for a
    // change message.
    updateUIStatus();
}

SongModePanel::~SongModePanel()
{
    // The timer's callback uses this panel, so it must not fire during teardown.
    recallTimer.stop();
    if (controller != nullptr)
    {
        controller->removeChangeListener (this);
        if (auto* m = model())
            m->removeChangeListener (this);
    }
    // The section boxes are not in ownedComponents and are deleted by hand. Each one leaves its
    // parent as it is destroyed, while songContent still exists.
    for (auto* box : comboBoxes)
    {
        box->removeListener (this);
        box->setLookAndFeel (nullptr);
        delete box;
    }
    comboBoxes.clear();
    // Detaches the content before the members that own it are destroyed, so the viewport is not
    // left pointing at a deleted component.
    pageViewport.setViewedComponent (nullptr, false);
}

// Gives the current model as its ChangeBroadcaster base, the form in which a listener callback
// names its source, so the two pointers can be compared. Null when withModel does not call back.
juce::ChangeBroadcaster* SongModePanel::model()
{
    juce::ChangeBroadcaster* found = nullptr;
    withModel ([&found] (auto& m) { found = &m; });
    return found;
}

//==============================================================================
void SongModePanel::buildToolRow()
{
    auto* song = own (new TitleCombobox ("Song", numbers (8), true));
    auto* pattern = own (new TitleCombobox ("Pattern", numbers (16), true));
    // The IDs link both directions: the listener passes them to SongModeEdits, and updateUIStatus
    // looks the boxes up by them.
    for (auto [box, id] : { std::pair { song, "song" }, std::pair { pattern, "pattern" } })
    {
        box->setBounds (10, 0, 210, 30);
        box->setComponentID (id);
        box->addListener (this);
    }
    // FlexItem margins run top, right, bottom, left, so the last value is the gap before the item.
    toolRow.items.add (item (*song, 210, 30).withMargin ({ 0, 0, 0, (float) traits.songItemLeft }));
    toolRow.items.add (item (*pattern, 210, 30).withMargin ({ 0, 0, 0, 10 }));

    auto* length = own (new ValueBox ("Pattern Length", 1, 64));
    length->setBounds (0, 0, 210, 30);
    length->setComponentID ("pattern_length");
    length->setValue (16);
    // Added after the start value is set, so that the 16 is not taken for an edit of the model's
    // pattern length.
    length->addListener (this);
    toolRow.items.add (item (*length, 210, 30).withMargin ({ 0, 0, 0, 10 }));

    for (auto* caption : { "Store", "Recall", "Import", "Export", "Dump", "Merge" })
    {
        auto* button = own (new juce::TextButton (caption));
        button->setBounds (0, 0, 100, 30);
        // The lower-case caption is the key buttonClicked matches, so renaming a button here also
        // means renaming its action there.
        button->setComponentID (juce::String (caption).toLowerCase());
        button->setColour (juce::TextButton::buttonColourId, themeColour600);
        button->setColour (juce::TextButton::textColourOffId, greyColour900);
        button->setColour (juce::TextButton::textColourOnId, greyColour900);
        button->addListener (this);
        toolRow.items.add (item (*button, (float) traits.buttonMinWidth, 30).withMargin ({ 0, 0, 0, (float) traits.buttonLeft }));
    }
}

// Where cards, song card and name row are placed: on the scrolled page if there is one, else
// directly on the panel. column makes the same choice for the layout, and the two must agree so
// that bounds are relative to the right parent.
juce::Component& SongModePanel::pageParent() { return pageContent != nullptr ? *pageContent : *this; }

juce::FlexBox& SongModePanel::column() { return pageContent != nullptr ? pageColumn : rootColumn; }

// Creates the empty cards first, then deals one control for each setting of the sequencer function
// onto them. A setting whose subtype has no control is skipped.
void SongModePanel::buildSettingsCards()
{
    for (int i = 0; i < traits.numCards; ++i)
        pageParent().addAndMakeVisible (settingsCards.add (new SequencerSettingsCard (traits.cardTitles[i])));

    if (controller != nullptr && controller->sequencerFunction != nullptr)
        for (const auto& s : controller->sequencerFunction->settings)
            if (auto control = makeSettingControl (s))
            {
                // The setting's type becomes the ID by which its edits and its shown values are
                // matched with the model.
                control->setComponentID (s.type);
                control->addListener (this);
                // cardFor must give an index below numCards, since the card is used without a null
                // check.
                auto* card = settingsCards[traits.cardFor (s.type)];
                card->addRow (control.get());
                // The card got a plain pointer; ownership moves to ownedComponents here.
                ownedComponents.add (control.release());
            }

    for (auto* card : settingsCards)
    {
        card->finalize (cardWidth);
        // The cards stand in one row, so the tallest sets the expanded height. It is measured
        // before applyCardsState can hide any rows.
        cardsHeights[0] = juce::jmax (cardsHeights[0], card->getHeight());
        // The cards share one flag, so the button on any card folds or unfolds the whole row.
        card->onToggle = [this] { setSettingsCardsCollapsed (! settingsCardsCollapsed); };
    }
    auto* first = settingsCards.getFirst();
    // Collapsed height: title, padding above and below, and a gap of 4. A title of 20 with padding
    // 10 would give 44; without cards the height is 30.
    cardsHeights[1] = first != nullptr ? first->titleHeight + 2 * first->padding + 4 : 30;
    settingsCardsCollapsed = readCollapsed (traits.settingsCardsCollapsedKey);
    applyCardsState();
}

// Changes the cards' look but not their size. A caller must run relayout afterwards for the new
// height to take effect.
void SongModePanel::applyCardsState()
{
    for (auto* card : settingsCards)
    {
        card->collapsed = settingsCardsCollapsed;
        for (auto* row : card->rows)
            row->setVisible (! settingsCardsCollapsed);
        card->collapseButton.setButtonText (settingsCardsCollapsed ? "+" : "-");
        card->repaint();
    }
}

// Builds three rows (headings, sections, repeats) inside songContent and wraps them in a
// collapsible card. Each row begins with an item of labelWidth followed by numSections items of
// equal flex, which is what keeps the columns aligned.
void SongModePanel::buildSongCard()
{
    const float rowHeight = (float) traits.songRowHeight;
    const float margin = (float) traits.songRowMargin;
    // The card is 12 wider than its content. With a cardWidth of 450 the content is 1812 wide and
    // the card 1824.
    const int gridWidth = 4 * cardWidth + 12;
    songCardWidth = 4 * cardWidth + 24;
    songContent = new ColumnDividerContent();
    ownedComponents.add (songContent);

    songContentColumn.flexDirection = juce::FlexBox::Direction::column;
    songContentColumn.alignContent = juce::FlexBox::AlignContent::flexStart;
    songContentColumn.justifyContent = juce::FlexBox::JustifyContent::flexStart;
    for (auto* row : { &songLabelsRow, &sectionsRow, &repeatsRow })
    {
        row->flexDirection = juce::FlexBox::Direction::row;
        row->flexWrap = juce::FlexBox::Wrap::wrap;
        row->alignContent = juce::FlexBox::AlignContent::flexStart;
    }

    auto addToSong = [this] (juce::Component* c) {
        ownedComponents.add (c);
        songContent->addAndMakeVisible (c);
        return c;
    };
    const float labelWidth = traits.songRowHeight == 26 ? 120.0f : 100.0f;
    if (traits.hasSetlist())
    {
        songSetlistSwitch = std::make_unique<Dualbutton> (true);
        songSetlistSwitch->setBounds (0, 0, 120, 28);
        songSetlistSwitch->setComponentID ("dualbutton");
        songSetlistSwitch->onStateChange = [this] (bool song) {
            // withModel instantiates this for each model type, so the songMode access is compiled
            // for family B alone.
            withModel ([song] (auto& m) {
                if constexpr (SongModeEdits::isFamilyB<std::decay_t<decltype (m)>>)
                    PatternEdits::assign (m, m.songMode, song);
            });
        };
        songContent->addAndMakeVisible (*songSetlistSwitch);
        songLabelsRow.items.add (item (*songSetlistSwitch, labelWidth, rowHeight).withMargin ({ margin, 0, margin, 0 }));
    }
    else
    {
        // An empty component fills the switch's place; without it the headings would slide one
        // column to the left of their boxes.
        auto* spacer = addToSong (new juce::Component());
        songLabelsRow.items.add (item (*spacer, labelWidth, rowHeight).withMargin ({ margin, 0, margin, 0 }));
    }
    for (int n = 1; n <= numSections; ++n)
    {
        auto* label = addToSong (makeLabel (juce::String (n), juce::String (n), greyColour300, juce::Justification::centred));
        songLabelsRow.items.add (item (*label, 20, rowHeight).withFlex (1).withMargin ({ margin, margin - 1, margin, margin - 1 }));
    }

    auto* sections = addToSong (makeLabel ("SongSections", traits.sectionsLabel, greyColour300, juce::Justification::centredLeft));
    sectionsRow.items.add (item (*sections, labelWidth, rowHeight).withMargin ({ margin, 0, margin, 0 }));
    for (int k = 0; k < numSections; ++k)
    {
        auto* box = new juce::ComboBox (juce::String (k + 1));
        box->setColour (juce::ComboBox::textColourId, greyColour200);
        box->setColour (juce::ComboBox::backgroundColourId, greyColour800);
        box->setColour (juce::ComboBox::arrowColourId, themeColour800);
        box->setJustificationType (juce::Justification::centredRight);
        box->setComponentID (sectionPrefix + juce::String (k));
        box->addListener (this);
        // Not passed through addToSong: that would also put the box in ownedComponents, and the
        // destructor would then delete it a second time.
        comboBoxes.add (box);
        songContent->addAndMakeVisible (box);
        sectionsRow.items.add (item (*box, 40, rowHeight).withFlex (1).withMargin ({ margin, margin - 1, margin, margin - 1 }));
    }

    auto* repeats = addToSong (makeLabel ("Pattern Repeats", traits.repeatsLabel, greyColour300, juce::Justification::centredLeft));
    repeatsRow.items.add (item (*repeats, labelWidth, rowHeight).withMargin ({ margin, 0, margin, 0 }));
    for (int k = 0; k < numSections; ++k)
    {
        auto* box = new ValueBox ("", 0, 100);
        // Replaces the upper limit of 100 given to the constructor with the limit of this
        // sequencer type.
        box->maxValue = traits.repeatMaximum;
        box->setComponentID (repeatPrefix + juce::String (k));
        box->addListener (this);
        // Keeps the boxes in entry order for updateUIStatus; addToSong on the next line takes the
        // ownership.
        repeatBoxes.add (box);
        addToSong (box);
        repeatsRow.items.add (item (*box, 40, 30).withFlex (1).withMargin ({ margin, margin - 1, margin, margin - 1 }));
    }

    for (auto* row : { &songLabelsRow, &sectionsRow, &repeatsRow })
        songContentColumn.items.add (item (*row, (float) gridWidth, row == &repeatsRow ? 30.0f : rowHeight)
                                         .withMaxWidth ((float) gridWidth)
                                         .withMargin ({ 4, 0, 4, 0 }));
    // Two rows of songRowHeight, the repeats row of 30, and 24 for the margins of 4 above and
    // below each of the three rows. A songRowHeight of 26 gives 106.
    songContent->setSize (gridWidth, 2 * traits.songRowHeight + 30 + 24);
    layoutSongContent();
    updateSongStructure();

    songCard = new SequencerGroupCard ("SONG STRUCTURE", *songContent);
    ownedComponents.add (songCard);
    pageParent().addAndMakeVisible (songCard);
    const int p = songCard->padding, t = songCard->titleHeight;
    songCard->titleLabel.setBounds (p, p, songCardWidth - 2 * p - 22, t);
    songCard->collapseButton.setBounds (songCardWidth - p - 18, p - 2, 18, 18);
    songContent->setTopLeftPosition (p, p + t + 4);
    // Both heights are the same sum with and without the content. For example, padding 8, title 20
    // and content 106 give 146 expanded and 40 collapsed.
    songCardHeights[0] = p + t + 4 + songContent->getHeight() + p;
    songCardHeights[1] = t + 2 * p + 4;
    songCard->height = songCardHeights[0];
    songCard->setSize (songCardWidth, songCardHeights[0]);
    songCard->onToggle = [this] { setSongCardCollapsed (! songCardCollapsed); };
    songCardCollapsed = readCollapsed (traits.songCardCollapsedKey);
    applySongCardState();
}

// Places the rows, then puts a divider in the middle of each gap between neighbouring columns. The
// layout must run first, because currentBounds holds its results.
void SongModePanel::layoutSongContent()
{
    songContentColumn.performLayout (songContent->getLocalBounds());
    juce::Array<int> dividers;
    // Starts at 1 to pair each item with the one before it, so the first divider falls between the
    // row label and the first box. A right edge of 104 and a next left edge of 110 give 107.
    for (int i = 1; i < sectionsRow.items.size(); ++i)
        dividers.add (juce::roundToInt ((sectionsRow.items[i - 1].currentBounds.getRight()
                                         + sectionsRow.items[i].currentBounds.getX())
                                        / 2.0f));
    songContent->setDividers (dividers);
}

// Unlike applyCardsState this also sets the card's size, but what lies below it moves only after
// relayout.
void SongModePanel::applySongCardState()
{
    songCard->collapsed = songCardCollapsed;
    songContent->setVisible (! songCardCollapsed);
    songCard->collapseButton.setButtonText (songCardCollapsed ? "+" : "-");
    songCard->setSize (songCardWidth, songCardHeights[songCardCollapsed ? 1 : 0]);
    songCard->repaint();
}

// Fills secondRow, which is built once and reused by each relayout. The name field is optional, so
// other methods must allow for a null nameEditor; the zoom slider is made for each type.
void SongModePanel::buildNameRow()
{
    auto ownOnPage = [this] (juce::Component* c) {
        ownedComponents.add (c);
        pageParent().addAndMakeVisible (c);
        return c;
    };
    const bool narrow = traits.scrollsWholePage;
    if (traits.hasPatternName)
    {
        auto* label = ownOnPage (makeLabel ({}, "Pattern Name", greyColour300,
                                            narrow ? juce::Justification::centredLeft : juce::Justification::left));
        // A maximum width of -1 is FlexItem's value for no limit.
        secondRow.items.add (item (*label, narrow ? 120.0f : 100.0f, 30).withMaxWidth (narrow ? 120.0f : -1.0f));
        nameEditor = new juce::TextEditor();
        ownOnPage (nameEditor);
        nameEditor->setComponentID ("textEditor");
        nameEditor->setColour (juce::TextEditor::textColourId, greyColour200);
        nameEditor->setColour (juce::TextEditor::backgroundColourId, greyColour800);
        nameEditor->setJustification (juce::Justification::left);
        // Each edit goes straight to the model, cut to patternNameLength by commitPatternName even
        // while the field still shows a longer text.
        nameEditor->onTextChange = [this] { commitPatternName(); };
        nameEditor->onReturnKey = [this] {
            // Return also leaves the field: false moves the focus to the previous sibling. An
            // overlong text is then shortened on screen to match what the model received.
            nameEditor->moveKeyboardFocusToSibling (false);
            if (nameEditor->getText().length() > patternNameLength)
                nameEditor->setText (nameEditor->getText().substring (0, patternNameLength), true);
            commitPatternName();
        };
        // On the scrolled page the width follows the content: with a contentWidth of 1832, (1832 -
        // 200) / 8 - 4 gives 200.
        const float editorWidth = narrow ? (float) ((contentWidth - 200) / 8 - 4) : (traits.type == 12 ? 200.0f : 100.0f);
        secondRow.items.add (item (*nameEditor, editorWidth, 30)
                                 .withMaxWidth (narrow ? editorWidth : -1.0f)
                                 .withMargin ({ 0, 0, 0, narrow ? 2.0f : 20.0f }));
    }
    auto* zoomLabel = ownOnPage (makeLabel ({}, "Zoom", greyColour400, juce::Justification::centredRight));
    secondRow.items.add (item (*zoomLabel, 60, 30).withMargin ({ 0, 0, 0, 20 }));
    zoomSlider = new juce::Slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    ownOnPage (zoomSlider);
    // The range must come before the value, because a slider limits a value to its current range.
    zoomSlider->setRange (30, 60, 1);
    // The cell size lives in the controller, in the member the traits name, so a panel built later
    // opens with the same zoom.
    zoomSlider->setValue (controller != nullptr ? controller->*(traits.zoomCellSize) : 60, juce::dontSendNotification);
    zoomSlider->setColour (juce::Slider::trackColourId, themeColour600);
    zoomSlider->setColour (juce::Slider::thumbColourId, themeColour800);
    zoomSlider->setComponentID ("zoom_grid_cell_size");
    zoomSlider->onValueChange = [this] { rebuildGrid ((int) zoomSlider->getValue()); };
    secondRow.items.add (item (*zoomSlider, 160, 30).withMargin ({ 0, 0, 0, 10 }));
}

// May leave mainContent null when there is no grid for the type; the layout, zoom and scroll
// methods test for that.
void SongModePanel::buildGrid()
{
    const int cellSize = controller != nullptr ? controller->*(traits.zoomCellSize) : 60;
    mainContent = SequencerGrids::create (traits.type, cellSize);
    if (mainContent == nullptr)
        return;
    mainContent->setBufferedToImage (true);
    mainContent->onPlaceKeyboard = [this] (juce::Component& cell, int cellIndex) { placeKeyboard (cell, cellIndex); };
    // Otherwise the grid is itself the viewport's content, which the constructor sets.
    if (pageContent != nullptr)
        pageContent->addAndMakeVisible (*mainContent);
}

void SongModePanel::buildKeyboard()
{
    if (! traits.hasFloatingKeyboard)
        return;
    floatingKeyboard = std::make_unique<Floatingkeyboard> (traits.type);
    floatingKeyboard->setBounds (100, 100, Floatingkeyboard::defaultWidth, Floatingkeyboard::defaultHeight);
    // Added hidden, and after the viewport so that it lies in front; placeKeyboard shows it.
    addChildComponent (*floatingKeyboard, 100);
    floatingKeyboard->setType (traits.type);
}

//==============================================================================
void SongModePanel::relayout()
{
    const int cards = cardsHeights[settingsCardsCollapsed ? 1 : 0];
    const int song = songCardHeights[songCardCollapsed ? 1 : 0];
    const int gridHeight = mainContent != nullptr ? mainContent->getHeight() : 0;

    cardsRow.flexDirection = juce::FlexBox::Direction::row;
    cardsRow.flexWrap = juce::FlexBox::Wrap::noWrap;
    cardsRow.alignContent = juce::FlexBox::AlignContent::flexStart;
    cardsRow.justifyContent = juce::FlexBox::JustifyContent::flexStart;
    cardsRow.items.clear();
    for (auto* card : settingsCards)
        cardsRow.items.add (item (*card, (float) cardWidth, (float) cards)
                                .withMargin ({ 0, 8, 0, card == settingsCards.getFirst() ? 8.0f : 0.0f }));

    const bool whole = pageContent != nullptr;
    auto& col = column();
    col.items.clear();
    rootColumn.items.clear();
    // Must be added before anything goes into col: without a scrolled page col is rootColumn
    // itself, and the tool row has to stay on top.
    rootColumn.items.add (item (toolRow, (float) displayWidth, 30).withMargin ({ 20, 0, 4, 20 }));
    cardsRowItemIndex = col.items.size();
    col.items.add (item (cardsRow, (float) (whole ? contentWidth : displayWidth - 80), (float) cards)
                       .withMargin ({ 8, 0, 8, whole ? 0.0f : 12.0f }));
    songCardItemIndex = col.items.size();
    col.items.add (item (*songCard, (float) songCardWidth, (float) song)
                       .withMaxWidth ((float) songCardWidth)
                       .withMargin ({ 8, 0, 8, whole ? 8.0f : 20.0f }));
    col.items.add (item (secondRow, (float) (whole ? contentWidth : getWidth() - 20), whole ? 26.0f : 30.0f)
                       .withMargin ({ 4, 0, 4, whole ? 0.0f : 20.0f }));

    if (whole)
    {
        // Here the column holds cards, song card and name row at 0 to 2, so the grid gets index 3.
        // In the other layout the tool row comes first and the index, 4, is that of the viewport.
        gridItemIndex = col.items.size();
        // As wide as the page, so that the grid's own vertical scroll bar is not cut off.
        if (mainContent != nullptr)
            col.items.add (item (*mainContent, (float) contentWidth, (float) gridHeight).withMargin ({ 4, 0, 4, 0 }));
        pageViewport.setBounds (0, 0, displayWidth - 80, displayHeight - 114);
    }
    else
    {
        gridItemIndex = rootColumn.items.size();
        // The viewport takes what the fixed rows leave over: a height of 1040 with cards of 300
        // and a song card of 150 leaves 410. On a small display the result stops at 0.
        pageViewport.setBounds (0, 0, displayWidth - 80, juce::jmax (0, displayHeight - cards - song - 180));
    }
    rootColumn.items.add (item (pageViewport, (float) pageViewport.getWidth(), (float) pageViewport.getHeight())
                              .withMargin ({ 4, 20, 4, 20 }));
    // The page is laid out before the panel, and the grid is fitted last because that step reads
    // the positions both layouts produce.
    layoutPageContent();
    rootColumn.performLayout (getLocalBounds());
    fitGridInView();
}

// The visible part of the viewport depends on the panel's height, so the grid is fitted again
// after each resize.
void SongModePanel::resized()
{
    SequnecerPanel::resized();
    fitGridInView();
}

// Sizes and arranges the scrolled page; does nothing in the layout without one. It can be repeated
// after a change of grid height without rebuilding the items.
void SongModePanel::layoutPageContent()
{
    if (pageContent == nullptr)
        return;
    const int gridHeight = mainContent != nullptr ? mainContent->getHeight() : 0;
    // The item still carries the height the grid had at the last relayout, so it is updated in
    // place. The index test covers a call made before the items exist.
    if (mainContent != nullptr && juce::isPositiveAndBelow (gridItemIndex, pageColumn.items.size()))
        pageColumn.items.getReference (gridItemIndex).minHeight = (float) gridHeight;
    // The 74 is the name row of 26 plus margins: 16 for the cards, 16 for the song card, 8 for the
    // name row and 8 for the grid. It must change along with the margins in relayout.
    pageContent->setSize (contentWidth, cardsHeights[settingsCardsCollapsed ? 1 : 0]
                                            + songCardHeights[songCardCollapsed ? 1 : 0] + gridHeight + 74);
    pageColumn.performLayout (pageContent->getLocalBounds());
}

// Offers the grid the height that is really visible. Needs finished bounds, so it runs after the
// layouts.
void SongModePanel::fitGridInView()
{
    if (mainContent == nullptr)
        return;
    // The part of the page viewport that the panel shows, and the grid's place in it.
    const int inView = juce::jmin (pageViewport.getBottom(), getHeight()) - pageViewport.getY();
    const int gridTop = pageContent != nullptr ? mainContent->getY() : 0;
    const int below = pageContent != nullptr ? 4 : 0;
    const int before = mainContent->getHeight();
    // Example on a scrolled page: a viewport from 60 to 1000 in a panel 960 high shows 900; with
    // the grid at 500 and its bottom margin of 4, it is offered 396.
    mainContent->fitHeight (inView - gridTop - below);
    // The page's height includes the grid's, so a changed grid needs the page laid out again.
    // layoutPageContent does not call back here, so this cannot loop.
    if (mainContent->getHeight() != before)
        layoutPageContent();
}

// The flag comes first, since both applyCardsState and relayout read it. The choice is saved under
// the key the constructor reads.
void SongModePanel::setSettingsCardsCollapsed (bool collapsed)
{
    settingsCardsCollapsed = collapsed;
    applyCardsState();
    relayout();
    CoreController::getInstance()->saveBoolToAppProperties (traits.settingsCardsCollapsedKey, collapsed);
}

void SongModePanel::setSongCardCollapsed (bool collapsed)
{
    songCardCollapsed = collapsed;
    applySongCardState();
    relayout();
    CoreController::getInstance()->saveBoolToAppProperties (traits.songCardCollapsedKey, collapsed);
}

// Limits the cell size to the slider's range of 30 to 60 and stores it before the build. The
// grid's height can change with its cells, hence the relayout.
void SongModePanel::rebuildGrid (int cellSize)
{
    cellSize = juce::jlimit (30, 60, cellSize);
    if (controller != nullptr)
        controller->*(traits.zoomCellSize) = cellSize;
    if (mainContent != nullptr)
        mainContent->build (cellSize);
    relayout();
}

//==============================================================================
void SongModePanel::buttonClicked (juce::Button* button)
{
    if (controller == nullptr)
        return;
    const auto id = button->getComponentID();
    auto* core = CoreController::getInstance();
    // Pairs each button ID with the controller operation of this sequencer type. A gated action
    // first asks rejectInDemo and is dropped when that returns true; import and export run without
    // that question.
    const struct
    {
        const char* id;
        SongModePanelTraits::Operation operation;
        bool gated;
    } actions[] = { { "recall", traits.recall, true },     { "dump", traits.dump, true },
                    { "merge", traits.merge, true },       { "import", traits.importFile, false },
                    { "export", traits.exportFile, false } };

    if (id == "store")
        return storeData();
    for (const auto& action : actions)
        if (id == action.id)
        {
            // Builds the action's name from the ID: "recall" becomes "Sequencer Recall".
            if (action.gated && core->rejectInDemo ("Sequencer " + id.substring (0, 1).toUpperCase() + id.substring (1)))
                return;
            (controller->*(action.operation)) ();
            return;
        }
}

// Expects a controller; buttonClicked returns earlier without one.
void SongModePanel::storeData()
{
    if (CoreController::getInstance()->rejectInDemo ("Sequencer Store"))
        return;
    // Brings the model up to date with the name field before the controller stores from it.
    commitPatternName();
    controller->storeFromEditor (traits.type);
}

// Does nothing without a name field, and for models outside family B, whose branch is not
// compiled. The field itself is not altered, so typing is not disturbed.
void SongModePanel::commitPatternName()
{
    if (nameEditor == nullptr)
        return;
    const auto name = nameEditor->getText().substring (0, patternNameLength);
    withModel ([&name] (auto& m) {
        if constexpr (SongModeEdits::isFamilyB<std::decay_t<decltype (m)>>)
            PatternEdits::assign (m, m.patternName, name);
    });
}

// Serves both parts of a box: which is 0 for the first value, here a selector, song or pattern,
// and anything else means the second value.
void SongModePanel::titleComboboxChanged (TitleCombobox* box, int which)
{
    const auto id = box->getComponentID();
    withModel ([&] (auto& m) {
        using SongModeEdits::Result;
        const auto result = which == 0 ? SongModeEdits::mainChanged (m, id, box->value)
                                       : SongModeEdits::valueChanged (m, id, box->value2, traits.valuesThroughSetters);
        // A second value is already on screen as the user set it, so just a change of the first
        // part can call for a refresh below.
        if (result == Result::unknownId || which != 0)
            return;
        // Another copy or filter step shows its own value.
        SongModeEdits::Shown shown;
        if (SongModeEdits::shown (m, id, shown) && shown.hasValue)
            box->setValue2 (shown.value);
    });
}

void SongModePanel::valueBoxValueChanged (ValueBox* box)
{
    const auto id = box->getComponentID();
    withModel ([&] (auto& m) {
        if (id == "pattern_length")
        {
            // assign stands first in the condition so that the length is stored for each type; the
            // scrolling follows only if it returned true and the type asks for it.
            if (PatternEdits::assign (m, m.patternLength, box->value) && traits.scrollsToEndOnLengthChange
                && mainContent != nullptr)
                mainContent->scrollToLastStepOnLengthChange();
        }
        else if (id.startsWith (repeatPrefix))
        {
            // The ID carries the entry: "patternrepeat3" changes entry 3, the fourth box.
            SongModeEdits::repeatChanged (m, SongModeEdits::numberAfter (id, repeatPrefix), box->value);
        }
    });
}

void SongModePanel::comboBoxChanged (juce::ComboBox* box)
{
    const auto id = box->getComponentID();
    if (! id.startsWith (sectionPrefix))
        return;
    withModel ([&] (auto& m) {
        // Passes the item index, not the item's ID. Counting from 0, the last index means "None".
        SongModeEdits::sectionChosen (m, SongModeEdits::numberAfter (id, sectionPrefix), box->getSelectedItemIndex());
    });
}

// The controller's message concerns the busy overlay and the model's concerns the shown values.
// JUCE delivers change messages later on the message thread and may merge several, so the callback
// reads the current state instead of expecting one call per change.
void SongModePanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (controller == nullptr)
        return;
    if (source == controller)
        updateBusyOverlay();
    else if (source == model())
        updateUIStatus();
}

//==============================================================================
void SongModePanel::updateUIStatus()
{
    withModel ([this] (auto& m) {
        if (nameEditor != nullptr)
        {
            // The name being typed stays as typed while it names the pattern the model holds.
            if constexpr (SongModeEdits::isFamilyB<std::decay_t<decltype (m)>>)
                if (nameEditor->getText().substring (0, patternNameLength) != m.patternName)
                    nameEditor->setText (m.patternName, true);
        }
        if (auto* length = dynamic_cast<ValueBox*> (findCompInUI ("pattern_length")))
            length->setValue (m.patternLength);

        // An ID the model does not know leaves its box untouched. The second value is set only
        // where the setting has one at present.
        auto showSetting = [&m] (TitleCombobox& box) {
            SongModeEdits::Shown shown;
            if (! SongModeEdits::shown (m, box.getComponentID(), shown))
                return;
            box.setValue (shown.main);
            if (shown.hasValue)
                box.setValue2 (shown.value);
        };
        for (auto* id : { "song", "pattern" })
            if (auto* box = dynamic_cast<TitleCombobox*> (findCompInUI (id)))
                showSetting (*box);
        for (auto* card : settingsCards)
            for (auto* row : card->rows)
                if (auto* box = dynamic_cast<TitleCombobox*> (row))
                    showSetting (*box);

        if (songSetlistSwitch != nullptr)
            songSetlistSwitch->setState (SongModeEdits::songModeOf (m));
        updateSongStructure();
        for (int k = 0; k < repeatBoxes.size(); ++k)
            repeatBoxes[k]->setValue (SongModeEdits::entryOf (SongModeEdits::repeatList (m), k));
    });
}

// Fits each section box to the number of choices in the current mode, then selects its entry. Also
// called while the song card is built, before the panel listens to the model.
void SongModePanel::updateSongStructure()
{
    withModel ([this] (auto& m) {
        const int count = traits.sectionItemCount (SongModeEdits::songModeOf (m));
        for (int k = 0; k < comboBoxes.size(); ++k)
        {
            auto* box = comboBoxes[k];
            // The list is refilled only when its length is wrong, for example after the mode
            // changed. A count of 17 gives "1" to "16" and then "None" at index 16, with item IDs
            // from 1.
            if (box->getNumItems() != count)
            {
                box->clear (juce::dontSendNotification);
                auto items = numbers (count - 1);
                items.add ("None");
                box->addItemList (items, 1);
            }
            // A negative result means there is no item to show. ID 0 is the combo box's value for
            // no selection, which clears it. Neither branch notifies, so showing the model's state
            // does not come back through comboBoxChanged as an edit.
            const int shown = SongModeEdits::shownSection (m, k, count);
            if (shown >= 0)
                box->setSelectedItemIndex (shown, juce::dontSendNotification);
            else
                box->setSelectedId (0, juce::dontSendNotification);
        }
    });
}

// Looks at direct children only, in a fixed order: panel, scrolled page, cards, song content. The
// first match wins, so IDs must be unique across these; null when nothing matches.
juce::Component* SongModePanel::findCompInUI (const juce::String& id) const
{
    auto among = [&id] (const juce::Component* parent) -> juce::Component* {
        if (parent != nullptr)
            for (auto* child : parent->getChildren())
                if (child->getComponentID() == id)
                    return child;
        return nullptr;
    };
    if (auto* c = among (this))
        return c;
    if (auto* c = among (pageContent))
        return c;
    for (auto* card : settingsCards)
        if (auto* c = among (card))
            return c;
    return among (songContent);
}

//==============================================================================
void SongModePanel::requestData()
{
    if (traits.recallDelayMs > 0)
        recallTimer.start (traits.recallDelayMs);
    else
        recallNow();
}

// Does nothing for a type without a recall operation. It also serves as the timer's target, so it
// tests the controller itself.
void SongModePanel::recallNow()
{
    if (controller != nullptr && traits.recall != nullptr)
        (controller->*(traits.recall)) ();
}

// The keyboard is a child of the panel while the cell sits deep in the grid, so the cell's bounds
// are converted to panel coordinates first.
void SongModePanel::placeKeyboard (juce::Component& cell, int cellIndex)
{
    if (floatingKeyboard != nullptr)
        floatingKeyboard->showForCell (cellIndex, getLocalArea (&cell, cell.getLocalBounds()));
}

// A mouse release that reaches the panel dismisses the keyboard; it is hidden, not destroyed, and
// can be shown for the next cell.
void SongModePanel::mouseUp (const juce::MouseEvent&)
{
    if (floatingKeyboard != nullptr)
        floatingKeyboard->setVisible (false);
}

// Counts in cells: negative numbers go left or up, positive ones right or down.
void SongModePanel::scrollGrid (int columns, int rows)
{
    if (mainContent != nullptr)
        mainContent->scrollByCells (columns, rows);
}

void SongModePanel::onLeftKeyPressed() { scrollGrid (-1, 0); }
void SongModePanel::onRightKeyPressed() { scrollGrid (1, 0); }

// Vertical arrows act only for types whose traits allow it, while left and right scroll for each
// type.
void SongModePanel::onUpKeyPressed()
{
    if (traits.verticalArrowKeys)
        scrollGrid (0, -1);
}

void SongModePanel::onDownKeyPressed()
{
    if (traits.verticalArrowKeys)
        scrollGrid (0, 1);
}
