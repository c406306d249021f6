/*
 * Cuts a SysEx reply at its first F7 before checking its length, so bytes after the F7 neither
 * count towards the limit nor get stored.
 */
#include "core/GatheredReplies.h"

#include <algorithm>

bool GatheredReplies::add (const juce::MidiMessage& reply)
{
    const auto* bytes = reply.getRawData();
    const int size = reply.getRawDataSize();
    if (size <= 0)
        return false;

    // Stays the full size when the message does not start with F0 or holds no F7.
    int length = size;
    if (bytes[0] == 0xF0)
        if (const auto* end = std::find (bytes + 1, bytes + size, (juce::uint8) 0xF7); end != bytes + size)
            length = (int) (end - bytes) + 1;
    if (length > maxReplyBytes)
        return false;

    replies.emplace_back (bytes, length, reply.getTimeStamp());
    return true;
}
