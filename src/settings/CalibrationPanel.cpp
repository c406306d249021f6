/*
 * Builds the calibration page in the layout the controller's calibrationType asks for, and passes
 * clicks on it back to the controller. Component names carry the control flow: buttonClicked reads
 * a button's name to decide which controller call to make. State returns the other way, when a
 * change message from the controller leads to updateUIStatus, which finds controls by name and
 * enables or disables them. The flex boxes hold pointers to components and boxes owned by the
 * panel, so an item must leave its box before its component is deleted.
 */
#include "settings/CalibrationPanel.h"

#include "core/CoreController.h"
#include "settings/CalibrationController.h"
#include "widgets/DiagramImage.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr int pointRadioGroup = 1234;
constexpr float diagramHeight = 300.0f;

CalibrationController* controller()
{
    // The result may be null, so handlers fetch it anew and test it. buildDiagramPage can skip the
    // test because the constructor has already made it.
    return CoreController::getInstance()->calibrationController.get();
}

/** The controls that only work while the instrument calibrates. */
const char* const calibratingControls[] = { "channel", "coarse_decrement", "coarse_increment", "fine_decrement",
                                            "fine_increment", "save", "default", "exit" };

// Takes the sides as left, right, top, bottom and reorders them for JUCE, which expects top,
// right, bottom, left: margin (20, 0, 10, 0) becomes { 10, 0, 0, 20 }.
juce::FlexItem::Margin margin (float left, float right, float top, float bottom)
{
    return { top, right, bottom, left };
}
} // namespace

CalibrationPanel::CalibrationPanel()
{
    // Without a controller the page stays empty: no controls are built and listenedTo remains
    // null, which the destructor accepts.
    auto* calibration = controller();
    if (calibration == nullptr)
        return;

    switch (calibration->calibrationType)
    {
        case 0: buildFullPage (*calibration); break;
        case 1: buildDiagramPage(); break;
        // Returns before the listener is registered, because this page has no control that depends
        // on the calibrating state. Its status label is updated by the click itself.
        case 2: buildDeviceCalibrationPage(); return;
        default: return;
    }
    listenedTo = calibration;
    calibration->addChangeListener (this);
}

CalibrationPanel::~CalibrationPanel()
{
    // listenedTo may point to a deleted controller, so it is only compared with the core's present
    // one and dereferenced when the two are the same. getInstanceIfExists keeps the destructor
    // from creating a new core during shutdown.
    if (auto* core = CoreController::getInstanceIfExists(); core != nullptr && listenedTo != nullptr
                                                             && listenedTo == core->calibrationController.get())
        listenedTo->removeChangeListener (this);
    // The toggles let go of toggleLook before they are deleted, so that no component still refers
    // to it when that member is destroyed.
    for (auto* toggle : pointToggles)
        toggle->setLookAndFeel (nullptr);
    pointToggles.clear();
}

//==============================================================================
juce::FlexBox CalibrationPanel::rowBox()
{
    // Wrapping matters for the point toggles: those that do not fit the width of the box continue
    // on a second line.
    juce::FlexBox box (juce::FlexBox::Direction::row, juce::FlexBox::Wrap::wrap, juce::FlexBox::AlignContent::flexStart,
                       juce::FlexBox::AlignItems::flexStart, juce::FlexBox::JustifyContent::flexStart);
    return box;
}

juce::FlexItem CalibrationPanel::item (juce::Component& c, float w, float h, float left, float top)
{
    // The sizes are minimums and the margin applies to the left and top only, so neighbours are
    // spaced by the item that follows. The FlexItem keeps a pointer to the component, which must
    // outlive it.
    return juce::FlexItem (c).withMinWidth (w).withMinHeight (h).withMargin (margin (left, 0, top, 0));
}

juce::FlexItem CalibrationPanel::item (juce::FlexBox& box, float w, float h, float left, float top)
{
    // A nested box is also held by pointer, so it must be a member or sit in the rows array. A
    // local FlexBox would leave the item dangling once the builder returns.
    return juce::FlexItem (box).withMinWidth (w).withMinHeight (h).withMargin (margin (left, 0, top, 0));
}

