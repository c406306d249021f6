/*
 * Looks up compiled-in resources by name and then checks what they hold. The lookup tests pin the
 * hash and require that a name be compared in full, not by hash alone. The content tests copy each
 * resource with resource(), cut the message banks at their F7 bytes with splitMessages(), and
 * check lengths, headers and checksums, or decode the pictures and drawings with JUCE.
 */
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <BinaryData.h>

#include "devices/EmbeddedResources.h"

#include <vector>

namespace
{
    juce::MemoryBlock resource (const char* name)
    {
        int size = 0;
        auto* data = EmbeddedResources::getNamedResource (name, size);
        // A missing name gives an empty block, so the size checks in the tests report it and
        // nothing reads through a null pointer.
        return data == nullptr ? juce::MemoryBlock() : juce::MemoryBlock (data, (size_t) size);
    }

    // Keeps the x31 hash: one byte up by one, the next down by 31, at the first place both stay printable.
    std::string sameHashOtherName (std::string name)
    {
        for (size_t i = 0; i + 1 < name.size(); ++i)
            if (name[i] < '~' && name[i + 1] - 31 >= '!')
            {
                // In the hash a character weighs 31 times as much as the one after it, so +1 and
                // -31 cancel out. For "ornaFactory_syx" the first pair already fits: o becomes p,
                // r (114) becomes S (83), giving "pSnaFactory_syx".
                name[i] = (char) (name[i] + 1);
                name[i + 1] = (char) (name[i + 1] - 31);
                return name;
            }
        // Empty when no neighbouring pair can be shifted; the caller asserts against that before
        // it uses the name.
        return {};
    }

    std::vector<juce::MemoryBlock> splitMessages (const juce::MemoryBlock& bank)
    {
        std::vector<juce::MemoryBlock> messages;
        auto* bytes = static_cast<const juce::uint8*> (bank.getData());
        size_t start = 0;
        // Data bytes inside a message stay below 0x80, so an F7 can only be the end of one. Each
        // piece keeps its F7.
        for (size_t i = 0; i < bank.getSize(); ++i)
            if (bytes[i] == 0xF7)
            {
                messages.emplace_back (bytes + start, i + 1 - start);
                start = i + 1;
            }
        // start has moved just past the last F7, so it equals the size only if the bank ends with
        // a complete message.
        EXPECT_EQ (start, bank.getSize()) << "bytes after the last F7";
        return messages;
    }

    // The end is exclusive. Callers leave out the first byte, F0, and the last, F7, which have
    // their top bit set.
    bool allSevenBit (const juce::MemoryBlock& message, size_t from, size_t to)
    {
        for (auto i = from; i < to; ++i)
            if (message[i] & 0x80)
                return false;
        return true;
    }
}

TEST (EmbeddedResources, HashesNamesByteBySignedByte)
{
    // Each step computes hash * 31 + character. For "abc": (97 * 31 + 98) * 31 + 99 = 96354. The
    // last name has two bytes above 0x7F that count as -61 and -87: -61 * 31 - 87 = -1978, which
    // wraps to 0xFFFFF846. Unsigned characters would give another value.
    struct Case { const char* name; juce::uint32 hash; };
    const Case cases[] {
        { "", 0u },
        { "a", 97u },
        { "abc", 96354u },
        { "\xC3\xA9", 0xFFFFF846u },
    };
    for (auto& c : cases)
        EXPECT_EQ (EmbeddedResources::hashName (c.name), c.hash) << c.name;

    EXPECT_EQ (EmbeddedResources::hashName (nullptr), 0u);
    EXPECT_NE (EmbeddedResources::hashName ("ornaFactory_syx"), EmbeddedResources::hashName ("ORNAFACTORY_SYX"));
}

TEST (EmbeddedResources, MissingNamesGiveNullAndZero)
{
    const char* names[] { nullptr, "", "noSuchResource_png", "ORNAFACTORY_SYX", "ornaFactory.syx", "ornaFactory_syx " };
    for (auto* name : names)
    {
        // Starting from 123 shows that a failed lookup sets the size to 0 itself and does not
        // leave the caller's old value in place.
        int size = 123;
        EXPECT_EQ (EmbeddedResources::getNamedResource (name, size), nullptr) << (name == nullptr ? "null" : name);
        EXPECT_EQ (size, 0);
    }
}

