/*
 * Walks one page through its views in a single test, painting each into an image that is both
 * saved and probed. Probes compare single pixels with the background colour, with a theme colour
 * or with the same spot in an earlier frame, so a part that failed to paint shows up as an
 * unchanged pixel. The steps build on each other: each view is closed or cleared before the next,
 * and ports are added one after another at the end.
 */
#include "app/WelcomeFixture.h"

#include "core/UARTMonitor.h"
#include "widgets/ThemeColours.h"

namespace
{
/** True when the pixel at the point is not the page's own background colour. */
bool drawnAt (const juce::Image& frame, juce::Point<int> point)
{
    return frame.getPixelAt (point.x, point.y) != Zandorvik::greyColour900;
}
} // namespace

/** Paints every state of the welcome page over the shipped registry and keeps the frames in
    <build>/screenshots/welcome for a person to look at. */
class WelcomePageSnapshot : public WelcomeFixture
{
protected:
    void SetUp() override
    {
        loadShipped();
        core->uartMonitor = nullptr;
        page = std::make_unique<WelcomePage> (core->deviceList.size());
        // The page has to listen to the core for announceCoreChange() to reach it, which the
        // device views at the end depend on.
        core->addChangeListener (page.get());
        folder.createDirectory();
    }

    void TearDown() override
    {
        // The page goes before the base fixture tears down what it was built on.
        page = nullptr;
        WelcomeFixture::TearDown();
    }

    /** The page as it looks now (animations at their end), also written to the screenshot folder. */
    juce::Image frame (const juce::String& name)
    {
        // Passing true moves the components to their final places, so a frame never catches a
        // slide or fade halfway.
        for (auto* animator : { &page->slideAnimator, &page->overlayAnimator })
            animator->cancelAllAnimations (true);

        auto image = page->createComponentSnapshot (page->getLocalBounds());
        auto file = folder.getChildFile ("welcome-" + name + ".png");
        // The output stream appends to a file that already exists, so a frame from an earlier run
        // has to be removed first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
        return image;
    }

    const juce::File folder = juce::File (VOXMARANTH_BUILD_DIR).getChildFile ("screenshots/welcome");
    std::unique_ptr<WelcomePage> page;
};

TEST_F (WelcomePageSnapshot, EveryViewPaintsItsParts)
{
    auto& p = *page;
    // Taken once while the carousel is laid out, and used again for the view with one device.
    const auto slideCentre = p.slideA.getBounds().getCentre();

    auto carousel = frame ("carousel");
    EXPECT_TRUE (drawnAt (carousel, slideCentre));

    // Falls back to the first model when the registry does not list this name.
    p.showDeviceDetail (p.introDeviceNames.indexOf ("Kem 27") >= 0 ? p.introDeviceNames.indexOf ("Kem 27") : 0);
    auto card = frame ("detail-card");
    const auto chip = p.detailCard.layoutChips (620, 360);
    ASSERT_FALSE (chip.isEmpty());
    // The chip's bounds are relative to the card, so the card's position is added to get a point
    // on the page, 3 pixels inside the chip's left edge. The carousel frame supplies the colour
    // without the card.
    EXPECT_NE (card.getPixelAt (p.detailCard.getX() + chip[0].getX() + 3, p.detailCard.getY() + chip[0].getCentreY()),
               carousel.getPixelAt (p.detailCard.getX() + chip[0].getX() + 3, p.detailCard.getY() + chip[0].getCentreY()));
    p.hideDeviceDetail();

    p.setSidePanelOpen (true);
    auto panel = frame ("side-panel");
    EXPECT_EQ (panel.getPixelAt (p.getWidth() - 300, 300), Zandorvik::themeColour800); // the panel's accent edge
    p.setSidePanelOpen (false);
    // Hidden directly so that neither the panel nor its scrim can cover the frames that follow.
    p.sidePanel.setVisible (false);
    p.sidePanelScrim.setVisible (false);

    p.setDisplayMode (1);
    auto placeholders = frame ("grid-loading");
    // The order matters: once the loader thread has ended, the results it posted still wait in the
    // message queue, and only running them puts the pictures into the tiles.
    ASSERT_TRUE (p.grid.waitForThreadToExit (20000));
    SimulatedMidiRig::runPendingMessages();
    auto grid = frame ("grid");
    const auto* firstTile = p.grid.tiles.getFirst();
    // Adds the offsets from tile to viewport to grid to page. Scrolling is not included, so this
    // holds for a grid still at its top.
    const auto tileCentre = firstTile->getBounds().getCentre() + p.grid.getPosition() + p.grid.viewport.getPosition();
    EXPECT_NE (grid.getPixelAt (tileCentre.x, tileCentre.y), placeholders.getPixelAt (tileCentre.x, tileCentre.y));

    p.grid.searchBox.setText ("zzz");
    SimulatedMidiRig::runPendingMessages(); // the editor reports its change as a posted message
    frame ("grid-no-match");
    EXPECT_TRUE (p.grid.noResultsLabel.isVisible());
    p.grid.searchBox.setText ({});
    SimulatedMidiRig::runPendingMessages();

    plugPort ("Kem 27", "20-0");
    announceCoreChange();
    auto single = frame ("one-device");
    EXPECT_TRUE (drawnAt (single, slideCentre));

    // The second "Kem 27" has an identifier of its own, so it counts as a separate device: 20-0,
    // 21-0 and 22-0 give three rows.
    plugPort ("HALDEN", "21-0");
    plugPort ("Kem 27", "22-0");
    announceCoreChange();
    auto rows = frame ("three-devices");
    ASSERT_EQ (p.deviceRows.size(), 3);
    // The button's centre is relative to its row, so the row's position is added to reach the
    // page.
    const auto button = p.deviceRows[1]->connectButton.getBounds().getCentre() + p.deviceRows[1]->getPosition();
    EXPECT_TRUE (drawnAt (rows, button));
}
