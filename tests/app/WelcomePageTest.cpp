/*
 * Drives a WelcomePage on its own, without the window that normally holds it, and reads the page's
 * public members after each step. SetUp writes four models, loads the registry and swaps in a
 * serial monitor that looks at a test folder. Most tests then call makePage(), which hands the
 * page a stub for firmware lookups and registers it with the core. From there a test plugs a port
 * and announces a core change, calls timerCallback() by hand, or advances the simulated clock. No
 * test waits for real carousel time to pass.
 */
#include "app/WelcomeFixture.h"

#include "app/CloudFirmwarePreview.h"
#include "app/MouseEvents.h"
#include "cloud/KelvorinthCloud.h"
#include "core/UARTMonitor.h"
#include "support/LocalCloudServer.h"
#include "update/UpdateController.h"
#include "widgets/WidgetTestSupport.h"

namespace
{
/** A cloud stand-in: records the lookups and hands over the answers the test gives it. */
class StubFirmwarePreviews : public FirmwarePreviewSource, public juce::ChangeBroadcaster
{
public:
    // When this is false, the page shows "Not available" and sends no request.
    bool canAsk() const override { return serviceConfigured; }

    void requestLatestFirmware (const juce::String& family, const juce::String& model) override
    {
        // Joined so that one string comparison covers both parts: "synth" and "kem27" are kept as
        // "synth/kem27". Nothing is answered here, so a lookup stays pending until the test calls
        // answer().
        requests.add (family + "/" + model);
    }

    // The exchange leaves nullopt behind, so an answer can be taken once and a second call gets
    // nothing.
    std::optional<Result> takeResult() override { return std::exchange (result, std::nullopt); }
    juce::ChangeBroadcaster& changes() override { return *this; }

    // An empty version stands for a lookup that failed.
    void answer (const juce::String& model, const juce::String& version)
    {
        // Stored before the message goes out, because listeners run inside the synchronous send
        // and may call takeResult() there. The test can therefore check the page on its very next
        // line.
        result = Result { model, version };
        sendSynchronousChangeMessage();
    }

    bool serviceConfigured = true;
    juce::StringArray requests;
    // Holds a single answer; a second one overwrites an answer nobody has taken.
    std::optional<Result> result;
};

/** Counts the change messages a broadcaster delivers (messages sent before delivery fold into one). */
struct ChangeCounter : juce::ChangeListener
{
    // Registers for the counter's whole life, so the counter must be destroyed before its
    // broadcaster. In these tests it is a local of the test body, while the page lives until
    // TearDown.
    explicit ChangeCounter (juce::ChangeBroadcaster& b) : broadcaster (b) { broadcaster.addChangeListener (this); }
    ~ChangeCounter() override { broadcaster.removeChangeListener (this); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }

    /** The deliveries caused by an action, once the message thread has caught up. */
    template <typename Action>
    int deliveriesAfter (Action&& action)
    {
        // Returns a difference, so deliveries from earlier steps do not count. The pending
        // messages have to run before the second reading, since an ordinary change message is only
        // queued when sent.
        const int before = count;
        action();
        SimulatedMidiRig::runPendingMessages();
        return count - before;
    }

    juce::ChangeBroadcaster& broadcaster;
    int count = 0;
};

/** A sysfs tty entry of a USB serial device of the maker. */
void addSerialPort (const TempFolder& temp, const juce::String& name, const char* product)
{
    // For "ttyACM0" the device is sys/devices/usb1/ttyACM0 with the interface folder 1-1:1.0
    // inside it. The tty entry links to the interface, and the id files sit one level above the
    // link's target, as in a real sysfs.
    auto usbDevice = temp.file ("sys/devices/usb1/" + name);
    auto interface = usbDevice.getChildFile ("1-1:1.0");
    // Creates the missing parents too, so the device folder exists before the id files are written
    // into it.
    interface.createDirectory();
    usbDevice.getChildFile ("idVendor").replaceWithText ("2c4a\n");
    // Hexadecimal text without a prefix: "0100" is the product that watchSerialDevices() lists as
    // 0x0100.
    usbDevice.getChildFile ("idProduct").replaceWithText (juce::String (product) + "\n");
    auto tty = temp.file ("sys/class/tty/" + name);
    tty.createDirectory();
    // The link is made at tty/device and points to the interface folder; true replaces a link
    // already there.
    interface.createSymbolicLink (tty.getChildFile ("device"), true);
}
} // namespace

