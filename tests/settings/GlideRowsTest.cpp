/*
 * Drives the glide switch row and the glide time row through their controls and checks what they
 * send and show. The first three tests catch the packets handed to the page and read them with
 * takeSent or sent.calls; the last two connect a simulated instrument and compare the MIDI bytes
 * it received. Each test loads glideModel first, since rows and value nodes are looked up by
 * setting name. Device values go the other way: a test writes them to a node, calls updateData,
 * and expects the controls to follow without sending.
 */
#include "settings/GlideRows.h"

#include "settings/GeneralPanel.h"
#include "widgets/SegmentedControl.h"
#include "support/CountingPage.h"
#include "support/RowFamilyFixture.h"

namespace
{
// The settings depend on one another: the time row's slider reads its value from the midi_cc node,
// and its control change takes the channel from the channel node.
const char* const glideSettings[] = {
    R"({"type":"glide","name":"Glide","title":"Glide:","pkt":9,"spkt":1})",
    R"({"type":"nv2_glide","name":"Glide Time","pkt":12,"spkt":2,"min":0,"max":200})",
    R"({"type":"channel","name":"channel","subtype":6})",
    R"({"type":"midi_cc","name":"midi_cc"})",
};

juce::String glideModel()
{
    // The 4 is the length of glideSettings passed by hand, so an added setting stays out of the
    // model until this count is raised.
    return R"({"devices":[{"devicename":"Test Synth","protocol":3,"modelid":["00","01","40"],"cloudmodel":"test"}],)"
           R"("functions":[{"name":"General","type":0,"settings":[)"
           + juce::StringArray (glideSettings, 4).joinIntoString (",") + "]}]}";
}
} // namespace

class GlideRowsTest : public RowFamilyFixture
{
protected:
    /** The control changes the core sent straight to the instrument. */
    std::vector<std::vector<juce::uint8>> controlChanges (const SimulatedInstrument& synth)
    {
        // Other message kinds are dropped here, so a test that must rule them out has to check the
        // size of synth.received as well.
        std::vector<std::vector<juce::uint8>> changes;
        for (const auto& m : synth.received)
            if (m.isController())
                changes.push_back (wireBytes (m));
        return changes;
    }
};

TEST_F (GlideRowsTest, GlideAndLegatoAreSubPackets4And5AndTheLegatoLineFollowsGlide)
{
    useModel (glideModel());
    CountingPage<GeneralPanel> page;
    auto row = registryRow ("Glide");
    page.addAndMakeVisible (*row);
    EXPECT_EQ (row->controlType, 31);
    EXPECT_EQ (row->rowHeight, 70);
    EXPECT_EQ (row->getBounds().getWidth(), 760);
    ASSERT_NE (row->comboView1, nullptr);
    EXPECT_NE (dynamic_cast<SegmentedControl*> (row->comboView1), nullptr);
    EXPECT_EQ (row->findChild ("glide"), row->comboBox.get());
    EXPECT_EQ (row->findChild ("legatoglide"), row->secondComboBox.get());

    struct Case
    {
        const char* list;
        int index;
        int subPacket;
        bool legatoShown;
        int height;
    };
    // The cases run in order on one row, each starting from the state the last one left. Glide off
    // hides the legato list and halves the height to 35; a choice in the hidden list still sends
    // sub-packet 5, and glide on brings back 70.
    const Case cases[] = {
        { "legatoglide", 1, 5, true, 70 },
        { "glide", 1, 4, true, 70 },
        { "glide", 0, 4, false, 35 },
        { "legatoglide", 0, 5, false, 35 }, // the hidden legato list changes no height
        { "glide", 1, 4, true, 70 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.list) + " " + juce::String (c.index));
        const int layoutsBefore = page.layouts;
        choose (*row, c.list, c.index);
        const auto calls = takeSent();
        ASSERT_EQ (calls.size(), 1u);
        EXPECT_EQ (calls[0].packet, 9);
        EXPECT_EQ (calls[0].subPacket, c.subPacket);
        // The single data byte is the chosen index, so glide index 1 goes out as packet 9,
        // sub-packet 4, data 1.
        EXPECT_EQ (calls[0].data, Bytes { (juce::uint8) c.index });
        EXPECT_EQ (row->comboView1->isVisible(), c.legatoShown);
        EXPECT_EQ (row->findChild ("legato glide:")->isVisible(), c.legatoShown);
        EXPECT_EQ (row->rowHeight, c.height);
        EXPECT_EQ (row->getHeight(), c.height);
        // A glide choice must lay the page out again even when the height stays 70, as in the
        // second case; a legato choice must not.
        EXPECT_EQ (page.layouts > layoutsBefore, juce::String (c.list) == "glide") << "the page restacks";
    }
}

