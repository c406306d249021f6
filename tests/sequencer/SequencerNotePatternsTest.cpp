/*
 * Checks how three note-pattern models turn their steps into the byte image sent to an instrument
 * and back. getData() writes an image, setData() reads one, and the tests compare exact bytes,
 * round trips and damaged input. SequencerData00 has an image that grows with the length, while
 * the other two use a fixed size. An image that is too short is refused as a whole, with no change
 * message, whereas values out of range in a complete image are clamped. Notes are held as rows
 * counted down from the top key, so a higher row means a lower code.
 */
#include <gtest/gtest.h>

#include "sequencer/SequencerData00.h"
#include "sequencer/SequencerData01.h"
#include "sequencer/SequencerData02.h"
#include "ChangeCounter.h"

namespace
{
using Bytes = std::vector<juce::uint8>;

// getData() returns the number of bytes it wrote and the buffer is cut to that. The 0xEE filling
// makes a byte that was counted but not written stand out from a real zero.
Bytes image00 (SequencerData00& model)
{
    Bytes out (SequencerData00::maxImageLength, 0xEE);
    out.resize ((size_t) model.getData (out.data()));
    return out;
}

Bytes image01 (SequencerData01& model)
{
    Bytes out (SequencerData01::imageLength);
    model.getData (out.data());
    return out;
}

Bytes image02 (SequencerData02& model)
{
    Bytes out (SequencerData02::imageLength);
    model.getData (out.data());
    return out;
}
} // namespace

//==============================================================================
TEST (SequencerData00, WritesTheStepRecords)
{
    SequencerData00 model;
    model.length = 1;
    model.swing = 60;
    model.notes.set (0, 10);
    model.gates.set (0, 7);
    model.ratchets.set (0, 2);
    model.velocities.set (0, 99);
    model.glides.set (0, 1);
    model.auxFlags.set (0, 1);
    model.accents.set (0, 1);
    // Swing is stored less 50 (60 gives 10), followed by two length bytes and four bytes per step.
    // Row 10 becomes code 120 - 10 = 110, gate 7 and ratchet 2 share 0x72, and the three flags
    // occupy bits 4 to 6.
    EXPECT_EQ (image00 (model), (Bytes { 10, 0, 0, 110, 0x72, 99, 0x70 }));

    model.length = 32;
    const auto full = image00 (model);
    // 3 header bytes and 32 * 4 step bytes make 131. The length is stored less one, split by
    // eight: 31 = 3 * 8 + 7.
    ASSERT_EQ (full.size(), 131u);
    EXPECT_EQ (full[1], 3);
    EXPECT_EQ (full[2], 7);
}

TEST (SequencerData00, StepWithoutNoteIsWrittenAsRest)
{
    SequencerData00 model;
    model.keyOffset = 24;
    model.length = 2;
    model.notes.set (0, 0);
    const auto image = image00 (model);
    // The key offset lowers the code of the top row: 120 - 24 - 0 = 96.
    EXPECT_EQ (image[3], 96);
    EXPECT_EQ (image[7], SequencerData00::restCode);
    // Step 1 starts at byte 3 + 4 = 7, and its flags are at byte 10, where bit 7 marks the rest.
    EXPECT_EQ (image[10], 0x80);
    // Writing also updates the model: the step without a note is now recorded as a rest.
    EXPECT_EQ (model.rests[1], 1);
}

TEST (SequencerData00, LengthOutsideItsRangeStaysWithinTheImage)
{
    SequencerData00 model;
    for (int length : { 0, -5, 40 })
    {
        model.length = length;
        const auto image = image00 (model);
        EXPECT_LE (image.size(), 131u) << length;
        // The header must announce exactly as many steps as there are records, or a reader would
        // run past the end. For 131 bytes both sides give 32.
        EXPECT_EQ (image[1] * 8 + image[2] + 1, (int) (image.size() - 3) / 4) << length;
    }
}

TEST (SequencerData00, ReadsTheLengthFromTwoBytes)
{
    struct Case
    {
        juce::uint8 high, low;
        int length;
    };
    // The length is high * 8 + low + 1, so 3 and 6 give 31; 5 and 0 would give 41 and are clamped
    // to 32.
    for (auto c : { Case { 3, 7, 32 }, Case { 3, 6, 31 }, Case { 0, 0, 1 }, Case { 5, 0, 32 } })
    {
        Bytes image (131, 0);
        image[1] = c.high;
        image[2] = c.low;
        SequencerData00 model;
        ASSERT_TRUE (model.setData (image.data(), (int) image.size()));
        EXPECT_EQ (model.length, c.length) << (int) c.high << " " << (int) c.low;
    }
}

