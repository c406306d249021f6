#pragma once

#include <array>
#include <functional>
#include <vector>

#include <juce_core/juce_core.h>

/** The SysEx messages of a file bound for the instrument, split F0 ... F7, and the check that
    every one of them is a message of the maker for one model that the instrument may take.

        const auto file = SyxFileMessages::read (chosen);
        if (file.check ({ { 0x00, 0x01, 0x36 }, isMiniPresetMessage }) != SyxFileMessages::Problem::none)
            ... refuse the file ...

    A file is only usable when it is nothing but complete frames: a stray byte between frames, a
    byte above 7F inside one or a frame without its F7 makes the whole file unusable. */
class SyxFileMessages
{
public:
    using Bytes = juce::Array<juce::uint8>;

    enum class Problem
    {
        none,
        unreadable,    ///< missing, a folder, or could not be read
        tooLarge,      ///< more than maxFileBytes
        empty,         ///< no message at all
        broken,        ///< bytes outside the frames, a byte above 7F in one, or no closing F7
        foreignMaker,  ///< a message that is not the maker's (F0 00 3B 6E)
        otherModel,    ///< a message for another model
        refused        ///< a message the caller's rule does not accept
    };

    /** What every message must be: the maker's frame for this model, taken by `accepts`
        (every such frame when it is empty). */
    struct Rules
    {
        std::array<juce::uint8, 3> model {};
        std::function<bool (const Bytes& message)> accepts;
    };

    /** Far above the largest bank any of the instruments takes. */
    static constexpr juce::int64 maxFileBytes = 4 * 1024 * 1024;
    /** F0 00 3B 6E m0 m1 m2. */
    static constexpr int headerLength = 7;

    SyxFileMessages() = default;
    SyxFileMessages (const void* data, size_t size);

    /** The file's messages; `problem()` says unreadable or tooLarge when it could not be taken. */
    static SyxFileMessages read (const juce::File& file);

    /** The first fault of the file against the rules; none when every message passes. */
    Problem check (const Rules& rules) const;

    /** The framing fault found while splitting, or none. */
    Problem problem() const noexcept { return framing; }
    const std::vector<Bytes>& messages() const noexcept { return frames; }
    /** Every byte of the file, as read. */
    const Bytes& bytes() const noexcept { return all; }

private:
    void split();

    Bytes all;
    std::vector<Bytes> frames;
    Problem framing = Problem::empty;
};
