/*
 * Checks the rows that give each voice of an instrument its MIDI channel or its note. A channel
 * row holds one list per voice and sends { position, channel } for the voice that changed, while a
 * note row holds one value box per voice and sends the notes of all voices at once. Stored maps
 * are comma-separated strings that updateData() spreads over the controls without sending. Voices
 * are found by name, which decides what happens when a name occurs twice. The last test follows
 * both kinds of row through to the instrument's frames.
 */
#include "settings/VoiceMapRows.h"

#include "settings/GeneralController.h"
#include "support/SettingRowFixture.h"

namespace
{
// The settings differ in voice count to test the layout, and include the edge cases: a name used
// twice, for channels and for notes, and an empty label list that must give no voices.
const char* const voiceMapSettings[] = {
    R"({"type":"voicechanmap","name":"Channels","labels":"Kick,Snare,Clap","pkt":32,"spkt":3})",
    R"({"type":"voicechanmap_qdr","name":"QdrChannels","labels":"Kick,Snare,Clap,Hat"})",
    R"({"type":"voicechanmap_xt318","name":"XtChannels","labels":"Kick,Snare,Clap,Hat,Tom"})",
    R"({"type":"voicechanmap","name":"Twice","labels":"Kick,Kick,Clap","pkt":32})",
    R"({"type":"voicechanmap","name":"Nobody","labels":""})",
    R"({"type":"voicenotemap","name":"Notes","labels":"Kick,Snare,Clap","subtype":2,"pkt":33})",
    R"({"type":"voicenotemap","name":"NotesTwice","labels":"Kick,Kick","subtype":0,"pkt":33})",
};

// Wraps the settings in one device with one function. The device name has to stay the one that the
// last test looks up.
juce::String modelOfVoiceMaps()
{
    juce::StringArray settings;
    for (auto* s : voiceMapSettings)
        settings.add (s);
    return R"({"devices":[{"devicename":"Test Synth","protocol":3,"modelid":["00","01","40"],"cloudmodel":"test"}],)"
           R"("functions":[{"name":"General","type":0,"settings":[)"
           + settings.joinIntoString (",") + "]}]}";
}

// Copies the raw bytes into a vector, so that two messages are compared by content.
std::vector<juce::uint8> bytesOf (const juce::MidiMessage& m)
{
    return { m.getRawData(), m.getRawData() + m.getRawDataSize() };
}
} // namespace

class VoiceMapRowsTest : public SettingRowFixture
{
protected:
    /** Picks a channel index in a voice's list, as the user does. */
    static void chooseChannel (SettingRow& row, const juce::String& voice, int channelIndex)
    {
        auto* voiceList = row.findChildAs<TitleCombobox> (voice);
        ASSERT_NE (voiceList, nullptr) << voice;
        // The list proper is a child of the titled control with the id "combobox1". Synchronous
        // notification makes the send happen before this returns.
        dynamic_cast<juce::ComboBox*> (voiceList->findChildWithID ("combobox1"))->setSelectedItemIndex (channelIndex, juce::sendNotificationSync);
    }

    static void setNote (ValueBox& box, int note)
    {
        // The value has to be in place before the event fires, because the row reads its boxes
        // while handling the event.
        box.value = note;
        box.triggerValueChangeEvent();
    }

    // Lets the tables hold plain ints, since braces alone would not narrow a variable int to a
    // byte.
    static juce::Array<juce::uint8> bytes (std::initializer_list<int> values)
    {
        juce::Array<juce::uint8> out;
        for (int v : values)
            out.add ((juce::uint8) v);
        return out;
    }
};

// Each line is 35 high and takes two voices, rounded up: three and four voices give 70, five give
// 105 and none gives 0. The same rule holds for lists and value boxes.
TEST_F (VoiceMapRowsTest, OneControlPerVoiceTwoToALine)
{
    useModel (modelOfVoiceMaps());
    const struct
    {
        const char* setting;
        int type, voices, rowHeight;
        bool lists;
    } cases[] = {
        { "Channels", 58, 3, 70, true },  { "QdrChannels", 59, 4, 70, true }, { "XtChannels", 60, 5, 105, true },
        { "Nobody", 58, 0, 0, true },     { "Notes", 63, 3, 70, false },
    };
    for (const auto& c : cases)
    {
        auto row = registryRow (c.setting);
        EXPECT_EQ (row->controlType, c.type) << c.setting;
        EXPECT_EQ (row->rowHeight, c.rowHeight) << c.setting;
        EXPECT_EQ (row->getWidth(), 760);
        EXPECT_EQ (row->getHeight(), c.rowHeight);
        // Stops the test on a wrong count, as the loop below indexes up to the expected number of
        // voices.
        ASSERT_EQ (row->ownedComponents.size(), c.voices) << c.setting;
        for (int v = 0; v < c.voices; ++v)
        {
            auto* control = row->ownedComponents[v];
            // The component id is the voice name, and lookups by name depend on it.
            EXPECT_EQ (control->getComponentID(), row->options[v]);
            EXPECT_EQ (control->getParentComponent(), row.get());
            EXPECT_EQ (dynamic_cast<TitleCombobox*> (control) != nullptr, c.lists);
            EXPECT_EQ (dynamic_cast<ValueBox*> (control) != nullptr, ! c.lists);
            EXPECT_EQ (control->getWidth(), 200);
        }
        // The position checks need a third voice, which is the first one on the second line.
        if (c.voices >= 3)
        {
            const auto first = row->ownedComponents[0]->getBounds(), second = row->ownedComponents[1]->getBounds(),
                       third = row->ownedComponents[2]->getBounds();
            EXPECT_EQ (first.getY(), second.getY());
            // With a width of 200 and a gap of 10, the second voice starts 210 to the right of the
            // first.
            EXPECT_EQ (second.getX(), first.getRight() + 10);
            EXPECT_EQ (third.getX(), first.getX());
            EXPECT_GT (third.getY(), first.getBottom());
            EXPECT_GE (first.getX(), 269) << "the voices stand right of the title";
        }
    }
}

