#pragma once

#include <vector>

#include "sequencer/StepArrays.h"

/** One row of a step editor: a caption and its buttons, or the Level buttons, or the offset list. */
struct StepEditorRow
{
    enum class Kind
    {
        /** "On" stores 1 and is lit at 1; "Off" stores 0 and is lit otherwise. */
        onOff,
        /** Each button stores its value and is lit when the step holds it. */
        choice,
        /** The buttons of the grid row's StepLevels. */
        level,
        /** The offset list. */
        quan
    };

    struct Button
    {
        const char* caption;
        int value;
    };

    const char* caption;
    StepAttribute attribute;
    Kind kind;
    std::vector<Button> buttons;

    /** Whether the button storing buttonValue is lit while the step holds stored. */
    bool isLit (int buttonValue, int stored) const;
};

/** The rows of the step editor of a song-mode type, top to bottom, and where they go. */
struct StepEditorLayout
{
    std::vector<StepEditorRow> rows;

    static constexpr int width = 262;
    static constexpr int rowHeight = 26;
    static constexpr int captionX = 6;
    static constexpr int captionWidth = 90;
    static constexpr int firstButtonX = 96;
    static constexpr int buttonWidth = 40;
    static constexpr int listWidth = 160;

    /** The layout of type 4, 7, 8, 10 or 12; null for another type. */
    static const StepEditorLayout* of (int sequencerType);

    /** The top of row k; the "Close" button sits where the next row would. */
    static int rowY (int k) { return 6 + 29 * k; }
    int closeY() const { return rowY ((int) rows.size()); }
    int height() const { return closeY() + rowHeight + 6; }
};
