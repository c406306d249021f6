/*
 * Builds framed rows that hold other setting rows, and folds them. buildFromDefinition takes the
 * definition out of the row and passes it to buildGroup for type 36 or to buildSubGroup otherwise;
 * each creates the frame, then addChildren makes a SettingRow for each typed element and adds up
 * the height in row.rowHeight. Afterwards toggleFold and resized work from what the build left in
 * the row: groupFrame, ownedComponents, mainBox and, for a group, expandedHeight. The child rows
 * belong to the row and not to the frame, so their layout is in row coordinates.
 */
#include "settings/CsvGroupRows.h"

#include "settings/SettingRow.h"
#include "widgets/ThemeColours.h"

using namespace Zandorvik;

namespace
{
constexpr int groupRowWidth = 760;
constexpr int headerHeight = 45;
constexpr int groupFooterHeight = 26;
constexpr int childSpacing = 4;
constexpr int untitledSubGroupSaving = 30;

/** How the child rows of one kind of frame are made and placed. */
struct ChildLayout
{
    // When false, a child gets a default SendValue instead of the one the frame's row holds.
    bool passSendValue;
    float leftMargin;
    float subGroupLeftMargin;
};

constexpr ChildLayout groupChildren { true, 40.0f, 20.0f };
constexpr ChildLayout subGroupChildren { false, 20.0f, 20.0f };

bool hasType (const juce::var& element)
{
    auto* object = element.getDynamicObject();
    return object != nullptr && object->hasProperty ("type");
}

/** A "None" group stands for items without a group: it shows nothing and takes no room. */
void collapseToNothing (SettingRow& row)
{
    row.setBounds (row.getX(), row.getY(), 0, 0);
    row.setBounds (0, 0, 0, 0);
    row.rowHeight = 0;
}

/** One child row for each element with a "type"; every element counts for the share of height. */
void addChildren (SettingRow& row, const juce::Array<juce::var>& elements, const ChildLayout& layout)
{
    row.rowHeight = headerHeight;
    // An empty list leaves the row at the header height of 45, and returning here keeps the
    // division below from dividing by zero.
    if (elements.isEmpty())
        return;
    // A child is built as wide as the frame's content leaves it after its margin, so that its
    // controls wrap for the width they get and it stays inside the frame's border.
    const int contentWidth = row.groupFrame->getWidth() - 40;
    // This is only the height offered to the constructor. The sums below read the child's own
    // height back, since a child can settle on another one, as the one-line list rows do with 30.
    const int childHeight = row.groupFrame->getHeight() / elements.size();
    for (const auto& element : elements)
    {
        if (! hasType (element))
            continue;
        const bool subGroup = element.getProperty ("type", "").toString() == "subGroup";
        const float margin = subGroup ? layout.subGroupLeftMargin : layout.leftMargin;
        auto* child = new SettingRow (element, contentWidth - (int) margin, childHeight,
                                      layout.passSendValue ? row.sendValue : SettingRow::SendValue(), row.pageType);
        // toggleFold reaches the children through ownedComponents, and the flex item below refers
        // to the child, so the child has to live as long as mainBox is laid out.
        row.ownedComponents.add (child);
        row.addAndMakeVisible (child);
        row.mainBox.items.add (juce::FlexItem (*child)
                                   .withMinWidth ((float) child->getWidth())
                                   .withMinHeight ((float) child->getHeight())
                                   .withMargin (juce::FlexItem::Margin (2.0f, 0.0f, 2.0f, margin)));
        // The spacing of 4 equals the flex margins of 2 above and 2 below. Three children 30 high
        // give 45 + 3 * 34 = 147, and a group then adds its footer of 26 for 173.
        row.rowHeight += child->getHeight() + childSpacing;
    }
}

// Null when "value" is absent or not an array. The pointer leads into the array that the
// definition holds, so the definition has to stay alive while the elements are in use.
const juce::Array<juce::var>* childDefinitions (const juce::var& definition)
{
    return definition.getProperty ("value", juce::var()).getArray();
}

void setContentFlow (SettingRow& row)
{
    row.mainBox.flexDirection = juce::FlexBox::Direction::column;
    row.mainBox.flexWrap = juce::FlexBox::Wrap::noWrap;
    row.mainBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;
}

// Reads the frame's present bounds, so the frame has to be sized first. With the frame at x 20 and
// 720 wide, the content starts at x 30 and is 680 wide, the same width from which addChildren
// takes the margins.
void layOutGroupContent (SettingRow& row)
{
    const auto frame = row.groupFrame->getBounds();
    row.mainBox.performLayout (juce::Rectangle<int> (frame.getX() + 10, frame.getY() + 56,
                                                     frame.getWidth() - 40, frame.getHeight() - 56).toFloat());
}

void buildGroup (SettingRow& row, const juce::var& definition, const juce::String& name)
{
    setContentFlow (row);
    row.setBounds (0, 0, groupRowWidth, row.rowHeight);
    row.groupFrame = std::make_unique<CustomGroupComponent> (name, false);
    row.groupFrame->setBounds (20, 0, 720, row.rowHeight);
    row.groupFrame->fillColour = greyColour900;
    if (name == "None")
    {
        collapseToNothing (row);
        return;
    }
    // Added before the child rows, so that they lie in front of the frame.
    row.addAndMakeVisible (*row.groupFrame);

    const auto* elements = childDefinitions (definition);
    if (elements != nullptr)
        addChildren (row, *elements, groupChildren);
    row.rowHeight += groupFooterHeight;
    row.setBounds (row.getX(), row.getY(), groupRowWidth, row.rowHeight);
    row.groupFrame->setBounds (20, 0, row.getWidth() - 40, row.getHeight());
    if (elements != nullptr && ! elements->isEmpty())
        layOutGroupContent (row);

    // Taken after the footer is added, because toggleFold restores exactly this height.
    row.expandedHeight = row.rowHeight;
    row.expanded = true;
    // The callback holds the row by reference and must not outlive it; the row owns the frame that
    // receives the callback.
    row.groupFrame->configureAsCollapsibleGroup ([&row] { CsvGroupRows::toggleFold (row); });
}

void buildSubGroup (SettingRow& row, const juce::var& definition, const juce::String& name)
{
    setContentFlow (row);
    row.setBounds (0, 0, groupRowWidth, row.rowHeight);
    row.groupFrame = std::make_unique<CustomGroupComponent> (name, true);
    row.groupFrame->setBounds (10, 10, 680, row.getHeight() - 40);
    if (name == "None")
    {
        collapseToNothing (row);
        return;
    }
    row.groupFrame->setColour (juce::GroupComponent::textColourId, greyColour200);
    if (auto* title = row.groupFrame->getTitleLabel())
        title->setColour (juce::Label::textColourId, greyColour200);
    row.addAndMakeVisible (*row.groupFrame);

    if (auto* object = definition.getDynamicObject(); object != nullptr && object->hasProperty ("value"))
    {
        if (const auto* elements = childDefinitions (definition))
            addChildren (row, *elements, subGroupChildren);
        const auto frame = row.groupFrame->getBounds();
        row.mainBox.performLayout (juce::Rectangle<int> (20, 30, frame.getWidth() - 40, frame.getHeight() - 60).toFloat());
    }
    // In resized a titled frame leaves its content 40 less than the row height, an untitled one 10
    // less. Taking 30 off keeps the content equally high: two children 30 high get 113 - 40 = 73
    // or 83 - 10 = 73.
    if (row.groupFrame->title.isEmpty())
        row.rowHeight -= untitledSubGroupSaving;
    // As wide as its group's content gives it, so that it leaves the group's border in view.
    row.setBounds (0, 0, row.rowWidth, row.rowHeight);
    row.groupFrame->setBounds (0, 0, 300, row.getHeight() - 40);
}
} // namespace

