#include <gtest/gtest.h>

#include <random>

#include "support/OnDisplay.h"
#include "widgets/ColumnExtents.h"
#include "widgets/ImageCopy.h"
#include "widgets/MyLookAndFeel.h"
#include "widgets/ThemeColours.h"
#include "widgets/WaveformDisplay.h"
#include "widgets/WindowRenderer.h"

namespace
{
using Column = ColumnExtents::Column;

Column covering (int top, int bottom, juce::uint64 hash)
{
    Column c;
    c.top = top;
    c.bottom = bottom;
    c.hash = hash;
    return c;
}

/** Whether every column that differs, over the rows either frame covers, lies in the areas. */
bool coversEveryChange (const std::vector<Column>& before, const std::vector<Column>& after,
                        const std::vector<juce::Rectangle<int>>& areas)
{
    juce::RectangleList<int> repainted;
    for (auto& area : areas)
        repainted.add (area);
    for (size_t x = 0; x < before.size(); ++x)
    {
        if (before[x].showsTheSameAs (after[x]))
            continue;
        for (auto* c : { &before[x], &after[x] })
            if (! c->isEmpty() && ! repainted.containsRectangle ({ (int) x, c->top, 1, c->bottom - c->top + 1 }))
                return false;
    }
    return true;
}
} // namespace

TEST (ColumnExtents, ChangedColumnsBecomeAsFewPixelsAsTheRectanglesAllow)
{
    struct Case
    {
        const char* what;
        std::vector<int> changed; // columns whose hash changes, rows 10 to 19
        int perRectangle;
        std::vector<juce::Rectangle<int>> expected;
    };
    const Case cases[] {
        { "nothing changes", {}, 100, {} },
        { "one column", { 40 }, 100, { { 40, 10, 1, 10 } } },
        { "neighbours are one rectangle", { 40, 41, 42 }, 100, { { 40, 10, 3, 10 } } },
        { "far apart and rectangles cheap", { 3, 200 }, 100, { { 3, 10, 1, 10 }, { 200, 10, 1, 10 } } },
        { "far apart and rectangles dear", { 3, 200 }, 100000, { { 3, 10, 198, 10 } } },
    };
    for (auto& c : cases)
    {
        std::vector<Column> before (256, covering (10, 19, 1)), after = before;
        for (int x : c.changed)
            after[(size_t) x].hash = 2;
        EXPECT_EQ (ColumnExtents::changedAreas (before, after, c.perRectangle), c.expected) << c.what;
    }

    // A column drawn afresh every frame is always repainted, and an empty one never.
    std::vector<Column> before (64), after (64);
    before[5] = after[5] = covering (2, 4, 7);
    after[5].redrawn = true;
    EXPECT_EQ (ColumnExtents::changedAreas (before, after, 100), (std::vector<juce::Rectangle<int>> { { 5, 2, 1, 3 } }));
}

TEST (ColumnExtents, EveryChangedPixelIsRepaintedWhateverTheRectanglesCost)
{
    std::mt19937 random (7);
    for (int trial = 0; trial < 200; ++trial)
    {
        const int width = 1 + (int) (random() % 700);
        std::vector<Column> before ((size_t) width), after ((size_t) width);
        for (auto* frame : { &before, &after })
            for (auto& c : *frame)
                if (random() % 3 != 0)
                {
                    const int top = (int) (random() % 80);
                    c = covering (top, top + (int) (random() % 12), random() % 4);
                }
        for (int perRectangle : { 0, 50, 4000, 1 << 30 })
            EXPECT_TRUE (coversEveryChange (before, after, ColumnExtents::changedAreas (before, after, perRectangle)))
                << "trial " << trial << ", " << perRectangle << " per rectangle";
    }
}

TEST (ColumnExtents, ColumnsOfAnImageCoverWhatDiffersFromTheBackground)
{
    juce::Image image (juce::Image::ARGB, 5, 20, false);
    image.clear (image.getBounds(), juce::Colours::black);
    image.setPixelAt (1, 3, juce::Colours::white);
    image.setPixelAt (1, 11, juce::Colours::red);
    image.setPixelAt (4, 0, juce::Colours::white);
    const auto columns = ColumnExtents::ofImage (image, juce::Colours::black);
    ASSERT_EQ (columns.size(), 5u);
    EXPECT_TRUE (columns[0].isEmpty());
    EXPECT_EQ (std::make_pair (columns[1].top, columns[1].bottom), std::make_pair (3, 11));
    EXPECT_EQ (std::make_pair (columns[4].top, columns[4].bottom), std::make_pair (0, 0));
    EXPECT_FALSE (columns[1].showsTheSameAs (columns[4]));
    EXPECT_TRUE (columns[0].showsTheSameAs (columns[2]));
}

