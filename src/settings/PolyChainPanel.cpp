/*
 * Lays out the page as a column of flex lines and keeps its controls in step with the poly chain
 * controller. Choices and clicks are told apart by component id and passed to the controller; its
 * change messages lead back to updateUIStatus(), which sets the controls without notifying, so the
 * two directions do not feed each other. The constructor fills the lists but does not show the
 * controller's state: until updateUIStatus() runs, each filled box stands on its first item. The
 * controller may disappear before the page, so later access goes through controller().
 */
#include "settings/PolyChainPanel.h"

#include <BinaryData.h>

#include "core/CoreController.h"
#include "settings/PolychainController.h"
#include "widgets/DiagramImage.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr int diagramHeight = 280;
constexpr float lineMinWidth = 840.0f;
constexpr float lineMinHeight = 30.0f;
constexpr float lineMargin = 20.0f;

CoreController& core()
{
    return *CoreController::getInstance();
}

// Wrapping lets the items of a line continue below when the width is too small for them side by
// side.
juce::FlexBox rowLayout()
{
    juce::FlexBox box;
    box.flexDirection = juce::FlexBox::Direction::row;
    box.flexWrap = juce::FlexBox::Wrap::wrap;
    box.alignContent = juce::FlexBox::AlignContent::flexStart;
    return box;
}

juce::FlexItem item (juce::Component& c, float width, float height, float leftMargin = 0.0f)
{
    // The margin's order is top, right, bottom, left, so only the gap to the previous item is set.
    return juce::FlexItem (c).withMinWidth (width).withMinHeight (height).withMargin ({ 0.0f, 0.0f, 0.0f, leftMargin });
}
} // namespace

PolyChainPanel::PolyChainPanel()
{
    listened = core().polychainController.get();
    auto* chain = listened;
    // Picks one of the controller's lists through a pointer to member. Without a controller every
    // list is empty, and the page is still built in full.
    const auto listOf = [chain] (juce::StringArray PolychainController::*list) { return chain != nullptr ? chain->*list : juce::StringArray(); };

    auto& title = addLine();
    title.items.add (item (addLabel ("title", "Poly Chain Mode Settings"), 300.0f, 30.0f));

    auto& total = addLine();
    total.items.add (item (addLabel ("label_total_device", "Total Devices"), 200.0f, 30.0f));
    total.items.add (item (addComboBox ("total_device", listOf (&PolychainController::deviceCountList), Zandorvik::themeColour800), 100.0f, 30.0f));

    auto& voice = addLine();
    voice.items.add (item (addLabel ("label_voice_mode", "Voice Mode"), 200.0f, 30.0f));
    voice.items.add (item (addComboBox ("voice_mode", listOf (&PolychainController::voiceModeList), Zandorvik::greyColour500), 100.0f, 30.0f));
    voice.items.add (item (addComboBox ("mono_index", listOf (&PolychainController::monoIndexList), Zandorvik::greyColour500), 100.0f, 30.0f, 20.0f));

    auto& priority = addLine();
    priority.items.add (item (addLabel ("label_priority", "Priority"), 200.0f, 30.0f));
    priority.items.add (item (addComboBox ("priority", listOf (&PolychainController::priorityList), Zandorvik::greyColour500), 100.0f, 30.0f));

    auto& buttons = addLine();
    buttons.items.add (item (addButton ("enable", "Enable"), 100.0f, 30.0f));
    buttons.items.add (item (addButton ("disable", "Disable"), 100.0f, 30.0f, 20.0f));

    addDiagram();

    column.flexDirection = juce::FlexBox::Direction::column;
    column.flexWrap = juce::FlexBox::Wrap::noWrap;
    column.alignContent = juce::FlexBox::AlignContent::flexStart;
    column.alignItems = juce::FlexBox::AlignItems::stretch;

    // Registered after all children exist, because updateUIStatus() uses the results of find()
    // without checking them for null.
    if (listened != nullptr)
        listened->addChangeListener (this);
    // Triggers the first layout, so the column must be complete by now. The five lines take 50
    // each with their margin and the diagram 310, together 560 of the 600 high page.
    setSize (800, 600);
}

