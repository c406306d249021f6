#include "app/ScreenshotTourPatterns.h"

#include "sequencer/SequencerController.h"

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
    { 6, fill06, [] (SequencerController& c) -> juce::ChangeBroadcaster& { return c.sequencerData06; } },
    { 11, fill11, [] (SequencerController& c) -> juce::ChangeBroadcaster& { return c.sequencerData11; } },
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
