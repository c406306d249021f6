/*
 * Opens the preset window from a main component in demo mode and checks its content, its way back
 * to the device window and its fixed size. open() picks the device and puts the main component in
 * a window; navigate() or gotoPresetWindow() then creates the preset window, which hides the
 * device window until the user returns. Button clicks are posted, so tests wait with pumpUntil()
 * before looking at results. The last test needs no window and drives PresetController directly.
 */
#include "settings/PresetWindow.h"

#include "app/MainComponent.h"
#include "settings/PresetController.h"
#include "settings/PresetPanel.h"
#include "settings/SettingRow.h"
#include "support/OnDisplay.h"
#include "support/RecordingGeneralController.h"
#include "support/SimulatedCoreFixture.h"
#include "support/XDisplay.h"

namespace
{
// A header and three parameters, the source of the count of 3 in the last test. The quoted
// "A,B,C,D" is one field despite its commas, and its four choices match the range 0 to 3.
const char* const presetTable = "cName,title,description,uigroup,uisubgroup,valueType,def,ds,min,max\n"
                                "bank,Preset Bank,,Preset,,enumerate,0,\"A,B,C,D\",0,3\n"
                                "number,Preset Number,,Preset,,numerate,0,,0,127\n"
                                "tone,Tone,,Voice,,numerate,0,,0,127\n";

// The functions text is pasted between the brackets as it stands, so it must be JSON objects
// separated by commas, without brackets of its own.
juce::String model (const char* name, const char* id, const char* functions)
{
    return juce::String (R"({"devices":[{"devicename":")") + name + R"(","protocol":3,"modelid":["00","01",")" + id
           + R"("]}],"functions":[)" + functions + "]}";
}

// The panel keeps buttons and rows in one list. The rows come out in panel order, so two results
// can be compared to see whether the rows were rebuilt.
juce::Array<SettingRow*> rowsOf (PresetPanel& panel)
{
    juce::Array<SettingRow*> rows;
    for (auto* c : panel.components)
        if (auto* row = dynamic_cast<SettingRow*> (c))
            rows.add (row);
    return rows;
}

juce::TextButton* buttonOf (PresetPanel& panel, const juce::String& text)
{
    for (auto* c : panel.components)
        if (auto* button = dynamic_cast<juce::TextButton*> (c); button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}
} // namespace

/** The preset window over a device window holding the main component, in demo mode. */
class PresetWindowTest : public SimulatedCoreFixture
{
protected:
    void SetUp() override
    {
        // The table path is relative to the model's own folder: p.csv is found as
        // Devices/q27/p.csv.
        writeModel ("q27", model ("Preset Synth", "50", R"({"name":"General","type":0},{"name":"Preset","type":0,"patchsettingspath":"p.csv"})"));
        temp.write ("Devices/q27/p.csv", presetTable);
        writeModel ("plain", model ("Plain Synth", "51", R"({"name":"General","type":0})"));
        load();
    }

    void open (const char* deviceName)
    {
        ASSERT_TRUE (core->gotoDemoDeviceByName (deviceName));
        main = std::make_unique<MainComponent>();
        deviceWindow = std::make_unique<juce::DocumentWindow> ("Device", juce::Colours::black, juce::DocumentWindow::allButtons);
        // The window does not own its content, so main stays with the fixture and must live longer
        // than deviceWindow.
        deviceWindow->setContentNonOwned (main.get(), true);
        deviceWindow->setVisible (true);
    }

    void TearDown() override
    {
        // Taken down from the outside in: the preset window held by main, then the device window
        // that shows main, then main itself, and the core last. main is null when a test never
        // called open().
        if (main != nullptr)
            main->presetWindow.reset();
        deviceWindow.reset();
        main.reset();
        SimulatedCoreFixture::TearDown();
    }

    // Valid only once the preset window has been created, since the result of the cast is
    // dereferenced.
    PresetPanel& panel() { return *dynamic_cast<PresetPanel*> (main->presetWindow->getContentComponent()); }

    std::unique_ptr<MainComponent> main;
    std::unique_ptr<juce::DocumentWindow> deviceWindow;
};

TEST_F (PresetWindowTest, OpensOnceAndEveryWayBackShowsTheDeviceWindow)
{
    // Without a display the test ends here and passes without checking anything.
    if (! OnDisplay::here())
        return;
    open ("Preset Synth");
    main->navigate ("preset_bt_id");
    ASSERT_NE (main->presetWindow, nullptr);
    EXPECT_EQ (main->presetWindow->getName(), "Preset");
    EXPECT_TRUE (main->presetWindow->isVisible());
    EXPECT_FALSE (deviceWindow->isVisible());

    // One row per row of the table, under the buttons.
    auto rows = rowsOf (panel());
    ASSERT_EQ (rows.size(), core->presetController->rows.size());
    ASSERT_FALSE (rows.isEmpty());
    for (auto* text : { "Return", "Import", "Export", "Copy", "Paste" })
        EXPECT_NE (buttonOf (panel(), text), nullptr) << text;
    // userArea leaves out taskbars and the like, and the panel must fill exactly that.
    const auto display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_EQ (panel().getWidth(), display.getWidth());
    EXPECT_EQ (panel().getHeight(), display.getHeight());
    EXPECT_GE (rows[0]->getY(), buttonOf (panel(), "Import")->getBottom());

    // The click is handled later by the message loop, so the test waits for the device window to
    // come back.
    buttonOf (panel(), "Return")->triggerClick();
    ASSERT_TRUE (OnDisplay::pumpUntil ([this] { return deviceWindow->isVisible(); }));
    EXPECT_FALSE (main->presetWindow->isVisible());

    // The second opening shows the same window and rows.
    auto* window = main->presetWindow.get();
    main->navigate ("preset_bt_id");
    EXPECT_EQ (main->presetWindow.get(), window);
    EXPECT_EQ (rowsOf (panel()), rows);
    EXPECT_TRUE (window->isVisible());
    EXPECT_FALSE (deviceWindow->isVisible());

    // Called directly rather than posted, so both windows can be checked at once.
    window->closeButtonPressed();
    EXPECT_FALSE (window->isVisible());
    EXPECT_TRUE (deviceWindow->isVisible());
}