TEST (SequencerData00, RoundTripKeepsEveryStepIncludingVelocities)
{
    SequencerData00 original;
    original.swing = 70;
    original.length = 32;
    for (int s = 0; s < 32; ++s)
    {
        // The values stay within what the image can hold: rows 0 to 120, gates 0 to 7, ratchets 0
        // to 3, velocities 0 to 127. The three flags change at different paces, so swapped bits
        // would show up.
        original.notes.set (s, (s * 7) % 121);
        original.gates.set (s, s % 8);
        original.ratchets.set (s, s % 4);
        original.velocities.set (s, (s * 13) % 128);
        original.glides.set (s, s % 2);
        original.accents.set (s, (s / 2) % 2);
        original.auxFlags.set (s, (s / 3) % 2);
    }
    auto image = image00 (original);
    SequencerData00 restored;
    ChangeCounter changes (restored);
    ASSERT_TRUE (restored.setData (image.data(), (int) image.size()));
    // A whole image counts as one change, however many steps it fills.
    EXPECT_EQ (changes.count(), 1);
    EXPECT_EQ (restored.swing, 70);
    using Steps = juce::Array<int> SequencerData00::*;
    for (Steps arrays : { &SequencerData00::notes, &SequencerData00::gates, &SequencerData00::ratchets,
                         &SequencerData00::velocities, &SequencerData00::glides, &SequencerData00::accents,
                         &SequencerData00::auxFlags, &SequencerData00::rests })
        EXPECT_EQ (restored.*arrays, original.*arrays);
}

TEST (SequencerData00, RestComesBackAtTheRestRow)
{
    for (int keyOffset : { 0, 24 })
    {
        SequencerData00 original, restored;
        original.keyOffset = restored.keyOffset = keyOffset;
        original.length = 1;
        auto image = image00 (original);
        ASSERT_TRUE (restored.setData (image.data(), (int) image.size()));
        // Both offsets lead to the row of code 48: 120 - 48 = 72 without an offset, 96 - 48 = 48
        // with 24.
        EXPECT_EQ (restored.notes[0], 72 - keyOffset);
        EXPECT_EQ (restored.rests[0], 1);
    }
}

TEST (SequencerData00, DecodedRowsStayOnTheKeyRoll)
{
    struct Case
    {
        int keyOffset, keyRows, code, row;
    };
    // The row is 120 - keyOffset - code, limited to 0 and keyRows - 1. With offset 24, code 37
    // gives 59, while code 10 would give 86 and stops at 60.
    const Case cases[] = { { 24, 61, 10, 60 }, { 24, 61, 36, 60 }, { 24, 61, 37, 59 }, { 24, 61, 96, 0 },
                           { 24, 61, 200, 0 }, { 0, 121, 0, 120 }, { 0, 121, 120, 0 }, { 0, 37, 100, 20 },
                           { 0, 37, 10, 36 } };
    for (auto c : cases)
    {
        SCOPED_TRACE (juce::String (c.keyOffset) + " " + juce::String (c.keyRows) + " " + juce::String (c.code));
        SequencerData00 model;
        model.keyOffset = c.keyOffset;
        model.keyRows = c.keyRows;
        const Bytes image { 0, 0, 0, (juce::uint8) c.code, 0, 0, 0 };
        ASSERT_TRUE (model.setData (image.data(), (int) image.size()));
        EXPECT_EQ (model.notes[0], c.row);
    }

    for (auto roll : { Case { 24, 61, 0, 0 }, Case { 0, 121, 0, 0 } })
    {
        SequencerData00 model;
        model.keyOffset = roll.keyOffset;
        model.keyRows = roll.keyRows;
        // Tries each possible byte, since a row outside the roll has no key to be drawn on.
        for (int code = 0; code < 256; ++code)
        {
            const Bytes image { 0, 0, 0, (juce::uint8) code, 0, 0, 0 };
            ASSERT_TRUE (model.setData (image.data(), (int) image.size()));
            EXPECT_GE (model.notes[0], 0) << code;
            EXPECT_LT (model.notes[0], roll.keyRows) << code;
        }
    }
}

TEST (SequencerData00, DamagedRepliesAreClampedOrIgnored)
{
    // swing 200, length 1, code 250, gate 15 / ratchet 15, velocity 200
    const Bytes damaged { 200, 0, 0, 250, 0xFF, 200, 0xF0 };
    SequencerData00 model;
    ASSERT_TRUE (model.setData (damaged.data(), (int) damaged.size()));
    EXPECT_EQ (model.swing, 75);
    EXPECT_EQ (model.notes[0], 0);
    EXPECT_EQ (model.gates[0], 7);
    EXPECT_EQ (model.ratchets[0], 3);
    EXPECT_EQ (model.velocities[0], 127);
    EXPECT_EQ (model.rests[0], 1);
    EXPECT_EQ (model.length, 1);
    EXPECT_EQ (model.notes[1], -1); // beyond the new length: kept

    SequencerData00 untouched;
    ChangeCounter changes (untouched);
    // Two steps need 3 + 2 * 4 = 11 bytes and there are 7, so nothing may be taken over, not even
    // the swing.
    const Bytes announcesTwoSteps { 0, 0, 1, 60, 0, 0, 0 };
    EXPECT_FALSE (untouched.setData (announcesTwoSteps.data(), (int) announcesTwoSteps.size()));
    EXPECT_FALSE (untouched.setData (announcesTwoSteps.data(), 2));
    EXPECT_FALSE (untouched.setData (nullptr, 0));
    EXPECT_EQ (untouched.length, 32);
    EXPECT_EQ (untouched.swing, 50);
    EXPECT_EQ (changes.count(), 0);
}

