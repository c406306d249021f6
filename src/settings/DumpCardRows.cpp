/*
 * Builds, lays out and serves the rows that move dump data to and from the device. build() fills
 * the row's flex box and hands every component to the row, either in a named field or in its list
 * of owned components. On a resize the flex box places the cards first, then the parts inside each
 * card are found again and placed from the card's new size. A click is matched by control type and
 * component identifier against one action table, so the identifiers set while building must agree
 * with that table and with the layout lookups.
 */
#include "settings/DumpCardRows.h"

#include <functional>
#include <vector>

#include <BinaryData.h>

#include "core/CoreController.h"
#include "settings/GeneralController.h"
#include "settings/SettingRow.h"
#include "widgets/Line.h"
#include "widgets/ThemeColours.h"

using namespace Zandorvik;

namespace
{
constexpr int programDumpType = 90;
constexpr int programCount = 32;

// What differs between the card types in wording and size. The card heights are minimum heights
// for the flex layout, and rowHeight is the height of the whole row.
struct CardRowTexts
{
    int type;
    const char* description;
    const char* receiveHint;
    const char* sendHint;
    int receiveCardHeight;
    int sendCardHeight;
    int rowHeight;
};

const CardRowTexts cardRowTexts[] = {
    { 88, "Transfer Preset and Pattern SysEx data between the device and your computer.",
      "Pull data from the device and save as .syx files.", "Push .syx files to the device.", 230, 280, 580 },
    { 89, "Transfer Preset SysEx data between the device and your computer.",
      "Pull presets from the device and save as .syx files.", "Push .syx preset files to the device.", 180, 180, 420 },
    { 90, "Transfer Program SysEx data between the device and your computer.",
      "Pull a program from the device and save as a .syx file.", "Push a .syx program file to the device.", 180, 180, 420 },
};

// A type without an entry gets the texts and sizes of the first one, so the returned reference is
// always valid and points into the static table.
const CardRowTexts& textsFor (int type)
{
    for (const auto& texts : cardRowTexts)
        if (texts.type == type)
            return texts;
    return cardRowTexts[0];
}

//==============================================================================
using Run = std::function<void (GeneralController&, const SettingRow&)>;

// Wraps a controller operation that takes no arguments so that it fits the common Run signature;
// the row argument is dropped.
Run call (void (GeneralController::*operation)())
{
    return [operation] (GeneralController& general, const SettingRow&) { (general.*operation)(); };
}

/** The program list's choice, 0 to 32 (32 stands for all programs). */
void requestSelectedProgram (GeneralController& general, const SettingRow& row)
{
    // Without a list, or with nothing selected in it, the index is -1 and no request is made.
    const int index = row.comboBox != nullptr ? row.comboBox->getSelectedItemIndex() : -1;
    // The upper bound is inclusive because the list holds 33 entries: "1" has index 0, "32" has
    // index 31 and "ALL" has index 32.
    if (index >= 0 && index <= programCount)
        general.requestPresetFromHalden (index);
}

// One clickable button: the row type it belongs to, the component identifier it carries and what a
// click runs.
struct CardAction
{
    int type;
    const char* identifier;
    Run run;
};

// The table is built on the first call and then shared. Identifiers are unique only within a type:
// "send_all_preset" stands under both 88 and 89 with different operations, so a lookup must
// compare both fields. A new card button needs an entry here, or its click does nothing.
const std::vector<CardAction>& cardActions()
{
    using G = GeneralController;
    static const std::vector<CardAction> actions {
        { 88, "receive_active_preset", call (&G::receiveActivePreset) },
        { 88, "receive_all_preset", call (&G::receiveAllPreset) },
        { 88, "receive_active_pattern", call (&G::receiveActivePattern) },
        { 88, "receive_all_pattern", call (&G::receiveAllPattern) },
        { 88, "send_active_preset", call (&G::sendActivePreset) },
        { 88, "send_all_preset", call (&G::sendAllPreset) },
        { 88, "send_active_pattern", call (&G::sendActivePattern) },
        { 88, "send_all_pattern", call (&G::sendAllPattern) },
        { 89, "receive_active_preset", call (&G::receiveActivePreset_1) },
        { 89, "receive_all_preset", call (&G::receiveAllPreset_1) },
        { 89, "send_active_preset", call (&G::sendActivePreset_1) },
        { 89, "send_all_preset", call (&G::sendAllPreset_1) },
        { 90, "receive", requestSelectedProgram },
        { 90, "send", call (&G::uploadPresetToHalden) },
    };
    return actions;
}

// The name passed to the demo refusal; types other than the program dump share one name.
const char* featureNameFor (int type)
{
    return type == programDumpType ? "Program dump" : "Dump transfer";
}

//==============================================================================
struct Margins
{
    float left, right, top, bottom;
};

// The item may shrink but not grow, and not below its minimum size. Margins lists left, right,
// top, bottom while JUCE takes top, right, bottom, left, so the values are reordered here: { 24,
// 24, 4, 8 } means 24 at both sides, 4 above and 8 below.
juce::FlexItem flexItem (juce::Component& component, float minWidth, float minHeight, Margins m)
{
    return juce::FlexItem (component)
        .withMinWidth (minWidth)
        .withMinHeight (minHeight)
        .withFlex (0.0f, 1.0f)
        .withMargin (juce::FlexItem::Margin (m.top, m.right, m.bottom, m.left));
}

// The row's list owns the label, so the reference stays good as long as the list keeps it. The
// caller still has to add the label to a parent component.
juce::Label& ownLabel (SettingRow& row, const juce::String& text, juce::Colour colour, const juce::Font& font)
{
    auto* label = new juce::Label ({}, text);
    row.ownedComponents.add (label);
    label->setColour (juce::Label::textColourId, colour);
    label->setFont (font);
    return *label;
}

juce::Label& makeCardLabel (SettingRow& row, const juce::String& text)
{
    auto& label = ownLabel (row, text, greyColour400, juce::Font (14.0f, juce::Font::bold));
    label.setJustificationType (juce::Justification::centredLeft);
    label.setVisible (true);
    return label;
}

// The identifier is the link between a button and its action: buttonClicked() compares it with the
// table. The row is registered as listener and not the card, so clicks inside a card reach the row
// directly.
void styleCardButton (SettingRow& row, juce::TextButton& button, const juce::String& text, const juce::String& identifier)
{
    if (button.getButtonText() != text)
        button.setButtonText (text);
    button.setColour (juce::TextButton::buttonColourId, themeColour600);
    button.setColour (juce::TextButton::buttonOnColourId, themeColour500);
    button.setColour (juce::TextButton::textColourOffId, greyColour1000);
    button.setColour (juce::TextButton::textColourOnId, greyColour1000);
    button.setComponentID (identifier);
    button.addListener (&row);
}

/** A card button held in one of the row's button fields. */
void fieldButton (SettingRow& row, std::unique_ptr<juce::TextButton>& field, juce::Component& card,
                  const juce::String& text, const juce::String& identifier)
{
    // Assigning the field destroys a button it held before, and the new one is then shown as a
    // child of the card.
    field = std::make_unique<juce::TextButton>();
    styleCardButton (row, *field, text, identifier);
    card.addAndMakeVisible (*field);
}

/** A card button owned by the row's list of components. */
void ownedButton (SettingRow& row, juce::Component& card, const juce::String& text, const juce::String& identifier)
{
    auto* button = new juce::TextButton();
    row.ownedComponents.add (button);
    styleCardButton (row, *button, text, identifier);
    card.addAndMakeVisible (*button);
}

void addCaption (SettingRow& row, juce::Component& card, const juce::String& text, const juce::String& identifier)
{
    auto& caption = makeCardLabel (row, text);
    caption.setComponentID (identifier);
    card.addAndMakeVisible (caption);
}

// The card is a child of the row, while its parts are children of the card and use the card's
// coordinates. Its identifier is what layOutCards() searches for.
juce::Component& makeCard (SettingRow& row, const juce::String& title, const juce::String& identifier)
{
    auto* card = new CustomGroupComponent (title, false);
    row.ownedComponents.add (card);
    card->setComponentID (identifier);
    card->fillColour = greyColour800.brighter (0.05f);
    card->outlineColour = greyColour700;
    card->cornerSize = 10.0f;
    row.addAndMakeVisible (card);
    return *card;
}

// The caller must keep the returned pointer, since the card only refers to the icon as a child and
// does not own it. The placement centres the image and scales it down if needed, but never up.
std::unique_ptr<juce::ImageComponent> makeIcon (juce::Component& card, const void* png, int size)
{
    auto icon = std::make_unique<juce::ImageComponent>();
    icon->setImage (juce::ImageCache::getFromMemory (png, size),
                    juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);
    card.addAndMakeVisible (*icon);
    return icon;
}

void addHint (SettingRow& row, juce::Component& card, const juce::String& identifier, const juce::String& text)
{
    auto& hint = ownLabel (row, text, greyColour500, juce::Font (13.0f));
    hint.setComponentID (identifier);
    card.addAndMakeVisible (hint);
}

void addSendTip (SettingRow& row, juce::Component& card)
{
    auto& tip = ownLabel (row, "  Enable SysEx Receive mode in the device System Menu before sending.", themeColour300,
                          juce::Font (13.0f, juce::Font::bold));
    tip.setComponentID ("dump_send_tip");
    // A translucent tint: the card shows through, so the label must not claim to be opaque.
    tip.setColour (juce::Label::backgroundColourId, themeColour800.withAlpha ((juce::uint8) 0x2E));
    tip.setJustificationType (juce::Justification::centredLeft);
    card.addAndMakeVisible (tip);
}

/** The tip shows unless the setting says "showtip": false. */
bool showsTip (const SettingRow& row)
{
    const auto showTip = row.settingProperty ("showtip");
    // A missing property is void, which would convert to false, so it needs its own test to count
    // as "show".
    return showTip.isVoid() || (bool) showTip;
}

void stretchColumn (juce::FlexBox& box)
{
    box.flexWrap = juce::FlexBox::Wrap::noWrap;
    box.alignItems = juce::FlexBox::AlignItems::stretch;
}

// Puts the parts into the card without positions; layOutCard() places them later. The program type
// uses the list and firstButton, the others firstButton and secondButton, and receiveParts() must
// read the same fields.
void buildReceiveCard (SettingRow& row, const CardRowTexts& texts)
{
    auto& card = makeCard (row, "Receive", "dump_receive_card");
    row.receiveCardIcon = makeIcon (card, BinaryData::dumpReceive_png, BinaryData::dumpReceive_pngSize);
    addHint (row, card, "dump_receive_hint", texts.receiveHint);
    if (row.controlType == programDumpType)
    {
        addCaption (row, card, "Program", "dump_program_label");
        juce::StringArray programs;
        for (int i = 1; i <= programCount; ++i)
            programs.add (juce::String (i));
        programs.add ("ALL");
        row.comboBox.reset (row.generateComboBoxByStringArray ("preset", programs, 120));
        // Only the "Receive" click reads the list.
        row.comboBox->removeListener (&row);
        card.addAndMakeVisible (*row.comboBox);
        fieldButton (row, row.firstButton, card, "Receive", "receive");
    }
    else
    {
        addCaption (row, card, "Preset", "dump_receive_preset_label");
        fieldButton (row, row.firstButton, card, "Active Preset", "receive_active_preset");
        fieldButton (row, row.secondButton, card, "All Preset", "receive_all_preset");
        if (row.controlType == 88)
        {
            // The pattern buttons have no field of their own, so the layout finds them by the same
            // identifiers that select their actions.
            addCaption (row, card, "Pattern", "dump_receive_pattern_label");
            ownedButton (row, card, "Active Pattern", "receive_active_pattern");
            ownedButton (row, card, "All Pattern", "receive_all_pattern");
        }
    }
    // The minimum width of 712 plus the two side margins of 24 gives the 760 of the row.
    row.mainBox.items.add (flexItem (card, 712, (float) texts.receiveCardHeight, { 24, 24, 4, 8 }));
}

// The counterpart of the receive card. It takes the button fields that buildReceiveCard() leaves
// free, secondButton for the program type and thirdButton and fourthButton otherwise, because
// reusing a field would destroy the button already shown in the other card.
void buildSendCard (SettingRow& row, const CardRowTexts& texts)
{
    auto& card = makeCard (row, "Send", "dump_send_card");
    row.sendCardIcon = makeIcon (card, BinaryData::dumpSend_png, BinaryData::dumpSend_pngSize);
    addHint (row, card, "dump_send_hint", texts.sendHint);
    if (row.controlType == programDumpType)
    {
        fieldButton (row, row.secondButton, card, "Send", "send");
    }
    else
    {
        // Without the tip no component has its identifier, so sendParts() gets null and the layout
        // leaves no gap for it.
        if (row.controlType == 88 && showsTip (row))
            addSendTip (row, card);
        addCaption (row, card, "Preset", "dump_send_preset_label");
        fieldButton (row, row.thirdButton, card, "Active Preset", "send_active_preset");
        fieldButton (row, row.fourthButton, card, "All Preset", "send_all_preset");
        if (row.controlType == 88)
        {
            addCaption (row, card, "Pattern", "dump_send_pattern_label");
            ownedButton (row, card, "Active Pattern", "send_active_pattern");
            ownedButton (row, card, "All Pattern", "send_all_pattern");
        }
    }
    row.mainBox.items.add (flexItem (card, 712, (float) texts.sendCardHeight, { 24, 24, 8, 16 }));
}

void buildCardRow (SettingRow& row)
{
    const auto& texts = textsFor (row.controlType);
    stretchColumn (row.mainBox);
    auto& description = ownLabel (row, texts.description, greyColour500, juce::Font (14.0f));
    description.setJustificationType (juce::Justification::centredLeft);
    row.addAndMakeVisible (description);
    row.mainBox.items.add (flexItem (description, 760, 28, { 40, 40, 8, 12 }));
    buildReceiveCard (row, texts);
    buildSendCard (row, texts);
    // setSize() makes JUCE call resized() at once when the size changes, so the cards, their parts
    // and the row height have to be complete before it.
    row.rowHeight = texts.rowHeight;
    row.setSize (760, row.rowHeight);
}

void buildSectionRow (SettingRow& row)
{
    auto& caption = ownLabel (row, row.settingTitle(), themeColour800, juce::Font (18.0f, juce::Font::bold));
    caption.setJustificationType (juce::Justification::centredLeft);
    row.addAndMakeVisible (caption);
    row.mainBox.items.add (flexItem (caption, 712, 28, { 24, 24, 14, 4 }));

    auto* rule = new Line();
    row.ownedComponents.add (rule);
    rule->setColour (Line::lineColourId, themeColour800);
    row.addAndMakeVisible (rule);
    row.mainBox.items.add (flexItem (*rule, 712, 1, { 24, 24, 0, 8 }));

    stretchColumn (row.mainBox);
    // The caption takes 28 plus margins of 18 and the rule 1 plus 8, which is 55 of these 56.
    row.rowHeight = 56;
    row.setSize (760, row.rowHeight);
}

//==============================================================================
/** One line of a card: a caption and up to two controls, each missing part taking no space. */
struct CardLine
{
    juce::Component* label = nullptr;
    juce::Component* first = nullptr;
    juce::Component* second = nullptr;

