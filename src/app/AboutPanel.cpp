/*
 * Stacks the logo and four rows in a centred column in front of a waveform, and keeps the check
 * button in step with the shared update checker. The constructor fills the rows from one table,
 * lays them out and then registers with the checker. A click only starts a check; the button's
 * look changes when a broadcast from the checker leads to updateCheckButtonState().
 */
#include "app/AboutPanel.h"

#include <BinaryData.h>

#include "core/AppVersion.h"
#include "platform/SystemRequirement.h"
#include "widgets/ThemeColours.h"

namespace
{
// Ties a row to its texts through a pointer to member, so the table can be built before any panel
// exists. The texts are raw pointers and must stay valid as long as the table.
struct RowText
{
    std::unique_ptr<AboutItemRow> AboutPanel::*row;
    const char* caption;
    const char* value;
};

const RowText rowTexts[] = {
    { &AboutPanel::versionRow, "Version", appVersionText },
    { &AboutPanel::releaseDateRow, "Release Date", "30th,Jun,2026" },
    { &AboutPanel::osRequirementsRow, "OS Requirements", SystemRequirement::text() },
    { &AboutPanel::updateCheckRow, "Check Update", "" },
};
} // namespace

AboutPanel::AboutPanel()
    : versionRow (std::make_unique<AboutItemRow> (0)),
      releaseDateRow (std::make_unique<AboutItemRow> (0)),
      osRequirementsRow (std::make_unique<AboutItemRow> (0)),
      updateCheckRow (std::make_unique<AboutItemRow> (1))
{
    setOpaque (true); // it fills itself: nothing behind it needs drawing
    // Added first, so it lies behind the logo and the rows although it covers the whole panel.
    addAndMakeVisible (waveform);

    logoButton.setColour (juce::DrawableButton::backgroundColourId, Zandorvik::greyColour800);
    logoButton.setEdgeIndent (10);
    logoButton.setSize (200, 60);
    // The button keeps its own copy of the drawable, so the local one may go at the end of the
    // statement. If the image cannot be parsed, the button is left without a picture.
    if (auto logo = juce::Drawable::createFromImageData (BinaryData::logoText_svg, BinaryData::logoText_svgSize))
        logoButton.setImages (logo.get());
    addAndMakeVisible (logoButton);

    layout.flexDirection = juce::FlexBox::Direction::column;
    layout.flexWrap = juce::FlexBox::Wrap::noWrap;
    layout.alignContent = juce::FlexBox::AlignContent::center;
    layout.alignItems = juce::FlexBox::AlignItems::stretch;
    layout.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    for (auto& text : rowTexts)
    {
        // The rows are created in the initialiser list, so each pointer is set by the time it is
        // followed here.
        auto& row = *(this->*(text.row));
        row.setBounds (0, 0, 300, 40);
        row.leftLabel.setText (text.caption, juce::dontSendNotification);
        row.rightLabel.setText (text.value, juce::dontSendNotification);
        // A scale of 1 forbids squeezing the text, so a long value is cut short; the tooltip holds
        // it in full.
        row.rightLabel.setMinimumHorizontalScale (1.0f);
        row.rightLabel.setTooltip (text.value);
        addAndMakeVisible (row);
    }

    updateCheckRow->actionButton.addListener (this);
    checkButton = &updateCheckRow->actionButton;

    waveform.cacheContentAbove ({ &logoButton, versionRow.get(), releaseDateRow.get(), osRequirementsRow.get(),
                                updateCheckRow.get() });
    resized();
    // The checker is shared, so a check may already be running when this panel is built. The
    // direct update after registering picks that up.
    updateChecker->addChangeListener (this);
    updateCheckButtonState();
}

// The checker can outlive the panel through its other users, so the panel must leave its listener
// list or be called after deletion.
AboutPanel::~AboutPanel()
{
    updateChecker->removeChangeListener (this);
    updateCheckRow->actionButton.removeListener (this);
}

void AboutPanel::updateCheckButtonState()
{
    if (checkButton == nullptr)
        return;
    // A silent check leaves the button enabled and reading "Check".
    const bool busy = updateChecker->checkRunning && ! updateChecker->silentCheck;
    checkButton->setEnabled (! busy);
    const juce::String text (busy ? "Checking..." : "Check");
    if (checkButton->getButtonText() != text)
        checkButton->setButtonText (text);
}

// Showing a component does not by itself call resized(), so the layout is run again here.
void AboutPanel::visibilityChanged()
{
    if (isVisible())
        resized();
}

void AboutPanel::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}

void AboutPanel::resized()
{
    struct Item { juce::Component* component; float width, minHeight, top; };
    const Item items[] = {
        { &logoButton, 469.68f, 160.0f, 0.0f },
        { versionRow.get(), 760.0f, 40.0f, 20.0f },
        { releaseDateRow.get(), 760.0f, 40.0f, 5.0f },
        { osRequirementsRow.get(), 760.0f, 40.0f, 5.0f },
        { updateCheckRow.get(), 760.0f, 40.0f, 5.0f },
    };

    layout.items.clear();
    for (auto& item : items)
    {
        const float side = item.component == &logoButton ? 0.0f : 10.0f;
        layout.items.add (juce::FlexItem (*item.component)
                              .withMinWidth (item.width).withMaxWidth (item.width)
                              .withMinHeight (item.minHeight)
                              .withMargin (juce::FlexItem::Margin (item.top, side, 0.0f, side)));
    }
    layout.performLayout (getLocalBounds());

    // The flex pass settles sizes and vertical positions; this pass only centres each component
    // across the panel. A 760 pixel row in a 1000 pixel panel lands at x = 120, and in a 700 pixel
    // panel at -30, overhanging both sides equally.
    for (auto& item : items)
    {
        auto& component = *item.component;
        component.setTopLeftPosition ((getWidth() - component.getWidth()) / 2, component.getY());
    }
    waveform.setBounds (getLocalBounds());
}

// The panel listens to the check button alone, so the argument need not be examined.
void AboutPanel::buttonClicked (juce::Button*)
{
    updateChecker->checkNow();
}

void AboutPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &updateChecker.get())
        updateCheckButtonState();
}
