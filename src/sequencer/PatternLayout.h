#pragma once

#include <variant>
#include <vector>

#include <juce_core/juce_core.h>

/* The byte images of the pattern models as tables of field descriptors. One table per block:
   the writer and the reader walk the same table, so a position is written down once.

       const PatternLayout::Block<SequencerData03> image { "type 3", 22, {
           PatternLayout::byteAt (1, &SequencerData03::scale),
           PatternLayout::flagsAt (4, 144, &SequencerData03::cells).refilled() } };
       PatternLayout::write (image, model, out);
       PatternLayout::read (image, model, in, 22);
*/
namespace PatternLayout
{
using Bytes = juce::Array<juce::uint8>;

enum class Coding
{
    byte,  ///< one entry a byte, its low 8 bits; read back unsigned
    bits,  ///< a bit slice of each entry's byte
    flags, ///< one entry a bit
    text   ///< characters, blank padded; zero bytes are skipped when read
};

/** The model field a descriptor reaches; monostate for reserved bytes and derived values. */
template <class Model>
using Member = std::variant<std::monostate, int Model::*, juce::Array<int> Model::*, Bytes Model::*,
                            juce::Array<bool> Model::*, juce::String Model::*>;

/** Turns an entry's value into its stored value and back; given the model and the entry index. */
template <class Model>
using ValueCoding = int (*) (const Model&, int index, int value);

template <class Model>
struct Field
{
    Member<Model> member;
    Coding coding = Coding::byte;
    int offset = 0;
    int count = 1;
    /** Array index of the first entry. */
    int first = 0;
    /** Entries are laid out in groups of perGroup, groupStride bytes apart (0: one group). */
    int perGroup = 0;
    int groupStride = 0;
    /** Flags: bits used in each byte, from bit `shift` up. */
    int bitsPerByte = 8;
    /** Bits: the lowest bit of the slice; flags: the bit of a group's first entry. */
    int shift = 0;
    int writeMask = 0xFF;
    int readMask = 0xFF;
    bool writes = true;
    bool reads = true;
    /** Reading leaves the array exactly first + count entries long. */
    bool refill = false;
    /** Shares its bits with another field on purpose (the bits are ORed together). */
    bool overlays = false;
    ValueCoding<Model> toStored = nullptr;
    ValueCoding<Model> fromStored = nullptr;

    Field from (int firstEntry) const { auto f = *this; f.first = firstEntry; return f; }
    Field grouped (int entries, int stride) const { auto f = *this; f.perGroup = entries; f.groupStride = stride; return f; }
    Field packedBits (int bitsUsed) const { auto f = *this; f.bitsPerByte = bitsUsed; return f; }
    Field fromBit (int bit) const { auto f = *this; f.shift = bit; return f; }
    Field refilled() const { auto f = *this; f.refill = true; return f; }
    Field writeOnly() const { auto f = *this; f.reads = false; return f; }
    Field readOnly() const { auto f = *this; f.writes = false; return f; }
    Field readingMask (int mask) const { auto f = *this; f.readMask = mask; return f; }
    Field overlaying() const { auto f = *this; f.overlays = true; return f; }
    Field coded (ValueCoding<Model> toByte, ValueCoding<Model> fromByte) const
    {
        auto f = *this;
        f.toStored = toByte;
        f.fromStored = fromByte;
        return f;
    }
};

/** One block: its length and the fields that fill it. */
template <class Model>
struct Block
{
    const char* name;
    int length;
    std::vector<Field<Model>> fields;
};

//==============================================================================
/** A single value, one byte. */
template <class Model, class Value>
Field<Model> byteAt (int offset, Value Model::* member)
{
    Field<Model> f;
    f.member = member;
    f.offset = offset;
    return f;
}

/** count entries of an array (or one int), one byte each. */
template <class Model, class Value>
Field<Model> bytesAt (int offset, int count, Value Model::* member)
{
    auto f = byteAt (offset, member);
    f.count = count;
    return f;
}

/** A slice of `width` bits from bit `shift` of each entry's byte. */
template <class Model, class Value>
Field<Model> bitsAt (int offset, int count, Value Model::* member, int shift, int width)
{
    auto f = bytesAt (offset, count, member);
    f.coding = Coding::bits;
    f.shift = shift;
    f.writeMask = f.readMask = (1 << width) - 1;
    return f;
}

/** count switches, entry i in bit i mod 8 of byte i / 8 (see packedBits, grouped, fromBit). */
template <class Model, class Value>
Field<Model> flagsAt (int offset, int count, Value Model::* member)
{
    auto f = bytesAt (offset, count, member);
    f.coding = Coding::flags;
    f.writeMask = f.readMask = 1;
    return f;
}

/** count characters of a name. */
template <class Model>
Field<Model> textAt (int offset, int count, juce::String Model::* member)
{
    auto f = bytesAt (offset, count, member);
    f.coding = Coding::text;
    return f;
}

/** Bytes the layout keeps at 0. */
template <class Model>
Field<Model> reservedAt (int offset, int count)
{
    Field<Model> f;
    f.offset = offset;
    f.count = count;
    f.reads = false;
    return f;
}

/** A value computed from the model when writing (toStored gets 0); never read back. */
template <class Model>
Field<Model> derivedBitsAt (int offset, int count, int shift, int width, ValueCoding<Model> compute)
{
    Field<Model> f;
    f.coding = Coding::bits;
    f.offset = offset;
    f.count = count;
    f.shift = shift;
    f.writeMask = f.readMask = (1 << width) - 1;
    f.reads = false;
    f.toStored = compute;
    return f;
}

//==============================================================================
namespace detail
{
    template <class Model>
    int entryOf (const Model&, std::monostate, int) { return 0; }