//==============================================================================
TEST (SequencerData01, TieIsOneListEntryAndReadsBackAsASlide)
{
    SequencerData01 model;
    model.stepCount = 2;
    model.notes.set (0, 5);
    model.notes.set (1, 5);
    model.slides.set (0, 1);
    model.accents.set (0, 1);
    const auto image = image01 (model);
    // The note list starts at byte 1 with code 48 - row, so row 5 gives 43. The second entry stays
    // at the filler 24, because the tie uses a single entry.
    EXPECT_EQ (image[1], 12 + 36 - 5);
    EXPECT_EQ (image[2], 24);
    EXPECT_EQ (image[17], 1);
    EXPECT_EQ (image[33], 0);
    EXPECT_EQ (image[50], 2);
    // Bytes 52 and 54 hold one bit per step, for note starts and rests. Step 1 has neither, which
    // is what makes it a tie.
    EXPECT_EQ (image[52] & 0x03, 0x01);
    EXPECT_EQ (image[54] & 0x03, 0x00);

    SequencerData01 restored;
    ASSERT_TRUE (restored.setData (image.data(), (int) image.size()));
    EXPECT_EQ (restored.notes[0], 5);
    EXPECT_EQ (restored.notes[1], 5);
    EXPECT_EQ (restored.slides[0], 1);
    EXPECT_EQ (restored.accents[0], 1);
    EXPECT_EQ (restored.rests[1], 0);
}

TEST (SequencerData01, SlideAtTheEndOfATiedNoteSurvivesReadingAndWriting)
{
    // Steps 0-1 one tied note that slides into step 2; the list entry of that note carries the slide.
    SequencerData01 model;
    model.stepCount = 3;
    model.notes.set (0, 5);
    model.notes.set (1, 5);
    model.notes.set (2, 8);
    model.slides.set (0, 1);
    model.slides.set (1, 1);
    const auto image = image01 (model);
    ASSERT_EQ (image[33], 1);
    // 0x05 sets bits 0 and 2: steps 0 and 2 start notes, step 1 continues the first.
    ASSERT_EQ (image[52] & 0x07, 0x05);

    SequencerData01 restored;
    ASSERT_TRUE (restored.setData (image.data(), (int) image.size()));
    EXPECT_EQ (restored.slides[0], 1);
    EXPECT_EQ (restored.slides[1], 1);
    EXPECT_EQ (image01 (restored), image);
}

TEST (SequencerData01, TopKeyIsWrittenWithBitSeven)
{
    SequencerData01 model;
    model.notes.set (0, 0);
    const auto image = image01 (model);
    // Row 0 has code 48, written with bit 7 added: 48 + 128 = 176. Reading has to take the bit off
    // again.
    EXPECT_EQ (image[1], 176);
    SequencerData01 restored;
    ASSERT_TRUE (restored.setData (image.data(), (int) image.size()));
    EXPECT_EQ (restored.notes[0], 0);
}

TEST (SequencerData01, RestsRepeatThePreviousRow)
{
    SequencerData01 model;
    model.stepCount = 4;
    model.notes.set (0, 7);
    model.notes.set (2, 9);
    model.rests.set (3, 1);
    model.notes.set (3, 20);
    const auto image = image01 (model);
    // Bits 1 and 3 are the rests. Both steps have their start bits set too, so a reader cannot
    // take them for ties.
    EXPECT_EQ (image[54] & 0x0F, 0x0A);
    EXPECT_EQ (image[52] & 0x0F, 0x0F);

    SequencerData01 restored;
    ASSERT_TRUE (restored.setData (image.data(), (int) image.size()));
    // Steps beyond the count keep their start bits and take the unused list entries (row 24).
    EXPECT_EQ (restored.notes, (juce::Array<int> { 7, 7, 9, 9, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24 }));
    EXPECT_EQ (restored.rests[1], 1);
    EXPECT_EQ (restored.rests[3], 1);
    EXPECT_EQ (restored.rests[4], 0);
}

