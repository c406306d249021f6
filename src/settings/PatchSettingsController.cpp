#include "settings/PatchSettingsController.h"

#include "devices/Constants.h"
#include "devices/Tool.h"
#include "librarian/LibrarianController.h"
#include "settings/DefinitionTableFile.h"

PatchSettingsController::PatchSettingsController (Zandorvik::Function& f) : function (f)
{
}

PatchSettingsController::~PatchSettingsController()
{
    stopTimer();
}

void PatchSettingsController::initialize()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (function.name == Zandorvik::FUNCTION_PATCH_SETTINGS)
    {
        rows.clear();
        parameters.clear();
        if (const auto table = findDefinitionTableFile (function, "patchsettingspath"); table.existsAsFile())
        {
            const auto lines = Zandorvik::Tool::readCSV (table);
            Zandorvik::Tool::parseCSVFile_KEM27 (lines, lines.size(), "PatchSettings", rows, parameters);
        }
    }
    loaded = true;
    sendChangeMessage();
}

juce::Array<int> PatchSettingsController::unpackValues (const unsigned char* message, int length) const
{
    juce::Array<int> values;
    if (message == nullptr || length < 14)
        return values;

    juce::Array<juce::uint8> unpacked;
    unpacked.resize ((length - 13) / 8 * 7);
    unpacked.resize (LibrarianController::UnpackSysexData (message + 11, unpacked.getRawDataPointer(),
                                                           (juce::uint32) (length - 13)));
    for (int i = 0; i + 1 < unpacked.size(); i += 2)
        values.add (unpacked[i] | (unpacked[i + 1] << 8));
    return values;
}

void PatchSettingsController::onReceiveKem27Parameter (const unsigned char* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    stopTimer();
    batchIds.clearQuick();
    retries = 0;

    const auto values = unpackValues (message, length);
    const int count = juce::jmin (batchIndices.size(), batchSize, values.size());
    for (int i = 0; i < count; ++i)
    {
        auto* object = parameters[batchIndices[i]].getDynamicObject();
        if (object != nullptr && object->hasProperty ("byteIdx") && object->hasProperty ("numBytes"))
            object->setProperty ("value", values[i]);
    }
    batchIndices.clearQuick();

    // Taking further batches belongs to the batched read; a reply without one ends it.
    if (! morePending)
        endRead();
}

void PatchSettingsController::onReceiveKem27PatchAndBank (const unsigned char* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    awaitingPatchAndBank = false;
    const auto values = unpackValues (message, length);
    if (values.size() < 2)
        return;
    currentPatch = values[0];
    currentBank = values[1];
}

void PatchSettingsController::onReceiveKem27PatchNack()
{
    JUCE_ASSERT_MESSAGE_THREAD
    stopTimer();
    const auto refusedIds = batchIds;
    const auto refusedIndices = batchIndices;
    batchIds.clearQuick();
    retries = 0;
    if (refusedIds.isEmpty())
        return;

    if (refusedIds.size() == 1 || refusedIds.size() != refusedIndices.size())
    {
        batchIndices.clearQuick();
        if (! morePending)
            endRead();
        return;
    }

    pendingIds.insertArray (0, refusedIds.begin(), refusedIds.size());
    pendingIndices.insertArray (0, refusedIndices.begin(), refusedIndices.size());
    batchIndices.clearQuick();
    singleMode = true;
}

void PatchSettingsController::endRead()
{
    singleMode = false;
    busy = false;
    sendChangeMessage();
}

void PatchSettingsController::timerCallback()
{
    JUCE_ASSERT_MESSAGE_THREAD
    stopTimer();
}