// Fixture with three models the page can show and one it leaves out. Their differences matter to
// the tests: the functions decide chips and demo button, the cloud names decide whether firmware
// is looked up.
class WelcomePageTest : public WelcomeFixture
{
protected:
    void SetUp() override
    {
        // Two Librarian entries check that features are merged into one chip, and "Reverb" that a
        // function may have no chip.
        writeWelcomeModel ("kem27", "Kem 27", { "General", "Librarian", "Librarian_YF35", "Reverb" }, "synth", "kem27");
        // Has no cloud names, so opening its card never sends a lookup.
        writeWelcomeModel ("halden", "Halden", { "General", "Sequencer", "Update" });
        // Has cloud names but no functions, so its demo button is disabled.
        writeWelcomeModel ("orna", "Orna", {}, "drum", "orna");
        // The final false leaves out the picture, which keeps this model off the page: four are
        // written, three are listed.
        writeWelcomeModel ("nopic", "No Picture", { "General" }, {}, {}, false);
        load();
        watchSerialDevices();
    }

    void TearDown() override
    {
        // The page listens to the core and points to the stub, so it goes first, before the base
        // fixture takes down its own parts.
        page = nullptr;
        WelcomeFixture::TearDown();
    }

    /** Serial devices come from a sysfs tree of the test instead of the machine's. */
    void watchSerialDevices()
    {
        // Created empty, so the scanner starts with a folder that exists and holds no ports.
        temp.file ("sys/class/tty").createDirectory();
        core->uartMonitor = std::make_unique<UARTMonitor> (UsbSerialPortScanner (temp.file ("sys/class/tty"), "/dev"));
        // The name given here is the one the page shows on the device's row.
        core->uartMonitor->setWatchedDevices ({ VMUARTDevices { "Nova Boot", 0x0100, {} } });
    }

    WelcomePage& makePage()
    {
        // A second call in the same test destroys the page made by the first, so references to
        // that one must not be used any more.
        page = std::make_unique<WelcomePage> (core->deviceList.size(), &previews);
        // announceCoreChange() reaches the page through this registration.
        core->addChangeListener (page.get());
        return *page;
    }

    // Gives the position among the models with pictures, so tests need not know their order. A
    // missing name gives -1, which showDeviceDetail() ignores, so a misspelt name shows up as a
    // failed expectation.
    int indexOf (const juce::String& name) const { return page->introDeviceNames.indexOf (name); }

    // Declared before the page, which keeps a pointer to it, so that it is destroyed after the
    // page.
    StubFirmwarePreviews previews;
    std::unique_ptr<WelcomePage> page;
};

// Four ticks over three models show the wrap of the index and the alternation of the two slides
// separately: on the third tick the first model is back, but on the other slide.
TEST_F (WelcomePageTest, ListsEveryModelWithAPictureAndCountsThroughThemInTheCarousel)
{
    auto& p = makePage();
    EXPECT_EQ (p.getWidth(), 960);
    EXPECT_EQ (p.getHeight(), 600);
    // An assertion, because the steps below index and wrap by three.
    ASSERT_EQ (p.introImagePaths.size(), 3);
    EXPECT_FALSE (p.introDeviceNames.contains ("No Picture"));
    EXPECT_EQ (p.grid.tiles.size(), 3);
    EXPECT_EQ (p.counterLabel.getText(), "1 / 3");
    EXPECT_EQ (p.slideNameLabel.getText(), p.introDeviceNames[0]);
    EXPECT_FALSE (p.isTimerRunning()); // the window starts it

    p.startCarousel();
    EXPECT_TRUE (p.isTimerRunning());
    // The page starts at "1 / 3", so the first tick already gives the second model and the third
    // wraps to the first: (2 + 1) % 3 is 0.
    const juce::StringArray counters { "2 / 3", "3 / 3", "1 / 3", "2 / 3" };
    for (int step = 0; step < counters.size(); ++step)
    {
        p.timerCallback();
        EXPECT_EQ (p.counterLabel.getText(), counters[step]);
        EXPECT_EQ (p.slideNameLabel.getText(), p.introDeviceNames[(step + 1) % 3]);
        // The first slide starts in front, so it is behind after the first tick and in front again
        // after the second.
        EXPECT_EQ (p.firstSlideInFront, step % 2 == 1);
    }
}

