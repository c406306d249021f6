#include "app/ScreenshotTourPatterns.h"

#include "sequencer/SequencerController.h"

namespace
{
/** One drum row of the demo groove: the row under the accent row it goes to, and its 16 steps. */
struct GrooveRow
{
    int drumRow;
    const char* steps;
};

const GrooveRow groove[] = {
    { 0, "x.......x......." }, // accent
    { 1, "x...x...x...x..x" },  { 2, "....x.......x..." },  { 3, "..........x....." },
    { 7, "....x.......x.x." },  { 10, "x.x.x.x.x.x.x.x." }, { 11, "..x...x...x...x." },
};

/** Puts the groove into a family-A model whose editor rows sit at model rows firstRow, firstRow + 1, ...
    and whose accent row is accentRow; rows the model does not have are left out. */
template <class Model>
void fillFamilyA (Model& model, int firstRow, int accentRow, int rows)
{
    model.patternLength = 16;
    for (const auto& row : groove)
    {
        const int modelRow = row.drumRow == 0 ? accentRow : firstRow + row.drumRow - 1;
        if (! juce::isPositiveAndBelow (modelRow, rows))
            continue;
        for (int step = 0; step < 16; ++step)
            if (row.steps[step] == 'x')
                model.cells.set (modelRow * 64 + step, 1);
    }
    model.probabilities.set (64 + 15, 1);
    model.repeats.set (10 * 64 + 14, 1);
    model.repeatCounts.set (10 * 64 + 14, 2);
    const juce::uint8 sections[] = { 0, 0, 1, 2 };
    for (int k = 0; k < 4; ++k)
    {
        model.songSections.set (k, sections[k]);
        model.sectionRepeats.set (k, k == 1 ? 2 : 1);
    }
}
} // namespace

void ScreenshotTourPatterns::fill (SequencerController& controller)
{
    switch (controller.sequencerType)
    {
        case 4: fillFamilyA (controller.sequencerData04, 0, 11, 12); break;
        case 5: fillFamilyA (controller.sequencerData05, 1, 0, 12); break;
        case 8: fillFamilyA (controller.sequencerData08, 1, 0, 11); break;
        default: break;
    }
}
