#include <functional>

#include "librarian/LibrarianPanel.h"
#include "librarian/LibrarianTableFileFixture.h"
#include "librarian/LibrarianTableHeader.h"
#include "librarian/LibrarianYF35Panel.h"

/** Every button and menu item of the librarian pages answers: it does its work, or a box says
    why not. */
class LibrarianPagesAnswerTest : public LibrarianTableFileFixture
{
protected:
    using Action = std::function<void (LibrarianPanel&)>;

    static Action click (juce::TextButton& (LibrarianPanel::*button)())
    {
        return [button] (LibrarianPanel& page) { (page.*button)().triggerClick(); };
    }

    /** A header menu item of a column, as the menu's result reaches the header. */
    static Action headerItem (int itemId, int column)
    {
        return [itemId, column] (LibrarianPanel& page)
        {
            auto* header = dynamic_cast<LibrarianTableHeader*> (&page.getTable().getListBox().getHeader());
            ASSERT_NE (header, nullptr);
            header->reactToMenuItem (itemId, column);
        };
    }

    static Action presetMenuItem (int itemId, int slot)
    {
        return [itemId, slot] (LibrarianPanel& page) { page.getTable().handlePresetMenuResult (itemId, slot, { slot }); };
    }

    juce::StringArray run (LibrarianPanel& page, const Action& action)
    {
        dialogs.requests.clear();
        action (page);
        rig.settle();
        juce::StringArray told;
        for (auto& request : dialogs.requests)
            told.add (request.title + ": " + request.text);
        return told;
    }

    static juce::String demoRefusal (const juce::String& feature, const juce::String& model)
    {
        return "Not available in demo: " + feature + " needs a connected " + model + ". Connect the device to use this feature.";
    }
};

TEST_F (LibrarianPagesAnswerTest, InDemoEveryButtonAndMenuItemSaysWhyItCannotAct)
{
    using P = LibrarianPanel;
    constexpr int bankA = LibrarianTable::bankAColumn, bankD = LibrarianTable::bankDColumn, all = LibrarianTable::numberColumn;
    const struct
    {
        const char* what;
        Action action;
        const char* feature;
    } cases[] = {
        { "Reload", click (&P::getReloadButton), "Reloading patch names" },
        { "Save to Device", click (&P::getSaveButton), "Save to Device" },
        // Every bank is empty in demo mode: the demo is the reason, not the empty bank.
        { "Export Bank A as Single File (.vmpreset)", headerItem (1, bankA), "Preset export" },
        { "Export Bank D as Single File (.syx)", headerItem (101, bankD), "Preset export" },
        { "Export Bank A as Individual Files (.vmpreset)", headerItem (12, bankA), "Preset export" },
        { "Export Bank D as Individual Files (.syx)", headerItem (112, bankD), "Preset export" },
        { "Import into Bank A...", headerItem (2, bankA), "Bank import" },
        { "Backup All Patches as Single File", headerItem (10, all), "Preset export" },
        { "Backup All Patches as Individual Files", headerItem (113, all), "Preset export" },
        { "Restore All Patches...", headerItem (11, all), "Restore All" },
        { "Import Preset(s)...", presetMenuItem (2, 7), "Preset import" },
    };
    for (auto* model : { "QV-Lo 27", "Kem 27" })
    {
        registerModels();
        ASSERT_TRUE (core->gotoDemoDeviceByName (model));
        rig.settle();
        LibrarianPanel page;
        for (auto& c : cases)
        {
            SCOPED_TRACE (juce::String (model) + ": " + c.what);
            EXPECT_EQ (run (page, c.action), juce::StringArray (demoRefusal (c.feature, model)));
        }
        EXPECT_TRUE (chooser.requests.empty());
    }
}

TEST_F (LibrarianPagesAnswerTest, ConnectedAnExportWithNothingToExportSaysSo)
{
    open ("QV-Lo 27");
    for (int slot = 0; slot < librarian->patchNamesQVLO.size(); ++slot)
        librarian->patchNamesQVLO.set (slot, "                ");
    LibrarianPanel page;

    const juce::String noBank ("Nothing to Export: Bank B has no presets to export (every slot is empty).");
    const juce::String noBackup ("Nothing to Export: The device has no presets to back up (every slot is empty).");
    const struct
    {
        const char* what;
        Action action;
        juce::String told;
    } cases[] = {
        { "Export Bank B as Single File", headerItem (1, LibrarianTable::bankAColumn + 1), noBank },
        { "Export Bank B as Individual Files", headerItem (112, LibrarianTable::bankAColumn + 1), noBank },
        { "Backup All Patches as Single File", headerItem (110, LibrarianTable::numberColumn), noBackup },
        { "Backup All Patches as Individual Files", headerItem (13, LibrarianTable::numberColumn), noBackup },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (run (page, c.action), juce::StringArray (c.told));
    }
    EXPECT_TRUE (chooser.requests.empty());
    EXPECT_FALSE (librarian->busy);
}

TEST_F (LibrarianPagesAnswerTest, TheYf35NamePageAnswersWithItsNoticesInDemoAndConnected)
{
    // These two buttons exchange nothing with the instrument in either mode; each shows its box.
    registerModels();
    for (bool demo : { true, false })
    {
        SCOPED_TRACE (demo ? "demo" : "connected");
        core->demoMode = demo;
        LibrarianYF35Panel page;
        dialogs.requests.clear();
        page.getSaveButton().triggerClick();
        page.getReloadButton().triggerClick();
        rig.settle();
        ASSERT_EQ (dialogs.requests.size(), 2u);
        EXPECT_EQ (dialogs.requests[0].title + ": " + dialogs.requests[0].text, "A: B");
        EXPECT_EQ (dialogs.requests[0].buttons, juce::StringArray ("C"));
        EXPECT_EQ (dialogs.requests[1].title + ": " + dialogs.requests[1].text, "D: E");
        EXPECT_EQ (dialogs.requests[1].buttons, juce::StringArray ("F"));
    }
}
