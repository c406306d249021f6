/*
 * Checks the settings rows for trigger output sources, CV mode, quantize and preferences, from
 * their size to the bytes they send. Tests describe settings as JSON, get a row by setting name
 * and drive it two ways: user actions must send, while properties set on the setting's node and
 * followed by updateData() must move the controls and send nothing. Rows from registryRow() are
 * checked through the calls recorded in sent, rows from wiredRow() through the messages the
 * simulated instrument received. Clicks go through the message loop, so pump() has to run before
 * their results are counted.
 */
#include "settings/SettingRow.h"

#include <set>

#include "widgets/SegmentedControl.h"
#include "support/ConnectedRowFixture.h"

using Bytes = juce::Array<juce::uint8>;

class TriggerCvQuantizeRowsTest : public ConnectedRowFixture
{
protected:
    static void choose (juce::Component* box, int position)
    {
        // A failed lookup gives null and dynamic_cast keeps it null, so a wrong name and a wrong
        // type both fail here. The assertion returns from this helper alone; the calling test
        // carries on.
        ASSERT_NE (dynamic_cast<juce::ComboBox*> (box), nullptr);
        // The position is a zero-based item index, not a JUCE item id. Synchronous notification
        // runs the row's handler before this call returns, so callers can count sends without
        // pumping.
        static_cast<juce::ComboBox*> (box)->setSelectedItemIndex (position, juce::sendNotificationSync);
    }

    void click (juce::Button* button)
    {
        ASSERT_NE (button, nullptr);
        // triggerClick() posts a message instead of clicking at once. Without the pump() that
        // follows, a test would look at the state from before the click.
        button->triggerClick();
        pump();
    }

    /** The "<" (0) or ">" (1) step of a value box. */
    void step (ValueBox* box, bool up)
    {
        ASSERT_NE (box, nullptr);
        // Child 0 raises the value and child 1 lowers it. The order of the box's children is
        // therefore part of what this helper relies on.
        click (dynamic_cast<juce::Button*> (box->getChildComponent (up ? 0 : 1)));
    }

    // Keeps the order of ownedComponents, so index 0, 1 and 2 stand for the first, second and
    // third output's control.
    static std::vector<SegmentedControl*> segmentsOf (SettingRow& row)
    {
        std::vector<SegmentedControl*> found;
        for (auto* c : row.ownedComponents)
            if (auto* s = dynamic_cast<SegmentedControl*> (c))
                found.push_back (s);
        return found;
    }

    // Builds the three bytes of a MIDI control change whose value byte is 0. The status carries
    // the channel in its low four bits: 0xB2 is zero-based channel 2.
    static Bytes controlChange (int status, int controller) { return { (juce::uint8) status, (juce::uint8) controller, 0 }; }
};

