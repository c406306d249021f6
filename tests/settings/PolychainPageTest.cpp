/*
 * Opens the poly chain page in the main component over a simulated instrument and checks what its
 * controls show and send. Opening the page asks the instrument for its mode; the replies change
 * the core's polychainController, and the page follows that state. A choice in one box can change
 * the list of another, and the buttons start timed sequences, so the clock is advanced before the
 * end state is checked.
 */
#include "settings/PolyChainPanel.h"

#include "app/MainComponent.h"
#include "settings/PolychainController.h"
#include "support/SimulatedCoreFixture.h"
#include "support/SimulatedPolyChain.h"

/** The poly chain page of a connected model, opened through the main component. */
class PolychainPageTest : public SimulatedCoreFixture
{
protected:
    // The instrument is set up before connect() so that there is something to connect to, and the
    // main component is built on the connected core. The log is cleared last, so a test starts
    // without the messages sent while connecting.
    void SetUp() override
    {
        writeModel ("chain", R"({"devices":[{"devicename":"NV-6000","protocol":3,"modelid":["00","01","46"]}],"functions":[{"name":"PolyChain"}]})");
        load();
        instrument = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("NV-6000"));
        chain = std::make_unique<SimulatedPolyChain> (*instrument);
        ASSERT_TRUE (connect());
        main = std::make_unique<MainComponent>();
        chain->log.clear();
    }

    // The main component goes first, while the core still exists. chain was built on *instrument,
    // so it is destroyed before it.
    void TearDown() override
    {
        main.reset();
        SimulatedCoreFixture::TearDown();
        chain.reset();
        instrument.reset();
    }

    PolyChainPanel& page() { return *main->polyChainPanel; }
    juce::ComboBox& box (const char* id) { return *page().find<juce::ComboBox> (id); }
    juce::Button& button (const char* id) { return *page().find<juce::Button> (id); }
    PolychainController& controller() { return *core->polychainController; }

    std::unique_ptr<SimulatedInstrument> instrument;
    std::unique_ptr<SimulatedPolyChain> chain;
    std::unique_ptr<MainComponent> main;
};

TEST_F (PolychainPageTest, OpeningThePageShowsTheStateThenAsksForTheMode)
{
    chain->total = 4;
    main->navigate ("polychain_bt_id");
    EXPECT_TRUE (page().isVisible());
    // The page was refreshed before the query left.
    EXPECT_EQ (box ("total_device").getNumItems(), 15);
    ASSERT_FALSE (chain->log.empty());
    EXPECT_EQ (chain->log[0].packet, 0x02);

    // This covers two round trips: the mode reply, then the reply to the settings query that it
    // brings, which carries the count.
    rig.advance (10);
    EXPECT_TRUE (controller().settingsReady);
    EXPECT_EQ (box ("total_device").getText(), "  4");
    EXPECT_TRUE (button ("enable").isEnabled());
    EXPECT_FALSE (button ("disable").isEnabled());
    EXPECT_TRUE (box ("total_device").isEnabled());
}

TEST_F (PolychainPageTest, MonoShowsItsIndexAndPriority)
{
    main->navigate ("polychain_bt_id");
    rig.advance (10);
    EXPECT_FALSE (box ("mono_index").isVisible());
    EXPECT_FALSE (box ("priority").isVisible());
    EXPECT_FALSE (page().find<juce::Label> ("label_priority")->isVisible());

    box ("voice_mode").setSelectedItemIndex (1, juce::sendNotificationSync);
    rig.settle();
    EXPECT_EQ (controller().voiceModeName, "Mono");
    EXPECT_TRUE (box ("mono_index").isVisible());
    EXPECT_TRUE (box ("priority").isVisible());
    EXPECT_TRUE (page().find<juce::Label> ("label_priority")->isVisible());

    // The mono list follows the device count.
    box ("total_device").setSelectedItemIndex (3, juce::sendNotificationSync);
    rig.settle();
    // Position 3 in a list that starts at 2 means five units, hence five mono entries.
    EXPECT_EQ (box ("mono_index").getNumItems(), 5);

    box ("voice_mode").setSelectedItemIndex (2, juce::sendNotificationSync);
    rig.settle();
    // Unison-2 counts in pairs, so 2 to 16 units make 8 entries.
    EXPECT_EQ (box ("total_device").getNumItems(), 8);
    EXPECT_FALSE (box ("mono_index").isVisible());
}

TEST_F (PolychainPageTest, TheButtonsRunTheSequencesAndLockTheChoices)
{
    main->navigate ("polychain_bt_id");
    rig.advance (10);
    chain->log.clear();

    button ("enable").triggerClick();
    rig.settle();
    ASSERT_FALSE (chain->log.empty());
    EXPECT_EQ (chain->log[0].packet, 0x03);
    // The controls lock as soon as the sequence starts, not when the instrument confirms it. The
    // closing query comes at 1200 ms, within the 1300 ms advanced below.
    EXPECT_FALSE (button ("enable").isEnabled());
    EXPECT_TRUE (button ("disable").isEnabled());
    EXPECT_FALSE (box ("total_device").isEnabled());

    rig.advance (1300);
    EXPECT_TRUE (controller().chainEnabled);
    EXPECT_FALSE (box ("voice_mode").isEnabled());

    button ("disable").triggerClick();
    // Disabling ends with its query at 500 ms, so 600 ms covers the reply as well.
    rig.advance (600);
    EXPECT_FALSE (controller().chainEnabled);
    EXPECT_TRUE (button ("enable").isEnabled());
    EXPECT_TRUE (box ("voice_mode").isEnabled());
}

TEST_F (PolychainPageTest, TheWiringPictureSitsOnALightCard)
{
    auto* diagram = page().find<juce::ImageComponent> ("diagram");
    ASSERT_NE (diagram, nullptr);
    EXPECT_EQ (diagram->getHeight(), 280);
    EXPECT_GE (diagram->getWidth(), 560);
    const auto image = diagram->getImage();
    // 709 x 278 with a border of 18 on every side.
    EXPECT_EQ (image.getWidth(), 745);
    EXPECT_EQ (image.getHeight(), 314);
    // The border is opaque at the middle of the top edge and clear in the corner, so the card is
    // filled but its corners are cut away.
    EXPECT_EQ (image.getPixelAt (image.getWidth() / 2, 2).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
}