TEST_F (VoiceMapRowsTest, AChannelChangeSendsTheVoicesPositionAndChannel)
{
    useModel (modelOfVoiceMaps());
    auto row = registryRow ("Channels");
    const struct
    {
        const char* voice;
        int channelIndex;
        // An initializer_list refers to an array it does not own. The arrays live as long as
        // cases, so the entries are used in place.
        std::initializer_list<int> payload;
    } cases[] = { { "Snare", 9, { 1, 9 } }, { "Kick", 15, { 0, 15 } }, { "Clap", 4, { 2, 4 } } };
    for (const auto& c : cases)
    {
        sent.calls.clear();
        // "Snare" is the second label, so channel index 9 gives { 1, 9 }. Both numbers are
        // zero-based.
        chooseChannel (*row, c.voice, c.channelIndex);
        ASSERT_EQ (sent.calls.size(), 1u) << c.voice;
        EXPECT_EQ (sent.calls[0].packet, 32);
        EXPECT_EQ (sent.calls[0].subPacket, 3);
        EXPECT_EQ (sent.calls[0].data, bytes (c.payload)) << c.voice;
        EXPECT_TRUE (sent.calls[0].text.isEmpty());
    }

    // Without a callback the list must still take the new choice and merely send nothing.
    row->sendValue = nullptr;
    sent.calls.clear();
    chooseChannel (*row, "Kick", 2);
    EXPECT_TRUE (sent.calls.empty()) << "no callback, no send";
    EXPECT_EQ (row->findChildAs<TitleCombobox> ("Kick")->value, 2);
}

TEST_F (VoiceMapRowsTest, ANoteChangeSendsEveryVoicesNote)
{
    useModel (modelOfVoiceMaps());
    auto row = registryRow ("Notes");
    // Fills all three boxes first, so the later payload shows that unchanged voices go along:
    // changing the third from 0 to 40 gives { 36, 38, 40 }.
    nodeFor ("Notes").setProperty ("value", "36,38,0", nullptr);
    row->updateData();
    EXPECT_TRUE (sent.calls.empty());

    setNote (*row->findChildAs<ValueBox> ("Clap"), 40);
    ASSERT_EQ (sent.calls.size(), 1u);
    EXPECT_EQ (sent.calls[0].packet, 33);
    EXPECT_EQ (sent.calls[0].subPacket, -1);
    EXPECT_EQ (sent.calls[0].data, bytes ({ 36, 38, 40 }));
}

TEST_F (VoiceMapRowsTest, ANoteAboveTheDataRangeIsShownButNeverSentAsAByteAbove7F)
{
    useModel (modelOfVoiceMaps());
    auto row = registryRow ("Notes");
    // One value above and one below the range of a MIDI data byte, 0 to 127, placed in voices that
    // the user does not touch.
    nodeFor ("Notes").setProperty ("value", "200,38,-3", nullptr);
    row->updateData();
    EXPECT_EQ (row->findChildAs<ValueBox> ("Kick")->value, 200) << "read-back does not clamp";
    EXPECT_EQ (row->findChildAs<ValueBox> ("Clap")->value, -3);

    // Changing a neighbour sends the stored 200 and -3 as well. They are limited at that point to
    // 127 and 0, because a byte above 0x7F would be read as a status byte inside the message.
    setNote (*row->findChildAs<ValueBox> ("Snare"), 39);
    ASSERT_EQ (sent.calls.size(), 1u);
    EXPECT_EQ (sent.calls[0].data, bytes ({ 127, 39, 0 }));
}

