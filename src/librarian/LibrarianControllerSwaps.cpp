#include "librarian/LibrarianController.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "devices/ToolSysex.h"
#include "settings/GeneralController.h"
#include "update/UpdateController.h"

namespace
{
constexpr int recordsPerBatch = 100;
constexpr int slotsPerBank = 128;
constexpr int swapPacket = 0x50;

const char* const rejectedText = "The device rejected part of this reorder. Patches that were already swapped before the "
                                 "rejection have been kept; anything after that was left unchanged. Please check the "
                                 "Librarian and try that move again.";
const char* const unconfirmedText = "The device didn't confirm part of this reorder in time. Patches that were already "
                                    "swapped before that have been kept; anything after that may be unchanged. Please "
                                    "check the Librarian and try that move again.";

void swapNames (juce::StringArray& names, int from, int to)
{
    if (from < 0 || to < 0)
        return;
    while (names.size() <= juce::jmax (from, to))
        names.add ({});
    const auto name = names[from];
    names.set (from, names[to]);
    names.set (to, name);
}
} // namespace

bool LibrarianController::saveToDevice()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const bool kem27 = isKem27Device();
    if (busy || (kem27 ? movesKEM27 : movesQVLO).isEmpty())
        return false;
    operationFailed = false;
    CoreController::getInstance()->failedDumpFileNames.clear();

    if (! isSwapSaveAvailable())
    {
        loadMultiplePatches();
        return true;
    }
    busy = true;
    (kem27 ? swapBatchActiveKEM27 : swapBatchActiveQVLO) = true;
    (kem27 ? swapRecordsKEM27 : swapRecordsQVLO) = compressSwapsIntoRecords (kem27 ? swapsKEM27 : swapsQVLO);
    executeNextSwapBatch (kem27);
    return true;
}

bool LibrarianController::isSwapSaveAvailable() const
{
    auto* core = CoreController::getInstance();
    const auto& name = core->currentDeviceName;
    if (name == "Kem 27")
        return true;
    if (name != "QV-Lo 27" && name != "QV-Lo 27 Desktop")
        return false;
    if (core->updateController == nullptr)
        return false;
    const auto& v = core->updateController->currentVersion;
    return v[0] > 2 || (v[0] == 2 && (v[1] > 2 || (v[1] == 2 && v[2] > 1)));
}

juce::Array<SwapRecord> LibrarianController::compressSwapsIntoRecords (const juce::Array<SwapOperation>& swaps) const
{
    juce::Array<SwapRecord> records;
    for (int start = 0; start < swaps.size();)
    {
        const int fs = swaps[start].from % slotsPerBank, fb = swaps[start].from / slotsPerBank;
        const int ts = swaps[start].to % slotsPerBank, tb = swaps[start].to / slotsPerBank;
        int run = 1;
        while (run < slotsPerBank && start + run < swaps.size())
        {
            const auto& next = swaps[start + run];
            const bool continues = next.from % slotsPerBank == fs + run && next.to % slotsPerBank == ts + run
                                && next.from / slotsPerBank == fb && next.to / slotsPerBank == tb
                                && ! (fb == tb && ts + run >= fs && fs + run >= ts);
            if (! continues)
                break;
            ++run;
        }
        records.add ({ fs, fb, ts, tb, run - 1 });
        start += run;
    }
    return records;
}

void LibrarianController::executeNextSwapBatchKEM27() { executeNextSwapBatch (true); }
void LibrarianController::executeNextSwapBatchQVLO() { executeNextSwapBatch (false); }

void LibrarianController::executeNextSwapBatch (bool kem27)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto* core = CoreController::getInstance();
    auto* general = core->generalController.get();
    auto& records = kem27 ? swapRecordsKEM27 : swapRecordsQVLO;
    auto& swaps = kem27 ? swapsKEM27 : swapsQVLO;
    auto& names = kem27 ? patchNamesKEM27 : patchNamesQVLO;

    core->busyProgress = 1.1;
    sendChangeMessage();
    if (general != nullptr)
        (kem27 ? general->awaitingKem27SwapReply : general->awaitingQvloSwapReply) = false;
    if (records.isEmpty())
    {
        endSwapSave (kem27);
        return;
    }

    const int count = juce::jmin (records.size(), recordsPerBatch);
    Bytes payload { (juce::uint8) (kem27 ? 0x20 : 0x14), 0x00 };
    int exchanges = 0;
    for (int i = 0; i < count; ++i)
    {
        const auto& r = records.getReference (i);
        for (auto field : { r.fromSlotInBank, r.fromBank, r.toSlotInBank, r.toBank, r.runLengthMinusOne })
            payload.add ((juce::uint8) (field & 0x7F));
        exchanges += r.runLengthMinusOne + 1;
    }
    records.removeRange (0, count);

    const int applied = juce::jmin (exchanges, swaps.size());
    for (int i = 0; i < applied; ++i)
        swapNames (names, swaps.getReference (i).from, swaps.getReference (i).to);
    swaps.removeRange (0, applied);

    if (general != nullptr)
    {
        auto acknowledged = [this, kem27]
        {
            stopTimer();
            if (kem27 ? swapBatchActiveKEM27 : swapBatchActiveQVLO)
                executeNextSwapBatch (kem27);
        };
        auto refused = [this, kem27]
        {
            if (kem27 ? swapBatchActiveKEM27 : swapBatchActiveQVLO)
                stopSwapSave (kem27, rejectedText);
        };
        (kem27 ? general->kem27SwapAck : general->qvloSwapAck) = acknowledged;
        (kem27 ? general->kem27SwapNack : general->qvloSwapNack) = refused;
        (kem27 ? general->awaitingKem27SwapReply : general->awaitingQvloSwapReply) = true;
    }

    const auto& device = core->currentDevice();
    using namespace Zandorvik::Tool;
    core->sendMidiMessageNow (buildSysexMessage_PKT (device.protocol, modelByte (device, 0), modelByte (device, 1),
                                                     modelByte (device, 2), payload, swapPacket));
    busy = true;
    startTimer (count * 20 + 1000);
}

void LibrarianController::endSwapSave (bool kem27)
{
    stopTimer();
    busy = false;
    (kem27 ? swapBatchActiveKEM27 : swapBatchActiveQVLO) = false;
    (kem27 ? movesKEM27 : movesQVLO).clear();
    (kem27 ? swapsKEM27 : swapsQVLO).clear();
    (kem27 ? movedOriginsKEM27 : movedOriginsQVLO).clear();
    CoreController::getInstance()->busyProgress = 0.0;
    sendChangeMessage();
}

void LibrarianController::stopSwapSave (bool kem27, const juce::String& text)
{
    stopTimer();
    busy = false;
    (kem27 ? swapBatchActiveKEM27 : swapBatchActiveQVLO) = false;
    (kem27 ? swapRecordsKEM27 : swapRecordsQVLO).clear();
    (kem27 ? movesKEM27 : movesQVLO).clear();
    (kem27 ? swapsKEM27 : swapsQVLO).clear();
    auto* core = CoreController::getInstance();
    // A late reply to the given-up batch must not be taken for the next exchange's.
    if (auto* general = core->generalController.get())
        (kem27 ? general->awaitingKem27SwapReply : general->awaitingQvloSwapReply) = false;
    core->busyProgress = 0.0;
    sendChangeMessage();

    refreshPatchNames();
    operationFailed = true;
    DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Some Patches Were Not Saved", text);
}

void LibrarianController::timeOutSwapBatch (bool kem27)
{
    // An unconfirmed batch may not have been made: the names are read again, as after a refusal.
    stopSwapSave (kem27, unconfirmedText);
}
