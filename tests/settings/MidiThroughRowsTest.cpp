/*
 * Checks the rows made of Off/On or Disable/Enable toggle pairs: "midithrough" with its three
 * subtypes and "localkeyboardmodeex". A click that turns a toggle on must send the flags of the
 * whole row in one message, while updateData() must show stored values without sending. Rows are
 * built by name from a model loaded in SetUp(), and messages are read from sent.calls. The last
 * test combines both directions on a connected simulated instrument.
 */
#include "settings/SettingRow.h"

#include "support/ConnectedRowFixture.h"

using Bytes = juce::Array<juce::uint8>;

namespace
{
// The first entry leaves "subtype" out and still has to become type 55, so a missing subtype
// counts as 0. Subtypes 1 and 2 give types 56 and 57.
const char* const throughSettings[] = {
    R"({"type":"midithrough","name":"T55","pkt":55})",
    R"({"type":"midithrough","name":"T56","subtype":1,"pkt":56})",
    R"({"type":"midithrough","name":"T57","subtype":2,"pkt":57})",
    R"({"type":"localkeyboardmodeex","name":"Local","pkt":58})",
};
} // namespace

class MidiThroughRowsTest : public ConnectedRowFixture
{
protected:
    void SetUp() override
    {
        useModel (modelJson ({ throughSettings[0], throughSettings[1], throughSettings[2], throughSettings[3] }));
    }

    // The click is posted by triggerClick() and takes effect during pump(), so the state and the
    // recorded messages can be checked once this returns.
    void click (SettingRow& row, const char* toggle)
    {
        auto* button = row.findChildAs<juce::ToggleButton> (toggle);
        ASSERT_NE (button, nullptr) << toggle;
        button->triggerClick();
        pump();
    }

    // A missing toggle reads as off, so a misspelt identifier makes an EXPECT_TRUE fail instead of
    // dereferencing null.
    static bool isOn (SettingRow& row, const char* toggle)
    {
        auto* button = row.findChildAs<juce::ToggleButton> (toggle);
        return button != nullptr && button->getToggleState();
    }
};

