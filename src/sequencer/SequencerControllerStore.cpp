/*
 * Writes a model's pattern to the device. storePayloads turns the coded blocks of a type into
 * addressed payloads, and storeSequencerData sends them on the message thread and, for types that
 * answer, arms the wait for the acknowledgements. A store is refused while another is pending or
 * when there is nothing to send; storeFromEditor turns that refusal into a warning for the user.
 */
#include "sequencer/SequencerController.h"

#include <algorithm>

#include "core/DialogSink.h"
#include "sequencer/PatternBankLayout.h"
#include "sequencer/SequencerBlocks.h"
#include "sequencer/SequencerModels.h"

namespace
{
using Block = SequencerBlocks::Block;
using Kind = SequencerModels::Kind;
using SequencerModels::withModel;

// storePayloads pairs entry i with coded block i, so codedPatternBlocks must deliver its blocks in
// this same order.
constexpr Block storeOrder[] = { Block::global, Block::song, Block::pattern };

/** Acknowledgements a store of the type is answered with; 0 when the device sends none. */
int acknowledgementsOf (int type)
{
    switch (type)
    {
        case 6:
        case 11: return 1;
        case 12: return 3;
        default: return 0;
    }
}
/** The type-6 record as the device answers it: the header, then the cells three bytes in four,
    each group most significant first. */
SequencerController::Bytes type6Record (const SequencerController::Bytes& image)
{
    SequencerController::Bytes record (image.begin(), SequencerData06::headerLength), cells;
    SequencerController::threeBytesToFourBytes (
        SequencerController::Bytes (image.begin() + SequencerData06::headerLength, SequencerData06::cellDataLength), cells);
    // Turns each group of four around: a b c d becomes d c b a. The 48 cell bytes give 64 coded
    // ones, which is 16 groups.
    for (int i = 0; i + 3 < cells.size(); i += 4)
        std::reverse (cells.begin() + i, cells.begin() + i + 4);
    record.addArray (cells);
    return record;
}
} // namespace

juce::Array<SequencerController::Bytes> SequencerController::storePayloads (int type)
{
    juce::Array<Bytes> payloads;
    const auto coded = codedPatternBlocks (type);
    if (coded.isEmpty())
        return payloads;

    if (SequencerBlocks::isSongMode (type))
    {
        withModel<Kind::songMode> (*this, type, [&] (auto& model)
        {
            for (int i = 0; i < coded.size(); ++i)
            {
                Bytes payload { SequencerBlocks::requestCode (type, storeOrder[i]), (juce::uint8) (model.song & 0x7f),
                                (juce::uint8) (model.pattern & 0x7f) };
                payload.addArray (coded.getReference (i));
                payloads.add (payload);
            }
        });
        return payloads;
    }

    // A whole-reply record is written as the merge writes it; the others behind their selectors.
    const auto* layout = PatternBankLayout::forType (type);
    const auto& image = coded.getReference (0);
    if (layout != nullptr && layout->form == PatternBankLayout::RecordForm::plain)
    {
        const auto record = type == 6 ? type6Record (image) : image;
        payloads.add (layout->writePayload ({ Block::pattern, 0, 0, record.size() }, record.begin()));
        return payloads;
    }
    // The recall request of such a type is just its two selectors, so a store goes to the pattern
    // that a recall would ask for.
    auto payload = recallRequests (type)[0];
    payload.addArray (image);
    payloads.add (payload);
    return payloads;
}

bool SequencerController::storeSequencerData (int type)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (isStorePending)
        return false;
    const auto payloads = storePayloads (type);
    if (payloads.isEmpty())
        return false;
    for (auto& payload : payloads)
        sendToDevice (0x78, payload);
    // Types without an acknowledgement never arm the wait. A result of true therefore means that
    // the payloads were handed to sendToDevice, not that the device took them.
    if (const auto acknowledgements = acknowledgementsOf (type); acknowledgements > 0)
        armStoreAcknowledgement (acknowledgements);
    return true;
}

void SequencerController::storeFromEditor (int type)
{
    if (! storeSequencerData (type))
        DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Warning", storeRefusedText);
}