juce::Label& CalibrationPanel::addLabel (const juce::String& text, const juce::String& name)
{
    // The array owns the label, and the returned reference stays valid as long as the panel. Most
    // callers give no name, so findControl does not mistake the "Channel" label for the "channel"
    // list.
    auto* label = labels.add (std::make_unique<juce::Label> (name, text));
    label->setColour (juce::Label::textColourId, Zandorvik::greyColour200);
    addAndMakeVisible (label);
    return *label;
}

juce::TextButton& CalibrationPanel::addTextButton (const juce::String& text, const juce::String& name, juce::Component& parent)
{
    auto* button = textButtons.add (std::make_unique<juce::TextButton> (text));
    // The constructor uses the text as the name too, so the name is replaced afterwards. It is the
    // command that buttonClicked hands on, for example text "Start" with name "start".
    button->setName (name);
    for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId })
        button->setColour (id, Zandorvik::themeColour600);
    for (auto id : { juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        button->setColour (id, Zandorvik::greyColour900);
    button->addListener (this);
    parent.addAndMakeVisible (button);
    return *button;
}

juce::GroupComponent& CalibrationPanel::addGroup (const juce::String& text, const juce::String& name, const juce::String& stepName)
{
    auto* group = groups.add (std::make_unique<juce::GroupComponent> (name, text));
    group->setColour (juce::GroupComponent::outlineColourId, Zandorvik::greyColour500);
    group->setColour (juce::GroupComponent::textColourId, Zandorvik::greyColour500);
    // The step name forms the command: "coarse" gives "coarse_decrement" and "coarse_increment",
    // which have to match the names known to pressButton. The bounds are relative to the group and
    // fixed, as these buttons are in no flex box: the second one ends at 220 of the group's 230
    // width.
    addTextButton ("Decrement", stepName + "_decrement", *group).setBounds (10, 20, 100, 30);
    addTextButton ("Increment", stepName + "_increment", *group).setBounds (120, 20, 100, 30);
    addAndMakeVisible (group);
    return *group;
}

juce::ToggleButton& CalibrationPanel::addPointToggle (int index, const juce::String& text, int width)
{
    auto* toggle = pointToggles.add (std::make_unique<juce::ToggleButton> (text));
    // The index in the name is the only link from a toggle to its point: buttonClicked turns
    // "point3" back into 3, and updateUIStatus searches for the same name.
    toggle->setName ("point" + juce::String (index));
    toggle->setColour (juce::ToggleButton::textColourId, Zandorvik::greyColour200);
    toggle->setLookAndFeel (&toggleLook);
    // The shared radio group makes the toggles exclude one another, so switching one on switches
    // the others off.
    toggle->setRadioGroupId (pointRadioGroup);
    // The first toggle starts on, silently and before the listener is added, so that building the
    // page does not call selectPoint.
    if (index == 0)
        toggle->setToggleState (true, juce::dontSendNotification);
    toggle->addListener (this);
    addAndMakeVisible (toggle);
    pointsBox.items.add (item (*toggle, (float) width, 30, 20));
    return *toggle;
}

juce::FlexItem CalibrationPanel::diagramItem (const juce::String& imagePath)
{
    // A path that is not absolute becomes an empty File and so yields an invalid image, which
    // still gets a 300 by 300 place. For a valid one the integer division sets the width: 900 by
    // 300 gives k = 3 and 900 wide, 500 by 300 gives 1 and 300 wide, and a tall 200 by 400 gives
    // 0, raised to 1. The inner jmax guards against division by zero.
    const auto loaded = juce::ImageFileFormat::loadFrom (juce::File::isAbsolutePath (imagePath) ? juce::File (imagePath) : juce::File());
    // The width follows the picture's own proportions, in whole multiples of its height.
    const int k = loaded.isValid() ? juce::jmax (1, loaded.getWidth() / juce::jmax (1, loaded.getHeight())) : 1;
    diagram = std::make_unique<juce::ImageComponent> ("diagram");
    diagram->setImage (DiagramImage::onLightCard (loaded));
    addAndMakeVisible (*diagram);
    return juce::FlexItem (*diagram)
        .withMinWidth (diagramHeight * (float) k)
        .withMinHeight (diagramHeight)
        .withMargin (margin (20, 40, 20, 0));
}

//==============================================================================
void CalibrationPanel::buildFullPage (CalibrationController& calibration)
{
    mainBox = juce::FlexBox (juce::FlexBox::Direction::column, juce::FlexBox::Wrap::wrap, juce::FlexBox::AlignContent::center,
                             juce::FlexBox::AlignItems::center, juce::FlexBox::JustifyContent::flexStart);
    // The row boxes are allocated singly and owned by the array, so their addresses stay fixed
    // while mainBox points at them.
    for (int r = 0; r < 4; ++r)
        rows.add (std::make_unique<juce::FlexBox> (rowBox()));
    pointsBox = rowBox();

    auto& row1 = *rows[0];
    row1.items.add (item (addLabel ("Step 1"), 100, 30, 20));
    row1.items.add (item (addTextButton ("Start", "start", *this), 100, 30, 20));
    auto& channelLabel = addLabel ("Channel");
    row1.items.add (item (channelLabel, 100, 30, 20));
    channelBox = std::make_unique<juce::ComboBox> ("channel");
    const std::pair<int, juce::Colour> comboColours[] = {
        { juce::ComboBox::textColourId, Zandorvik::greyColour200 },    { juce::ComboBox::backgroundColourId, Zandorvik::greyColour800 },
        { juce::ComboBox::arrowColourId, Zandorvik::themeColour800 },  { juce::ComboBox::buttonColourId, Zandorvik::greyColour700 },
        { juce::ComboBox::outlineColourId, Zandorvik::greyColour700 }, { juce::ComboBox::focusedOutlineColourId, Zandorvik::greyColour500 },
    };
    for (auto& [id, colour] : comboColours)
        channelBox->setColour (id, colour);
    // Item ids start at 1 because a ComboBox uses id 0 for "nothing selected". The item's position
    // still equals the channel's index, which is what comboBoxChanged passes on.
    for (int i = 0; i < calibration.channelLabels.size(); ++i)
        channelBox->addItem (calibration.channelLabels[i], i + 1);
    channelBox->addListener (this);
    addAndMakeVisible (*channelBox);
    row1.items.add (item (*channelBox, 100, 30, 20));
    // With no channels the list is only hidden and keeps its space in the row. comboBoxChanged
    // then does not run at the start, so the toggles built below remain.
    if (calibration.channelLabels.isEmpty())
    {
        channelLabel.setVisible (false);
        channelBox->setVisible (false);
    }
    else
    {
        // Rebuilds the toggles shortly after construction, through comboBoxChanged.
        channelBox->setSelectedItemIndex (0, juce::sendNotificationAsync);
    }

    auto& row2 = *rows[1];
    // These toggles are made from the names the controller holds now. When there are channels, the
    // pending list notification soon replaces them with those of the first channel.
    row2.items.add (item (addLabel ("Step 2"), 100, 30, 20));
    for (int i = 0; i < calibration.pointNames.size(); ++i)
        addPointToggle (i, calibration.pointNames[i], 120);
    // The box is 560 wide and two lines of 30 high. A toggle takes its width plus a margin of 20,
    // so a fifth one, needing 700 at width 120 or 600 at width 100, wraps to the second line.
    row2.items.add (item (pointsBox, 560, 60, 20));

    auto& row3 = *rows[2];
    // The blank label takes the room of a step title, which lines the groups up with the controls
    // of the other rows.
    row3.items.add (item (addLabel (" "), 100, 30, 20));
    row3.items.add (item (addGroup ("Coarse", "coarseGroup", "coarse"), 230, 60, 20));
    row3.items.add (item (addGroup ("Fine", "fineGroup", "fine"), 230, 60, 20));

    auto& row4 = *rows[3];
    row4.items.add (item (addLabel ("Step 3"), 100, 30, 20));
    // The second of each pair is the command name. It must match both the names pressButton knows
    // and the entries of calibratingControls, or the button would not act or not follow the state.
    for (auto [text, name] : { std::pair { "Save", "save" }, std::pair { "Default", "default" }, std::pair { "Exit", "exit" } })
        row4.items.add (item (addTextButton (text, name, *this), 100, 30, 20));

    mainBox.items.add (item (row1, 760, 30, 20, 20));
    mainBox.items.add (item (row2, 760, 60, 20, 10));
    mainBox.items.add (item (row3, 760, 60, 20, 10));
    mainBox.items.add (item (row4, 760, 30, 20, 10));
    mainBox.items.add (diagramItem (calibration.imagePath));
}

void CalibrationPanel::buildDiagramPage()
{
    mainBox = juce::FlexBox (juce::FlexBox::Direction::column, juce::FlexBox::Wrap::wrap, juce::FlexBox::AlignContent::center,
                             juce::FlexBox::AlignItems::center, juce::FlexBox::JustifyContent::center);
    // This page has nothing to enable, so updateUIStatus finds no controls here and changes
    // nothing.
    mainBox.items.add (diagramItem (controller()->imagePath));
}

void CalibrationPanel::buildDeviceCalibrationPage()
{
    mainBox = juce::FlexBox (juce::FlexBox::Direction::column, juce::FlexBox::Wrap::wrap, juce::FlexBox::AlignContent::center,
                             juce::FlexBox::AlignItems::center, juce::FlexBox::JustifyContent::center);
    buttonsRow = juce::FlexBox (juce::FlexBox::Direction::row, juce::FlexBox::Wrap::noWrap, juce::FlexBox::AlignContent::center,
                                juce::FlexBox::AlignItems::center, juce::FlexBox::JustifyContent::spaceAround);
    // The calibration's name serves as text and component name at once, and buttonClicked
    // recognises these buttons by looking the name up in the same list.
    for (auto& name : CalibrationController::deviceCalibrationNames())
        buttonsRow.items.add (item (addTextButton (name, name, *this), 100, 30));

    auto addLine = [this]() -> Line& {
        auto* line = lines.add (std::make_unique<Line>());
        addAndMakeVisible (line);
        return *line;
    };
    // Replaces the margin that item() set with 10 below and nothing on the other sides.
    const auto spaced = [] (juce::FlexItem flexItem) { return flexItem.withMargin (margin (0, 0, 0, 10)); };

    // Kept as a pointer into labels so that a later choice can rewrite the text. It stays null on
    // the other pages.
    statusLabel = &addLabel (currentCalibrationText + currentCalibrationName, "status");
    mainBox.items.add (spaced (item (*statusLabel, 400, 30)));
    mainBox.items.add (spaced (item (addLine(), 700, 1)));
    mainBox.items.add (spaced (item (addLabel (chooseText), 400, 30)));
    mainBox.items.add (spaced (item (buttonsRow, 700, 30)));
    mainBox.items.add (spaced (item (addLine(), 700, 1)));
    mainBox.items.add (spaced (item (addLabel (followText), 400, 30)));
}

//==============================================================================
void CalibrationPanel::updateToggleButtons()
{
    auto* calibration = controller();
    // The flex items point at the toggles, so they are removed before the toggles are deleted.
    // Otherwise the next layout would touch freed components.
    pointsBox.items.clear();
    for (auto* toggle : pointToggles)
        toggle->setLookAndFeel (nullptr);
    pointToggles.clear();
    if (calibration != nullptr)
        for (int i = 0; i < calibration->pointNames.size(); ++i)
            addPointToggle (i, calibration->pointNames[i], 100);
    // New toggles have no bounds until the layout runs again, and the panel's own size has not
    // changed, so the call is made by hand.
    resized();
}

void CalibrationPanel::updateUIStatus()
{
    auto* calibration = controller();
    if (calibration == nullptr)
        return;
    const bool c = calibration->calibrating;

    // Start is the inverse of the other controls. The null tests let the same code serve pages
    // that lack some of them.
    if (auto* start = findControl ("start"))
        start->setEnabled (! c);
    for (auto* name : calibratingControls)
        if (auto* control = findControl (name))
            control->setEnabled (c);
    for (int i = 0; i < calibration->pointNames.size(); ++i)
        if (auto* toggle = dynamic_cast<juce::ToggleButton*> (findControl ("point" + juce::String (i))))
        {
            toggle->setEnabled (c);
            // Only the current point's toggle is switched on, and the radio group clears the
            // previous one. The change is silent, since a click message would go through
            // buttonClicked to selectPoint and act on a point the controller already has.
            if (i == calibration->currentPoint && ! toggle->getToggleState())
                toggle->setToggleState (true, juce::dontSendNotification);
        }
}

juce::Component* CalibrationPanel::findControl (const juce::String& name) const
{
    // Searches the direct children and one level into groups, which is where the increment and
    // decrement buttons are. The first match wins, so names on a page need to be unique.
    for (auto* child : getChildren())
    {
        if (child->getName() == name)
            return child;
        if (dynamic_cast<juce::GroupComponent*> (child) != nullptr)
            for (auto* inner : child->getChildren())
                if (inner->getName() == name)
                    return inner;
    }
    return nullptr;
}

//==============================================================================
void CalibrationPanel::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}

