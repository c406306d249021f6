/*
 * Checks the settings rows built from "channel" entries, whose subtypes 0 to 5 become control
 * types 14 to 19. The fixture loads seven such entries, and a test builds a row by name, works its
 * lists, toggles or sliders, and compares what sent.calls and the general controller recorded.
 * Stored values travel the other way: they are written to the master data node, shown by
 * updateData(), and must cause no send on that path. The last test connects a simulated instrument
 * instead and compares the frame that arrives there.
 */
#include "settings/SettingRow.h"

#include "support/ConnectedRowFixture.h"

using Bytes = juce::Array<juce::uint8>;

namespace
{
// The tests refer to these by position, so the order matters: the last test connects entries 1 and
// 3, which are Ch15 and Ch17. Each entry has its own "pkt", which lets a recorded message be
// matched to its row. Ch19 and Gate share subtype 5 and differ in the label they override.
const char* const channelSettings[] = {
    R"({"type":"channel","name":"Ch14","subtype":0,"pkt":30})",
    R"({"type":"channel","name":"Ch15","subtype":1,"pkt":31})",
    R"({"type":"channel","name":"Ch16","subtype":2,"pkt":32})",
    R"({"type":"channel","name":"Ch17","subtype":3,"pkt":33,"spkt":2})",
    R"({"type":"channel","name":"Ch18","subtype":4,"pkt":34})",
    R"({"type":"channel","name":"Ch19","subtype":5,"pkt":35,"label_2":"Gate TX channel:"})",
    R"({"type":"channel","name":"Gate","subtype":5,"pkt":36,"label_1":"Gate RX channel:"})",
};
} // namespace

class MidiChannelRowsTest : public ConnectedRowFixture
{
protected:
    void SetUp() override
    {
        useModel (modelJson ({ channelSettings[0], channelSettings[1], channelSettings[2], channelSettings[3],
                               channelSettings[4], channelSettings[5], channelSettings[6] }));
    }

    // The synchronous notification runs the row's change handler before this returns, so no pump
    // is needed. The position must differ from the one shown, because a ComboBox does not notify
    // for a selection that stays the same. A failed ASSERT leaves this helper but not the calling
    // test.
    static void choose (SettingRow& row, const char* list, int position)
    {
        auto* box = row.findChildAs<juce::ComboBox> (list);
        ASSERT_NE (box, nullptr) << list;
        box->setSelectedItemIndex (position, juce::sendNotificationSync);
    }

    // triggerClick() posts the click as a message rather than performing it, so the queue must be
    // pumped before a caller can check the effect.
    void click (SettingRow& row, const char* toggle)
    {
        auto* button = row.findChildAs<juce::ToggleButton> (toggle);
        ASSERT_NE (button, nullptr) << toggle;
        button->triggerClick();
        pump();
    }

    // Stores values as a read-back would. The node is a ValueTree, a handle to shared data, so
    // setting properties on this local reaches the master data. The row does not change until the
    // caller runs updateData().
    static void show (const juce::String& name, std::initializer_list<std::pair<const char*, int>> values)
    {
        auto node = GeneralController::getValueByIdFromMasterData (Zandorvik::Tool::makeValidIdentifier (name));
        for (const auto& [property, value] : values)
            node.setProperty (property, value, nullptr);
    }
};

