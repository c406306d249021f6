#include "devices/DuktapeEngine.h"

#include <duktape.h>

#include <stdexcept>

#include "devices/DuktapeEngineFormulaSource.h"

static_assert (std::is_same_v<duk_ret_t, int>);

namespace
{
const char* const originalFunctionKey = "Function";

juce::String parameterList (size_t count)
{
    juce::StringArray names;
    for (size_t n = 1; n <= count; ++n)
        names.add ("arg" + juce::String (n));
    return names.joinIntoString (",");
}

juce::String stringAt (duk_context* context, duk_idx_t index)
{
    duk_size_t length = 0;
    const char* text = duk_get_lstring (context, index, &length);
    return juce::String::fromUTF8 (text, (int) length);
}

void pushString (duk_context* context, const juce::String& text)
{
    const auto* utf8 = text.toRawUTF8();
    duk_push_lstring (context, utf8, std::strlen (utf8));
}

void pushSyntaxError (duk_context* context, const juce::String& problem)
{
    duk_push_error_object (context, DUK_ERR_SYNTAX_ERROR, "%s",
                           problem.fromFirstOccurrenceOf ("SyntaxError: ", false, false).toRawUTF8());
}

/** Replaces the code at the index by its budgeted form, or pushes the error and returns false.
    Nothing that can unwind the engine's stack runs while C++ objects are alive here. */
bool replaceWithBudgetedCode (duk_context* context, duk_idx_t index)
{
    try
    {
        const auto checked = FormulaSource::addBudgetChecks (stringAt (context, index), DuktapeEngine::budgetCheckName);
        pushString (context, checked);
        duk_replace (context, index);
        return true;
    }
    catch (const std::exception& e)
    {
        pushSyntaxError (context, e.what());
        return false;
    }
}

/** Checks the parameter texts (all but the last value on the stack) and budgets the body (the last). */
bool checkFunctionSource (duk_context* context)
{
    const auto bodyIndex = duk_get_top (context) - 1;
    juce::StringArray parameters;
    for (duk_idx_t i = 0; i < bodyIndex; ++i)
        parameters.add (stringAt (context, i));

    if (! FormulaSource::isPlainParameterList (parameters.joinIntoString (","), DuktapeEngine::budgetCheckName))
    {
        pushSyntaxError (context, "parameters must be plain names");
        return false;
    }
    return replaceWithBudgetedCode (context, bodyIndex);
}
} // namespace

DuktapeEngine::DuktapeEngine (std::chrono::milliseconds budget) : timeBudget (budget)
{
    context = duk_create_heap (nullptr, nullptr, nullptr, this, nullptr);
    if (context == nullptr)
        throw std::runtime_error ("Failed to create Duktape heap");
    installBudgetedBuiltIns();
}

DuktapeEngine::~DuktapeEngine()
{
    if (context != nullptr)
        duk_destroy_heap (context);
}

juce::var DuktapeEngine::executeWithFunctionConstructor (const juce::String& body, const std::vector<juce::var>& args)
{
    // An empty argument once stood for nothing in the call's text, which compiles only when alone.
    for (size_t n = 0; args.size() > 1 && n < args.size(); ++n)
        if (args[n].isVoid())
            throw std::runtime_error ("SyntaxError: argument " + std::to_string (n + 1) + " is empty");

    const auto checkedBody = FormulaSource::addBudgetChecks (body, budgetCheckName);
    startBudget();

    duk_push_heap_stash (context);
    duk_get_prop_string (context, -1, originalFunctionKey);
    duk_remove (context, -2);
    pushString (context, parameterList (args.size()));
    pushString (context, checkedBody);
    if (duk_pnew (context, 2) != DUK_EXEC_SUCCESS)
        throwTopError();

    duk_dup_top (context);
    duk_put_global_string (context, "tempFunc");
    if (duk_pcall (context, pushArguments (args)) != DUK_EXEC_SUCCESS)
        throwTopError();
    return popResult();
}

