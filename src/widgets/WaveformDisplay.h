#pragma once

#include <map>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/ColumnExtents.h"
#include "widgets/ImageCopy.h"
#include "widgets/ShowingWatcher.h"

/** A background decoration: four thin waveforms (sine, square, saw, triangle) in the
    accent colour at low opacity, drifting sideways at 60 frames a second. Takes no clicks.

    It is opaque: it fills itself with the pages' background colour. The drift only moves each
    wave sideways and the four bands its strokes reach do not overlap, so a frame is made of
    copies: each band is kept as tiles of one period each (one per sub-pixel offset of a
    period's first column), copied side by side at the frame's whole-pixel offset, and its two
    end columns are kept by drift. A frame repaints only the columns of the bands whose pixels
    it changes, over the rows the strokes cover there (the square's flat runs, say, are left
    alone), joined into few rectangles. In a window's repaint those areas are copied straight
    into the window's image (WindowRenderer), and the content over the waves, kept in images
    (cacheContentAbove), is composed over them there. The drift pauses while the display is not
    showing (hidden, or its window minimised). */
class WaveformDisplay : public juce::Component
{
public:
    enum class Shape { sine = 0, square = 1, saw = 2, triangle = 3 };

    struct Layer
    {
        float baseline;  // x height
        float amplitude; // x height
        float cycles;    // across the width, whole
        float speed;     // whole
        float alpha;
        float thickness;
        Shape shape;
    };

    /** The layers, in drawing order. */
    static const std::array<Layer, 4>& layers();
    /** The frames until the phase wraps at 60, a step of 0.01 each. */
    static constexpr int framesPerWrap = 6000;
    /** What the display fills itself with: the background of the pages it lies on. */
    static const juce::Colour backgroundColour;

    WaveformDisplay();
    ~WaveformDisplay() override;

    void paint (juce::Graphics&) override;
    /** Advances the drift by one frame and repaints the bands of the strokes. */
    void advanceFrame();

    float getPhase() const noexcept { return (float) frame * 0.01f; }
    /** The drift is running: the display is showing. */
    bool isAnimating() const noexcept { return vBlank != nullptr; }
    /** Pixels of the band tiles kept for the current size. */
    int getCachedPixels() const noexcept { return cachedPixels; }

    /** The value of a shape at t (one period per unit of t), from -1 to 1. */
    static float shapeValue (Shape shape, double t);
    /** The path of one layer over a component of this size at a phase (a whole number of
        frames), over `columns` columns from the left edge (the width when negative). */
    static juce::Path layerPath (const Layer& layer, int width, int height, float atPhase, int columns = -1);
    /** The rows a layer's strokes can reach at any phase. */
    static juce::Rectangle<int> bandOf (const Layer& layer, int width, int height);

    /** Keeps each of these components (the content over the waves) in an image of its own, so
        that a frame redraws it as a copy where the strokes pass instead of painting it again. */
    void cacheContentAbove (std::initializer_list<juce::Component*> content);
    /** What the last frame painted repainted, in this component's coordinates. */
    const std::vector<juce::Rectangle<int>>& getAreasOfLastFrame() const noexcept { return lastFrameAreas; }

private:
    /** A layer's drift within one period: whole columns, and the rest in units of
        1/(100 x cycles) of a column, the step of a frame's drift. */
    struct Drift
    {
        int pixels;
        int subPixel;
    };

