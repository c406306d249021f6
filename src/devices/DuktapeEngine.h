#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <string>
#include <vector>

#include "devices/DuktapeHeapAllocator.h"

struct duk_hthread;

/** Evaluates the small JavaScript value formulas of device definitions in a heap of its own.

    A formula sees only the engine's built-in objects and its arguments. Every evaluation has
    a time budget: the formula's loops, blocks and function calls check it, and a formula that
    runs past it fails with a RangeError instead of holding up the caller. The heap has a
    memory cap, which also bounds what built-ins (repeat, join, ...) can do between two checks:
    a formula that reaches it fails with a RangeError and the engine stays usable. Text
    searches, which can run long without allocating, refuse needles too long for their text.
*/
class DuktapeEngine
{
public:
    static constexpr std::chrono::milliseconds defaultTimeBudget { 100 };
    static constexpr size_t heapCapBytes = 8 * 1024 * 1024;
    /** Text length times needle length that one text search may take: a few hundred ms at most. */
    static constexpr double searchWorkLimit = 1 << 28;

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

    size_t getHeapBytesInUse() const { return allocator.getBytesInUse(); }

private:
    /** One argument in plain form, so that pushing it cannot leave a C++ object behind. */
    struct Argument
    {
        enum class Kind { number, text, undefined } kind;
        double number;
        std::string text;
    };

    /** Everything a call needs, made before the engine runs. */
    struct PreparedCall
    {
        std::string parameters, body;
        std::vector<Argument> arguments;
    };

    // Engine calls can unwind past the C++ stack when they fail (memory, a thrown error), so
    // each of these runs inside a protected call and holds no C++ object of its own.
    static int installBudgetedBuiltIns (duk_hthread* context, void*);
    static int runCall (duk_hthread* context, void* call);

    void startBudget();
    bool isBudgetSpent();
    [[noreturn]] void throwTopError();
    static std::vector<Argument> prepareArguments (const std::vector<juce::var>& args);
    juce::var popResult();

    static int checkBudget (duk_hthread* context);
    static int evalWithBudget (duk_hthread* context);
    static int functionWithBudget (duk_hthread* context);
    static int pushScratch (duk_hthread* context);
    static DuktapeEngine& engineOf (duk_hthread* context);

    DuktapeHeapAllocator allocator { heapCapBytes, this };
    duk_hthread* context = nullptr;
    std::string scratch;
    const std::chrono::milliseconds timeBudget;
    std::chrono::steady_clock::time_point deadline;
    bool budgetSpent = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DuktapeEngine)
};