void DuktapeEngine::installBudgetedBuiltIns()
{
    duk_push_global_object (context);

    duk_push_heap_stash (context);
    duk_get_prop_string (context, -2, "Function");
    duk_put_prop_string (context, -2, originalFunctionKey);
    duk_pop (context);

    // The check can be neither replaced nor removed by a formula.
    pushString (context, budgetCheckName);
    duk_push_c_function (context, checkBudget, 0);
    duk_def_prop (context, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_HAVE_WRITABLE | DUK_DEFPROP_HAVE_ENUMERABLE
                                   | DUK_DEFPROP_HAVE_CONFIGURABLE);

    // Code made at run time gets the same checks.
    duk_push_c_function (context, evalWithBudget, 1);
    duk_put_prop_string (context, -2, "eval");

    duk_push_c_function (context, functionWithBudget, DUK_VARARGS); // [ global wrapper ]
    duk_get_prop_string (context, -2, "Function");                   // [ global wrapper Function ]
    duk_get_prop_string (context, -1, "prototype");                  // [ global wrapper Function prototype ]
    duk_dup (context, -3);
    duk_put_prop_string (context, -2, "constructor");
    duk_put_prop_string (context, -3, "prototype");
    duk_pop (context);
    duk_put_prop_string (context, -2, "Function");
    duk_pop (context);
}

void DuktapeEngine::startBudget()
{
    deadline = std::chrono::steady_clock::now() + timeBudget;
    budgetSpent = false;
}

bool DuktapeEngine::isBudgetSpent()
{
    // Once spent it stays spent, so a formula that catches the error meets it again at its next check.
    if (! budgetSpent)
        budgetSpent = std::chrono::steady_clock::now() >= deadline;
    return budgetSpent;
}

void DuktapeEngine::throwTopError()
{
    const std::string text = duk_safe_to_string (context, -1);
    duk_pop (context);
    throw std::runtime_error (text);
}

int DuktapeEngine::pushArguments (const std::vector<juce::var>& args)
{
    int count = 0;
    for (const auto& arg : args)
    {
        if (arg.isVoid())
            continue;
        if (arg.isString())
            pushString (context, arg.toString());
        else if (arg.isBool())
            duk_push_int (context, (bool) arg ? 1 : 0);
        else if (arg.isInt() || arg.isInt64() || arg.isDouble())
            duk_push_number (context, (double) arg);
        else
            duk_push_undefined (context);
        ++count;
    }
    return count;
}

juce::var DuktapeEngine::popResult()
{
    juce::var result;
    switch (duk_get_type (context, -1))
    {
        case DUK_TYPE_NUMBER:  result = duk_get_number (context, -1); break;
        case DUK_TYPE_BOOLEAN: result = duk_get_boolean (context, -1) != 0; break;
        case DUK_TYPE_STRING:  result = stringAt (context, -1); break;
        default:               break;
    }
    duk_pop (context);
    return result;
}

DuktapeEngine& DuktapeEngine::engineOf (duk_context* ctx)
{
    duk_memory_functions functions;
    duk_get_memory_functions (ctx, &functions);
    return *static_cast<DuktapeEngine*> (functions.udata);
}

int DuktapeEngine::checkBudget (duk_context* ctx)
{
    if (engineOf (ctx).isBudgetSpent())
        return duk_error (ctx, DUK_ERR_RANGE_ERROR, "formula ran past its time budget");
    duk_push_true (ctx);
    return 1;
}

int DuktapeEngine::evalWithBudget (duk_context* ctx)
{
    if (! duk_is_string (ctx, 0))
        return 1;
    if (! replaceWithBudgetedCode (ctx, 0))
        return duk_throw (ctx);
    duk_eval (ctx);
    return 1;
}

int DuktapeEngine::functionWithBudget (duk_context* ctx)
{
    const auto count = duk_get_top (ctx);
    for (duk_idx_t i = 0; i < count; ++i)
        duk_to_string (ctx, i);
    if (count == 0)
        duk_push_string (ctx, "");
    if (! checkFunctionSource (ctx))
        return duk_throw (ctx);

    duk_push_heap_stash (ctx);
    duk_get_prop_string (ctx, -1, originalFunctionKey);
    duk_remove (ctx, -2);
    duk_insert (ctx, 0);
    duk_new (ctx, duk_get_top (ctx) - 1);
    return 1;
}