    template <class Model>
    int entryOf (const Model& model, int Model::* member, int) { return model.*member; }

    template <class Model, class Element>
    int entryOf (const Model& model, juce::Array<Element> Model::* member, int index)
    {
        const auto& array = model.*member;
        return juce::isPositiveAndBelow (index, array.size()) ? (int) array.getUnchecked (index) : 0;
    }

    template <class Model>
    int entryOf (const Model& model, juce::String Model::* member, int index)
    {
        const auto& text = model.*member;
        return index < text.length() ? (int) text[index] : 0x20;
    }

    template <class Model>
    void store (Model&, std::monostate, int, int) {}

    template <class Model>
    void store (Model& model, int Model::* member, int, int value) { model.*member = value; }

    template <class Model, class Element>
    void store (Model& model, juce::Array<Element> Model::* member, int index, int value)
    {
        auto& array = model.*member;
        while (array.size() <= index)
            array.add (Element());
        array.set (index, (Element) value);
    }

    template <class Model>
    void store (Model& model, juce::String Model::* member, int, int value)
    {
        if (value != 0)
            model.*member += juce::String::charToString ((juce::juce_wchar) value);
    }

    template <class Model>
    void truncate (Model& model, const Member<Model>& member, int size)
    {
        std::visit ([&] (auto m) {
            if constexpr (std::is_same_v<decltype (m), juce::Array<int> Model::*>
                          || std::is_same_v<decltype (m), Bytes Model::*>
                          || std::is_same_v<decltype (m), juce::Array<bool> Model::*>)
                (model.*m).resize (size);
        }, member);
    }

    /** Where entry i of a field sits: its byte and, for flags, its bit. */
    template <class Model>
    std::pair<int, int> placeOf (const Field<Model>& f, int i)
    {
        const int group = f.perGroup > 0 ? i / f.perGroup : 0;
        const int inGroup = f.perGroup > 0 ? i % f.perGroup : i;
        const int base = f.offset + group * f.groupStride;
        if (f.coding == Coding::flags)
            return { base + inGroup / f.bitsPerByte, f.shift + inGroup % f.bitsPerByte };
        return { base + inGroup, f.shift };
    }

