/*
 * Drives four kinds of small rows, two note lists, an amount with two toggles and a set of bit
 * switches, in both directions. User actions must give the right payload and packet number, while
 * a value written to the setting's node and read with updateData() must change the controls and
 * send nothing. Most tests look at the recorded calls in sent; the last one connects a simulated
 * instrument and compares whole messages.
 */
#include "settings/SplitZeroVoltRows.h"

#include "settings/GeneralController.h"
#include "support/SettingRowFixture.h"

namespace
{
// The "pkt" numbers 40 to 43 are the packets the sends are expected to carry. The range of "Kill"
// goes up to 200, above what a 7-bit data byte can hold, which the last test needs.
juce::String modelOfSmallRows()
{
    return R"({"devices":[{"devicename":"Test Synth","protocol":3,"modelid":["00","01","40"],"cloudmodel":"test"}],)"
           R"("functions":[{"name":"General","type":0,"settings":[)"
           R"({"type":"splitvalue","name":"Split","pkt":40},)"
           R"({"type":"zerovolts","name":"Zero","pkt":41},)"
           R"({"type":"randhat","name":"Hat","pkt":42},)"
           R"({"type":"decaykill","name":"Kill","pkt":43,"min":0,"max":200}]}]})";
}

std::vector<juce::uint8> bytesOf (const juce::MidiMessage& m)
{
    return { m.getRawData(), m.getRawData() + m.getRawDataSize() };
}

// Takes plain ints and narrows them here, so expected payloads can be written without casts.
juce::Array<juce::uint8> bytes (std::initializer_list<int> values)
{
    juce::Array<juce::uint8> out;
    for (int v : values)
        out.add ((juce::uint8) v);
    return out;
}
} // namespace

class SplitZeroVoltRowsTest : public SettingRowFixture
{
protected:
    void SetUp() override { useModel (modelOfSmallRows()); }

    void click (juce::Button& button)
    {
        button.triggerClick();
        pump();
    }

    /** The payloads sent so far, in order. */
    std::vector<juce::Array<juce::uint8>> payloads() const
    {
        std::vector<juce::Array<juce::uint8>> out;
        for (const auto& call : sent.calls)
            out.push_back (call.data);
        return out;
    }

    // Switch IDs count from 0, though the titles count from 1: "mySwitch0" is titled "Ch1". The
    // switch must exist, since the result is dereferenced.
    static CustomSwitch& switchOf (SettingRow& row, int i)
    {
        return *row.findChildAs<CustomSwitch> ("mySwitch" + juce::String (i));
    }
};

TEST_F (SplitZeroVoltRowsTest, NoteRowsSendTheNoteAndTheirDefault)
{
    auto split = registryRow ("Split");
    auto zero = registryRow ("Zero");
    pump();
    EXPECT_EQ (split->controlType, 83);
    EXPECT_EQ (zero->controlType, 84);
    for (auto* row : { split.get(), zero.get() })
    {
        EXPECT_EQ (row->comboBox->getComponentID(), "splitvalue");
        EXPECT_EQ (row->comboBox->getNumItems(), 128);
        EXPECT_TRUE (row->comboBox->isVisible());
        EXPECT_EQ (row->rowHeight, 30);
    }
    // The two rows name notes one octave apart. In the split list number 60 is C3 and 127 is G8;
    // in the zero-volt list 127 is G9, so its C2 is number 36, the value its button sends below.
    EXPECT_EQ (split->comboBox->getText(), "C-2");
    EXPECT_EQ (split->comboBox->getItemText (60), "C3");
    EXPECT_EQ (split->comboBox->getItemText (127), "G8");
    EXPECT_EQ (zero->comboBox->getText(), "C2") << "a new zero-volt row shows C2";
    EXPECT_EQ (zero->comboBox->getItemText (127), "G9");
    EXPECT_EQ (split->firstButton->getButtonText(), "Default");
    EXPECT_EQ (zero->firstButton->getButtonText(), "default");
    EXPECT_TRUE (sent.calls.empty());

    split->comboBox->setSelectedItemIndex (61, juce::sendNotificationSync);
    EXPECT_EQ (split->comboBox->getText(), "C#3");
    click (*split->firstButton);
    EXPECT_EQ (split->comboBox->getText(), "C3");
    EXPECT_EQ (payloads(), (std::vector<juce::Array<juce::uint8>> { bytes ({ 61 }), bytes ({ 60 }) }))
        << "Default shows C3 without a second send";
    EXPECT_EQ (sent.calls[0].packet, 40);

    // "default" sends at once and again through the notification when the choice changed.
    const struct
    {
        int shown;
        size_t sends;
    } cases[] = { { 40, 2 }, { 36, 1 } };
    for (const auto& c : cases)
    {
        // The choice is set silently, so just the button's sends are counted. From 40 the button
        // changes the list to 36, which adds the second send; from 36 nothing changes and one send
        // remains.
        zero->comboBox->setSelectedItemIndex (c.shown, juce::dontSendNotification);
        sent.calls.clear();
        click (*zero->firstButton);
        EXPECT_EQ (sent.calls.size(), c.sends) << "shown " << c.shown;
        for (const auto& call : sent.calls)
            EXPECT_EQ (call.data, bytes ({ 36 }));
        EXPECT_EQ (zero->comboBox->getText(), "C2");
    }
}

