/*
 * Measures the JSON parser's time and heap use on texts of up to one mebibyte, each stressing one
 * thing: many keys, deep nesting, many small values or long strings. A Shape repeats an item
 * function between its brackets until the size is reached, and parseMebibyte parses the result
 * once under the heap counter, then repeatedly for time. The item functions take their sizes from
 * the parser's own limits, so the texts follow when those change.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "devices/JsonText.h"
#include "HeapCounter.h"

namespace
{
constexpr size_t textBytes = 1 << 20;

/** One mebibyte of JSON: the items, comma-separated, between open and close. */
struct Shape
{
    const char* open;
    std::string (*item) (int index);
    const char* close;

    juce::String text() const
    {
        std::string text = open;
        const std::string end = close;
        // Stops before the first item that would pass textBytes with its comma and the closing
        // bracket, so the text may fall short by nearly one item. parseMebibyte therefore works
        // with the real size.
        for (int n = 0;; ++n)
        {
            const auto next = (n > 0 ? "," : "") + item (n);
            if (text.size() + next.size() + end.size() > textBytes)
                break;
            text += next;
        }
        text += end;
        return juce::String::fromUTF8 (text.data(), (int) text.size());
    }
};

std::string repeated (const std::string& piece, int count)
{
    std::string text;
    for (int n = 0; n < count; ++n)
        text += piece;
    return text;
}

std::string distinctKey (int index) { return "\"k" + std::to_string (index) + "\":0"; }
// The root is one level already.
std::string nestedEmptyArrays (int) { return std::string (JsonText::maxDepth - 1, '[') + std::string (JsonText::maxDepth - 1, ']'); }
std::string emptyArray (int) { return "[]"; }
// With its two quotes and a separating comma, each string of 65,533 characters takes 64 KiB.
// Fifteen of them fit beside the brackets, 983,041 bytes in all.
std::string longString (int) { return "\"" + std::string (64 * 1024 - 3, 's') + "\""; }

// The costliest texts for the limits: objects as wide as allowed, new keys up to the last one
// allowed, and nested objects, which take the most memory per value.
std::string membersFrom (int first)
{
    std::string object = "{";
    for (int n = 0; n < JsonText::maxMembers; ++n)
        object += (n > 0 ? "," : "") + distinctKey (first + n);
    return object + "}";
}
// The same keys come back in every object, whereas in the next shape object 1 starts at the key
// numbered maxMembers, so no key repeats in the whole text.
std::string widestObject (int) { return membersFrom (0); }
std::string widestObjectOfNewKeys (int index) { return membersFrom (index * JsonText::maxMembers); }
std::string nestedObjects (int) { return repeated ("{\"a\":", JsonText::maxDepth - 1) + "0" + std::string (JsonText::maxDepth - 1, '}'); }

void parseMebibyte (benchmark::State& state, Shape shape)
{
    const auto text = shape.text();
    const auto bytes = (double) text.getNumBytesAsUTF8();
    bool parsed = false;
    {
        // Starts after the text is built, so the text itself is not counted. Held is read while
        // root is alive and covers the parsed tree; peak also covers what parsing used in passing.
        HeapCounter heap;
        juce::var root;
        parsed = JsonText::parse (text, root).wasOk();
        state.counters["held_per_byte"] = (double) heap.held() / bytes;
        state.counters["peak_per_byte"] = (double) heap.peak() / bytes;
    }

    for (auto _ : state)
    {
        juce::var root;
        benchmark::DoNotOptimize (JsonText::parse (text, root));
        state.PauseTiming();
        // The tree goes first, because the pool drops only strings that nothing else refers to.
        // Neither step is timed.
        root = juce::var();
        // Every run meets its keys new to the framework's string pool, as a fresh reply would.
        juce::StringPool::getGlobalPool().garbageCollect();
        state.ResumeTiming();
    }
    state.SetBytesProcessed ((int64_t) (state.iterations() * bytes));
    // A text that the parser refuses does not stop the benchmark; it shows as 0 here, and the
    // times are then those of the refusal.
    state.counters["parsed"] = parsed ? 1 : 0;
}
} // namespace

BENCHMARK_CAPTURE (parseMebibyte, distinctKeysInOneObject, Shape { "{", distinctKey, "}" })->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (parseMebibyte, nestedEmptyArrays, Shape { "[", nestedEmptyArrays, "]" })->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (parseMebibyte, flatEmptyArrays, Shape { "[", emptyArray, "]" })->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (parseMebibyte, longStrings, Shape { "[", longString, "]" })->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (parseMebibyte, widestObjects, Shape { "[", widestObject, "]" })->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (parseMebibyte, widestObjectsOfNewKeys, Shape { "[", widestObjectOfNewKeys, "]" })->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (parseMebibyte, nestedObjects, Shape { "[", nestedObjects, "]" })->Unit (benchmark::kMillisecond);
