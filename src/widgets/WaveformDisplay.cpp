/*
 * Drives and paints four drifting waveforms from whole-number drift positions, so that rendered
 * periods can be reused as images. On a display refresh the frame number advances, the columns
 * each layer showed before and shows now are compared, and the areas that differ are recorded and
 * invalidated. The next paint turns the recorded areas into the last frame's areas, copies them
 * into the window's image where it can, and draws what remains of the clip. Tiles, edge columns
 * and change lists are keyed by drift and hold for one size, so both the frame step and the paint
 * check the size before using them.
 */
#include "widgets/WaveformDisplay.h"

#include <cmath>
#include <cstring>
#include <numeric>

#include "widgets/ContentImageCache.h"
#include "widgets/ImageCopy.h"
#include "widgets/ThemeColours.h"
#include "widgets/WindowRenderer.h"

namespace
{
// A frame's drift is speed x width of these per cycle position, a column 100 x cycles of them.
constexpr double unitsPerColumnPerCycle = 100.0;
// The tiles kept per display at most (the pages' sizes need less); past it a band is stroked whole.
constexpr int maxCachedPixels = 1 << 22;
// A stroke's vertices reach this many columns beside them.
constexpr int vertexReach = 3;
// The stroker rounds coordinates from here on more coarsely, which can move an edge by a step.
constexpr int coarseColumns = 512;
// What one more rectangle of a repaint costs, as pixels (the window system's work for each
// rectangle, measured against the clearing and copying of a pixel).
constexpr int pixelsPerRectangle = 4000;
// The pairs of drifts whose repaint areas a band keeps at most.
constexpr size_t maxKeptChanges = 400;

// A layer with 6 cycles has 600 units to a column. One frame of drift is then a whole number of
// units, which keeps the map keys exact.
double unitsPerColumn (const WaveformDisplay::Layer& layer)
{
    return unitsPerColumnPerCycle * (double) layer.cycles;
}

/** Where in its cycle a position lies, from 0 to 1; positions are whole numbers of units, so
    the jumps of the square and the saw fall on the same columns at every offset. */
double cycleFraction (double position, int width)
{
    // One cycle is 100 x width units for every layer. At width 800 that is 80000 units, which a
    // layer of 6 cycles spreads over 133.33 columns.
    const double cycle = unitsPerColumnPerCycle * (double) width;
    double r = std::fmod (position, cycle);
    if (r < 0.0)
        r += cycle;
    return r / cycle;
}
} // namespace

const juce::Colour WaveformDisplay::backgroundColour = Zandorvik::greyColour900;

const std::array<WaveformDisplay::Layer, 4>& WaveformDisplay::layers()
{
    // The baselines must stay in rising order, because bandsOverlap compares neighbours only. With
    // a whole speed, 100 frames move a layer by a whole number of periods, so its images and
    // change lists come round again.
    static const std::array<Layer, 4> table { {
        { 0.14f, 0.07f, 6.0f, 1.0f, 0.22f, 1.4f, Shape::sine },
        { 0.38f, 0.06f, 5.0f, 1.0f, 0.20f, 1.4f, Shape::square },
        { 0.64f, 0.07f, 6.0f, 1.0f, 0.22f, 1.4f, Shape::saw },
        { 0.86f, 0.06f, 5.0f, 1.0f, 0.20f, 1.4f, Shape::triangle },
    } };
    return table;
}

WaveformDisplay::WaveformDisplay()
{
    // An opaque component has to cover every pixel it is asked to paint, which is why the paths
    // through paint fill the background as well as the waves.
    setOpaque (true);
    setInterceptsMouseClicks (false, false);
    updateAnimation();
}

WaveformDisplay::~WaveformDisplay() = default;