void CalibrationPanel::resized()
{
    // Lays out the nested boxes as well and sets the bounds of their components. The buttons
    // inside the groups keep the fixed bounds from addGroup.
    mainBox.performLayout (getLocalBounds());
}

void CalibrationPanel::comboBoxChanged (juce::ComboBox* box)
{
    auto* calibration = controller();
    if (box == nullptr || box->getName() != "channel" || calibration == nullptr)
        return;
    // The channel has to change first, because this reloads the point names from which
    // updateToggleButtons builds the new toggles.
    calibration->setCVChannel (box->getSelectedItemIndex());
    // The first toggle is the one shown on, so it is the point the next value goes to.
    calibration->currentPoint = 0;
    updateToggleButtons();
}

void CalibrationPanel::buttonClicked (juce::Button* button)
{
    auto* calibration = controller();
    if (button == nullptr || calibration == nullptr)
        return;
    const auto name = button->getName();
    if (name.contains ("point"))
    {
        // Switching a radio toggle on also sends a click for the one that goes off. Without this
        // test the old point would be selected too. "point2" is passed on as 2.
        if (button->getToggleState())
            calibration->selectPoint (name.replace ("point", "").getIntValue());
        return;
    }
    // Tested before pressButton, as these names belong to the instrument's own calibrations and
    // not to the page's command buttons.
    if (CalibrationController::deviceCalibrationNames().contains (name))
    {
        chooseDeviceCalibration (name);
        return;
    }
    calibration->pressButton (name);
}

void CalibrationPanel::chooseDeviceCalibration (const juce::String& name)
{
    // The device guides the calibration itself: without it there is nothing to choose.
    if (CoreController::getInstance()->rejectInDemo ("Calibration"))
        return;
    // Reached only when the demo check lets the choice through, so after a refusal the label keeps
    // showing the earlier calibration.
    currentCalibrationName = name;
    if (statusLabel != nullptr)
        statusLabel->setText (currentCalibrationText + currentCalibrationName, juce::dontSendNotification);
    CalibrationController::chooseDeviceCalibration (name);
}

void CalibrationPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Comparing with the present controller ignores a message from any other broadcaster,
    // including a controller the core no longer holds.
    if (source != nullptr && source == controller())
        updateUIStatus();
}
