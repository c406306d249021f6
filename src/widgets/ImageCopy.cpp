/*
 * Draws an image with as little pixel work as its content allows. inkOf() scans it into runs per
 * row and coarse inked parts; draw() then visits only the parts that meet the requested areas.
 * Where WindowRenderer gives a pixel position, composeOver() writes straight into the window's
 * image, and otherwise the normal renderer draws the clipped pieces. Runs are half-open, sorted
 * from left to right and free of overlap, and an Ink must come from the very image it is used
 * with.
 */
#include "widgets/ImageCopy.h"

#include "widgets/PixelBlend.h"
#include "widgets/WindowRenderer.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace
{
// Inked parts are gathered in squares of this size.
constexpr int inkCell = 32;

using Run = ImageCopy::Ink::Run;

// A translucent stretch this long, all of one colour, is blended as that colour.
constexpr int uniformRun = 16;

/** Splits a translucent stretch into runs of one colour (when long enough) and mixed ones. */
void addTranslucent (std::vector<Run>& runs, const juce::PixelARGB* row, int start, int end)
{
    // Start of the mixed stretch not yet written. If pixels 0 to 4 differ, 5 to 24 share a colour
    // and 25 to 29 differ, the result is mixed 0 to 5, uniform 5 to 25 and mixed 25 to 30.
    int mixedFrom = start;
    for (int x = start; x < end;)
    {
        int same = x + 1;
        while (same < end && row[same].getNativeARGB() == row[x].getNativeARGB())
            ++same;
        if (same - x >= uniformRun)
        {
            if (mixedFrom < x)
                runs.push_back ({ mixedFrom, x, Run::Kind::mixed });
            runs.push_back ({ x, same, Run::Kind::uniform });
            mixedFrom = same;
        }
        x = same;
    }
    if (mixedFrom < end)
        runs.push_back ({ mixedFrom, end, Run::Kind::mixed });
}

// Opaque stretches shorter than this, and gaps this short between the rest, are blended with
// their neighbours: per pixel the blend gives the same, and a run's setting up costs more.
constexpr int shortRun = 32;

/** Joins short runs and what lies between them into mixed ones. */
std::vector<Run> joinedShortRuns (const std::vector<Run>& runs)
{
    std::vector<Run> joined;
    for (auto run : runs)
    {
        const bool kept = run.kind == Run::Kind::uniform || (run.kind == Run::Kind::opaque && run.end - run.start >= shortRun);
        if (! kept)
        {
            run.kind = Run::Kind::mixed;
            if (! joined.empty() && joined.back().kind == Run::Kind::mixed && run.start - joined.back().end < shortRun)
            {
                // The run now also covers the clear gap, whose pixels leave the destination as it
                // is when blended. Opaque 0 to 10 and translucent 20 to 50 become one mixed run 0
                // to 50.
                joined.back().end = run.end;
                continue;
            }
        }
        joined.push_back (run);
    }
    return joined;
}

std::vector<Run> runsOf (const juce::PixelARGB* row, int width)
{
    std::vector<Run> runs;
    for (int x = 0; x < width;)
    {
        const auto alpha = row[x].getAlpha();
        int end = x + 1;
        if (alpha == 0)
        {
            // Clear stretches leave no run, so a row without ink has an empty list.
            while (end < width && row[end].getAlpha() == 0)
                ++end;
        }
        else
        {
            const bool opaque = alpha == 255;
            while (end < width && row[end].getAlpha() != 0 && (row[end].getAlpha() == 255) == opaque)
                ++end;
            if (opaque)
                runs.push_back ({ x, end, Run::Kind::opaque });
            else
                addTranslucent (runs, row, x, end);
        }
        x = end;
    }
    return joinedShortRuns (runs);
}

bool holdsInk (const ImageCopy::Ink& ink, juce::Rectangle<int> cell)
{
    for (int y = cell.getY(); y < cell.getBottom(); ++y)
        for (auto& run : ink.rows[(size_t) y])
            if (run.start < cell.getRight() && run.end > cell.getX())
                return true;
    return false;
}
} // namespace