TEST_F (MidiThroughRowsTest, RowsHoldTheirPairs)
{
    struct Toggle
    {
        const char* id;
        const char* text;
        int group;
    };
    struct Case
    {
        const char* name;
        int type, rowHeight;
        std::vector<Toggle> toggles;
        std::vector<const char*> titles;
    };
    // The last number is the radio group. Pairs within a row need different groups, or turning on
    // one pair's toggle would turn off another's. The same number in two rows does no harm, since
    // JUCE limits a group to buttons with the same parent. The number belongs to the place and not
    // to the identifier: indexu2m0 is in 789 for T55 but in 456 for T56.
    const Case cases[] = {
        { "T55", 55, 105,
          { { "indexm2u0", "Disable", 123 }, { "indexm2u1", "Enable", 123 }, { "indexmst0", "Disable", 456 },
            { "indexmst1", "Enable", 456 }, { "indexu2m0", "Disable", 789 }, { "indexu2m1", "Enable", 789 } },
          { "din to usb:", "midi through", "midi soft through:", "usb to din:" } },
        { "T56", 56, 70,
          { { "indexm2u0", "Disable", 123 }, { "indexm2u1", "Enable", 123 }, { "indexu2m0", "Disable", 456 },
            { "indexu2m1", "Enable", 456 } },
          { "midi through", "din to usb:", "usb to din:" } },
        { "T57", 57, 35, { { "indexm2u0", "Disable", 123 }, { "indexm2u1", "Enable", 123 } }, { "midi through", "din to usb:" } },
        { "Local", 97, 105,
          { { "localkeyboardmode0", "Off", 1234 }, { "localkeyboardmode1", "On", 1234 }, { "dinlocalcontrol0", "Off", 5678 },
            { "dinlocalcontrol1", "On", 5678 }, { "usblocalcontrol0", "Off", 6789 }, { "usblocalcontrol1", "On", 6789 } },
          { "local keyboard mode", "din local control", "usb local control" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto row = registryRow (c.name);
        EXPECT_EQ (row->controlType, c.type);
        EXPECT_EQ (row->rowHeight, c.rowHeight);
        // The exact count has to hold before the loop, which uses the same index for the buttons
        // and the expected toggles.
        ASSERT_EQ (row->toggleButtons.size(), (int) c.toggles.size());
        for (size_t i = 0; i < c.toggles.size(); ++i)
        {
            EXPECT_EQ (row->toggleButtons[(int) i]->getComponentID(), c.toggles[i].id);
            EXPECT_EQ (row->toggleButtons[(int) i]->getButtonText(), c.toggles[i].text);
            EXPECT_EQ (row->toggleButtons[(int) i]->getRadioGroupId(), c.toggles[i].group);
            // Neither side of a pair is on until a read-back or a click chooses one.
            EXPECT_FALSE (row->toggleButtons[(int) i]->getToggleState());
        }
        for (auto* title : c.titles)
            EXPECT_NE (row->findChild (title), nullptr) << title;
    }
    EXPECT_EQ (registryRow ("T56")->getHeight(), 70);
    EXPECT_EQ (registryRow ("Local")->getHeight(), 30) << "the page sizes the local control row";
}

TEST_F (MidiThroughRowsTest, EachClickThatTurnsAToggleOnSendsAllFlags)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> clicks;
        Bytes expected;
    };
    // A flag is 1 when the pair's second toggle is on, and an undecided pair counts as 0: clicking
    // just indexmst1 on T55 gives { 0, 1, 0 }. The message stays three bytes long where a row has
    // fewer pairs. T56 keeps its second pair in the third byte, so both enabled give { 1, 0, 1 }.
    const Case cases[] = {
        { "T55", { "indexmst1" }, { 0, 1, 0 } },
        { "T55", { "indexm2u1", "indexu2m1", "indexmst0" }, { 1, 0, 1 } },
        { "T56", { "indexm2u1", "indexu2m0" }, { 1, 0, 0 } },
        { "T56", { "indexm2u1", "indexu2m1" }, { 1, 0, 1 } },
        { "T57", { "indexm2u1" }, { 1, 0, 0 } },
        { "Local", { "usblocalcontrol1" }, { 0, 0, 1 } },
        { "Local", { "localkeyboardmode1", "dinlocalcontrol1", "usblocalcontrol0" }, { 1, 1, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        sent.calls.clear();
        // A new row for each case starts with its pairs undecided, so clicks of an earlier case
        // cannot leak into the flags.
        auto row = registryRow (c.name);
        for (auto* toggle : c.clicks)
            click (*row, toggle);
        // Clicking indexmst0 on an undecided pair counts as well: its flag stays 0, but the toggle
        // turned on, so a message goes out.
        ASSERT_EQ (sent.calls.size(), c.clicks.size()) << "one send per click";
        EXPECT_EQ (sent.calls.back().data, c.expected);
        EXPECT_EQ (sent.calls.back().packet, row->setting->pkt);
    }

    // The partner's click sends once, for the partner; a click on the toggle that is on sends again.
    sent.calls.clear();
    auto row = registryRow ("T57");
    click (*row, "indexm2u1");
    click (*row, "indexm2u0");
    click (*row, "indexm2u0");
    ASSERT_EQ (sent.calls.size(), 3u);
    EXPECT_EQ (sent.calls[1].data, (Bytes { 0, 0, 0 }));
    EXPECT_EQ (sent.calls[2].data, (Bytes { 0, 0, 0 }));
}

TEST_F (MidiThroughRowsTest, ReadBackTurnsOnTheStoredSideWithoutSending)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, int>> stored;
        std::vector<const char*> on;
    };
    // The second T55 case stores 2 and expects the Enable side, so a value other than 0 and 1 must
    // not leave the pair undecided.
    const Case cases[] = {
        { "T55", { { "valuem2u", 0 }, { "valuemst", 0 }, { "valueu2m", 0 } }, { "indexm2u0", "indexmst0", "indexu2m0" } },
        { "T55", { { "valuem2u", 2 }, { "valuemst", 0 }, { "valueu2m", 1 } }, { "indexm2u1", "indexmst0", "indexu2m1" } },
        { "T56", { { "valuem2u", 1 }, { "valueu2m", 0 } }, { "indexm2u1", "indexu2m0" } },
        { "T57", { { "valuem2u", 0 } }, { "indexm2u0" } },
        { "Local", { { "value", 1 }, { "valuedin", 0 }, { "valueusb", 1 } }, { "localkeyboardmode1", "dinlocalcontrol0", "usblocalcontrol1" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto row = registryRow (c.name);
        auto node = nodeFor (c.name);
        for (const auto& [property, value] : c.stored)
            node.setProperty (property, value, nullptr);
        row->updateData();
        // Counting the toggles that are on catches a pair with both sides lit, which looking up
        // the expected identifiers would miss.
        int onCount = 0;
        for (auto* toggle : row->toggleButtons)
            onCount += toggle->getToggleState() ? 1 : 0;
        EXPECT_EQ (onCount, (int) c.on.size());
        for (auto* toggle : c.on)
            EXPECT_TRUE (isOn (*row, toggle)) << toggle;
    }
    // Toggle notifications may still be queued, so they are delivered before the absence of
    // messages means anything.
    pump();
    EXPECT_TRUE (sent.calls.empty());
}

TEST_F (MidiThroughRowsTest, AThroughChangeReachesTheInstrument)
{
    auto& synth = connectModel (modelJson ({ throughSettings[0] }));
    auto row = wiredRow ("T55");
    // The read-back turns the middle flag on without a message. The click on indexu2m1 then has to
    // send that flag along with its own, while the first pair, still undecided, adds 0: { 0, 1, 1
    // }, in the single frame received.
    nodeFor ("T55").setProperty ("valuemst", 1, nullptr);
    row->updateData();
    click (*row, "indexu2m1");
    ASSERT_EQ (synth.received.size(), 1u);
    EXPECT_EQ (bytesOf (synth.received[0]), bytesOf (synth.frame (55, { 0, 1, 1 })));
}
