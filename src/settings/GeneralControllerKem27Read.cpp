#include "settings/GeneralController.h"

#include "core/CoreController.h"
#include "devices/Tool.h"
#include "devices/ToolPacking.h"
#include "librarian/LibrarianController.h"

namespace
{
constexpr int kem27ParameterCommand = 0x50;
} // namespace

void GeneralController::setKem27Parameter (int parameterId, int value)
{
    auto* core = CoreController::getInstance();
    const auto* device = core->findCurrentDevice();
    if (device == nullptr)
        return;
    const Bytes payload { 0x0A, 0x00,
                          (juce::uint8) (parameterId & 0x7F), (juce::uint8) ((parameterId >> 7) & 0x7F),
                          (juce::uint8) (value & 0x7F), (juce::uint8) ((value >> 7) & 0x7F),
                          (juce::uint8) ((value >> 14) & 0x7F), 0x00 };
    sendToCurrentDevice (frameForDevice (*device, payload, kem27ParameterCommand, -1));
}

juce::String GeneralController::getAtrophyNameByIndex (int index) const
{
    return juce::isPositiveAndBelow (index, atrophyNames.size()) ? atrophyNames[index] : juce::String();
}

void GeneralController::onReceiveKem27Parameter (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    batchIds.clearQuick();
    retries = 0;

    Bytes unpacked;
    if (message != nullptr && length >= 14)
    {
        unpacked.resize ((length - 13) / 8 * 7);
        unpacked.resize (LibrarianController::UnpackSysexData (message + 11, unpacked.getRawDataPointer(),
                                                               (juce::uint32) (length - 13)));
    }

    for (int i = 0; i < batchSize && 2 * i + 1 < unpacked.size(); ++i)
    {
        auto* object = values[batchStart + i].getDynamicObject();
        if (object != nullptr && object->hasProperty ("byteIdx") && object->hasProperty ("numBytes"))
            object->setProperty ("value", unpacked[2 * i] + 256 * unpacked[2 * i + 1]);
    }
    batchStart += batchSize;

    // Taking further batches belongs to the batched read; a reply without one ends it.
    if (! morePending)
        endKem27Read();
}

void GeneralController::onReceiveKem27GlobalNack()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto refused = batchIds;
    batchIds.clearQuick();
    retries = 0;
    if (refused.isEmpty())
        return;

    if (refused.size() == 1)
    {
        batchStart += batchSize;
        if (! morePending)
            endKem27Read();
        return;
    }

    pendingIds.insertArray (0, refused.begin(), refused.size());
    singleMode = true;
}

void GeneralController::endKem27Read()
{
    busy = false;
    singleMode = false;
    sendChangeMessage();
}
