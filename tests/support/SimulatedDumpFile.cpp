/*
 * Plays the instrument's end of a file transfer over sysex. receive sorts each message into
 * end-of-file, header, data packet or read request. A write gathers in `incoming` from its header
 * on and reaches `files` only with its EOF, whereas a read is answered in full from `files` within
 * one call. Header, packets and EOF of a write draw on one shared count of refusals; reads have a
 * separate count.
 */
#include "support/SimulatedDumpFile.h"

#include "support/SimulatedInstrument.h"

namespace
{
constexpr juce::uint8 ack = 0x7F, nak = 0x7E, eof = 0x7B;
constexpr int payloadStart = 7;
// The length byte of a packet holds the count minus one, so 128 data bytes is the most that seven
// bits (0 to 127) can announce.
constexpr int packetBytes = 128;

// The minimum of four bytes also covers payload[3], the frame type that receive switches on.
bool isDumpFilePayload (const juce::uint8* payload, int size)
{
    return size >= 4 && payload[0] == 0x7F && payload[1] == 0x74 && payload[2] == 0x07;
}

bool hasBinTag (const juce::uint8* payload, int size)
{
    return size >= 9 && payload[4] == 0x7F && payload[5] == 'B' && payload[6] == 'I' && payload[7] == 'N'
        && payload[8] == ' ';
}
} // namespace

SimulatedDumpFile::SimulatedDumpFile (std::array<juce::uint8, 3> modelBytes, bool withFirmwareTail)
    : model (modelBytes), firmwareTail (withFirmwareTail)
{
}

bool SimulatedDumpFile::receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies)
{
    const auto* bytes = message.getRawData();
    const int length = message.getRawDataSize();

    // Must come before the model check, because these short universal messages carry no model
    // bytes and would be turned away there.
    if (length >= 6 && bytes[0] == 0xF0 && bytes[1] == 0x7E && bytes[3] == eof)
    {
        ++eofsReceived;
        if (! incoming.active)
            return true; // the end of a read: nothing to answer
        // A refused EOF leaves `incoming` active, so the file is still there to be stored when the
        // EOF is sent again.
        if (refusals > 0)
        {
            --refusals;
            replies.push_back (universal (refusalSubId));
            return true;
        }
        files[incoming.name] = incoming.file;
        incoming = {};
        replies.push_back (universal (ack));
        return true;
    }

    // The minimum is 12 bytes: seven before the payload, four of payload and the closing F7.
    if (length < payloadStart + 5 || bytes[0] != 0xF0 || bytes[1] != 0x00 || bytes[2] != 0x3B || bytes[3] != 0x6E
        || bytes[4] != model[0] || bytes[5] != model[1] || bytes[6] != model[2])
        return false;

    const auto* payload = bytes + payloadStart;
    const int size = length - payloadStart - 1;
    if (! isDumpFilePayload (payload, size))
        return false;

    switch (payload[3])
    {
        // Only the header can be declined here, when its tag or size does not fit; data packets
        // and read requests are claimed even if nothing is answered.
        case 0x01: return takeHeader (payload, size, replies);
        case 0x02: takeDataPacket (payload, size, replies); return true;
        case 0x03: takeReadRequest (payload, size, replies); return true;
        default:   return false;
    }
}

bool SimulatedDumpFile::takeHeader (const juce::uint8* payload, int size, std::vector<juce::MidiMessage>& replies)
{
    // Nine bytes up to the end of the tag plus four of size make 13; the name follows and may be
    // empty.
    if (! hasBinTag (payload, size) || size < 13)
        return false;
    ++headersReceived;
    counters.clear();

    incoming = {};
    incoming.active = true;
    // The size arrives lowest byte first: 10 02 00 00 gives 0x0210, which is 528.
    for (int i = 0; i < 4; ++i)
        incoming.file.declaredSize |= (juce::uint32) payload[9 + i] << (8 * i);
    incoming.name = nameFrom (payload + 13, size - 13);
    // Clearing `incoming` means that packets sent in spite of the NAK are refused too, and an EOF
    // gets no answer. The count set by refuseNext is left untouched.
    if (refusedWrites.contains (incoming.name))
    {
        incoming = {};
        replies.push_back (universal (nak));
        return true;
    }
    answerWrite (replies);
    return true;
}