ImageCopy::Ink ImageCopy::inkOf (const juce::Image& image)
{
    Ink ink;
    const int w = image.getWidth(), h = image.getHeight();
    if (! image.hasAlphaChannel())
    {
        // Without an alpha channel no pixel is read: the whole image is one part and each row one
        // opaque run.
        ink.parts = { image.getBounds() };
        ink.rows.assign ((size_t) h, { { 0, w, Ink::Run::Kind::opaque } });
        return ink;
    }
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < h; ++y)
        ink.rows.push_back (runsOf (reinterpret_cast<const juce::PixelARGB*> (data.getLinePointer (y)), w));
    for (int y = 0; y < h; y += inkCell)
    {
        std::optional<juce::Rectangle<int>> joined;
        for (int x = 0; x < w; x += inkCell)
        {
            // Cells at the right and bottom edges are cut to the image, which also keeps
            // holdsInk() within the rows that exist.
            const auto cell = juce::Rectangle<int> (x, y, inkCell, inkCell).getIntersection (image.getBounds());
            if (holdsInk (ink, cell))
            {
                // Neighbouring inked cells in a band grow into one part. In an image 100 px wide
                // with ink in the first, second and fourth cells, the parts span 0 to 64 and 96 to
                // 100.
                joined = joined ? joined->getUnion (cell) : cell;
                continue;
            }
            if (joined)
                ink.parts.push_back (*joined);
            joined.reset();
        }
        if (joined)
            ink.parts.push_back (*joined);
    }
    return ink;
}

namespace
{
/** Adds a part, joined to the one right above it when they span the same columns: an area
    across the two must lie in one part to count as hidden. */
void addBelow (std::vector<juce::Rectangle<int>>& parts, juce::Rectangle<int> part)
{
    for (auto& above : parts)
        if (above.getX() == part.getX() && above.getWidth() == part.getWidth() && above.getBottom() == part.getY())
        {
            above = above.getUnion (part);
            return;
        }
    parts.push_back (part);
}
} // namespace

std::vector<juce::Rectangle<int>> ImageCopy::opaqueParts (const Ink& ink, juce::Rectangle<int> bounds)
{
    const auto opaqueAcross = [&ink] (int y, int left, int right)
    {
        // One run must span the whole square. This relies on shortRun being no larger than
        // inkCell: an opaque run long enough to cover a square is then never turned into a mixed
        // one.
        for (auto& run : ink.rows[(size_t) y])
            if (run.kind == Ink::Run::Kind::opaque && run.start <= left && right <= run.end)
                return true;
        return false;
    };
    std::vector<juce::Rectangle<int>> parts;
    // Only whole squares count, and only the size of bounds is used, which must not exceed the
    // scanned image. A fully opaque 100 by 70 image gives one part of 96 by 64.
    for (int y = 0; y + inkCell <= bounds.getHeight(); y += inkCell)
    {
        std::optional<juce::Rectangle<int>> joined;
        for (int x = 0; x + inkCell <= bounds.getWidth(); x += inkCell)
        {
            bool opaque = true;
            for (int row = y; row < y + inkCell && opaque; ++row)
                opaque = opaqueAcross (row, x, x + inkCell);
            if (opaque)
            {
                joined = joined ? joined->getUnion ({ x, y, inkCell, inkCell }) : juce::Rectangle<int> (x, y, inkCell, inkCell);
                continue;
            }
            if (joined)
                addBelow (parts, *joined);
            joined.reset();
        }
        if (joined)
            addBelow (parts, *joined);
    }
    return parts;
}

