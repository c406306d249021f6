/*
 * Checks the device grid from the inside: search filter, tile layout, clicks, thumbnail scaling
 * and the background loader. The search, layout and click tests build a Grid, which sizes the view
 * and fills it with names and empty picture paths, and then read the tiles back. The loader tests
 * write real picture files, let the view's own thread decode them and run the message queue by
 * hand, because a decoded picture reaches its tile through a queued delivery.
 */
#include <gtest/gtest.h>

#include "app/DeviceGridView.h"
#include "app/MouseEvents.h"
#include "support/SimulatedMidiRig.h"
#include "support/TempFolder.h"

namespace
{
const juce::StringArray modelNames { "KEM 27", "QV-Lo", "Halden", "XT-318", "Nova 6000", "Orna" };

/** A grid of the model names, without pictures, 960 wide like the welcome page's. */
struct Grid
{
    explicit Grid (const juce::StringArray& names = modelNames, int width = 960)
    {
        juce::Array<juce::String> paths;
        // Resizing fills the array with empty strings, one for each name, so paths and names stay
        // the same length and no tile has a file to load.
        paths.resize (names.size());
        view.setSize (width, 492);
        view.setDevices (paths, names);
    }

    // Reads each tile's own visible flag in tile order, so the result can be compared directly
    // with a list in the order of modelNames. No window has to be open for this.
    juce::StringArray visibleNames() const
    {
        juce::StringArray names;
        for (auto* tile : view.tiles)
            if (tile->isVisible())
                names.add (tile->deviceName);
        return names;
    }

    void search (const juce::String& text)
    {
        // The false keeps the text box from sending its change message, so the filter runs exactly
        // once, through the direct call below, and the tiles are up to date when search returns.
        view.searchBox.setText (text, false);
        view.applyFilter();
    }

    DeviceGridView view;
};

juce::String writePicture (const TempFolder& temp, const juce::String& name, int width, int height)
{
    // The image's memory is not cleared on creation, so the fill below is what gives it defined
    // pixels.
    juce::Image image (juce::Image::RGB, width, height, false);
    image.clear (image.getBounds(), juce::Colours::teal);
    auto file = temp.file (name);
    // The stream is a local, so it is flushed and closed as the function returns, before the
    // caller can hand the path to a loader.
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return file.getFullPathName();
}

/** Runs the deliveries until the loader has finished and nothing is left to deliver. */
void finishLoading (DeviceGridView& view)
{
    // The wait has to come first: deliveries are queued while the thread runs, so running the
    // queue earlier could miss the last ones. A failed assertion here leaves this helper but not
    // the calling test.
    ASSERT_TRUE (view.waitForThreadToExit (10000));
    SimulatedMidiRig::runPendingMessages();
}
} // namespace

TEST (DeviceGridView, SearchFiltersByNameIgnoringCaseAnywhere)
{
    struct Case
    {
        const char* query;
        juce::StringArray expected;
        bool noResults;
    };
    // Blanks around the query are dropped, so " 318 " finds XT-318 and three blanks count as no
    // query. Blanks inside it are kept and must match: "em 2" fits the middle of KEM 27.
    const std::vector<Case> cases {
        { "", modelNames, false },
        { "   ", modelNames, false },
        { "lo", { "QV-Lo" }, false },
        { " 318 ", { "XT-318" }, false },
        { "a", { "Halden", "Nova 6000", "Orna" }, false },
        { "em 2", { "KEM 27" }, false },
        { "zzz", {}, true },
    };

    Grid grid;
    for (const auto& c : cases)
    {
        grid.search (c.query);
        EXPECT_EQ (grid.visibleNames(), c.expected) << c.query;
        EXPECT_EQ (grid.view.noResultsLabel.isVisible(), c.noResults) << c.query;
    }

    // With no devices at all, a query without a match must not bring up the label.
    Grid empty { juce::StringArray() };
    empty.search ("zzz");
    EXPECT_FALSE (empty.view.noResultsLabel.isVisible());
}

TEST (DeviceGridView, EscapeEmptiesTheSearchAndShowsEveryTile)
{
    Grid grid;
    grid.search ("orna");
    ASSERT_EQ (grid.visibleNames().size(), 1);
    grid.view.searchBox.onEscapeKey();
    EXPECT_TRUE (grid.view.searchBox.isEmpty());
    EXPECT_EQ (grid.visibleNames(), modelNames);
}

