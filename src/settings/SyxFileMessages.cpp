/*
 * Splits a byte buffer into F0 ... F7 frames and checks each against the maker, a model and a
 * caller's rule. The constructor copies the bytes and splits them; read() tests and loads a file,
 * then goes through the same constructor. The outcome of the split stays in framing, which check()
 * returns before it looks at a frame.
 */
#include "settings/SyxFileMessages.h"

namespace
{
constexpr juce::uint8 sysexStart = 0xF0, sysexEnd = 0xF7;
constexpr juce::uint8 maker[] = { 0x00, 0x3B, 0x6E };

bool isMakerFrame (const SyxFileMessages::Bytes& message)
{
    // The size test comes first: with more than seven bytes, positions 1 to 6 exist, so
    // isForModel() can read 4 to 6 without a test of its own.
    return message.size() > SyxFileMessages::headerLength && message[1] == maker[0] && message[2] == maker[1]
        && message[3] == maker[2];
}

bool isForModel (const SyxFileMessages::Bytes& message, const std::array<juce::uint8, 3>& model)
{
    return message[4] == model[0] && message[5] == model[1] && message[6] == model[2];
}
} // namespace

SyxFileMessages::SyxFileMessages (const void* data, size_t size)
{
    if (data != nullptr && size > 0 && size <= (size_t) maxFileBytes)
        all.addArray (static_cast<const juce::uint8*> (data), (int) size);
    framing = size > (size_t) maxFileBytes ? Problem::tooLarge : Problem::empty;
    if (! all.isEmpty())
        split();
}

SyxFileMessages SyxFileMessages::read (const juce::File& file)
{
    SyxFileMessages result;
    if (! file.existsAsFile())
    {
        result.framing = Problem::unreadable;
        return result;
    }
    // Tested before loading, so an oversized file is not read into memory.
    if (file.getSize() > maxFileBytes)
    {
        result.framing = Problem::tooLarge;
        return result;
    }
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
    {
        result.framing = Problem::unreadable;
        return result;
    }
    return { data.getData(), data.getSize() };
}

void SyxFileMessages::split()
{
    Bytes frame;
    bool inFrame = false;
    for (auto byte : all)
    {
        if (! inFrame)
        {
            if (byte != sysexStart)
                break;
            inFrame = true;
            frame = { byte };
            continue;
        }
        frame.add (byte);
        if (byte == sysexEnd)
        {
            frames.push_back (frame);
            inFrame = false;
        }
        else if (byte >= 0x80)
        {
            break;
        }
    }

    // Frames hold complete messages only, so their total falls short when the loop stopped early
    // or the last frame has no F7. F0 01 F7 55 gives 3 framed bytes of 4: broken, and the complete
    // frame is dropped too.
    size_t framed = 0;
    for (auto& message : frames)
        framed += (size_t) message.size();
    framing = framed != (size_t) all.size() ? Problem::broken : (frames.empty() ? Problem::empty : Problem::none);
    if (framing != Problem::none)
        frames.clear();
}

SyxFileMessages::Problem SyxFileMessages::check (const Rules& rules) const
{
    if (framing != Problem::none)
        return framing;
    for (auto& message : frames)
    {
        if (! isMakerFrame (message))
            return Problem::foreignMaker;
        if (! isForModel (message, rules.model))
            return Problem::otherModel;
        if (rules.accepts && ! rules.accepts (message))
            return Problem::refused;
    }
    return Problem::none;
}
