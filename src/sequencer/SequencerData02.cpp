/*
 * Converts a pattern of up to 32 four-note steps to and from a 326-byte image, with one field
 * table for both directions. Writing lays the default step over the steps past the length. Reading
 * resets the step arrays, applies the table, then empties the slots whose presence bits are off,
 * and only then tells listeners. A row of -1 in notes marks an empty slot, and the velocities,
 * presence bits and note count written all follow from it.
 */
#include "sequencer/SequencerData02.h"

namespace
{
using Model = SequencerData02;
using namespace PatternLayout;

constexpr int topCode = 120;
constexpr int stepBytes = 10;
constexpr int flagByte = 8;
// Gate in bits 0 to 2, ratchet in bits 3 and 4, note count in bits 5 to 7: 0x23 is gate 3, ratchet
// 0, one note.
constexpr int gateByte = 9;
// What the device holds in a step it does not use: one note, code 36, velocity 100, gate 3.
constexpr juce::uint8 defaultStep[stepBytes] = { 36, 36, 36, 36, 100, 100, 100, 100, 0x10, 0x23 };

// A length out of range, such as 0 or 40, counts as 1 or 32, which keeps the length byte and the
// default steps inside the image.
int stepsOf (const Model& model)
{
    return juce::jlimit (1, Model::maxSteps, model.length);
}

// The range test has to come first, because getUnchecked does not check the index.
bool slotHoldsNote (const Model& model, int slot)
{
    return juce::isPositiveAndBelow (slot, model.notes.size()) && model.notes.getUnchecked (slot) >= 0;
}

int notesInStep (const Model& model, int step)
{
    int count = 0;
    for (int k = 0; k < Model::notesPerStep; ++k)
        count += slotHoldsNote (model, step * Model::notesPerStep + k) ? 1 : 0;
    return count;
}

// Slots are contiguous in the model but take four of every ten bytes in the image: with offset 4,
// slot 5 (step 1, k 1) is byte 15.
Field<Model> slotBytes (int offset, juce::Array<int> Model::* member)
{
    return bytesAt (offset, Model::maxSteps * Model::notesPerStep, member).grouped (Model::notesPerStep, stepBytes);
}

Field<Model> stepBits (int offset, juce::Array<int> Model::* member, int shift, int width)
{
    return bitsAt (offset, Model::maxSteps, member, shift, width).grouped (1, stepBytes);
}

void resetSteps (Model& model)
{
    for (int i = 0; i < Model::maxSteps * Model::notesPerStep; ++i)
    {
        // Not 0, which is a real row, the one for code 120.
        model.notes.set (i, -1);
        model.velocities.set (i, 0);
    }
    for (auto* perStep : { &model.glides, &model.auxFlags, &model.accents, &model.rests, &model.gates,
                           &model.ratchets })
        for (int s = 0; s < Model::maxSteps; ++s)
            perStep->set (s, 0);
}
} // namespace

SequencerData02::SequencerData02()
{
    notes.insertMultiple (0, -1, arrayLength);
    for (auto* zeros : { &velocities, &glides, &auxFlags, &accents, &rests, &gates, &ratchets })
        zeros->insertMultiple (0, 0, arrayLength);
}

const Block<SequencerData02>& SequencerData02::imageLayout()
{
    // Rows count down from code 120, so row 84 is code 36. An empty slot is written as code 0, the
    // same byte as row 120, so a reader can tell the two apart only by the presence bits.
    static const Block<Model> layout { "type 2 image", imageLength, {
        slotBytes (0, &Model::notes).coded ([] (const Model&, int, int row) { return row < 0 ? 0 : topCode - row; },
                                            [] (const Model&, int, int code) { return juce::jlimit (0, topCode, topCode - code); }),
        slotBytes (4, &Model::velocities).coded ([] (const Model& m, int slot, int v) { return slotHoldsNote (m, slot) ? v : 0; },
                                                 clampedTo<0, 127, Model>),
        stepBits (flagByte, &Model::glides, 0, 1),
        stepBits (flagByte, &Model::auxFlags, 1, 1),
        stepBits (flagByte, &Model::accents, 2, 1),
        stepBits (flagByte, &Model::rests, 3, 1),
        // Which slots hold a note, and how many; the reader takes the slots from the same bits.
        flagsAt (flagByte, maxSteps * notesPerStep, &Model::notes).grouped (notesPerStep, stepBytes).fromBit (4)
            .coded ([] (const Model& m, int slot, int) { return slotHoldsNote (m, slot) ? 1 : 0; }, nullptr).writeOnly(),
        stepBits (gateByte, &Model::gates, 0, 3),
        stepBits (gateByte, &Model::ratchets, 3, 2),
        derivedBitsAt<Model> (gateByte, maxSteps, 5, 3, [] (const Model& m, int step, int) { return notesInStep (m, step); })
            .grouped (1, stepBytes),
        reservedAt<Model> (maxSteps * stepBytes, 2),
        byteAt (322, &Model::length).coded ([] (const Model& m, int, int) { return stepsOf (m) - 1; },
                                            [] (const Model&, int, int b) { return juce::jmin (maxSteps, b + 1); }),
        byteAt (323, &Model::swing).coded ([] (const Model&, int, int v) { return v - 50; },
                                           [] (const Model&, int, int b) { return juce::jlimit (50, 75, b + 50); }),
        byteAt (324, &Model::transpose).coded (nullptr, [] (const Model& m, int i, int b) {
            // The sign has to be restored before the limit: 0xF4 is -12, but taken as 244 it would
            // end up as 36.
            return juce::jlimit (-24, 36, signedByte (m, i, b));
        }),
        byteAt (325, &Model::division).coded (nullptr, clampedTo<0, 7, Model>),
    } };
    return layout;
}

void SequencerData02::getData (juce::uint8* out)
{
    write (imageLayout(), *this, out);
    // Has to follow the write, whose bytes it replaces: with length 20, bytes 200 to 319.
    for (int s = stepsOf (*this); s < maxSteps; ++s)
        std::copy (std::begin (defaultStep), std::end (defaultStep), out + s * stepBytes);
}

bool SequencerData02::setData (const juce::uint8* in, int size)
{
    if (in == nullptr || size < imageLength)
        return false;

    resetSteps (*this);
    read (imageLayout(), *this, in, imageLength);
    // The read above has already set length, so this pass works with the new value.
    for (int s = 0; s < maxSteps; ++s)
    {
        // A flag byte of 0x50 gives 5, which keeps slots 0 and 2 and empties 1 and 3. Past the
        // length, 0 empties all four.
        const int present = s < length ? in[s * stepBytes + flagByte] >> 4 : 0;
        for (int k = 0; k < notesPerStep; ++k)
        {
            if ((present >> k & 1) != 0)
                continue;
            notes.set (s * notesPerStep + k, -1);
            velocities.set (s * notesPerStep + k, 0);
        }
        if (s >= length)
            for (auto* perStep : { &glides, &auxFlags, &accents, &rests, &gates, &ratchets })
                perStep->set (s, 0);
    }
    sendChangeMessage();
    return true;
}
