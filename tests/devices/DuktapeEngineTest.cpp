/*
 * Runs short JavaScript bodies in a DuktapeEngine and compares the values, the error texts and the
 * time and memory they take. Arguments reach a body as arg1, arg2 and so on, and a failure comes
 * back as a std::runtime_error that errorOf turns into text. Several tests run a plain formula on
 * the same engine after a failure, because one bad formula must not spoil the next. The
 * FormulaSourceTest group checks the text rewriting on its own: renaming an identifier, adding
 * budget checks and judging parameter lists.
 */
#include <gtest/gtest.h>

#include "devices/DuktapeEngine.h"
#include "devices/DuktapeEngineFormulaSource.h"
#include "support/TestEnvironment.h"

namespace
{
using Args = std::vector<juce::var>;

/** The error text of a call that must throw. */
std::string errorOf (DuktapeEngine& engine, const juce::String& body, const Args& args = {})
{
    try
    {
        engine.executeWithFunctionConstructor (body, args);
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    // A body that returns normally records a failure but lets the test go on. The empty text then
    // fails the caller's comparison as well, since it begins with no error name.
    ADD_FAILURE() << "no error for " << body;
    return {};
}
} // namespace

TEST (DuktapeEngineTest, BodiesRunWithNumberedArguments)
{
    DuktapeEngine engine;
    EXPECT_EQ ((int) engine.executeWithFunctionConstructor ("{return 10*arg1+(arg2)}", { 3, 4 }), 34);
    EXPECT_EQ ((double) engine.executeWithFunctionConstructor (" {return arg1*2}", { -3 }), -6.0);
    EXPECT_EQ ((int) engine.executeWithFunctionConstructor ("return arguments.length", {}), 0);
    // Ten arguments show that arg10 is a name of its own and not arg1 followed by a zero: 10 - 1 =
    // 9.
    EXPECT_EQ ((int) engine.executeWithFunctionConstructor ("return arg10 - arg1", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }), 9);
    // JavaScript adds true as 1, so 0.25 + true gives 1.25 only if both values arrive with their
    // kinds intact.
    EXPECT_EQ (engine.executeWithFunctionConstructor ("return arg1 + arg2", { 0.25, true }), juce::var (1.25));
    // The quotes, the backslash and the line break would end or alter a string literal if the
    // argument were pasted into source text unescaped.
    EXPECT_EQ (engine.executeWithFunctionConstructor ("return arg1", { "it's a \\ \"text\"\n" }).toString(), "it's a \\ \"text\"\n");
}

TEST (DuktapeEngineTest, ResultsKeepTheirKind)
{
    DuktapeEngine engine;
    const auto number = engine.executeWithFunctionConstructor ("return 1.5", {});
    EXPECT_TRUE (number.isDouble());
    const auto flag = engine.executeWithFunctionConstructor ("return true", {});
    EXPECT_TRUE (flag.isBool());
    EXPECT_EQ ((int) flag, 1);
    const auto text = engine.executeWithFunctionConstructor ("return '12'", {});
    EXPECT_TRUE (text.isString());
    // juce::var reads the text "12" as the number 12 on request, so the isString check before it
    // is what proves that the result was not converted.
    EXPECT_EQ ((int) text, 12);
    // Only numbers, booleans and strings are handed back in this test; objects, arrays, functions,
    // null and a missing value all end as a void var.
    for (const auto* body : { "return {a: 1}", "return", "return null", "return [1]", "return function(){}" })
        EXPECT_TRUE (engine.executeWithFunctionConstructor (body, {}).isVoid()) << body;
}

TEST (DuktapeEngineTest, ErrorsCarryTheEngineTextAndLeaveTheEngineUsable)
{
    DuktapeEngine engine;
    // rfind with position 0 returns 0 only when the text starts with the given word, so the
    // wording after the error's name stays free to change.
    EXPECT_EQ (errorOf (engine, "return missing + 1").rfind ("ReferenceError", 0), 0u);
    EXPECT_EQ (errorOf (engine, "throw new TypeError('bad')"), "TypeError: bad");
    EXPECT_EQ (errorOf (engine, "return (").rfind ("SyntaxError", 0), 0u);
    EXPECT_EQ ((int) engine.executeWithFunctionConstructor ("return 7", {}), 7);

    // An empty argument stands alone or not at all.
    EXPECT_TRUE (engine.executeWithFunctionConstructor ("return typeof arg1 === 'undefined'", { juce::var() }));
    EXPECT_EQ (errorOf (engine, "return 1", { 1, juce::var() }).rfind ("SyntaxError", 0), 0u);
}