TEST (SequencerData01, ReadsDamagedImagesWithinRange)
{
    struct Case
    {
        juce::uint8 stepCount;
        int expected;
    };
    for (auto c : { Case { 0, 1 }, Case { 20, 16 }, Case { 9, 9 } })
    {
        Bytes image (56, 0);
        image[50] = c.stepCount;
        SequencerData01 model;
        ASSERT_TRUE (model.setData (image.data(), (int) image.size()));
        EXPECT_EQ (model.stepCount, c.expected);
    }

    // Step 0 neither starts a note nor rests: a tie with nothing before it.
    Bytes tieFirst (56, 0);
    tieFirst[1] = 127; // a code far below the range
    tieFirst[52] = 0x02;
    SequencerData01 model;
    ASSERT_TRUE (model.setData (tieFirst.data(), (int) tieFirst.size()));
    // A tie marks the slide of the step before it. Step 0 has no such step, and the array must not
    // grow or shrink because of it.
    EXPECT_EQ (model.slides.size(), 16);
    EXPECT_EQ (model.notes[0], 24);
    EXPECT_EQ (model.notes[1], 0);

    ChangeCounter changes (model);
    EXPECT_FALSE (model.setData (tieFirst.data(), 55));
    EXPECT_EQ (changes.count(), 0);
}

//==============================================================================
TEST (SequencerData02, FreshModelWritesAValidLengthAndSwing)
{
    SequencerData02 model;
    const auto image = image02 (model);
    // The length is stored less one, so the default of 32 is written as 31.
    EXPECT_EQ (image[322], 31);
    EXPECT_EQ (image[323], 0);
}

TEST (SequencerData02, StepHoldsItsSlotsPresenceAndCount)
{
    SequencerData02 model;
    model.length = 2;
    model.notes.set (1, 20);
    model.velocities.set (1, 90);
    model.notes.set (3, 30);
    model.velocities.set (3, 80);
    model.velocities.set (0, 55); // an empty slot writes no velocity
    model.gates.set (0, 5);
    model.ratchets.set (0, 2);
    model.accents.set (0, 1);
    model.transpose = -24;
    const auto image = image02 (model);
    // A step takes ten bytes: four codes, four velocities and two more. Rows 20 and 30 give 100
    // and 90, and the high nibble of 0xA4, binary 1010, marks slots 1 and 3 as filled.
    EXPECT_EQ (Bytes (image.begin(), image.begin() + 10), (Bytes { 0, 100, 0, 90, 0, 90, 0, 80, 0xA4, 0x55 }));
    EXPECT_EQ (Bytes (image.begin() + 20, image.begin() + 30), (Bytes { 36, 36, 36, 36, 100, 100, 100, 100, 0x10, 0x23 }));
    // The transposition is a signed byte, 256 - 24 = 232 = 0xE8, and leaves the note codes alone.
    EXPECT_EQ (image[324], 0xE8);

    SequencerData02 restored;
    ASSERT_TRUE (restored.setData (image.data(), (int) image.size()));
    EXPECT_EQ (restored.length, 2);
    EXPECT_EQ (restored.transpose, -24);
    EXPECT_EQ (restored.notes[0], -1);
    EXPECT_EQ (restored.notes[1], 20);
    EXPECT_EQ (restored.notes[3], 30);
    EXPECT_EQ (restored.velocities[0], 0);
    EXPECT_EQ (restored.velocities[3], 80);
    EXPECT_EQ (restored.gates[0], 5);
    EXPECT_EQ (restored.ratchets[0], 2);
    EXPECT_EQ (restored.accents[0], 1);
    // Notes are indexed by step * 4 + slot, so 8 is the first slot of step 2.
    EXPECT_EQ (restored.notes[8], -1); // a default step beyond the length comes back empty
    EXPECT_EQ (restored.gates[2], 0);
}

TEST (SequencerData02, DamagedImagesAreClampedOrIgnored)
{
    Bytes image (326, 0);
    // Marks slot 0 of the first step as filled; otherwise it would come back as -1 and the
    // clamping of its code would go unseen.
    image[8] = 0x10;
    image[0] = 200; // code above the top key
    image[4] = 0xFF;
    image[322] = 0xFF;
    image[323] = 0xFF;
    image[324] = 0x7F;
    image[325] = 0x20;
    SequencerData02 model;
    ASSERT_TRUE (model.setData (image.data(), (int) image.size()));
    EXPECT_EQ (model.notes[0], 0);
    EXPECT_EQ (model.velocities[0], 127);
    EXPECT_EQ (model.length, 32);
    EXPECT_EQ (model.swing, 75);
    EXPECT_EQ (model.transpose, 36);
    EXPECT_EQ (model.division, 7);

    ChangeCounter changes (model);
    // One byte short of the 326 is enough to refuse the image.
    EXPECT_FALSE (model.setData (image.data(), 325));
    EXPECT_EQ (changes.count(), 0);
}
