#include "widgets/CustomProgressBar.h"
#include "widgets/ThemeColours.h"
#include "widgets/WaveformDisplay.h"
#include "WidgetTestSupport.h"

using namespace WidgetTestSupport;

namespace
{
/** The overlay's progress and status text, as its owner gives them. */
class BusyOverlayTest : public ::testing::Test
{
protected:
    double progress = 0.0;
    juce::String busyText;
    CustomProgressBar overlay { progress, [this] { return busyText; } };
};

juce::Point<float> firstPoint (const juce::Path& path)
{
    juce::Path::Iterator it (path);
    it.next();
    return { it.x1, it.y1 };
}
} // namespace

TEST_F (BusyOverlayTest, LaysOutOverTheWholePage)
{
    overlay.setSize (800, 600);
    EXPECT_EQ (overlay.getProgressBar().getBounds(), juce::Rectangle<int> (30, 285, 740, 30));
    EXPECT_EQ (overlay.getTitleLabel().getBounds(), juce::Rectangle<int> (250, 30, 300, 120));
    EXPECT_EQ (overlay.getStatusLabel().getBounds(), juce::Rectangle<int> (30, 323, 740, 20));
    EXPECT_EQ (overlay.getTitleLabel().getText(), "Please wait...");
    EXPECT_NE (overlay.getComponentEffect(), nullptr);

    overlay.setSize (3, 600);
    EXPECT_EQ (overlay.getComponentEffect(), nullptr);
}

TEST_F (BusyOverlayTest, StatusLineFollowsTheOwnersText)
{
    auto& status = overlay.getStatusLabel();

    struct Step { const char* text; bool visible; };
    const Step steps[] { { "Reading patch 3 of 128", true }, { "Reading patch 4 of 128", true }, { "", false } };
    for (auto& step : steps)
    {
        busyText = step.text;
        overlay.timerCallback();
        EXPECT_EQ (status.getText(), juce::String (step.text));
        EXPECT_EQ (status.isVisible(), step.visible) << step.text;
    }

    // An unchanged text is not set again, so an edit of the label stays.
    status.setText ("kept", juce::dontSendNotification);
    overlay.timerCallback();
    EXPECT_EQ (status.getText(), "kept");
}

TEST_F (BusyOverlayTest, RunsNoTimerWhileHidden)
{
    overlay.setVisible (false);
    overlay.setSize (800, 600);
    // The framework's bar animates on its own timer exactly while it counts itself visible.
    EXPECT_FALSE (overlay.isPolling());
    EXPECT_FALSE (overlay.getProgressBar().isVisible());

    busyText = "Reading patch 3 of 128";
    overlay.setVisible (true);
    EXPECT_TRUE (overlay.isPolling());
    EXPECT_TRUE (overlay.getProgressBar().isVisible());
    EXPECT_EQ (overlay.getStatusLabel().getText(), "Reading patch 3 of 128") << "the status is read once on showing";

    overlay.setVisible (false);
    EXPECT_FALSE (overlay.isPolling());
    EXPECT_FALSE (overlay.getProgressBar().isVisible());
}

TEST (WaveformDisplay, LayersStartAtTheirBaselines)
{
    const auto& layers = WaveformDisplay::layers();
    EXPECT_EQ (firstPoint (WaveformDisplay::layerPath (layers[0], 600, 400, 0.0f)), juce::Point<float> (0, 56));
    EXPECT_EQ (firstPoint (WaveformDisplay::layerPath (layers[1], 600, 400, 0.0f)), juce::Point<float> (0, 176));

    // The square's edges are vertical: a step to the column at the old level, then straight down.
    const auto square = WaveformDisplay::layerPath (layers[1], 600, 400, 0.0f);
    juce::Path::Iterator it (square);
    int verticalEdges = 0;
    float lastX = 0, lastY = 0;
    while (it.next())
    {
        if (it.elementType == juce::Path::Iterator::lineTo && it.x1 == lastX && std::abs (it.y1 - lastY) > 40)
            ++verticalEdges;
        lastX = it.x1;
        lastY = it.y1;
    }
    // Five cycles: ten sign changes, the last at the right edge where rounding decides.
    EXPECT_GE (verticalEdges, 9);
    EXPECT_LE (verticalEdges, 10);
}