TEST_F (WelcomePageTest, GridModeFreezesTheCarouselAndStartsTheThumbnailsOnce)
{
    auto& p = makePage();
    p.startCarousel();
    p.timerCallback();

    // Mode 1 is the grid, mode 0 the carousel.
    p.setDisplayMode (1);
    EXPECT_TRUE (p.displayModeSelector.secondButton.getToggleState());
    EXPECT_FALSE (p.isTimerRunning());
    EXPECT_TRUE (p.grid.isVisible());
    EXPECT_FALSE (p.slideA.isVisible() || p.counterLabel.isVisible());
    EXPECT_TRUE (p.hintLabel.isVisible());
    EXPECT_TRUE (p.grid.thumbnailsStarted);
    // The grid loads its thumbnails on its own thread. The wait gives up after 10 s, and the
    // pending messages run before the tiles are checked.
    ASSERT_TRUE (p.grid.waitForThreadToExit (10000));
    SimulatedMidiRig::runPendingMessages();
    for (auto* tile : p.grid.tiles)
        EXPECT_TRUE (tile->thumbnail.isValid()) << tile->deviceName;

    // Going back starts from the beginning: the index was 1 before the grid, and now it is 0 with
    // the first slide opaque and the second transparent.
    p.setDisplayMode (0);
    EXPECT_TRUE (p.isTimerRunning());
    EXPECT_FALSE (p.grid.isVisible());
    EXPECT_EQ (p.carouselIndex, 0);
    EXPECT_EQ (p.counterLabel.getText(), "1 / 3");
    EXPECT_EQ (p.slideA.getAlpha(), 1.0f);
    EXPECT_EQ (p.slideB.getAlpha(), 0.0f);

    p.timerCallback();
    p.setDisplayMode (0); // the mode already set: not even a restart
    // The tick moved the index from 0 to 1; a restart would have put it back to 0.
    EXPECT_EQ (p.carouselIndex, 1);
}

TEST_F (WelcomePageTest, ACarouselClickOpensTheModelShownUnlessDraggedOrCovered)
{
    auto& p = makePage();
    p.startCarousel();
    // One tick first, so that the model expected below is number 1 and not the one the page starts
    // with.
    p.timerCallback();
    const auto insideSlide = p.slideA.getBounds().getCentre();

    // The true marks the release as the end of a drag. The same point without it opens the card
    // further down, so the drag alone makes the difference.
    p.mouseUp (mouseEventAt (p, insideSlide, true));
    EXPECT_FALSE (p.detailCard.isVisible());
    // A corner of the page, outside the slide.
    p.mouseUp (mouseEventAt (p, { 5, 5 }));
    EXPECT_FALSE (p.detailCard.isVisible());

    p.setSidePanelOpen (true);
    p.mouseUp (mouseEventAt (p, insideSlide));
    EXPECT_FALSE (p.detailCard.isVisible());
    p.setSidePanelOpen (false);

    p.mouseUp (mouseEventAt (p, insideSlide));
    EXPECT_TRUE (p.detailCard.isVisible());
    EXPECT_EQ (p.detailCard.deviceName, p.introDeviceNames[1]);
    EXPECT_FALSE (p.isTimerRunning());
    // The card of 620 x 360 is centred on the page of 960 x 600: (960 - 620) / 2 is 170 and (600 -
    // 360) / 2 is 120.
    EXPECT_EQ (p.detailCard.getBounds(), juce::Rectangle<int> (170, 120, 620, 360));
    EXPECT_EQ (p.detailScrim.getBounds(), p.getLocalBounds());
}

TEST_F (WelcomePageTest, DetailCardShowsOneChipPerFeatureAndDemosOnlyModelsWithFunctions)
{
    auto& p = makePage();
    p.showDeviceDetail (indexOf ("Kem 27"));
    // Four functions give two chips: "General" is shown as "General Settings", both Librarian
    // entries share one, and "Reverb" adds none.
    EXPECT_EQ (p.detailCard.features, (juce::StringArray { "General Settings", "Librarian" }));
    EXPECT_TRUE (p.detailCard.tryDemoButton.isEnabled());
    EXPECT_TRUE (p.detailCard.image.isValid());

    // Opened over the card still showing, so this also checks that nothing of the previous model
    // is left in it.
    p.showDeviceDetail (indexOf ("Orna"));
    EXPECT_TRUE (p.detailCard.features.isEmpty());
    EXPECT_FALSE (p.detailCard.tryDemoButton.isEnabled());
    EXPECT_EQ (p.detailDeviceName, "Orna");

    // Closed first; otherwise a call that is rightly ignored would leave the old card visible and
    // fail the check.
    p.hideDeviceDetail();
    p.showDeviceDetail (3); // beyond the models with pictures
    p.showDeviceDetail (-1);
    EXPECT_FALSE (p.detailCard.isVisible());
    EXPECT_TRUE (p.detailDeviceName.isEmpty());
}