TEST_F (MidiChannelRowsTest, RowsHoldTheirControlsAndLines)
{
    struct Case
    {
        const char* name;
        int type, rowHeight;
        std::vector<const char*> children;
    };
    // The control type is 14 plus the subtype, so subtype 3 gives 17. The text lines are found by
    // their label in lower case: "label_2" of Ch19 is looked up as "gate tx channel:".
    const Case cases[] = {
        { "Ch14", 14, 70, { "indexin", "midichanelswitch0", "midichanelswitch1", "midi channel switches", "midi in channel" } },
        { "Ch15", 15, 70, { "indexin", "indexout", "midi in channel:", "midi out channel:" } },
        { "Ch16", 16, 30, { "indexin", "midi in channel:" } },
        { "Ch17", 17, 140, { "indexin", "indexout", "indexusbin", "indexusbout", "usb in channel:", "usb out channel:" } },
        { "Ch18", 18, 70, { "midichanelswitch0", "midichanelswitch1", "midi_in_channel", "midi_in_channel2", "midi channel 2" } },
        { "Ch19", 19, 140, { "indexlin", "indexlout", "indexuin", "indexuout", "lower in channel:", "gate tx channel:",
                             "upper in channel:", "upper output channel:" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto row = registryRow (c.name);
        EXPECT_EQ (row->controlType, c.type);
        EXPECT_EQ (row->rowHeight, c.rowHeight);
        EXPECT_EQ (row->getHeight(), c.rowHeight);
        for (auto* id : c.children)
            EXPECT_NE (row->findChild (id), nullptr) << id;
    }

    auto usb = registryRow ("Ch17");
    EXPECT_EQ (usb->thirdComboBox->getSelectedItemIndex(), 1) << "USB IN starts on channel 2";
    // Positions 0 to 15 are the sixteen MIDI channels, so position 16 is the first entry that is
    // not a channel.
    EXPECT_EQ (usb->comboBox->getNumItems(), 18);
    EXPECT_EQ (usb->secondComboBox->getItemText (16), "Off");

    auto numbers = registryRow ("Ch18");
    EXPECT_EQ (numbers->slider->getValue(), 1.0);
    EXPECT_FALSE (numbers->secondSlider->isEnabled());
    EXPECT_EQ (numbers->toggleButtons[0]->getButtonText(), "Enable");
    EXPECT_EQ (numbers->toggleButtons[1]->getRadioGroupId(), 6789);
}

TEST_F (MidiChannelRowsTest, AListChangeSendsTheWholeRow)
{
    struct Case
    {
        const char* name;
        const char* list;
        int position;
        Bytes expected;
    };
    // Where a row has both directions, the output comes before the input: Ch15 with output 4 sends
    // { 1, 4, 0 }, with input 15 { 1, 0, 15 }. Ch14 and Ch16 have one list and repeat its
    // position. The closing 1 of the Ch17 messages is USB IN, which starts on position 1. Gate
    // sends four bytes where Ch19 sends five.
    const Case cases[] = {
        { "Ch14", "indexin", 3, { 1, 3, 3 } },
        { "Ch15", "indexin", 15, { 1, 0, 15 } },
        { "Ch15", "indexout", 4, { 1, 4, 0 } },
        { "Ch16", "indexin", 9, { 1, 9, 9 } },
        { "Ch17", "indexin", 16, { 1, 0, 16, 0, 1 } },  // "All"
        { "Ch17", "indexout", 16, { 1, 16, 0, 0, 1 } }, // "Off"
        { "Ch17", "indexusbout", 5, { 1, 0, 0, 5, 1 } },
        { "Ch19", "indexuin", 2, { 0, 0, 0, 2, 0 } },
        { "Gate", "indexlout", 5, { 0, 5, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " " + c.list);
        // Clearing comes before the row is built, so a row that sent something during its
        // construction would also break the count of one.
        sent.calls.clear();
        general->calls.clear();
        auto row = registryRow (c.name);
        choose (*row, c.list, c.position);
        ASSERT_EQ (sent.calls.size(), 1u);
        EXPECT_EQ (sent.calls[0].data, c.expected);
        EXPECT_EQ (sent.calls[0].packet, row->setting->pkt);
        EXPECT_EQ (sent.calls[0].subPacket, row->setting->spkt);
        EXPECT_EQ (general->count ("readGlobalParameters"), juce::String (c.name) == "Ch15" ? 1 : 0);
    }
}

TEST_F (MidiChannelRowsTest, AListShowingNoChannelSendsNothing)
{
    // A read-back beyond the list leaves it empty; its -1 would be FF in the message.
    auto row = registryRow ("Ch15");
    // Input 2 is within its list, so the empty output list is the sole reason for holding the
    // message back.
    show ("Ch15", { { "valuein", 2 }, { "valueout", 40 } });
    row->updateData();
    EXPECT_EQ (row->secondComboBox->getSelectedItemIndex(), -1);
    choose (*row, "indexin", 5);
    EXPECT_TRUE (sent.calls.empty());
    EXPECT_EQ (general->count ("readGlobalParameters"), 1) << "the read runs whether it sent or not";

    // Now the callback is empty, while choosing output 1 gives both lists a valid position. The
    // handler must test the callback before calling it and still run the read, which takes the
    // count from 1 to 2.
    row->sendValue = nullptr;
    choose (*row, "indexout", 1);
    EXPECT_EQ (general->count ("readGlobalParameters"), 2);
}

TEST_F (MidiChannelRowsTest, ReadBackSelectsTheStoredChannelsWithoutSending)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, int>> stored;
        std::vector<std::pair<const char*, int>> selected;
    };
    // Ch19 uses the same property names as Ch17 for other lists: the plain pair feeds the lower
    // lists and the USB pair the upper ones. Position 17 is the last of the 18 entries.
    const Case cases[] = {
        { "Ch15", { { "valuein", 4 }, { "valueout", 15 } }, { { "indexin", 4 }, { "indexout", 15 } } },
        { "Ch16", { { "valuein", 9 } }, { { "indexin", 9 } } },
        { "Ch17", { { "valuein", 17 }, { "valueout", 16 }, { "valueusbin", 0 }, { "valueusbout", 3 } },
          { { "indexin", 17 }, { "indexout", 16 }, { "indexusbin", 0 }, { "indexusbout", 3 } } },
        { "Ch19", { { "valuein", 1 }, { "valueout", 2 }, { "valueusbin", 16 }, { "valueusbout", 16 } },
          { { "indexlin", 1 }, { "indexlout", 2 }, { "indexuin", 16 }, { "indexuout", 16 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto row = registryRow (c.name);
        auto node = nodeFor (c.name);
        for (const auto& [property, value] : c.stored)
            node.setProperty (property, value, nullptr);
        row->updateData();
        for (const auto& [list, position] : c.selected)
            EXPECT_EQ (row->findChildAs<juce::ComboBox> (list)->getSelectedItemIndex(), position) << list;
    }
    // Pumping first gives posted notifications the chance to arrive; without it a late send would
    // go unnoticed.
    pump();
    EXPECT_TRUE (sent.calls.empty());
    EXPECT_EQ (general->count ("readGlobalParameters"), 0);
}

TEST_F (MidiChannelRowsTest, TheSwitchesOfType14EnableTheChannelList)
{
    auto row = registryRow ("Ch14");
    show ("Ch14", { { "valuemode", 0 }, { "valuein", 5 } });
    row->updateData();
    EXPECT_TRUE (row->toggleButtons[0]->getToggleState());
    EXPECT_FALSE (row->comboBox->isEnabled());
    EXPECT_EQ (row->comboBox->getSelectedItemIndex(), 5);
    EXPECT_TRUE (sent.calls.empty());

    click (*row, "midichanelswitch1");
    EXPECT_TRUE (row->comboBox->isEnabled());
    ASSERT_EQ (sent.calls.size(), 1u) << "the toggle turning off does not send";
    // The first byte is the mode, 1 for the second toggle, followed by the list position twice.
    // The click also turns the first toggle off through the radio group, and that second state
    // change must not add a message.
    EXPECT_EQ (sent.calls[0].data, (Bytes { 1, 5, 5 }));

    click (*row, "midichanelswitch0");
    EXPECT_FALSE (row->comboBox->isEnabled());
    ASSERT_EQ (sent.calls.size(), 2u);
    EXPECT_EQ (sent.calls[1].data, (Bytes { 0, 5, 5 }));

    // A stored mode of 3 selects the second toggle just as 1 would be expected to from a click,
    // and the send count stays at two because this is a read-back.
    show ("Ch14", { { "valuemode", 3 } });
    row->updateData();
    EXPECT_TRUE (row->toggleButtons[1]->getToggleState());
    EXPECT_TRUE (row->comboBox->isEnabled());
    EXPECT_EQ (sent.calls.size(), 2u);
}

TEST_F (MidiChannelRowsTest, Type18ShowsTheChannelNumberAndItsFollower)
{
    struct Case
    {
        int stored;
        bool same;
        int first, second;
    };
    // The stored channel counts from 0 and the sliders from 1. Stored 4 shows 5 and its follower
    // 6; stored 15 shows 16, where the follower steps back to 15 because there is no channel 17.
    // With the same-channel flag both show 5.
    const Case cases[] = { { 15, false, 16, 15 }, { 4, false, 5, 6 }, { 4, true, 5, 5 }, { 0, false, 1, 2 } };
    auto row = registryRow ("Ch18");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.stored) + (c.same ? " same" : ""));
        // The element at index 4 of entireData is the flag that makes the second channel equal to
        // the first.
        general->entireData = c.same ? juce::Array<int> { 0, 0, 0, 0, 1 } : juce::Array<int> { 0, 0, 0, 0, 0 };
        show ("Ch18", { { "valuemode", 0 }, { "valuein", c.stored } });
        row->updateData();
        EXPECT_EQ ((int) row->slider->getValue(), c.first);
        EXPECT_EQ ((int) row->secondSlider->getValue(), c.second);
        EXPECT_TRUE (row->toggleButtons[0]->getToggleState());
    }
    pump();
    EXPECT_TRUE (sent.calls.empty());
}

TEST_F (MidiChannelRowsTest, Type18SendsChannelNumbersAndItsSameStepSendsTwice)
{
    auto row = registryRow ("Ch18");
    show ("Ch18", { { "valuemode", 0 }, { "valuein", 6 } });
    row->updateData();

    click (*row, "midichanelswitch1");
    EXPECT_FALSE (row->slider->isEnabled());
    ASSERT_EQ (sent.calls.size(), 1u);
    // Stored 6 is shown as 7 and sent as 7, unlike type 14, which sends the position counted from
    // 0.
    EXPECT_EQ (sent.calls[0].data, (Bytes { 1, 7, 7 })) << "channel numbers 1 to 16, as shown";

    click (*row, "midichanelswitch0");
    EXPECT_TRUE (row->slider->isEnabled());
    sent.calls.clear();

    row->slider->setValue (16, juce::sendNotificationSync);
    pump();
    EXPECT_EQ ((int) row->secondSlider->getValue(), 15);
    // One message proves that moving the follower from its old value to 15 did not notify.
    ASSERT_EQ (sent.calls.size(), 1u);
    EXPECT_EQ (sent.calls[0].data, (Bytes { 0, 16, 16 }));

    // With both channels the same the second box is set with a notification, whose handler sends again.
    general->entireData = { 0, 0, 0, 0, 1 };
    sent.calls.clear();
    row->slider->setValue (9, juce::sendNotificationSync);
    pump();
    EXPECT_EQ ((int) row->secondSlider->getValue(), 9);
    ASSERT_EQ (sent.calls.size(), 2u);
    EXPECT_EQ (sent.calls[0].data, (Bytes { 0, 9, 9 }));
    EXPECT_EQ (sent.calls[1].data, (Bytes { 0, 9, 9 }));
}

TEST_F (MidiChannelRowsTest, AChannelChangeReachesTheInstrument)
{
    auto& synth = connectModel (modelJson ({ channelSettings[1], channelSettings[3] }));
    auto row = wiredRow ("Ch17");
    choose (*row, "indexusbout", 3);
    pump();
    ASSERT_EQ (synth.received.size(), 1u);
    // The payload opens with the setting's "spkt" 2, followed by the row's five bytes: USB output
    // 3 in the fourth place and the initial USB input 1 in the last.
    EXPECT_EQ (bytesOf (synth.received[0]), bytesOf (synth.frame (33, { 2, 1, 0, 0, 3, 1 })));
}