// Covers how type and subtype pick the control type, and how the number of lists or labels sets
// the height. Trigger subtypes 0, 1 and 3 give one, two and three lists, while subtype 5, like
// quantize subtype 1, ends up as type 11.
TEST_F (TriggerCvQuantizeRowsTest, RowsTakeTheirSizes)
{
    useModel (modelJson ({ R"({"type":"triggeroutsource","name":"T28","subtype":0,"labels":"A,B,C,D,E"})",
                           R"({"type":"triggeroutsource","name":"T29","subtype":1,"labels":"A,B,C,D,E"})",
                           R"({"type":"triggeroutsource","name":"T30","subtype":3,"labels":"A,B,C,D,E"})",
                           R"({"type":"triggeroutsource","name":"T5","subtype":5,"labels":"A,B"})",
                           R"({"type":"cvsetmode","name":"CV","optionlabel":"Mono,Poly"})",
                           R"({"type":"preference","name":"P0","subtype":0})",
                           R"({"type":"preference","name":"P2","subtype":2})",
                           R"({"type":"quantize","name":"Q5","labels":"A,B,C,D,E"})",
                           R"({"type":"quantize","name":"Q3","labels":"A,B,C"})",
                           R"({"type":"quantize","name":"Q0"})",
                           R"({"type":"quantize","name":"Q1","subtype":1,"labels":"A,B"})",
                           R"({"type":"quantize_qdr","name":"QDR","labels":"Record,Playback"})" }));
    struct Case
    {
        const char* name;
        int type, rowHeight, width, height;
    };
    // Lines are 35 high. Quantize puts two boxes on a line and rounds up: five labels need three
    // lines, 3 * 35 = 105, three labels need two, 70, and no labels give 0.
    const Case cases[] = {
        { "T28", 28, 35, 760, 35 }, { "T29", 29, 70, 760, 70 }, { "T30", 30, 105, 800, 105 },
        { "T5", 11, 30, 800, 30 },  { "CV", 54, 30, 800, 30 },  { "P0", 69, 0, 800, 30 },
        { "P2", 71, 0, 800, 30 },   { "Q5", 72, 105, 760, 105 }, { "Q3", 72, 70, 760, 70 },
        { "Q0", 72, 0, 760, 0 },    { "Q1", 11, 30, 800, 30 },  { "QDR", 73, 35, 760, 35 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto row = registryRow (c.name);
        EXPECT_EQ (row->controlType, c.type);
        // The row height and the component's own height are separate values: P0 and P2 have a
        // rowHeight of 0 but are 30 high, whereas Q0 is 0 in both.
        EXPECT_EQ (row->rowHeight, c.rowHeight);
        EXPECT_EQ (row->getWidth(), c.width);
        EXPECT_EQ (row->getHeight(), c.height);
    }
}

TEST_F (TriggerCvQuantizeRowsTest, TriggerSourceListsAreCaptionedByTheirOutputs)
{
    useModel (modelJson ({ R"({"type":"triggeroutsource","name":"T28","subtype":0,"labels":"A,B,C,D,E"})",
                           R"({"type":"triggeroutsource","name":"T30","subtype":2,"labels":"A,B,C,D,E"})" }));
    auto single = registryRow ("T28");
    // The caption of a lone list says output 3, although the payload of that list starts with
    // output index 0, as the send test below shows.
    EXPECT_NE (single->findChild ("trigger out 3:"), nullptr);
    EXPECT_EQ (single->findChild ("trigger out 1:"), nullptr);
    EXPECT_EQ (single->findChild ("triggeroutsource"), single->comboBox.get());
    EXPECT_EQ (single->comboBox->getNumItems(), 5);

    auto three = registryRow ("T30");
    for (auto* caption : { "trigger out 1:", "trigger out 2:", "trigger out 3:" })
        EXPECT_NE (three->findChild (caption), nullptr) << caption;
    EXPECT_EQ (three->findChild ("triggeroutsourceex"), three->secondComboBox.get());
    EXPECT_EQ (three->findChild ("triggeroutsourceexex"), three->thirdComboBox.get());
    // One layout item per list, and the last one carries the bottom margin.
    EXPECT_EQ (three->mainBox.items.size(), 3);
    EXPECT_EQ (three->mainBox.items[2].margin.bottom, 3.0f);
}

// The payload is { output index, list position }, both zero-based. The output index comes from
// which list changed, so choosing position 2 in the second list of T29 gives { 1, 2 }.
TEST_F (TriggerCvQuantizeRowsTest, ATriggerSourceChangeSendsItsOutputAndPosition)
{
    useModel (modelJson ({ R"({"type":"triggeroutsource","name":"T28","subtype":0,"labels":"A,B,C,D,E","pkt":40})",
                           R"({"type":"triggeroutsource","name":"T29","subtype":1,"labels":"A,B,C,D,E","pkt":41,"spkt":3})",
                           R"({"type":"triggeroutsource","name":"T30","subtype":4,"labels":"A,B,C,D,E","pkt":42})" }));
    struct Case
    {
        const char* name;
        const char* list;
        int position;
        // A subPacket of -1 is what a setting without "spkt" passes on; T29 has "spkt" 3 and
        // passes 3.
        int packet, subPacket;
        Bytes expected;
    };
    const Case cases[] = {
        { "T28", "triggeroutsource", 3, 40, -1, { 0, 3 } },
        { "T29", "triggeroutsourceex", 2, 41, 3, { 1, 2 } },
        { "T29", "triggeroutsource", 4, 41, 3, { 0, 4 } },
        { "T30", "triggeroutsourceex", 1, 42, -1, { 1, 1 } },
        { "T30", "triggeroutsourceexex", 4, 42, -1, { 2, 4 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " " + c.list);
        // Drops what the previous case recorded, so that the count of one below belongs to this
        // case.
        sent.calls.clear();
        auto row = registryRow (c.name);
        choose (row->findChild (c.list), c.position);
        ASSERT_EQ (sent.calls.size(), 1u);
        EXPECT_EQ (sent.calls[0].packet, c.packet);
        EXPECT_EQ (sent.calls[0].subPacket, c.subPacket);
        EXPECT_EQ (sent.calls[0].data, c.expected);
        EXPECT_TRUE (sent.calls[0].text.isEmpty());
    }

    sent.calls.clear();
    auto row = registryRow ("T28");
    choose (row->comboBox.get(), 2);
    // Position 0 is a real choice and has to be sent; it must not be confused with an empty
    // selection.
    choose (row->comboBox.get(), 0);
    // Id 0 clears a JUCE combo box, which leaves the selected index at -1. That must not reach the
    // payload, so the count stays at two.
    row->comboBox->setSelectedId (0, juce::sendNotificationSync);
    ASSERT_EQ (sent.calls.size(), 2u) << "a list that shows nothing sends nothing";
    // The parentheses keep the comma inside the braces from splitting the macro's argument.
    EXPECT_EQ (sent.calls[1].data, (Bytes { 0, 0 }));
}

TEST_F (TriggerCvQuantizeRowsTest, TriggerSourceReadBackMovesListsAndSegmentsWithoutSending)
{
    useModel (modelJson ({ R"({"type":"triggeroutsource","name":"T30","subtype":2,"labels":"X,Y,Z","pkt":42})" }));
    auto row = registryRow ("T30");
    // With three labels the row also owns a segmented control for each of its three lists, and
    // both views have to show the same choice.
    auto segments = segmentsOf (*row);
    ASSERT_EQ (segments.size(), 3u);

    auto node = nodeFor ("T30");
    // The three outputs read from "value", "valueex" and "valueexex". The middle one is 0 to prove
    // that a stored 0 selects the first item instead of leaving the list empty.
    node.setProperty ("value", 1, nullptr);
    node.setProperty ("valueex", 0, nullptr);
    node.setProperty ("valueexex", 2, nullptr);
    row->updateData();
    // Lets queued change notifications run first; otherwise the check for no sends could pass
    // merely because it came too early.
    pump();
    EXPECT_EQ (row->comboBox->getSelectedItemIndex(), 1);
    EXPECT_EQ (row->secondComboBox->getSelectedItemIndex(), 0);
    EXPECT_EQ (row->thirdComboBox->getSelectedItemIndex(), 2);
    EXPECT_EQ (segments[0]->selectedIndex, 1);
    EXPECT_EQ (segments[1]->selectedIndex, 0);
    EXPECT_EQ (segments[2]->selectedIndex, 2);
    EXPECT_TRUE (sent.calls.empty());

    // Calls the segment's callback directly, as a user's choice would. The second segment must
    // send as output 1, the same payload its list would give: { 1, 2 }.
    segments[1]->onSelect (2);
    pump();
    ASSERT_EQ (sent.calls.size(), 1u);
    EXPECT_EQ (sent.calls[0].data, (Bytes { 1, 2 }));
}

TEST_F (TriggerCvQuantizeRowsTest, ATriggerSourceChangeReachesTheInstrument)
{
    auto& synth = connectModel (modelJson ({ R"({"type":"triggeroutsource","name":"T29","subtype":1,"labels":"A,B,C,D,E","pkt":41})" }));
    auto row = wiredRow ("T29");
    choose (row->secondComboBox.get(), 2);
    pump();
    ASSERT_EQ (synth.received.size(), 1u);
    // Compares whole messages, so packet number, payload and framing all have to match. This
    // setting has no "spkt", and the payload is just the two bytes.
    EXPECT_EQ (bytesOf (synth.received[0]), bytesOf (synth.frame (41, { 1, 2 })));
}

// The mode goes out as a plain MIDI control change, not as a packet frame. The first toggle stands
// for controller 0x7E (mono) and the second for 0x7F (poly).
TEST_F (TriggerCvQuantizeRowsTest, CvSetModeSendsAModeMessageForEveryClickEvent)
{
    auto& synth = connectModel (modelJson ({ R"({"type":"cvsetmode","name":"CV Mode","optionlabel":"Mono,Poly","indexin":3,"pkt":44})" }));
    auto row = wiredRow ("CV Mode");
    ASSERT_EQ (row->toggleButtons.size(), 2);
    EXPECT_EQ (row->toggleButtons[1]->getButtonText(), "Poly");
    EXPECT_EQ (row->toggleButtons[0]->getRadioGroupId(), 1234);
    // The channel comes from "valuein" and is zero-based: 2 turns the control change status 0xB0
    // into 0xB2.
    nodeFor ("CV Mode").setProperty ("valuein", 2, nullptr);

    row->updateData();
    EXPECT_FALSE (row->toggleButtons[0]->getToggleState() || row->toggleButtons[1]->getToggleState())
        << "the row reads nothing back";

    // Nothing was on before, so no other toggle turns off and one message results.
    click (row->toggleButtons[1]);
    ASSERT_EQ (synth.received.size(), 1u);
    EXPECT_EQ (bytesOf (synth.received[0]), controlChange (0xB2, 0x7F));

    // The toggle turning off sends first, then the one turning on.
    click (row->toggleButtons[0]);
    // One click makes two events here: Poly going off sends 0x7F, then Mono going on sends 0x7E.
    // The order matters, because the instrument ends in the mode it receives last.
    ASSERT_EQ (synth.received.size(), 3u);
    EXPECT_EQ (bytesOf (synth.received[1]), controlChange (0xB2, 0x7F));
    EXPECT_EQ (bytesOf (synth.received[2]), controlChange (0xB2, 0x7E));

    // Mono is already on, so no other toggle changes and the click adds one message to the three
    // received so far.
    click (row->toggleButtons[0]);
    ASSERT_EQ (synth.received.size(), 4u) << "a click on the toggle that is on sends once more";
    EXPECT_EQ (bytesOf (synth.received[3]), controlChange (0xB2, 0x7E));
    EXPECT_TRUE (sent.calls.empty()) << "the send callback is not used";
}

TEST_F (TriggerCvQuantizeRowsTest, CvSetModeSendsNoMessageThatIsNotAModeControlChange)
{
    auto& synth = connectModel (modelJson ({ R"({"type":"cvsetmode","name":"CV Mode","optionlabel":"Mono,Poly,Third","indexin":3})" }));
    auto row = wiredRow ("CV Mode");
    auto node = nodeFor ("CV Mode");

    // List positions 16 and 17 are "All" and "Out", not channels.
    for (const int channel : { 16, 17, -1, 200 })
    {
        SCOPED_TRACE (channel);
        // Set without updateData(): the row has to use the channel stored at the time of the
        // click.
        node.setProperty ("valuein", channel, nullptr);
        click (row->toggleButtons[0]);
        click (row->toggleButtons[1]);
        EXPECT_TRUE (synth.received.empty());
    }

    // 15 is the highest valid channel and gives status 0xBF.
    node.setProperty ("valuein", 15, nullptr);
    // The loop left the second toggle on, so this click turns it off, which sends 0x7F, and turns
    // on the third, which sends nothing.
    click (row->toggleButtons[2]);
    ASSERT_EQ (synth.received.size(), 1u) << "a third toggle has no controller of its own";
    EXPECT_EQ (bytesOf (synth.received[0]), controlChange (0xBF, 0x7F)) << "only the second turning off sends";

    core->demoMode = true;
    // Outside demo mode this click would send 0x7E for the first toggle, so an unchanged count
    // shows that demo mode holds it back.
    click (row->toggleButtons[0]);
    EXPECT_EQ (synth.received.size(), 1u) << "demo mode sends nothing";
}

TEST_F (TriggerCvQuantizeRowsTest, CvSetModeWithoutOptionsShowsItsTitleOnly)
{
    useModel (modelJson ({ R"({"type":"cvsetmode","name":"CV Mode","title":"CV Set Mode"})" }));
    auto row = registryRow ("CV Mode");
    EXPECT_EQ (row->controlType, 54);
    EXPECT_TRUE (row->toggleButtons.isEmpty());
    ASSERT_EQ (row->titleEditors.size(), 1);
    EXPECT_EQ (row->titleEditors[0]->getText(), "CV Set Mode");
}

TEST_F (TriggerCvQuantizeRowsTest, QuantizeReadBackShowsTheNumbersAndAChangeSendsEveryBox)
{
    useModel (modelJson ({ R"({"type":"quantize","name":"Quant","labels":"A,B,C,D,E","pkt":50})" }));
    auto row = registryRow ("Quant");
    const juce::StringArray labels { "A", "B", "C", "D", "E" };
    // Looks the box up by its label on each call. It captures the row by reference, so it must not
    // outlive the row.
    auto box = [&row] (const juce::String& label) { return row->findChildAs<ValueBox> (label); };
    for (const auto& label : labels)
    {
        ASSERT_NE (box (label), nullptr) << label;
        EXPECT_EQ (box (label)->maxValue, 16);
    }

    struct Case
    {
        const char* stored;
        std::vector<int> shown;
    };
    // Fields map to boxes by position. Missing, empty and non-numeric fields show 0, and a sixth
    // field is ignored. A stored 20 is shown as it is, although maxValue is 16. The empty string
    // comes last and has to clear what the case before it left behind.
    const Case cases[] = {
        { "3,0,16", { 3, 0, 16, 0, 0 } },
        { "20,x,,7,1,9", { 20, 0, 0, 7, 1 } },
        { "", { 0, 0, 0, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        nodeFor ("Quant").setProperty ("value", c.stored, nullptr);
        row->updateData();
        for (int k = 0; k < labels.size(); ++k)
            EXPECT_EQ (box (labels[k])->value, c.shown[(size_t) k]) << labels[k];
    }
    pump();
    EXPECT_TRUE (sent.calls.empty());

    // The last case left the boxes at 0, so the starting values are loaded again before the user
    // steps.
    nodeFor ("Quant").setProperty ("value", "3,0,16", nullptr);
    row->updateData();
    // A change in one box sends all five values in label order. D goes from 0 to 1, giving { 3, 0,
    // 16, 1, 0 }, then A goes from 3 to 2 and the new D is kept.
    step (box ("D"), true);
    step (box ("A"), false);
    ASSERT_EQ (sent.calls.size(), 2u);
    EXPECT_EQ (sent.calls[0].packet, 50);
    EXPECT_EQ (sent.calls[0].data, (Bytes { 3, 0, 16, 1, 0 }));
    EXPECT_EQ (sent.calls[1].data, (Bytes { 2, 0, 16, 1, 0 }));

    // C is already at its maximum of 16. The check reads the last payload and not the number of
    // sends, so it holds whether or not a step at the limit sends again.
    step (box ("C"), true);
    EXPECT_EQ (sent.calls.back().data, (Bytes { 2, 0, 16, 1, 0 })) << "the user stays within 0 to 16";
}

TEST_F (TriggerCvQuantizeRowsTest, QuantizeBoxesStayInsideTheRowTwoToALine)
{
    useModel (modelJson ({ R"({"type":"quantize","name":"Quant","labels":"A,B,C,D,E"})" }));
    auto row = registryRow ("Quant");
    for (const int width : { 760, 800 })
    {
        SCOPED_TRACE (width);
        // 760 is the width a quantize row starts with, and 800 makes it lay itself out again.
        row->setSize (width, row->rowHeight);
        std::set<int> lines;
        for (auto* label : { "A", "B", "C", "D", "E" })
        {
            auto* box = row->findChildAs<ValueBox> (label);
            EXPECT_TRUE (row->getLocalBounds().contains (box->getBounds())) << label << " " << box->getBounds().toString();
            // Boxes on the same line share a y position and collapse into one entry, so A B, C D
            // and E leave three.
            lines.insert (box->getY());
        }
        EXPECT_EQ (lines.size(), 3u);
    }
}
