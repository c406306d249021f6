/*
 * Checks the setting rows that show a receive card and a send card, plus the empty row and the
 * section caption that share their model. A test loads the model through useCards(), builds a row
 * by setting name with registryRow(), and then either presses buttons or measures the children.
 * Button presses end in a recording controller, so the tests compare lists of operation names and
 * no transfer takes place. Layout tests spell out the pixel sums, so a changed margin or gap shows
 * up as a wrong number.
 */
#include "settings/DumpCardRows.h"

#include "support/SettingRowFixture.h"

class DumpCardRowsTest : public SettingRowFixture
{
protected:
    // Loads one model that covers the card variants and returns the controller whose calls list
    // the tests read. It must run before registryRow(), which looks settings up by the names given
    // here.
    RecordingGeneralController& useCards()
    {
        // "Dump" leaves showtip out and still gets the tip, "NoTip" turns it off, and "Presets"
        // sets it to true but has no tip part, because subtype 1 does not carry one.
        return useModel (modelJson ({ R"({"type":"dumpreceive","name":"Dump","subtype":0})",
                                      R"({"type":"dumpreceive","name":"NoTip","subtype":0,"showtip":false})",
                                      R"({"type":"dumpreceive","name":"Presets","subtype":1,"showtip":true})",
                                      R"({"type":"program_dump","name":"Programs","subtype":0})",
                                      R"({"type":"program_dump","name":"Empty","subtype":1})",
                                      R"({"type":"section","name":"Section","title":"MIDI"})" }));
    }

    /** A part of one of the row's cards, by identifier. */
    static juce::Component* cardPart (const SettingRow& row, const juce::String& identifier)
    {
        // The receive card is searched first, so an identifier present in both cards would yield
        // the receive part. The identifiers carry a receive or send prefix or word for that
        // reason. A card that is absent is skipped, and the caller gets nullptr when neither card
        // has the part.
        for (auto* cardId : { "dump_receive_card", "dump_send_card" })
            if (auto* card = row.findChild (cardId))
                if (auto* part = card->findChildWithID (identifier))
                    return part;
        return nullptr;
    }

    void click (const SettingRow& row, const juce::String& identifier)
    {
        // A part that is missing and a part that is not a button both give nullptr here, and the
        // message names the identifier. The assertion leaves this helper only; the calling test
        // goes on to its own expectations.
        auto* button = dynamic_cast<juce::Button*> (cardPart (row, identifier));
        ASSERT_NE (button, nullptr) << identifier;
        // triggerClick() posts the click to the message queue instead of running it at once, so
        // without pump() the caller would compare the calls before the handler ran.
        button->triggerClick();
        pump();
    }
};

TEST_F (DumpCardRowsTest, EachCardButtonCallsItsOneOperation)
{
    auto& controller = useCards();
    // Subtype 0 calls the plain operations, while subtype 1 calls the variants ending in _1 from
    // buttons with the same identifiers. The program card starts with its list on index 0, hence
    // the argument in requestPresetFromHalden(0).
    const struct
    {
        const char* setting;
        const char* button;
        const char* call;
    } cases[] = {
        { "Dump", "receive_active_preset", "receiveActivePreset" },
        { "Dump", "receive_all_preset", "receiveAllPreset" },
        { "Dump", "receive_active_pattern", "receiveActivePattern" },
        { "Dump", "receive_all_pattern", "receiveAllPattern" },
        { "Dump", "send_active_preset", "sendActivePreset" },
        { "Dump", "send_all_preset", "sendAllPreset" },
        { "Dump", "send_active_pattern", "sendActivePattern" },
        { "Dump", "send_all_pattern", "sendAllPattern" },
        { "Presets", "receive_active_preset", "receiveActivePreset_1" },
        { "Presets", "receive_all_preset", "receiveAllPreset_1" },
        { "Presets", "send_active_preset", "sendActivePreset_1" },
        { "Presets", "send_all_preset", "sendAllPreset_1" },
        { "Programs", "receive", "requestPresetFromHalden(0)" },
        { "Programs", "send", "uploadPresetToHalden" },
    };
    for (const auto& c : cases)
    {
        auto row = registryRow (c.setting);
        // The controller is shared by the whole loop while the row is new for each case, so the
        // calls of the case before must go first.
        controller.calls.clear();
        click (*row, c.button);
        // Comparing with a one-element list catches a button that does nothing as well as one that
        // fires twice or calls a second operation.
        EXPECT_EQ (controller.calls, juce::StringArray (c.call)) << c.setting << " " << c.button;
    }
    EXPECT_TRUE (sent.calls.empty());
    EXPECT_TRUE (dialogs.requests.empty());
}