    void updateAnimation();
    /** Frames follow the display's refresh, at 60 a second of the time since the drift started. */
    void onVBlank();
    void repaintStrokes();
    static int reachOf (const Layer& layer);
    static bool bandsOverlap (int width, int height);
    static Drift driftOf (const Layer& layer, int width, int frames);
    /** The vertices from column `first` to `last` of the wave drifted by `units` (as in Drift);
        at column 0 and at the width it starts and ends as the whole wave does. */
    static juce::Path wavePath (const Layer& layer, int width, int height, double units, int first, int last);
    static void strokeWave (juce::Graphics& g, const Layer& layer, const juce::Path& path);
    /** The columns of the period whose first column lies `subPixel` units into the period,
        and where the first column of the next period lies. */
    static int periodColumns (const Layer& layer, int width, int subPixel);
    static int nextPeriodStart (const Layer& layer, int width, int subPixel);
    /** A period as the whole wave strokes it left of the coarse columns, and right of them
        (the same image unless the stroker's rounding differs there). */
    struct Tile
    {
        juce::Image fine, coarse;
        std::vector<ColumnExtents::Column> fineColumns, coarseColumns;
        ImageCopy::Ink ink; // of both: opaque
    };
    /** A period's tile, its path stroked this many columns to the right. */
    static juce::Image renderTile (const Layer& layer, int width, int height, int subPixel, int strokedAt);
    static bool samePixels (const juce::Image& a, const juce::Image& b);
    /** The tile for this offset, made when the budget allows; null when it does not. */
    const Tile* tileFor (size_t layerIndex, int subPixel);
    void drawTile (juce::Graphics& g, const Tile& tile, int x, int y, const std::vector<juce::Rectangle<int>>& areas);
    /** Calls `use` with each period's tile and its first column, left to right; false (having
        stopped) when a tile is beyond the budget. */
    template <typename Use>
    bool forEachPeriod (size_t layerIndex, int frames, Use&& use);
    void paintLayer (juce::Graphics& g, size_t layerIndex);
    void drawEdgeColumns (juce::Graphics& g, size_t layerIndex);
    /** Copies a layer's band inside `area` (local, within the band) from its tiles into a
        window's image whose pixel `origin` is this component's top left; false (part copied)
        when a tile is beyond the budget. */
    bool copyBand (juce::Image::BitmapData& window, juce::Point<int> origin, size_t layerIndex, juce::Rectangle<int> area);
    /** Copies the last frame's areas into the window's image and leaves them out of the clip. */
    void paintIntoWindow (juce::Graphics& g, juce::Point<int> origin);
    /** What each column of a band shows at this frame, into `columns`; false when a tile is
        beyond the budget. */
    bool columnsOf (size_t layerIndex, int frames, std::vector<ColumnExtents::Column>& columns);
    /** Where a layer's drift puts it at this frame, in units: the same for frames that show the same. */
    juce::int64 driftUnits (size_t layerIndex, int frames) const;
    /** A column where the whole wave ends (the first or the last), as stroked at this frame. */
    struct Edge
    {
        juce::Image image;
        ColumnExtents::Column column;
    };
    const Edge& edgeFor (size_t layerIndex, int column, int frames);
    /** Asks for the areas of a band that this frame changes, but for those hidden (local). */
    void repaintLayer (size_t layerIndex, const std::vector<juce::Rectangle<int>>& hidden);
    /** Where opaque content over the waves hides them now, in this component's coordinates. */
    std::vector<juce::Rectangle<int>> hiddenAreas() const;
    void requestRepaint (juce::Rectangle<int> area);
    /** Starts afresh when the size has changed since the tiles were made. */
    void keepTilesFor (int width, int height);
    void releaseTiles();

    std::array<std::map<int, Tile>, 4> tiles;
    /** The end columns by drift (the drift repeats every 100 frames): few and small. */
    std::array<std::map<juce::int64, Edge>, 4> edges;
    /** Where the end columns are stroked, at their own places: kept while they are. */
    juce::Image edgeCanvas;
    /** A band's repaint areas from one drift to another, kept while what hides the band is the
        same: the drift repeats every 100 frames, so after those a frame computes none. */
    struct Changes
    {
        std::vector<juce::Rectangle<int>> hidden;
        std::map<std::pair<juce::int64, juce::int64>, std::vector<juce::Rectangle<int>>> areas;
    };
    std::array<Changes, 4> changes;
    /** The frame each band showed when last repainted; -1 until the whole band has been. */
    std::array<int, 4> shownFrames { { -1, -1, -1, -1 } };
    /** The areas frames asked to repaint since the last paint, and those of the last paint. */
    std::vector<juce::Rectangle<int>> requestedAreas, lastFrameAreas;
    /** The content given to cacheContentAbove. */
    std::vector<juce::Component::SafePointer<juce::Component>> contentAbove;
    juce::Point<int> tileSize;
    int cachedPixels = 0;

    int frame = 0;
    std::unique_ptr<juce::VBlankAttachment> vBlank;
    double driftStartMs = 0.0;
    juce::int64 framesDue = 0;
    ShowingWatcher showingWatcher { *this, [this] { updateAnimation(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformDisplay)
};