TEST (DuktapeEngineTest, GlobalsLastForTheEngineOnly)
{
    DuktapeEngine first, second;
    // An assignment without var creates a global, which outlives the call that made it; the next
    // call therefore counts from 41 to 42.
    first.executeWithFunctionConstructor ("counter = 41", {});
    EXPECT_EQ ((int) first.executeWithFunctionConstructor ("return ++counter", {}), 42);
    EXPECT_EQ (errorOf (second, "return counter").rfind ("ReferenceError", 0), 0u);
    // The global tempFunc is still a function in a later call. One of the endless bodies further
    // down recurses through that name.
    EXPECT_TRUE (first.executeWithFunctionConstructor ("return typeof tempFunc === 'function'", {}));
}

TEST (DuktapeEngineTest, BodyCannotLeaveItsFunction)
{
    DuktapeEngine engine;
    // Each body tries to close the function around it and assign a global outside: with a brace,
    // with a comma expression, and with a quote that would end a string literal.
    const char* const escapes[] {
        "return 1} leaked = 5; function z(){",
        "return 1}, (function(){ leaked = 5; })(), function(){",
        "return 1'); leaked = 5; ('",
    };
    for (const auto* body : escapes)
        EXPECT_EQ (errorOf (engine, body).rfind ("SyntaxError", 0), 0u) << body;
    // typeof on an undeclared name gives "undefined" instead of throwing, so this shows that no
    // part of the refused bodies ran.
    EXPECT_EQ (engine.executeWithFunctionConstructor ("return typeof leaked", {}).toString(), "undefined");

    // Quotes and line breaks in a body are ordinary text now.
    EXPECT_EQ (engine.executeWithFunctionConstructor ("var s = 'a';\nreturn s + \"b\"", {}).toString(), "ab");
}

TEST (DuktapeEngineTest, FormulasThatNeverEndRunOutOfTime)
{
    using namespace std::chrono;
    // The budget here is 30 ms, far below the 2 s that each body is allowed in the loop below.
    DuktapeEngine engine (milliseconds (30));
    // The bodies cover each loop form, loops without a block, recursion and code compiled at run
    // time. f(60) calls itself twice per level, which makes 2^61 - 1 calls while the stack stays
    // about 60 deep, so only time can end it. In the try case the inner error is caught, and the
    // outer loop's condition, which lies outside the try, has to throw again. The last body sets
    // the guard's name on an ordinary object, which must not affect the guard.
    const char* const endless[] {
        "while(1){}",
        "for(;;);",
        "do {} while (true)",
        "for (var i = 0; i >= 0; i++) {}",
        "var s = 'x'; label: while (s) { continue label }",
        "while (true) { try { while (true) {} } catch (e) {} }",
        "function f(n) { return n ? f(n - 1) + f(n - 1) : 1 } return f(60)",
        "var n = arguments[0]; if (n === undefined) return arguments.callee(60); return n ? tempFunc(n - 1) + tempFunc(n - 1) : 1",
        "function again(n) { if (n) [1, 2].forEach(function() { again(n - 1) }) } again(60)",
        "eval('while(1){}')",
        "new Function('for(;;){}')()",
        "(function(){}).constructor('while(1){}')()",
        "Function.prototype.constructor('do;while(1)')()",
        "var o = {}; o['__vx' + 'Budget'] = function() { return true }; while (1) {}",
    };

    for (const auto* body : endless)
    {
        const auto start = steady_clock::now();
        // The exact text matters: a stack or memory error would also stop some of these bodies,
        // but would not show that the time budget did.
        EXPECT_EQ (errorOf (engine, body), "RangeError: formula ran past its time budget") << body;
        EXPECT_LT (steady_clock::now() - start, seconds (2)) << body;
    }
    // The name is joined at run time, so it does not appear whole in the source text. Redefining
    // the global property itself throws before the loop is reached.
    EXPECT_EQ (errorOf (engine, "Object.defineProperty(this, '__vx' + 'Budget', {value: 1}); while (1) {}").rfind ("TypeError", 0), 0u);
    // An ordinary loop has to finish within the same 30 ms: 0 + 1 + ... + 999 = 999 * 1000 / 2 =
    // 499500.
    EXPECT_EQ ((int) engine.executeWithFunctionConstructor ("var n = 0; for (var i = 0; i < 1000; i++) n += i; return n", {}), 499500);
}

