#pragma once

#include <vector>

#include <juce_core/juce_core.h>
#include <rapidjson/reader.h>

/** Builds a juce::var from the events of the iterative JSON reader, with the values the
    framework's own parser gives (whole numbers as int while they fit 31 bits, int64 beyond,
    later duplicate keys replacing earlier ones in place).

    Containers being filled are kept on a heap stack, never in recursion; an array or object
    opened deeper than maxDepth stops the reading. */
class JsonVarBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonVarBuilder>
{
public:
    explicit JsonVarBuilder (int maxDepth);

    /** The finished root; void until the outermost container has closed. */
    juce::var takeRoot();

    /** Why the builder stopped the reading (too deep, a scalar root, an empty key, a zero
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
        juce::Identifier key; // of the member whose value comes next, in an object
    };

    bool add (const juce::var& value);
    bool open (const juce::var& container);
    bool close();
    bool number (juce::int64 value);
    bool refuse (const juce::String& reason);

    const size_t maxDepth;
    std::vector<OpenContainer> openContainers;
    juce::var root;
    juce::String refusal;
};