TEST_F (PresetWindowTest, TheFileAndClipboardButtonsChangeNothing)
{
    if (! OnDisplay::here())
        return;
    open ("Preset Synth");
    main->navigate ("preset_bt_id");
    // A copy, not a reference, so that it still holds the old values after the clicks.
    auto values = core->generalController->values;
    for (auto* text : { "Import", "Export", "Copy", "Paste" })
    {
        auto* button = buttonOf (panel(), text);
        ASSERT_NE (button, nullptr);
        // All four clicks are queued before any is handled; the messages must then come in the
        // same order.
        button->triggerClick();
    }
    // The clicks are posted: the answers come once they are handled.
    EXPECT_TRUE (OnDisplay::pumpUntil ([this] { return dialogs.requests.size() >= 4; }, 10000));
    EXPECT_TRUE (main->presetWindow->isVisible());
    EXPECT_EQ (core->generalController->values, values);
    juce::StringArray told;
    for (auto& request : dialogs.requests)
        told.add (request.title + ": " + request.text);
    EXPECT_EQ (told, juce::StringArray ({ "Not Available: Import is not available in the preset window.",
                                          "Not Available: Export is not available in the preset window.",
                                          "Not Available: Copy is not available in the preset window.",
                                          "Not Available: Paste is not available in the preset window." }));
}

TEST_F (PresetWindowTest, WithoutAPresetControllerTheWindowIsEmpty)
{
    if (! OnDisplay::here())
        return;
    open ("Plain Synth");
    // This model has only a General function, so there is no preset table to show. The window
    // still opens, and closing it still leads back to the device window.
    main->gotoPresetWindow();
    ASSERT_NE (main->presetWindow, nullptr);
    EXPECT_TRUE (panel().components.isEmpty());
    main->presetWindow->closeButtonPressed();
    EXPECT_TRUE (deviceWindow->isVisible());
}

TEST_F (PresetWindowTest, TheWindowManagerLearnsItsFixedSize)
{
    if (! OnDisplay::here())
        return;
    open ("Preset Synth");
    main->gotoPresetWindow();
    auto& window = *main->presetWindow;
    ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return window.isShowing(); }));
    window.repaint();
    window.getPeer()->performAnyPendingRepaintsNow(); // the first paint, which rewrites the hints
    const int width = window.getWidth(), height = window.getHeight();
    // Equal minimum and maximum hints are how an X11 window tells the window manager that it
    // cannot be resized.
    const auto hints = XDisplay::sizeHintsOf (window.getWindowHandle());
    EXPECT_EQ (hints.minimumWidth, width);
    EXPECT_EQ (hints.minimumHeight, height);
    EXPECT_EQ (hints.maximumWidth, width);
    EXPECT_EQ (hints.maximumHeight, height);

    // Sends the resize through X itself, so the window has to restore its own size. The component
    // and the X window are compared separately, since one could recover while the other stays at
    // 300 x 200.
    XDisplay::resizeFromOutside (window.getWindowHandle(), 300, 200);
    EXPECT_TRUE (OnDisplay::pumpUntil ([&]
    {
        const auto shown = XDisplay::sizeOf (window.getWindowHandle());
        return window.getWidth() == width && window.getHeight() == height && shown.width == width && shown.height == height;
    })) << "shrunk to " << window.getWidth() << " x " << window.getHeight();
}

TEST_F (PresetWindowTest, TheControllerLoadsItsTableOnlyForAPresetFunction)
{
    struct Case
    {
        const char* function;
        bool loads;
    };
    // Rows appear only when the function is named Preset and its path leads to a table that
    // exists; each other case breaks one of these conditions.
    const Case cases[] = {
        { R"({"name":"Preset","type":0,"patchsettingspath":"p.csv"})", true },
        { R"({"name":"Preset","type":0,"patchsettingspath":"missing.csv"})", false },
        { R"({"name":"Preset","type":0})", false },
        { R"({"name":"General","type":0,"patchsettingspath":"p.csv"})", false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.function);
        // Writes over the q27 model of SetUp(), whose p.csv stays in place, and loads again so the
        // core sees the new function.
        writeModel ("q27", model ("Preset Synth", "50", c.function));
        load();
        const auto name = juce::JSON::parse (c.function)["name"].toString();
        PresetController controller (*core->findFunction ("Preset Synth", name));
        controller.initialize();
        // Set in every case, even without a table: it tells that initialize() has run, not that
        // rows were found.
        EXPECT_TRUE (controller.loaded);
        EXPECT_EQ (controller.rows.isEmpty(), ! c.loads);
        EXPECT_EQ (controller.parameters.size(), c.loads ? 3 : 0);
    }
}
