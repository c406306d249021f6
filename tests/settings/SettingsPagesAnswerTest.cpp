/*
 * Opens one settings page at a time on a simulated core, clicks its buttons and compares the
 * dialog texts that come back. The core must first be put on a model, in demo or connected to a
 * simulated instrument, because open() builds the page from the core's current state. find() and
 * collectButtons() then search that page, and click() turns the recorded dialog requests into
 * "title: text" strings. Two tests use fixed tables of expected answers, and one walks through the
 * pages of the whole device list.
 */
#include "support/SimulatedCoreFixture.h"

#include <functional>

#include "settings/CalibrationPanel.h"
#include "settings/GeneralPanel.h"
#include "settings/PatchSettingsPanel.h"
#include "settings/PolyChainPanel.h"
#include "settings/PresetController.h"
#include "settings/PresetPanel.h"
#include "settings/SettingRow.h"
#include "support/RecordingFileChooserSink.h"

namespace
{
enum class Page
{
    general,
    patch,
    polyChain,
    calibration,
    presetWindow
};

const char* pageName (Page page)
{
    switch (page)
    {
        case Page::general:      return "global settings";
        case Page::patch:        return "patch settings";
        case Page::polyChain:    return "poly chain";
        case Page::calibration:  return "calibration";
        case Page::presetWindow: return "preset window";
    }
    return "";
}

// Walks the tree depth first and adds a button before its descendants. Buttons are searched as
// well, since they can have children of their own; the parent passed in is not added.
void collectButtons (juce::Component& parent, juce::Array<juce::Button*>& found)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* button = dynamic_cast<juce::Button*> (child))
            found.add (button);
        collectButtons (*child, found);
    }
}

/** The buttons that edit a value on the page (a step, a choice, a switch, the help icon): they
    answer with the value they show, not with a message. */
bool editsAValue (juce::Button& button)
{
    // A button that is not a TextButton, such as a toggle, counts as a value editor whatever its
    // text. Among text buttons, the four step signs and the note reset of two row types are exempt
    // from having to answer.
    static const juce::StringArray steps { "+", "-", "<", ">" };
    // The split and zero-volt rows' button puts their default note back into their list.
    constexpr int splitRow = 83, zeroVoltRow = 84;
    // The cast gives null for a button outside a SettingRow or without a parent, which the next
    // line checks before reading controlType.
    auto* row = dynamic_cast<SettingRow*> (button.getParentComponent());
    const bool resetsANote = row != nullptr && (row->controlType == splitRow || row->controlType == zeroVoltRow);
    return dynamic_cast<juce::TextButton*> (&button) == nullptr || steps.contains (button.getButtonText()) || resetsANote;
}
/** A button of a model's page, and the message it answers with. */
struct ToldCase
{
    const char* model;
    Page page;
    const char* button;
    juce::String told;
};
} // namespace

/** Every button of the settings pages of the shipped models answers: it does its work, or a
    message says why not. */
class SettingsPagesAnswerTest : public SimulatedCoreFixture
{
protected:
    void SetUp() override
    {
        loadShipped();
        ASSERT_FALSE (core->deviceList.isEmpty());
    }

    // The page and the instrument go before the base fixture is torn down: PresetPanel was given a
    // raw pointer to a controller the core owns, and the instrument was built on the rig's ports.
    void TearDown() override
    {
        page.reset();
        instrument.reset();
        SimulatedCoreFixture::TearDown();
    }

    juce::Component& open (Page which)
    {
        // The old page is destroyed first. Assigning straight from make_unique would build the new
        // page while the old one was still alive.
        page.reset();
        switch (which)
        {
            case Page::general:      page = std::make_unique<GeneralPanel>(); break;
            case Page::patch:        page = std::make_unique<PatchSettingsPanel>(); break;
            case Page::polyChain:    page = std::make_unique<PolyChainPanel>(); break;
            case Page::calibration:  page = std::make_unique<CalibrationPanel>(); break;
            case Page::presetWindow: page = std::make_unique<PresetPanel> (core->presetController.get()); break;
        }
        rig.settle(); // lists whose first choice arrives asynchronously
        // Showing these pages refreshes them from their controllers first, as the main window does.
        if (auto* calibration = dynamic_cast<CalibrationPanel*> (page.get()))
            calibration->updateUIStatus();
        if (auto* chain = dynamic_cast<PolyChainPanel*> (page.get()))
            chain->updateUIStatus();
        return *page;
    }

