#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include <juce_core/juce_core.h>
#include <rapidjson/reader.h>

/** Builds a juce::var from the events of the iterative JSON reader, with the values the
    framework's own parser gives (whole numbers as int while they fit 31 bits, int64 beyond,
    later duplicate keys replacing earlier ones in place).

    Containers being filled are kept on a heap stack, never in recursion. The reading stops at
    the first step past one of the limits, so what one text builds stays in proportion to it. */
class JsonVarBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonVarBuilder>
{
public:
    struct Limits
    {
        size_t depth;   // open arrays and objects
        size_t members; // in one object
        size_t keys;    // different keys in the whole text
        size_t values;  // in the whole text, containers included
    };

    explicit JsonVarBuilder (Limits limits);

    /** The finished root; void until the outermost container has closed. */
    juce::var takeRoot();

    /** Why the builder stopped the reading (a limit passed, a scalar root, an empty key, a zero
        character, which the framework refuses too), or empty when it did not. */
    const juce::String& getRefusal() const { return refusal; }

    bool Null();
    bool Bool (bool b);
    bool Int (int i);
    bool Uint (unsigned u);
    bool Int64 (int64_t i);
    bool Uint64 (uint64_t u);
    bool Double (double d);
    bool String (const char* text, rapidjson::SizeType length, bool copy);
    bool StartObject();
    bool Key (const char* text, rapidjson::SizeType length, bool copy);
    bool EndObject (rapidjson::SizeType memberCount);
    bool StartArray();
    bool EndArray (rapidjson::SizeType elementCount);

private:
    struct OpenContainer
    {
        juce::var container;
        juce::Identifier key;                             // of the member whose value comes next, in an object
        std::unordered_map<const char*, int> memberIndex; // each member's position, by its pooled key
    };

    bool add (const juce::var& value);
    bool addMember (OpenContainer& object, const juce::var& value);
    bool open (const juce::var& container);
    bool close();
    bool number (juce::int64 value);
    bool refuse (const juce::String& reason);
    bool refuseMoreThan (size_t limit, const char* what);

    const Limits limits;
    std::vector<OpenContainer> openContainers;
    std::unordered_map<std::string_view, juce::Identifier> keys; // by the key's UTF-8, which the identifier holds
    size_t values = 0;
    juce::var root;
    juce::String refusal;
};