TEST_F (SplitZeroVoltRowsTest, NoteReadBackSelectsWithoutSending)
{
    auto split = registryRow ("Split");
    // Values outside 0 to 127 clear the selection instead of keeping the old note. The 127 at the
    // end shows that the list recovers, and leaves a note selected for the step after the loop.
    const struct
    {
        int value;
        const char* shown;
    } cases[] = { { 61, "C#3" }, { 0, "C-2" }, { 130, "" }, { -1, "" }, { 127, "G8" } };
    for (const auto& c : cases)
    {
        nodeFor ("Split").setProperty ("value", c.value, nullptr);
        split->updateData();
        EXPECT_EQ (split->comboBox->getText(), c.shown) << c.value;
    }
    pump();
    EXPECT_TRUE (sent.calls.empty());

    // ID 0 means no selection in a ComboBox. The notification does fire here, as G8 was selected,
    // so the row itself must hold back the send.
    split->comboBox->setSelectedId (0, juce::sendNotificationSync);
    EXPECT_TRUE (sent.calls.empty()) << "no note, nothing to send";
}

TEST_F (SplitZeroVoltRowsTest, RandomHatSendsZeroOrTheAmount)
{
    auto hat = registryRow ("Hat");
    ASSERT_EQ (hat->toggleButtons.size(), 2);
    auto& disable = *hat->toggleButtons[0];
    auto& enable = *hat->toggleButtons[1];
    auto* amount = hat->findChildAs<ValueBox> ("vb");
    ASSERT_NE (amount, nullptr);
    EXPECT_EQ (disable.getButtonText(), "Disable");
    EXPECT_FALSE (disable.getToggleState() || enable.getToggleState()) << "no toggle starts on";

    // Setting the amount while "Enable" is off sends nothing. Enabling then sends 20 and disabling
    // sends 0. The amount set to 0 while disabled goes out with the next enable, and the value
    // event sends 99, which makes four payloads.
    amount->setValue (20);
    click (enable);
    EXPECT_TRUE (amount->isEnabled());
    click (disable);
    EXPECT_FALSE (amount->isEnabled());
    amount->setValue (0);
    click (enable);
    amount->value = 99;
    amount->triggerValueChangeEvent();
    EXPECT_EQ (payloads(), (std::vector<juce::Array<juce::uint8>> { bytes ({ 20 }), bytes ({ 0 }), bytes ({ 0 }), bytes ({ 99 }) }))
        << "one send per change of choice";
    EXPECT_EQ (sent.calls[0].packet, 42);

    sent.calls.clear();
    // Zero reads back as "Disable" and any other value here as "Enable" with that amount. After
    // 45, a 0 switches the toggles but the box still shows 45.
    const struct
    {
        int value;
        bool enabled;
        int shown;
    } cases[] = { { 45, true, 45 }, { 0, false, 45 }, { 7, true, 7 } };
    for (const auto& c : cases)
    {
        nodeFor ("Hat").setProperty ("value", c.value, nullptr);
        hat->updateData();
        EXPECT_EQ (enable.getToggleState(), c.enabled) << c.value;
        EXPECT_EQ (disable.getToggleState(), ! c.enabled) << c.value;
        EXPECT_EQ (amount->isEnabled(), c.enabled);
        EXPECT_EQ (amount->value, c.shown) << "\"Disable\" leaves the number";
    }
    pump();
    EXPECT_TRUE (sent.calls.empty());
}

