#include <benchmark/benchmark.h>

#include "WelcomeSession.h"
#include "app/MainComponent.h"
#include "app/MainNavigationBar.h"
#include "app/MainWindow.h"
#include "core/CoreController.h"

// The longest message-thread step, in ms, when a model's device window opens (the click's own
// step, then those of the second after it) and when each of its pages is first shown (the
// click, then half a second). Needs a display (xvfb-run).
namespace
{
constexpr int shippedModels = 32;
constexpr double settleMs = 1000.0, pageSettleMs = 500.0;

double now()
{
    return juce::Time::getMillisecondCounterHiRes();
}

/** The click's own step, then the longest that follows within this time. */
template <typename Click>
double longestStepOf (Click&& click, double followMs)
{
    const double start = now();
    click();
    const double own = now() - start;
    return juce::jmax (own, WelcomeSession::longestStepOver (followMs));
}

void BM_DeviceWindowSteps (benchmark::State& state)
{
    WelcomeSession session;
    if (session.window == nullptr)
        return state.SkipWithError ("no display");
    const auto& devices = CoreController::getInstance()->deviceList;
    if (state.range (0) >= devices.size())
        return state.SkipWithError ("the registry holds fewer models");
    const auto name = devices[(int) state.range (0)].devicename;
    state.SetLabel (name.toStdString());
    for (auto _ : state)
    {
        const double window = longestStepOf ([&] { session.openDemo (name); }, settleMs);
        if (session.window->mainWindow == nullptr)
            return state.SkipWithError ("no demo");
        state.counters["window_ms"] = window;
        double worstPage = 0.0;
        auto& content = *session.window->mainWindow->content;
        for (auto* item : content.navigationBar->items)
        {
            const auto id = item->button.getComponentID();
            if (id == "back_bt_id")
                continue;
            const double page = longestStepOf ([&] { content.navigate (id); }, pageSettleMs);
            state.counters[id.upToFirstOccurrenceOf ("_bt_id", false, false).toStdString()] = page;
            worstPage = juce::jmax (worstPage, page);
        }
        state.counters["worst_page_ms"] = worstPage;
        state.SetIterationTime (window / 1000.0);
    }
}
} // namespace

BENCHMARK (BM_DeviceWindowSteps)->DenseRange (0, shippedModels - 1)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
