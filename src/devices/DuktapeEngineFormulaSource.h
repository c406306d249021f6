#pragma once

#include <juce_core/juce_core.h>

/** Token-level edits of the JavaScript text of value formulas.

    The text is split the way the engine reads it (white space, comments, strings, regular
    expressions, numbers, identifiers, punctuators), so an edit never reaches into a string,
    a comment or a longer identifier.
*/
namespace FormulaSource
{
/** Replaces the variable `from` by `to`: not inside a longer identifier, a string, a comment
    or a regular expression, nor where it is a property name (after "." or as an object key). */
juce::String renameIdentifier (const juce::String& formula, const juce::String& from, const juce::String& to);

/** The function body (or eval code) with a call of `checkName()` at its start, at the start of
    every block that follows a ")" (function bodies among them) and in the condition of every
    while, do-while and for(;;) loop, so that a formula that never ends meets the check again
    and again. Throws std::runtime_error, with a text that begins "SyntaxError: ", for a text
    that names `checkName` itself, uses a with statement or an escaped identifier, closes a
    bracket it did not open, or holds a "/" that could be read both as a division and as the
    start of a regular expression. */
juce::String addBudgetChecks (const juce::String& code, const juce::String& checkName);

/** True when the text is a list of plain identifiers separated by commas, as the parameter
    list of a function must be; `checkName` is not accepted among them. */
bool isPlainParameterList (const juce::String& parameters, const juce::String& checkName);
} // namespace FormulaSource
