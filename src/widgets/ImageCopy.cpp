#include "widgets/ImageCopy.h"

#include <optional>

namespace
{
// Inked parts are found in squares of this size.
constexpr int inkCell = 32;

bool holdsInk (const juce::Image::BitmapData& data, juce::Rectangle<int> cell)
{
    for (int y = cell.getY(); y < cell.getBottom(); ++y)
        for (int x = cell.getX(); x < cell.getRight(); ++x)
            if (data.getPixelColour (x, y).getAlpha() != 0)
                return true;
    return false;
}
} // namespace

std::vector<juce::Rectangle<int>> ImageCopy::inkedParts (const juce::Image& image)
{
    if (! image.hasAlphaChannel())
        return { image.getBounds() };
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    std::vector<juce::Rectangle<int>> parts;
    for (int y = 0; y < image.getHeight(); y += inkCell)
    {
        std::optional<juce::Rectangle<int>> run;
        for (int x = 0; x < image.getWidth(); x += inkCell)
        {
            const auto cell = juce::Rectangle<int> (x, y, inkCell, inkCell).getIntersection (image.getBounds());
            if (holdsInk (data, cell))
            {
                run = run ? run->getUnion (cell) : cell;
                continue;
            }
            if (run)
                parts.push_back (*run);
            run.reset();
        }
        if (run)
            parts.push_back (*run);
    }
    return parts;
}

void ImageCopy::draw (juce::Graphics& g, const juce::Image& image, juce::Point<int> origin,
                      const std::vector<juce::Rectangle<int>>& areas, const std::vector<juce::Rectangle<int>>& inked,
                      float opacity)
{
    const auto bounds = image.getBounds() + origin;
    if (! g.clipRegionIntersects (bounds))
        return;
    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (opacity);
    for (auto& area : areas)
    {
        const auto inside = area.getIntersection (bounds);
        if (inside.isEmpty())
            continue;
        // Where the clip holds the whole part, the renderer meets no other rectangle of it.
        for (auto& part : inked)
            if (const auto copied = inside.getIntersection (part + origin); ! copied.isEmpty())
                g.drawImageAt (image.getClippedImage (copied - origin), copied.getX(), copied.getY());
        g.excludeClipRegion (inside);
    }
    if (g.clipRegionIntersects (bounds))
        g.drawImageAt (image, origin.x, origin.y);
}
