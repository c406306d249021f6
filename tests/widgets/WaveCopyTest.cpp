/*
 * Checks that repainting and copying just parts of a picture gives the same pixels as drawing all
 * of it. Differences between two frames' columns become a few rectangles, and an image's visible
 * pixels become runs that are copied or blended. The display tests then advance the waves by a
 * frame, catch the areas it asks to repaint with a recorder set as the component's cached image,
 * and compare pictures pixel by pixel. The test that puts a page on the desktop returns at once
 * when OnDisplay::here() is false.
 */
#include <gtest/gtest.h>

#include <random>

#include "support/OnDisplay.h"
#include "widgets/ColumnExtents.h"
#include "widgets/FadingImageComponent.h"
#include "widgets/ImageCopy.h"
#include "widgets/MyLookAndFeel.h"
#include "widgets/ThemeColours.h"
#include "widgets/WaveformDisplay.h"
#include "widgets/WindowRenderer.h"
#include "WidgetTestSupport.h"

using WidgetTestSupport::RepaintRecorder;

namespace
{
using Column = ColumnExtents::Column;

// bottom is the last covered row, not the one after it: (10, 19) covers ten rows, hence the + 1
// wherever a height is worked out.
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
    // The list joins the areas, so a column whose rows are shared between two touching areas still
    // counts as covered.
    juce::RectangleList<int> repainted;
    for (auto& area : areas)
        repainted.add (area);
    for (size_t x = 0; x < before.size(); ++x)
    {
        if (before[x].showsTheSameAs (after[x]))
            continue;
        // Both frames matter: the old rows have to be erased and the new ones drawn. A column that
        // is empty in one frame asks for nothing there.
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
        // What one more rectangle costs, counted in pixels. Columns 3 and 200 with ten rows each
        // are 20 pixels apart from each other or 198 * 10 = 1980 joined. At 100 per rectangle, two
        // cost 20 + 200 = 220 against 1980 + 100 = 2080, so they stay separate; at 100000, it is
        // 200020 against 101980, so they are joined.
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
        // The rows stay 10 to 19, so the hash alone has to mark the column as changed.
        for (int x : c.changed)
            after[(size_t) x].hash = 2;
        EXPECT_EQ (ColumnExtents::changedAreas (before, after, c.perRectangle), c.expected) << c.what;
    }
}

TEST (ColumnExtents, EveryChangedPixelIsRepaintedWhateverTheRectanglesCost)
{
    // The fixed seed gives a build the same frames on each run, so the trial number in a failure
    // message is enough to find the case again.
    std::mt19937 random (7);
    for (int trial = 0; trial < 200; ++trial)
    {
        const int width = 1 + (int) (random() % 700);
        std::vector<Column> before ((size_t) width), after ((size_t) width);
        for (auto* frame : { &before, &after })
            for (auto& c : *frame)
                if (random() % 3 != 0)
                {
                    // About one column in three is skipped and stays empty, so columns appear and
                    // vanish between the frames as well as change. With just four hash values,
                    // equal hashes are common too.
                    const int top = (int) (random() % 80);
                    c = covering (top, top + (int) (random() % 12), random() % 4);
                }
        // From free rectangles to a price no joining can reach: the largest frame here is 700
        // columns by 91 rows, or 63700 pixels, far below 2^30. Two such prices add up to 2^31, one
        // more than a 32-bit int holds.
        for (int perRectangle : { 0, 50, 4000, 1 << 30 })
            EXPECT_TRUE (coversEveryChange (before, after, ColumnExtents::changedAreas (before, after, perRectangle)))
                << "trial " << trial << ", " << perRectangle << " per rectangle";
    }
}

