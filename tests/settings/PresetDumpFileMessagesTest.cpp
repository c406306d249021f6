/*
 * Checks how raw bytes become a list of SysEx frames and how that list is judged against one model
 * and a rule for its messages. Byte text passes through hex into SyxFileMessages, which splits it;
 * check then gives one Problem for the whole file. The second test enters through read instead,
 * where a problem can come from the file itself.
 */
#include "settings/SyxFileMessages.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

using Bytes = SyxFileMessages::Bytes;
using Problem = SyxFileMessages::Problem;

namespace
{
Bytes hex (const char* text)
{
    Bytes bytes;
    for (auto& token : juce::StringArray::fromTokens (text, " ", {}))
        bytes.add ((juce::uint8) token.getHexValue32());
    return bytes;
}

const std::array<juce::uint8, 3> model { 0x00, 0x01, 0x36 };
// Index 7 follows F0 and the six maker and model bytes, so F0 00 3B 6E 00 01 36 7D F7 is refused.
bool noResets (const Bytes& m) { return m[7] != 0x7D; }
} // namespace

TEST (PresetDumpFileMessagesTest, AFileIsSplitIntoItsFramesAndCheckedWhole)
{
    // A broken file yields no messages even when its first frame is whole, as in the row ending F7
    // 00; a foreign or refused one is still split and counted.
    const struct
    {
        const char* bytes;
        size_t messages;
        Problem problem;
    } cases[] = {
        { "F0 00 3B 6E 00 01 36 10 F7", 1, Problem::none },
        { "F0 00 3B 6E 00 01 36 10 F7 F0 00 3B 6E 00 01 36 11 01 F7", 2, Problem::none },
        { "", 0, Problem::empty },
        { "F0 00 3B 6E 00 01 36 10", 0, Problem::broken },
        { "F0 00 3B 6E 00 01 36 10 F7 00", 0, Problem::broken },
        { "20 F0 00 3B 6E 00 01 36 10 F7", 0, Problem::broken },
        { "F0 00 3B 6E 00 01 36 90 F7", 0, Problem::broken },
        { "F0 00 3B 6E 00 01 F0 00 3B 6E 00 01 36 10 F7", 0, Problem::broken },
        { "F0 00 3B 6F 00 01 36 10 F7", 1, Problem::foreignMaker },
        { "F0 43 10 F7", 1, Problem::foreignMaker },
        { "F0 00 3B 6E 00 01 37 10 F7", 1, Problem::otherModel },
        { "F0 00 3B 6E 00 01 36 10 F7 F0 00 3B 6E 00 01 36 7D F7", 2, Problem::refused },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.bytes);
        const auto bytes = hex (c.bytes);
        const SyxFileMessages file (bytes.begin(), (size_t) bytes.size());
        EXPECT_EQ (file.messages().size(), c.messages);
        EXPECT_EQ (file.check ({ model, noResets }), c.problem);
        EXPECT_EQ (file.bytes(), bytes);
    }
}

TEST (PresetDumpFileMessagesTest, FilesThatCannotBeTakenSaySo)
{
    TempFolder temp;
    EXPECT_EQ (SyxFileMessages::read (temp.file ("missing.syx")).problem(), Problem::unreadable);
    EXPECT_EQ (SyxFileMessages::read (temp.get()).problem(), Problem::unreadable);

    const auto large = temp.file ("large.syx");
    {
        juce::FileOutputStream out (large);
        ASSERT_TRUE (out.openedOk());
        // One byte written at the limit makes the file maxFileBytes + 1 long, just over what read
        // accepts.
        ASSERT_TRUE (out.setPosition (SyxFileMessages::maxFileBytes));
        out.writeByte (0x00);
    }
    const auto tooLarge = SyxFileMessages::read (large);
    EXPECT_EQ (tooLarge.problem(), Problem::tooLarge);
    EXPECT_TRUE (tooLarge.bytes().isEmpty()) << "never read into memory";

    const auto bytes = hex ("F0 00 3B 6E 00 01 36 10 F7");
    temp.write ("good.syx", juce::MemoryBlock (bytes.begin(), (size_t) bytes.size()));
    const auto good = SyxFileMessages::read (temp.file ("good.syx"));
    // The empty rule leaves framing, maker and model to be checked.
    EXPECT_EQ (good.check ({ model, {} }), Problem::none);
    EXPECT_EQ (good.messages().front(), bytes);
}
