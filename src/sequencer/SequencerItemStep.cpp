/*
 * Shows and edits one step value through the get, set and text functions of its lane. The cell
 * stores no value: painting and editing both ask the controller afresh, so a redraw is enough to
 * show a change made elsewhere. Only the lane, the step and the dimming flag are kept here.
 */
#include "sequencer/SequencerItemStep.h"

#include "core/CoreController.h"
#include "sequencer/SequencerController.h"
#include "widgets/ThemeColours.h"

namespace
{
// Looked up on each use and null when there is no sequencer controller; callers then do nothing.
SequencerController* controller()
{
    return CoreController::getInstance()->sequencerController.get();
}
} // namespace

SequencerItemStep::SequencerItemStep (const SequencerStepLayouts::Lane& cellLane, int cellStep) : lane (&cellLane), step (cellStep)
{
    setRepaintsOnMouseActivity (false);
}

void SequencerItemStep::show (const SequencerStepLayouts::Lane& cellLane, int cellStep)
{
    // Lanes are compared by address and kept as a pointer, so a lane must outlive the cells that
    // show it.
    if (lane == &cellLane && step == cellStep)
        return;
    lane = &cellLane;
    step = cellStep;
    repaint();
}

void SequencerItemStep::setInUse (bool stepInUse)
{
    if (inUse == stepInUse)
        return;
    inUse = stepInUse;
    repaint();
}

void SequencerItemStep::stepValue (int delta)
{
    auto* c = controller();
    if (c == nullptr)
        return;
    // The lane's current value is read, moved by delta and written back; no repaint is asked for
    // here.
    lane->set (*c, step, SequencerStepLayouts::stepped (*lane, lane->get (*c, step), delta));
}

void SequencerItemStep::mouseDown (const juce::MouseEvent& e)
{
    stepValue (e.mods.isPopupMenu() ? -1 : 1);
}

void SequencerItemStep::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Toggles and purely sideways movement go to the base class, which passes them to the parent,
    // so the grid can still scroll over these cells.
    if (lane->kind == SequencerStepLayouts::Lane::Kind::toggle || wheel.deltaY == 0.0f)
    {
        SequencerItem::mouseWheelMove (e, wheel);
        return;
    }
    // Only the direction counts: a deltaY of 0.1 and one of 0.8 both give one step up.
    stepValue (wheel.deltaY > 0.0f ? 1 : -1);
}

void SequencerItemStep::paint (juce::Graphics& g)
{
    auto* c = controller();
    if (c == nullptr)
        return;
    const int value = lane->get (*c, step);
    const auto area = getLocalBounds().reduced (1).toFloat();
    const float alpha = inUse ? 1.0f : 0.35f;
    // For a note 0 is a real value and only negatives are off; for the other kinds 0 is off.
    const bool on = lane->kind == SequencerStepLayouts::Lane::Kind::note ? value >= 0 : value > 0;
    const auto fill = lane->kind == SequencerStepLayouts::Lane::Kind::toggle && on ? Zandorvik::themeColour600
                      : on                                                         ? Zandorvik::greyColour700
                                                                                   : Zandorvik::greyColour800;
    g.setColour (fill.withMultipliedAlpha (alpha));
    g.fillRoundedRectangle (area, 3.0f);
    // A lane without a text function shows just its coloured box.
    if (lane->text == nullptr)
        return;
    g.setColour ((on ? Zandorvik::greyColour200 : Zandorvik::greyColour500).withMultipliedAlpha (alpha));
    g.setFont (juce::Font (11.0f));
    g.drawFittedText (lane->text (*c, value), getLocalBounds(), juce::Justification::centred, 1, 0.7f);
}