    /** The bits an entry claims in its byte. */
    template <class Model>
    int claimedMask (const Field<Model>& f, int bit)
    {
        if (f.coding == Coding::bits || f.coding == Coding::flags)
            return (f.writeMask << bit) & 0xFF;
        return 0xFF;
    }
} // namespace detail

/** Writes the block into out (at least block.length bytes): zeros, then every field ORed in. */
template <class Model>
void write (const Block<Model>& block, const Model& model, juce::uint8* out)
{
    std::fill (out, out + block.length, (juce::uint8) 0);
    for (const auto& f : block.fields)
    {
        if (! f.writes)
            continue;
        for (int i = 0; i < f.count; ++i)
        {
            const int index = f.first + i;
            int value = std::visit ([&] (auto m) { return detail::entryOf (model, m, index); }, f.member);
            if (f.toStored != nullptr)
                value = f.toStored (model, index, value);
            const auto [at, bit] = detail::placeOf (f, i);
            out[at] = (juce::uint8) (out[at] | (detail::claimedMask (f, bit) & (int) ((unsigned) value << bit)));
        }
    }
}

/** Reads the fields back from in; entries whose byte lies at or beyond `available` are left alone. */
template <class Model>
void read (const Block<Model>& block, Model& model, const juce::uint8* in, int available)
{
    for (const auto& f : block.fields)
    {
        if (! f.reads)
            continue;
        if (f.coding == Coding::text)
            std::visit ([&] (auto m) {
                if constexpr (std::is_same_v<decltype (m), juce::String Model::*>)
                    (model.*m).clear();
            }, f.member);

        for (int i = 0; i < f.count; ++i)
        {
            const auto [at, bit] = detail::placeOf (f, i);
            if (at >= available)
                continue;
            int value = in[at];
            if (f.coding == Coding::bits || f.coding == Coding::flags)
                value = (value >> bit) & f.readMask;
            const int index = f.first + i;
            if (f.fromStored != nullptr)
                value = f.fromStored (model, index, value);
            std::visit ([&] (auto m) { detail::store (model, m, index, value); }, f.member);
        }
        if (f.refill)
            detail::truncate (model, f.member, f.first + f.count);
    }
}

//==============================================================================
/** The bits each byte of a block is claimed by, for the coverage check. */
using Claims = std::vector<int>;

/** Adds a block's written bits to claims (sized to the block), noting overlaps and strays. */
template <class Model>
void claim (const Block<Model>& block, Claims& claims, juce::StringArray& problems)
{
    claims.resize ((size_t) block.length, 0);
    for (const auto& f : block.fields)
    {
        if (! f.writes || f.overlays)
            continue;
        for (int i = 0; i < f.count; ++i)
        {
            const auto [at, bit] = detail::placeOf (f, i);
            const int mask = detail::claimedMask (f, bit);
            if (! juce::isPositiveAndBelow (at, block.length))
                problems.add (juce::String (block.name) + ": byte " + juce::String (at) + " lies outside the block");
            else if ((claims[(size_t) at] & mask) != 0)
                problems.add (juce::String (block.name) + ": byte " + juce::String (at) + " is written twice");
            else
                claims[(size_t) at] |= mask;
        }
    }
}

/** Bytes no field writes. */
juce::StringArray findGaps (const char* blockName, const Claims& claims);

/** Overlaps, strays and gaps of a block; empty when every byte has exactly one owner. */
template <class Model>
juce::StringArray checkCoverage (const Block<Model>& block)
{
    Claims claims;
    juce::StringArray problems;
    claim (block, claims, problems);
    problems.addArray (findGaps (block.name, claims));
    return problems;
}
} // namespace PatternLayout

namespace PatternLayout
{
/** Value codings shared by the tables. */
template <int low, int high, class Model>
int clampedTo (const Model&, int, int value)
{
    return juce::jlimit (low, high, value);
}

/** A byte read as a signed value. */
template <class Model>
int signedByte (const Model&, int, int value)
{
    return value >= 0x80 ? value - 0x100 : value;
}

/** A switch: any stored value but 0 reads as 1. */
template <class Model>
int switchValue (const Model&, int, int value)
{
    return value != 0 ? 1 : 0;
}
} // namespace PatternLayout
