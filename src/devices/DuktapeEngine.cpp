#include "devices/DuktapeEngine.h"

#include <duktape.h>

#include <stdexcept>

#include "devices/DuktapeEngineFormulaSource.h"
#include "devices/DuktapeEnginePrelude.h"
#include "devices/Utf8Text.h"

static_assert (std::is_same_v<duk_ret_t, int>);

namespace
{
const char* const originalFunctionKey = "Function";
const char* const budgetErrorText = "RangeError: formula ran past its time budget";

std::string parameterList (size_t count)
{
    juce::StringArray names;
    for (size_t n = 1; n <= count; ++n)
        names.add ("arg" + juce::String (n));
    return names.joinIntoString (",").toStdString();
}

juce::String stringAt (duk_context* context, duk_idx_t index)
{
    duk_size_t length = 0;
    const char* text = duk_get_lstring (context, index, &length);
    return Utf8Text::decode (text, (size_t) length);
}

void pushString (duk_context* context, const std::string& text)
{
    // A text up to its first NUL, as the engine's C strings end there.
    duk_push_lstring (context, text.c_str(), std::strlen (text.c_str()));
}

std::string syntaxErrorText (const juce::String& problem)
{
    return problem.fromFirstOccurrenceOf ("SyntaxError: ", false, false).toStdString();
}

/** The budgeted form of the code at the index, or the text of its syntax error. */
bool budgetedCode (duk_context* context, duk_idx_t index, std::string& out)
{
    try
    {
        out = FormulaSource::addBudgetChecks (stringAt (context, index), DuktapeEngine::budgetCheckName).toStdString();
        return true;
    }
    catch (const std::exception& e)
    {
        out = syntaxErrorText (e.what());
        return false;
    }
}

/** Checks the parameter texts (all but the last value on the stack) and budgets the body (the last). */
bool budgetedFunctionSource (duk_context* context, std::string& out)
{
    const auto bodyIndex = duk_get_top (context) - 1;
    juce::StringArray parameters;
    for (duk_idx_t i = 0; i < bodyIndex; ++i)
        parameters.add (stringAt (context, i));

    if (! FormulaSource::isPlainParameterList (parameters.joinIntoString (","), DuktapeEngine::budgetCheckName))
    {
        out = "parameters must be plain names";
        return false;
    }
    return budgetedCode (context, bodyIndex, out);
}

void pushOriginalFunction (duk_context* context)
{
    duk_push_heap_stash (context);
    duk_get_prop_string (context, -1, originalFunctionKey);
    duk_remove (context, -2);
}
} // namespace

DuktapeEngine::DuktapeEngine (std::chrono::milliseconds budget) : timeBudget (budget)
{
    context = duk_create_heap (DuktapeHeapAllocator::allocate, DuktapeHeapAllocator::reallocate,
                               DuktapeHeapAllocator::release, &allocator, nullptr);
    if (context == nullptr)
        throw std::runtime_error ("Failed to create Duktape heap");
    if (duk_safe_call (context, installBudgetedBuiltIns, nullptr, 0, 1) != DUK_EXEC_SUCCESS)
    {
        duk_destroy_heap (context);
        context = nullptr;
        throw std::runtime_error ("Failed to create Duktape heap");
    }
    duk_pop (context);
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

    const PreparedCall call { parameterList (args.size()),
                              FormulaSource::addBudgetChecks (body, budgetCheckName).toStdString(),
                              prepareArguments (args) };
    startBudget();
    const auto result = duk_safe_call (context, runCall, const_cast<PreparedCall*> (&call), 0, 1);
    const bool outOfTime = allocator.wasRefusedForTime();
    allocator.clearDeadline();
    if (result != DUK_EXEC_SUCCESS)
    {
        // Past the deadline even the error may not have been made; it is the budget's all the same.
        if (outOfTime)
        {
            duk_pop (context);
            throw std::runtime_error (budgetErrorText);
        }
        throwTopError();
    }
    return popResult();
}

int DuktapeEngine::runCall (duk_context* ctx, void* data)
{
    const auto& call = *static_cast<const PreparedCall*> (data);
    pushOriginalFunction (ctx);
    pushString (ctx, call.parameters);
    pushString (ctx, call.body);
    duk_new (ctx, 2);

    duk_dup_top (ctx);
    duk_put_global_string (ctx, "tempFunc");
    for (const auto& argument : call.arguments)
    {
        switch (argument.kind)
        {
            case Argument::Kind::number:    duk_push_number (ctx, argument.number); break;
            case Argument::Kind::text:      pushString (ctx, argument.text); break;
            case Argument::Kind::undefined: duk_push_undefined (ctx); break;
        }
    }
    duk_call (ctx, (duk_idx_t) call.arguments.size());
    return 1;
}

