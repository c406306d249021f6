/*
 * Builds the preset window's content once, in the constructor, and lays it out with nested flex
 * boxes. Buttons go into two bars and setting rows come from the controller's table; buildLayouts
 * then puts the bars and rows into page. After that, resized only repeats the layout, and
 * returnToDevice leaves the window.
 */
#include "settings/PresetPanel.h"

#include "core/DialogSink.h"
#include "settings/PresetController.h"
#include "settings/SettingRow.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr float buttonWidth = 100.0f;
constexpr float buttonHeight = 30.0f;
constexpr float barHeight = 50.0f;

juce::FlexBox rightAlignedBar()
{
    juce::FlexBox bar;
    bar.flexDirection = juce::FlexBox::Direction::row;
    bar.flexWrap = juce::FlexBox::Wrap::wrap;
    bar.alignContent = juce::FlexBox::AlignContent::flexStart;
    bar.justifyContent = juce::FlexBox::JustifyContent::flexEnd;
    return bar;
}

void showNotAvailable (const juce::String& action)
{
    DialogSink::showMessage (MessageBoxIconType::InfoIcon, "Not Available", action + " is not available in the preset window.");
}

// The 800 by 600 fallback gives the panel a usable size when no display is reported.
juce::Rectangle<int> mainDisplayArea()
{
    if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return display->userArea;
    return { 800, 600 };
}
} // namespace

PresetPanel::PresetPanel (PresetController* controller)
{
    const auto area = mainDisplayArea();
    displayWidth = area.getWidth();
    displayHeight = area.getHeight();

    returnBar = rightAlignedBar();
    buttonBar = rightAlignedBar();
    // Without a controller both bars stay empty, but the layout and the size are still set.
    if (controller != nullptr)
    {
        addButton ("Return", returnBar, { 20.0f, 20.0f, 0.0f, 0.0f }).onClick = [this] { returnToDevice(); };
        // The file and clipboard actions change nothing; a click says so.
        for (auto* text : { "Import", "Export", "Copy", "Paste" })
            addButton (text, buttonBar, { 0.0f, 20.0f, 0.0f, 10.0f }).onClick = [action = juce::String (text)]
            { showNotAvailable (action); };
        for (auto& definition : controller->rows)
        {
            auto* row = components.add (std::make_unique<SettingRow> (definition, (double) displayWidth, 400.0, SettingRow::SendValue(), ROW_PAGE_GLOBAL));
            addAndMakeVisible (row);
        }
    }
    buildLayouts();
    setSize (displayWidth, displayHeight);
}

PresetPanel::~PresetPanel() = default;

// components owns the button, while the bar's flex item only refers to it, so a button must not be
// removed while the bar still lists it.
juce::TextButton& PresetPanel::addButton (const juce::String& text, juce::FlexBox& bar, juce::FlexItem::Margin margin)
{
    auto* button = static_cast<juce::TextButton*> (components.add (std::make_unique<juce::TextButton> (text)));
    button->setComponentID (text);
    button->setColour (juce::TextButton::buttonColourId, Zandorvik::themeColour600);
    button->setColour (juce::TextButton::textColourOffId, Zandorvik::greyColour900);
    button->setColour (juce::TextButton::textColourOnId, Zandorvik::greyColour900);
    button->setSize ((int) buttonWidth, (int) buttonHeight);
    addAndMakeVisible (button);
    bar.items.add (juce::FlexItem (*button).withMinWidth (buttonWidth).withMinHeight (buttonHeight).withMargin (margin));
    return *button;
}

// Call once, after the buttons and rows exist: it appends to page, so a second call would add
// everything twice. page refers to the two bars rather than copying them, so they must live as
// long as it does.
void PresetPanel::buildLayouts()
{
    page.flexDirection = juce::FlexBox::Direction::row;
    page.flexWrap = juce::FlexBox::Wrap::wrap;
    page.alignContent = juce::FlexBox::AlignContent::flexStart;
    // A minimum width of the whole display makes each bar fill a line of its own in the wrapping
    // page.
    page.items.add (juce::FlexItem (returnBar).withMinWidth ((float) displayWidth).withMinHeight (barHeight));
    page.items.add (juce::FlexItem (buttonBar).withMinWidth ((float) displayWidth).withMinHeight (barHeight)
                        .withMargin ({ 10.0f, 0.0f, 0.0f, 0.0f }));
    for (auto* c : components)
        if (auto* row = dynamic_cast<SettingRow*> (c))
            page.items.add (juce::FlexItem (*row).withMinWidth ((float) row->getWidth()).withMinHeight ((float) row->getHeight()));
    page.performLayout (juce::Rectangle<int> (0, 0, displayWidth, displayHeight));
}

void PresetPanel::returnToDevice()
{
    // With no callback to run, the window stays visible too.
    if (closeCallback == nullptr || ! *closeCallback)
        return;
    // A panel without a parent is its own top-level component and is not hidden. The callback
    // comes last, so nothing here touches the panel after it.
    if (auto* window = getTopLevelComponent(); window != nullptr && window != this)
        window->setVisible (false);
    (*closeCallback)();
}

void PresetPanel::resized()
{
    // Only the area changes; the minimum widths keep the display size read at construction.
    page.performLayout (getLocalBounds());
}

void PresetPanel::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}
