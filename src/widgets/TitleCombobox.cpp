/*
 * Builds a captioned row in one of three forms and reports what the user changes in it. The public
 * constructors first run the private one, which prepares the flex layout and the title, then add
 * their own parts in row order. Picks arrive through comboBoxChanged, button clicks through step
 * and Return through confirmTypedNumber; all three store the result in value or value2 before
 * triggerValueChangeEvent tells the listeners. The setters write the same two fields silently.
 */
#include "widgets/TitleCombobox.h"

#include "widgets/ClosingComboBox.h"
#include "widgets/FieldLabelText.h"
#include "widgets/ThemeColours.h"
#include "widgets/TypedNumber.h"
#include "widgets/WidgetParts.h"

using namespace Zandorvik;

namespace
{
struct ListColour
{
    int colourId;
    juce::Colour colour;
};

const std::vector<ListColour>& listColours()
{
    static const std::vector<ListColour> colours {
        { juce::ComboBox::textColourId, greyColour200 },
        { juce::ComboBox::backgroundColourId, greyColour800 },
        { juce::ComboBox::arrowColourId, themeColour800 },
        { juce::ComboBox::buttonColourId, greyColour700 },
        { juce::ComboBox::focusedOutlineColourId, themeColour800 },
        { juce::ComboBox::outlineColourId, greyColour600 },
    };
    return colours;
}

// Looks among the direct children only and gives null for an unknown ID or a child of another
// type, which selectItem takes as no list.
juce::ComboBox* findList (juce::Component& owner, const juce::String& componentId)
{
    return dynamic_cast<juce::ComboBox*> (owner.findChildWithID (componentId));
}

/** Selects the index-th item without notifying; false when there is no such item. */
bool selectItem (juce::ComboBox* list, int index)
{
    // The index counts the items really added, not the texts: "A", "", "C" make two items, so
    // index 1 is "C" and index 2 is refused.
    if (list == nullptr || index < 0 || index >= list->getNumItems())
        return false;
    list->setSelectedItemIndex (index, juce::dontSendNotification);
    return true;
}
} // namespace

//==============================================================================
TitleCombobox::TitleCombobox (Mode formMode, const juce::String& title, bool alignTitleRight)
    : mode (formMode),
      arrowLookAndFeel (std::make_unique<ArrowLookAndFeel>()),
      backgroundColour (greyColour800)
{
    // Items run left to right and wrap when the row is too narrow. The two-list form, for example,
    // asks for 120 + 80 + 5 + 80 = 285 pixels across.
    layout.flexDirection = juce::FlexBox::Direction::row;
    layout.flexWrap = juce::FlexBox::Wrap::wrap;
    layout.alignContent = juce::FlexBox::AlignContent::flexStart;
    layout.alignItems = juce::FlexBox::AlignItems::stretch;
    layout.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    if (mode == singleList)
        setComponentID (title);

    titleLabel = std::make_unique<juce::Label> (title, fieldLabelText (title));
    titleLabel->setColour (juce::Label::textColourId, greyColour400);
    titleLabel->setJustificationType (alignTitleRight ? juce::Justification::centredRight
                                                      : juce::Justification::centredLeft);
    addAndMakeVisible (*titleLabel);
    addToLayout (*titleLabel, 120, 26, 0, 0, 2, 2);
}

TitleCombobox::TitleCombobox (juce::String title, juce::StringArray texts, bool alignTitleRight)
    : TitleCombobox (singleList, title, alignTitleRight)
{
    comboBox1 = makeList (texts, "combobox1");
    addToLayout (*comboBox1, 78, 26, 0, 2, 2, 2);
    resized();
    WidgetParts::listenToChildren (*this);
}

TitleCombobox::TitleCombobox (juce::String title, juce::StringArray texts, juce::StringArray texts2)
    : TitleCombobox (twoLists, title, true)
{
    comboBox1 = makeList (texts, "combobox1");
    addToLayout (*comboBox1, 80, 26, 0, 0, 2, 2);
    comboBox2 = makeList (texts2, "combobox2");
    addToLayout (*comboBox2, 80, 26, 5, 0, 2, 2);
    resized();
    WidgetParts::listenToChildren (*this);
}

TitleCombobox::TitleCombobox (juce::String title, juce::StringArray texts, int minimum, int maximum)
    : TitleCombobox (listPlusNumber, title, true)
{
    // The range and value2 come before buildNumberPart, which shows value2 at once; set later, the
    // field would open with 0 whatever the minimum.
    minValue = minimum;
    maxValue = maximum;
    value2 = minimum;

    comboBox1 = makeList (texts, "combobox1");
    addToLayout (*comboBox1, 80, 26, 0, 0, 2, 2);
    buildNumberPart();
    resized();
    WidgetParts::listenToChildren (*this);
}

TitleCombobox::~TitleCombobox()
{
    WidgetParts::stopListeningToChildren (*this);
    // The buttons exist only in the list-plus-number form. They let go of their look-and-feel here
    // because a component does not own it and arrowLookAndFeel is destroyed below.
    for (auto* button : { plusButton.get(), minusButton.get() })
        if (button != nullptr)
            button->setLookAndFeel (nullptr);

    titleLabel.reset();
    for (auto* list : { &comboBox1, &comboBox2 })
    {
        if (*list == nullptr)
            continue;
        (*list)->setLookAndFeel (nullptr);
        (*list)->removeListener (this);
        list->reset();
    }
    setLookAndFeel (nullptr);

    numberEditor.reset();
    plusButton.reset();
    minusButton.reset();
    arrowLookAndFeel.reset();
    listeners.clear();
}

