/*
 * Builds the column of navigation entries from the table of function pages and keeps their look
 * and layout. The constructor fills items with the entries the open device has, and the other
 * methods work on that list alone. Selection is set from outside by button id, and clicks go to
 * one listener, which decides what they do.
 */
#include "app/MainNavigationBar.h"

#include "app/FunctionPage.h"
#include "devices/Constants.h"
#include "widgets/ThemeColours.h"

MainNavigationBar::MainNavigationBar()
{
    for (size_t i = 0; i < entries.size(); ++i)
    {
        // Entry i takes table row i, and items holds pointers into entries. A row that is not
        // present leaves its entry unused, without shifting the others.
        const auto& row = FunctionPage::all()[i];
        if (! row.isPresent())
            continue;

        auto& entry = entries[i];
        entry.name = row.caption;
        entry.caption.setText (entry.name, juce::dontSendNotification);
        entry.resized();
        if (auto icon = NavigationIcons::createIcon (row.icon))
            entry.button.setImages (icon.get());
        entry.resized();
        entry.button.setComponentID (row.id);
        items.add (&entry);
        addAndMakeVisible (entry);
    }

    flexBox.flexDirection = juce::FlexBox::Direction::column;
    flexBox.flexWrap = juce::FlexBox::Wrap::wrap;
    flexBox.alignContent = juce::FlexBox::AlignContent::center;
    flexBox.alignItems = juce::FlexBox::AlignItems::stretch;
    flexBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;
    setSize (160, 600);
}

MainNavigationBar::~MainNavigationBar() = default;

void MainNavigationBar::resetAllButtons (juce::String id)
{
    for (auto* item : items)
    {
        // An id that matches no entry clears the selection.
        item->selected = item->button.getComponentID() == id;
        item->backgroundColour = item->selected ? Zandorvik::themeColour800 : Zandorvik::greyColour900;
        item->resized();
        item->repaint();
    }
}

void MainNavigationBar::setCollapsed (bool shouldCollapse)
{
    collapsed = shouldCollapse;
    for (auto* item : items)
    {
        item->collapsed = shouldCollapse;
        item->caption.setVisible (! shouldCollapse);
        item->resized();
        item->repaint();
    }
    resized();
}

void MainNavigationBar::setButtonListener (juce::Button::Listener* listener)
{
    buttonListener = listener;
    for (auto* item : items)
    {
        item->button.addListener (listener);
        // Choosing the entry by this route calls the same listener method as a click on its
        // button, so the listener must not be null and must outlive its use here.
        item->onChosen = [listener, button = &item->button] { listener->buttonClicked (button); };
    }
}

void MainNavigationBar::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
    g.setColour (Zandorvik::themeColour800);
    g.drawLine ((float) getWidth(), 0.0f, (float) getWidth(), (float) getHeight(), 1.0f);
}

void MainNavigationBar::resized()
{
    // The list is rebuilt at each layout, because the minimum width follows the bar's width. Each
    // entry needs at least 45 px of height, 40 for itself and 5 above it.
    flexBox.items.clear();
    for (auto* item : items)
        flexBox.items.add (juce::FlexItem (*item)
                               .withMinWidth ((float) getWidth())
                               .withMinHeight (40.0f)
                               .withMargin (juce::FlexItem::Margin (5.0f, 1.0f, 0.0f, 0.0f)));
    // The 2 px left free on the right keep the entries off the line that paint draws along that
    // edge.
    flexBox.performLayout (getLocalBounds().withTrimmedRight (2));
}