// Each component takes ownership of its cache. The first callback tells the cache where the last
// frame was repainted, in the content's own coordinates; the second lets the content's repaint go
// through this display. Both capture this display, so they may run only while it exists.
void WaveformDisplay::cacheContentAbove (std::initializer_list<juce::Component*> content)
{
    for (auto* component : content)
        contentAbove.push_back (component);
    for (auto* component : content)
        component->setCachedComponentImage (new ContentImageCache (*component, [this] (const juce::Component& c)
        {
            const auto offset = c.getLocalPoint (this, juce::Point<int>());
            std::vector<juce::Rectangle<int>> areas;
            areas.reserve (lastFrameAreas.size());
            for (auto& area : lastFrameAreas)
                areas.push_back (area + offset);
            return areas;
        }, [this] (const juce::Component& c)
        {
            const auto area = getLocalArea (&c, c.getLocalBounds());
            // Content that reaches outside the display cannot be repainted through it alone, so
            // false is returned and nothing is requested here.
            if (! getLocalBounds().contains (area))
                return false;
            requestRepaint (area);
            return true;
        }));
}

void WaveformDisplay::updateAnimation()
{
    if (! isShowing())
    {
        // Besides freeing memory, releasing the tiles resets the shown frames, so the first frame
        // after showing again asks for whole bands.
        vBlank.reset();
        releaseTiles();
    }
    else if (vBlank == nullptr)
    {
        // The clock and the count restart together, so time spent hidden is not caught up as late
        // frames. The frame number itself is kept, and the drift goes on from where it stopped.
        driftStartMs = juce::Time::getMillisecondCounterHiRes();
        framesDue = 0;
        vBlank = std::make_unique<juce::VBlankAttachment> (this, [this] { onVBlank(); });
    }
}

void WaveformDisplay::onVBlank()
{
    // 0.06 frames per millisecond is 60 a second. A faster display finds no new frame due on some
    // refreshes and returns. If 10 are due and 7 were counted, the frame moves on by 2 here and by
    // 1 in advanceFrame.
    const auto due = (juce::int64) ((juce::Time::getMillisecondCounterHiRes() - driftStartMs) * 0.06);
    if (due <= framesDue)
        return;
    // Late refreshes skip frames rather than slow the drift.
    frame = (int) ((frame + due - framesDue - 1) % framesPerWrap);
    framesDue = due;
    advanceFrame();
}

void WaveformDisplay::advanceFrame()
{
    // 60 is a whole number of periods of every layer, so the wrap does not show.
    frame = (frame + 1) % framesPerWrap;
    repaintStrokes();
}

// A negative t is folded into 0 to 1 before the saw and the triangle use it. The saw climbs from
// -1 at the start of a period and drops at its end; the triangle is -1 at both ends and 1 in the
// middle.
float WaveformDisplay::shapeValue (Shape shape, double t)
{
    const double sine = std::sin (juce::MathConstants<double>::twoPi * t);
    double f = t - std::trunc (t);
    if (f < 0.0)
        f += 1.0;

    switch (shape)
    {
        case Shape::sine:     return (float) sine;
        case Shape::square:   return sine >= 0.0 ? 1.0f : -1.0f;
        case Shape::saw:      return (float) (2.0 * f - 1.0);
        case Shape::triangle: return (float) (1.0 - 4.0 * std::abs (f - 0.5));
    }
    return 0.0f;
}

// At width 800, frame 1 of a layer with 6 cycles and speed 1 has drifted 800 units: 1 whole column
// of 600 and 200 units over. Frame 100 gives 80000 units, a full cycle, and so the same result as
// frame 0.
WaveformDisplay::Drift WaveformDisplay::driftOf (const Layer& layer, int width, int frames)
{
    const double cycle = unitsPerColumnPerCycle * (double) width;
    const double units = std::fmod ((double) frames * (double) layer.speed * (double) width, cycle);
    const int pixels = (int) std::floor (units / unitsPerColumn (layer));
    return { pixels, (int) (units - pixels * unitsPerColumn (layer)) };
}