PolyChainPanel::~PolyChainPanel()
{
    // When the controller has already gone there is nothing to unregister from, and the stored
    // pointer must not be used.
    if (auto* chain = controller())
        chain->removeChangeListener (this);
}

PolychainController* PolyChainPanel::controller() const
{
    // The controller goes with its connection, possibly before the page.
    auto* c = CoreController::getInstanceIfExists();
    // Only addresses are compared; nothing is read through listened. If the core now holds a
    // different controller the result is null, and the page stays passive instead of driving one
    // it never registered with.
    return c != nullptr && listened != nullptr && c->polychainController.get() == listened ? listened : nullptr;
}

//==============================================================================
juce::FlexBox& PolyChainPanel::addLine()
{
    // The column's item refers to this box instead of copying it. Each box therefore needs an
    // address that stays put while the array grows, and the caller can still add items to it after
    // it has joined the column.
    auto* line = lines.add (std::make_unique<juce::FlexBox> (rowLayout()));
    column.items.add (juce::FlexItem (*line).withMinWidth (lineMinWidth).withMinHeight (lineMinHeight)
                          .withMargin ({ lineMargin, 0.0f, 0.0f, lineMargin }));
    return *line;
}

juce::Label& PolyChainPanel::addLabel (const juce::String& id, const juce::String& text)
{
    // The children array owns the component; the parent only displays it. The cast restores the
    // type, which is known from this same line.
    auto* label = static_cast<juce::Label*> (children.add (std::make_unique<juce::Label> (id, text)));
    label->setComponentID (id);
    label->setColour (juce::Label::textColourId, Zandorvik::greyColour200);
    addAndMakeVisible (label);
    return *label;
}

juce::ComboBox& PolyChainPanel::addComboBox (const juce::String& id, const juce::StringArray& items, juce::Colour arrow)
{
    auto* box = static_cast<juce::ComboBox*> (children.add (std::make_unique<juce::ComboBox> (id)));
    box->setComponentID (id);
    box->setColour (juce::ComboBox::textColourId, Zandorvik::greyColour200);
    box->setColour (juce::ComboBox::backgroundColourId, Zandorvik::greyColour800);
    box->setColour (juce::ComboBox::arrowColourId, arrow);
    for (auto colour : { juce::ComboBox::buttonColourId, juce::ComboBox::focusedOutlineColourId, juce::ComboBox::outlineColourId })
        box->setColour (colour, Zandorvik::greyColour500);
    refill (*box, items);
    // The first item is selected before the listener is added and without notification, so
    // building the page sends no choice to the controller. With an empty list nothing is selected.
    box->setSelectedItemIndex (0, juce::dontSendNotification);
    box->addListener (this);
    addAndMakeVisible (box);
    return *box;
}

juce::TextButton& PolyChainPanel::addButton (const juce::String& id, const juce::String& text)
{
    auto* button = static_cast<juce::TextButton*> (children.add (std::make_unique<juce::TextButton> (text)));
    button->setComponentID (id);
    button->setColour (juce::TextButton::buttonColourId, Zandorvik::themeColour600);
    button->setColour (juce::TextButton::textColourOffId, Zandorvik::greyColour900);
    button->setColour (juce::TextButton::textColourOnId, Zandorvik::greyColour900);
    button->addListener (this);
    addAndMakeVisible (button);
    return *button;
}

void PolyChainPanel::addDiagram()
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource ("polyChainDiagram_png", size);
    const auto picture = DiagramImage::onLightCard (data != nullptr ? juce::ImageFileFormat::loadFrom (data, (size_t) size) : juce::Image());
    // Whole-number ratio, at least 1, also for a tall or missing picture. A picture of 1200 x 500
    // gives 2, hence an area of 560 x 280, in which it is centred with its proportions kept, at
    // about 560 x 233.
    const int ratio = picture.isValid() ? juce::jmax (1, picture.getWidth() / juce::jmax (1, picture.getHeight())) : 1;

    diagram = std::make_unique<juce::ImageComponent> ("diagram");
    diagram->setComponentID ("diagram");
    diagram->setImage (picture, juce::RectanglePlacement::centred);
    diagram->setSize (diagramHeight * ratio, diagramHeight);
    addAndMakeVisible (*diagram);
    column.items.add (juce::FlexItem (*diagram)
                          .withMinWidth ((float) diagram->getWidth())
                          .withMinHeight ((float) diagram->getHeight())
                          .withMargin ({ 20.0f, 10.0f, 10.0f, 10.0f }));
}