void ImageCopy::composeOver (juce::Image::BitmapData& destination, juce::Point<int> at,
                             const juce::Image::BitmapData& source, const Ink& ink, juce::Rectangle<int> area, float opacity)
{
    // The renderer's extra alpha: the fill's alpha plus one, ignored from 254 on.
    const auto extraAlpha = (juce::uint32) juce::Colours::black.withAlpha (opacity).getAlpha() + 1;
    // Full opacity gives 255 + 1 = 256; a fill alpha of 253 gives 254 and already counts as plain.
    const bool plain = extraAlpha >= 0xfe;
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        // Points at the place of the source's column 0, so the same column index serves both rows.
        // With the area at x 40 and at.x 140 that is column 100, and source column 50 lands on
        // 150.
        auto* to = reinterpret_cast<juce::PixelARGB*> (destination.getPixelPointer (at.x - area.getX(), at.y + y - area.getY()));
        const auto* from = reinterpret_cast<const juce::PixelARGB*> (source.getLinePointer (y));

        // Runs lie left to right: the first that reaches the area is found by halving.
        const auto& runs = ink.rows[(size_t) y];
        for (auto run = std::partition_point (runs.begin(), runs.end(), [&area] (const Run& r) { return r.end <= area.getX(); });
             run != runs.end() && run->start < area.getRight(); ++run)
        {
            // The first and last runs may reach beyond the area, so both ends are cut to it.
            const int start = juce::jmax (run->start, area.getX()), end = juce::jmin (run->end, area.getRight());
            auto* row = reinterpret_cast<juce::uint32*> (to + start);
            const auto* pixels = reinterpret_cast<const juce::uint32*> (from + start);
            // A straight copy is right only for opaque pixels at full opacity; anything else has
            // to mix with what is already there.
            if (run->kind == Run::Kind::opaque && plain)
                std::memcpy (row, pixels, (size_t) (end - start) * sizeof (juce::uint32));
            else if (run->kind == Run::Kind::uniform)
                PixelBlend::colour (row, *pixels, end - start, plain ? 256u : extraAlpha);
            else
                PixelBlend::row (row, pixels, end - start, plain ? 256u : extraAlpha);
        }
    }
}

// In the direct path the clip is consulted only through its bounds, so the areas must lie wholly
// inside the clip region. They must not overlap either, or translucent pixels would be blended
// twice.
void ImageCopy::draw (juce::Graphics& g, const juce::Component& component, const juce::Image& image,
                      juce::Point<int> origin, const std::vector<juce::Rectangle<int>>& areas,
                      const Ink& ink, float opacity)
{
    const auto bounds = image.getBounds() + origin;
    if (opacity <= 0.0f || ! g.clipRegionIntersects (bounds))
        return;
    // Restores the opacity and the clip, both changed below, when the function returns.
    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (opacity);
    // composeOver() reads the source as ARGB pixels, so other formats go through the renderer.
    const auto window = image.getFormat() == juce::Image::ARGB ? WindowRenderer::pixelOrigin (g, component) : std::nullopt;
    std::optional<juce::Image::BitmapData> destination, source;
    if (window)
    {
        destination.emplace (WindowRenderer::imageOf (g), juce::Image::BitmapData::readWrite);
        source.emplace (image, juce::Image::BitmapData::readOnly);
    }
    // Pixels beyond the clip's bounds may belong to what lies beside the component.
    const auto reachable = bounds.getIntersection (g.getClipBounds());
    for (auto& area : areas)
    {
        const auto inside = area.getIntersection (reachable);
        if (inside.isEmpty())
            continue;
        for (auto& part : ink.parts)
        {
            const auto copied = inside.getIntersection (part + origin);
            if (copied.isEmpty())
                continue;
            // The target is in window pixels and the source area in image pixels: with an origin
            // of (10, 20), a piece at (42, 20) is read from (32, 0).
            if (window)
                composeOver (*destination, *window + copied.getPosition(), *source, ink, copied - origin, opacity);
            else
                // Where the clip holds the whole part, the renderer meets no other rectangle of it.
                g.drawImageAt (image.getClippedImage (copied - origin), copied.getX(), copied.getY());
        }
        // Takes the finished area out of the clip, so the last draw fills in only what the areas
        // left and blends nothing a second time.
        g.excludeClipRegion (inside);
    }
    if (g.clipRegionIntersects (bounds))
        g.drawImageAt (image, origin.x, origin.y);
}