TEST (ColumnExtents, ColumnsOfAnImageCoverWhatDiffersFromTheBackground)
{
    juce::Image image (juce::Image::ARGB, 5, 20, false);
    // The image was created without clearing, so its pixels are undefined until this fills them.
    image.clear (image.getBounds(), juce::Colours::black);
    image.setPixelAt (1, 3, juce::Colours::white);
    image.setPixelAt (1, 11, juce::Colours::red);
    image.setPixelAt (4, 0, juce::Colours::white);
    const auto columns = ColumnExtents::ofImage (image, juce::Colours::black);
    ASSERT_EQ (columns.size(), 5u);
    EXPECT_TRUE (columns[0].isEmpty());
    // One column has one extent: the background rows between the pixels at 3 and 11 are included.
    EXPECT_EQ (std::make_pair (columns[1].top, columns[1].bottom), std::make_pair (3, 11));
    // Top and bottom both 0 mean one covered row, which must not be taken for an empty column.
    EXPECT_EQ (std::make_pair (columns[4].top, columns[4].bottom), std::make_pair (0, 0));
    EXPECT_FALSE (columns[1].showsTheSameAs (columns[4]));
    EXPECT_TRUE (columns[0].showsTheSameAs (columns[2]));
}

TEST (ImageCopy, InkLeavesOutWhatIsFullyTransparent)
{
    juce::Image clear (juce::Image::ARGB, 100, 40, true);
    EXPECT_TRUE (ImageCopy::inkOf (clear).parts.empty());

    // Almost invisible still counts as ink; leaving it out would change the blended result.
    clear.setPixelAt (70, 35, juce::Colours::white.withAlpha (0.01f));
    clear.setPixelAt (71, 35, juce::Colours::white);
    clear.setPixelAt (72, 35, juce::Colours::white);
    const auto ink = ImageCopy::inkOf (clear);
    ASSERT_EQ (ink.parts.size(), 1u);
    EXPECT_TRUE (ink.parts[0].contains (70, 35));
    // The part has to stay near the three pixels: at most 1024 pixels of the image's 4000.
    EXPECT_LE (ink.parts[0].getWidth() * ink.parts[0].getHeight(), 32 * 32);
    // Short stretches are blended as one: per pixel a blend gives what a copy would.
    ASSERT_EQ (ink.rows[35].size(), 1u);
    // end is one past the last pixel, unlike a column's bottom: pixels 70 to 72 give 70 and 73.
    EXPECT_EQ (std::make_pair (ink.rows[35][0].start, ink.rows[35][0].end), std::make_pair (70, 73));
    EXPECT_EQ (ink.rows[35][0].kind, ImageCopy::Ink::Run::Kind::mixed);
    EXPECT_TRUE (ink.rows[34].empty());

    // Long opaque stretches are copied; a short gap between translucent pixels is blended over.
    juce::Image row (juce::Image::ARGB, 100, 1, true);
    row.setPixelAt (0, 0, juce::Colours::white.withAlpha (0.5f));
    row.setPixelAt (20, 0, juce::Colours::white.withAlpha (0.5f));
    for (int x = 21; x < 61; ++x)
        row.setPixelAt (x, 0, juce::Colours::white);
    row.setPixelAt (99, 0, juce::Colours::white.withAlpha (0.5f));
    // The 19 clear pixels between 0 and 20 are bridged, so the first run ends at 21, where the
    // opaque stretch of 40 begins. The 38 clear pixels from 61 to 98 are too many to bridge, so
    // the last pixel gets a run of its own.
    const auto runs = ImageCopy::inkOf (row).rows[0];
    ASSERT_EQ (runs.size(), 3u);
    EXPECT_EQ (std::make_tuple (runs[0].start, runs[0].end, runs[0].kind), std::make_tuple (0, 21, ImageCopy::Ink::Run::Kind::mixed));
    EXPECT_EQ (std::make_tuple (runs[1].start, runs[1].end, runs[1].kind), std::make_tuple (21, 61, ImageCopy::Ink::Run::Kind::opaque));
    EXPECT_EQ (std::make_tuple (runs[2].start, runs[2].end, runs[2].kind), std::make_tuple (99, 100, ImageCopy::Ink::Run::Kind::mixed));

    // A translucent layer is one colour across: one run, blended as that colour.
    juce::Image layer (juce::Image::ARGB, 100, 4, true);
    layer.clear (layer.getBounds(), juce::Colours::black.withAlpha ((juce::uint8) 0x73));
    // One pixel of another colour splits row 2 into three runs and leaves row 0 whole.
    layer.setPixelAt (50, 2, juce::Colours::white.withAlpha (0.5f));
    const auto layered = ImageCopy::inkOf (layer);
    ASSERT_EQ (layered.rows[0].size(), 1u);
    EXPECT_EQ (layered.rows[0][0].kind, ImageCopy::Ink::Run::Kind::uniform);
    ASSERT_EQ (layered.rows[2].size(), 3u);
    EXPECT_EQ (layered.rows[2][1].kind, ImageCopy::Ink::Run::Kind::mixed);

    // An RGB image has no alpha, so even its untouched pixels are opaque and the whole image is
    // one part.
    const juce::Image opaque (juce::Image::RGB, 50, 20, true);
    EXPECT_EQ (ImageCopy::inkOf (opaque).parts, (std::vector<juce::Rectangle<int>> { opaque.getBounds() }));
}

