#include "devices/JsonVarBuilder.h"

#include <cstring>

JsonVarBuilder::JsonVarBuilder (Limits l) : limits (l)
{
    openContainers.reserve (16);
}

juce::var JsonVarBuilder::takeRoot()
{
    return openContainers.empty() ? std::move (root) : juce::var();
}

bool JsonVarBuilder::Null() { return add ({}); }
bool JsonVarBuilder::Bool (bool b) { return add (b); }
bool JsonVarBuilder::Int (int i) { return number (i); }
bool JsonVarBuilder::Uint (unsigned u) { return number ((juce::int64) u); }
bool JsonVarBuilder::Int64 (int64_t i) { return number (i); }
// Past the int64 range the framework's parser wraps round as well.
bool JsonVarBuilder::Uint64 (uint64_t u) { return number ((juce::int64) u); }
bool JsonVarBuilder::Double (double d) { return add (d); }

bool JsonVarBuilder::String (const char* text, rapidjson::SizeType length, bool)
{
    if (std::memchr (text, 0, length) != nullptr)
        return refuse ("a zero character in a text");
    return add (juce::String::fromUTF8 (text, (int) length));
}

bool JsonVarBuilder::StartObject() { return open (new juce::DynamicObject()); }
bool JsonVarBuilder::StartArray() { return open (juce::Array<juce::var>()); }
bool JsonVarBuilder::EndObject (rapidjson::SizeType) { return close(); }
bool JsonVarBuilder::EndArray (rapidjson::SizeType) { return close(); }

bool JsonVarBuilder::Key (const char* text, rapidjson::SizeType length, bool)
{
    if (length == 0 || std::memchr (text, 0, length) != nullptr)
        return refuse ("an empty key or a zero character in a key");
    auto known = keys.find (std::string_view (text, length));
    if (known == keys.end())
    {
        // Every new key is a sorted insert into the framework's string pool, which keeps it.
        if (keys.size() >= limits.keys)
            return refuseMoreThan (limits.keys, "different keys");
        const juce::Identifier key (juce::String::fromUTF8 (text, (int) length));
        const auto pooled = key.toString();
        known = keys.emplace (std::string_view (pooled.toRawUTF8(), pooled.getNumBytesAsUTF8()), key).first;
    }
    openContainers.back().key = known->second;
    return true;
}

bool JsonVarBuilder::number (juce::int64 value)
{
    if (value > -0x80000000LL && value < 0x80000000LL)
        return add ((int) value);
    return add (value);
}

bool JsonVarBuilder::add (const juce::var& value)
{
    if (++values > limits.values)
        return refuseMoreThan (limits.values, "values");
    if (openContainers.empty())
    {
        // Only an object or an array is a root.
        if (! (value.isObject() || value.isArray()))
            return refuse ("the root is not an object or array");
        root = value;
        return true;
    }
    auto& parent = openContainers.back();
    if (auto* array = parent.container.getArray())
    {
        array->add (value);
        return true;
    }
    return addMember (parent, value);
}

bool JsonVarBuilder::addMember (OpenContainer& object, const juce::var& value)
{
    auto& members = object.container.getDynamicObject()->getProperties();
    const auto [entry, isNew] = object.memberIndex.try_emplace (object.key.getCharPointer().getAddress(), members.size());
    if (! isNew)
    {
        // Assigned rather than set: set keeps an earlier value equal to the new one, and an
        // array being opened is still as empty as an earlier empty one.
        *members.getVarPointerAt (entry->second) = value;
        return true;
    }
    if ((size_t) members.size() >= limits.members)
        return refuseMoreThan (limits.members, "members in an object");
    // The set's only way to append compares the key with every member; the limit keeps that short.
    members.set (object.key, value);
    return true;
}

bool JsonVarBuilder::open (const juce::var& container)
{
    if (openContainers.size() >= limits.depth)
        return refuse ("nested deeper than " + juce::String ((juce::int64) limits.depth) + " levels");
    // Containers are shared by reference, so the one added to its parent is the one filled.
    if (! add (container))
        return false;
    openContainers.push_back ({ container, {}, {} });
    return true;
}

bool JsonVarBuilder::close()
{
    openContainers.pop_back();
    return true;
}

bool JsonVarBuilder::refuse (const juce::String& reason)
{
    refusal = reason;
    return false;
}

bool JsonVarBuilder::refuseMoreThan (size_t limit, const char* what)
{
    return refuse ("more than " + juce::String ((juce::int64) limit) + " " + what);
}
