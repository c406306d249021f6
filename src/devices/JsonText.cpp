#include "devices/JsonText.h"

#include "devices/JsonVarBuilder.h"

#include <rapidjson/error/en.h>

size_t JsonText::maxValues (size_t textBytes)
{
    return juce::jmax ((size_t) minValues, textBytes / bytesPerValue);
}

juce::Result JsonText::parse (const juce::String& text, juce::var& result)
{
    constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag
                             | rapidjson::kParseFullPrecisionFlag | rapidjson::kParseTrailingCommasFlag
                             | rapidjson::kParseStopWhenDoneFlag;
    JsonVarBuilder builder ({ maxDepth, maxMembers, maxKeys, maxValues (text.getNumBytesAsUTF8()) });
    rapidjson::StringStream stream (text.toRawUTF8());
    rapidjson::Reader reader;
    const auto outcome = reader.Parse<flags> (stream, builder);
    result = outcome.IsError() ? juce::var() : builder.takeRoot();
    if (! result.isVoid())
        return juce::Result::ok();

    const juce::String reason = builder.getRefusal().isNotEmpty() ? builder.getRefusal()
                                                                  : juce::String (rapidjson::GetParseError_En (outcome.Code()));
    return juce::Result::fail ("JSON error at byte " + juce::String ((juce::int64) outcome.Offset()) + ": " + reason);
}
