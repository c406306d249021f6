#include "samples/SampleController.h"

#include "core/CoreController.h"
#include "devices/ToolPacking.h"
#include "devices/ToolSysex.h"
#include "librarian/LibrarianController.h"

namespace
{
struct SlotLayout
{
    int modelByte;
    int slotCount;
    juce::int64 maxSampleBytes;
    std::initializer_list<const char*> names;
};

const SlotLayout slotLayouts[] = {
    { 0x53, 12, 698368,
      { "BASS", "SNARE", "CLOSED HAT", "OPEN HAT", "TOM 1", "TOM 2", "RIDE", "CRASH", "TAMBOURINE", "RIMSHOT",
        "SHAKER", "CLAPS" } },
    { 0x28, 16, 1048576,
      { "BASS", "SNARE", "SIDESTICK", "CLOSED HAT", "OPEN HAT", "HIGH TOM", "MID TOM", "LOW TOM", "RIDE", "CRASH",
        "CABASA", "TAMBOURINE", "HIGH CONGA", "LOW CONGA", "COWBELL", "CLAPS" } },
    { 0x68, 15, 1048576,
      { "BASS1", "BASS2", "SNARE1", "SNARE2", "LOWTOM", "MIDTOM", "HIGHTOM", "RIMSHOT", "COWBELL", "CLAP", "TAMB",
        "CLHAT", "OPHAT", "CRASH", "RIDE" } },
};

// Offsets inside the unpacked replies and the bank table.
constexpr int replyDataStart = 12;
constexpr int sampleRecordSize = 32;
constexpr int sampleTableValues = 128;
constexpr int bankNameSize = 16;
constexpr int silenceMs = 2000;
constexpr double busyValue = 2.0;

/** The unpacked bytes from index 12 up to the byte before F7. */
SampleController::Bytes unpackReply (const juce::uint8* message, int length)
{
    SampleController::Bytes out;
    const int packed = length - replyDataStart - 1;
    if (message == nullptr || packed < 8)
        return out;
    out.resize (packed / 8 * 7);
    out.resize (LibrarianController::UnpackSysexData (message + replyDataStart, out.getRawDataPointer(),
                                                      (juce::uint32) packed));
    return out;
}

int readLittleEndian (const SampleController::Bytes& data, int offset, int count)
{
    int value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | data[offset + i];
    return value;
}

juce::String textWithoutZeros (const SampleController::Bytes& data, int offset, int count)
{
    juce::String text;
    for (int i = 0; i < count; ++i)
        if (auto c = data[offset + i]; c != 0)
            text += juce::String::charToString ((juce::juce_wchar) c);
    return text;
}

juce::var sampleInfo (const SampleController::Bytes& data, int offset)
{
    const int depth = data[offset + 4];
    auto* info = new juce::DynamicObject();
    info->setProperty ("depth", depth == 8 || depth == 12 ? depth : 16);
    info->setProperty ("name", textWithoutZeros (data, offset + 8, 16));
    info->setProperty ("length", (int) (juce::uint32) readLittleEndian (data, offset + 28, 4));
    return juce::var (info);
}

bool isSampleTag (const SampleController::Bytes& data, int offset)
{
    return data[offset] == 'S' && data[offset + 1] == 'M' && data[offset + 2] == 'P' && data[offset + 3] == 'H';
}
} // namespace

SampleController::SampleController (Zandorvik::Function& function) : functionType (function.type)
{
    for (int i = 0; i < bankCount; ++i)
        bankNames.add ({});

    auto* core = CoreController::getInstance();
    const auto device = core->getDeviceByName (core->currentDeviceName);
    if (device.modelid.size() < 3 || device.modelid[0] != 0x00 || device.modelid[1] != 0x01)
        return;

    for (auto& layout : slotLayouts)
    {
        if (layout.modelByte != device.modelid[2])
            continue;
        slotCount = layout.slotCount;
        maxSampleBytes = layout.maxSampleBytes;
        for (auto* name : layout.names)
            slotNames.add (name);
    }
}

SampleController::~SampleController()
{
    stopTimer();
}

juce::uint16 SampleController::PackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length)
{
    return Zandorvik::Tool::PackSysexData (in, out, length);
}

int SampleController::recordSize() const
{
    return functionType == 1 ? 16 : 14;
}

void SampleController::requestBankData (int bank)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto* core = CoreController::getInstance();
    const auto device = core->getDeviceByName (core->currentDeviceName);
    using namespace Zandorvik::Tool;
    core->sendMidiMessageNow (buildSysexMessage_PKT (device.protocol, modelByte (device, 0), modelByte (device, 1),
                                                     modelByte (device, 2), { (juce::uint8) (0x40 + bank) }, 0x77));
}

void SampleController::receivedACK (int, int)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (currentState == 2 && ! backupRunning && ! bankImportRunning)
        requestBankData (currentBank);
    sendChangeMessage();
}

void SampleController::receivedAllSampleInfos (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    stopTimer();
    const auto data = unpackReply (message, length);
    for (int offset = 0; offset < data.size();)
    {
        if (isSampleTag (data, offset) && offset + sampleRecordSize - 1 < data.size())
        {
            sampleInfos.add (sampleInfo (data, offset));
            offset += sampleRecordSize;
        }
        else if (data[offset] == 0x80)
        {
            break;
        }
        else
        {
            ++offset;
        }
    }
    CoreController::getInstance()->busyProgress = 0.0;
    startTimer (silenceMs);
}

void SampleController::receivedAllUserSampleData (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    stopTimer();
    CoreController::getInstance()->busyProgress = busyValue;
    sendChangeMessage();
    if (message != nullptr && length > 0)
        backupData.addArray (message, length);
    startTimer (silenceMs);
}

void SampleController::receivedBankData (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (message == nullptr || length < replyDataStart)
        return;

    if (bankExportRunning)
    {
        bankExportData.clearQuick();
        bankExportData.addArray (message, length);
        return;
    }
    if (backupRunning)
    {
        receivedAllUserSampleData (message, length);
        return;
    }

    currentBank = message[9] - 0x40;
    for (int i = 0; i < 3; ++i)
        bankReplyHeader[i] = message[9 + i];
    bankData = unpackReply (message, length);
    bankData.resize (slotCount * recordSize() + sampleTableValues * 2 + bankNameSize);
    readSlotTable();
    sendChangeMessage();
}

void SampleController::readSlotTable()
{
    bankSampleNumbers.clearQuick();
    bankSampleTable.clearQuick();

    const int size = recordSize();
    const int numberOffset = size == 16 ? 6 : 4;
    for (int slot = 0; slot < slotCount; ++slot)
        bankSampleNumbers.add (readLittleEndian (bankData, slot * size + numberOffset, 2));

    const int tableStart = slotCount * size;
    for (int i = 0; i < sampleTableValues; ++i)
        bankSampleTable.add (readLittleEndian (bankData, tableStart + i * 2, 2));

    const auto name = textWithoutZeros (bankData, tableStart + sampleTableValues * 2, bankNameSize);
    if (juce::isPositiveAndBelow (currentBank, bankNames.size()))
        bankNames.set (currentBank, name);
    else if (currentBank >= bankNames.size())
        bankNames.add (name);
}

void SampleController::timerCallback()
{
    JUCE_ASSERT_MESSAGE_THREAD
    stopTimer();
    if (sampleInfosRequested && ! backupRunning && ! restoreRunning)
        requestBankData (currentBank);
}
