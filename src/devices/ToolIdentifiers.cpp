#include "devices/ToolIdentifiers.h"

namespace Zandorvik::Tool
{
juce::Identifier makeValidIdentifier (const juce::String& name)
{
    static const juce::String replaced { " -+*/%()[]{}#~@:;<>,.?|\\" };
    auto text = name;
    for (auto c : replaced)
        text = text.replaceCharacter (c, '_');
    return juce::Identifier ("ID_" + text);
}
} // namespace Zandorvik::Tool