void SimulatedDumpFile::takeDataPacket (const juce::uint8* payload, int size, std::vector<juce::MidiMessage>& replies)
{
    ++packetsReceived;
    if (size < 7)
        return;
    // Layout from here: counter at 4, length byte at 5, data from 6, check byte after the data.
    const int counter = payload[4];
    const int count = payload[5] + 1;
    counters.push_back (counter);

    // The size test has to pass before the check byte is computed, since it keeps the loop inside
    // the payload. A full packet has 7 + 128 = 135 bytes.
    bool good = incoming.active && size == 7 + count && counter == incoming.expectedCounter;
    if (good)
    {
        // The check is the XOR of counter, length byte and data: counter 1, length byte 1 and data
        // 10 20 give 0x30.
        juce::uint8 check = (juce::uint8) (counter ^ payload[5]);
        for (int i = 0; i < count; ++i)
            check ^= payload[6 + i];
        good = check == payload[6 + count];
    }

    // The expected counter stays where it is, so the same packet can be sent again. `intact`
    // remains false for this write even if the repeat is good. A second copy of an accepted packet
    // also ends here, as its counter no longer matches.
    if (! good)
    {
        incoming.file.intact = false;
        replies.push_back (universal (nak));
        return;
    }
    // A good packet that is refused is neither stored nor counted on, so its repeat is taken as if
    // it were the first.
    if (refusals > 0)
    {
        --refusals;
        replies.push_back (universal (refusalSubId));
        return;
    }
    incoming.file.data.addArray (payload + 6, count);
    incoming.expectedCounter = (incoming.expectedCounter + 1) & 0xFF;
    replies.push_back (universal (ack));
}

void SimulatedDumpFile::takeReadRequest (const juce::uint8* payload, int size, std::vector<juce::MidiMessage>& replies)
{
    ++readRequestsReceived;
    if (! hasBinTag (payload, size))
        return;
    const auto name = nameFrom (payload + 9, size - 9);
    if (onReadRequested)
        onReadRequested (name);
    const auto* file = findFile (name);

    // A pending refusal wins over a stored file. A missing file uses one up as well, and jmax
    // holds the count at zero when none was pending.
    if (readRefusals > 0 || file == nullptr)
    {
        readRefusals = juce::jmax (0, readRefusals - 1);
        replies.push_back (universal (file == nullptr && acknowledgeMissingReads ? ack : nak));
        return;
    }

    // `file` points into the store during this callback, so the callback must not erase that
    // entry. If it replaces the contents, the new ones are sent.
    if (onReadAnswered)
        onReadAnswered (name);

    Bytes header { 0x7F, 0x74, 0x07, 0x01, 0x7F, 'B', 'I', 'N', ' ' };
    for (int i = 0; i < 4; ++i)
        header.add ((juce::uint8) ((file->declaredSize >> (8 * i)) & 0x7F));
    // The name goes back just as the request spelled it, including any firmware bytes at its end.
    header.addArray (payload + 9, size - 9);
    replies.push_back (frame (header));

    const auto& data = file->data;
    // 300 bytes leave as packets of 128, 128 and 44 with length bytes 127, 127 and 43. An empty
    // file yields only header and EOF.
    for (int offset = 0, counter = 0; offset < data.size(); offset += packetBytes, ++counter)
    {
        const int count = juce::jmin (packetBytes, data.size() - offset);
        Bytes packet { 0x7F, 0x74, 0x07, 0x02, (juce::uint8) (counter & 0x7F), (juce::uint8) (count - 1) };
        packet.addArray (data.begin() + offset, count);
        juce::uint8 check = (juce::uint8) (packet[4] ^ packet[5]);
        for (int i = 0; i < count; ++i)
            check ^= data[offset + i];
        packet.add (check);
        replies.push_back (frame (packet));
    }
    replies.push_back (universal (eof));
}

