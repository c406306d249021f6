/*
 * Checks a MIDI trace that writes one text line per message, with its time in milliseconds, its
 * direction and its bytes in hex. formatLine() and resolvePath() are tested on their own. The
 * other tests write through a MidiTraceLog, and where the time matters a ManualScheduler sets it,
 * so the expected lines are exact.
 */
#include <gtest/gtest.h>

#include "core/MidiTraceLog.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

namespace
{
juce::MidiMessage bytes (std::initializer_list<juce::uint8> list)
{
    std::vector<juce::uint8> data (list);
    return juce::MidiMessage (data.data(), (int) data.size());
}
} // namespace

TEST (MidiTraceLog, LinesCarryTheTimeTheDirectionAndTheBytes)
{
    const auto frame = bytes ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x3E, 0x7F, 0x10, 0xF7 });
    // Times are rounded to two decimals, so 7.126 reads 7.13; ">" marks outgoing messages and "<"
    // incoming ones.
    const struct
    {
        double ms;
        bool outgoing;
        const char* line;
    } cases[] = {
        { 812.25, true, "812.25 > F0 00 3B 6E 00 01 3E 7F 10 F7\n" },
        { 812.25, false, "812.25 < F0 00 3B 6E 00 01 3E 7F 10 F7\n" },
        { 0.0, true, "0.00 > F0 00 3B 6E 00 01 3E 7F 10 F7\n" },
        { 1234.5, false, "1234.50 < F0 00 3B 6E 00 01 3E 7F 10 F7\n" },
        { 7.126, true, "7.13 > F0 00 3B 6E 00 01 3E 7F 10 F7\n" },
    };
    for (auto& c : cases)
        EXPECT_EQ (MidiTraceLog::formatLine (c.ms, c.outgoing, frame), juce::String (c.line));
}

TEST (MidiTraceLog, TheFileStartsAnewAtTheFirstLineAndIsFlushedLineByLine)
{
    TempFolder temp;
    ManualScheduler clock;
    const auto file = temp.write ("trace.txt", "an earlier run\n");

    MidiTraceLog trace (file.getFullPathName());
    EXPECT_EQ (file.loadFileAsString(), "an earlier run\n"); // nothing happens before the first message

    clock.advance (10.5);
    trace.write (true, bytes ({ 0xF0, 0x7E, 0x00, 0x7F, 0x00, 0xF7 }));
    clock.advance (2.0);
    trace.write (false, bytes ({ 0xF0, 0x7E, 0x00, 0x7B, 0x00, 0xF7 }));

    // The trace is still open here, so each line must have reached the file without waiting for
    // the destructor.
    EXPECT_EQ (file.loadFileAsString(), "10.50 > F0 7E 00 7F 00 F7\n12.50 < F0 7E 00 7B 00 F7\n");
}

TEST (MidiTraceLog, ATraceThatCannotBeCreatedStaysOff)
{
    TempFolder temp;
    const auto file = temp.file ("missing folder/trace.txt");
    MidiTraceLog trace (file.getFullPathName());
    trace.write (true, bytes ({ 0xF0, 0xF7 }));
    // From here on the path could be created, so a second attempt would leave a file and fail the
    // check below.
    temp.file ("missing folder").createDirectory();
    trace.write (true, bytes ({ 0xF0, 0xF7 })); // not tried again
    EXPECT_FALSE (file.exists());

    MidiTraceLog off ({});
    off.write (true, bytes ({ 0xF0, 0xF7 }));
}

TEST (MidiTraceLog, PathsMayStartAtHomeOrInTheWorkingDirectory)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    EXPECT_EQ (MidiTraceLog::resolvePath ("~/trace.txt"), home.getChildFile ("trace.txt"));
    // A relative path depends on the process's current working directory, while an absolute one
    // passes through unchanged.
    EXPECT_EQ (MidiTraceLog::resolvePath ("logs/trace.txt"),
               juce::File::getCurrentWorkingDirectory().getChildFile ("logs/trace.txt"));
    EXPECT_EQ (MidiTraceLog::resolvePath ("/tmp/trace.txt"), juce::File ("/tmp/trace.txt"));
}
