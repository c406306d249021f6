#include <benchmark/benchmark.h>

#include "core/CoreController.h"
#include "sequencer/SequencerController.h"
#include "sequencer/SequencerItemStep.h"
#include "sequencer/SequencerPanels.h"
#include "sequencer/SequencerStepPanel.h"

// The step editors of the note and compact drum types: opening the page (building its controls
// and its grid and laying it out) and one step toggle (the model write and the one cell's repaint,
// painted into an image as the screen would).
namespace
{
/** The core with a sequencer controller of one type and no device. */
struct EditorRig
{
    explicit EditorRig (int type)
    {
        function.name = "Sequencer";
        function.type = type;
        core = CoreController::getInstance();
        core->initialize (juce::File (VOXMARANTH_BUILD_DIR).getChildFile ("Devices"), settings.getFile());
        core->sequencerController = std::make_unique<SequencerController> (function);
    }

    ~EditorRig() { CoreController::deleteInstance(); }

    juce::TemporaryFile settings;
    Zandorvik::Function function;
    CoreController* core = nullptr;
};

void BM_OpenStepEditor (benchmark::State& state)
{
    EditorRig rig ((int) state.range (0));
    for (auto _ : state)
    {
        auto panel = SequencerPanels::create ((int) state.range (0));
        panel->setSize (1400, 900);
        benchmark::DoNotOptimize (panel.get());
        state.PauseTiming();
        panel.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_OpenStepEditor)->Arg (0)->Arg (2)->Arg (3)->Arg (6)->Arg (11)->Unit (benchmark::kMicrosecond);

void BM_StepToggle (benchmark::State& state)
{
    const int type = (int) state.range (0);
    EditorRig rig (type);
    std::unique_ptr<SequencerStepPanel> panel (dynamic_cast<SequencerStepPanel*> (SequencerPanels::create (type).release()));
    panel->setSize (1400, 900);
    auto* cell = panel->getContent().getTable()->getCell (1, 3);
    juce::Image screen (juce::Image::ARGB, cell->getWidth(), cell->getHeight(), true);
    for (auto _ : state)
    {
        cell->stepValue (1);
        juce::Graphics g (screen);
        cell->paintEntireComponent (g, true);
    }
}
BENCHMARK (BM_StepToggle)->Arg (0)->Arg (3)->Arg (11)->Unit (benchmark::kMicrosecond);
} // namespace