//==============================================================================
void PolyChainPanel::refill (juce::ComboBox& box, const juce::StringArray& items)
{
    // Clearing also drops the selection, so a caller has to select again after a refill.
    box.clear (juce::dontSendNotification);
    // Item ids start at 1 because a combo box uses id 0 for "nothing selected".
    for (int i = 0; i < items.size(); ++i)
        box.addItem (items[i], i + 1);
}

void PolyChainPanel::select (juce::ComboBox& box, int position)
{
    // Positions count from 0. In a list of three, position 2 selects the last item, while 3 or -1
    // leaves the box without a selection.
    if (juce::isPositiveAndBelow (position, box.getNumItems()))
        box.setSelectedItemIndex (position, juce::dontSendNotification);
    else
        box.setSelectedId (0, juce::dontSendNotification);
}

void PolyChainPanel::updateUIStatus()
{
    auto* chain = controller();
    if (chain == nullptr)
        return;
    // The choices are locked while the chain is on and also while a command is pending. The two
    // buttons depend on chainEnabled alone, so exactly one of them is enabled.
    const bool editable = ! chain->chainEnabled && ! chain->commandPending;
    const bool mono = chain->voiceModeName == "Mono";

    find<juce::Button> ("enable")->setEnabled (! chain->chainEnabled);
    find<juce::Button> ("disable")->setEnabled (chain->chainEnabled);

    auto& total = *find<juce::ComboBox> ("total_device");
    // The refill comes before select(), which checks the position against the new number of items.
    // The device and mono index lists are refreshed at each update; the voice mode and priority
    // lists stay as the constructor filled them.
    refill (total, chain->deviceCountList);
    total.setEnabled (editable);
    select (total, chain->totalDeviceIndex);

    auto& voice = *find<juce::ComboBox> ("voice_mode");
    voice.setEnabled (editable);
    select (voice, chain->voiceModeIndex);

    auto& monoIndex = *find<juce::ComboBox> ("mono_index");
    refill (monoIndex, chain->monoIndexList);
    monoIndex.setEnabled (editable);
    // The mono index and the priority with its label appear only in Mono mode. They are updated
    // even while hidden, so they are current when they appear.
    monoIndex.setVisible (mono);
    select (monoIndex, chain->monoIndex);

    auto& priority = *find<juce::ComboBox> ("priority");
    priority.setEnabled (editable);
    priority.setVisible (mono);
    select (priority, chain->priority);
    find<juce::Label> ("label_priority")->setVisible (mono);
}

void PolyChainPanel::comboBoxChanged (juce::ComboBox* box)
{
    auto* chain = controller();
    if (chain == nullptr || box == nullptr)
        return;
    const auto id = box->getComponentID();
    // The controller gets the position counted from 0, not the item id, and -1 if nothing is
    // selected.
    const int position = box->getSelectedItemIndex();
    // These ids must match those given in the constructor; a box with another id is ignored.
    if (id == "total_device")
        chain->selectTotalDevice (position);
    else if (id == "voice_mode")
        chain->selectVoiceMode (position);
    else if (id == "mono_index")
        chain->selectMonoIndex (position);
    else if (id == "priority")
        chain->selectPriority (position);
}

void PolyChainPanel::buttonClicked (juce::Button* button)
{
    auto* chain = controller();
    if (chain == nullptr || button == nullptr)
        return;
    if (button->getComponentID() == "enable")
        chain->enableChain();
    else if (button->getComponentID() == "disable")
        chain->disableChain();
}

void PolyChainPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The source is not examined, since the panel registers with one broadcaster only.
    updateUIStatus();
}

//==============================================================================
void PolyChainPanel::resized()
{
    // Laying out the column also lays out the line boxes nested in it, so they need no call of
    // their own.
    column.performLayout (getLocalBounds());
}

void PolyChainPanel::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}