TEST (EmbeddedResources, NameWithTheSameHashIsRefused)
{
    auto impostor = sameHashOtherName ("ornaFactory_syx");
    ASSERT_FALSE (impostor.empty());
    ASSERT_NE (impostor, "ornaFactory_syx");
    // Without an equal hash the test would prove nothing, since any unknown name is refused.
    ASSERT_EQ (EmbeddedResources::hashName (impostor.c_str()), EmbeddedResources::hashName ("ornaFactory_syx"));

    // The generated table alone finds the factory image under the impostor's name.
    int generatedSize = 0;
    EXPECT_EQ (BinaryData::getNamedResource (impostor.c_str(), generatedSize), BinaryData::ornaFactory_syx);

    int size = 123;
    EXPECT_EQ (EmbeddedResources::getNamedResource (impostor.c_str(), size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (EmbeddedResources, EveryResourceIsFoundAndEndsWithAZeroByte)
{
    ASSERT_GT (BinaryData::namedResourceListSize, 0);
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        auto* name = BinaryData::namedResourceList[i];
        int size = 0;
        auto* data = EmbeddedResources::getNamedResource (name, size);
        ASSERT_NE (data, nullptr) << name;
        EXPECT_GT (size, 0) << name;
        // The reported size leaves out one closing zero byte. It lets a text resource be read as a
        // C string.
        EXPECT_EQ (data[size], 0) << name;
    }
}

TEST (EmbeddedResources, OrnaFactoryImageHoldsFortyWavetablesOfSixtyFourMessages)
{
    auto image = resource ("ornaFactory_syx");
    // 40 tables * 64 messages * 324 bytes = 829440.
    ASSERT_EQ (image.getSize(), 829440u);
    const juce::uint8 header[] { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x39, 0x00, 0x74, 0x5D };
    // Only the first seven bytes are compared here; each message is held against all ten below.
    EXPECT_EQ (std::memcmp (image.getData(), header, 7), 0);

    // Slots 32 to 48 and 64 to 86 make 17 + 23 = 40 tables. Those from 49 to 63 are skipped, so a
    // slot cannot be computed from the table's position by adding a constant.
    std::vector<int> slots;
    for (int slot = 32; slot <= 48; ++slot) slots.push_back (slot);
    for (int slot = 64; slot <= 86; ++slot) slots.push_back (slot);

    auto messages = splitMessages (image);
    ASSERT_EQ (messages.size(), 2560u);
    for (size_t m = 0; m < messages.size(); ++m)
    {
        auto& message = messages[m];
        SCOPED_TRACE ("message " + std::to_string (m));
        ASSERT_EQ (message.getSize(), 324u);
        EXPECT_EQ (std::memcmp (message.getData(), header, sizeof (header)), 0);
        // Messages come table by table. Message 130 belongs to table 130 / 64 = 2, which is slot
        // 34, and is number 130 % 64 = 2 within it.
        EXPECT_EQ ((int) (juce::uint8) message[10], slots[m / 64]);
        EXPECT_EQ ((int) (juce::uint8) message[11], (int) (m % 64));
        EXPECT_EQ ((int) (juce::uint8) message[12], 0);

        // The name takes at most 16 bytes from byte 13 on, and a shorter one is filled up with
        // zeros as far as byte 28.
        auto nameLength = std::strlen (static_cast<const char*> (message.getData()) + 13);
        EXPECT_GT (nameLength, 0u);
        EXPECT_LE (nameLength, 16u);
        for (auto i = 13 + nameLength; i < 29; ++i)
            EXPECT_EQ ((int) message[i], 0) << "name padding";

        EXPECT_TRUE (allSevenBit (message, 1, 323));
        int sum = 0;
        // The sum runs from the name up to the byte before the checksum, and only its low seven
        // bits are kept so that the result is a valid data byte.
        for (size_t i = 13; i < 322; ++i)
            sum += (juce::uint8) message[i];
        EXPECT_EQ ((int) (juce::uint8) message[322], sum & 0x7F) << "checksum";
        EXPECT_EQ ((juce::uint8) message[323], 0xF7);
    }
}

TEST (EmbeddedResources, MiniPresetBanksHoldTenBlocksOfEighteenMessages)
{
    // Each block has one first message and 17 others of a different length, repeated ten times.
    // For the first bank: 10 * (87 + 17 * 127) = 22460.
    struct Bank { const char* name; juce::uint8 model; size_t total, firstLength, otherLength; };
    const Bank banks[] {
        { "miniPresetBank51_syx", 0x51, 22460, 87, 127 },
        { "miniPresetBank3C_syx", 0x3C, 11420, 71, 63 },
        { "miniPresetBank36_syx", 0x36, 18220, 71, 103 },
    };

    for (auto& bank : banks)
    {
        SCOPED_TRACE (bank.name);
        auto data = resource (bank.name);
        ASSERT_EQ (data.getSize(), bank.total);

        auto messages = splitMessages (data);
        ASSERT_EQ (messages.size(), 180u);
        for (size_t m = 0; m < messages.size(); ++m)
        {
            auto& message = messages[m];
            SCOPED_TRACE ("message " + std::to_string (m));
            // Blocks count from 0 to 9 and messages from 0 to 17 within each; message 37 is block
            // 2, number 1.
            auto block = (juce::uint8) (m / 18), number = (juce::uint8) (m % 18);
            const juce::uint8 header[] { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, bank.model, 0x00, 0x78, 0x01,
                                         0x0A, block, 0x11, number };
            ASSERT_EQ (message.getSize(), number == 0 ? bank.firstLength : bank.otherLength);
            EXPECT_EQ (std::memcmp (message.getData(), header, sizeof (header)), 0);
            EXPECT_TRUE (allSevenBit (message, 1, message.getSize() - 1));
        }
    }
}

TEST (EmbeddedResources, PicturesAreEightBitRgbaPngsOfTheirSizes)
{
    struct Picture { const char* name; int width, height; };
    const Picture pictures[] {
        { "splashLogo_png", 911, 642 },
        { "polyChainDiagram_png", 709, 278 },
        { "dumpReceive_png", 128, 128 },
        { "dumpSend_png", 128, 128 },
        { "presetUpload_png", 329, 134 },
    };

    for (auto& picture : pictures)
    {
        SCOPED_TRACE (picture.name);
        auto data = resource (picture.name);
        // Bytes 24 and 25 are read next, so at least 26 are needed. Before them stand the 8-byte
        // signature, the chunk's length and type, and the width and height.
        ASSERT_GT (data.getSize(), 26u);
        // IHDR: bit depth at byte 24, colour type at byte 25 (6 = RGBA).
        EXPECT_EQ ((int) data[24], 8);
        EXPECT_EQ ((int) data[25], 6);

        auto image = juce::ImageFileFormat::loadFrom (data.getData(), data.getSize());
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), picture.width);
        EXPECT_EQ (image.getHeight(), picture.height);
        EXPECT_TRUE (image.hasAlphaChannel());
    }
}

