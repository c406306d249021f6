#include "settings/GeneralController.h"

#include "core/CoreController.h"
#include "devices/MasterDataTree.h"
#include "devices/Tool.h"
#include "devices/ToolPacking.h"
#include "librarian/LibrarianController.h"
#include "sequencer/SequencerController.h"
#include "settings/DefinitionTableFile.h"
#include "update/UpdateController.h"

namespace
{
constexpr int keepAliveIntervalMs = 3000;
constexpr int ornaValueCount = 20;

/** One entry of a global block: `size` little-endian bytes at `offset` are value entry `entry`. */
struct BlockField
{
    int offset, size, entry;
};

// The YF-35 block (236 bytes unpacked); bytes 54 to 74 and 76 to 235 are kept as they are.
constexpr BlockField yf35Fields[] = {
    { 5, 1, 0 },   { 6, 1, 1 },   { 7, 2, 2 },   { 9, 2, 3 },   { 11, 2, 4 },  { 13, 2, 5 },  { 15, 2, 6 },
    { 17, 1, 7 },  { 18, 1, 8 },  { 19, 1, 9 },  { 20, 1, 10 }, { 21, 1, 11 }, { 22, 1, 12 }, { 23, 1, 13 },
    { 24, 1, 14 }, { 25, 1, 15 }, { 26, 1, 16 }, { 27, 1, 17 }, { 28, 1, 18 }, { 29, 1, 19 }, { 30, 1, 20 },
    { 31, 2, 21 }, { 33, 2, 22 }, { 35, 2, 23 }, { 37, 2, 24 }, { 39, 1, 25 }, { 40, 1, 26 }, { 41, 1, 27 },
    { 42, 1, 28 }, { 43, 1, 29 }, { 44, 1, 30 }, { 45, 1, 31 }, { 46, 1, 32 }, { 47, 1, 33 }, { 48, 1, 34 },
    { 49, 1, 35 }, { 50, 1, 36 }, { 51, 1, 37 }, { 52, 1, 38 }, { 53, 1, 39 }, { 75, 1, 41 }
};
constexpr int yf35BlockSize = 236;

// The KEM 350 block (40 bytes unpacked), without the preset field at 5 and the scaled field at 13.
constexpr BlockField kem350Fields[] = {
    { 7, 1, 1 },   { 8, 1, 2 },   { 9, 1, 3 },   { 10, 1, 4 },  { 11, 1, 5 },  { 12, 1, 6 },  { 15, 1, 8 },
    { 16, 1, 9 },  { 17, 1, 10 }, { 18, 1, 11 }, { 19, 1, 12 }, { 20, 1, 13 }, { 21, 1, 14 }, { 22, 2, 15 },
    { 24, 1, 16 }, { 25, 1, 17 }, { 26, 1, 18 }, { 27, 1, 19 }, { 28, 1, 20 }, { 29, 1, 21 }, { 30, 1, 22 },
    { 31, 1, 23 }, { 32, 1, 24 }, { 33, 1, 25 }, { 34, 1, 26 }, { 35, 1, 27 }, { 36, 1, 28 }, { 38, 1, 30 },
    { 39, 1, 31 }
};
constexpr int kem350BlockSize = 40;

int littleEndian (const GeneralController::Bytes& block, int offset, int size)
{
    int value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | block[offset + i];
    return value;
}

/** The block packed 7-in-8 from byte 11 up to F7. */
GeneralController::Bytes unpackSettingsBlock (const juce::uint8* message, int length)
{
    if (message == nullptr || length <= 12)
        return {};
    return Zandorvik::Tool::unpackBulkDumpDataKEM350 (message + 11, length - 12);
}

void setEntry (juce::Array<juce::var>& values, int entry, const juce::var& value)
{
    while (values.size() < entry)
        values.add (0);
    if (entry < values.size())
        values.set (entry, value);
    else
        values.add (value);
}

/** The "value" text for an "index" list: the listed bytes inside the data, joined by ",". */
juce::String listedBytes (const juce::String& positions, const juce::uint8* data, int length)
{
    juce::StringArray texts;
    for (auto& position : juce::StringArray::fromTokens (positions, ",", {}))
        if (const int p = position.getIntValue(); juce::isPositiveAndBelow (p, length))
            texts.add (juce::String ((int) data[p]));
    return texts.joinIntoString (",");
}

CoreController& core()
{
    return *CoreController::getInstance();
}

const Zandorvik::Device& currentDevice()
{
    return core().currentDevice();
}
} // namespace

GeneralController::GeneralController (Zandorvik::Function& f)
    : function (f), evaluator (std::make_unique<DuktapeEngine>()), keepAlive (f.keepalive), factoryPattern (f.factory_pattern)
{
    if (f.factory_pattern_filename.isNotEmpty())
        factoryPatternFile = f.factory_pattern_filename;
    for (int i = 0; i < ornaValueCount; ++i)
        ornaValues.add (0);
}

GeneralController::~GeneralController()
{
    stopTimer();
    keepAlive = false;
    items.clear();
    values.clear();
}

void GeneralController::initialize()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (function.type == 1 || function.type == 5 || function.type == 4)
        loadTable (function.type == 4);

    if (core().currentDeviceName == "YF-35")
    {
        yf35SectionA.insertMultiple (0, 0, 21);
        yf35SectionB.insertMultiple (0, 0, 160);
    }
    if (keepAlive)
        startTimer (keepAliveIntervalMs);
}