TEST_F (DumpCardRowsTest, InDemoModeEveryButtonIsRefusedByItsFeatureName)
{
    auto& controller = useCards();
    core->demoMode = true;
    const struct
    {
        const char* setting;
        const char* button;
        const char* feature;
    } cases[] = {
        { "Dump", "receive_active_preset", "Dump transfer" }, { "Dump", "send_all_pattern", "Dump transfer" },
        { "Presets", "send_all_preset", "Dump transfer" },    { "Programs", "receive", "Program dump" },
        { "Programs", "send", "Program dump" },
    };
    for (const auto& c : cases)
    {
        auto row = registryRow (c.setting);
        // Emptied per case, so the size check below means that this one click opened exactly one
        // dialog.
        dialogs.requests.clear();
        click (*row, c.button);
        ASSERT_EQ (dialogs.requests.size(), 1u) << c.button;
        EXPECT_EQ (dialogs.requests[0].title, "Not available in demo");
        EXPECT_TRUE (dialogs.requests[0].text.startsWith (c.feature)) << dialogs.requests[0].text;
    }
    // The calls are not cleared inside the loop, so this single check covers the five clicks
    // together.
    EXPECT_TRUE (controller.calls.isEmpty());
}

TEST_F (DumpCardRowsTest, TheProgramListChoosesTheProgramAndSendsNothingItself)
{
    auto& controller = useCards();
    auto row = registryRow ("Programs");
    ASSERT_NE (row->comboBox, nullptr);
    EXPECT_EQ (row->comboBox->getComponentID(), "preset");
    // Indices 0 to 31 are single programs and index 32 is the "ALL" entry, which makes 33 items.
    ASSERT_EQ (row->comboBox->getNumItems(), 33);
    EXPECT_EQ (row->comboBox->getItemText (32), "ALL");
    EXPECT_EQ (row->comboBox->getSelectedItemIndex(), 0);

    // A synchronous notification would reach a listener before this call returns, so an empty call
    // list right afterwards needs no pump().
    row->comboBox->setSelectedItemIndex (32, juce::sendNotificationSync);
    EXPECT_TRUE (controller.calls.isEmpty()) << "the list has no listener";
    click (*row, "receive");
    row->comboBox->setSelectedItemIndex (4, juce::sendNotificationSync);
    click (*row, "receive");
    // The selected index is passed on unchanged: 32 for "ALL" and 4 for the fifth entry. Both
    // requests are still in the list because nothing clears it between the clicks.
    EXPECT_EQ (controller.calls, (juce::StringArray { "requestPresetFromHalden(32)", "requestPresetFromHalden(4)" }));

    // In a JUCE combo box id 0 means no selection, and the selected index becomes -1. The click
    // must then add nothing, so the count stays at 2.
    row->comboBox->setSelectedId (0, juce::sendNotificationSync);
    click (*row, "receive");
    EXPECT_EQ (controller.calls.size(), 2) << "no choice, no request";
}

TEST_F (DumpCardRowsTest, CardsCarryTheirPartsAndHeights)
{
    useCards();
    // A name under parts must be found in one of the two cards, and a name under absent in
    // neither. The absent lists hold parts of the other variants, which shows that a variant
    // leaves them out instead of hiding them.
    const struct
    {
        const char* setting;
        int type, rowHeight;
        juce::StringArray parts;
        juce::StringArray absent;
    } cases[] = {
        { "Dump", 88, 580,
          { "dump_receive_hint", "dump_send_hint", "dump_send_tip", "dump_receive_preset_label", "dump_receive_pattern_label",
            "dump_send_preset_label", "dump_send_pattern_label", "receive_active_preset", "receive_all_preset",
            "receive_active_pattern", "receive_all_pattern", "send_active_preset", "send_all_preset",
            "send_active_pattern", "send_all_pattern" },
          { "dump_program_label", "receive", "send" } },
        { "NoTip", 88, 580, { "send_all_pattern" }, { "dump_send_tip" } },
        { "Presets", 89, 420,
          { "dump_receive_hint", "dump_send_hint", "dump_receive_preset_label", "dump_send_preset_label",
            "receive_active_preset", "receive_all_preset", "send_active_preset", "send_all_preset" },
          { "dump_send_tip", "dump_receive_pattern_label", "receive_active_pattern", "send_all_pattern" } },
        { "Programs", 90, 420, { "dump_receive_hint", "dump_send_hint", "dump_program_label", "preset", "receive", "send" },
          { "dump_send_tip", "receive_active_preset" } },
    };
    for (const auto& c : cases)
    {
        auto row = registryRow (c.setting);
        EXPECT_EQ (row->controlType, c.type);
        EXPECT_EQ (row->rowHeight, c.rowHeight);
        EXPECT_EQ (row->getBounds().getWidth(), 760);
        // The component's real height has to agree with the height the row reports, 580 or 420
        // here.
        EXPECT_EQ (row->getHeight(), c.rowHeight);
        ASSERT_NE (row->findChild ("dump_receive_card"), nullptr);
        ASSERT_NE (row->findChild ("dump_send_card"), nullptr);
        EXPECT_EQ (row->receiveCardIcon->getParentComponent(), row->findChild ("dump_receive_card"));
        EXPECT_TRUE (row->receiveCardIcon->getImage().isValid());
        EXPECT_TRUE (row->sendCardIcon->getImage().isValid());
        for (const auto& part : c.parts)
            EXPECT_NE (cardPart (*row, part), nullptr) << c.setting << " " << part;
        for (const auto& part : c.absent)
            EXPECT_EQ (cardPart (*row, part), nullptr) << c.setting << " " << part;
    }
}

