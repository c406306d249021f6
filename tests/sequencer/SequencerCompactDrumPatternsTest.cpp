/*
 * Checks the drum name lists and the byte images of three drum pattern models. The model tests set
 * fields and cells, let imageOf write the image, compare chosen bytes and feed the result to a
 * second model through setData. Cells are packed lowest bit first, eight to a byte for
 * SequencerData03 and SequencerData06 and seven for SequencerData11. A ChangeCounter attached to a
 * model shows that too short an image is refused without a change being posted.
 */
#include <gtest/gtest.h>

#include "sequencer/SequencerData03.h"
#include "sequencer/SequencerData06.h"
#include "sequencer/SequencerData11.h"
#include "sequencer/SequencerDrumNames.h"
#include "ChangeCounter.h"

namespace
{
using Bytes = std::vector<juce::uint8>;

// getData receives a bare pointer, so length has to be the model's full image length; the size of
// the buffer is not passed on.
template <class Model>
Bytes imageOf (Model& model, int length)
{
    // With braces the list constructor would be chosen, and length would be taken as an element
    // instead of a size.
    Bytes out ((size_t) length);
    model.getData (out.data());
    return out;
}
} // namespace

TEST (SequencerDrumNames, ListPerType)
{
    struct Case
    {
        int type, count;
        const char* first;
        // A second index to probe besides 0; for type 3 it is 8, the last of nine names.
        int at;
        const char* name;
    };
    const Case cases[] = {
        { 3, 9, "ACCENT", 8, "CLOSED HAT" },   { 4, 12, "TOTAL ACCENT", 11, "RIDE" },
        { 5, 12, "ACCENT", 8, "COWBELL" },     { 6, 16, "BASS DRUM", 10, "ACCENT" },
        { 7, 16, "BASS", 15, "CLAPS" },        { 8, 11, "ACCENT", 10, "TRIG10" },
        { 10, 12, "BASS", 9, "RIMBSHOT" },     { 11, 13, "BD", 12, "GUI" },
        { 12, 10, "Bass", 5, "Rim Cow" },
    };
    for (const auto& c : cases)
    {
        const auto names = SequencerDrumNames::forType (c.type);
        EXPECT_EQ (names.size(), c.count) << c.type;
        EXPECT_EQ (names[0], c.first) << c.type;
        EXPECT_EQ (names[c.at], c.name) << c.type;
    }
    // A type without a list gives an empty one, also below and above the range of the table.
    for (int type : { 0, 1, 2, 9, -1, 13 })
        EXPECT_TRUE (SequencerDrumNames::forType (type).isEmpty()) << type;
}

TEST (SequencerData03, CellsAndFieldsInTheImage)
{
    SequencerData03 model;
    model.scale = 2;
    model.lastStep = 12;
    model.patternGroup = 1;
    model.pattern = 9;
    // Row 8, step 15 is cell 143, the last of 9 * 16: bit 7 of cell byte 17, which is image byte 4
    // + 17 = 21.
    model.cells.set (8 * 16 + 15, 1);
    model.cells.set (0, 1);
    // Cell 25 is bit 1 of cell byte 3, so it shows as 0x02 in image byte 7.
    model.cells.set (16 + 9, 1);
    const auto image = imageOf (model, SequencerData03::imageLength);
    // Bytes 1 and 2 hold scale and lastStep. patternGroup and pattern were set to 1 and 9 but do
    // not reach the image.
    EXPECT_EQ (image, (Bytes { 0, 2, 12, 0, 0x01, 0, 0, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80 }));

    SequencerData03 restored;
    // Set beforehand to show what setData replaces: cell 5 must be clear afterwards, while
    // patternGroup keeps its 1 because the image does not carry it.
    restored.cells.set (5, 1);
    restored.patternGroup = 1;
    ASSERT_TRUE (restored.setData (image.data(), (int) image.size()));
    EXPECT_EQ (restored.cells, model.cells);
    EXPECT_EQ (restored.scale, 2);
    EXPECT_EQ (restored.lastStep, 12);
    EXPECT_EQ (restored.patternGroup, 1);
    EXPECT_EQ (restored.pattern, 0);
}

TEST (SequencerData03, DamagedRepliesAreClampedOrIgnored)
{
    Bytes image (22, 0xFF);
    SequencerData03 model;
    // An image of full length is accepted whatever it holds; 255 comes down to 3 for scale and to
    // 16 for lastStep.
    ASSERT_TRUE (model.setData (image.data(), (int) image.size()));
    EXPECT_EQ (model.scale, 3);
    EXPECT_EQ (model.lastStep, 16);
    EXPECT_EQ (model.cells.size(), 144);

    // Attached after the first load, so the count covers the refused image alone.
    ChangeCounter changes (model);
    EXPECT_FALSE (model.setData (image.data(), 21));
    EXPECT_EQ (changes.count(), 0);
}

