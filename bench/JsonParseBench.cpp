#include <benchmark/benchmark.h>

#include <string>

#include "HeapCounter.h"
#include "devices/JsonText.h"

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

std::string distinctKey (int index) { return "\"k" + std::to_string (index) + "\":0"; }
// The root is one level already.
std::string nestedEmptyArrays (int) { return std::string (JsonText::maxDepth - 1, '[') + std::string (JsonText::maxDepth - 1, ']'); }
std::string emptyArray (int) { return "[]"; }
std::string longString (int) { return "\"" + std::string (64 * 1024 - 3, 's') + "\""; }

void parseMebibyte (benchmark::State& state, Shape shape)
{
    const auto text = shape.text();
    const auto bytes = (double) text.getNumBytesAsUTF8();
    bool parsed = false;
    {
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
        root = juce::var();
        // Every run meets its keys new to the framework's string pool, as a fresh reply would.
        juce::StringPool::getGlobalPool().garbageCollect();
        state.ResumeTiming();
    }
    state.SetBytesProcessed ((int64_t) (state.iterations() * bytes));
    state.counters["parsed"] = parsed ? 1 : 0;
}
} // namespace

BENCHMARK_CAPTURE (parseMebibyte, distinctKeysInOneObject, Shape { "{", distinctKey, "}" })->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (parseMebibyte, nestedEmptyArrays, Shape { "[", nestedEmptyArrays, "]" })->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (parseMebibyte, flatEmptyArrays, Shape { "[", emptyArray, "]" })->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (parseMebibyte, longStrings, Shape { "[", longString, "]" })->Unit (benchmark::kMillisecond);