namespace
{
/** A page of waves with a label over them, on the desktop. */
struct WavePage : juce::Component
{
    WavePage()
    {
        // A promise to JUCE that nothing behind the page shows through; paint() keeps it by
        // filling everything.
        setOpaque (true);
        addAndMakeVisible (waves);
        // Added after the waves, so it lies in front of them.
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

// area is in b's coordinates, and atA is where a's top-left pixel lies in them: with atA at (100,
// 50), pixel (120, 60) of b is compared with (20, 10) of a. The result is the largest gap in a
// single colour channel; alpha is not compared.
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

TEST (ImageCopy, ComposedPixelsAreWhatTheRendererBlends)
{
    // A label's text and a card's edge over the waves' colours, in a window's image.
    juce::Image content (juce::Image::ARGB, 60, 20, true);
    {
        juce::Graphics g (content);
        g.setColour (juce::Colours::white.withAlpha (0.6f));
        g.fillRoundedRectangle (2.5f, 2.5f, 40.0f, 14.0f, 4.0f);
        g.setColour (juce::Colours::orange);
        g.drawText ("Pelk", content.getBounds(), juce::Justification::centred);
        // and a scrim's even layer along the bottom
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x73));
        g.fillRect (0, 17, 60, 3);
    }
    juce::Image under (juce::Image::ARGB, 80, 30, false);
    under.clear (under.getBounds(), Zandorvik::greyColour900);
    under.clear ({ 0, 10, 80, 3 }, Zandorvik::themeColour800);
    // Fully drawn, and fading (the carousel's slides fade in and out).
    for (float opacity : { 1.0f, 0.997f, 0.6f, 0.02f })
    {
        auto drawn = under.createCopy(), composed = under.createCopy();
        {
            juce::Graphics g (drawn);
            g.setOpacity (opacity);
            // Both ways place the same stretch: pixel (5, 3) of the content lands on (15, 8) and
            // the last one on (64, 22), inside the 80 by 30 image. Here the stretch is clipped out
            // first; composeOver() gets the whole content, its ink and the stretch as a rectangle.
            g.drawImageAt (content.getClippedImage ({ 5, 3, 50, 15 }), 15, 8);
        }
        {
            // The inner scope ends the access to the pixels before the images are compared.
            juce::Image::BitmapData to (composed, juce::Image::BitmapData::readWrite);
            const juce::Image::BitmapData from (content, juce::Image::BitmapData::readOnly);
            ImageCopy::composeOver (to, { 15, 8 }, from, ImageCopy::inkOf (content), { 5, 3, 50, 15 }, opacity);
        }
        // (fading, the renderer blends a run's first pixel a step apart from the rest)
        const int allowed = opacity < 1.0f ? 1 : 0;
        EXPECT_LE (largestDifference (composed, {}, drawn, under.getBounds()), allowed) << "at " << opacity;
    }
}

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