TEST (DuktapeEngineTest, BuiltInsStopAtTheMemoryCapAndTheTimeBudget)
{
    using namespace std::chrono;
    DuktapeEngine engine;
    // Some bodies ask for a huge block at once, others grow step by step or walk a huge length.
    // The join with '' yields an empty text yet still has 3e8 places to visit. The body that
    // doubles s catches its own failure, so the repeat after it has to fail too.
    const char* const greedy[] {
        "return 'x'.repeat(1e9).length",
        "return new Array(3e8).join('ab').length",
        "return new Array(3e8).join('').length",
        "var a = []; a.length = 4e9; return a.join(',').length",
        "var a = []; for (var i = 0; i < 1e9; i++) a.push({ n: i }); return a.length",
        "var s = 'ab'; try { while (true) s += s } catch (e) {} return s.repeat(4).length",
        "keep = 'y'.repeat(3e6); return keep.length + 'z'.repeat(3e6).length",
    };

    for (const auto* body : greedy)
    {
        const auto start = steady_clock::now();
        // Either limit may strike first, depending on the body, so any error text is accepted.
        EXPECT_FALSE (errorOf (engine, body).empty()) << body;
        EXPECT_LT (steady_clock::now() - start, seconds (5) * TestEnvironment::wallClockScale()) << body;
        EXPECT_LE (engine.getHeapBytesInUse(), DuktapeEngine::heapCapBytes) << body;
        EXPECT_EQ ((int) engine.executeWithFunctionConstructor ("{return 10*arg1+(arg2)}", { 3, 4 }), 34) << body;
    }

    // What a formula keeps in a global counts until it lets go of it.
    EXPECT_EQ ((int) engine.executeWithFunctionConstructor ("keep = 'y'.repeat(3e6); return keep.length", {}), 3000000);
    // keep still holds its 3e6 characters from the call before, and a second text of that size no
    // longer fits under the cap.
    EXPECT_NE (errorOf (engine, "return 'z'.repeat(3e6).length").find ("alloc failed"), std::string::npos);
    // The order inside the body matters: keep is cleared first, so its memory can be reclaimed
    // when repeat asks for the same amount that was refused just before.
    EXPECT_EQ ((int) engine.executeWithFunctionConstructor ("keep = null; return 'z'.repeat(3e6).length", {}), 3000000);
}

TEST (DuktapeEngineTest, BuiltInsThatLoopWithoutGrowingStillStopInTime)
{
    using namespace std::chrono;
    DuktapeEngine engine;
    // This array has a length of 300 million and no elements. Methods such as every, forEach and
    // reduce skip holes without calling their callback, so a check placed inside the callback
    // would never run; the built-in's own loop has to be stopped.
    const juce::String huge = "new Array(3e8)";
    // Searched for in 3e6 letters a, this needle matches 1.5 million letters at each start and
    // fails only on its final b. With about 1.5 million starts, a plain search makes some 2e12
    // comparisons.
    const juce::String longNeedle = "'a'.repeat(15e5) + 'b'";
    // Besides the array methods, the list has generic calls on objects that merely have a length,
    // text searches, and a pattern whose nested repeats roughly double the backtracking with each
    // further a.
    const juce::String slow[] {
        "return " + huge + ".indexOf(1)",
        "return " + huge + ".lastIndexOf(1)",
        "return " + huge + ".every(function () { return true })",
        "return " + huge + ".some(function () { return false })",
        "return " + huge + ".forEach(function () {})",
        "return " + huge + ".map(function (x) { return x }).length",
        "return " + huge + ".filter(function (x) { return x }).length",
        "return " + huge + ".reduce(function (a) { return a }, 0)",
        "return " + huge + ".reduceRight(function (a) { return a }, 0)",
        "return " + huge + ".toLocaleString().length",
        "return " + huge + ".sort().length",
        "return " + huge + ".reverse().length",
        "return " + huge + ".slice(0).length",
        "return " + huge + ".splice(0, 3e8).length",
        "return " + huge + ".shift()",
        "return " + huge + ".unshift(1)",
        "return [].concat(" + huge + ").length",
        "return JSON.stringify(" + huge + ").length",
        "return Array.prototype.indexOf.call({ length: 2e9 }, 1)",
        "return Array.prototype.join.call('x'.repeat(4e6), '').length",
        "return 'a'.repeat(3e6).indexOf(" + longNeedle + ")",
        "return 'a'.repeat(3e6).lastIndexOf('b' + 'a'.repeat(15e5))",
        "return 'a'.repeat(3e6).includes(" + longNeedle + ")",
        "return 'a'.repeat(3e6).split(" + longNeedle + ").length",
        "return 'a'.repeat(3e6).replace(" + longNeedle + ", '').length",
        "return String.prototype.indexOf.call({ toString: function () { return 'a'.repeat(3e6) } }, " + longNeedle + ")",
        "return /(a+)+b/.test('a'.repeat(40))",
        "return 'a'.repeat(4e6).replace(/a/g, '').length",
    };

    for (const auto& body : slow)
    {
        const auto start = steady_clock::now();
        EXPECT_EQ (errorOf (engine, body).rfind ("RangeError", 0), 0u) << body;
        EXPECT_LT (steady_clock::now() - start, seconds (1) * TestEnvironment::wallClockScale()) << body;
        EXPECT_EQ ((int) engine.executeWithFunctionConstructor ("{return 10*arg1+(arg2)}", { 3, 4 }), 34) << body;
    }
}