TEST_F (WelcomePageTest, TryDemoHidesTheCardAndAsksForThatModel)
{
    auto& p = makePage();
    juce::StringArray demos;
    p.onDemoRequested = [&] (const juce::String& name)
    {
        // Checked inside the callback, which fixes the order: the card is hidden before the demo
        // is asked for.
        EXPECT_FALSE (p.detailCard.isVisible());
        demos.add (name);
    };
    p.startCarousel();
    p.showDeviceDetail (indexOf ("Halden"));
    EXPECT_FALSE (p.isTimerRunning());

    p.detailCard.tryDemoButton.onClick();
    EXPECT_EQ (demos, juce::StringArray { "Halden" });
    EXPECT_TRUE (p.detailDeviceName.isEmpty());
    EXPECT_TRUE (p.isTimerRunning()); // closing the card resumes the carousel
}

TEST_F (WelcomePageTest, FirmwareLineShowsTheCloudAnswerOrSaysItIsNotAvailable)
{
    auto& p = makePage();
    // Reads text and flag together, so a version and a placeholder text cannot pass for each
    // other.
    auto line = [&] { return std::make_pair (p.detailCard.firmwareText, p.detailCard.firmwareKnown); };
    const auto checking = std::make_pair (juce::String ("Checking..."), false);
    const auto notAvailable = std::make_pair (juce::String ("Not available"), false);

    // A model without cloud names is never looked up.
    p.showDeviceDetail (indexOf ("Halden"));
    EXPECT_EQ (line(), notAvailable);
    EXPECT_TRUE (previews.requests.isEmpty());

    // Two quick openings send one lookup; the answer fills the card and the cache.
    p.showDeviceDetail (indexOf ("Kem 27"));
    EXPECT_EQ (line(), checking);
    p.hideDeviceDetail();
    p.showDeviceDetail (indexOf ("Kem 27"));
    // The first opening put "kem27" among the pending lookups. Closing the card leaves it there,
    // so the second opening finds it and does not ask again.
    EXPECT_EQ (previews.requests, juce::StringArray { "synth/kem27" });
    previews.answer ("kem27", "2.1.0");
    EXPECT_EQ (line(), std::make_pair (juce::String ("2.1.0"), true));
    EXPECT_FALSE (p.pendingFirmwarePreviews.contains ("kem27"));

    // Reopening shows the cached version at once, without asking again.
    p.hideDeviceDetail();
    p.showDeviceDetail (indexOf ("Kem 27"));
    EXPECT_EQ (line(), std::make_pair (juce::String ("2.1.0"), true));
    EXPECT_EQ (previews.requests.size(), 1);

    // No answer within 30 s: not available, and the next opening asks again.
    p.showDeviceDetail (indexOf ("Orna"));
    EXPECT_EQ (line(), checking);
    // Stops one millisecond short of the limit, so that the next step lands exactly on 30000 ms.
    rig.clock.advance (29999);
    EXPECT_EQ (line(), checking);
    rig.clock.advance (1);
    EXPECT_EQ (line(), notAvailable);
    // A timeout is not cached, or the next opening would not ask. find() is used because
    // operator[] would itself add an empty entry.
    EXPECT_TRUE (p.firmwarePreviewCache.find ("orna") == p.firmwarePreviewCache.end());

    // A late answer still fills the open card; one for a closed card is only cached.
    previews.answer ("orna", "1.4");
    EXPECT_EQ (line(), std::make_pair (juce::String ("1.4"), true));
    p.hideDeviceDetail();
    // Replaces the cached 2.1.0, so a newer answer wins over an older one even with no card open.
    previews.answer ("kem27", "2.2.0");
    EXPECT_EQ (p.firmwarePreviewCache["kem27"], "2.2.0");

    // A failed lookup of the open model says so.
    p.firmwarePreviewCache.erase ("orna");
    p.showDeviceDetail (indexOf ("Orna"));
    // One request for "kem27", one for "orna" that ran into the time limit, and this new one.
    EXPECT_EQ (previews.requests.size(), 3);
    previews.answer ("orna", {});
    EXPECT_EQ (line(), notAvailable);
}