    // The page is kept between rounds and each round advances one further frame under the
    // recorder, so advanceFrame() has been called 2, 40 and 291 times when the pictures are
    // compared.
    for (int frames : { 1, 37, 250 })
    {
        for (int i = 0; i < frames; ++i)
            page.waves.advanceFrame();
        page.createComponentSnapshot (page.getLocalBounds()); // paints what those frames asked for
        // The component owns its cached image, so setting nullptr below deletes the recorder. Its
        // areas have to be copied before that.
        auto* recorder = new RepaintRecorder();
        page.waves.setCachedComponentImage (recorder);
        page.waves.advanceFrame();
        auto areas = recorder->areas;
        page.waves.setCachedComponentImage (nullptr);
        ASSERT_FALSE (areas.isEmpty());

        // As the window's repaint does: the frame's areas, one beside the waves and one across
        // them, cleared in an image over their bounds; then the page painted through the look.
        const auto bands = page.waves.getBoundsInParent();
        juce::RectangleList<int> requested;
        // The recorded areas are relative to the waves; adding the waves' position, (10, 10),
        // turns them into page coordinates.
        for (auto& area : areas)
            requested.add (area + bands.getPosition());
        requested.add ({ 0, 0, 8, 8 });
        requested.add ({ bands.getX() + 100, bands.getY() + 300, 50, 30 });
        const auto total = requested.getBounds();
        juce::Image image (juce::Image::ARGB, total.getWidth(), total.getHeight(), false);
        // Magenta marks what must stay untouched, so a stray write shows up in the last check. The
        // requested parts are then cleared to transparent, which leaves the painting to fill them.
        image.clear (image.getBounds(), juce::Colours::magenta);
        for (auto& r : requested)
            image.clear (r - total.getPosition());
        juce::RectangleList<int> clip (requested);
        // The context draws into the image, so the clip has to be moved from page coordinates into
        // the image's, by the same offset that the context gets as its origin.
        clip.offsetAll (-total.getX(), -total.getY());
        {
            auto context = look.createGraphicsContext (image, -total.getPosition(), clip);
            juce::Graphics g (*context);
            // Has to stop the test when there is no origin, because the next check dereferences
            // it.
            ASSERT_TRUE (WindowRenderer::pixelOrigin (g, page.waves).has_value());
            EXPECT_EQ (*WindowRenderer::pixelOrigin (g, page.waves), bands.getPosition() - total.getPosition());
            page.paintEntireComponent (g, true);
        }
        // The reference is the whole page drawn afresh at scale 1, so its pixels are page
        // coordinates and r needs no shift.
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
                    // ASSERT ends the test at the first stray pixel instead of reporting one
                    // failure per pixel.
                    ASSERT_EQ (image.getPixelAt (x, y), juce::Colours::magenta) << at.toString();
                }
            }
    }
}

TEST (WaveformDisplay, AFadingImageIsNotRedrawnForItsAlpha)
{
    // Counts real drawing: when the kept image is used instead, paint() is not called and the
    // count stands still.
    struct CountedImage : FadingImageComponent
    {
        void paint (juce::Graphics& g) override
        {
            ++paints;
            FadingImageComponent::paint (g);
        }
        int paints = 0;
    };
    juce::Component page;
    page.setSize (200, 120);
    WaveformDisplay waves;
    CountedImage slide;
    page.addAndMakeVisible (waves);
    page.addAndMakeVisible (slide);
    waves.setBounds (page.getLocalBounds());
    slide.setBounds (20, 20, 100, 60);
    juce::Image picture (juce::Image::ARGB, 100, 60, true);
    picture.clear ({ 10, 10, 80, 40 }, juce::Colours::white);
    slide.setImage (picture);
    waves.cacheContentAbove ({ &slide });

    // Taking the snapshot is also what makes the page paint, so each call may raise slide.paints.
    // Pixel (70, 50) lies in the picture's filled part, which covers x 30 to 109 and y 30 to 69 of
    // the page.
    const auto brightness = [&page] { return page.createComponentSnapshot (page.getLocalBounds()).getPixelAt (70, 50).getBrightness(); };
    const float full = brightness();
    EXPECT_EQ (slide.paints, 1);
    slide.setAlpha (0.5f);
    const float half = brightness();
    EXPECT_EQ (slide.paints, 1) << "a new alpha draws the kept image";
    EXPECT_LT (half, full);
    // The fade is part of the waves' frame, which copies the waves and kept images in a window.
    juce::RectangleList<int> framed;
    for (auto& area : waves.getAreasOfLastFrame())
        framed.add (area);
    // The waves start at the page's origin, so their areas and the slide's bounds share
    // coordinates.
    EXPECT_TRUE (framed.containsRectangle (slide.getBounds()));
    picture.clear ({ 10, 10, 80, 40 }, juce::Colours::black);
    // Copies of a juce::Image share their pixels, so createCopy() is what makes this a different
    // image.
    slide.setImage (picture.createCopy());
    // Called for its painting; the brightness is not needed.
    brightness();
    EXPECT_EQ (slide.paints, 2) << "a new image is drawn";
}

