#include "sequencer/SequencerController.h"

#include "sequencer/SequencerBlocks.h"
#include "sequencer/SequencerModels.h"

namespace
{
using Kind = SequencerModels::Kind;
using SequencerModels::withModel;
} // namespace

void SequencerController::loadGlobalData()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! SequencerBlocks::isSongMode (sequencerType))
        return;
    // Not through the queue and without the recall's hold-off.
    sendRequest (sequencerType, { SequencerBlocks::requestCode (sequencerType, SequencerBlocks::Block::global), 0, 0 },
                 Purpose::globalLoad);
}

bool SequencerController::saveGlobalData07() { return saveGlobalData (7); }
bool SequencerController::saveGlobalData10() { return saveGlobalData (10); }
bool SequencerController::saveGlobalData12() { return saveGlobalData (12); }

bool SequencerController::saveGlobalData (int type)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // Until the device's block has been read, the model holds defaults that would overwrite it.
    if (! typesWithGlobalBlock.contains (type))
        return false;

    juce::uint8 block[256] = {};
    int song = 0, pattern = 0;
    const auto take = [&] (auto& model)
    {
        model.getGlobalData (block);
        song = model.song;
        pattern = model.pattern;
    };
    if (! withModel<Kind::familyB> (*this, type, take))
        return false;

    Bytes payload { SequencerBlocks::requestCode (type, SequencerBlocks::Block::global), (juce::uint8) song, (juce::uint8) pattern };
    payload.addArray (packBlock (block, SequencerGeometry::imageLength (type, SequencerBlocks::Block::global)));
    sendToDevice (0x78, payload);
    return true;
}

bool SequencerController::writeThroughGlobalSetting (const juce::String& settingName, int subPacket, const Bytes& value)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (subPacket != -1)
        return false;
    // Each model knows the settings it carries; the block is saved even when the value changed nothing.
    for (auto& geometry : SequencerGeometry::types)
    {
        bool carried = false;
        withModel<Kind::familyB> (*this, geometry.type, [&] (auto& model) { carried = model.setGlobalSetting (settingName, value); });
        if (carried)
        {
            saveGlobalData (geometry.type);
            return true;
        }
    }
    return false;
}