TEST (SequencerData06, CellsHeaderAndReplyHeader)
{
    SequencerData06 model;
    model.patternGroup = 4;
    model.pattern = 15;
    model.scale = 1;
    model.lastStep = 20;
    model.imageByte4 = 200; // the header goes out unencoded
    // Row 15, step 23 is cell 383: bit 7 of cell byte 47, which is image byte 52 behind the five
    // header bytes.
    model.cells.set (15 * 24 + 23, 1);
    model.cells.set (24 + 8, 1);
    const auto image = imageOf (model, SequencerData06::imageLength);
    EXPECT_EQ (Bytes (image.begin(), image.begin() + 5), (Bytes { 4, 15, 1, 20, 127 }));
    EXPECT_EQ (image[52], 0x80);
    EXPECT_EQ (image[5 + 3 + 1], 0x01);

    SequencerData06 restored;
    ChangeCounter changes (restored);
    // setData takes the 48 cell bytes alone, so the header is skipped here and goes through
    // setHeaderData instead.
    ASSERT_TRUE (restored.setData (image.data() + 5, 48));
    EXPECT_EQ (restored.cells, model.cells);
    EXPECT_EQ (changes.count(), 1);

    // 40, 9 and 0 are out of range and come out as pattern 15, scale 3 and lastStep 1.
    const Bytes header { 4, 40, 9, 0, 7 };
    ASSERT_TRUE (restored.setHeaderData (header.data(), 5));
    EXPECT_EQ (restored.patternGroup, 4);
    EXPECT_EQ (restored.pattern, 15);
    EXPECT_EQ (restored.scale, 3);
    EXPECT_EQ (restored.lastStep, 1);
    EXPECT_EQ (restored.imageByte4, 7);
    EXPECT_EQ (changes.count(), 2);
    ASSERT_TRUE (restored.setHeaderData (header.data(), 5));
    EXPECT_EQ (changes.count(), 2); // nothing changed, nothing posted

    EXPECT_FALSE (restored.setData (image.data(), 47));
    EXPECT_FALSE (restored.setHeaderData (header.data(), 4));
    EXPECT_EQ (changes.count(), 2);
}

TEST (SequencerData11, SevenCellsAByteAndNoByteAbove0x7F)
{
    SequencerData11 model;
    // Each voice takes five bytes behind a header of four, so voice 12 starts at byte 64. Step 31
    // falls in its fifth byte (31 / 7 = 4) at bit 31 - 28 = 3: 0x08 in byte 68.
    model.cells.set (12 * 32 + 31, 1);
    model.lastStep = 300;
    for (int v = 0; v < 12; ++v)
        for (int s = 0; s < 32; ++s)
            model.cells.set (v * 32 + s, 1);
    const auto image = imageOf (model, SequencerData11::imageLength);
    EXPECT_EQ (image[68], 0x08);
    EXPECT_EQ (image[8], 0x0F);
    EXPECT_EQ (image[3], 127);
    for (size_t i = 0; i < image.size(); ++i)
        EXPECT_LT (image[i], 0x80) << i;
    // The fifth byte of a voice holds steps 28 to 31 only, so its upper four bits must stay clear.
    for (size_t i = 8; i < image.size(); i += 5)
        EXPECT_EQ (image[i] & 0xF0, 0) << i;

    SequencerData11 restored;
    ChangeCounter changes (restored);
    EXPECT_FALSE (restored.setData (image.data(), 68));
    EXPECT_EQ (changes.count(), 0);
    ASSERT_TRUE (restored.setData (image.data(), 69));
    EXPECT_EQ (restored.cells, model.cells);
    EXPECT_EQ (restored.lastStep, 127); // as the image holds it
}

TEST (SequencerData11, HeaderFieldsRoundTripEveryByteValue)
{
    using Field = int SequencerData11::*;
    // The order matters: index f is also the position of the field's byte in the image.
    const Field fields[] = { &SequencerData11::patternGroup, &SequencerData11::pattern, &SequencerData11::scale,
                             &SequencerData11::lastStep };
    for (int f = 0; f < 4; ++f)
    {
        for (int value = 0; value < 256; ++value)
        {
            SCOPED_TRACE (juce::String (f) + " " + juce::String (value));
            // Every value an image byte can hold comes back unchanged, whichever way round.
            SequencerData11 model;
            model.*fields[f] = value;
            auto image = imageOf (model, SequencerData11::imageLength);
            EXPECT_EQ (image[(size_t) f], juce::jmin (value, 127));
            SequencerData11 restored;
            ASSERT_TRUE (restored.setData (image.data(), (int) image.size()));
            EXPECT_EQ (restored.*fields[f], juce::jmin (value, 127));

            // This byte has not passed through getData, so setData must apply the limit itself:
            // 200 is read as 127.
            image[(size_t) f] = (juce::uint8) value;
            ASSERT_TRUE (restored.setData (image.data(), (int) image.size()));
            EXPECT_EQ (restored.*fields[f], juce::jmin (value, 127));
            const auto rewritten = imageOf (restored, SequencerData11::imageLength);
            image[(size_t) f] = (juce::uint8) juce::jmin (value, 127);
            EXPECT_EQ (rewritten, image);
        }
    }
}
