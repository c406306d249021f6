/*
 * Checks three kinds of setting row built from JSON: pitch bend, modulation wheel and MIDI CC. A
 * change in a row's control goes out as data bytes with a packet number, which most tests read
 * from sent.calls; the last one looks at what a simulated instrument received. In the other
 * direction a value is put on the setting's node and updateData() shows it, which must not send
 * anything back. pump() runs the queued messages in between.
 */
#include "settings/SettingRow.h"

#include "widgets/SegmentedControl.h"
#include "support/ConnectedRowFixture.h"

using Bytes = juce::Array<juce::uint8>;

namespace
{
// SetUp picks these entries by position, so a new one has to be listed there as well. Bend3 has a
// minimum above 0, and Odd has values that are not plain data bytes.
const char* const performanceSettings[] = {
    R"({"type":"pitchbend","name":"Bend","min":0,"max":12,"pkt":60})",
    R"({"type":"pitchbend","name":"Bend3","min":3,"max":24,"pkt":61})",
    R"({"type":"modulation_wheel","name":"Wheel","pkt":62,
        "key_value":[{"name":"Off","value":0},{"name":"CC1","value":1},{"name":"CC2","value":2}]})",
    R"({"type":"modulation_wheel","name":"Odd","pkt":63,
        "key_value":[{"name":"A","value":"x"},{"name":"B","value":"300"},{"name":"C","value":"7 steps"},
                     {"name":"D","value":"-1"},{"name":"E","value":"127"}]})",
    R"({"type":"midi_cc","name":"Glide Time","pkt":-1})",
};
} // namespace

class PitchBendWheelCcRowsTest : public ConnectedRowFixture
{
protected:
    void SetUp() override
    {
        useModel (modelJson ({ performanceSettings[0], performanceSettings[1], performanceSettings[2],
                               performanceSettings[3], performanceSettings[4] }));
    }

    void click (SettingRow& row, const char* toggle)
    {
        auto* button = row.findChildAs<juce::ToggleButton> (toggle);
        ASSERT_NE (button, nullptr) << toggle;
        // triggerClick() posts the click instead of running it, so pump() has to follow before a
        // result can be checked.
        button->triggerClick();
        pump();
    }

    static SegmentedControl* segmentsOf (SettingRow& row)
    {
        for (auto* c : row.ownedComponents)
            if (auto* s = dynamic_cast<SegmentedControl*> (c))
                return s;
        return nullptr;
    }
};

TEST_F (PitchBendWheelCcRowsTest, PitchBendSendsSemitonesAndMode)
{
    auto row = registryRow ("Bend");
    EXPECT_EQ (row->controlType, 100);
    EXPECT_EQ (row->rowHeight, 70);
    ASSERT_NE (row->slider, nullptr);
    EXPECT_EQ (row->findChild ("pitchbend2"), row->slider.get());
    EXPECT_FALSE (row->slider->isTextBoxEditable());
    EXPECT_TRUE (row->slider->isEnabled());
    EXPECT_EQ (row->slider->getMaximum(), 12.0);

    row->slider->setValue (2, juce::sendNotificationSync);
    ASSERT_EQ (sent.calls.size(), 1u);
    // The first byte is the number of semitones, the second the mode: 1 when the range can be set,
    // 0 when the slider is disabled. With neither toggle on, mode 1 is sent.
    EXPECT_EQ (sent.calls[0].data, (Bytes { 2, 1 })) << "no mode is on before a read-back";

    click (*row, "pitchbend0");
    EXPECT_FALSE (row->slider->isEnabled());
    ASSERT_EQ (sent.calls.size(), 2u) << "the toggle turning off does not send";
    // A change of mode sends the semitones along, so the 2 goes out even though the slider is now
    // disabled.
    EXPECT_EQ (sent.calls[1].data, (Bytes { 2, 0 }));

    click (*row, "pitchbend1");
    EXPECT_TRUE (row->slider->isEnabled());
    ASSERT_EQ (sent.calls.size(), 3u);
    EXPECT_EQ (sent.calls[2].data, (Bytes { 2, 1 }));

    row->slider->setValue (12, juce::sendNotificationSync);
    ASSERT_EQ (sent.calls.size(), 4u);
    EXPECT_EQ (sent.calls[3].data, (Bytes { 12, 1 }));
    EXPECT_EQ (sent.calls[3].packet, 60);
}