// Each vertex is computed from its column's absolute position, not from the vertex before it, so a
// piece of a wave has the same vertices as the whole wave over those columns.
juce::Path WaveformDisplay::wavePath (const Layer& layer, int width, int height, double units, int first, int last)
{
    const float y0 = layer.baseline * (float) height;
    const float amplitude = layer.amplitude * (float) height;
    const auto valueAt = [&] (int x)
    {
        return shapeValue (layer.shape, cycleFraction (unitsPerColumn (layer) * x + units, width));
    };

    juce::Path path;
    float previous = valueAt (first);
    path.startNewSubPath ((float) first, y0 + amplitude * previous);
    for (int x = first + 1; x <= last; ++x)
    {
        const float v = valueAt (x);
        // The square and the saw jump: a vertical edge, not a slope.
        if (std::abs (v - previous) > 1.5f)
            path.lineTo ((float) x, y0 + amplitude * previous);
        path.lineTo ((float) x, y0 + amplitude * v);
        previous = v;
    }
    return path;
}

juce::Path WaveformDisplay::layerPath (const Layer& layer, int width, int height, float atPhase, int columns)
{
    // The phase is a float in steps of 0.01, so it is rounded back to its frame number to get the
    // same whole units as the tiles.
    const auto drift = driftOf (layer, width, juce::roundToInt (atPhase * 100.0f));
    return wavePath (layer, width, height, drift.pixels * unitsPerColumn (layer) + drift.subPixel, 0,
                     columns < 0 ? width : columns);
}

