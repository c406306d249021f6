#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <vector>

struct duk_hthread;

/** Evaluates the small JavaScript value formulas of device definitions in a heap of its own.

    A formula sees only the engine's built-in objects and its arguments. Every evaluation has
    a time budget: the formula's loops, blocks and function calls check it, and a formula that
    runs past it fails with a RangeError instead of holding up the caller.
*/
class DuktapeEngine
{
public:
    static constexpr std::chrono::milliseconds defaultTimeBudget { 100 };

    /** Creates the heap; throws std::runtime_error ("Failed to create Duktape heap") when it cannot. */
    explicit DuktapeEngine (std::chrono::milliseconds timeBudget = defaultTimeBudget);
    ~DuktapeEngine();

    /** Runs `body` as the body of a function of arg1, arg2, ... called with `args` in order.
        Throws std::runtime_error with the engine's error text ("TypeError: ..." and the like)
        when the body does not compile, throws, or runs past the time budget. A number gives a
        double, a boolean a bool, a string a text; anything else gives a void variant. */
    juce::var executeWithFunctionConstructor (const juce::String& body, const std::vector<juce::var>& args);

    /** The global function that formulas call to check the budget; a formula may not name it. */
    static inline const juce::String budgetCheckName { "__vxBudget" };

private:
    void installBudgetedBuiltIns();
    void startBudget();
    bool isBudgetSpent();
    [[noreturn]] void throwTopError();
    int pushArguments (const std::vector<juce::var>& args);
    juce::var popResult();

    static int checkBudget (duk_hthread* context);
    static int evalWithBudget (duk_hthread* context);
    static int functionWithBudget (duk_hthread* context);
    static DuktapeEngine& engineOf (duk_hthread* context);

    duk_hthread* context = nullptr;
    const std::chrono::milliseconds timeBudget;
    std::chrono::steady_clock::time_point deadline;
    int checksSinceClockRead = 0;
    bool budgetSpent = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DuktapeEngine)
};
