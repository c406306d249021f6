#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "sequencer/PatternLayout.h"

/** Block checks shared by the song-mode model tests. */
namespace SongModeBlockCheck
{
using Bytes = std::vector<juce::uint8>;

template <class Model>
using Writer = int (Model::*) (juce::uint8*) const;

template <class Model>
Bytes blockOf (const Model& model, Writer<Model> writer, int length)
{
    Bytes out ((size_t) length + 8, 0xEE);
    EXPECT_EQ ((model.*writer) (out.data()), length);
    EXPECT_EQ (out[(size_t) length], 0xEE) << "wrote past the block";
    out.resize ((size_t) length);
    return out;
}

/** One field at its place: what the test sets, the byte it lands in and the value expected there. */
template <class Model>
struct OffsetCase
{
    const char* what;
    std::function<void (Model&)> set;
    int offset;
    int expected;
};

template <class Model>
void expectOffsets (Writer<Model> writer, int length, const std::vector<OffsetCase<Model>>& cases)
{
    for (const auto& c : cases)
    {
        Model model;
        c.set (model);
        const auto block = blockOf (model, writer, length);
        EXPECT_EQ ((int) block[(size_t) c.offset], c.expected) << c.what;
    }
}

/** Random bytes limited to the bits the layout writes (names non-zero), read and written back. */
template <class Model>
void expectExactRoundTrip (const PatternLayout::Block<Model>& layout,
                           bool (Model::*reader) (const juce::uint8*, int), Writer<Model> writer, int seed)
{
    PatternLayout::Claims claims;
    juce::StringArray problems;
    PatternLayout::claim (layout, claims, problems);
    juce::Random random (seed);
    Bytes block (claims.size());
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = (juce::uint8) (random.nextInt (256) & claims[i]);
    for (const auto& f : layout.fields)
        if (f.coding == PatternLayout::Coding::text)
            for (int i = 0; i < f.count; ++i)
                block[(size_t) (f.offset + i)] = (juce::uint8) (0x21 + random.nextInt (0x5E));

    Model model;
    ASSERT_TRUE ((model.*reader) (block.data(), (int) block.size())) << layout.name;
    EXPECT_EQ (blockOf (model, writer, layout.length), block) << layout.name;
}
} // namespace SongModeBlockCheck