void WaveformDisplay::strokeWave (juce::Graphics& g, const Layer& layer, const juce::Path& path)
{
    const auto alpha = (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (layer.alpha * 255.0f));
    g.setColour (Zandorvik::themeColour800.withAlpha (alpha));
    g.strokePath (path, juce::PathStrokeType (layer.thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// Half the thickness rounded up, and one more row for antialiasing: a thickness of 1.4 gives 2.
int WaveformDisplay::reachOf (const Layer& layer)
{
    return (int) std::ceil (layer.thickness * 0.5f) + 1;
}

// At height 600 the sine has its baseline at 84 and an amplitude of 42, so its band runs from row
// 40 up to, but not including, row 128. The extra column takes in the last vertex, which lies at x
// = width; callers that address pixels cut it off.
juce::Rectangle<int> WaveformDisplay::bandOf (const Layer& layer, int width, int height)
{
    const float y0 = layer.baseline * (float) height, amplitude = layer.amplitude * (float) height;
    const int top = (int) std::floor (y0 - amplitude) - reachOf (layer);
    return { 0, top, width + 1, (int) std::ceil (y0 + amplitude) + reachOf (layer) - top };
}

// Separate bands are what allows each to be copied as an opaque image; overlapping ones would
// erase each other. At height 40, for example, the saw's band ends at 31 while the triangle's
// starts at 30 or above.
bool WaveformDisplay::bandsOverlap (int width, int height)
{
    for (size_t i = 1; i < layers().size(); ++i)
        if (bandOf (layers()[i - 1], width, height).getBottom() > bandOf (layers()[i], width, height).getY())
            return true;
    return false;
}

// The first period starts at or left of column 0, by the whole columns drifted, and always has at
// least one column in view. The tile passed to the callback stays valid while others are added,
// since map entries do not move. On false, earlier periods have already been handed over, so
// callers must discard or cover that work.
template <typename Use>
bool WaveformDisplay::forEachPeriod (size_t layerIndex, int frames, Use&& use)
{
    const auto& layer = layers()[layerIndex];
    const int w = getWidth();
    const auto drift = driftOf (layer, w, frames);
    for (int x = -drift.pixels, start = drift.subPixel; x < w; start = nextPeriodStart (layer, w, start))
    {
        const auto* tile = tileFor (layerIndex, start);
        if (tile == nullptr)
            return false;
        use (*tile, x);
        x += tile->fine.getWidth();
    }
    return true;
}

void WaveformDisplay::repaintStrokes()
{
    const int w = getWidth(), h = getHeight();
    if (w < 1 || h < 1)
        return;
    keepTilesFor (w, h);
    const auto hidden = hiddenAreas();
    for (size_t i = 0; i < layers().size(); ++i)
    {
        if (bandsOverlap (w, h))
            repaint (bandOf (layers()[i], w, h));
        else
            repaintLayer (i, hidden);
    }
}

// Content counts only if it and its ancestors below the shared parent are visible, fully opaque in
// alpha and untransformed. Otherwise the waves could show through, or the plain offset used here
// would misplace the areas.
std::vector<juce::Rectangle<int>> WaveformDisplay::hiddenAreas() const
{
    // Content drawn over the waves, fully opaque where it is, hides them (seen from the parent
    // they share; the content is drawn above the waves).
    std::vector<juce::Rectangle<int>> hidden;
    for (auto& content : contentAbove)
    {
        auto* cache = content != nullptr ? dynamic_cast<ContentImageCache*> (content->getCachedComponentImage()) : nullptr;
        if (cache == nullptr)
            continue;
        bool drawn = true;
        for (auto* c = content.getComponent(); c != nullptr && c != getParentComponent() && drawn; c = c->getParentComponent())
            drawn = c->isVisible() && c->getAlpha() >= 1.0f && ! c->isTransformed();
        if (! drawn)
            continue;
        const auto offset = getLocalPoint (content, juce::Point<int>());
        for (auto& area : cache->getOpaqueAreas())
            hidden.push_back (area + offset);
    }
    return hidden;
}

// The area is recorded as well as invalidated, because paint takes its list of areas to copy from
// these records.
void WaveformDisplay::requestRepaint (juce::Rectangle<int> area)
{
    requestedAreas.push_back (area);
    repaint (area);
}

void WaveformDisplay::repaintLayer (size_t layerIndex, const std::vector<juce::Rectangle<int>>& hidden)
{
    const auto band = bandOf (layers()[layerIndex], getWidth(), getHeight());
    std::vector<juce::Rectangle<int>> hiddenInBand;
    for (auto& area : hidden)
        if (area.intersects (band))
            hiddenInBand.push_back (area.getIntersection (band).translated (0, -band.getY()));
    auto& kept = changes[layerIndex];
    // (late refreshes skip frames and add other pairs of drifts: those are let go now and then)
    if (kept.hidden != hiddenInBand || kept.areas.size() >= maxKeptChanges)
    {
        kept.areas.clear();
        kept.hidden = hiddenInBand;
    }
    // The new frame is noted as shown before the areas are worked out. The key pairs the old and
    // new drift, not the frame numbers, so frames 0 to 1 and 100 to 101 share one entry.
    const int shown = std::exchange (shownFrames[layerIndex], frame);
    const auto key = std::make_pair (shown < 0 ? -1 : driftUnits (layerIndex, shown), driftUnits (layerIndex, frame));
    auto found = kept.areas.find (key);
    if (shown >= 0 && found == kept.areas.end())
    {
        std::vector<ColumnExtents::Column> before, after;
        if (columnsOf (layerIndex, shown, before) && columnsOf (layerIndex, frame, after))
            found = kept.areas.emplace (key, ColumnExtents::changedAreas (before, after, pixelsPerRectangle, hiddenInBand)).first;
    }
    // No entry is ever stored for a shown frame of -1, so that case always ends here. After a
    // failed tile the shown frame goes back to -1, because without the columns there is nothing to
    // compare the next frame with.
    if (shown < 0 || found == kept.areas.end())
    {
        // Nothing shown yet, or a tile beyond the budget: the whole band, and again next frame.
        requestRepaint (band);
        if (shown >= 0)
            shownFrames[layerIndex] = -1;
        return;
    }
    for (auto& area : found->second)
        requestRepaint (area.translated (0, band.getY()));
}

bool WaveformDisplay::columnsOf (size_t layerIndex, int frames, std::vector<ColumnExtents::Column>& columns)
{
    const int w = getWidth();
    columns.resize ((size_t) w);
    const bool complete = forEachPeriod (layerIndex, frames, [&] (const Tile& tile, int x)
    {
        const int first = juce::jmax (0, -x), end = juce::jmin (tile.fine.getWidth(), w - x);
        // A tile of 133 columns at x = 500 has its split at 12: columns 500 to 511 come from the
        // fine version and those from 512 on from the coarse one.
        const int split = juce::jlimit (first, end, coarseColumns - x);
        std::copy (tile.fineColumns.begin() + first, tile.fineColumns.begin() + split, columns.begin() + x + first);
        std::copy (tile.coarseColumns.begin() + split, tile.coarseColumns.begin() + end, columns.begin() + x + split);
    });
    if (! complete)
        return false;
    // Tiles run on past their sides, but the whole wave ends at the first and last column, so
    // these two entries are replaced after the tiles have filled them.
    for (int column : { 0, w - 1 })
        columns[(size_t) column] = edgeFor (layerIndex, column, frames).column;
    return true;
}

// Rounding up counts every column that begins before the period ends. At width 800 with 6 cycles,
// an offset of 0 gives 134 columns and an offset of 200 gives exactly 133.
int WaveformDisplay::periodColumns (const Layer& layer, int width, int subPixel)
{
    return (int) std::ceil ((unitsPerColumnPerCycle * (double) width - subPixel) / unitsPerColumn (layer));
}

// What the last column overshoots the period by is the next offset. In that example the offsets go
// 0, 400, 200 and back to 0, through tiles of 134, 133 and 133 columns: 400 columns for 3 periods.
int WaveformDisplay::nextPeriodStart (const Layer& layer, int width, int subPixel)
{
    return (int) (subPixel + periodColumns (layer, width, subPixel) * unitsPerColumn (layer) - unitsPerColumnPerCycle * (double) width);
}

// The path moves right by strokedAt and the origin moves left by the same amount, so the wave
// lands on the same pixels and only the stroker's rounding can differ. The image is created
// uncleared, so it must be filled before the stroke.
juce::Image WaveformDisplay::renderTile (const Layer& layer, int width, int height, int subPixel, int strokedAt)
{
    const auto band = bandOf (layer, width, height);
    const int columns = periodColumns (layer, width, subPixel);
    juce::Image tile (juce::Image::ARGB, columns, band.getHeight(), false);
    juce::Graphics g (tile);
    g.fillAll (backgroundColour);
    g.setOrigin ({ -strokedAt, -band.getY() });
    // Vertices beyond both sides, so that tiles side by side continue the wave without ends.
    auto path = wavePath (layer, width, height, subPixel, -vertexReach, columns + vertexReach);
    path.applyTransform (juce::AffineTransform::translation ((float) strokedAt, 0.0f));
    strokeWave (g, layer, path);
    return tile;
}

// Both images must have the same size and format. Rows are compared one at a time, over their
// pixels only, since lines may be padded.
bool WaveformDisplay::samePixels (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
            return false;
    return true;
}

// Few offsets occur at one size: at width 800 a layer of 6 cycles needs only 0, 200 and 400 for
// its whole drift.
const WaveformDisplay::Tile* WaveformDisplay::tileFor (size_t layerIndex, int subPixel)
{
    auto& kept = tiles[layerIndex];
    const auto found = kept.find (subPixel);
    if (found != kept.end())
        return &found->second;

    const auto& layer = layers()[layerIndex];
    const int w = getWidth(), h = getHeight();
    const bool coarse = w > coarseColumns;
    const int pixels = periodColumns (layer, w, subPixel) * bandOf (layer, w, h).getHeight();
    // Beyond the coarse limit two images are budgeted for, as it is not yet known whether they
    // will differ. Only what is really kept is added to the count below.
    if (cachedPixels + pixels * (coarse ? 2 : 1) > maxCachedPixels)
        return nullptr;

    Tile tile;
    tile.fine = renderTile (layer, w, h, subPixel, 0);
    // Images are shared handles, so this copies no pixels. Later tests for equality ask whether
    // both are the same image, not whether their pixels match.
    tile.coarse = tile.fine;
    if (coarse)
    {
        // The leftmost vertex, at -3, lands on 512 this way, so the entire path is stroked in the
        // coarse range.
        auto stroked = renderTile (layer, w, h, subPixel, coarseColumns + vertexReach);
        if (! samePixels (stroked, tile.fine))
            tile.coarse = stroked;
    }
    tile.ink = ImageCopy::inkOf (tile.fine);
    tile.fineColumns = ColumnExtents::ofImage (tile.fine, backgroundColour);
    tile.coarseColumns = tile.coarse == tile.fine ? tile.fineColumns : ColumnExtents::ofImage (tile.coarse, backgroundColour);
    cachedPixels += pixels * (tile.coarse == tile.fine ? 1 : 2);
    return &kept.emplace (subPixel, tile).first->second;
}

// A tile across the coarse limit is drawn twice under clips that meet at that column. The first
// clip is undone before the second is set, or nothing would be left to draw.
void WaveformDisplay::drawTile (juce::Graphics& g, const Tile& tile, int x, int y, const std::vector<juce::Rectangle<int>>& areas)
{
    const juce::Rectangle<int> area (x, y, tile.fine.getWidth(), tile.fine.getHeight());
    if (area.getRight() <= coarseColumns || tile.coarse == tile.fine)
        return ImageCopy::draw (g, *this, tile.fine, area.getPosition(), areas, tile.ink);
    if (x >= coarseColumns)
        return ImageCopy::draw (g, *this, tile.coarse, area.getPosition(), areas, tile.ink);
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (area.withRight (coarseColumns));
        ImageCopy::draw (g, *this, tile.fine, area.getPosition(), areas, tile.ink);
    }
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (area.withLeft (coarseColumns));
    ImageCopy::draw (g, *this, tile.coarse, area.getPosition(), areas, tile.ink);
}

void WaveformDisplay::keepTilesFor (int width, int height)
{
    if (tileSize == juce::Point<int> (width, height))
        return;
    releaseTiles();
    tileSize = { width, height };
}

// Everything derived from the size goes together. Resetting the shown frames matters as much as
// clearing the maps: the next frame must not be compared with one drawn at another size.
void WaveformDisplay::releaseTiles()
{
    for (auto& kept : tiles)
        kept.clear();
    for (auto& kept : edges)
        kept.clear();
    edgeCanvas = {};
    shownFrames.fill (-1);
    for (auto& kept : changes)
        kept = {};
    cachedPixels = 0;
}

// When a tile is refused, the band is filled again over the periods already drawn and the wave is
// stroked whole. That stroke has its own ends, so the edge columns are drawn only after tiles.
void WaveformDisplay::paintLayer (juce::Graphics& g, size_t layerIndex)
{
    const auto& layer = layers()[layerIndex];
    const int w = getWidth(), h = getHeight();
    const auto band = bandOf (layer, w, h).withWidth (w);
    if (! g.clipRegionIntersects (band))
        return;

    const auto drift = driftOf (layer, w, frame);
    const double units = drift.pixels * unitsPerColumn (layer) + drift.subPixel;
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (band);
    std::vector<juce::Rectangle<int>> areas;
    for (auto& area : lastFrameAreas)
        if (area.intersects (band))
            areas.push_back (area);
    // One period after the other, each from the tile of where its first column falls.
    if (! forEachPeriod (layerIndex, frame, [&] (const Tile& tile, int x) { drawTile (g, tile, x, band.getY(), areas); }))
    {
        g.setColour (backgroundColour);
        g.fillRect (band);
        strokeWave (g, layer, wavePath (layer, w, h, units, 0, w));
        return;
    }
    drawEdgeColumns (g, layerIndex);
}

// The drift as one integer, usable as an exact map key. It is less than a cycle, so frames 100
// apart give the same value.
juce::int64 WaveformDisplay::driftUnits (size_t layerIndex, int frames) const
{
    const auto& layer = layers()[layerIndex];
    const auto drift = driftOf (layer, getWidth(), frames);
    return (juce::int64) drift.pixels * (juce::int64) std::llround (unitsPerColumn (layer)) + drift.subPixel;
}

const WaveformDisplay::Edge& WaveformDisplay::edgeFor (size_t layerIndex, int column, int frames)
{
    const auto& layer = layers()[layerIndex];
    const int w = getWidth(), h = getHeight();
    const auto units = driftUnits (layerIndex, frames);
    auto& kept = edges[layerIndex];
    // Both edges share a map: the lowest bit tells the last column from the first.
    const auto key = units * 2 + (column == 0 ? 0 : 1);
    if (const auto found = kept.find (key); found != kept.end())
        return found->second;

    // Stroked where it lies, as the whole wave is, then kept as a column of its own.
    const auto band = bandOf (layer, w, h);
    // The layers share this canvas, so it keeps the greatest band height met so far. Old pixels
    // may remain in it, but the one column used is filled before it is stroked.
    if (edgeCanvas.getWidth() < w || edgeCanvas.getHeight() < band.getHeight())
        edgeCanvas = juce::Image (juce::Image::ARGB, w, juce::jmax (band.getHeight(), edgeCanvas.getHeight()), false);
    {
        juce::Graphics g (edgeCanvas);
        g.reduceClipRegion (column, 0, 1, band.getHeight());
        g.fillAll (backgroundColour);
        g.setOrigin ({ 0, -band.getY() });
        strokeWave (g, layer, wavePath (layer, w, h, (double) units, juce::jmax (0, column - vertexReach), juce::jmin (w, column + vertexReach + 1)));
    }
    Edge edge;
    // A clipped image still refers to the canvas, which the next edge overwrites, so the column
    // needs a copy of its own.
    edge.image = edgeCanvas.getClippedImage ({ column, 0, 1, band.getHeight() }).createCopy();
    edge.column = ColumnExtents::ofImage (edge.image, backgroundColour).front();
    return kept.emplace (key, std::move (edge)).first->second;
}

void WaveformDisplay::drawEdgeColumns (juce::Graphics& g, size_t layerIndex)
{
    // The whole wave starts at the left edge and ends at the right one: those columns are its ends.
    const auto band = bandOf (layers()[layerIndex], getWidth(), getHeight());
    for (int column : { 0, getWidth() - 1 })
        if (g.clipRegionIntersects (band.withX (column).withWidth (1)))
            g.drawImageAt (edgeFor (layerIndex, column, frame).image, column, band.getY());
}

// For an area over columns 480 to 560 and a tile at x = 450, columns 480 to 511 are read from the
// fine image starting at its column 30, and the rest from the coarse one starting at 62.
bool WaveformDisplay::copyBand (juce::Image::BitmapData& window, juce::Point<int> origin, size_t layerIndex, juce::Rectangle<int> area)
{
    const int bandTop = bandOf (layers()[layerIndex], getWidth(), getHeight()).getY();
    const bool complete = forEachPeriod (layerIndex, frame, [&] (const Tile& tile, int x)
    {
        const auto columns = area.getHorizontalRange().getIntersectionWith ({ x, x + tile.fine.getWidth() });
        const std::pair<juce::Range<int>, const juce::Image*> parts[] {
            { columns.getIntersectionWith ({ columns.getStart(), coarseColumns }), &tile.fine },
            { columns.getIntersectionWith ({ coarseColumns, juce::jmax (coarseColumns, columns.getEnd()) }), &tile.coarse },
        };
        for (auto& [part, image] : parts)
        {
            if (part.isEmpty())
                continue;
            const juce::Image::BitmapData source (*image, juce::Image::BitmapData::readOnly);
            // Raw bytes are copied, so the window's image must use the same pixel layout as the
            // tiles.
            for (int y = area.getY(); y < area.getBottom(); ++y)
                std::memcpy (window.getPixelPointer (origin.x + part.getStart(), origin.y + y),
                             source.getPixelPointer (part.getStart() - x, y - bandTop), (size_t) (part.getLength() * source.pixelStride));
        }
    });
    if (! complete)
        return false;
    // The edge columns go last, over the tile pixels just copied there.
    for (int column : { 0, getWidth() - 1 })
    {
        if (! area.getHorizontalRange().contains (column))
            continue;
        const juce::Image::BitmapData source (edgeFor (layerIndex, column, frame).image, juce::Image::BitmapData::readOnly);
        for (int y = area.getY(); y < area.getBottom(); ++y)
            std::memcpy (window.getPixelPointer (origin.x + column, origin.y + y), source.getPixelPointer (0, y - bandTop), (size_t) source.pixelStride);
    }
    return true;
}

void WaveformDisplay::paintIntoWindow (juce::Graphics& g, juce::Point<int> origin)
{
    auto& image = WindowRenderer::imageOf (g);
    juce::Image::BitmapData window (image, juce::Image::BitmapData::readWrite);
    // A memory copy does not heed the graphics context's clip, so the areas are cut here to the
    // display, the clip's bounds and the image. Subtracting the origin brings the image's bounds
    // into local coordinates.
    const auto reachable = getLocalBounds().getIntersection (g.getClipBounds()).getIntersection (image.getBounds() - origin);
    for (size_t i = layers().size(); i-- > 0;)
    {
        const auto band = bandOf (layers()[i], getWidth(), getHeight()).withWidth (getWidth());
        std::vector<juce::Rectangle<int>> copied;
        for (auto area = lastFrameAreas.rbegin(); area != lastFrameAreas.rend(); ++area)
            if (const auto part = area->getIntersection (band).getIntersection (reachable); ! part.isEmpty())
                if (copyBand (window, origin, i, part))
                    copied.push_back (part);
        // Only areas copied in full leave the clip. One that stopped at a refused tile stays in
        // it, and paintLayer covers it later.
        for (auto& part : copied)
            g.excludeClipRegion (part);
    }
}

void WaveformDisplay::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    if (w < 1 || h < 1)
        return;
    // A paint can arrive at a new size before the next frame does, so the size is checked here
    // too.
    keepTilesFor (w, h);
    // Frames asked for before a paint overlap; the content over them must not be composed twice.
    juce::RectangleList<int> asked;
    for (auto& area : requestedAreas)
        asked.add (area);
    // This list has to be in place before anything is drawn: the copying below and the caches of
    // the content above both read it. It is empty when the paint was not asked for through
    // requestRepaint, and the clip alone then decides what is drawn.
    lastFrameAreas.assign (asked.begin(), asked.end());
    requestedAreas.clear();

    if (bandsOverlap (w, h))
    {
        // Too small for bands of their own: the waves are stroked over each other.
        g.fillAll (backgroundColour);
        for (auto& layer : layers())
            strokeWave (g, layer, layerPath (layer, w, h, getPhase()));
        return;
    }

    // A frame's areas go straight into the window's image; whatever else the clip holds is drawn.
    juce::Graphics::ScopedSaveState rest (g);
    if (const auto origin = WindowRenderer::pixelOrigin (g, *this))
        paintIntoWindow (g, *origin);
    // When the copies covered the whole clip, as an ordinary frame's may, nothing is left to draw.
    if (! g.clipRegionIntersects (getLocalBounds()))
        return;
    {
        // Only the space between the bands is filled here, since the tiles bring their own
        // background. The exclusions are undone before the bands are drawn.
        juce::Graphics::ScopedSaveState state (g);
        for (auto& layer : layers())
            g.excludeClipRegion (bandOf (layer, w, h));
        g.fillAll (backgroundColour);
    }
    for (size_t i = 0; i < layers().size(); ++i)
        paintLayer (g, i);
}