TEST_F (DumpCardRowsTest, TheCardLayoutFollowsTheTipAndShrinksWithoutNegativeSizes)
{
    useCards();
    auto withTip = registryRow ("Dump");
    auto withoutTip = registryRow ("NoTip");
    auto* card = withTip->findChild ("dump_send_card");
    // The row is 760 wide and the card 48 less. Inside the card a margin of 24 on both sides
    // leaves 712 - 48 = 664 for the content.
    EXPECT_EQ (card->getWidth(), 712);
    EXPECT_EQ (withTip->sendCardIcon->getBounds(), juce::Rectangle<int> (24, 58, 48, 40));
    // The hint starts after the icon and a gap, 24 + 48 + 12 = 84. It gives up those 60 pixels of
    // width, so it still ends at 84 + 604 = 688, the same right edge as the tip.
    EXPECT_EQ (cardPart (*withTip, "dump_send_hint")->getBounds(), juce::Rectangle<int> (84, 56, 664 - 60, 44));
    EXPECT_EQ (cardPart (*withTip, "dump_send_tip")->getBounds(), juce::Rectangle<int> (24, 108, 664, 28));
    const auto presetLine = cardPart (*withTip, "send_active_preset")->getBounds();
    // The first button of a line follows its label: margin 24, label 80, gap 8, which gives x =
    // 112.
    EXPECT_EQ (presetLine, juce::Rectangle<int> (24 + 80 + 8, 148, 150, 36));
    EXPECT_EQ (withTip->fourthButton->getBounds(), juce::Rectangle<int> (112 + 150 + 12, 148, 150, 36));
    EXPECT_EQ (cardPart (*withTip, "send_all_pattern")->getY(), 148 + 36 + 12);
    // Without the tip the lines below move up by its height of 28 and the gap of 8, from 148 to
    // 112.
    EXPECT_EQ (cardPart (*withoutTip, "send_active_preset")->getY(), presetLine.getY() - 8 - 28);

    // A card 148 wide has 100 left between its margins. The label keeps 80 and the gap takes 8, so
    // the third button shrinks to 12 and the fourth gets nothing.
    card->setSize (148, 300);
    DumpCardRows::layOutCards (*withTip);
    EXPECT_EQ (cardPart (*withTip, "dump_send_preset_label")->getWidth(), 80);
    EXPECT_EQ (withTip->thirdButton->getWidth(), 12);
    EXPECT_EQ (withTip->fourthButton->getWidth(), 0);

    // Narrower than the two margins together, so the content width would come out as 40 - 48 = -8
    // unless the layout stops at zero.
    card->setSize (40, 60);
    DumpCardRows::layOutCards (*withTip);
    // Children without an identifier are left out of the check, apart from the icon, which is
    // matched by its pointer.
    for (auto* part : card->getChildren())
        if (part->getComponentID().isNotEmpty() || part == withTip->sendCardIcon.get())
        {
            EXPECT_GE (part->getWidth(), 0);
            EXPECT_GE (part->getHeight(), 0);
        }
    EXPECT_EQ (withTip->thirdButton->getWidth(), 0);
}

TEST_F (DumpCardRowsTest, TheEmptyAndSectionRowsHoldNoValue)
{
    auto& controller = useCards();
    auto empty = registryRow ("Empty");
    EXPECT_EQ (empty->controlType, 91);
    EXPECT_EQ (empty->getNumChildComponents(), 0);
    EXPECT_EQ (empty->rowHeight, 30);

    auto section = registryRow ("Section");
    EXPECT_EQ (section->controlType, 92);
    EXPECT_EQ (section->rowHeight, 56);
    EXPECT_EQ (section->getWidth(), 760);
    // The caption comes first and the one pixel high line second; the casts and bounds below rely
    // on that order.
    ASSERT_EQ (section->ownedComponents.size(), 2);
    auto* caption = dynamic_cast<juce::Label*> (section->ownedComponents[0]);
    ASSERT_NE (caption, nullptr);
    EXPECT_EQ (caption->getText(), "MIDI");
    EXPECT_EQ (caption->getBounds(), juce::Rectangle<int> (24, 14, 712, 28));
    EXPECT_EQ (section->ownedComponents[1]->getBounds(), juce::Rectangle<int> (24, 46, 712, 1));

    auto cards = registryRow ("Dump");
    for (auto* row : { empty.get(), section.get(), cards.get() })
    {
        // A value written to the node followed by updateData() is how a row would learn of a new
        // value. These three must neither send nor call anything in response, and pump() gives
        // deferred work the chance to show itself.
        nodeFor (row->setting->name).setProperty ("value", 5, nullptr);
        row->updateData();
    }
    pump();
    EXPECT_TRUE (sent.calls.empty());
    EXPECT_TRUE (controller.calls.isEmpty());
}
