#pragma once

#include "core/SchedulerTimer.h"
#include "sequencer/SequencerItem.h"
#include "sequencer/SongModeGridTraits.h"

class SequencerDrumTableGrid;

/** One step cell of a song-mode grid. It keeps the state it last read from the model, so painting
    reads nothing; a click writes the model and repaints this cell alone. Cells past their row's
    length are drawn empty and take no mouse input. */
class SequencerItemGrid : public SequencerItem
{
public:
    SequencerItemGrid (SequencerDrumTableGrid& table, int row, int column);
    ~SequencerItemGrid() override;

    /** Reads the cell's state from the model again and repaints when it changed. */
    void refresh();

    bool isOn() const noexcept { return on; }
    bool isShown() const noexcept { return shown; }
    /** The fill of the cell body as painted now (the row background when off). */
    juce::Colour getFillColour() const;
    /** Milliseconds a press must last to open the step editor like a right click. */
    static constexpr int longPressMs = 600;

    void paint (juce::Graphics& g) override;
    bool hitTest (int x, int y) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    const int row;
    const int column;

private:
    juce::Colour rowBackground() const;
    juce::Colour shadeColour() const;
    void toggle();
    void fadeTick();

    SequencerDrumTableGrid& table;
    const SongModeGridTraits& traits;
    bool on = false;
    bool shown = true;
    bool mouseOver = false;
    SongModeGridTraits::Shade shade = SongModeGridTraits::Shade::none;
    float fade = 1.0f;
    juce::Colour fadeFrom, fadeTo;
    SchedulerTimer fadeTimer { [this] { fadeTick(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerItemGrid)
};
