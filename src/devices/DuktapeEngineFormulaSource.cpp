#include "devices/DuktapeEngineFormulaSource.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace FormulaSource
{
namespace
{
enum class Kind { space, comment, identifier, number, string, regex, punctuator };

struct Token
{
    Kind kind;
    size_t begin, end;
    int previous = -1; // the significant token before this one
    int match = -1;    // the other bracket of a pair
};

/** The tokens of a text, with the first problem met while reading it (empty when none). */
struct Scan
{
    std::u32string text;
    std::vector<Token> tokens;
    std::string problem;

    std::u32string_view textOf (int index) const
    {
        const auto& t = tokens[(size_t) index];
        return std::u32string_view (text).substr (t.begin, t.end - t.begin);
    }

    bool is (int index, std::u32string_view word) const { return index >= 0 && textOf (index) == word; }
    bool isPunctuator (int index, char32_t c) const
    {
        if (index < 0)
            return false;
        const auto& t = tokens[(size_t) index];
        return t.kind == Kind::punctuator && t.end == t.begin + 1 && text[t.begin] == c;
    }
    /** True for a name written after "." (a property, never a keyword or a variable). */
    bool isPropertyName (int index) const { return isPunctuator (tokens[(size_t) index].previous, '.'); }
    bool isKeyword (int index, std::u32string_view word) const
    {
        return index >= 0 && tokens[(size_t) index].kind == Kind::identifier && textOf (index) == word && ! isPropertyName (index);
    }
    int nextSignificant (int index) const
    {
        for (auto i = (size_t) index + 1; i < tokens.size(); ++i)
            if (tokens[i].kind != Kind::space && tokens[i].kind != Kind::comment)
                return (int) i;
        return -1;
    }
};

bool isLineTerminator (char32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029; }

bool isWhiteSpace (char32_t c)
{
    return c == 0x09 || c == 0x0B || c == 0x0C || c == 0x20 || c == 0xA0 || c == 0xFEFF || c == 0x1680
        || c == 0x180E || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000
        || isLineTerminator (c);
}

bool isDigit (char32_t c) { return c >= '0' && c <= '9'; }

bool isIdentifierPart (char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit (c) || c == '_' || c == '$' || c == '\\'
        || (c >= 0x80 && ! isWhiteSpace (c));
}

enum class Slash { regex, division, ambiguous };

const std::u32string_view keywordsBeforeAnExpression[] { U"return", U"typeof", U"instanceof", U"in", U"new",
                                                         U"delete", U"void", U"throw", U"case", U"do", U"else" };
const std::u32string_view statementHeads[] { U"if", U"while", U"for", U"with" };

template <typename Words>
bool isOneOf (const Scan& scan, int index, const Words& words)
{
    for (auto word : words)
        if (scan.isKeyword (index, word))
            return true;
    return false;
}

/** What a "/" means after the given significant token. */
Slash slashAfter (const Scan& scan, int previous)
{
    if (previous < 0)
        return Slash::regex;
    const auto& token = scan.tokens[(size_t) previous];
    switch (token.kind)
    {
        case Kind::number:
        case Kind::string:
        case Kind::regex:      return Slash::division;
        case Kind::identifier: return isOneOf (scan, previous, keywordsBeforeAnExpression) ? Slash::regex : Slash::division;
        case Kind::space:
        case Kind::comment:    break;
        case Kind::punctuator:
        {
            const auto text = scan.textOf (previous);
            if (text == U")" && token.match >= 0)
                // After the head of if, while, for or with a statement begins; otherwise an operand ended.
                return isOneOf (scan, scan.tokens[(size_t) token.match].previous, statementHeads) ? Slash::regex : Slash::division;
            if (text == U"]")
                return Slash::division;
            if (text == U")" || text == U"}" || text == U"++" || text == U"--")
                return Slash::ambiguous;
            return Slash::regex;
        }
    }
    return Slash::regex;
}

std::u32string toUtf32 (const juce::String& text)
{
    std::u32string result;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        result += (char32_t) p.getAndAdvance();
    return result;
}

class Lexer
{
public:
    explicit Lexer (const juce::String& source) { scan.text = toUtf32 (source); }

    Scan run()
    {
        while (position < scan.text.size() && scan.problem.empty())
            readToken();
        if (scan.problem.empty() && ! openBrackets.empty())
            scan.problem = "unbalanced brackets";
        return std::move (scan);
    }

private:
    char32_t at (size_t index) const { return index < scan.text.size() ? scan.text[index] : 0; }

    void readToken()
    {
        const auto start = position;
        const auto c = at (position);
        const auto next = at (position + 1);

        if (isWhiteSpace (c))
            add (Kind::space, skipWhile (start, isWhiteSpace));
        else if (c == '/' && next == '/')
            add (Kind::comment, skipUntilLineEnd (start));
        else if (c == '/' && next == '*')
            add (Kind::comment, endOfBlockComment (start));
        else if (isDigit (c) || (c == '.' && isDigit (next)))
            add (Kind::number, skipWhile (start, [] (char32_t d) { return isIdentifierPart (d) || d == '.'; }));
        else if (isIdentifierPart (c))
            add (Kind::identifier, skipWhile (start, isIdentifierPart));
        else if (c == '"' || c == '\'')
            add (Kind::string, endOfString (start));
        else if (c == '/')
            readSlash (start);
        else if ((c == '+' || c == '-') && next == c)
            add (Kind::punctuator, start + 2);
        else
            readPunctuator (start, c);
    }

    void readSlash (size_t start)
    {
        switch (slashAfter (scan, lastSignificant))
        {
            case Slash::regex:     add (Kind::regex, endOfRegex (start)); break;
            case Slash::division:  add (Kind::punctuator, start + 1); break;
            case Slash::ambiguous: scan.problem = "a \"/\" after \"}\", \"++\" or \"--\" is ambiguous"; break;
        }
    }

    void readPunctuator (size_t start, char32_t c)
    {
        add (Kind::punctuator, start + 1);
        const int index = (int) scan.tokens.size() - 1;
        if (c == '(' || c == '[' || c == '{')
            openBrackets.push_back (index);
        else if (c == ')' || c == ']' || c == '}')
            closeBracket (index, c == ')' ? '(' : c == ']' ? '[' : '{');
    }

    void closeBracket (int index, char32_t opener)
    {
        if (openBrackets.empty() || scan.text[scan.tokens[(size_t) openBrackets.back()].begin] != opener)
        {
            scan.problem = "unbalanced brackets";
            return;
        }
        scan.tokens[(size_t) index].match = openBrackets.back();
        scan.tokens[(size_t) openBrackets.back()].match = index;
        openBrackets.pop_back();
    }

    template <typename Predicate>
    size_t skipWhile (size_t index, Predicate&& predicate) const
    {
        while (index < scan.text.size() && predicate (scan.text[index]))
            ++index;
        return index;
    }

    size_t skipUntilLineEnd (size_t index) const
    {
        return skipWhile (index, [] (char32_t c) { return ! isLineTerminator (c); });
    }

    size_t endOfBlockComment (size_t start) const
    {
        const auto end = scan.text.find (U"*/", start + 2);
        return end == std::u32string::npos ? scan.text.size() : end + 2;
    }

    /** After the closing quote; an unterminated string ends before its line end. */
    size_t endOfString (size_t start) const
    {
        const auto quote = scan.text[start];
        auto index = start + 1;
        while (index < scan.text.size())
        {
            const auto c = scan.text[index];
            if (c == '\\')
                index += 2;
            else if (c == quote)
                return index + 1;
            else if (isLineTerminator (c))
                return index;
            else
                ++index;
        }
        return scan.text.size();
    }

    size_t endOfRegex (size_t start) const
    {
        auto index = start + 1;
        bool inClass = false;
        while (index < scan.text.size() && ! isLineTerminator (scan.text[index]))
        {
            const auto c = scan.text[index];
            if (c == '\\')
                ++index;
            else if (c == '[')
                inClass = true;
            else if (c == ']')
                inClass = false;
            else if (c == '/' && ! inClass)
                return skipWhile (index + 1, isIdentifierPart);
            ++index;
        }
        return std::min (index, scan.text.size());
    }

    void add (Kind kind, size_t end)
    {
        Token token { kind, position, std::min (end, scan.text.size()) };
        token.previous = lastSignificant;
        position = token.end;
        scan.tokens.push_back (token);
        if (kind != Kind::space && kind != Kind::comment)
            lastSignificant = (int) scan.tokens.size() - 1;
    }

    Scan scan;
    size_t position = 0;
    int lastSignificant = -1;
    std::vector<int> openBrackets;
};

juce::String toJuceString (const std::u32string& text)
{
    static_assert (sizeof (juce::juce_wchar) == sizeof (char32_t));
    return juce::String (juce::CharPointer_UTF32 (reinterpret_cast<const juce::juce_wchar*> (text.c_str())));
}

[[noreturn]] void reject (const std::string& problem)
{
    throw std::runtime_error ("SyntaxError: " + problem);
}

/** Text to put before and after each token. */
struct Insertions
{
    explicit Insertions (size_t count) : before (count), after (count) {}

    juce::String apply (const Scan& scan, const std::u32string& prefix) const
    {
        auto out = prefix;
        for (size_t i = 0; i < scan.tokens.size(); ++i)
            out.append (before[i]).append (scan.textOf ((int) i)).append (after[i]);
        return toJuceString (out);
    }

    std::vector<std::u32string> before, after;
};

void checkIdentifiers (const Scan& scan, const std::u32string& checkName)
{
    for (int i = 0; i < (int) scan.tokens.size(); ++i)
    {
        if (scan.tokens[(size_t) i].kind != Kind::identifier)
            continue;
        const auto word = scan.textOf (i);
        if (word.find (U'\\') != std::u32string_view::npos)
            reject ("escaped identifiers are not accepted");
        if (word == checkName)
            reject ("the name " + juce::String (toJuceString (checkName)).toStdString() + " is reserved");
        if (scan.isKeyword (i, U"with") && scan.isPunctuator (scan.nextSignificant (i), '('))
            reject ("with statements are not accepted");
    }
}

/** The significant ";" tokens directly inside the brackets from open to close. */
std::vector<int> semicolonsBetween (const Scan& scan, int open, int close)
{
    std::vector<int> found;
    for (int i = open + 1; i < close; ++i)
    {
        if (scan.tokens[(size_t) i].match > i)
            i = scan.tokens[(size_t) i].match;
        else if (scan.isPunctuator (i, ';'))
            found.push_back (i);
    }
    return found;
}

void checkLoopCondition (const Scan& scan, int keyword, const std::u32string& call, Insertions& insertions)
{
    const int open = scan.nextSignificant (keyword);
    if (! scan.isPunctuator (open, '('))
        return;
    const int close = scan.tokens[(size_t) open].match;

    if (scan.is (keyword, U"while"))
    {
        insertions.after[(size_t) open] += call + U"&&(";
        insertions.before[(size_t) close].insert (0, U")");
        return;
    }

    // for (init; test; update): the check goes into the test; for-in visits a finite set of keys.
    const auto semicolons = semicolonsBetween (scan, open, close);
    if (semicolons.size() != 2)
        return;
    const bool hasTest = scan.nextSignificant (semicolons[0]) != semicolons[1];
    insertions.after[(size_t) semicolons[0]] += hasTest ? call + U"&&(" : call;
    if (hasTest)
        insertions.before[(size_t) semicolons[1]].insert (0, U")");
}

/** A "{" after the ")" of a parameter list, a catch clause or a statement head, but not of switch. */
bool opensBlockAfterParenthesis (const Scan& scan, int index)
{
    if (! scan.isPunctuator (index, '{'))
        return false;
    const int previous = scan.tokens[(size_t) index].previous;
    if (! scan.isPunctuator (previous, ')'))
        return false;
    return ! scan.isKeyword (scan.tokens[(size_t) scan.tokens[(size_t) previous].match].previous, U"switch");
}

/** The last token of the directive prologue ("use strict" and the like), or -1. */
int endOfDirectivePrologue (const Scan& scan)
{
    int last = -1;
    for (int i = scan.nextSignificant (-1); i >= 0 && scan.tokens[(size_t) i].kind == Kind::string;)
    {
        const int next = scan.nextSignificant (i);
        if (next < 0)
            return i;
        if (! scan.isPunctuator (next, ';'))
            break;
        last = next;
        i = scan.nextSignificant (next);
    }
    return last;
}
} // namespace

juce::String renameIdentifier (const juce::String& formula, const juce::String& from, const juce::String& to)
{
    const auto scan = Lexer (formula).run();
    const auto name = toUtf32 (from);
    const auto replacement = toUtf32 (to);

    std::u32string out;
    for (int i = 0; i < (int) scan.tokens.size(); ++i)
    {
        const auto& token = scan.tokens[(size_t) i];
        const bool isObjectKey = (scan.isPunctuator (token.previous, '{') || scan.isPunctuator (token.previous, ','))
                              && scan.isPunctuator (scan.nextSignificant (i), ':');
        const bool rename = token.kind == Kind::identifier && scan.textOf (i) == name
                         && ! scan.isPropertyName (i) && ! isObjectKey;
        out.append (rename ? std::u32string_view (replacement) : scan.textOf (i));
    }
    return toJuceString (out);
}

juce::String addBudgetChecks (const juce::String& code, const juce::String& checkName)
{
    const auto scan = Lexer (code).run();
    if (! scan.problem.empty())
        reject (scan.problem);
    const auto name = toUtf32 (checkName);
    checkIdentifiers (scan, name);

    const auto call = name + U"()";
    Insertions insertions (scan.tokens.size());
    for (int i = 0; i < (int) scan.tokens.size(); ++i)
    {
        if (scan.isKeyword (i, U"while") || scan.isKeyword (i, U"for"))
            checkLoopCondition (scan, i, call, insertions);
        else if (opensBlockAfterParenthesis (scan, i))
            insertions.after[(size_t) i] += call + U";";
    }

    const int prologueEnd = endOfDirectivePrologue (scan);
    if (prologueEnd < 0)
        return insertions.apply (scan, call + U";");
    insertions.after[(size_t) prologueEnd] += call + U";";
    return insertions.apply (scan, {});
}

bool isPlainParameterList (const juce::String& parameters, const juce::String& checkName)
{
    const auto scan = Lexer (parameters).run();
    if (! scan.problem.empty())
        return false;

    bool expectName = true;
    bool sawAny = false;
    for (int i = 0; i < (int) scan.tokens.size(); ++i)
    {
        const auto kind = scan.tokens[(size_t) i].kind;
        if (kind == Kind::space)
            continue;
        const auto text = scan.textOf (i);
        const bool ok = expectName ? kind == Kind::identifier && text.find (U'\\') == std::u32string_view::npos
                                         && toJuceString (std::u32string (text)) != checkName
                                   : scan.isPunctuator (i, ',');
        if (! ok)
            return false;
        expectName = ! expectName;
        sawAny = true;
    }
    return ! sawAny || ! expectName;
}
} // namespace FormulaSource