    bool isEmpty() const { return label == nullptr && first == nullptr && second == nullptr; }
};

// Everything layOutCard() may place in one card; a null pointer means the part is left out.
// controlWidth applies to both controls of both lines.
struct CardParts
{
    juce::Component* icon = nullptr;
    juce::Component* hint = nullptr;
    juce::Component* tip = nullptr;
    CardLine lines[2];
    int controlWidth = 150;
};

// Cuts the parts off the left end of the line, which is passed by value and so stays unchanged for
// the caller. With a caption and two controls of 150 this uses 80 + 8 + 150 + 12 + 150 = 400;
// without a caption the first control starts at the left edge.
void layOutLine (juce::Rectangle<int> line, const CardLine& parts, int controlWidth)
{
    if (parts.label != nullptr)
    {
        parts.label->setBounds (line.removeFromLeft (80));
        line.removeFromLeft (8);
    }
    if (parts.first != nullptr)
        parts.first->setBounds (line.removeFromLeft (controlWidth));
    if (parts.second != nullptr)
    {
        line.removeFromLeft (12);
        parts.second->setBounds (line.removeFromLeft (controlWidth));
    }
}

/** Sizes are taken from what remains, so a small card gets small parts, never negative ones. */
void layOutCard (const juce::Component& card, const CardParts& parts)
{
    // Leaves 24 at each side, 52 above and 16 below. A card 180 high keeps 112, and one line uses
    // 4 + 44 + 12 + 36 = 96 of it. A card 280 high keeps 212, and the tip with two lines uses 180.
    juce::Rectangle<int> area (24, 52, juce::jmax (0, card.getWidth() - 48), juce::jmax (0, card.getHeight() - 68));
    area.removeFromTop (4);
    auto header = area.removeFromTop (44);
    if (parts.icon != nullptr)
        parts.icon->setBounds (header.removeFromLeft (48).reduced (0, 2));
    if (parts.hint != nullptr)
    {
        header.removeFromLeft (12);
        parts.hint->setBounds (header);
    }
    if (parts.tip != nullptr)
    {
        area.removeFromTop (8);
        parts.tip->setBounds (area.removeFromTop (28));
    }
    area.removeFromTop (12);
    layOutLine (area.removeFromTop (36), parts.lines[0], parts.controlWidth);
    // Types without pattern parts have an empty second line, so neither the gap nor the line is
    // taken.
    if (! parts.lines[1].isEmpty())
    {
        area.removeFromTop (12);
        layOutLine (area.removeFromTop (36), parts.lines[1], parts.controlWidth);
    }
}

// Collects the parts by field or identifier. For type 89 the three pattern lookups return null,
// which makes the second line empty, so 88 and 89 can share one description.
CardParts receiveParts (const SettingRow& row, juce::Component& card)
{
    auto part = [&card] (const char* identifier) { return card.findChildWithID (identifier); };
    if (row.controlType == programDumpType)
        return { row.receiveCardIcon.get(), part ("dump_receive_hint"), nullptr,
                 { { part ("dump_program_label"), row.comboBox.get(), row.firstButton.get() }, {} }, 120 };
    return { row.receiveCardIcon.get(), part ("dump_receive_hint"), nullptr,
             { { part ("dump_receive_preset_label"), row.firstButton.get(), row.secondButton.get() },
               { part ("dump_receive_pattern_label"), part ("receive_active_pattern"), part ("receive_all_pattern") } },
             150 };
}

CardParts sendParts (const SettingRow& row, juce::Component& card)
{
    auto part = [&card] (const char* identifier) { return card.findChildWithID (identifier); };
    // The Send button of the program type sits in secondButton because firstButton holds Receive;
    // its line has no caption.
    if (row.controlType == programDumpType)
        return { row.sendCardIcon.get(), part ("dump_send_hint"), nullptr, { { nullptr, row.secondButton.get(), nullptr }, {} },
                 150 };
    return { row.sendCardIcon.get(), part ("dump_send_hint"), part ("dump_send_tip"),
             { { part ("dump_send_preset_label"), row.thirdButton.get(), row.fourthButton.get() },
               { part ("dump_send_pattern_label"), part ("send_active_pattern"), part ("send_all_pattern") } },
             150 };
}
} // namespace

