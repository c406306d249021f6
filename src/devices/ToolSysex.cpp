/*
 * Assembles SysEx messages byte by byte in wire order. Each builder creates a FrameWriter, whose
 * constructor writes the maker header, the model bytes and, depending on the protocol, a device
 * byte; the builder then adds its packet bytes and payload and ends with finish(). An unsuitable
 * byte is only remembered while the frame is collected, and finish() then hands out the refused
 * frame in place of the whole message.
 */
#include "devices/ToolSysex.h"

namespace Zandorvik::Tool
{
namespace
{
// What follows the model bytes: none leaves the device byte out, so the packet byte moves up one
// place; model writes the result of deviceByteFor; zero writes 00 whatever the model.
enum class DeviceByte { none, model, zero };

/** Collects one frame and remembers whether every data byte stayed below 80. */
class FrameWriter
{
public:
    FrameWriter (int m0, int m1, int m2, DeviceByte deviceByte, int payloadSize)
    {
        // The fixed bytes come to at most eleven: four of header, three of model, one device byte,
        // two packet bytes and F7.
        bytes.ensureStorageAllocated (payloadSize + 12);
        // The header bypasses add(), because its F0 would mark the frame as unclean.
        bytes.addArray (makerHeader, makerHeaderSize);
        add (m0);
        add (m1);
        add (m2);
        if (deviceByte == DeviceByte::model)
            add (deviceByteFor (m1, m2));
        else if (deviceByte == DeviceByte::zero)
            add (0);
    }

    void add (int value)
    {
        // Only the low eight bits are judged: 0x101 is written as 01 and passes, while -1 becomes
        // FF and gets the frame refused.
        const auto byte = (juce::uint8) (value & 0xFF);
        clean = clean && byte < 0x80;
        bytes.add (byte);
    }

    void add (const juce::uint8* data, int count)
    {
        for (int i = 0; i < count; ++i)
            add (data[i]);
    }

    void add (const juce::Array<juce::uint8>& data) { add (data.begin(), data.size()); }

    juce::MidiMessage finish()
    {
        // A byte above 7F would end the SysEx early or corrupt it on the instrument's side.
        jassert (clean);
        // jassert does nothing in a release build, so this test is what holds the frame back
        // there.
        if (! clean)
            return refusedFrame();
        // Appended directly, since add() would count F7 as a bad data byte. finish() changes the
        // collected bytes, so it must be the last call and made once.
        bytes.add (0xF7);
        return juce::MidiMessage (bytes.begin(), bytes.size(), 0.0);
    }

private:
    juce::Array<juce::uint8> bytes;
    bool clean = true;
};

DeviceByte fromProtocolThree (int protocol)
{
    return protocol >= 3 ? DeviceByte::model : DeviceByte::none;
}

bool isProtocolThreeToFive (int protocol)
{
    return protocol >= 3 && protocol <= 5;
}
} // namespace

int modelByte (const Zandorvik::Device& device, int index)
{
    return device.modelid[index];
}

juce::uint8 deviceByteFor (int m1, int m2)
{
    // Masked as add() does, so the choice rests on the bytes that are really sent.
    const auto second = m1 & 0xFF, third = m2 & 0xFF;
    return (second == 0x01 && (third == 0x21 || third == 0x3A || third == 0x3E)) ? 0x7F : 0x00;
}

juce::MidiMessage refusedFrame()
{
    return juce::MidiMessage();
}

bool isRefusedFrame (const juce::MidiMessage& message)
{
    // The size leaves out F0 and F7. A built frame holds at least six bytes between them, 00 3B 6E
    // m0 m1 m2, so it is never mistaken for a refused one.
    return message.isSysEx() && message.getSysExDataSize() == 0;
}

juce::MidiMessage buildSysexMessage_PKT (int protocol, int m0, int m1, int m2,
                                         const juce::Array<juce::uint8>& payload, int packet)
{
    FrameWriter frame (m0, m1, m2, fromProtocolThree (protocol), payload.size());
    frame.add (packet);
    frame.add (payload);
    return frame.finish();
}

juce::MidiMessage buildSysexMessage_SPKT (int protocol, int m0, int m1, int m2,
                                          const juce::Array<juce::uint8>& payload, int packet, int subPacket)
{
    FrameWriter frame (m0, m1, m2, fromProtocolThree (protocol), payload.size());
    frame.add (packet);
    frame.add (subPacket);
    frame.add (payload);
    return frame.finish();
}

juce::MidiMessage buildSysexMessage_PKTWithNoValue (int protocol, int m0, int m1, int m2, int packet)
{
    // From protocol 6 on this frame has no device byte, although buildSysexMessage_PKT still
    // writes one.
    FrameWriter frame (m0, m1, m2, isProtocolThreeToFive (protocol) ? DeviceByte::model : DeviceByte::none, 0);
    frame.add (packet);
    return frame.finish();
}

juce::MidiMessage buildSysexMessage_PKT77 (int protocol, int m0, int m1, int m2, int first, int second)
{
    // The two-value read request carries 00, never 7F, even for the models whose other messages carry 7F.
    FrameWriter frame (m0, m1, m2, isProtocolThreeToFive (protocol) ? DeviceByte::zero : DeviceByte::none, 2);
    frame.add (0x77);
    frame.add (first);
    frame.add (second);
    return frame.finish();
}

juce::MidiMessage buildSysexMessage_PKT77 (int protocol, int m0, int m1, int m2,
                                           const juce::Array<juce::uint8>& payload)
{
    jassert (payload.size() >= 3);
    // The check must come before the three bytes are read from the array; bytes after the third
    // are ignored.
    if (payload.size() < 3)
        return refusedFrame();

    FrameWriter frame (m0, m1, m2, fromProtocolThree (protocol), 3);
    frame.add (0x77);
    frame.add (payload.begin(), 3);
    return frame.finish();
}

juce::MidiMessage buildSysexMessage_PKT78 (int protocol, int m0, int m1, int m2,
                                           const juce::Array<juce::uint8>& payload)
{
    FrameWriter frame (m0, m1, m2, fromProtocolThree (protocol), payload.size());
    // 78 takes the packet's place, so the frame equals that of buildSysexMessage_PKT with packet
    // 0x78.
    frame.add (0x78);
    frame.add (payload);
    return frame.finish();
}

juce::MidiMessage buildSysexMessage_NoPKTAndDeviceID (int m0, int m1, int m2,
                                                      const juce::Array<juce::uint8>& payload)
{
    FrameWriter frame (m0, m1, m2, DeviceByte::none, payload.size());
    frame.add (payload);
    return frame.finish();
}

juce::String printableSysexText (const juce::String& text, int maxLength)
{
    juce::String printable;
    // The limit counts kept characters, not those looked at: with maxLength 2, an A, a tab and a B
    // give "AB".
    for (auto character : text)
        if (character >= 0x20 && character <= 0x7E && printable.length() < maxLength)
            printable += juce::String::charToString (character);
    return printable;
}
} // namespace Zandorvik::Tool