TEST (WaveformDisplay, AFrameLeavesAloneWhatOpaqueContentHides)
{
    juce::Component page;
    page.setSize (480, 300);
    WaveformDisplay waves;
    juce::Label card ({}, "Pelk"), note ({}, "1 / 32");
    page.addAndMakeVisible (waves);
    page.addAndMakeVisible (card);
    page.addAndMakeVisible (note);
    waves.setBounds (page.getLocalBounds());
    // An opaque card across the sine's band, a see-through label over the saw's.
    card.setColour (juce::Label::backgroundColourId, juce::Colours::darkgrey);
    // The background colour alone does not tell JUCE that nothing shows through; this does.
    card.setOpaque (true);
    card.setBounds (64, 0, 256, 96);
    note.setColour (juce::Label::textColourId, juce::Colours::white);
    note.setBounds (64, 170, 256, 40);
    waves.cacheContentAbove ({ &card, &note });

    // The part of the first layer's band that the card covers, in page coordinates, which are the
    // waves' too.
    const auto hiddenSine = WaveformDisplay::bandOf (WaveformDisplay::layers()[0], 480, 300).getIntersection (card.getBounds());
    /** Advances a frame; every pixel of the page that it changes must be repainted. */
    const auto repaintedByAFrame = [&] (int frame)
    {
        // Besides giving the picture to compare with, this paints what earlier frames asked for,
        // so the comparison shows the change of a single frame.
        const auto before = page.createComponentSnapshot (page.getLocalBounds());
        auto* recorder = new RepaintRecorder();
        waves.setCachedComponentImage (recorder);
        waves.advanceFrame();
        const auto areas = recorder->areas;
        waves.setCachedComponentImage (nullptr);
        const auto after = page.createComponentSnapshot (page.getLocalBounds());
        int missed = 0;
        // Looks at all 144000 pixels, so a change outside the areas is found wherever it is. Areas
        // larger than the change are not counted as misses.
        for (int y = 0; y < page.getHeight(); ++y)
            for (int x = 0; x < page.getWidth(); ++x)
                if (before.getPixelAt (x, y) != after.getPixelAt (x, y) && ! areas.containsPoint ({ x, y }))
                    ++missed;
        EXPECT_EQ (missed, 0) << "at frame " << frame;
        return areas;
    };

    // Past the 100 frames after which the drift repeats, and the frames' areas with it.
    for (int frame = 0; frame < 130; ++frame)
    {
        const auto areas = repaintedByAFrame (frame);
        // Once the sine's band has been drawn, none of it under the card, whose kept image
        // hides the waves there.
        EXPECT_TRUE (frame == 0 || ! areas.intersectsRectangle (hiddenSine)) << "at frame " << frame;
    }
    // Without the card the sine is repainted there again.
    card.setVisible (false);
    // The recorder goes in after the card was hidden, so the areas come from advancing the waves
    // and not from hiding the card.
    for (int frame = 130; frame < 133; ++frame)
        EXPECT_TRUE (repaintedByAFrame (frame).intersectsRectangle (hiddenSine)) << "at frame " << frame;
}