void GeneralController::loadTable (bool veskar)
{
    const auto table = findDefinitionTableFile (function, "configpath");
    if (! table.existsAsFile())
        return;

    const auto lines = Zandorvik::Tool::readCSV (table);
    if (veskar)
        Zandorvik::Tool::parseCSVFile_VESKAR (lines, lines.size(), "General", items, values);
    else if (core().currentDeviceName == "Kem 27")
        Zandorvik::Tool::parseCSVFile_KEM27 (lines, lines.size(), "General", items, values);
    else
        Zandorvik::Tool::parseCSVFile (lines, lines.size(), "General", items, values);
}

juce::ValueTree GeneralController::getValueByIdFromMasterData (juce::Identifier settingId)
{
    return MasterDataTree::findSettingNode (core().masterData, core().currentDeviceName, "General", settingId);
}

void GeneralController::setEntireParameterSettings (const juce::uint8* payload, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (payload == nullptr)
        length = 0;

    entireData.clearQuick();
    for (int i = 0; i < length; ++i)
        entireData.add (payload[i]);

    auto device = core().masterData.getChildWithName (Zandorvik::Tool::makeValidIdentifier (core().currentDeviceName));
    auto general = device.getChildWithName (Zandorvik::Tool::makeValidIdentifier ("General"));
    for (auto setting : general)
    {
        juce::NamedValueSet updates;
        for (int i = 0; i < setting.getNumProperties(); ++i)
        {
            const auto name = setting.getPropertyName (i).toString();
            if (! name.contains ("index"))
                continue;

            const auto text = setting[setting.getPropertyName (i)].toString();
            const juce::Identifier target (name.replace ("index", "value"));
            if (text.contains (","))
                updates.set (target, listedBytes (text, payload, length));
            else if (const int p = text.getIntValue(); juce::isPositiveAndBelow (p, length))
                updates.set (target, (int) payload[p]);
            else
                updates.set (target, 0);
        }
        for (auto& update : updates)
            setting.setProperty (update.name, update.value, nullptr);
    }

    sendChangeMessage();

    if (CoreController::isDrumMachine (currentDevice().devicename))
    {
        if (auto* sequencer = core().sequencerController.get())
            sequencer->loadGlobalData();
        awaitingDrumAck = true;
    }
}

void GeneralController::onReceiveACK (int, int)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (auto* update = core().updateController.get(); update != nullptr && update->updating)
        return;

    if (CoreController::isDrumMachine (currentDevice().devicename))
        if (auto* sequencer = core().sequencerController.get())
            sequencer->loadGlobalData();
}

void GeneralController::onReceiveVeskarEntireData (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (message == nullptr || length < 12)
        return;

    const auto* data = message + 9;
    const int n = length - 10;
    for (int i = 0; i + 1 < n;)
    {
        const int command = data[i];
        int value = data[i + 1];
        if (command == 0x28 || command == 0x2C)
        {
            if (i + 2 >= n)
                break;
            value = (data[i + 1] & 0x7F) | ((data[i + 2] & 0x01) << 7);
            i += 3;
        }
        else
        {
            i += 2;
        }

        for (auto& entry : values)
            if (auto* object = entry.getDynamicObject();
                object != nullptr && object->getProperty ("cmd").toString().getHexValue32() == command)
                object->setProperty ("value", value);
    }
    sendChangeMessage();
}

void GeneralController::onReceivedWaveGlobalSettings (const juce::uint8* data, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (data == nullptr || length <= 0)
        return;

    ornaHead = data[0];
    for (int i = 1; i < length && i <= ornaValueCount; ++i)
    {
        if (i - 1 < ornaValues.size())
            ornaValues.set (i - 1, data[i]);
        else
            ornaValues.add (data[i]);
    }
    sendChangeMessage();
}

void GeneralController::onReceiveSettingDataYF35 (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto block = unpackSettingsBlock (message, length);
    if (block.size() < yf35BlockSize)
        return;

    std::copy (block.begin(), block.begin() + 5, blockHeader.begin());
    for (auto& field : yf35Fields)
        setEntry (values, field.entry, littleEndian (block, field.offset, field.size));
    yf35SectionA = Bytes (block.begin() + 54, 21);
    yf35SectionB = Bytes (block.begin() + 76, 160);
    sendChangeMessage();
}

void GeneralController::onReceiveSettingDataKEM350 (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto block = unpackSettingsBlock (message, length);
    if (block.size() < kem350BlockSize)
        return;

    std::copy (block.begin(), block.begin() + 5, blockHeader.begin());
    const int preset = littleEndian (block, 5, 2);
    int number = preset;
    for (int bankStart : { 300, 200, 100 })
    {
        if (preset >= bankStart)
        {
            number = preset - bankStart;
            break;
        }
    }
    setEntry (values, 0, number);
    setEntry (values, 7, littleEndian (block, 13, 2) / 10);
    for (auto& field : kem350Fields)
        setEntry (values, field.entry, littleEndian (block, field.offset, field.size));
    setEntry (values, 29, (int) (juce::int8) block[37]);
    sendChangeMessage();
}

void GeneralController::timerCallback()
{
    JUCE_ASSERT_MESSAGE_THREAD
    kem27ReadWatchdog();
    if (! keepAlive)
        return;
    auto* update = core().updateController.get();
    if (update != nullptr && ! update->updating)
        core().sendMidiMessageNow (juce::MidiMessage (0xFE));
}

void GeneralController::readGlobalParameters() {}
void GeneralController::restoreFactorySettings() {}
