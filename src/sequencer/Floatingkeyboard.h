#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "sequencer/SequencerModelWatch.h"

/** The floating pitch keyboard of the song-mode grids with per-step pitch (types 7, 10, 12): a
    title, four octaves and a top key, a pin button and a close button. A key writes its pitch
    (see StepPitchKeys) into the step the keyboard edits, in the model of its type. While pinned it
    stays where it is when it is asked to go next to another cell. It redraws on each change message
    of the model, so its lit key follows the step also when something else wrote it. */
class Floatingkeyboard : public juce::Component
{
public:
    static constexpr int defaultWidth = 1162;
    static constexpr int defaultHeight = 232;

    explicit Floatingkeyboard (int sequencerType);
    ~Floatingkeyboard() override;

    void setType (int sequencerType);
    int getType() const noexcept { return type; }
    /** The step cell being edited; retitles the keyboard. */
    void setStep (int cellIndex);
    int getStep() const noexcept { return step; }
    bool isPinned() const;

    /** Edits the step at cellIndex: moves next to the cell (in the parent's coordinates) unless
        pinned, and shows itself. Returns the keyboard's bounds in its parent. */
    juce::Rectangle<int> showForCell (int cellIndex, juce::Rectangle<int> cellInParent);

    /** Writes the key's pitch into the current step; false when there is nothing to write into. */
    bool pressKey (int key);
    /** The key of the current step's pitch; -1 for none. */
    int litKey() const;
    juce::String getTitle() const { return title.getText(); }
    /** A key's area in the keyboard, and the key at a point of it (-1 for none). */
    juce::Rectangle<float> keyArea (int key) const;
    int keyAt (juce::Point<float> point) const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    juce::Rectangle<float> keysArea() const;

    int type = 0;
    int step = -1;
    juce::Label title;
    juce::TextButton pinButton { "Pin" };
    juce::TextButton closeButton { "Close" };
    std::unique_ptr<SequencerModelWatch> modelWatch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Floatingkeyboard)
};
