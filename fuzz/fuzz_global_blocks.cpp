// Feeds arbitrary replies to the global settings decoders, through the controller's reply
// handlers and the block layouts, then encodes what they decoded: nothing may crash, every
// byte that would go into a SysEx message stays below 80, and a decoded block that is encoded
// and decoded again gives the same values.
//
// Input: byte 0 picks the reply (YF-35 block, KEM 350 block, VESKAR records, ORNA block, QV-Lo
// "Globals", KEM 27 "Globals"); bytes 1 and 2 are the KEM 27 file's declared length; the rest is
// the reply from F0 on (or the file's packed data). Run with -max_len=2048.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "devices/Function.h"
#include "devices/ToolPacking.h"
#include "settings/GeneralController.h"
#include "settings/GlobalBlockLayouts.h"

namespace
{
using Bytes = juce::Array<juce::uint8>;
using Layouts = GlobalBlockLayouts;

void require (bool condition)
{
    if (! condition)
        std::abort();
}

void requireSevenBit (const Bytes& bytes)
{
    for (auto b : bytes)
        require (b < 0x80);
}

Bytes packedForSysex (const Bytes& block)
{
    return Zandorvik::Tool::packBulkDumpDataKEM350 (block.begin(), block.size());
}

/** The KEM 27 table's entries: places of 0 to 5 bytes all over a block of up to 300. */
juce::Array<juce::var> kem27Entries()
{
    juce::Array<juce::var> entries;
    for (int i = 0; i < 40; ++i)
    {
        auto* object = new juce::DynamicObject();
        object->setProperty ("byteIdx", (i * 37) % 300 - 2);
        object->setProperty ("numBytes", i % 6);
        object->setProperty ("value", 0);
        entries.add (object);
    }
    return entries;
}

juce::Array<juce::var> veskarEntries()
{
    juce::Array<juce::var> entries;
    for (auto* command : { "05", "28", "2C", "7F", "33", "zz" })
    {
        auto* object = new juce::DynamicObject();
        object->setProperty ("cmd", command);
        entries.add (object);
    }
    return entries;
}

struct World
{
    juce::ScopedJuceInitialiser_GUI framework;
    Zandorvik::Function function;
    GeneralController general { function };
};

void checkYF35 (GeneralController& general)
{
    const auto block = Layouts::encodeYF35 (general.values, general.blockHeader, general.yf35SectionA, general.yf35SectionB);
    require (block.size() == Layouts::yf35BlockSize);
    requireSevenBit (packedForSysex (block));
    auto again = general.values;
    Layouts::Header header {};
    Bytes a, b;
    require (Layouts::decodeYF35 (block, again, header, a, b));
    for (int i = 0; i < again.size() && i < general.values.size(); ++i)
        if (i != 40)
            require (Layouts::entryNumber (again[i]) == Layouts::entryNumber (general.values[i]));
}

void checkKEM350 (GeneralController& general)
{
    const auto block = Layouts::encodeKEM350 (general.values, general.blockHeader);
    if (block.isEmpty())
        return;
    require (block.size() == Layouts::kem350BlockSize);
    requireSevenBit (packedForSysex (block));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Never destroyed: the framework's own statics go first at exit.
    static auto& world = *new World();
    if (size < 3)
        return 0;
    auto& general = world.general;
    const int kind = data[0] % 6;
    const int declared = data[1] | (data[2] << 8);
    const Bytes reply (data + 3, (int) size - 3);

    switch (kind)
    {
        case 0:
            general.values.clear();
            general.onReceiveSettingDataYF35 (reply.begin(), reply.size());
            checkYF35 (general);
            break;
        case 1:
            general.values.clear();
            general.onReceiveSettingDataKEM350 (reply.begin(), reply.size());
            checkKEM350 (general);
            break;
        case 2:
            general.values = veskarEntries();
            general.onReceiveVeskarEntireData (reply.begin(), reply.size());
            requireSevenBit (Layouts::encodeVeskar (general.values));
            break;
        case 3:
            general.onReceivedWaveGlobalSettings (reply.begin(), reply.size());
            require (general.ornaValues.size() <= Layouts::ornaValueCount);
            requireSevenBit (Layouts::encodeOrna (general.ornaHead, general.ornaValues));
            break;
        case 4:
            general.values.clear();
            general.values.insertMultiple (0, 0, declared % 400);
            general.onReceiveGlobalsQVLO (reply);
            require (Layouts::encodeGlobalsQVLO (general.values).size() == general.values.size());
            break;
        default:
        {
            general.values = kem27Entries();
            general.onReceiveGlobalsKEM27 (reply, declared);
            require (general.globalsBlock.size() <= reply.size());
            const auto before = general.globalsBlock;
            Layouts::encodeGlobalsKEM27 (general.globalsBlock, general.values);
            require (general.globalsBlock == before); // values read from a block write back the same bytes
            break;
        }
    }
    return 0;
}
