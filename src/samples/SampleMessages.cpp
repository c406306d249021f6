/*
 * Converts between packed message data and plain bytes, and checks and cuts up whole messages.
 * parseSampleInfos walks through unpacked data and picks out its records, while isBankFile and
 * splitBackup both rely on isModelFrame for the frame itself. Reads by offset lean on juce::Array
 * giving 0 for an index outside the array.
 */
#include "samples/SampleMessages.h"

#include "devices/ToolPacking.h"

SampleMessages::Bytes SampleMessages::unpackReply (const juce::uint8* message, int length)
{
    Bytes out;
    // The closing byte is left out: a message of 29 bytes holds 29 - 12 - 1 = 16 packed bytes,
    // room for 14 plain ones.
    const int packed = length - replyDataStart - 1;
    if (message == nullptr || packed < 8)
        return out;
    out.resize (packed / 8 * 7);
    out.resize (Zandorvik::Tool::UnpackSysexData (message + replyDataStart, out.getRawDataPointer(), (juce::uint32) packed));
    return out;
}

SampleMessages::Bytes SampleMessages::pack (const Bytes& data)
{
    Bytes out;
    // A partial group of seven takes a whole group of eight: 7 bytes need 8, 8 bytes need 16.
    out.resize ((data.size() + 6) / 7 * 8);
    if (! data.isEmpty())
        Zandorvik::Tool::PackSysexData (data.begin(), out.getRawDataPointer(), (juce::uint32) data.size());
    return out;
}

juce::uint32 SampleMessages::readLittleEndian (const Bytes& data, int offset, int count)
{
    juce::uint32 value = 0;
    // Starts at the last byte, the most significant one: 01 02 gives 0x0201 = 513.
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | data[offset + i];
    return value;
}

juce::String SampleMessages::textWithoutZeros (const Bytes& data, int offset, int count)
{
    juce::String text;
    // A zero does not end the text: 'A', 0, 'B' gives "AB".
    for (int i = 0; i < count; ++i)
        if (auto c = data[offset + i]; c != 0)
            text += juce::String::charToString ((juce::juce_wchar) c);
    return text;
}

namespace
{
bool isSampleTag (const SampleMessages::Bytes& data, int offset)
{
    return data[offset] == 'S' && data[offset + 1] == 'M' && data[offset + 2] == 'P' && data[offset + 3] == 'H';
}

juce::var sampleInfo (const SampleMessages::Bytes& data, int offset)
{
    const int depth = data[offset + 4];
    auto* info = new juce::DynamicObject();
    // A depth byte other than 8 or 12 is reported as 16.
    info->setProperty ("depth", depth == 8 || depth == 12 ? depth : 16);
    info->setProperty ("name", SampleMessages::textWithoutZeros (data, offset + 8, 16));
    info->setProperty ("length", (juce::int64) SampleMessages::readLittleEndian (data, offset + 28, 4));
    return juce::var (info);
}
} // namespace

juce::Array<juce::var> SampleMessages::parseSampleInfos (const Bytes& data)
{
    juce::Array<juce::var> infos;
    for (int offset = 0; offset < data.size();)
    {
        if (isSampleTag (data, offset) && offset + sampleRecordSize - 1 < data.size())
        {
            infos.add (sampleInfo (data, offset));
            offset += sampleRecordSize;
        }
        else if (data[offset] == 0x80)
        {
            // 80 ends the scan just where no full record starts; inside a record it is passed over
            // with the other bytes.
            break;
        }
        else
        {
            // Going on by one byte finds the next tag even when records do not follow each other
            // directly.
            ++offset;
        }
    }
    return infos;
}

bool SampleMessages::isModelFrame (const Bytes& message, const Model& model)
{
    const juce::uint8 head[] = { 0xF0, 0x00, 0x3B, 0x6E, model[0], model[1], model[2] };
    if (message.size() < (int) sizeof (head) + 1 || message.getLast() != 0xF7)
        return false;
    for (int i = 0; i < (int) sizeof (head); ++i)
        if (message[i] != head[i])
            return false;
    // Leaves out F0 and F7, but holds the model bytes to the same limit.
    for (int i = 1; i < message.size() - 1; ++i)
        if (message[i] >= 0x80)
            return false;
    return true;
}

bool SampleMessages::isBankFile (const Bytes& file, const Model& model)
{
    return file.size() > 12 && file[8] == 0x78 && (file[9] & 0xF0) == 0x40 && isModelFrame (file, model);
}

std::optional<std::vector<SampleMessages::Bytes>> SampleMessages::splitBackup (const Bytes& file, const Model& model)
{
    std::vector<Bytes> messages;
    for (int start = 0; start < file.size();)
    {
        int end = start;
        while (end < file.size() && file[end] != 0xF7)
            ++end;
        // Without a closing F7, end stops at the file's size and jmin keeps the copy inside it.
        // isModelFrame then refuses the piece, and with it the whole backup.
        Bytes message (file.begin() + start, juce::jmin (end + 1, file.size()) - start);
        if (! isModelFrame (message, model))
            return std::nullopt;
        messages.push_back (std::move (message));
        start = end + 1;
    }
    if (messages.empty())
        return std::nullopt;
    return messages;
}
