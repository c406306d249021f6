#include <benchmark/benchmark.h>

#include "BenchInstrumentRig.h"
#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "core/FileChooserSink.h"
#include "settings/GeneralController.h"
#include "settings/PresetExportRun.h"
#include "support/SimulatedPresetBanks.h"

namespace
{
/** Boxes and dialogs answered at once: the save dialog is cancelled, boxes are dropped. */
struct Unattended : DialogSink, FileChooserSink
{
    Unattended()
    {
        DialogSink::install (this);
        FileChooserSink::install (this);
    }
    ~Unattended() override
    {
        DialogSink::install (nullptr);
        FileChooserSink::install (nullptr);
    }
    void show (MessageBoxRequest) override {}
    void present (std::unique_ptr<Dialog>&, const Request&, Callback onChosen) override { onChosen (juce::File()); }
};

/** A KEM 350 that answers every preset read at once, connected to the core on the manual clock. */
struct ExportRig : Unattended, BenchInstrumentRig
{
    ExportRig()
        : BenchInstrumentRig ("kem350", "KEM 350",
                              R"({"devices":[{"devicename":"KEM 350","protocol":5,"modelid":["00","01","40"]}],)"
                              R"("functions":[{"name":"General","type":0}]})"),
          banks (addPlugIn<SimulatedPresetBanks>())
    {
        banks.fill (1);
        connect();
    }

    SimulatedPresetBanks& banks;
};
} // namespace

/** A KEM 350 export of all 400 presets. clock_ms is the time on the manual clock the export
    needed to finish (the waits it actually contains); waits_armed_ms the sum of the reply waits it
    armed (each ends at its reply), the bound of an instrument that answers at the last moment. */
static void Kem350ExportAllPresets (benchmark::State& state)
{
    ExportRig rig;
    auto& general = *rig.core->generalController;
    general.presetTransferScope = 2;
    double clockMs = 0.0, armedMs = 0.0;
    for (auto _ : state)
    {
        rig.banks.reads.clear();
        const double start = rig.clock.getMillisecondCounter();
        const auto pendingBefore = rig.clock.pendingCount();
        general.exportPreset();
        rig.settle();
        while (general.exporting)
        {
            rig.clock.advance (1.0);
            rig.settle();
        }
        clockMs += rig.clock.getMillisecondCounter() - start;
        armedMs += (double) (rig.clock.pendingCount() - pendingBefore) * PresetExportRun::replyWaitMs;
        if (rig.banks.reads.size() != 400u || general.saveBuffer.isEmpty())
            state.SkipWithError ("the export did not read every preset");
    }
    const auto iterations = (double) state.iterations();
    state.counters["clock_ms"] = clockMs / iterations;
    state.counters["waits_armed_ms"] = armedMs / iterations;
    state.counters["presets"] = 400;
}
// Process CPU time: the virtual ports deliver the replies on a thread of their own.
BENCHMARK (Kem350ExportAllPresets)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime();
