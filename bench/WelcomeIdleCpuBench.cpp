#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <iterator>

#include "WelcomeSession.h"
#include "app/MainComponent.h"
#include "app/MainNavigationBar.h"
#include "app/MainWindow.h"
#include "app/WelcomePage.h"
#include "core/CoreController.h"

// What the windows cost with nothing happening: the process's CPU time (every thread) over
// seconds of the real message loop, as a share of one core. Needs a display (xvfb-run).
namespace
{
constexpr double measureMs = 5000.0;
constexpr double pageMeasureMs = 2000.0;

double processCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    const auto seconds = [] (const timeval& t) { return (double) t.tv_sec + (double) t.tv_usec * 1.0e-6; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

void runMessageLoop (double ms)
{
    WelcomeSession::runMessageLoop (ms);
}

/** The share of one core, in percent, that the process used over this much of the message loop. */
double idleCpuPercent (double ms)
{
    const double cpuBefore = processCpuSeconds();
    const double wallBefore = juce::Time::getMillisecondCounterHiRes();
    runMessageLoop (ms);
    const double wallMs = juce::Time::getMillisecondCounterHiRes() - wallBefore;
    return 100.0 * (processCpuSeconds() - cpuBefore) * 1000.0 / wallMs;
}

void reportIdle (benchmark::State& state, double percent)
{
    state.SetIterationTime (measureMs / 1000.0);
    state.counters["cpu_percent"] = percent;
}

void BM_WelcomeIdleCarousel (benchmark::State& state)
{
    WelcomeSession session;
    if (session.window == nullptr)
        return state.SkipWithError ("no display");
    for (auto _ : state)
        reportIdle (state, idleCpuPercent (measureMs));
}

void BM_WelcomeIdleGrid (benchmark::State& state)
{
    WelcomeSession session;
    if (session.window == nullptr)
        return state.SkipWithError ("no display");
    session.window->page->setDisplayMode (1);
    runMessageLoop (3000.0); // the thumbnails arrive
    for (auto _ : state)
        reportIdle (state, idleCpuPercent (measureMs));
}

void BM_WelcomeIdleDetailCard (benchmark::State& state)
{
    WelcomeSession session;
    if (session.window == nullptr || session.window->page->introDeviceNames.isEmpty())
        return state.SkipWithError ("no display or no models");
    session.window->page->showDeviceDetail (0);
    runMessageLoop (1000.0); // the card fades in
    for (auto _ : state)
        reportIdle (state, idleCpuPercent (measureMs));
}

/** A page of the first model's demo at rest. */
void idleOnPage (benchmark::State& state, const juce::String& pageId)
{
    WelcomeSession session;
    if (session.window == nullptr || ! session.openDemo())
        return state.SkipWithError ("no display or no demo");
    runMessageLoop (500.0);
    session.window->mainWindow->content->navigate (pageId);
    runMessageLoop (500.0);
    for (auto _ : state)
        reportIdle (state, idleCpuPercent (measureMs));
}

void BM_AboutPageIdle (benchmark::State& state)
{
    idleOnPage (state, "about_bt_id");
}

void BM_UpdatePageIdle (benchmark::State& state)
{
    idleOnPage (state, "update_bt_id");
}

/** Every page of a model's demo (but the preset window), at rest: the first model, then
    models with sequencer editors and sample pages of their own. */
const char* const pageModels[] = { "", "VX DRUM", "QDR", "XT-318", "Preset Synth 52", "Preset Synth 36", "5-QT" };

void BM_DevicePagesIdle (benchmark::State& state)
{
    const juce::String model (pageModels[state.range (0)]);
    WelcomeSession session;
    if (session.window == nullptr || ! session.openDemo (model))
        return state.SkipWithError ("no display or no demo");
    state.SetLabel (model.isNotEmpty() ? model.toStdString() : "first model");
    for (auto _ : state)
    {
        double worst = 0.0;
        for (auto* item : session.window->mainWindow->content->navigationBar->items)
        {
            const auto id = item->button.getComponentID();
            if (id == "back_bt_id" || id == "preset_bt_id")
                continue;
            session.window->mainWindow->content->navigate (id);
            runMessageLoop (500.0);
            const double percent = idleCpuPercent (pageMeasureMs);
            state.counters[id.upToFirstOccurrenceOf ("_bt_id", false, false).toStdString()] = percent;
            worst = juce::jmax (worst, percent);
        }
        state.SetIterationTime (pageMeasureMs / 1000.0);
        state.counters["worst_cpu_percent"] = worst;
    }
}
} // namespace

BENCHMARK (BM_WelcomeIdleCarousel)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WelcomeIdleGrid)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WelcomeIdleDetailCard)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_AboutPageIdle)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_UpdatePageIdle)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_DevicePagesIdle)->DenseRange (0, (int) std::size (pageModels) - 1)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
