/*
 * Holds one type-0 pattern and converts it to and from its byte image. imageLayout describes the
 * bytes once for both directions, while getData and setData deal with the step count, which
 * decides how long the image is. getData may change the model, as it marks steps without a note as
 * rests before it writes them.
 */
#include "sequencer/SequencerData00.h"

#include "sequencer/PatternEdits.h"

namespace
{
using Model = SequencerData00;
using namespace PatternLayout;

constexpr int topCode = 120;

int stepsOf (const Model& model)
{
    return juce::jlimit (1, Model::maxSteps, model.length);
}

int noteToCode (const Model& model, int, int row)
{
    return row < 0 ? Model::restCode : topCode - model.keyOffset - row;
}

// With keyOffset 24, row 5 is written as 120 - 24 - 5 = 91 and read back as 120 - (91 + 24) = 5. A
// restCode also reads back as a row, 72 with keyOffset 0 and 121 keys, and never as -1, so only
// the rest bit tells that such a step is empty.
int codeToNote (const Model& model, int, int code)
{
    return juce::jlimit (0, juce::jmax (1, model.keyRows) - 1, topCode - ((code + model.keyOffset) & 0xFF));
}

// A per-step field: entry s at offset + 4s.
template <class Value>
Field<Model> stepBytes (int offset, Value Model::* member)
{
    return bytesAt (offset, Model::maxSteps, member).grouped (1, 4);
}

template <class Value>
Field<Model> stepBits (int offset, Value Model::* member, int shift, int width)
{
    return bitsAt (offset, Model::maxSteps, member, shift, width).grouped (1, 4);
}
} // namespace

SequencerData00::SequencerData00()
{
    notes.insertMultiple (0, -1, maxSteps);
    gates.insertMultiple (0, 3, maxSteps);
    for (auto* zeros : { &ratchets, &auxFlags, &velocities, &glides, &accents, &rests })
        zeros->insertMultiple (0, 0, maxSteps);
}

// The step count minus one is split into eights and a remainder: 20 steps give the bytes 2 and 3,
// and setData gets 2 * 8 + 3 + 1 = 20 back.
const Block<SequencerData00>& SequencerData00::imageLayout()
{
    static const Block<Model> layout { "type 0 image", maxImageLength, {
        byteAt (0, &Model::swing).coded ([] (const Model&, int, int v) { return v - 50; },
                                         [] (const Model&, int, int b) { return juce::jlimit (50, 75, b + 50); }),
        // The length is read from both bytes at once (setData).
        byteAt (1, &Model::length).coded ([] (const Model& m, int, int) { return (stepsOf (m) - 1) / 8; }, nullptr)
            .writeOnly(),
        byteAt (2, &Model::length).coded ([] (const Model& m, int, int) { return (stepsOf (m) - 1) % 8; }, nullptr)
            .writeOnly(),
        stepBytes (3, &Model::notes).coded (noteToCode, codeToNote),
        stepBits (4, &Model::gates, 4, 4).coded (nullptr, clampedTo<0, 7, Model>),
        stepBits (4, &Model::ratchets, 0, 4).coded (nullptr, clampedTo<0, 3, Model>),
        stepBytes (5, &Model::velocities).coded (nullptr, clampedTo<0, 127, Model>),
        stepBits (6, &Model::glides, 4, 1),
        stepBits (6, &Model::auxFlags, 5, 1),
        stepBits (6, &Model::accents, 6, 1),
        stepBits (6, &Model::rests, 7, 1),
    } };
    return layout;
}

int SequencerData00::imageLengthFor (int steps)
{
    return 3 + 4 * steps;
}

int SequencerData00::getData (juce::uint8* out)
{
    const int steps = stepsOf (*this);
    for (int s = 0; s < juce::jmin (steps, notes.size()); ++s)
        if (notes.getUnchecked (s) < 0)
            PatternEdits::setAt (*this, rests, s, 1);

    // The layout covers all 32 steps, so it is written to a full-size buffer and only the steps in
    // use are copied on: 83 bytes for 20 steps.
    juce::uint8 image[maxImageLength];
    write (imageLayout(), *this, image);
    const int size = imageLengthFor (steps);
    std::copy (image, image + size, out);
    return size;
}

bool SequencerData00::setData (const juce::uint8* in, int size)
{
    if (in == nullptr || size < 3)
        return false;
    const int steps = juce::jmin (maxSteps, in[1] * 8 + in[2] + 1);
    if (size < imageLengthFor (steps))
        return false;

    // Set only after the size check, so that a refused image leaves the model alone.
    length = steps;
    read (imageLayout(), *this, in, imageLengthFor (steps));
    sendChangeMessage();
    return true;
}