// Creates a list, adds it as a child and hands ownership to the caller, as the parent component
// keeps only a plain pointer. Item ids start at 1 because ComboBox reserves 0 for no selection;
// ids and indexes can drift apart, so the rest of the class works with indexes.
std::unique_ptr<juce::ComboBox> TitleCombobox::makeList (const juce::StringArray& texts, const juce::String& componentId)
{
    auto list = std::make_unique<ClosingComboBox>();
    // The pointer's leaving went to the open drop-down; the row shows hovered only while it is over it.
    list->onPopupClosed = [this] { setHovered (isShowing() && reallyContains (getLocalPoint (nullptr, juce::Desktop::getMousePosition()), true)); };
    // An empty text adds no item; the ids of the later items still follow their index.
    for (int i = 0; i < texts.size(); ++i)
        if (texts[i].isNotEmpty())
            list->addItem (texts[i], i + 1);

    addAndMakeVisible (*list);
    list->setComponentID (componentId);
    for (auto& colour : listColours())
        list->setColour (colour.colourId, colour.colour);
    list->addListener (this);
    // Picks the first item silently, so comboBoxChanged does not run. A list without items stays
    // without a selection.
    selectItem (list.get(), 0);
    return list;
}

void TitleCombobox::buildNumberPart()
{
    plusButton = std::make_unique<juce::TextButton>();
    arrowLookAndFeel->attachTo (*plusButton, ">", "+");
    addAndMakeVisible (*plusButton);

    minusButton = std::make_unique<juce::TextButton>();
    arrowLookAndFeel->attachTo (*minusButton, "<", "-");
    addAndMakeVisible (*minusButton);

    numberEditor = std::make_unique<juce::TextEditor>();
    WidgetParts::styleNumberEditor (*numberEditor, greyColour600);
    showNumber();
    addAndMakeVisible (*numberEditor);

    // The order of these calls, not that of creation, sets the row: minus, number, plus.
    addToLayout (*minusButton, 20, 20, 10, 0, 5, 5);
    addToLayout (*numberEditor, 33, 26, 0, 0, 2, 2);
    addToLayout (*plusButton, 20, 20, 0, 0, 5, 5);

    plusButton->onClick = [this] { step (+1); };
    minusButton->onClick = [this] { step (-1); };
    numberEditor->onReturnKey = [this] { confirmTypedNumber(); };
}

void TitleCombobox::addToLayout (juce::Component& component, float minWidth, float minHeight,
                                 float left, float right, float top, float bottom)
{
    layout.items.add (WidgetParts::item (component, minWidth, minHeight, left, right, top, bottom));
}

//==============================================================================
void TitleCombobox::setValue (int index)
{
    // The silent selection does not reach comboBoxChanged, so value is set here, and only when the
    // item exists; a refused index leaves both as they were.
    if (selectItem (findList (*this, "combobox1"), index))
        value = index;
}

void TitleCombobox::setValue2 (int v)
{
    if (mode == listPlusNumber)
    {
        value2 = v;
        showNumber();
    }
    else if (mode == twoLists && selectItem (findList (*this, "combobox2"), v))
    {
        value2 = v;
    }
}

void TitleCombobox::addListener (Listener* listener)
{
    listeners.add (listener);
}

// Passes which on without touching value or value2, so callers store the new value first.
void TitleCombobox::triggerValueChangeEvent (int which)
{
    listeners.call ([this, which] (Listener& l) { l.titleComboboxChanged (this, which); });
}

void TitleCombobox::step (int direction)
{
    // Testing the limit before adding avoids overflow at the ends of int. With 0 to 127, a plus
    // step leaves 127 as it is and brings a 200 set through setValue2 down to 127. Listeners are
    // called even when the number did not change.
    if (direction > 0)
        value2 = value2 >= maxValue ? maxValue : value2 + 1;
    else
        value2 = value2 <= minValue ? minValue : value2 - 1;
    showNumber();
    triggerValueChangeEvent (1);
}

void TitleCombobox::confirmTypedNumber()
{
    numberEditor->moveKeyboardFocusToSibling (false);
    // The result is written back, so the field shows what was stored: with 0 to 127, "200" turns
    // into 127 and "12x" into 12.
    value2 = TypedNumber::confirm (numberEditor->getText(), minValue, maxValue);
    showNumber();
    triggerValueChangeEvent (1);
}

void TitleCombobox::showNumber()
{
    numberEditor->setText (juce::String (value2), false);
}

void TitleCombobox::comboBoxChanged (juce::ComboBox* list)
{
    // The IDs given in makeList tell the two lists apart. The field is updated before the event
    // because listeners read it from the box.
    if (list->getComponentID() == "combobox1")
    {
        value = list->getSelectedItemIndex();
        triggerValueChangeEvent (0);
    }
    else if (list->getComponentID() == "combobox2")
    {
        value2 = list->getSelectedItemIndex();
        triggerValueChangeEvent (1);
    }
}

//==============================================================================
void TitleCombobox::mouseEnter (const juce::MouseEvent&)
{
    setHovered (true);
}

void TitleCombobox::mouseExit (const juce::MouseEvent& event)
{
    // Moving from the row onto one of its children also counts as leaving the row, so this check
    // keeps the hover from flickering off inside it.
    if (! WidgetParts::pointerStillOver (*this, event))
        setHovered (false);
}

void TitleCombobox::setHovered (bool shouldBeHovered)
{
    hovered = shouldBeHovered;
    // The title takes its colour here, while paint draws the border from the flag, hence the
    // repaint.
    titleLabel->setColour (juce::Label::textColourId, hovered ? themeColour800 : greyColour400);
    repaint();
}

void TitleCombobox::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    if (hovered)
    {
        g.setColour (themeColour800);
        g.drawRect (getLocalBounds(), 1);
    }
}

void TitleCombobox::resized()
{
    layout.performLayout (getLocalBounds());
}
