#pragma once

#include <juce_core/juce_core.h>

namespace Zandorvik::Tool
{
// The value-tree identifier of a registry name: "ID_" and the name with the blank and
// each of the characters - + * / % ( ) [ ] { } # ~ @ : ; < > , . ? | \ replaced by "_".
juce::Identifier makeValidIdentifier (const juce::String& name);
} // namespace Zandorvik::Tool
