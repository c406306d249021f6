/*
 * Checks a buffer of MIDI replies that are added one by one, walked in order and cleared together,
 * with add() telling whether a reply was kept.
 */
#include <gtest/gtest.h>

#include "core/GatheredReplies.h"

namespace
{
using Bytes = std::vector<juce::uint8>;

juce::MidiMessage message (const Bytes& bytes)
{
    return juce::MidiMessage (bytes.data(), (int) bytes.size());
}

Bytes bytesOf (const juce::MidiMessage& m)
{
    return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
}
} // namespace

TEST (GatheredReplies, KeepsEachReplyUpToItsFirstF7InOrderOfArrival)
{
    GatheredReplies replies;
    EXPECT_TRUE (replies.add (message ({ 0xF0, 0x01, 0xF7 })));
    // F7 ends a system exclusive message, so three of these five bytes are kept; the dropped tail
    // does not make add() fail.
    EXPECT_TRUE (replies.add (message ({ 0xF0, 0x02, 0xF7, 0x03, 0xF7 })));

    std::vector<Bytes> kept;
    for (auto& reply : replies)
        kept.push_back (bytesOf (reply));
    EXPECT_EQ (kept, (std::vector<Bytes> { { 0xF0, 0x01, 0xF7 }, { 0xF0, 0x02, 0xF7 } }));
    EXPECT_EQ (replies.getNumEvents(), 2);

    replies.clear();
    EXPECT_TRUE (replies.isEmpty());
}

TEST (GatheredReplies, RefusesAReplyLongerThanTheBufferTakes)
{
    GatheredReplies replies;
    Bytes longest (GatheredReplies::maxReplyBytes, 0x01);
    longest.front() = 0xF0;
    longest.back() = 0xF7;
    EXPECT_TRUE (replies.add (message (longest)));

    // Inserting behind F0 leaves both framing bytes in place, so the one byte over the limit is
    // the sole reason for the refusal.
    longest.insert (longest.begin() + 1, 0x01);
    EXPECT_FALSE (replies.add (message (longest)));
    EXPECT_EQ (replies.getNumEvents(), 1);
}
