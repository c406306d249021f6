/*
 * Operates the wave preset page through its own controls and checks what reaches the controller,
 * the instrument or the recorded dialogs. Each test calls open() first, which either connects a
 * simulated instrument or enters demo mode and then builds the page on top of that state.
 */
#include "support/SimulatedCoreFixture.h"

#include "wavetables/WavePresetController.h"
#include "wavetables/WavePresetPanel.h"

// Leaves connecting to the tests, unlike a fixture that connects in SetUp(), because one of them
// needs demo mode instead of a device.
class WavePresetPanelTest : public SimulatedCoreFixture
{
protected:
    void SetUp() override
    {
        writeModel ("orna", R"({"devices":[{"devicename":"ORNA","protocol":3,"modelid":["00","01","39"],"type":0}],
            "functions":[{"name":"WavePreset","type":0}]})");
        load();
    }

    // In demo mode synth stays null. The page comes last, after the core has settled on its
    // device.
    void open (bool demo)
    {
        if (demo)
            ASSERT_TRUE (core->gotoDemoDeviceByName ("ORNA"));
        else
        {
            synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("ORNA"));
            ASSERT_TRUE (connect());
        }
        page = std::make_unique<WavePresetPanel>();
        page->setSize (800, 600);
    }

    // The page is destroyed while the core and its controller still exist.
    void TearDown() override
    {
        page.reset();
        SimulatedCoreFixture::TearDown();
    }

    WavePresetController& controller() { return *core->wavePresetController; }

    std::unique_ptr<SimulatedInstrument> synth;
    std::unique_ptr<WavePresetPanel> page;
};

TEST_F (WavePresetPanelTest, OperationsEnableTheirBankAndNumberAndTheChoicesReachTheRequest)
{
    open (false);
    struct Case { int operation; bool bank, number; };
    // The order makes both boxes switch off and on again, and it ends with operation 0, where bank
    // and number both count, so that the request below carries the two choices.
    const Case cases[] = { { 4, false, false }, { 2, true, false }, { 1, true, true }, { 5, false, false }, { 0, true, true } };
    for (auto& c : cases)
    {
        page->receiveOperationBox.comboBox.setSelectedItemIndex (c.operation, juce::sendNotificationSync);
        EXPECT_EQ (page->receiveBankBox.comboBox.isEnabled(), c.bank) << c.operation;
        EXPECT_EQ (page->receivePresetBox.comboBox.isEnabled(), c.number) << c.operation;
        EXPECT_EQ (controller().receiveOperation, c.operation);
    }
    page->receiveBankBox.comboBox.setSelectedItemIndex (1, juce::sendNotificationSync);
    page->receivePresetBox.comboBox.setSelectedItemIndex (57, juce::sendNotificationSync);
    // Drops the messages from connecting, so that the first one left is the request.
    synth->received.clear();
    page->receiveButton.triggerClick();
    rig.settle();
    ASSERT_FALSE (synth->received.empty());
    const auto* request = synth->received[0].getRawData();
    EXPECT_EQ (request[9], 0x05);
    EXPECT_EQ (request[10], 0x01);
    // Item 57 of the number box arrives as 0x39.
    EXPECT_EQ (request[11], 0x39);
}

TEST_F (WavePresetPanelTest, TheNameKeepsSixteenPrintableCharacters)
{
    open (false);
    // The literal is split after \xa9, because a hex escape would otherwise go on into the letters
    // C to F. The accented letter and the tab are removed before the length is cut: of the 20
    // letters A to T, the 16 up to P remain.
    page->presetNameBox.editor.setText (juce::CharPointer_UTF8 ("AB\xc3\xa9" "CDEFGHIJ\tKLMNOPQRST"), true);
    rig.settle();
    EXPECT_EQ (page->presetNameBox.editor.getText(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ (controller().presetName, "ABCDEFGHIJKLMNOP");
    page->presetNameBox.editor.setText ({}, true);
    rig.settle();
    EXPECT_EQ (controller().presetName, "");
}

// Both clicks have to end in a dialog naming their feature, with no transfer begun.
TEST_F (WavePresetPanelTest, DemoModeRefusesBothTransfers)
{
    open (true);
    page->receiveButton.triggerClick();
    page->sendButton.triggerClick();
    rig.settle();
    ASSERT_EQ (dialogs.requests.size(), 2u);
    for (auto& [request, feature] : { std::pair { dialogs.requests[0], "Receiving wave presets" }, std::pair { dialogs.requests[1], "Sending wave presets" } })
    {
        EXPECT_EQ (request.title, "Not available in demo");
        EXPECT_TRUE (request.text.startsWith (feature)) << request.text;
    }
    EXPECT_EQ (controller().transferMode, 0);
}
