#include "app/ScreenshotTourPatterns.h"

#include "sequencer/SequencerController.h"

#include <type_traits>
#include <vector>

namespace
{
/** A drum beat: row r plays every (r % 3 + 1) x 2 steps, shifted by r; some rows rest. */
void fillBeat (juce::Array<int>& cells, int rows, int steps)
{
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < steps; ++s)
            cells.set (r * steps + s, r % 4 != 3 && (s + r) % ((r % 3 + 1) * 2) == 0 ? 1 : 0);
}

// A short melody as key-roll rows counted from the top of a 121-key roll (row 60 is code 60).
constexpr int melody[] = { 60, 57, 55, 60, 52, 55, 57, 48 };

void fill00 (SequencerController& c)
{
    auto& m = c.sequencerData00;
    m.length = 16;
    for (int s = 0; s < 16; ++s)
    {
        const bool note = s % 2 == 0;
        m.notes.set (s, note ? melody[(s / 2) % 8] - (121 - m.keyRows) / 2 : -1);
        m.velocities.set (s, 70 + 7 * (s % 5));
        m.gates.set (s, s % 8);
        m.accents.set (s, s % 4 == 0 ? 1 : 0);
        m.glides.set (s, s == 6 ? 1 : 0);
    }
}

void fill01 (SequencerController& c)
{
    auto& m = c.sequencerData01;
    m.stepCount = 16;
    for (int s = 0; s < 16; ++s)
    {
        m.notes.set (s, (melody[s % 8] - 36) % 37);
        m.accents.set (s, s % 4 == 0 ? 1 : 0);
        m.slides.set (s, s % 5 == 2 ? 1 : 0);
    }
}

void fill02 (SequencerController& c)
{
    auto& m = c.sequencerData02;
    m.length = 16;
    m.swing = 56;
    constexpr int chord[] = { 0, 4, 7 };
    for (int s = 0; s < 16; s += 2)
        for (int k = 0; k < 3; ++k)
        {
            m.notes.set (4 * s + k, 120 - (melody[(s / 2) % 8] + chord[k]));
            m.velocities.set (4 * s + k, 96);
        }
}

void fill03 (SequencerController& c) { fillBeat (c.sequencerData03.cells, SequencerData03::rows, SequencerData03::steps); }
void fill06 (SequencerController& c) { fillBeat (c.sequencerData06.cells, SequencerData06::rows, SequencerData06::steps); }
void fill11 (SequencerController& c) { fillBeat (c.sequencerData11.cells, SequencerData11::rows, SequencerData11::steps); }

/** One drum hit of the song-mode types: cell index, the value stepOn takes, and the level. */
struct Hit
{
    int cell, on, level;
};

/** Kick on the beat, snare on two and four, the hat on this row every other step. */
std::vector<Hit> songModeBar (int hatRow, int level)
{
    std::vector<Hit> hits;
    for (int s = 0; s < 16; ++s)
    {
        if (s % 4 == 0)
            hits.push_back ({ s, 3, level });
        if (s % 8 == 4)
            hits.push_back ({ 64 + s, 3, level });
        if (s % 2 == 0)
            hits.push_back ({ hatRow * 64 + s, 3, level });
    }
    return hits;
}

template <class Model>
void fillSongMode (Model& m, const std::vector<Hit>& hits)
{
    for (const auto& hit : hits)
    {
        // Type 10 tells the voices of a shared track apart by the value: the closed hat plays 1.
        m.stepOn.set (hit.cell, std::is_same_v<Model, SequencerData10> ? hit.level : hit.on);
        if constexpr (! std::is_same_v<Model, SequencerData12>)
            m.stepLevel.set (hit.cell, hit.level);
    }
    m.patternName = "Tour Groove";
    m.patternLength = 16;
    for (int k = 0; k < 4; ++k)
    {
        m.songSections.set (k, (juce::uint8) (k % 2));
        m.songRepeats.set (k, 2);
    }
}

// Type 10 keeps the closed hat on track 2; types 7 and 12 have the hat on rows 3 and 7.
void fill07 (SequencerController& c) { fillSongMode (c.sequencerData07, songModeBar (3, 2)); }
void fill10 (SequencerController& c) { fillSongMode (c.sequencerData10, songModeBar (2, 1)); }
void fill12 (SequencerController& c) { fillSongMode (c.sequencerData12, songModeBar (7, 3)); }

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
    // Each drum row plays the pattern's length.
    for (int entry = 0; entry < model.polymeterLengths.size(); ++entry)
        model.polymeterLengths.set (entry, 16);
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

void fill04 (SequencerController& c) { fillFamilyA (c.sequencerData04, 0, 11, 12); }
void fill05 (SequencerController& c) { fillFamilyA (c.sequencerData05, 1, 0, 12); }
void fill08 (SequencerController& c) { fillFamilyA (c.sequencerData08, 1, 0, 11); }

struct Filler
{
    int type;
    void (*fill) (SequencerController&);
    juce::ChangeBroadcaster& (*model) (SequencerController&);
};

const Filler fillers[] = {
    { 0, fill00, [] (SequencerController& c) -> juce::ChangeBroadcaster& { return c.sequencerData00; } },
    { 1, fill01, [] (SequencerController& c) -> juce::ChangeBroadcaster& { return c.sequencerData01; } },
    { 2, fill02, [] (SequencerController& c) -> juce::ChangeBroadcaster& { return c.sequencerData02; } },
    { 3, fill03, [] (SequencerController& c) -> juce::ChangeBroadcaster& { return c.sequencerData03; } },
    { 4, fill04, [] (SequencerController& c) -> juce::ChangeBroadcaster& { return c.sequencerData04; } },
    { 5, fill05, [] (SequencerController& c) -> juce::ChangeBroadcaster& { return c.sequencerData05; } },
    { 6, fill06, [] (SequencerController& c) -> juce::ChangeBroadcaster& { return c.sequencerData06; } },
    { 7, fill07, [] (SequencerController& c) -> juce::ChangeBroadcaster& { return c.sequencerData07; } },
    { 8, fill08, [] (SequencerController& c) -> juce::ChangeBroadcaster& { return c.sequencerData08; } },
    { 10, fill10, [] (SequencerController& c) -> juce::ChangeBroadcaster& { return c.sequencerData10; } },
    { 11, fill11, [] (SequencerController& c) -> juce::ChangeBroadcaster& { return c.sequencerData11; } },
    { 12, fill12, [] (SequencerController& c) -> juce::ChangeBroadcaster& { return c.sequencerData12; } },
};
} // namespace

void ScreenshotTourPatterns::fill (SequencerController& controller)
{
    for (auto& filler : fillers)
        if (filler.type == controller.sequencerType)
        {
            filler.fill (controller);
            filler.model (controller).sendChangeMessage();
        }
}