void SimulatedDumpFile::answerWrite (std::vector<juce::MidiMessage>& replies)
{
    if (refusals > 0)
    {
        --refusals;
        replies.push_back (universal (refusalSubId));
        return;
    }
    replies.push_back (universal (ack));
}

void SimulatedDumpFile::attachTo (SimulatedInstrument& instrument)
{
    // The handler keeps a bare `this`, so this object must live as long as the instrument can
    // still receive messages.
    instrument.addHandler ([this] (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies)
    {
        return receive (message, replies);
    });
}

// Skips the model bytes at 4 to 6, so it fits any model. The length test comes first and also
// covers byte 11, which isDataPacketNumber reads.
bool SimulatedDumpFile::isDataPacket (const juce::MidiMessage& message)
{
    const auto* b = message.getRawData();
    return message.getRawDataSize() > 11 && b[0] == 0xF0 && b[1] == 0x00 && b[7] == 0x7F && b[8] == 0x74
        && b[9] == 0x07 && b[10] == 0x02;
}

bool SimulatedDumpFile::isHeader (const juce::MidiMessage& message)
{
    const auto* b = message.getRawData();
    return message.getRawDataSize() > 11 && b[0] == 0xF0 && b[1] == 0x00 && b[7] == 0x7F && b[8] == 0x74
        && b[9] == 0x07 && b[10] == 0x01;
}

std::function<bool (const juce::MidiMessage&)> SimulatedDumpFile::isDataPacketNumber (int counter)
{
    return [counter] (const juce::MidiMessage& message)
    {
        return isDataPacket (message) && message.getRawData()[11] == (juce::uint8) (counter & 0x7F);
    };
}

bool SimulatedDumpFile::isAcknowledgement (const juce::MidiMessage& message)
{
    const auto* b = message.getRawData();
    return message.getRawDataSize() >= 6 && b[0] == 0xF0 && b[1] == 0x7E && b[3] == ack;
}

bool SimulatedDumpFile::isEndOfFile (const juce::MidiMessage& message)
{
    const auto* b = message.getRawData();
    return message.getRawDataSize() >= 6 && b[0] == 0xF0 && b[1] == 0x7E && b[3] == eof;
}

juce::MidiMessage SimulatedDumpFile::frame (const Bytes& payload) const
{
    Bytes bytes { 0xF0, 0x00, 0x3B, 0x6E, model[0], model[1], model[2] };
    bytes.addArray (payload);
    bytes.add (0xF7);
    return juce::MidiMessage (bytes.begin(), bytes.size());
}

juce::MidiMessage SimulatedDumpFile::universal (juce::uint8 subId) const
{
    const juce::uint8 bytes[] = { 0xF0, 0x7E, 0x00, subId, 0x00, 0xF7 };
    return juce::MidiMessage (bytes, (int) sizeof (bytes));
}

// With a firmware tail the last three bytes are cut off, so ten bytes leave a name of seven; fewer
// than three give an empty name. Trimming yields the same key that putFile and findFile use.
juce::String SimulatedDumpFile::nameFrom (const juce::uint8* bytes, int count) const
{
    const int nameLength = juce::jmax (0, count - (firmwareTail ? 3 : 0));
    juce::String name;
    for (int i = 0; i < nameLength; ++i)
        name += juce::String::charToString ((juce::juce_wchar) bytes[i]);
    return name.trim();
}

void SimulatedDumpFile::putFile (const juce::String& name, const Bytes& data, juce::uint32 declaredSize)
{
    files[name.trim()] = { data, declaredSize, true };
}

// The pointer leads into `files` and holds only until that entry is erased.
const SimulatedDumpFile::StoredFile* SimulatedDumpFile::findFile (const juce::String& name) const
{
    auto it = files.find (name.trim());
    return it == files.end() ? nullptr : &it->second;
}