// With no service to ask the line answers at once; a pending answer from a service shows as such.
TEST_F (WelcomePageTest, FirmwareLineWaitsOnlyForAConfiguredService)
{
    struct Case { bool configured; juce::String text; int requests; };
    for (const auto& c : { Case { false, "Not available", 0 }, Case { true, "Checking...", 1 } })
    {
        previews.serviceConfigured = c.configured;
        // Both rounds share the stub, so the requests of the previous round are dropped before
        // counting.
        previews.requests.clear();
        // A new page for each round starts with no cached version and no pending lookup.
        auto& p = makePage();
        p.showDeviceDetail (indexOf ("Kem 27"));
        EXPECT_EQ (p.detailCard.firmwareText, c.text);
        EXPECT_EQ (previews.requests.size(), c.requests);
        EXPECT_EQ (p.pendingFirmwarePreviews.contains ("kem27"), c.configured);
    }

    // The cloud client knows whether it has a server.
    auto& cloud = *core->cloudClient;
    CloudFirmwarePreview fromCloud (cloud);
    cloud.setService ({});
    EXPECT_FALSE (fromCloud.canAsk());
    // Nothing is sent: having an address and credentials is enough for canAsk() to be true.
    cloud.setService ({ LocalCloudServer::refusingRootUrl(), LocalCloudServer::clientId, LocalCloudServer::clientSecret });
    EXPECT_TRUE (fromCloud.canAsk());
}

TEST_F (WelcomePageTest, FirmwareLineIsNotAvailableWithoutACloudClient)
{
    // Removed before the page is built, which here gets no stub and falls back to its own source
    // of previews.
    core->cloudClient = nullptr;
    page = std::make_unique<WelcomePage> (core->deviceList.size());
    page->showDeviceDetail (indexOf ("Kem 27"));
    EXPECT_EQ (page->detailCard.firmwareText, "Not available");
}

TEST_F (WelcomePageTest, ConnectedDevicesReplaceTheBrowserAndRebuildOnlyWhenTheirNamesChange)
{
    auto& p = makePage();
    ChangeCounter changes (p);
    p.startCarousel();
    // Leaves a card open, to see that an arriving device closes it.
    p.showDeviceDetail (0);

    plugPort ("Kem 27", "20-0");
    // The page passes each core message on to its own listeners, so one announcement gives one
    // delivery.
    EXPECT_EQ (changes.deliveriesAfter ([this] { announceCoreChange(); }), 1);
    EXPECT_FALSE (p.detailCard.isVisible());
    EXPECT_FALSE (p.slideA.isVisible() || p.hintLabel.isVisible() || p.isTimerRunning());
    EXPECT_TRUE (p.connectedImage.isVisible() && p.connectedNameLabel.isVisible());
    EXPECT_EQ (p.connectedNameLabel.getText(), "Kem 27");
    EXPECT_TRUE (p.deviceRows.isEmpty());

    plugPort ("Halden", "21-0");
    announceCoreChange();
    // One device is shown as a large picture with its name; from two on there are rows instead.
    ASSERT_EQ (p.deviceRows.size(), 2);
    EXPECT_FALSE (p.connectedImage.isVisible());
    EXPECT_TRUE (p.rowsViewport.isVisible());
    // Each row takes 160: a gap of 10 and a height of 150. Two rows make 320.
    EXPECT_EQ (p.rowsContent.getHeight(), 320);
    EXPECT_EQ (p.deviceRows[0]->deviceName, "Kem 27");
    EXPECT_EQ (p.deviceRows[1]->deviceIndex, 1);
    EXPECT_EQ (p.deviceRows[0]->getBounds(), juce::Rectangle<int> (10, 10, 940, 150));

    // The same devices again: nothing is rebuilt, but the message is still passed on.
    auto* firstRow = p.deviceRows[0];
    EXPECT_EQ (changes.deliveriesAfter ([this] { announceCoreChange(); }), 1);
    // The same pointer means the row itself was kept, not replaced by an equal one.
    EXPECT_EQ (p.deviceRows[0], firstRow);

    std::vector<int> connects;
    p.onConnectRequested = [&] (int index) { connects.push_back (index); };
    // Called directly with the row's own button; the page must report the index of that row, not
    // of the first.
    p.deviceRows[1]->buttonClicked (&p.deviceRows[1]->connectButton);
    EXPECT_EQ (connects, std::vector<int> { 1 });
}