TEST (DeviceGridView, TilesPackFourPerRowFromTheTopLeft)
{
    Grid grid;
    // 960 wide: cells of (960 - 96) / 4 = 216, tiles 216 x 151, rows 165 apart.
    EXPECT_EQ (grid.view.searchBox.getBounds(), juce::Rectangle<int> (24, 0, 320, 32));
    EXPECT_EQ (grid.view.viewport.getBounds(), juce::Rectangle<int> (0, 32, 960, 460));
    EXPECT_EQ (grid.view.tiles[0]->getBounds(), juce::Rectangle<int> (24, 14, 216, 151));
    // Columns are 230 apart, the 216 of a tile plus a gap of 14, so the fourth tile starts at 24 +
    // 690 = 714 and ends at 930.
    EXPECT_EQ (grid.view.tiles[3]->getBounds(), juce::Rectangle<int> (24 + 3 * 230, 14, 216, 151));
    EXPECT_EQ (grid.view.tiles[4]->getBounds(), juce::Rectangle<int> (24, 14 + 165, 216, 151));
    EXPECT_EQ (grid.view.gridContent.getWidth(), 954);
    // Six tiles at four per row need two rows, so the height is 2 * 165 + 28 = 358. With three
    // matches left it falls to one row, 193.
    EXPECT_EQ (grid.view.gridContent.getHeight(), 165 * 2 + 28);

    grid.view.viewport.setViewPosition (0, 100);
    grid.search ("a"); // Halden, Nova 6000 and Orna move up to the first three cells
    EXPECT_EQ (grid.view.tiles[2]->getPosition(), juce::Point<int> (24, 14));
    EXPECT_EQ (grid.view.tiles[4]->getPosition(), juce::Point<int> (24 + 230, 14));
    EXPECT_EQ (grid.view.tiles[5]->getPosition(), juce::Point<int> (24 + 2 * 230, 14));
    EXPECT_EQ (grid.view.viewport.getViewPosition(), juce::Point<int> (0, 0));
    EXPECT_EQ (grid.view.gridContent.getHeight(), 165 + 28);
}

TEST (DeviceGridView, ANarrowGridStillGivesOnePixelTiles)
{
    // The cell formula gives (100 - 96) / 4 = 1 here, the smallest width a tile can still be drawn
    // at. The search box gives up its 320 and takes what remains between two margins of 24.
    Grid grid (modelNames, 100);
    EXPECT_EQ (grid.view.tiles[0]->getWidth(), 1);
    EXPECT_EQ (grid.view.tiles[0]->getHeight(), 30);
    EXPECT_EQ (grid.view.searchBox.getWidth(), 52);
}

TEST (DeviceGridView, AClickReportsTheTileIndexAmongAllTiles)
{
    Grid grid;
    std::vector<int> selected;
    grid.view.onDeviceSelected = [&] (int index) { selected.push_back (index); };
    grid.search ("nova");

    // Nova 6000 is the one tile the filter leaves, and it sits in the first cell, yet the reported
    // index must be its place in the full list, 4.
    auto& tile = *grid.view.tiles[4];
    tile.mouseUp (mouseEventAt (tile, { 10, 10 }));
    tile.mouseUp (mouseEventAt (tile, { 10, 10 }, true));          // dragged
    tile.mouseUp (mouseEventAt (tile, { tile.getWidth() + 5, 10 })); // released outside
    EXPECT_EQ (selected, std::vector<int> { 4 });
}

TEST (DeviceGridView, ThumbnailsShrinkIntoTheBoxButNeverGrow)
{
    struct Case
    {
        int width, height, expectedWidth, expectedHeight;
    };
    // The smaller of the two ratios decides. For 960 x 540 that is 400 / 960, giving 400 x 225;
    // for 400 x 400 it is 242 / 400, giving 242 x 242. 4000 x 1 scales by 0.1, and its height is
    // held at 1 instead of vanishing.
    for (const auto& c : { Case { 960, 540, 400, 225 }, Case { 200, 100, 200, 100 }, Case { 400, 400, 242, 242 },
                           Case { 4000, 1, 400, 1 } })
    {
        const auto thumbnail = DeviceGridView::makeThumbnail (juce::Image (juce::Image::RGB, c.width, c.height, true), 400, 242);
        EXPECT_EQ (thumbnail.getWidth(), c.expectedWidth) << c.width << " x " << c.height;
        EXPECT_EQ (thumbnail.getHeight(), c.expectedHeight) << c.width << " x " << c.height;
    }
    EXPECT_FALSE (DeviceGridView::makeThumbnail ({}, 400, 242).isValid());
}