TEST_F (VoiceMapRowsTest, TheReadBackShowsTheMapWithoutSending)
{
    useModel (modelOfVoiceMaps());
    auto channels = registryRow ("Channels");
    auto notes = registryRow ("Notes");
    // The order of the cases matters. "16,2,1" expects 3 for the first voice, the choice left by
    // the case before it. Empty and missing fields show 0, a fourth field is ignored, "x7" reads
    // as 0 and "40abc" as its leading number 40.
    const struct
    {
        SettingRow* row;
        const char* value;
        std::initializer_list<int> shown;
    } cases[] = {
        { channels.get(), "9,9", { 9, 9, 0 } },
        { channels.get(), "3,,15,7", { 3, 0, 15 } },
        { channels.get(), "16,2,1", { 3, 2, 1 } }, // 16 is outside the list: the list keeps its choice
        { notes.get(), "12,x7,40abc", { 12, 0, 40 } },
        { notes.get(), "", { 0, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        nodeFor (c.row->setting->name).setProperty ("value", c.value, nullptr);
        c.row->updateData();
        int p = 0;
        for (int expected : c.shown)
        {
            auto* control = c.row->findChild (c.row->options[p++]);
            // The two kinds of row hold different controls, so the row decides which cast applies.
            const int shown = c.row == channels.get() ? dynamic_cast<TitleCombobox*> (control)->value
                                                      : dynamic_cast<ValueBox*> (control)->value;
            // p has already moved on, so the message counts voices from one.
            EXPECT_EQ (shown, expected) << c.value << " voice " << p;
        }
    }
    pump();
    EXPECT_TRUE (sent.calls.empty());
}

TEST_F (VoiceMapRowsTest, AVoiceNameUsedTwiceAnswersForBothPositions)
{
    useModel (modelOfVoiceMaps());
    auto channels = registryRow ("Twice");
    ASSERT_EQ (channels->ownedComponents.size(), 3);
    // The controls are taken by index, since a lookup by name would give the first "Kick" both
    // times.
    auto* firstKick = dynamic_cast<TitleCombobox*> (channels->ownedComponents[0]);
    auto* secondKick = dynamic_cast<TitleCombobox*> (channels->ownedComponents[1]);

    dynamic_cast<juce::ComboBox*> (firstKick->findChildWithID ("combobox1"))->setSelectedItemIndex (4, juce::sendNotificationSync);
    ASSERT_EQ (sent.calls.size(), 1u);
    // One change sends a pair for each position with that name: position 0 on channel 4, then
    // position 1 on channel 4.
    EXPECT_EQ (sent.calls[0].data, bytes ({ 0, 4, 1, 4 }));

    dynamic_cast<juce::ComboBox*> (secondKick->findChildWithID ("combobox1"))->setSelectedItemIndex (6, juce::sendNotificationSync);
    EXPECT_EQ (sent.calls.size(), 1u) << "a list without a position of its own sends no empty message";

    auto notes = registryRow ("NotesTwice");
    auto* firstNote = dynamic_cast<ValueBox*> (notes->ownedComponents[0]);
    auto* secondNote = dynamic_cast<ValueBox*> (notes->ownedComponents[1]);
    // Both fields are written to the first box, 50 and then 60, so it ends at 60 and the second
    // box keeps its 0.
    nodeFor ("NotesTwice").setProperty ("value", "50,60", nullptr);
    notes->updateData();
    EXPECT_EQ (firstNote->value, 60) << "the first field answers for both positions";
    EXPECT_EQ (secondNote->value, 0);
    sent.calls.clear();
    // Sending looks the boxes up by name as well. Both positions read 60 from the first box, and
    // the 70 typed into the second does not appear.
    setNote (*secondNote, 70);
    ASSERT_EQ (sent.calls.size(), 1u);
    EXPECT_EQ (sent.calls[0].data, bytes ({ 60, 60 }));
}

TEST_F (VoiceMapRowsTest, ChangesReachTheInstrumentAsOneFrameEach)
{
    writeModel ("test", modelOfVoiceMaps());
    load();
    SimulatedInstrument synth (rig.ports, core->getDeviceByName ("Test Synth"));
    ASSERT_TRUE (connect());
    // Drops whatever was exchanged while connecting, so the count below covers the two changes
    // alone.
    synth.received.clear();

    auto channels = registryRow ("Twice");
    auto notes = registryRow ("Notes");
    // Replaces the recording callback with the function that passes the values on to the
    // instrument.
    channels->sendValue = notes->sendValue = GeneralController::setOneParameter;

    chooseChannel (*channels, "Clap", 9);
    // The 200 checks that the limit of 127 also holds on the wire, and the read-back must not add
    // a frame.
    nodeFor ("Notes").setProperty ("value", "200,38,0", nullptr);
    notes->updateData();
    setNote (*notes->findChildAs<ValueBox> ("Clap"), 40);
    // Lets the queued messages reach the simulated instrument before they are counted.
    rig.settle();

    ASSERT_EQ (synth.received.size(), 2u);
    EXPECT_EQ (bytesOf (synth.received[0]), bytesOf (synth.frame (32, { 2, 9 })));
    EXPECT_EQ (bytesOf (synth.received[1]), bytesOf (synth.frame (33, { 127, 38, 40 })));
}