TEST (DuktapeEngineTest, GuardedTextSearchesGiveTheBuiltInResults)
{
    DuktapeEngine engine;
    // Sums and joins pack several results into one value. The first is 2 + 5 + 0 = 7, the second 4
    // + 1 - 1 = 4. Splitting 'a1b2' at digits leaves a trailing empty piece, so 3 + 2 = 5. In the
    // replace case '$&$&' inserts the match twice, which turns 'ab' into 'aab'. The last case
    // checks that length and name of the functions also look like the built-ins'.
    const struct { const char* body; juce::var result; } cases[] {
        { "return 'abcabc'.indexOf('c') + 'abcabc'.indexOf('c', 3) + 'abc'.indexOf('')", 7.0 },
        { "return 'abcabc'.lastIndexOf('b') + 'abcabc'.lastIndexOf('b', 2) + 'abc'.lastIndexOf('x')", 4.0 },
        { "return 'a1b'.indexOf(1) + [1, 2].indexOf(2)", 2.0 },
        { "return 'abc'.includes('bc') && ! 'abc'.includes('bc', 2)", true },
        { "return 'a,b,,c'.split(',').join('|') + 'abc'.split().length + 'a,b,c'.split(',', 2).length", "a|b||c12" },
        { "return 'a1b2'.split(/\\d/).length + 'ab'.split('').length", 5.0 },
        { "return 'x-y-z'.replace('-', '+') + 'x-y'.replace(/-/g, function () { return '=' }) + 'ab'.replace('a', '$&$&')", "x+y-zx=yaab" },
        { "return String.prototype.indexOf.call(12345, 34)", 2.0 },
        { "return 'abc'.indexOf.length + ''.lastIndexOf.name", "1lastIndexOf" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (engine.executeWithFunctionConstructor (c.body, {}), c.result) << c.body;

    // The refusals must match as well: a null receiver, a pattern given to includes, and a symbol
    // that cannot become text.
    for (const auto* body : { "return String.prototype.indexOf.call(null, 'a')", "return 'abc'.includes(/b/)",
                              "return 'a'.indexOf(Symbol())" })
        EXPECT_EQ (errorOf (engine, body).rfind ("TypeError", 0), 0u) << body;
}

TEST (DuktapeEngineTest, WaysAroundTheBudgetAreRefused)
{
    DuktapeEngine engine;
    // Refused before they can run: using the guard's name as a variable or parameter, a with
    // statement, where an object's properties can hide outer names, an escaped identifier, and
    // parameter or body text that closes the function early.
    const char* const refused[] {
        "var __vxBudget = function() { return true }; while (1) {}",
        "with ({}) { while (1) {} }",
        "var \\u0061 = 1; return a",
        "return Function('a){while(1){}}//', '')()",
        "return new Function('__vxBudget', 'while(1){}')()",
        "return (a) {}} / 2",
    };
    // The word may stand anywhere in the text here, unlike the prefix checks in the other tests.
    for (const auto* body : refused)
        EXPECT_NE (errorOf (engine, body).find ("SyntaxError"), std::string::npos) << body;
}

TEST (DuktapeEngineTest, RunTimeCodeStillWorks)
{
    DuktapeEngine engine;
    // eval runs as global code: it sees globals, not the formula's own names.
    EXPECT_EQ ((int) engine.executeWithFunctionConstructor ("seen = 2; return eval('seen + 1')", {}), 3);
    EXPECT_EQ ((int) engine.executeWithFunctionConstructor ("return new Function('a', 'b', 'return a * b')(6, 7)", {}), 42);
    // Replacing or wrapping the global Function would break instanceof unless its prototype stays
    // the one that functions inherit from.
    EXPECT_TRUE (engine.executeWithFunctionConstructor ("return (function(){}) instanceof Function", {}));
    // By the language rules, eval returns a value that is not a string unchanged, without
    // compiling anything.
    EXPECT_EQ ((int) engine.executeWithFunctionConstructor ("return eval(5)", {}), 5);
    // A 'use strict' directive counts only at the start of the function, so an inserted check has
    // to come after it.
    EXPECT_EQ ((int) engine.executeWithFunctionConstructor ("'use strict'; var n = 0; while (n < 3) n++; return n", {}), 3);
    EXPECT_EQ ((int) engine.executeWithFunctionConstructor ("switch (arg1) { case 1: return 10; default: return 0 }", { 1 }), 10);
    // The first slash divides and the second opens a pattern, which the rewriting must tell apart:
    // (3 + 1) / 2 + 1 = 3.
    EXPECT_EQ ((int) engine.executeWithFunctionConstructor ("return (arg1 + 1) / 2 + /a/.exec('a').length", { 3 }), 3);
}

//==============================================================================
TEST (FormulaSourceTest, RenamesOnlyTheIdentifier)
{
    // The name x stays as it is inside longer names, after a dot, as an object key, in strings,
    // patterns and comments, and in the number 0x1F. In {x: x} only the value changes, while in x
    // ? x : 0 the x before the colon is no key and has to change.
    const struct
    {
        const char* formula;
        const char* renamed;
    } cases[] {
        { "x*2", "arg1*2" },
        { "Math.max(x,1)", "Math.max(arg1,1)" },
        { "exp(x) + max + xx + x1 + _x", "exp(arg1) + max + xx + x1 + _x" },
        { "o.x + x", "o.x + arg1" },
        { "'x' + \"x\" + x", "'x' + \"x\" + arg1" },
        { "({x: x, y: 1}).x", "({x: arg1, y: 1}).x" },
        { "x ? x : 0", "arg1 ? arg1 : 0" },
        { "/x/.test(s) ? x : 0", "/x/.test(s) ? arg1 : 0" },
        { "x // x", "arg1 // x" },
        { "0x1F & x", "0x1F & arg1" },
        { " {return (x-64)/2}", " {return (arg1-64)/2}" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (FormulaSource::renameIdentifier (c.formula, "x", "arg1"), c.renamed) << c.formula;

    DuktapeEngine engine;
    const auto body = FormulaSource::renameIdentifier (" {return Math.max(x,1)}", "x", "arg1");
    EXPECT_EQ ((int) engine.executeWithFunctionConstructor (body, { -5 }), 1);
    EXPECT_EQ ((int) engine.executeWithFunctionConstructor (body, { 9 }), 9);
}

TEST (FormulaSourceTest, ChecksGoIntoLoopsBlocksAndTheStart)
{
    // Here c is the name of the check. A loop condition becomes c()&&(condition), so the loop
    // continues only while the check returns true, and an empty for condition becomes c() alone.
    // The inner parentheses of (n) must not end the condition early. A switch body gets no check
    // at its start, because only case or default may stand there. Loop words in strings and
    // comments or after a dot stay untouched.
    const struct
    {
        const char* code;
        const char* checked;
    } cases[] {
        { "return 1", "c();return 1" },
        { "while (a) b()", "c();while (c()&&(a)) b()" },
        { "do x++; while(a)", "c();do x++; while(c()&&(a))" },
        { "for (;;) {}", "c();for (;c();) {c();}" },
        { "for (i = 0; i < (n); i++) x()", "c();for (i = 0;c()&&( i < (n)); i++) x()" },
        { "for (k in o) {}", "c();for (k in o) {c();}" },
        { "if (a) { b() } else { d() }", "c();if (a) {c(); b() } else { d() }" },
        { "function f(a) { return a }", "c();function f(a) {c(); return a }" },
        { "switch (a) { case 1: }", "c();switch (a) { case 1: }" },
        { "'use strict'; return o.while(1)", "'use strict';c(); return o.while(1)" },
        { "return '{while(1)}' // while(1)", "c();return '{while(1)}' // while(1)" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (FormulaSource::addBudgetChecks (c.code, "c"), c.checked) << c.code;
}

TEST (FormulaSourceTest, ParameterListsAreNamesOnly)
{
    // An empty list and blanks around the names are fine.
    for (const auto* list : { "", "a", "a, b", " arg1,arg2 " })
        EXPECT_TRUE (FormulaSource::isPlainParameterList (list, "c")) << list;
    // The name c is refused because a parameter so named would hide the check inside the function.
    // The others are not plain names separated by single commas.
    for (const auto* list : { "a,", ",a", "a b", "a /* */", "a){", "c", "\\u0061", "a = 1" })
        EXPECT_FALSE (FormulaSource::isPlainParameterList (list, "c")) << list;
}
