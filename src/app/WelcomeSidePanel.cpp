/*
 * Lays out the settings panel as a fixed header above a scrolling column of items. addItem and
 * resized both end in layoutColumn, which stacks the items in the order they were added and sizes
 * the column to fit. The close button and Escape both go through onClose; the panel doesn't hide
 * itself.
 */
#include "app/WelcomeSidePanel.h"

#include "app/WelcomeDrawings.h"
#include "app/WelcomeKeys.h"
#include "widgets/ButtonBackground.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr int columnMargin = 16;
constexpr int itemGap = 10;
constexpr int columnBottom = 26;
constexpr int emptyColumnHeight = 32;
} // namespace

WelcomeSidePanel::WelcomeSidePanel()
{
    // Escape reaches keyPressed only while the panel or one of its children has the keyboard
    // focus.
    setWantsKeyboardFocus (true);

    titleLabel.setText ("Settings", juce::dontSendNotification);
    titleLabel.setFont (juce::Font (16.0f, juce::Font::bold));
    titleLabel.setColour (juce::Label::textColourId, Zandorvik::greyColour300);
    addAndMakeVisible (titleLabel);

    auto chevron = WelcomeDrawings::createCloseChevron();
    closeButton.setImages (chevron.get());
    ButtonBackground::setColour (closeButton, juce::Colours::transparentBlack);
    closeButton.setTooltip ("Close");
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (closeButton);

    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (6);
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
    // Passing false keeps the viewport from deleting itemColumn, which is a member of the panel.
    viewport.setViewedComponent (&itemColumn, false);
    addAndMakeVisible (viewport);
}

WelcomeSidePanel::~WelcomeSidePanel() = default;

// Only a pointer is stored, so the item must outlive every later layout of the panel.
void WelcomeSidePanel::addItem (juce::Component& item, int height)
{
    items.add ({ &item, height });
    itemColumn.addAndMakeVisible (item);
    layoutColumn();
}

void WelcomeSidePanel::layoutColumn()
{
    const int columnWidth = viewport.getMaximumVisibleWidth();
    const int itemWidth = columnWidth > 2 * columnMargin ? columnWidth - 2 * columnMargin : 0;

    int y = columnMargin;
    for (const auto& item : items)
    {
        item.component->setBounds (columnMargin, y, itemWidth, item.height);
        y += item.height + itemGap;
    }

    // The gap after the last item is replaced by the bottom margin: heights 40 and 60 leave y at
    // 16 + 50 + 70 = 136, so the column is 136 - 10 + 26 = 152 high.
    const int height = items.isEmpty() ? emptyColumnHeight : y - itemGap + columnBottom;
    itemColumn.setBounds (itemColumn.getX(), itemColumn.getY(), columnWidth, height);
}

void WelcomeSidePanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int header = juce::jmin (h, headerHeight);
    // At a width of 300, right is 284 and closeArea 28, so the button spans 268 to 288 and the
    // title ends at 264. The limits keep the title's width from going negative in a very narrow
    // panel.
    const int right = juce::jmax (w - 16, 8);
    const int closeArea = juce::jmin (right - 8, 28);

    closeButton.setBounds (right - closeArea + (closeArea - 20) / 2 + 8, (header - 20) / 2, 20, 20);
    titleLabel.setBounds (16, 0, right - 8 - closeArea, header);
    viewport.setBounds (0, headerHeight, w, juce::jmax (h - headerHeight, 0));
    // The column takes its width from the viewport, so this must follow the viewport's setBounds.
    layoutColumn();
}

void WelcomeSidePanel::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour800.darker (0.35f));
    g.setColour (Zandorvik::themeColour800);
    g.fillRect (0, 0, 2, getHeight());
    g.setColour (Zandorvik::greyColour700);
    g.fillRect (16, headerHeight - 1, getWidth() - 32, 1);
}

bool WelcomeSidePanel::keyPressed (const juce::KeyPress& key)
{
    // Returning false leaves the key unhandled, so it can pass on to the parent component.
    if (! WelcomeKeys::isPlainEscape (key) || ! onClose)
        return false;
    onClose();
    return true;
}