TEST (ImageCopy, InkedPartsLeaveOutWhatIsFullyTransparent)
{
    juce::Image clear (juce::Image::ARGB, 100, 40, true);
    EXPECT_TRUE (ImageCopy::inkedParts (clear).empty());

    clear.setPixelAt (70, 35, juce::Colours::white.withAlpha (0.01f));
    const auto parts = ImageCopy::inkedParts (clear);
    ASSERT_EQ (parts.size(), 1u);
    EXPECT_TRUE (parts[0].contains (70, 35));
    EXPECT_LE (parts[0].getWidth() * parts[0].getHeight(), 32 * 32);

    const juce::Image opaque (juce::Image::RGB, 50, 20, true);
    EXPECT_EQ (ImageCopy::inkedParts (opaque), (std::vector<juce::Rectangle<int>> { opaque.getBounds() }));
}

namespace
{
/** Keeps what a component asked to repaint, in place of its image cache. */
struct RepaintRecorder : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return false; }
    bool invalidate (const juce::Rectangle<int>& area) override { areas.add (area); return false; }
    void releaseResources() override {}

    juce::RectangleList<int> areas;
};

/** A page of waves with a label over them, on the desktop. */
struct WavePage : juce::Component
{
    WavePage()
    {
        setOpaque (true);
        addAndMakeVisible (waves);
        addAndMakeVisible (label);
        label.setColour (juce::Label::textColourId, Zandorvik::greyColour300);
        waves.setBounds (10, 10, 940, 580);
        // Over the square's band, where a frame repaints only around the edges.
        label.setBounds (20, 215, 600, 40);
        waves.cacheContentAbove ({ &label });
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkblue); }

    WaveformDisplay waves;
    juce::Label label { {}, "Connect a supported device to get started" };
};

int largestDifference (const juce::Image& a, juce::Point<int> atA, const juce::Image& b, juce::Rectangle<int> area)
{
    int largest = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x - atA.x, y - atA.y), q = b.getPixelAt (x, y);
            largest = std::max ({ largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                  std::abs (p.getBlue() - q.getBlue()) });
        }
    return largest;
}
} // namespace

TEST (WaveformDisplay, AFrameCopiedIntoTheWindowMatchesTheDrawnOne)
{
    if (! OnDisplay::here())
        return;
    MyLookAndFeel look;
    WavePage page;
    page.setBounds (100, 100, 960, 600);
    page.addToDesktop (0);
    page.setVisible (true);
    ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return page.isShowing(); }));

    for (int frames : { 1, 37, 250 })
    {
        for (int i = 0; i < frames; ++i)
            page.waves.timerCallback();
        page.createComponentSnapshot (page.getLocalBounds()); // paints what those frames asked for
        auto* recorder = new RepaintRecorder();
        page.waves.setCachedComponentImage (recorder);
        page.waves.timerCallback();
        auto areas = recorder->areas;
        page.waves.setCachedComponentImage (nullptr);
        ASSERT_FALSE (areas.isEmpty());

        // As the window's repaint does: the frame's areas, one beside the waves and one across
        // them, cleared in an image over their bounds; then the page painted through the look.
        const auto bands = page.waves.getBoundsInParent();
        juce::RectangleList<int> requested;
        for (auto& area : areas)
            requested.add (area + bands.getPosition());
        requested.add ({ 0, 0, 8, 8 });
        requested.add ({ bands.getX() + 100, bands.getY() + 300, 50, 30 });
        const auto total = requested.getBounds();
        juce::Image image (juce::Image::ARGB, total.getWidth(), total.getHeight(), false);
        image.clear (image.getBounds(), juce::Colours::magenta);
        for (auto& r : requested)
            image.clear (r - total.getPosition());
        juce::RectangleList<int> clip (requested);
        clip.offsetAll (-total.getX(), -total.getY());
        {
            auto context = look.createGraphicsContext (image, -total.getPosition(), clip);
            juce::Graphics g (*context);
            ASSERT_TRUE (WindowRenderer::pixelOrigin (g, page.waves).has_value());
            EXPECT_EQ (*WindowRenderer::pixelOrigin (g, page.waves), bands.getPosition() - total.getPosition());
            page.paintEntireComponent (g, true);
        }
        const auto expected = page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f);
        for (auto& r : requested)
            EXPECT_LE (largestDifference (image, total.getPosition(), expected, r), 2) << "after " << frames << " frames, in " << r.toString();
        // Nothing outside the display was written but where the repaint asked.
        for (int y = 0; y < total.getHeight(); ++y)
            for (int x = 0; x < total.getWidth(); ++x)
            {
                const juce::Point<int> at (x + total.getX(), y + total.getY());
                if (! requested.containsPoint (at) && ! bands.contains (at))
                {
                    ASSERT_EQ (image.getPixelAt (x, y), juce::Colours::magenta) << at.toString();
                }
            }
    }
}
