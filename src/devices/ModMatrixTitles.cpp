#include "devices/ModMatrixTitles.h"

#include "devices/JsonText.h"
#include "devices/UserSettings.h"

juce::String ModMatrixTitles::encode (const juce::StringArray& titles)
{
    juce::Array<juce::var> items;
    for (const auto& title : titles)
        items.add (title);
    return juce::JSON::toString (juce::var (items), true);
}

juce::StringArray ModMatrixTitles::decode (const juce::String& stored)
{
    if (! isRecorded (stored))
        return {};

    juce::StringArray titles;
    if (decodeJsonArray (stored, titles))
        return titles;
    return juce::StringArray::fromTokens (stored, ",", "");
}

bool ModMatrixTitles::isRecorded (const juce::String& stored)
{
    return stored.isNotEmpty() && stored != UserSettings::noValue;
}

bool ModMatrixTitles::decodeJsonArray (const juce::String& stored, juce::StringArray& titles)
{
    // An older comma-joined text is taken as JSON only when it is an array made of texts alone.
    if (! stored.trimStart().startsWithChar ('['))
        return false;
    juce::var parsed;
    if (JsonText::parse (stored, parsed).failed() || ! parsed.isArray())
        return false;

    juce::StringArray result;
    for (const auto& item : *parsed.getArray())
    {
        if (! item.isString())
            return false;
        result.add (item.toString());
    }
    titles = std::move (result);
    return true;
}
