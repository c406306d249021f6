#include "sequencer/StepEditorLayout.h"

namespace
{
using Row = StepEditorRow;
using Kind = StepEditorRow::Kind;

Row onOff (const char* caption, StepAttribute attribute)
{
    return { caption, attribute, Kind::onOff, { { "On", 1 }, { "Off", 0 } } };
}

const Row repeatCount { "Repeat Ct.", StepAttribute::repeatCount, Kind::choice,
                        { { "1", 0 }, { "2", 1 }, { "4", 2 }, { "8", 3 } } };
const Row quan { "Quan", StepAttribute::quan, Kind::quan, {} };
const Row level { "Level", StepAttribute::level, Kind::level, {} };
const Row voice { "Voice", StepAttribute::voice, Kind::choice, { { "1", 0 }, { "2", 1 } } };
} // namespace

bool StepEditorRow::isLit (int buttonValue, int stored) const
{
    if (kind == Kind::onOff)
        return (stored == 1) == (buttonValue == 1);
    return stored == buttonValue;
}

const StepEditorLayout* StepEditorLayout::of (int sequencerType)
{
    static const StepEditorLayout type4 { { onOff ("Accent", StepAttribute::accent),
                                            onOff ("Probability", StepAttribute::probability),
                                            onOff ("Flam", StepAttribute::flam), onOff ("Repeat", StepAttribute::repeat),
                                            repeatCount } };
    // Type 8 has no accents in its pattern block, so its editor has no Accent row.
    static const StepEditorLayout type8 { { onOff ("Probability", StepAttribute::probability),
                                            onOff ("Flam", StepAttribute::flam), onOff ("Repeat", StepAttribute::repeat),
                                            repeatCount } };
    static const StepEditorLayout withLevels { { level, onOff ("Probability", StepAttribute::probability),
                                                 onOff ("Flam", StepAttribute::flam),
                                                 onOff ("Repeat", StepAttribute::repeat), repeatCount, quan } };
    static const StepEditorLayout type12 { { voice, onOff ("Accent", StepAttribute::accent),
                                             onOff ("Probability", StepAttribute::probability),
                                             onOff ("Flam", StepAttribute::flam), onOff ("Repeat", StepAttribute::repeat),
                                             repeatCount, quan } };
    switch (sequencerType)
    {
        case 4: return &type4;
        case 7:
        case 10: return &withLevels;
        case 8: return &type8;
        case 12: return &type12;
        default: return nullptr;
    }
}
