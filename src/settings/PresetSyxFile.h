#pragma once

#include <optional>
#include <vector>

#include <juce_core/juce_core.h>

/** A .syx file of presets as the instrument takes them back: read whole, split into its SysEx
    messages and checked message by message; and written whole or not at all. */
class PresetSyxFile
{
public:
    using Bytes = juce::Array<juce::uint8>;
    using Messages = std::vector<Bytes>;

    /** Far above a file of 400 presets; a bigger file is not a preset file. */
    static constexpr juce::int64 maxFileBytes = 4 * 1024 * 1024;

    /** The whole file; nothing for a missing, unreadable, empty or oversized file. */
    static std::optional<Bytes> read (const juce::File& file);

    /** The messages F0 ... F7 in file order; nothing when the file holds anything else: bytes
        outside a message, a message without its F7, or a byte above 7F inside one. */
    static std::optional<Messages> split (const Bytes& bytes);

    /** Writes through a temporary file that then replaces the target, so a failed write
        leaves no half-written file; false when anything failed (also for a missing folder). */
    static bool write (const juce::File& file, const Bytes& bytes);
};