TEST_F (GlideRowsTest, GlideReadBackShowsBothListsAndSendsNothing)
{
    useModel (glideModel());
    auto row = registryRow ("Glide");
    auto node = nodeFor ("Glide");

    // The two switches read back from properties of their own, not from the plain "value" that the
    // time row uses.
    node.setProperty ("valueglide", 1, nullptr);
    node.setProperty ("valuelegato", 1, nullptr);
    row->updateData();
    EXPECT_EQ (row->comboBox->getSelectedItemIndex(), 1);
    EXPECT_EQ (row->secondComboBox->getSelectedItemIndex(), 1);
    EXPECT_TRUE (row->comboView1->isVisible());
    EXPECT_EQ (row->rowHeight, 70);

    // Both stored values drop to 0, but with glide off the legato list is hidden and is not
    // updated from its value.
    node.setProperty ("valueglide", 0, nullptr);
    node.setProperty ("valuelegato", 0, nullptr);
    row->updateData();
    EXPECT_EQ (row->comboBox->getSelectedItemIndex(), 0);
    EXPECT_EQ (row->secondComboBox->getSelectedItemIndex(), 1) << "a hidden legato list keeps its selection";
    EXPECT_FALSE (row->comboView1->isVisible());
    EXPECT_FALSE (row->findChild ("legato glide:")->isVisible());
    EXPECT_EQ (row->rowHeight, 35);
    // Pending messages run first, so a send that was merely posted would be caught by the check
    // below.
    pump();
    EXPECT_TRUE (sent.calls.empty());

    auto time = registryRow ("Glide Time");
    // The call asks for the reduced height on a row of another control type, which must keep its
    // 30.
    GlideRows::updateGlideRowHeight (*time, false);
    EXPECT_EQ (time->rowHeight, 30) << "only the glide switches change height";
}

TEST_F (GlideRowsTest, GlideTimeSwitchEnablesTheSliderAndReadsBack)
{
    useModel (glideModel());
    auto row = registryRow ("Glide Time");
    EXPECT_EQ (row->controlType, 109);
    EXPECT_EQ (row->rowHeight, 30);
    ASSERT_NE (row->slider, nullptr);
    EXPECT_EQ (row->findChild ("myComboBox"), row->comboBox.get());
    EXPECT_EQ (row->slider->getMaximum(), 200.0);

    // Three actions follow but two packets: the switch sends 1 and then 0, while the slider move
    // between them goes out as a control change and not through the page.
    choose (*row, "myComboBox", 1);
    EXPECT_TRUE (row->slider->isEnabled());
    row->slider->setValue (64, juce::sendNotificationSync);
    choose (*row, "myComboBox", 0);
    EXPECT_FALSE (row->slider->isEnabled());
    const auto calls = takeSent();
    ASSERT_EQ (calls.size(), 2u) << "the glide time goes to the instrument directly";
    EXPECT_EQ (calls[0].packet, 12);
    EXPECT_EQ (calls[0].subPacket, 2);
    EXPECT_EQ (calls[0].data, Bytes { 1 });
    EXPECT_EQ (calls[1].data, Bytes { 0 });

    // The switch takes its state from the row's own node and the slider its position from the
    // midi_cc node, hence two nodes for one row.
    nodeFor ("Glide Time").setProperty ("value", 1, nullptr);
    nodeFor ("midi_cc").setProperty ("value", 77, nullptr);
    row->updateData();
    EXPECT_EQ (row->comboBox->getSelectedItemIndex(), 1);
    EXPECT_TRUE (row->slider->isEnabled());
    EXPECT_EQ (row->slider->getValue(), 77.0);
    pump();
    EXPECT_TRUE (sent.calls.empty());
}

TEST_F (GlideRowsTest, GlideTimeIsControlChange5OnTheReceiveChannel)
{
    auto synth = connectTo (glideModel());
    auto row = wireRow ("Glide Time");
    row->sendValue = nullptr; // the control change does not go through the page
    auto channel = nodeFor ("channel");

    struct Case
    {
        juce::var channel;
        double value;
        std::vector<juce::uint8> message;
    };
    // The first byte is 0xB0 plus the stored channel, so 2 gives 0xB2 and 15 gives 0xBF. Adding 16
    // would give 0xC0, the program change status, so 16 and above fall back to 0xB0, as does a
    // missing channel.
    const Case cases[] = {
        { 2, 64, { 0xB2, 0x05, 0x40 } },
        { {}, 64, { 0xB0, 0x05, 0x40 } },
        { 15, 1, { 0xBF, 0x05, 0x01 } },
        { 16, 3, { 0xB0, 0x05, 0x03 } },   // "All" is no channel: channel 1, never a program change
        { 17, 4, { 0xB0, 0x05, 0x04 } },
        { 0, 200, { 0xB0, 0x05, 0x7F } },  // a value past 127 is kept to 127
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.channel.toString() + " " + juce::String (c.value));
        if (c.channel.isVoid())
            channel.removeProperty ("valuein", nullptr);
        else
            channel.setProperty ("valuein", c.channel, nullptr);
        // The slider is silently set to 0 first because setting an unchanged value notifies
        // nobody: the first two cases both use 64, and the second would send nothing.
        row->slider->setValue (0, juce::dontSendNotification);
        synth->received.clear();
        row->slider->setValue (c.value, juce::sendNotificationSync);
        pump();
        const auto changes = controlChanges (*synth);
        ASSERT_EQ (changes.size(), 1u);
        EXPECT_EQ (changes[0], c.message);
        // The filtered list cannot show other kinds of message, so the full count proves the
        // control change came alone.
        EXPECT_EQ (synth->received.size(), 1u);
    }
}

TEST_F (GlideRowsTest, GlideSwitchOnTheWire)
{
    auto synth = connectTo (glideModel());
    auto row = wireRow ("Glide");
    choose (*row, "glide", 1);
    choose (*row, "legatoglide", 1);
    choose (*row, "glide", 0);
    // Three choices make exactly three frames: turning glide off sends its own sub-packet 4 and no
    // reset for the legato list it hides.
    ASSERT_EQ (synth->received.size(), 3u);
    EXPECT_EQ (wireBytes (synth->received[0]), wireBytes (synth->frame (9, { 4, 1 })));
    EXPECT_EQ (wireBytes (synth->received[1]), wireBytes (synth->frame (9, { 5, 1 })));
    EXPECT_EQ (wireBytes (synth->received[2]), wireBytes (synth->frame (9, { 4, 0 })));
}
