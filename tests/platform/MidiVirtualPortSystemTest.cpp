/*
 * Exercises the in-memory MIDI ports that take the place of real devices. Messages from a port to
 * an opened input travel through a delivery thread, so the tests call waitUntilDelivered before
 * they look at what the callback recorded. Messages to an opened output reach the port's receiver
 * directly. Opened inputs and outputs belong to the port that existed when they were opened, not
 * to its identifier.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "platform/MidiVirtualPortSystem.h"

namespace
{
// Keeps each message together with the id of the thread that brought it, at the same index in both
// lists.
struct RecordingCallback : juce::MidiInputCallback
{
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
    {
        // The delivery thread writes here. The tests read the lists without the lock, which is why
        // they wait for delivery first.
        const std::lock_guard<std::mutex> sl (lock);
        messages.push_back (message);
        threads.push_back (std::this_thread::get_id());
    }

    std::mutex lock;
    std::vector<juce::MidiMessage> messages;
    std::vector<std::thread::id> threads;
};

juce::MidiMessage sysex (std::initializer_list<juce::uint8> bytes)
{
    std::vector<juce::uint8> data (bytes);
    return juce::MidiMessage (data.data(), (int) data.size());
}

// Joins name and identifier, as in "Kem 27|20-0", so one comparison covers both and the order of
// the ports.
juce::StringArray names (const juce::Array<juce::MidiDeviceInfo>& ports)
{
    juce::StringArray result;
    for (auto& port : ports)
        result.add (port.name + "|" + port.identifier);
    return result;
}
} // namespace

TEST (MidiVirtualPorts, ListsPortsByDirectionInTheOrderAdded)
{
    MidiVirtualPortSystem ports;
    ports.addPort ({ "Kem 27", "20-0" });
    // The two flags stand for input and output; without them a port is listed in both directions.
    ports.addPort ({ "Reader", "21-0" }, true, false);
    ports.addPort ({ "Writer", "22-1" }, false, true);

    EXPECT_EQ (names (ports.getAvailableInputs()), juce::StringArray ({ "Kem 27|20-0", "Reader|21-0" }));
    EXPECT_EQ (names (ports.getAvailableOutputs()), juce::StringArray ({ "Kem 27|20-0", "Writer|22-1" }));
    EXPECT_EQ (ports.getDevicePart ("22-1"), "22");
    // An identifier that is not of the form number-number has no device part.
    EXPECT_EQ (ports.getDevicePart ("usb:PID_00D3"), "");

    ports.removePort ("20-0");
    EXPECT_EQ (names (ports.getAvailableInputs()), juce::StringArray ({ "Reader|21-0" }));
    EXPECT_FALSE (ports.hasPort ("20-0"));
}

TEST (MidiVirtualPorts, DeliversOnItsOwnThreadOnlyWhileTheInputIsStarted)
{
    MidiVirtualPortSystem ports;
    ports.addPort ({ "Kem 27", "20-0" });
    RecordingCallback callback;
    auto input = ports.openInput ("20-0", callback);
    ASSERT_NE (input, nullptr);
    EXPECT_TRUE (ports.isInputOpen ("20-0"));

    ports.sendFromPort ("20-0", sysex ({ 0xF0, 0x01, 0xF7 })); // before start: dropped
    input->start();
    // The counter is the middle byte of each message and stays below 0x80, as a sysex data byte
    // must, so it can show the order of arrival.
    for (juce::uint8 i = 0; i < 50; ++i)
        ports.sendFromPort ("20-0", sysex ({ 0xF0, i, 0xF7 }));
    ports.waitUntilDelivered();

    ASSERT_EQ (callback.messages.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ (callback.messages[(size_t) i].getRawData()[1], i); // in order of sending
    EXPECT_NE (callback.threads.front(), std::this_thread::get_id());

    input->stop();
    // Sent after the stop, so the count must stay at 50 even once delivery has caught up.
    ports.sendFromPort ("20-0", sysex ({ 0xF0, 0x02, 0xF7 }));
    ports.waitUntilDelivered();
    EXPECT_EQ (callback.messages.size(), 50u);

    // Stopping leaves the input open; destroying the object is what closes it.
    input.reset();
    EXPECT_FALSE (ports.isInputOpen ("20-0"));
}

TEST (MidiVirtualPorts, OutputsReachTheDeviceUntilItIsUnplugged)
{
    MidiVirtualPortSystem ports;
    ports.addPort ({ "Kem 27", "20-0" });
    std::vector<juce::MidiMessage> got;
    ports.setPortReceiver ("20-0", [&] (const juce::MidiMessage& m) { got.push_back (m); });

    RecordingCallback callback;
    auto output = ports.openOutput ("20-0");
    auto input = ports.openInput ("20-0", callback);
    ASSERT_NE (output, nullptr);
    input->start();
    output->sendMessageNow (sysex ({ 0xF0, 0x10, 0xF7 }));
    // There is no waiting before this check, so the receiver has to be called before
    // sendMessageNow returns.
    EXPECT_EQ (got.size(), 1u);

    ports.removePort ("20-0");
    ports.addPort ({ "Kem 27", "20-0" }); // the same name and identifier again: a new port
    // Both objects were opened on the removed port and do not move over to the new one: neither
    // send arrives, and the new port counts as not open although output still exists.
    output->sendMessageNow (sysex ({ 0xF0, 0x11, 0xF7 }));
    ports.sendFromPort ("20-0", sysex ({ 0xF0, 0x12, 0xF7 }));
    ports.waitUntilDelivered();
    EXPECT_EQ (got.size(), 1u);
    EXPECT_TRUE (callback.messages.empty());
    EXPECT_FALSE (ports.isOutputOpen ("20-0"));
}

TEST (MidiVirtualPorts, MissingOrRefusedPortsDoNotOpen)
{
    MidiVirtualPortSystem ports;
    RecordingCallback callback;
    ports.addPort ({ "Reader", "21-0" }, true, false);
    ports.addPort ({ "Busy", "22-0" });
    ports.setOpenRefused ("22-0", true);

    EXPECT_EQ (ports.openInput ("99-0", callback), nullptr);
    // The port exists but was added for input only, so it cannot be opened as an output.
    EXPECT_EQ (ports.openOutput ("21-0"), nullptr);
    EXPECT_EQ (ports.openInput ("22-0", callback), nullptr);
    EXPECT_EQ (ports.openOutput ("22-0"), nullptr);

    // A refusal lasts until it is taken back; the same port then opens.
    ports.setOpenRefused ("22-0", false);
    EXPECT_NE (ports.openOutput ("22-0"), nullptr);
}