TEST_F (SplitZeroVoltRowsTest, BitSwitchesSendTheirMask)
{
    auto kill = registryRow ("Kill");
    EXPECT_EQ (kill->controlType, 105);
    ASSERT_EQ (kill->switches.size(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (switchOf (*kill, i).getTitle(), "Ch" + juce::String (i + 1));
        EXPECT_EQ (switchOf (*kill, i).getName(), "CustomSwitch");
    }

    // Switch i stands for bit i, and each click sends the whole mask: switch 0 gives 1, adding
    // switch 2 gives 1 + 4 = 5, and turning them off again gives 1 and then 0.
    click (switchOf (*kill, 0));
    click (switchOf (*kill, 2));
    click (switchOf (*kill, 2));
    click (switchOf (*kill, 0));
    EXPECT_EQ (payloads(), (std::vector<juce::Array<juce::uint8>> { bytes ({ 1 }), bytes ({ 5 }), bytes ({ 1 }), bytes ({ 0 }) }));
    EXPECT_EQ (sent.calls[0].packet, 43);

    sent.calls.clear();
    // 10 is 8 + 2, so switches 1 and 3 must be on and the other two off.
    nodeFor ("Kill").setProperty ("value", 10, nullptr);
    kill->updateData();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (switchOf (*kill, i).getToggleState(), i == 1 || i == 3) << i;
    EXPECT_EQ (kill->slider->getValue(), 0.0) << "the number box is not read back";
    pump();
    EXPECT_TRUE (sent.calls.empty());
}

TEST_F (SplitZeroVoltRowsTest, TheRowsReachTheInstrument)
{
    SimulatedInstrument synth (rig.ports, core->getDeviceByName ("Test Synth"));
    // The fixture's controller is dropped before connecting, and general is cleared with it so
    // that it does not keep pointing at a deleted object.
    core->generalController.reset();
    general = nullptr;
    ASSERT_TRUE (connect());
    synth.received.clear();

    auto split = registryRow ("Split");
    auto kill = registryRow ("Kill");
    // With no callback, the number box sends a three-byte message of its own: 64 goes out as 0x40,
    // and 200 is held to 0x7F. The callback is put back before the switches are clicked, so their
    // masks 1 and 5 travel as frames of packet 43.
    kill->sendValue = nullptr;
    split->sendValue = GeneralController::setOneParameter;

    split->comboBox->setSelectedItemIndex (61, juce::sendNotificationSync);
    kill->slider->setValue (64, juce::sendNotificationSync);
    kill->slider->setValue (200, juce::sendNotificationSync);
    kill->sendValue = GeneralController::setOneParameter;
    click (switchOf (*kill, 0));
    click (switchOf (*kill, 2));
    rig.settle();

    // The order matters as much as the count, because the messages are compared one by one in the
    // order in which the controls were moved.
    ASSERT_EQ (synth.received.size(), 5u);
    EXPECT_EQ (bytesOf (synth.received[0]), bytesOf (synth.frame (40, { 61 })));
    EXPECT_EQ (bytesOf (synth.received[1]), (std::vector<juce::uint8> { 0xB0, 0x50, 0x40 })) << "without a send callback";
    EXPECT_EQ (bytesOf (synth.received[2]), (std::vector<juce::uint8> { 0xB0, 0x50, 0x7F })) << "a data byte stays below 80";
    EXPECT_EQ (bytesOf (synth.received[3]), bytesOf (synth.frame (43, { 1 })));
    EXPECT_EQ (bytesOf (synth.received[4]), bytesOf (synth.frame (43, { 5 })));
}