TEST_F (WelcomePageTest, FiveDevicesScrollBelowTheOverlays)
{
    auto& p = makePage();
    // Ports "20-0" to "24-0" carry the same model, and each still gets its own row.
    for (int i = 0; i < 5; ++i)
        plugPort ("Kem 27", juce::String (20 + i) + "-0");
    announceCoreChange();

    EXPECT_EQ (p.deviceRows.size(), 5);
    // 5 x 160 is 800, more than the page's height of 600, so the rows have to scroll.
    EXPECT_EQ (p.rowsContent.getHeight(), 800);
    // A higher child index is nearer the front: rows, then the panel button, then the detail card.
    EXPECT_GT (p.getIndexOfChildComponent (&p.sidePanelButton), p.getIndexOfChildComponent (&p.rowsViewport));
    EXPECT_GT (p.getIndexOfChildComponent (&p.detailCard), p.getIndexOfChildComponent (&p.sidePanelButton));
}

TEST_F (WelcomePageTest, OverlaysAlreadyInFrontAreLeftWhereTheyAre)
{
    auto& p = makePage();
    p.setVisible (true);
    juce::Component button, tip;
    button.setBounds (400, 300, 160, 40);
    p.addAndMakeVisible (button);
    // Stands for a component that stays above even the overlays, which is why it is expected last
    // below.
    tip.setAlwaysOnTop (true);
    p.addChildComponent (tip);
    // The first call may still move things; the recorded one after it must find the order right.
    p.bringOverlaysToFront();

    // Moving the overlays repaints the page under their scrims; in order they are not moved.
    auto* recorder = new WidgetTestSupport::RepaintRecorder();
    // The page takes ownership of the recorder, so it is created with plain new, and setting
    // nullptr at the end deletes it.
    p.setCachedComponentImage (recorder);
    recorder->whole = false;
    p.bringOverlaysToFront();
    EXPECT_TRUE (recorder->areas.isEmpty());
    EXPECT_FALSE (recorder->whole);

    // What the window puts above them goes behind them instead, repainting only where it lies.
    button.toFront (false);
    // Cleared after toFront(), whose own repaint would otherwise be counted as well.
    recorder->areas.clear();
    p.bringOverlaysToFront();
    EXPECT_EQ (recorder->areas.getBounds(), button.getBounds());
    EXPECT_FALSE (recorder->whole);
    const int count = p.getNumChildComponents();
    EXPECT_EQ (p.getChildComponent (count - 1), &tip);
    EXPECT_EQ (p.getChildComponent (count - 2), &p.detailCard);
    // The tip is last, and the five children from the panel button to the detail card fill the
    // places count - 6 to count - 2.
    EXPECT_EQ (p.getChildComponent (count - 6), &p.sidePanelButton);
    EXPECT_LT (p.getIndexOfChildComponent (&button), p.getIndexOfChildComponent (&p.sidePanelButton));
    p.setCachedComponentImage (nullptr);
    p.removeChildComponent (&button);
    p.removeChildComponent (&tip);
}

TEST_F (WelcomePageTest, SerialDevicesFollowTheMidiDevices)
{
    auto& p = makePage();
    addSerialPort (temp, "ttyACM0", "0100");
    // The port has to exist before the poll, and the poll has to come before the announcement, for
    // the page to find the device.
    core->uartMonitor->poll();
    plugPort ("Halden", "20-0");
    announceCoreChange();

    ASSERT_EQ (p.deviceRows.size(), 2);
    // The MIDI device comes first although it was plugged in later; the serial device takes the
    // next index, 1.
    EXPECT_EQ (p.deviceRows[0]->deviceName, "Halden");
    EXPECT_EQ (p.deviceRows[1]->deviceName, "Nova Boot");
    EXPECT_EQ (p.deviceRows[1]->deviceIndex, 1);
    EXPECT_EQ (p.deviceRows[1]->picture.getImage().getWidth(), 160); // no registry picture: the gear
}

