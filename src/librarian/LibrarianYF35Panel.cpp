#include "librarian/LibrarianYF35Panel.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "librarian/LibrarianCellItemYF35.h"
#include "librarian/LibrarianController.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr int rowHeight = 30;
constexpr int buttonWidth = 100;
constexpr int buttonHeight = 30;
constexpr int minColumnWidth = 30;
constexpr float tableHeight = 630.0f;

juce::StringArray* yf35Names()
{
    auto* core = CoreController::getInstanceIfExists();
    auto* librarian = core != nullptr ? core->librarianController.get() : nullptr;
    return librarian != nullptr ? &librarian->yf35PatchNames : nullptr;
}

juce::FlexItem item (juce::Component& component, float minWidth, float minHeight)
{
    return juce::FlexItem (component).withMinWidth (minWidth).withMinHeight (minHeight).withFlex (0.0f, 1.0f);
}

juce::FlexItem item (juce::FlexBox& box, float minWidth, float minHeight)
{
    return juce::FlexItem (box).withMinWidth (minWidth).withMinHeight (minHeight).withFlex (0.0f, 1.0f);
}
} // namespace

LibrarianYF35Panel::LibrarianYF35Panel()
{
    const int w = initialWidth;
    const int columnWidth = (w - 10) / columnCount;

    styleButton (saveButton, "A", "B", "C");
    styleButton (reloadButton, "D", "E", "F");

    table.getHeader().setInterceptsMouseClicks (false, false);
    for (int id = 1; id <= columnCount; ++id)
        table.getHeader().addColumn ({}, id, columnWidth, minColumnWidth);
    table.setRowHeight (rowHeight);
    addAndMakeVisible (table);

    pageBox.flexDirection = juce::FlexBox::Direction::column;
    topRow.flexDirection = juce::FlexBox::Direction::row;
    buttonBox.flexDirection = juce::FlexBox::Direction::row;
    rightBox.flexDirection = juce::FlexBox::Direction::rowReverse;

    buttonBox.items.add (item (saveButton, buttonWidth, buttonHeight).withMargin ({ 0, 0, 0, 10 }));
    buttonBox.items.add (item (reloadButton, buttonWidth, buttonHeight).withMargin ({ 0, 0, 0, 10 }));
    topRow.items.add (item (buttonBox, (float) w / 2.0f, 30.0f));
    topRow.items.add (item (rightBox, (float) w / 2.0f, 30.0f));
    pageBox.items.add (item (topRow, (float) w, 30.0f).withMargin ({ 10, 0, 0, 0 }));
    pageBox.items.add (item (table, (float) columnWidth, tableHeight).withMargin ({ 10, 0, 0, 0 }));
    setSize (initialWidth, initialHeight);
}

void LibrarianYF35Panel::fitTableToPage()
{
    // The columns share the page's width, and a page lower than the table scrolls it, so that
    // every name can be seen and reached.
    const int columnWidth = juce::jmax (minColumnWidth, (getWidth() - 10) / columnCount);
    for (int id = 1; id <= columnCount; ++id)
        table.getHeader().setColumnWidth (id, columnWidth);
    auto& tableItem = pageBox.items.getReference (1);
    tableItem.minWidth = (float) columnWidth;
    tableItem.minHeight = juce::jmin (tableHeight, (float) getHeight() - 50.0f);
}

LibrarianYF35Panel::~LibrarianYF35Panel() = default;

void LibrarianYF35Panel::styleButton (juce::TextButton& button, const juce::String& title, const juce::String& text,
                                      const juce::String& buttonText)
{
    button.setSize (buttonWidth, buttonHeight);
    button.setColour (juce::TextButton::buttonColourId, Zandorvik::themeColour600);
    button.setColour (juce::TextButton::buttonOnColourId, Zandorvik::themeColour500);
    button.setColour (juce::TextButton::textColourOffId, Zandorvik::greyColour1000);
    button.setColour (juce::TextButton::textColourOnId, Zandorvik::greyColour1000);
    button.onClick = [title, text, buttonText]
    {
        MessageBoxRequest request;
        request.icon = MessageBoxIconType::InfoIcon;
        request.title = title;
        request.text = text;
        request.buttons = { buttonText };
        DialogSink::get().show (std::move (request));
    };
    addAndMakeVisible (button);
}

int LibrarianYF35Panel::getNumRows()
{
    return LibrarianCellItemYF35::rowCount;
}

juce::Component* LibrarianYF35Panel::refreshComponentForCell (int row, int column, bool, juce::Component* existing)
{
    auto* cell = dynamic_cast<LibrarianCellItemYF35*> (existing);
    if (cell == nullptr)
    {
        delete existing;
        cell = new LibrarianCellItemYF35 (yf35Names);
        // Placed while it is not yet on screen, so the row's own placing finds nothing to move.
        cell->setBounds (table.getCellPosition (column, row, false).withY (0));
    }
    cell->setCell (row, column);
    return cell;
}

void LibrarianYF35Panel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::darkgrey);
    g.setColour (juce::Colours::white);
    g.setFont (15.0f);
    g.drawText ("LibrarianYF35Panel", getLocalBounds(), juce::Justification::centred, true);
}

void LibrarianYF35Panel::resized()
{
    table.setRowHeight (rowHeight);
    fitTableToPage();
    table.updateContent();
    pageBox.performLayout (getLocalBounds());
}
