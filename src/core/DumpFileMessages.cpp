#include "core/DumpFileMessages.h"

#include "devices/ToolSysex.h"

namespace DumpFileMessages
{
namespace
{
constexpr juce::uint8 dumpFileTag[] = { 0x7F, 0x74, 0x07 };
constexpr juce::uint8 binTag[] = { 0x7F, 0x42, 0x49, 0x4E, 0x20 };

// Frame positions of the instrument's dump-file frames.
constexpr int typePosition = 10;
constexpr int counterPosition = 11;
constexpr int lengthPosition = 12;
constexpr int firstDataPosition = 13;
constexpr int sizePosition = 16;

constexpr juce::uint32 sizeFieldBits = 0x7F7F7F7Fu;

Bytes headPayload (juce::uint8 type)
{
    Bytes payload (dumpFileTag, 3);
    payload.add (type);
    payload.addArray (binTag, 5);
    return payload;
}
} // namespace

Reply classifyReply (const juce::uint8* bytes, int length)
{
    if (length < 6 || bytes[0] != 0xF0 || bytes[1] != 0x7E)
        return Reply::none;
    switch (bytes[3])
    {
        case 0x7F: return Reply::ack;
        case 0x7B: return Reply::eof;
        default:   return Reply::refusal;
    }
}

juce::uint32 sizeField (juce::uint32 size)
{
    return size & sizeFieldBits;
}

juce::uint32 largestSizeFor (juce::uint32 field)
{
    if ((field & ~sizeFieldBits) != 0)
        return 0;
    // Bit 31 stays clear: byte counts are signed.
    return field | (~sizeFieldBits & 0x7FFFFFFFu);
}

Bytes writeHeaderPayload (juce::uint32 size, const Bytes& name, const Bytes& firmwareTail)
{
    auto payload = headPayload (0x01);
    const auto field = sizeField (size);
    for (int i = 0; i < 4; ++i)
        payload.add ((juce::uint8) (field >> (8 * i)));
    payload.addArray (name);
    payload.addArray (firmwareTail);
    return payload;
}

Bytes readRequestPayload (const Bytes& name, const Bytes& firmwareTail)
{
    auto payload = headPayload (0x03);
    payload.addArray (name);
    payload.addArray (firmwareTail);
    return payload;
}

juce::uint8 checkByte (juce::uint8 counter, const juce::uint8* bytes, int count)
{
    auto check = (juce::uint8) (counter ^ (juce::uint8) (count - 1));
    for (int i = 0; i < count; ++i)
        check ^= bytes[i];
    return check;
}

Bytes dataPacketPayload (juce::uint8 counter, const juce::uint8* bytes, int count)
{
    jassert (count >= 1 && count <= maxPacketBytes);
    Bytes payload (dumpFileTag, 3);
    payload.ensureStorageAllocated (count + 7);
    payload.add (0x02);
    payload.add (counter);
    payload.add ((juce::uint8) (count - 1));
    payload.addArray (bytes, count);
    payload.add (checkByte (counter, bytes, count));
    return payload;
}

juce::MidiMessage endOfFile()
{
    const juce::uint8 bytes[] = { 0xF0, 0x7E, 0x00, 0x7B, 0x00, 0xF7 };
    return juce::MidiMessage (bytes, (int) sizeof (bytes));
}

juce::String nameText (const Bytes& name)
{
    juce::String text;
    text.preallocateBytes ((size_t) name.size() + 1);
    for (auto byte : name)
        text += juce::String::charToString ((juce::juce_wchar) byte);
    return text.trim();
}

Bytes paddedName (const juce::String& text, int length)
{
    Bytes name;
    for (int i = 0; i < length; ++i)
        name.add (i < text.length() ? (juce::uint8) text[i] : (juce::uint8) ' ');
    return name;
}

int instrumentFrameType (const juce::uint8* bytes, int length, const juce::uint8 (&model)[3])
{
    if (length < typePosition + 2)
        return -1;
    if (! Zandorvik::Tool::startsWithMakerHeader (bytes, length) || std::memcmp (bytes + 4, model, 3) != 0
        || std::memcmp (bytes + 7, dumpFileTag, 3) != 0)
        return -1;
    return bytes[typePosition];
}

int dataPacketCounter (const juce::uint8* bytes, int length)
{
    return length < firstDataPosition + 2 ? -1 : bytes[counterPosition];
}

bool appendDataPacket (const juce::uint8* bytes, int length, Bytes& data)
{
    // Counter, length byte, data, check byte, F7.
    if (dataPacketCounter (bytes, length) < 0)
        return false;

    juce::uint8 check = bytes[counterPosition];
    for (int i = lengthPosition; i <= length - 3; ++i)
        check ^= bytes[i];

    const int promised = bytes[lengthPosition] + 1;
    const int present = length - 2 - firstDataPosition;
    const int count = juce::jmin (promised, present);
    data.addArray (bytes + firstDataPosition, count);
    return check == bytes[length - 2] && count == promised;
}

bool readHeaderSize (const juce::uint8* bytes, int length, int& size)
{
    if (length < sizePosition + 5)
        return false;
    juce::uint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value |= (juce::uint32) bytes[sizePosition + i] << (8 * i);
    size = (int) value;
    return true;
}
} // namespace DumpFileMessages