    /** The pages the model has, as the main window builds them. */
    std::vector<Page> pagesOf (const juce::String& model)
    {
        std::vector<Page> pages;
        // The controllers have unrelated types and just their presence matters, so each getter
        // returns a void pointer. The lambdas capture nothing, which lets them convert to plain
        // function pointers.
        const std::pair<void* (*) (CoreController&), Page> controllers[] = {
            { [] (CoreController& c) -> void* { return c.generalController.get(); }, Page::general },
            { [] (CoreController& c) -> void* { return c.patchSettingsController.get(); }, Page::patch },
            { [] (CoreController& c) -> void* { return c.polychainController.get(); }, Page::polyChain },
            { [] (CoreController& c) -> void* { return c.calibrationController.get(); }, Page::calibration },
            { [] (CoreController& c) -> void* { return c.presetController.get(); }, Page::presetWindow },
        };
        juce::ignoreUnused (model);
        // The result follows the core's current controllers, so the model must have been entered
        // before this is called.
        for (auto& [controller, which] : controllers)
            if (controller (*core) != nullptr)
                pages.push_back (which);
        return pages;
    }

    // A label may match the shown text, the component ID or the name, and the first match in tree
    // order wins. The result is null when nothing matches, and a page must be open.
    juce::Button* find (const juce::String& label)
    {
        juce::Array<juce::Button*> buttons;
        collectButtons (*page, buttons);
        for (auto* button : buttons)
            if (button->getButtonText() == label || button->getComponentID() == label || button->getName() == label)
                return button;
        return nullptr;
    }

    /** Clicks through the framework's click path and lets what follows run. */
    juce::StringArray click (juce::Button& button)
    {
        // Dialogs left from earlier steps are dropped, so the result holds what this click caused.
        // An empty result means that no dialog was requested. The requests stay in the sink
        // afterwards, so a caller can still answer them.
        dialogs.requests.clear();
        button.triggerClick();
        rig.settle();
        juce::StringArray told;
        for (auto& request : dialogs.requests)
            told.add (request.title + ": " + request.text);
        return told;
    }

    // The instrument is put on the ports before the core connects, so that there is something to
    // find. The base call is qualified because this overload hides it. Clearing both records last
    // keeps the traffic and dialogs of connecting out of the later checks.
    void connect (const juce::String& model)
    {
        instrument = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName (model));
        ASSERT_TRUE (SimulatedCoreFixture::connect());
        dialogs.requests.clear();
        instrument->received.clear();
    }

    // Gives the text in the form click() returns, with the dialog title before the colon.
    // "Calibration" and "ORNA" give "Not available in demo: Calibration needs a connected ORNA."
    // followed by the advice to connect.
    static juce::String demoRefusal (const juce::String& feature, const juce::String& model)
    {
        return "Not available in demo: " + feature + " needs a connected " + model + ". Connect the device to use this feature.";
    }

    RecordingFileChooserSink files;
    std::unique_ptr<juce::Component> page;
    std::unique_ptr<SimulatedInstrument> instrument;
};