//==============================================================================
bool DumpCardRows::build (SettingRow& row)
{
    // Type 91 has no parts, so only its box is laid out. Any type other than 91 and 92 is built as
    // a card row.
    if (row.controlType == 91)
        row.layOutMainBox();
    else if (row.controlType == 92)
        buildSectionRow (row);
    else
        buildCardRow (row);
    return true;
}

void DumpCardRows::buttonClicked (SettingRow& row, juce::Button& button)
{
    const auto identifier = button.getComponentID();
    for (const auto& action : cardActions())
    {
        // The type is compared too, since the same identifier can lead to another operation in
        // another type.
        if (action.type != row.controlType || identifier != action.identifier)
            continue;
        // The refusal comes before the controller is fetched, so in the demo no operation starts
        // and nothing is sent from here.
        if (CoreController::getInstance()->rejectInDemo (featureNameFor (row.controlType)))
            return;
        if (auto* general = SettingRow::generalController())
            action.run (*general, row);
        return;
    }
}

bool DumpCardRows::resized (SettingRow& row)
{
    // Types 91 and 92 have no cards, so false is returned without any layout.
    if (row.controlType > programDumpType)
        return false;
    // This has to come first: it gives the cards their sizes, and layOutCards() reads them.
    row.layOutMainBox();
    layOutCards (row);
    return true;
}

void DumpCardRows::layOutCards (SettingRow& row)
{
    if (auto* card = row.findChild ("dump_receive_card"))
        layOutCard (*card, receiveParts (row, *card));
    if (auto* card = row.findChild ("dump_send_card"))
        layOutCard (*card, sendParts (row, *card));
}
