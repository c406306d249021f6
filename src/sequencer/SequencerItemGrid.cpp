/*
 * Draws one step cell from a cached copy of the model's state and turns mouse input into edits.
 * refresh fills the cache, and painting takes the cell's own state from there, while the hovered
 * row and column come from the table. A click toggles the model first, then refreshes the cache
 * and, where the traits ask for it, starts a timed colour fade.
 */
#include "sequencer/SequencerItemGrid.h"

#include "sequencer/SequencerDrumTableGrid.h"
#include "widgets/ThemeColours.h"

namespace
{
// Five ticks finish a fade: four reach about 0.89, the fifth passes 1 and is clamped. At 16 ms a
// tick that is about 80 ms.
constexpr float fadeStep = 0.22222222f;
constexpr int fadeIntervalMs = 16;
const juce::Colour oddRowColour { 0xff272727u };
} // namespace

SequencerItemGrid::SequencerItemGrid (SequencerDrumTableGrid& owner, int cellRow, int cellColumn)
    : row (cellRow), column (cellColumn), table (owner), traits (owner.getTraits())
{
    setOpaque (true);
    refresh();
}

SequencerItemGrid::~SequencerItemGrid()
{
    // The timer's callback uses this cell, so it is stopped before the members go.
    fadeTimer.stop();
}

void SequencerItemGrid::refresh()
{
    const auto* cells = table.getCells();
    // Without a model the cell counts as hidden, and a hidden cell is neither on nor shaded.
    const bool nowShown = cells != nullptr && cells->isVisible (row, column);
    const bool nowOn = nowShown && cells->isOn (row, column);
    const auto nowShade = nowOn ? cells->onShade (row, column) : SongModeGridTraits::Shade::none;
    if (nowShown == shown && nowOn == on && nowShade == shade)
        return;
    shown = nowShown;
    on = nowOn;
    shade = nowShade;
    // A hidden cell takes no mouse input, so the highlight must not linger for when it is shown
    // again.
    if (! shown)
        mouseOver = false;
    repaint();
}

juce::Colour SequencerItemGrid::rowBackground() const
{
    return row % 2 == 1 ? oddRowColour : Zandorvik::greyColour900;
}

juce::Colour SequencerItemGrid::shadeColour() const
{
    switch (shade)
    {
        case SongModeGridTraits::Shade::theme400: return Zandorvik::themeColour400;
        case SongModeGridTraits::Shade::theme600: return Zandorvik::themeColour600;
        case SongModeGridTraits::Shade::theme800: return Zandorvik::themeColour800;
        case SongModeGridTraits::Shade::none: break;
    }
    // Transparent means "no body" to getFillColour, which then leaves the row background as it is.
    return juce::Colours::transparentBlack;
}

juce::Colour SequencerItemGrid::getFillColour() const
{
    if (! shown)
        return Zandorvik::greyColour900;
    auto fill = rowBackground();
    if (mouseOver)
        fill = fill.overlaidWith (Zandorvik::greyColour600.withAlpha ((juce::uint8) 0x80));
    // A fade of 1 is the resting state and uses the cached shade; below 1 the colour lies between
    // the two stored ends.
    const auto body = fade < 1.0f ? fadeFrom.interpolatedWith (fadeTo, fade) : shadeColour();
    return body.isTransparent() ? fill : fill.overlaidWith (body);
}

void SequencerItemGrid::paint (juce::Graphics& g)
{
    g.fillAll (getFillColour());
    if (! shown)
        return;
    const auto w = (float) getWidth(), h = (float) getHeight();
    // Marks the left edge of columns 1, 5, 9 and so on, every fourth one.
    if (traits.beatMarkers && (column & 3) == 1)
    {
        g.setColour (Zandorvik::greyColour600.withAlpha ((juce::uint8) 0x80));
        g.fillRect (0.0f, 0.0f, 2.0f, h);
    }
    g.setColour (traits.outlineGrey == 600 ? Zandorvik::greyColour600 : Zandorvik::greyColour700);
    g.drawRect (0.0f, 0.0f, w, h, traits.outlineThickness);

    // A hovered row gets lines at top and bottom, a hovered column at left and right, so the cell
    // where they cross is framed on all four sides.
    const bool hoverRow = table.getHoverRow() == row, hoverColumn = table.getHoverColumn() == column;
    if (! hoverRow && ! hoverColumn)
        return;
    const auto t = traits.hoverThickness;
    g.setColour (Zandorvik::themeColour800.withAlpha (traits.hoverAlpha));
    if (hoverRow)
    {
        g.fillRect (0.0f, 0.0f, w, t);
        g.fillRect (0.0f, h - t, w, t);
    }
    if (hoverColumn)
    {
        g.fillRect (0.0f, 0.0f, t, h);
        g.fillRect (w - t, 0.0f, t, h);
    }
}

bool SequencerItemGrid::hitTest (int, int)
{
    return shown;
}

void SequencerItemGrid::mouseEnter (const juce::MouseEvent&)
{
    if (! shown)
        return;
    mouseOver = true;
    repaint();
    table.setHover (row, column);
}

void SequencerItemGrid::mouseExit (const juce::MouseEvent&)
{
    if (! mouseOver)
        return;
    mouseOver = false;
    repaint();
    // -1 matches no cell, which clears the cross of row and column.
    table.setHover (-1, -1);
}

void SequencerItemGrid::mouseUp (const juce::MouseEvent& e)
{
    if (! shown)
        return;
    // The length is checked on release, so holding the button does nothing until then; a drag
    // rules out a long press.
    const bool longPress = ! e.mouseWasDraggedSinceMouseDown() && e.getLengthOfMousePress() >= longPressMs;
    if (e.mods.isRightButtonDown() || e.mods.isPopupMenu() || longPress)
        table.openStepEditor (row, column);
    else
        toggle();
}

void SequencerItemGrid::toggle()
{
    auto* cells = table.getCells();
    if (cells == nullptr)
        return;
    // Taken before the model changes, because refresh replaces the shade that this colour is made
    // from.
    const auto from = getFillColour();
    // When the model reports no change, the cell keeps its look and no fade starts.
    if (! cells->toggle (row, column))
        return;
    refresh();
    if (traits.fades)
    {
        fadeFrom = from;
        fadeTo = getFillColour();
        fade = 0.0f;
        fadeTimer.start (fadeIntervalMs);
    }
    repaint();
}

void SequencerItemGrid::fadeTick()
{
    fade += fadeStep;
    if (fade >= 1.0f)
    {
        fade = 1.0f;
        fadeTimer.stop();
    }
    repaint();
}
