/*
 * Builds the page once from the patch table that the core's patch-settings controller holds, then
 * only lays it out again when its size changes. Each row is owned by the panel but is a child of
 * the viewport's content component, so it scrolls with it. The device name is compared once, in
 * the constructor, and the result decides both whether the bar exists and how much height the rows
 * lose to it. Button clicks go through the core to the controller, looked up anew for each click.
 */
#include "settings/PatchSettingsPanel.h"

#include "core/CoreController.h"
#include "settings/PatchSettingsController.h"
#include "settings/SettingRow.h"
#include "widgets/GenealViewedComponent.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr int pageWidth = 800, pageHeight = 600;
constexpr int rowWidth = 800;
constexpr double definitionRowHeight = 400.0;
constexpr int titleRowWidth = 760, titleRowHeight = 20;
constexpr int titleRowType = 12;
// In the bar's height of 56, a top of 11 and a height of 34 leave 11 below the button. A step of
// 110 leaves 10 between two buttons of width 100.
constexpr int buttonWidth = 100, buttonHeight = 34, buttonTop = 11, buttonStep = 110;
constexpr float rowBottomMargin = 2.0f;
constexpr int rowSpacing = 4;
constexpr int contentTail = 20;
constexpr juce::uint8 thumbAlpha = 0x80;
constexpr juce::uint8 storeBarAlpha = 0xB2;

CoreController& core()
{
    return *CoreController::getInstance();
}
} // namespace

void PatchSettingsPanel::StoreBar::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900.withAlpha (storeBarAlpha));
}

PatchSettingsPanel::PatchSettingsPanel()
{
    auto ownedContent = std::make_unique<GenealViewedComponent>();
    content = ownedContent.get();
    // The viewport takes ownership here and deletes the content with itself; the raw pointer kept
    // in content is only for access.
    viewport.setViewedComponent (ownedContent.release(), true);
    viewport.setScrollBarsShown (true, false, true, false);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId,
                                               Zandorvik::themeColour800.withAlpha (thumbAlpha));
    addAndMakeVisible (viewport);

    auto title = std::make_unique<SettingRow> (juce::String(), titleRowType, 0);
    title->setSize (titleRowWidth, titleRowHeight);
    addRow (std::move (title));
    // Without a loaded controller the page holds the title row alone. Rows are built only here, so
    // a table loaded later does not appear in an existing panel.
    if (auto* controller = core().patchSettingsController.get(); controller != nullptr && controller->loaded)
    {
        for (auto& definition : controller->rows)
        {
            auto row = std::make_unique<SettingRow> (definition, (double) rowWidth, definitionRowHeight,
                                                     SettingRow::SendValue(), ROW_PAGE_PATCH);
            // Only the width is imposed; the height stays as the row has it after construction,
            // and resized() stacks by that height.
            row->setSize (rowWidth, row->getHeight());
            addRow (std::move (row));
        }
    }

    // This must be settled before setSize() below, which triggers resized(), where the flag
    // decides the layout.
    isKem27 = core().currentDeviceName == "Kem 27";
    if (isKem27)
        setUpStoreBar();

    setSize (pageWidth, pageHeight);
}

PatchSettingsPanel::~PatchSettingsPanel() = default;

void PatchSettingsPanel::addRow (std::unique_ptr<SettingRow> row)
{
    // The content is the parent but not the owner. The rows array is declared after the viewport,
    // so it is destroyed first, and each row leaves its parent as it is deleted.
    content->addAndMakeVisible (*row);
    rows.add (row.release());
}

void PatchSettingsPanel::styleButton (juce::TextButton& button, const juce::String& tooltip)
{
    button.setTooltip (tooltip);
    button.setColour (juce::TextButton::buttonColourId, Zandorvik::themeColour600);
    button.setColour (juce::TextButton::buttonOnColourId, Zandorvik::themeColour500);
    button.setColour (juce::TextButton::textColourOffId, Zandorvik::greyColour1000);
    button.setColour (juce::TextButton::textColourOnId, Zandorvik::greyColour1000);
}

void PatchSettingsPanel::setUpStoreBar()
{
    styleButton (saveButton, "Write the current patch changes permanently to the device");
    styleButton (reloadButton, "Re-read the current patch parameters from the device");
    saveButton.onClick = []
    {
        if (core().rejectInDemo ("Saving the patch"))
            return;
        if (auto* controller = core().patchSettingsController.get())
            controller->saveCurrentPatchKEM27();
    };
    reloadButton.onClick = []
    {
        if (core().rejectInDemo ("Reloading patch parameters"))
            return;
        // An unforced read: a click within readIntervalMs of the last accepted read has no effect.
        if (auto* controller = core().patchSettingsController.get())
            controller->readPatchParameters (false);
    };
    storeBar.addAndMakeVisible (saveButton);
    storeBar.addAndMakeVisible (reloadButton);
    addAndMakeVisible (storeBar);
}

void PatchSettingsPanel::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}

void PatchSettingsPanel::resized()
{
    const int width = getWidth();
    // Taken before anything moves, so the scroll position can be restored at the end.
    const auto scrolled = viewport.getViewPosition();
    // The rows end above the store bar, so its buttons never cover a row.
    viewport.setBounds (getLocalBounds().withTrimmedBottom (isKem27 ? StoreBar::height : 0));

    if (isKem27)
    {
        storeBar.setBounds (0, getHeight() - StoreBar::height, width, StoreBar::height);
        // The buttons are placed from the right edge: in a bar 800 wide, Save starts at 690 and
        // Reload at 580.
        saveButton.setBounds (storeBar.getWidth() - buttonStep, buttonTop, buttonWidth, buttonHeight);
        reloadButton.setBounds (saveButton.getX() - buttonStep, buttonTop, buttonWidth, buttonHeight);
    }

    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;
    column.flexWrap = juce::FlexBox::Wrap::wrap;
    column.alignContent = juce::FlexBox::AlignContent::flexStart;
    int stacked = 0;
    for (auto* row : rows)
    {
        column.items.add (juce::FlexItem (*row)
                              .withMinWidth ((float) rowWidth)
                              .withMinHeight ((float) row->getHeight())
                              .withMargin (juce::FlexItem::Margin (0, 0, rowBottomMargin, 0)));
        // Each row counts 4 extra pixels here but uses only a 2 pixel margin in the column. The
        // layout height therefore exceeds what the rows need, and the wrapping column does not
        // break into a second one. Rows of 20 and 400 give 428, of which 424 are used.
        stacked += row->getHeight() + rowSpacing;
    }

    content->setBounds (0, 0, width, juce::jmax (1, stacked + contentTail));
    column.performLayout (juce::Rectangle<int> (0, 0, width, stacked));
    // Centres each row and keeps the y from the layout: a row 800 wide in a page 1000 wide starts
    // at x 100.
    for (auto* row : rows)
        row->setTopLeftPosition ((width - row->getWidth()) / 2, row->getY());

    // The lower bound of 0 keeps the limits in order when the content is shorter than the view.
    // With content 1000 high and 544 visible, an old position of 700 becomes 456.
    const int maxY = juce::jmax (0, content->getHeight() - viewport.getMaximumVisibleHeight());
    viewport.setViewPosition (scrolled.x, juce::jlimit (0, maxY, scrolled.y));
}