TEST (DeviceGridView, LoaderFillsEveryTileWithAPictureAndLeavesTheOthersEmpty)
{
    TempFolder temp;
    temp.write ("broken.png", "not a picture");
    // After two good pictures come four paths that yield none: a file that is no picture, a
    // missing file, a folder and an empty path.
    const juce::Array<juce::String> paths { writePicture (temp, "big.png", 960, 540), writePicture (temp, "small.png", 100, 50),
                                            temp.file ("broken.png").getFullPathName(), temp.file ("missing.png").getFullPathName(),
                                            temp.get().getFullPathName(), {} };
    DeviceGridView view;
    view.setSize (960, 492);
    view.setDevices (paths, modelNames);

    view.startThumbnailLoading();
    // Thumbnails are made at twice the tile's picture area: (216 - 16) * 2 = 400 and (151 - 16 -
    // 22) * 2 = 226. The view therefore needs its size before loading starts.
    EXPECT_EQ (view.thumbnailWidth, 2 * (216 - 16));
    EXPECT_EQ (view.thumbnailHeight, 2 * (151 - 16 - 22));
    finishLoading (view);

    EXPECT_EQ (view.tiles[0]->thumbnail.getWidth(), 400);
    EXPECT_EQ (view.tiles[0]->thumbnail.getHeight(), 225);
    EXPECT_EQ (view.tiles[1]->thumbnail.getWidth(), 100); // a small picture keeps its size
    for (int i = 2; i < paths.size(); ++i)
        EXPECT_FALSE (view.tiles[i]->thumbnail.isValid()) << paths[i];

    view.startThumbnailLoading(); // once per set of tiles
    EXPECT_FALSE (view.isThreadRunning());

    view.setDevices (paths, modelNames);
    // New tiles clear the started flag, so loading may run again for them, and they begin without
    // pictures.
    EXPECT_FALSE (view.thumbnailsStarted);
    EXPECT_FALSE (view.tiles[0]->thumbnail.isValid());
}

TEST (DeviceGridView, LoaderStopsWhenTheViewIsDestroyedMidLoadAndLateDeliveriesAreIgnored)
{
    TempFolder temp;
    const auto picture = writePicture (temp, "big.png", 1920, 1080);
    juce::Array<juce::String> paths;
    // Hundreds of large pictures keep the loader busy long enough for the view to go away in the
    // middle of its work.
    for (int i = 0; i < 400; ++i)
        paths.add (picture);

    for (int round = 0; round < 5; ++round)
    {
        auto view = std::make_unique<DeviceGridView>();
        view->setSize (960, 492);
        view->setDevices (paths, {});
        view->startThumbnailLoading();
        // Round 0 destroys the view at once; the others once the first picture has arrived, with
        // later deliveries still on their way.
        const auto deadline = juce::Time::getMillisecondCounterHiRes() + 10000.0;
        // The deadline keeps a loader that delivers nothing from hanging the test run.
        while (round > 0 && view->tiles[0]->thumbnail.isNull() && juce::Time::getMillisecondCounterHiRes() < deadline)
        {
            SimulatedMidiRig::runPendingMessages();
            juce::Thread::yield();
        }
        const auto started = juce::Time::getMillisecondCounterHiRes();
        view = nullptr;
        // Staying under the stop timeout shows that the thread noticed the request and ended by
        // itself.
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, (double) DeviceGridView::stopTimeoutMs);
        SimulatedMidiRig::runPendingMessages(); // deliveries for the destroyed view do nothing
    }

    DeviceGridView restarted;
    restarted.setSize (960, 492);
    restarted.setDevices (paths, {});
    restarted.startThumbnailLoading();
    // One path replaces 400, so deliveries already queued for index 1 and above no longer have a
    // tile to go to.
    restarted.setDevices (juce::Array<juce::String> { paths.getFirst() }, {}); // stops the loader before replacing the tiles
    EXPECT_FALSE (restarted.isThreadRunning());
    EXPECT_EQ (restarted.tiles.size(), 1);
    SimulatedMidiRig::runPendingMessages(); // deliveries for indices that are gone do nothing
}