TEST_F (SettingsPagesAnswerTest, InDemoEachButtonSaysWhyItCannotAct)
{
    const auto notInWindow = [] (const char* action)
    { return "Not Available: " + juce::String (action) + " is not available in the preset window."; };
    const ToldCase cases[] = {
        { "Kem 27", Page::patch, "Save", demoRefusal ("Saving the patch", "Kem 27") },
        { "Kem 27", Page::patch, "Reload", demoRefusal ("Reloading patch parameters", "Kem 27") },
        { "ORNA", Page::calibration, "VCA/VCF", demoRefusal ("Calibration", "ORNA") },
        { "ORNA", Page::calibration, "CV-Input", demoRefusal ("Calibration", "ORNA") },
        { "ORNA", Page::calibration, "Mod Wheel", demoRefusal ("Calibration", "ORNA") },
        { "ORNA", Page::calibration, "Pitch Wheel", demoRefusal ("Calibration", "ORNA") },
        { "Lumo R", Page::calibration, "start", demoRefusal ("Calibration", "Lumo R") },
        { "5-QT", Page::general, "All Notes Off", demoRefusal ("All Notes Off", "5-QT") },
        { "5-QT", Page::general, "Restore Factory Settings", demoRefusal ("Factory reset", "5-QT") },
        { "5-QT", Page::polyChain, "enable", demoRefusal ("Poly chain", "5-QT") },
        { "QV-Lo 27", Page::presetWindow, "Import", notInWindow ("Import") },
        { "QV-Lo 27", Page::presetWindow, "Export", notInWindow ("Export") },
        { "QV-Lo 27", Page::presetWindow, "Copy", notInWindow ("Copy") },
        { "QV-Lo 27", Page::presetWindow, "Paste", notInWindow ("Paste") },
        { "Dump Synth 33", Page::general, "send_all_pattern", demoRefusal ("Dump transfer", "Dump Synth 33") },
        { "KEM 350", Page::general, "export", demoRefusal ("Preset export", "KEM 350") },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.model) + ", " + pageName (c.page) + ": " + c.button);
        ASSERT_TRUE (core->gotoDemoDeviceByName (c.model));
        open (c.page);
        auto* button = find (c.button);
        ASSERT_NE (button, nullptr);
        ASSERT_TRUE (button->isEnabled());
        // Comparing with a one-element array demands exactly one dialog, so a second message fails
        // as well. The next check makes sure that a refused import or export has not opened a file
        // chooser.
        EXPECT_EQ (click (*button), juce::StringArray (c.told));
        EXPECT_TRUE (files.requests.empty());
    }

    // The guided calibration claims no choice the device never heard of.
    ASSERT_TRUE (core->gotoDemoDeviceByName ("ORNA"));
    open (Page::calibration);
    click (*find ("Mod Wheel"));
    // The static_cast holds because open() has just built a CalibrationPanel. The refused click
    // must leave the status at "None" instead of naming the wheel.
    auto* status = dynamic_cast<juce::Label*> (static_cast<CalibrationPanel&> (*page).findControl ("status"));
    ASSERT_NE (status, nullptr);
    EXPECT_EQ (status->getText(), "Current calibration:None");
}

TEST_F (SettingsPagesAnswerTest, InDemoNoActionButtonOfAnyModelIsSilent)
{
    juce::StringArray models;
    for (auto& device : core->deviceList)
        models.addIfNotAlreadyThere (device.devicename);
    int walked = 0;
    for (auto& model : models)
    {
        ASSERT_TRUE (core->gotoDemoDeviceByName (model));
        for (auto which : pagesOf (model))
        {
            open (which);
            // The list holds plain pointers collected before the first click, so the loop relies
            // on the page keeping its buttons while they are clicked.
            juce::Array<juce::Button*> buttons;
            collectButtons (*page, buttons);
            for (auto* button : buttons)
            {
                // "Return" leaves the window, which this page is not shown in here.
                if (editsAValue (*button) || ! button->isEnabled() || button->getButtonText() == "Return")
                    continue;
                ++walked;
                const auto told = click (*button);
                EXPECT_FALSE (told.isEmpty()) << model << ", " << pageName (which) << ": \"" << button->getButtonText()
                                              << "\" answers nothing";
                // Answering one dialog may raise another, so this goes on until none is left; an
                // open question must not reach the next button.
                while (! dialogs.requests.empty())
                    dialogs.answer (1); // the second button: no, cancel
            }
        }
    }
    // Without this floor the test would also pass if the walk found no buttons at all.
    EXPECT_GT (walked, 80);
}

TEST_F (SettingsPagesAnswerTest, ConnectedAButtonThatCannotActYetSaysWhy)
{
    const ToldCase cases[] = {
        // The instrument has not answered the patch read: no slot to store into.
        { "Kem 27", Page::patch, "Save",
          "Patch Not Saved: The device has not reported which patch is current yet, so the patch cannot be saved. "
          "Press Reload, then Save again." },
        // The page's opening query has had no answer.
        { "5-QT", Page::polyChain, "enable",
          "Poly Chain Not Enabled: The device has not reported its poly chain settings yet. Check the connection, then open the page again." },
        { "NV-6000", Page::polyChain, "enable",
          "Poly Chain Not Enabled: The device has not reported its poly chain settings yet. Check the connection, then open the page again." },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.model) + ", " + pageName (c.page) + ": " + c.button);
        // The core lets go of the previous device before the instrument behind it is destroyed,
        // and settling lets pending work finish before the next model connects.
        core->disconnectMidiDevices (false);
        core->resetControllers();
        instrument.reset();
        rig.settle();
        connect (c.model);
        open (c.page);
        auto* button = find (c.button);
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (click (*button), juce::StringArray (c.told));
        // The record was emptied in connect(), so neither opening the page nor the refused click
        // may have sent anything to the instrument.
        EXPECT_EQ (instrument->received.size(), 0u);
    }
}
