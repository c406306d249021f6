/*
 * Feeds replies straight into a PolychainController, with no instrument connected, and checks the
 * lists and flags that result. A mode reply sets the chain on or off and settles a pending
 * command. A settings reply selects voice mode, count, mono index and priority, and rebuilds the
 * lists that depend on them.
 */
#include "settings/PolychainController.h"

#include "support/SimulatedCoreFixture.h"

class PolychainControllerTest : public SimulatedCoreFixture
{
protected:
    PolychainController& open (const char* deviceName)
    {
        writeModel ("m", juce::String (R"({"devices":[{"devicename":")") + deviceName
                             + R"(","protocol":3,"modelid":["00","01","46"]}],"functions":[{"name":"PolyChain"}]})");
        load();
        core->currentDeviceName = deviceName;
        polychain = std::make_unique<PolychainController> (*core->findFunction (deviceName, "PolyChain"));
        return *polychain;
    }

    std::unique_ptr<PolychainController> polychain;
};

TEST_F (PolychainControllerTest, ListsAtConstruction)
{
    auto& controller = open ("NV-6000");
    EXPECT_EQ (controller.voiceModeList, juce::StringArray ({ "Poly", "Mono", "Unison-2" }));
    EXPECT_EQ (controller.priorityList, juce::StringArray ({ "Low", "High", "Last" }));
    EXPECT_EQ (controller.voiceModeName, "Poly");
    ASSERT_EQ (controller.deviceCountList.size(), 15);
    EXPECT_EQ (controller.deviceCountList[0], "  2");
    EXPECT_EQ (controller.monoIndexList, juce::StringArray ({ "  1", "  2" }));

    // This open() destroys the first controller, so the reference above must not be used from here
    // on; the next check goes through polychain.
    EXPECT_EQ (open ("5-QT").voiceModeList, juce::StringArray ({ "Poly", "Mono", "Unison" }));
    EXPECT_EQ (polychain->voiceModeName, "Poly");
}

TEST_F (PolychainControllerTest, ModeRepliesAndChainSettings)
{
    auto& controller = open ("NV-6000");
    struct Case
    {
        int mode;
        bool enabled, ready, asksSettings;
    };
    // 0x21 reports the chain on and asks for nothing more, 0x20 reports it on and asks for the
    // settings, 0x00 reports it off and asks too. Off also clears settingsReady until the settings
    // have arrived.
    for (auto c : { Case { 0x21, true, true, false }, Case { 0x20, true, true, true }, Case { 0x00, false, false, true } })
    {
        SCOPED_TRACE (c.mode);
        controller.awaitingMode = true;
        controller.awaitingSettings = false;
        controller.commandPending = true;
        controller.updateOperationMode (c.mode);
        EXPECT_FALSE (controller.awaitingMode);
        EXPECT_FALSE (controller.commandPending);
        EXPECT_EQ (controller.chainEnabled, c.enabled);
        EXPECT_EQ (controller.settingsReady, c.ready);
        EXPECT_EQ (controller.awaitingSettings, c.asksSettings);
    }
    controller.commandPending = true;
    // An unknown mode confirms nothing, so the command stays pending.
    controller.updateOperationMode (0x05);
    EXPECT_TRUE (controller.commandPending);

    // Unison-2 counts pairs of units.
    controller.awaitingSettings = true;
    controller.updatePolyChain (3, 4, 0, 2);
    EXPECT_FALSE (controller.awaitingSettings);
    EXPECT_EQ (controller.voiceModeName, "Unison-2");
    EXPECT_EQ (controller.voiceModeIndex, 2);
    EXPECT_EQ (controller.deviceCountList[controller.totalDeviceIndex], "  6");
    EXPECT_EQ (controller.priority, 2);
    EXPECT_TRUE (controller.settingsReady);

    // Voice mode 3 is Mono. Four units give a mono list of four, and the reported index 3 counts
    // from 1, so it selects position 2.
    controller.updatePolyChain (4, 3, 3, 1);
    EXPECT_EQ (controller.voiceModeName, "Mono");
    EXPECT_EQ (controller.deviceCountList[controller.totalDeviceIndex], "  4");
    EXPECT_EQ (controller.monoIndexList.size(), 4);
    EXPECT_EQ (controller.monoIndex, 2);

    // An unknown voice mode empties the name, but the index becomes 0 and so remains a valid list
    // position.
    controller.updatePolyChain (4, 9, 0, 0);
    EXPECT_TRUE (controller.voiceModeName.isEmpty());
    EXPECT_EQ (controller.voiceModeIndex, 0);
}