int DuktapeEngine::installBudgetedBuiltIns (duk_context* ctx, void*)
{
    duk_push_global_object (ctx);

    duk_push_heap_stash (ctx);
    duk_get_prop_string (ctx, -2, "Function");
    duk_put_prop_string (ctx, -2, originalFunctionKey);
    duk_pop (ctx);

    // The check can be neither replaced nor removed by a formula.
    duk_push_lstring (ctx, budgetCheckName.toRawUTF8(), budgetCheckName.getNumBytesAsUTF8());
    duk_push_c_function (ctx, checkBudget, 0);
    duk_def_prop (ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_HAVE_WRITABLE | DUK_DEFPROP_HAVE_ENUMERABLE
                               | DUK_DEFPROP_HAVE_CONFIGURABLE);

    // Code made at run time gets the same checks.
    duk_push_c_function (ctx, evalWithBudget, 1);
    duk_put_prop_string (ctx, -2, "eval");

    duk_push_c_function (ctx, functionWithBudget, DUK_VARARGS); // [ global wrapper ]
    duk_get_prop_string (ctx, -2, "Function");                   // [ global wrapper Function ]
    duk_get_prop_string (ctx, -1, "prototype");                  // [ global wrapper Function prototype ]
    duk_dup (ctx, -3);
    duk_put_prop_string (ctx, -2, "constructor");
    duk_put_prop_string (ctx, -3, "prototype");
    duk_pop (ctx);
    duk_put_prop_string (ctx, -2, "Function");

    duk_eval_string (ctx, DuktapeEnginePrelude::source);
    duk_get_prop_lstring (ctx, -2, budgetCheckName.toRawUTF8(), budgetCheckName.getNumBytesAsUTF8());
    duk_push_number (ctx, (double) searchWorkLimit);
    duk_call (ctx, 2);
    duk_pop (ctx);
    return 1;
}

void DuktapeEngine::startBudget()
{
    deadline = std::chrono::steady_clock::now() + timeBudget;
    budgetSpent = false;
    allocator.refuseGrowthAfter (deadline);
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

std::vector<DuktapeEngine::Argument> DuktapeEngine::prepareArguments (const std::vector<juce::var>& args)
{
    std::vector<Argument> arguments;
    for (const auto& arg : args)
    {
        if (arg.isVoid())
            continue;
        if (arg.isString())
            arguments.push_back ({ Argument::Kind::text, 0.0, arg.toString().toStdString() });
        else if (arg.isBool())
            arguments.push_back ({ Argument::Kind::number, (bool) arg ? 1.0 : 0.0, {} });
        else if (arg.isInt() || arg.isInt64() || arg.isDouble())
            arguments.push_back ({ Argument::Kind::number, (double) arg, {} });
        else
            arguments.push_back ({ Argument::Kind::undefined, 0.0, {} });
    }
    return arguments;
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
    return *static_cast<DuktapeEngine*> (DuktapeHeapAllocator::ownerOf (functions.udata));
}

int DuktapeEngine::checkBudget (duk_context* ctx)
{
    if (engineOf (ctx).isBudgetSpent())
        return duk_error (ctx, DUK_ERR_RANGE_ERROR, "%s", budgetErrorText + std::strlen ("RangeError: "));
    duk_push_true (ctx);
    return 1;
}

int DuktapeEngine::pushScratch (duk_context* ctx)
{
    pushString (ctx, engineOf (ctx).scratch);
    return 1;
}

int DuktapeEngine::evalWithBudget (duk_context* ctx)
{
    if (! duk_is_string (ctx, 0))
        return 1;
    const bool ok = budgetedCode (ctx, 0, engineOf (ctx).scratch);
    if (! ok)
        return duk_error (ctx, DUK_ERR_SYNTAX_ERROR, "%s", engineOf (ctx).scratch.c_str());
    pushScratch (ctx);
    duk_replace (ctx, 0);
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
    const bool ok = budgetedFunctionSource (ctx, engineOf (ctx).scratch);
    if (! ok)
        return duk_error (ctx, DUK_ERR_SYNTAX_ERROR, "%s", engineOf (ctx).scratch.c_str());
    pushScratch (ctx);
    duk_replace (ctx, -2);

    pushOriginalFunction (ctx);
    duk_insert (ctx, 0);
    duk_new (ctx, duk_get_top (ctx) - 1);
    return 1;
}