TEST (WaveformDisplay, ShapesOverOnePeriod)
{
    using S = WaveformDisplay::Shape;
    struct Case { S shape; double t; float expected; };
    const Case cases[] {
        { S::sine, 0.25, 1.0f }, { S::square, 0.0, 1.0f }, { S::square, 0.75, -1.0f },
        { S::saw, 0.0, -1.0f }, { S::saw, 0.75, 0.5f }, { S::saw, -0.25, 0.5f },
        { S::triangle, 0.5, 1.0f }, { S::triangle, 0.0, -1.0f }, { S::triangle, -0.25, 0.0f },
    };
    for (auto& c : cases)
        EXPECT_NEAR (WaveformDisplay::shapeValue (c.shape, c.t), c.expected, 1e-6) << (int) c.shape << " at " << c.t;
}

TEST (WaveformDisplay, PhaseWrapsAndEmptyAreasDrawNothing)
{
    WaveformDisplay display;
    bool self = true, children = true;
    display.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children);
    for (int i = 0; i < 6000; ++i)
        display.advanceFrame();
    EXPECT_LT (std::min (display.getPhase(), 60.0f - display.getPhase()), 0.05f);

    display.setSize (0, 100);
    juce::Image image (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (image);
    display.paint (g);
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0);
}

TEST (WaveformDisplay, AFrameRepaintsOnlyTheBandsOfTheStrokes)
{
    WaveformDisplay display;
    display.setBounds (0, 0, 960, 600);
    display.setVisible (true);
    auto* recorder = new RepaintRecorder();
    display.setCachedComponentImage (recorder);
    recorder->whole = false;

    display.advanceFrame();
    EXPECT_FALSE (recorder->whole);
    // Every stroke, at this phase and at the one before, lies inside what was repainted...
    for (auto& layer : WaveformDisplay::layers())
        for (float phase : { 0.0f, display.getPhase(), 0.37f })
        {
            const auto bounds = WaveformDisplay::layerPath (layer, 960, 600, phase).getBounds().expanded (layer.thickness * 0.5f + 1.0f);
            const auto onScreen = bounds.getSmallestIntegerContainer().getIntersection (display.getLocalBounds());
            EXPECT_TRUE (recorder->areas.containsRectangle (onScreen)) << phase;
        }
    // ... and that is little more than half the page: the rows between the bands are left alone.
    int rows = 0;
    for (auto& r : recorder->areas)
        rows += r.getHeight();
    EXPECT_LT (rows, 600 * 6 / 10);
    display.setCachedComponentImage (nullptr);
}

namespace
{
/** The waves as the plain algorithm draws them: the background, then every layer's path stroked. */
juce::Image exactWaves (int width, int height, float phase)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (WaveformDisplay::backgroundColour);
    for (auto& layer : WaveformDisplay::layers())
    {
        g.setColour (Zandorvik::themeColour800.withAlpha ((juce::uint8) juce::roundToInt (layer.alpha * 255.0f)));
        g.strokePath (WaveformDisplay::layerPath (layer, width, height, phase),
                      juce::PathStrokeType (layer.thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    return image;
}

juce::Image drawn (WaveformDisplay& display)
{
    juce::Image image (juce::Image::ARGB, display.getWidth(), display.getHeight(), true);
    juce::Graphics g (image);
    display.paint (g);
    return image;
}

/** The largest difference of a colour channel between two images, and where it is. */
std::pair<int, juce::Point<int>> largestDifference (const juce::Image& a, const juce::Image& b)
{
    std::pair<int, juce::Point<int>> largest { 0, {} };
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const int d = std::max ({ std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                      std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
            if (d > largest.first)
                largest = { d, { x, y } };
        }
    return largest;
}

/** Advances a display by whole frames to this one (0 to 5999). */
void advanceTo (WaveformDisplay& display, int frame)
{
    while (juce::roundToInt (display.getPhase() * 100.0f) != frame)
        display.advanceFrame();
}
} // namespace

TEST (WaveformDisplay, AFrameRepaintsEveryPixelItChanges)
{
    const juce::Point<int> sizes[] { { 960, 600 }, { 910, 568 }, { 333, 211 } };
    const int frames[] { 0, 37, 250, 5999 };
    for (auto size : sizes)
        for (int frame : frames)
        {
            WaveformDisplay display;
            display.setBounds (0, 0, size.x, size.y);
            display.setVisible (true);
            advanceTo (display, frame);
            const auto before = drawn (display);
            auto* recorder = new RepaintRecorder();
            display.setCachedComponentImage (recorder);
            recorder->whole = false;

            display.advanceFrame();
            EXPECT_FALSE (recorder->whole);
            const auto after = drawn (display);
            // Every pixel the frame changes lies inside what was repainted.
            int missed = 0;
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x)
                    if (before.getPixelAt (x, y) != after.getPixelAt (x, y) && ! recorder->areas.containsPoint ({ x, y }))
                        ++missed;
            EXPECT_EQ (missed, 0) << size.x << " x " << size.y << " at frame " << frame;
            display.setCachedComponentImage (nullptr);
        }
}

TEST (WaveformDisplay, DriftsOnlyWhileShowing)
{
    // Off screen (never on the desktop, or in a hidden parent) nothing ticks.
    juce::Component parent;
    WaveformDisplay display;
    parent.addAndMakeVisible (display);
    EXPECT_FALSE (display.isAnimating());
    parent.setVisible (false);
    EXPECT_FALSE (display.isAnimating());
}

TEST (WaveformDisplay, CachedContentAboveDrawsAsBefore)
{
    DefaultLook look;
    auto draw = [] (bool cached)
    {
        juce::Component page;
        page.setSize (400, 300);
        WaveformDisplay waves;
        juce::Label label ({}, "Connect a supported device to get started");
        label.setColour (juce::Label::textColourId, Zandorvik::greyColour300);
        page.addAndMakeVisible (waves);
        page.addAndMakeVisible (label);
        waves.setBounds (page.getLocalBounds());
        label.setBounds (20, 30, 360, 30);
        if (cached)
            waves.cacheContentAbove ({ &label });
        return page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f);
    };
    const auto plain = draw (false), cached = draw (true);
    int largest = 0;
    for (int y = 0; y < plain.getHeight(); ++y)
        for (int x = 0; x < plain.getWidth(); ++x)
        {
            const auto a = plain.getPixelAt (x, y), b = cached.getPixelAt (x, y);
            largest = std::max ({ largest, std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                  std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()) });
        }
    // Text drawn into its own image and copied over matches to a step of rounding.
    EXPECT_LE (largest, 2);
}