TEST (EmbeddedResources, DrawingsParseAsOneColourSvgs)
{
    // An empty colour list means that the drawing's colours are not checked.
    struct Drawing { const char* name; const char* viewBox; std::vector<const char*> colours; };
    const char* const orange = "#FF8F00";
    const char* const grey = "#333333";
    const Drawing drawings[] {
        { "iconGeneral_svg", "0 0 70 70", { orange } },
        { "iconGeneralGrey_svg", "0 0 70 70", { grey } },
        { "iconPatchSettings_svg", "0 0 70 70", { orange } },
        { "iconSequencer_svg", "0 0 70 70", { orange } },
        { "iconCalibration_svg", "0 0 70 70", { orange } },
        { "iconPolyChain_svg", "0 0 70 70", { orange } },
        { "iconSample_svg", "0 0 70 70", { orange } },
        { "iconLibrarian_svg", "0 0 70 70", { orange } },
        { "iconUpdate_svg", "0 0 70 70", { orange } },
        { "iconAbout_svg", "0 0 70 70", { orange } },
        { "iconAtrophyGrey_svg", "0 0 70 70", { grey } },
        { "iconBackGrey_svg", "0 0 70 70", { grey } },
        { "logoText_svg", "0 0 500 100", { orange, "#FFFFFF" } },
        { "calibrationPanel_svg", "0 0 709.3 278.3", {} },
    };

    for (auto& drawing : drawings)
    {
        SCOPED_TRACE (drawing.name);
        auto text = resource (drawing.name).toString();
        auto xml = juce::parseXML (text);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getStringAttribute ("viewBox"), drawing.viewBox);
        EXPECT_NE (juce::Drawable::createFromSVG (*xml), nullptr);

        if (drawing.colours.empty())
            continue;
        // Recolouring the grey icons replaces their one colour, so no other colour may appear.
        juce::StringArray found;
        // Each # and the six characters after it count as a colour, so a # used for anything else,
        // or the same colour in lower case, would add an entry and fail the comparison.
        for (int i = text.indexOfChar ('#'); i >= 0; i = text.indexOfChar (i + 1, '#'))
            found.addIfNotAlreadyThere (text.substring (i, i + 7));
        juce::StringArray expected;
        for (auto* colour : drawing.colours)
            expected.add (colour);
        // Sorting both lists makes the order in which colours appear in the file irrelevant.
        found.sort (false);
        expected.sort (false);
        EXPECT_EQ (found, expected);
    }
}
