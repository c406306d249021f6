/*
 * Draws one clickable card of the model grid and reports clicks through onClick. Painting reads
 * the public fields afresh, so code that changes the name or thumbnail has to call repaint() as
 * well.
 */
#include "app/DeviceGridTile.h"

#include "widgets/ThemeColours.h"

DeviceGridTile::DeviceGridTile()
{
    // paint picks its colours by hover, so the mouse entering or leaving has to trigger a repaint.
    setRepaintsOnMouseActivity (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

juce::Rectangle<float> DeviceGridTile::pictureArea (int width, int height)
{
    // The 38 is 8 above the picture, 4 below it and 26 for the name strip: a 176 x 129 tile gives
    // 160 x 91, ending at y 99, and the name starts at 103.
    return { 8.0f, 8.0f, (float) juce::jmax (0, width - 16), (float) juce::jmax (0, height - 38) };
}

void DeviceGridTile::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const bool hover = isMouseOver (true);

    const auto card = getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (Zandorvik::greyColour800.withAlpha ((juce::uint8) (hover ? 0xD9 : 0x80)));
    g.fillRoundedRectangle (card, 6.0f);
    if (hover)
    {
        g.setColour (Zandorvik::themeColour800);
        g.drawRoundedRectangle (card, 6.0f, 1.0f);
    }

    const auto area = pictureArea (w, h);
    if (thumbnail.isValid())
    {
        g.setOpacity (1.0f);
        g.drawImage (thumbnail, area, juce::RectanglePlacement::centred);
    }
    else
    {
        g.setColour (Zandorvik::greyColour700.withAlpha ((juce::uint8) 0x66));
        g.fillRoundedRectangle (area.getX() + 0.15f * area.getWidth(), area.getY() + 0.2f * area.getHeight(),
                                0.7f * area.getWidth(), 0.6f * area.getHeight(), 4.0f);
    }

    const int stripHeight = juce::jmin (juce::jmax (0, h), 26);
    g.setColour (hover ? Zandorvik::greyColour100 : Zandorvik::greyColour300);
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawFittedText (deviceName, 8, juce::jmax (0, h) - stripHeight, juce::jmax (0, w - 16), stripHeight,
                      juce::Justification::centred, 1);
}

void DeviceGridTile::mouseUp (const juce::MouseEvent& event)
{
    // A release outside the tile, or after a drag, is no click.
    if (onClick && getLocalBounds().contains (event.getPosition()) && ! event.mouseWasDraggedSinceMouseDown())
        onClick();
}