TEST_F (PitchBendWheelCcRowsTest, PitchBendReadBackShowsModeAndSemitones)
{
    struct Case
    {
        int mode, value;
        bool settable;
    };
    auto row = registryRow ("Bend");
    // Mode 5 is neither of the two toggles' values and shows like mode 1. The slider takes the
    // reported value in mode 0 too, although it cannot be moved there.
    for (const auto& c : { Case { 0, 7, false }, Case { 1, 3, true }, Case { 5, 12, true } })
    {
        SCOPED_TRACE (c.mode);
        nodeFor ("Bend").setProperty ("valuemode", c.mode, nullptr);
        nodeFor ("Bend").setProperty ("value", c.value, nullptr);
        row->updateData();
        EXPECT_EQ (row->toggleButtons[1]->getToggleState(), c.settable);
        EXPECT_EQ (row->toggleButtons[0]->getToggleState(), ! c.settable);
        EXPECT_EQ (row->slider->isEnabled(), c.settable);
        EXPECT_EQ ((int) row->slider->getValue(), c.value);
    }
    pump();
    EXPECT_TRUE (sent.calls.empty());

    EXPECT_EQ ((int) registryRow ("Bend3")->slider->getValue(), 3) << "the range's minimum when that is above 0";
}

TEST_F (PitchBendWheelCcRowsTest, ModulationWheelSendsTheChoicesNumber)
{
    auto row = registryRow ("Wheel");
    EXPECT_EQ (row->controlType, 85);
    EXPECT_EQ (row->findChild ("modulation_wheel"), row->comboBox.get());
    auto* segments = segmentsOf (*row);
    ASSERT_NE (segments, nullptr) << "three choices show as segments";

    segments->onSelect (2);
    pump();
    ASSERT_EQ (sent.calls.size(), 1u);
    EXPECT_EQ (sent.calls[0].data, (Bytes { 2 }));
    EXPECT_EQ (sent.calls[0].packet, 62);

    struct Case
    {
        int position;
        // The data expected; empty means that no message may go out, so 300 and -1 are dropped,
        // not clamped.
        std::vector<int> sent;
    };
    // Values: "x" reads 0, "300" is beyond a data byte, "7 steps" starts with 7, "-1" is below one.
    const Case cases[] = { { 2, { 7 } }, { 0, { 0 } }, { 1, {} }, { 3, {} }, { 4, { 127 } } };
    auto odd = registryRow ("Odd");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.position);
        sent.calls.clear();
        odd->comboBox->setSelectedItemIndex (c.position, juce::sendNotificationSync);
        ASSERT_EQ (sent.calls.size(), c.sent.size());
        if (! c.sent.empty())
        {
            EXPECT_EQ (sent.calls[0].data, (Bytes { (juce::uint8) c.sent[0] }));
        }
    }
}

TEST_F (PitchBendWheelCcRowsTest, ModulationWheelReadBackSelectsTheStoredNumber)
{
    auto row = registryRow ("Wheel");
    auto* segments = segmentsOf (*row);
    // 5 is not among the choices, so the row falls back to position 0. The segments have to show
    // the same position as the combo box.
    for (const auto& [stored, position] : { std::pair { 1, 1 }, std::pair { 2, 2 }, std::pair { 5, 0 } })
    {
        SCOPED_TRACE (stored);
        nodeFor ("Wheel").setProperty ("value", stored, nullptr);
        row->updateData();
        pump();
        EXPECT_EQ (row->comboBox->getSelectedItemIndex(), position);
        EXPECT_EQ (segments->selectedIndex, position);
    }
    EXPECT_TRUE (sent.calls.empty());
}

TEST_F (PitchBendWheelCcRowsTest, MidiCcTakesNoRoomAndNeverSends)
{
    auto row = registryRow ("Glide Time");
    EXPECT_EQ (row->controlType, 107);
    EXPECT_EQ (row->rowHeight, 0);
    // With no child there is no control that could cause a send, and a read-back has nothing to
    // update.
    EXPECT_EQ (row->getNumChildComponents(), 0);
    row->updateData();
    pump();
    EXPECT_TRUE (sent.calls.empty());
}

TEST_F (PitchBendWheelCcRowsTest, APitchBendChangeReachesTheInstrument)
{
    auto& synth = connectModel (modelJson ({ performanceSettings[0] }));
    auto row = wiredRow ("Bend");
    // The click alone sends the slider's 0 with mode 1, so moving the slider gives the second
    // message, not the first.
    click (*row, "pitchbend1");
    row->slider->setValue (5, juce::sendNotificationSync);
    pump();
    ASSERT_EQ (synth.received.size(), 2u);
    EXPECT_EQ (bytesOf (synth.received[0]), bytesOf (synth.frame (60, { 0, 1 })));
    EXPECT_EQ (bytesOf (synth.received[1]), bytesOf (synth.frame (60, { 5, 1 })));
}