TEST_F (WelcomePageTest, UnpluggingReturnsToTheBrowserInTheChosenMode)
{
    auto& p = makePage();
    p.startCarousel();
    // Moves on to the second model, so that "1 / 3" after unplugging proves a restart.
    p.timerCallback();
    plugPort ("Kem 27", "20-0");
    announceCoreChange();

    rig.ports.removePort ("20-0");
    announceCoreChange();
    EXPECT_FALSE (p.connectedImage.isVisible());
    EXPECT_TRUE (p.slideA.isVisible() && p.hintLabel.isVisible() && p.isTimerRunning());
    EXPECT_EQ (p.counterLabel.getText(), "1 / 3"); // from the first model again

    plugPort ("Kem 27", "20-0");
    announceCoreChange();
    p.setDisplayMode (1); // only stored while a device is present
    EXPECT_FALSE (p.grid.isVisible());
    rig.ports.removePort ("20-0");
    announceCoreChange();
    EXPECT_TRUE (p.grid.isVisible());
    EXPECT_FALSE (p.isTimerRunning());
}

TEST_F (WelcomePageTest, TheCarouselTickFindsDevicesToo)
{
    auto& p = makePage();
    p.startCarousel();
    plugPort ("Kem 27", "20-0");
    // No core change is announced here; the tick itself looks for devices.
    p.timerCallback();
    EXPECT_TRUE (p.connectedImage.isVisible());
    EXPECT_FALSE (p.isTimerRunning());
}

TEST_F (WelcomePageTest, CoreMessagesAreIgnoredDuringAFirmwareUpdate)
{
    // Opening a demo of a model with an "Update" function gives the core the update controller
    // needed here.
    ASSERT_TRUE (core->gotoDemoDeviceByName ("Halden"));
    ASSERT_NE (core->updateController, nullptr);
    // Sets the flag by hand; no update is run.
    core->updateController->updating = true;

    auto& p = makePage();
    ChangeCounter changes (p);
    plugPort ("Kem 27", "20-0");
    EXPECT_EQ (changes.deliveriesAfter ([this] { announceCoreChange(); }), 0);
    EXPECT_FALSE (p.connectedImage.isVisible());
    core->updateController->updating = false;
}

TEST_F (WelcomePageTest, SidePanelSlidesInAndHidesAfterItsCloseAnimation)
{
    auto& p = makePage();
    EXPECT_FALSE (p.sidePanel.isVisible());
    // Closed, the panel waits just outside the right edge: it starts at x 960 on a page 960 wide.
    EXPECT_EQ (p.sidePanel.getBounds(), juce::Rectangle<int> (960, 0, 300, 600));
    EXPECT_EQ (p.sidePanelButton.getBounds(), juce::Rectangle<int> (920, 12, 24, 24));

    p.sidePanelButton.onClick();
    EXPECT_TRUE (p.sidePanelOpen && p.sidePanel.isVisible() && p.sidePanelScrim.isVisible());
    EXPECT_EQ (p.displayModeSelector.getParentComponent(), &p.sidePanel.itemColumn);
    EXPECT_TRUE (p.displayModeSelector.firstButton.getToggleState());

    p.sidePanelScrim.onClick();
    // The panel must stay visible while it slides out; it is hidden at 280 ms, which is 279 + 1.
    rig.clock.advance (279);
    EXPECT_TRUE (p.sidePanel.isVisible());
    rig.clock.advance (1);
    EXPECT_FALSE (p.sidePanel.isVisible() || p.sidePanelScrim.isVisible());

    // Reopened within 280 ms: the delayed hide leaves it alone.
    p.setSidePanelOpen (true);
    p.sidePanel.onClose();
    rig.clock.advance (100);
    p.setSidePanelOpen (true);
    // Now 600 ms after the close, well past the moment at which its delayed hide was due.
    rig.clock.advance (500);
    EXPECT_TRUE (p.sidePanel.isVisible() && p.sidePanelScrim.isVisible());
}

TEST_F (WelcomePageTest, WithoutARegistryThePageIsEmptyButWhole)
{
    CoreController::deleteInstance();
    // The old instance is gone, so the fixture's pointer has to be fetched again before anything
    // uses it.
    core = CoreController::getInstance(); // never initialised
    page = std::make_unique<WelcomePage> (0, &previews);
    EXPECT_TRUE (page->introImagePaths.isEmpty());
    EXPECT_EQ (page->counterLabel.getText(), "0 / 0");
    EXPECT_TRUE (page->slideNameLabel.getText().isEmpty());
    page->startCarousel();
    EXPECT_FALSE (page->isTimerRunning());
    page->showDeviceDetail (0);
    EXPECT_FALSE (page->detailCard.isVisible());
    // No expectation follows: with no models the tick simply has to return.
    page->timerCallback();
}