TEST (WaveformDisplay, CopiedBandsMatchTheStrokedWavesAtEveryPhase)
{
    // The page sizes, odd ones, and one too flat for bands of their own.
    const juce::Point<int> sizes[] { { 960, 600 }, { 910, 568 }, { 800, 600 }, { 801, 577 }, { 333, 211 }, { 120, 40 } };
    const int frames[] { 0, 1, 7, 10, 20, 37, 50, 90, 250, 2999, 5999 };
    for (auto size : sizes)
    {
        WaveformDisplay display;
        display.setSize (size.x, size.y);
        for (int frame : frames)
        {
            advanceTo (display, frame);
            const auto [difference, at] = largestDifference (drawn (display), exactWaves (size.x, size.y, display.getPhase()));
            EXPECT_LE (difference, 2) << size.x << " x " << size.y << " at frame " << frame << ", pixel " << at.x << ", " << at.y;
        }
    }
}

TEST (WaveformDisplay, OnceEveryOffsetIsKeptAFrameOnlyCopies)
{
    constexpr int budget = 1 << 22;
    struct Case { int width, height; bool keepsAll; };
    const Case cases[] { { 960, 600, true }, { 910, 568, true }, { 800, 600, true }, { 1601, 1000, false } };
    for (auto& c : cases)
    {
        WaveformDisplay display;
        display.setSize (c.width, c.height);
        juce::Image image (juce::Image::ARGB, c.width, c.height, true);
        juce::Graphics g (image);
        // A second of drift takes every offset there is.
        for (int i = 0; i < 100; ++i)
        {
            display.advanceFrame();
            display.paint (g);
        }
        const int kept = display.getCachedPixels();
        EXPECT_GT (kept, 0) << c.width;
        EXPECT_LE (kept, budget) << c.width;
        for (int i = 0; i < 100; ++i)
        {
            display.advanceFrame();
            display.paint (g);
        }
        EXPECT_EQ (display.getCachedPixels(), kept) << c.width;
        // The page sizes keep every tile; a large odd size fills the budget and strokes the rest.
        int largestTile = 0;
        for (auto& layer : WaveformDisplay::layers())
            largestTile = std::max (largestTile, ((int) std::ceil ((float) c.width / layer.cycles) + 1)
                                                     * WaveformDisplay::bandOf (layer, c.width, c.height).getHeight());
        // (a tile may be kept twice: as stroked left and right of the stroker's coarser columns)
        EXPECT_EQ (kept + 2 * largestTile <= budget, c.keepsAll) << c.width;

        // A new size starts afresh.
        display.setSize (c.width / 2, c.height / 2);
        juce::Image half (juce::Image::ARGB, c.width / 2, c.height / 2, true);
        juce::Graphics halfGraphics (half);
        display.paint (halfGraphics);
        EXPECT_LT (display.getCachedPixels(), kept) << c.width;
    }
}