void CsvGroupRows::buildFromDefinition (SettingRow& row)
{
    // A group row keeps no definition of its own; its children keep theirs.
    const auto definition = row.definition;
    // The local copy shares the child elements and keeps them alive during the build, so it has to
    // be taken before this line.
    row.definition = juce::var();
    const auto name = definition.getProperty ("name", "").toString();
    if (row.controlType == 36)
        buildGroup (row, definition, name);
    else
        buildSubGroup (row, definition, name);
}

void CsvGroupRows::toggleFold (SettingRow& row)
{
    row.expanded = ! row.expanded;
    if (row.controlType != 36 || row.groupFrame == nullptr)
        return;
    // The frame is held apart in groupFrame, so it stays in view while the children are hidden.
    for (auto* child : row.ownedComponents)
        child->setVisible (row.expanded);
    row.rowHeight = row.expanded ? row.expandedHeight : foldedHeight;
    row.setBounds (row.getX(), row.getY(), row.getWidth() > 0 ? row.getWidth() : groupRowWidth, row.rowHeight);

    row.groupFrame->expanded = row.expanded;
    if (auto* button = row.groupFrame->getFoldButton())
        button->setButtonText (row.expanded ? "-" : "+");
    row.groupFrame->repaint();

    // setBounds triggers a layout only when the size changes; this call covers the other case. The
    // enclosing pages follow last, once the row has its new height.
    row.resized();
    row.relayoutEnclosingPages();
}

bool CsvGroupRows::resized (SettingRow& row)
{
    // The build methods size the row before they create its frame, so a resize can come without
    // one.
    if (row.groupFrame == nullptr)
        return true;
    if (row.controlType == 36)
    {
        row.groupFrame->setBounds (20, 0, row.getWidth() - 40, row.getHeight());
        // A folded group would leave its content only 65 - 56 = 9 in height, so the hidden
        // children keep their places until it unfolds.
        if (row.expanded)
            layOutGroupContent (row);
        return true;
    }
    const juce::Rectangle<int> frame (0, 0, juce::jmax (row.getWidth(), 100), row.getHeight());
    row.groupFrame->setBounds (frame);
    if (row.groupFrame->title.isNotEmpty())
        row.mainBox.performLayout (juce::Rectangle<int> (0, 30, frame.getWidth() - 20, frame.getHeight() - 40).toFloat());
    else
        row.mainBox.performLayout (juce::Rectangle<int> (0, 10, frame.getWidth() - 20, frame.getHeight() - 10).toFloat());
    return true;
}
