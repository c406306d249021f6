/*
 * Feeds input straight into the listener methods of the song-mode panels and checks what reaches
 * the model, the simulated device, the settings on disk and the file chooser. A test connects a
 * type first, which gives the controller its model and a known settings list, and then builds the
 * panel on it. Model changes travel back to the panel as change messages, so a test lets the rig
 * settle or advances its clock before it looks. Several tests clear the recorded dialogs, file
 * requests or received messages just before the step under test, so that only its own are counted.
 */
#include <algorithm>

#include "sequencer/SequencerFixture.h"

#include "app/MouseEvents.h"

#include "sequencer/SequnecerPanel_type10.h"
#include "sequencer/SequnecerPanel_type12.h"
#include "sequencer/SequnecerPanel_type7.h"
#include "sequencer/SequnecerPanel_type8.h"
#include "sequencer/Floatingkeyboard.h"
#include "sequencer/SequencerGroupCard.h"
#include "widgets/ValueBox.h"
#include "sequencer/SequencerMainContentGrid.h"
#include "sequencer/SequencerDrumRoll.h"
#include "sequencer/SequencerDrumTableGrid.h"
#include "sequencer/SequencerItemGrid.h"
#include "sequencer/SequencerTableHeader.h"
#include "sequencer/SequencerSettingsCard.h"
#include "support/SettingsOnDisk.h"
#include "widgets/WidgetParts.h"

namespace
{
/** A panel with the members the tests look at in reach. */
template <class Panel>
struct Probe : Panel
{
    using SongModePanel::cardsHeights;
    using SongModePanel::comboBoxes;
    using SongModePanel::nameEditor;
    using SongModePanel::settingsCards;
    using SongModePanel::settingsCardsCollapsed;
    using SongModePanel::songCard;
    using SongModePanel::songCardCollapsed;
    using SongModePanel::songCardHeights;
};

/** The page viewport of any song-mode panel. */
struct PageViewport : SongModePanel
{
    // The member pointer is named through the derived struct, which is how C++ grants access to a
    // protected member, yet it applies to any SongModePanel. No PageViewport object is ever made.
    static juce::Viewport& of (SongModePanel& panel) { return panel.*(&PageViewport::pageViewport); }
};

// Builds a connected model, a panel on it and short ways to its controls. The helpers look
// controls up by their id in the panel, so a renamed id shows up here as a null control.
class SongModePanelTest : public SequencerFixture
{
protected:
    using Panel = SongModePanel;

    // Replaces the settings that came with the connected type by eight fixed ones, so that the
    // rows and cards a test counts do not depend on the simulated device. Call it before
    // makePanel, since the tests expect the panel to show these settings.
    SequencerController& connectWithSettings (int type)
    {
        auto& sequencer = connectType (type);
        auto& settings = sequencer.sequencerFunction->settings;
        settings.clear();
        // Optional properties are left out rather than set empty: labels2 needs a non-empty string
        // and the range needs max above 0. "tempo" thus gets min 30 and max 300 but no labels2,
        // "metronome" gets labels2 but no range.
        auto add = [&settings] (const char* key, int subtype, const char* labels, const char* labels2, int min, int max) {
            Zandorvik::Setting s;
            s.type = key;
            s.title = juce::String (key).toUpperCase();
            s.subtype = subtype;
            s.properties.set ("labels", labels);
            if (*labels2 != 0)
                s.properties.set ("labels2", labels2);
            if (max > 0)
            {
                s.properties.set ("min", min);
                s.properties.set ("max", max);
            }
            settings.add (s);
        };
        add ("tempo", 2, "Song,Global,Pattern", "", 30, 300);
        add ("metronome", 1, "Song,Global,Pattern", "Off,On", 0, 0);
        add ("autoscroll", 1, "Global,Pattern", "Off,On", 0, 0);
        add ("banknumber", 2, "Song,Global,Pattern", "", 1, 8);
        add ("filterstepvalues", 2, "1,2,3,4,5,6,7,8,9,10", "", 0, 127);
        add ("mutetracks", 0, "Off,,On", "", 0, 0);
        // A key that the card table does not know; its row is expected on the first card.
        add ("odd_one", 0, "A,B", "", 0, 0);
        // Subtype 5 gets no control at all, so looking up "swing" in the panel must give null.
        add ("swing", 5, "Song,Global,Pattern", "", 0, 0);
        return sequencer;
    }

    // Wraps the panel class in Probe so that its inner members can be reached later. A type
    // without a case gives null, so a new type needs its own line here before a test can loop over
    // it.
    static std::unique_ptr<Panel> makePanel (int type)
    {
        switch (type)
        {
            case 7: return std::make_unique<Probe<SequnecerPanel_type7>>();
            case 10: return std::make_unique<Probe<SequnecerPanel_type10>>();
            case 12: return std::make_unique<Probe<SequnecerPanel_type12>>();
            case 8: return std::make_unique<Probe<SequnecerPanel_type8>>();
            default: return nullptr;
        }
    }

    // The grid is a child inside the panel and is not owned here. The pointer is good as long as
    // the panel lives, which is why the two are handed out together.
    struct PanelWithGrid
    {
        std::unique_ptr<Panel> panel;
        SequencerMainContentGrid* grid = nullptr;
    };

    /** A 1600 x 900 panel of the type on its connected model, and the panel's step grid. */
    PanelWithGrid panelWithGrid (int type)
    {
        connectWithSettings (type);
        // Only the panel is initialised here; grid stays null until the search below, and remains
        // null if the panel holds no such child. Callers assert on it.
        PanelWithGrid shown { makePanel (type) };
        shown.panel->setBounds (0, 0, 1600, 900);
        shown.grid = WidgetParts::findChildOfType<SequencerMainContentGrid> (*shown.panel);
        return shown;
    }

    template <class P>
    static Probe<P>& probe (Panel& panel)
    {
        return static_cast<Probe<P>&> (panel);
    }

    // Calls the panel's listener directly, so the handler has run when this returns and no mouse
    // event is involved. A failed ASSERT_NE leaves this helper only; the calling test goes on.
    static void click (Panel& panel, const char* id)
    {
        auto* button = dynamic_cast<juce::Button*> (panel.findCompInUI (id));
        ASSERT_NE (button, nullptr) << id;
        panel.buttonClicked (button);
    }

    static TitleCombobox& list (Panel& panel, const char* id)
    {
        auto* box = dynamic_cast<TitleCombobox*> (panel.findCompInUI (id));
        EXPECT_NE (box, nullptr) << id;
        return *box;
    }

    // The same boxes serve both modes: they show songSections while the model's songMode is true
    // and setlistSections while it is false.
    static juce::ComboBox& section (Panel& panel, int k)
    {
        return *dynamic_cast<juce::ComboBox*> (panel.findCompInUI ("songsection" + juce::String (k)));
    }

    /** The three images of a song-mode model, global first. */
    static std::vector<Bytes> images (SequencerController& sequencer, int type)
    {
        std::vector<Bytes> out;
        SequencerModels::withModel<SequencerModels::Kind::songMode> (sequencer, type, [&out] (auto& m) {
            // One zeroed buffer serves all three calls, so each copy below stops at the length its
            // own call returned.
            juce::HeapBlock<juce::uint8> buffer (4096, true);
            // The lambda's model type differs per sequencer type, so the getters are named through
            // decltype. Their order here fixes the order of the result, which the store test
            // matches against block codes 2, 1 and 0.
            for (auto get : { &std::decay_t<decltype (m)>::getGlobalData, &std::decay_t<decltype (m)>::getSongData,
                              &std::decay_t<decltype (m)>::getPatternData })
            {
                const int length = (m.*get) (buffer.get());
                out.push_back (Bytes (buffer.get(), length));
            }
        });
        return out;
    }

    juce::String patternNameOf (SequencerController& sequencer, int type)
    {
        juce::String name;
        // The name is copied out inside the callback, because the concrete model type is known
        // only there.
        SequencerModels::withModel<SequencerModels::Kind::familyB> (sequencer, type, [&name] (auto& m) { name = m.patternName; });
        return name;
    }
};
} // namespace

// Store sends the model's global, song and pattern blocks, with the typed name, global first.
TEST_F (SongModePanelTest, StoreSendsTheModelsBlocks)
{
    struct Case
    {
        int type;
        int packedLengths[3];
    };
    // Lengths are those of the packed data without the three leading bytes, global, song, pattern.
    // The first message for type 7 is therefore 3 + 264 = 267 bytes long.
    const Case cases[] = { { 7, { 264, 136, 3680 } }, { 10, { 248, 136, 1904 } }, { 12, { 272, 160, 2368 } } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        auto& sequencer = connectWithSettings (c.type);
        auto panel = makePanel (c.type);
        list (*panel, "song").setValue (2);
        // Sets the field and then calls the listener by hand, as the panel reads the chosen entry
        // from the list it is given. The second argument 0 means that the first of the list's two
        // values changed.
        list (*panel, "song").value = 2;
        panel->titleComboboxChanged (&list (*panel, "song"), 0);
        list (*panel, "pattern").value = 5;
        panel->titleComboboxChanged (&list (*panel, "pattern"), 0);
        auto* name = dynamic_cast<juce::TextEditor*> (panel->findCompInUI ("textEditor"));
        ASSERT_NE (name, nullptr);
        // Passing false sends no text change, so the name can reach the model only if the store
        // handler reads the editor itself.
        name->setText ("Night Drive", false);

        click (*panel, "store");
        rig.settle();
        EXPECT_EQ (patternNameOf (sequencer, c.type), "Night Drive");
        const auto payloads = sent (0x78);
        ASSERT_EQ (payloads.size(), 3u);
        // Taken after the click, so that the expected pattern image already holds the typed name.
        const auto expected = images (sequencer, c.type);
        const juce::uint8 codes[] = { 2, 1, 0 };
        for (int i = 0; i < 3; ++i)
        {
            const auto& p = payloads[(size_t) i];
            EXPECT_EQ (p[0], codes[i]);
            // Song and pattern travel as the lists hold them, without an offset: 2 and 5 were set
            // above and 2 and 5 are expected here.
            EXPECT_EQ (p[1], 2);
            EXPECT_EQ (p[2], 5);
            EXPECT_EQ (p.size() - 3, c.packedLengths[i]);
            const auto unpacked = SequencerController::unpackBlock (p.begin() + 3, p.size() - 3);
            // Only as many bytes as the model's image has are compared; whatever unpacking yields
            // beyond that is left out of account.
            EXPECT_EQ (Bytes (unpacked.begin(), expected[(size_t) i].size()), expected[(size_t) i]);
        }
    }
}

// In demo mode each of the four buttons must answer with one message of its own, send nothing to
// the instrument and open no file chooser.
TEST_F (SongModePanelTest, InDemoModeStoreRecallDumpMergeAreRefused)
{
    for (int type : { 7, 10, 12 })
    {
        SCOPED_TRACE (type);
        connectWithSettings (type);
        ASSERT_TRUE (core->gotoDemoDeviceByName (modelName (type)));
        // Dialogs recorded while connecting and entering demo mode would upset the count of four
        // below.
        dialogs.requests.clear();
        auto panel = makePanel (type);
        for (auto* id : { "store", "recall", "dump", "merge" })
            click (*panel, id);
        // A full second leaves time for delayed sending to show itself; checking right after the
        // clicks could miss it.
        rig.advance (1000);
        EXPECT_TRUE (sent (0x78).empty());
        EXPECT_TRUE (sent (0x77).empty());
        const auto all = texts();
        ASSERT_EQ (all.size(), 4u);
        EXPECT_TRUE (all[0].startsWith ("Sequencer Store ")) << all[0];
        EXPECT_TRUE (all[1].startsWith ("Sequencer Recall ")) << all[1];
        EXPECT_TRUE (all[2].startsWith ("Sequencer Dump ")) << all[2];
        EXPECT_TRUE (all[3].startsWith ("Sequencer Merge ")) << all[3];
        EXPECT_TRUE (files.requests.empty());
    }
}

// Showing the page recalls: type 7 at once, types 10 and 12 200 ms after the last show.
TEST_F (SongModePanelTest, RecallOnShow)
{
    struct Case
    {
        int type;
        int delayMs;
    };
    for (const auto& c : { Case { 7, 0 }, Case { 10, 200 }, Case { 12, 200 } })
    {
        SCOPED_TRACE (c.type);
        connectWithSettings (c.type);
        auto panel = makePanel (c.type);
        // Lets traffic caused by building the panel pass before the record is cleared, so that the
        // requests counted below stem from requestData alone.
        rig.advance (600);
        instrument->received.clear();

        panel->requestData();
        rig.settle();
        if (c.delayMs > 0)
        {
            // With a 200 ms wait, the second show comes at 150 ms and the check at 300 ms. The
            // first wait would have ended by then, but the restarted one is only 150 ms old.
            // Another 60 ms brings it to 210 ms, and the recall is due.
            rig.advance (150);
            panel->requestData();
            rig.advance (150);
            EXPECT_TRUE (sent (0x77).empty()) << "the second show restarts the wait";
            rig.advance (60);
        }
        EXPECT_FALSE (sent (0x77).empty()) << "the recall starts";

        // A show right after the recall asks for nothing more.
        panel->requestData();
        // Long enough for the remaining blocks to be requested and for a wrongly restarted recall
        // to appear, which would put codes in the list twice.
        rig.advance (450);
        std::vector<int> codes;
        for (const auto& request : sent (0x77))
            codes.push_back (request[0]);
        // Sorted because the order of the three requests is not under test, only that each block
        // is asked for exactly once.
        std::sort (codes.begin(), codes.end());
        EXPECT_EQ (codes, (std::vector<int> { 0, 1, 2 }));
    }
}

// A type 12 store ends in one of three messages, depending on whether the device acknowledges the
// write and with which status. Status 0 is success, and another status is quoted in the text.
TEST_F (SongModePanelTest, Type12StoreReportsTheDevicesAnswer)
{
    struct Case
    {
        bool acknowledges;
        int status;
        const char* text;
    };
    const Case cases[] = {
        { true, 0, "Store completed!" },
        { true, 5, "Store failed: the device rejected the pattern (status 5)." },
        { false, 0, "Store failed: the device did not respond. The pattern may not have been saved." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        connectWithSettings (12);
        auto panel = makePanel (12);
        simulated->acknowledgesWrites = c.acknowledges;
        simulated->writeStatus = c.status;
        dialogs.requests.clear();
        click (*panel, "store");
        // An acknowledged store has reported by 2900 ms. A silent device must still have produced
        // no message at that point and must have produced one at 3100 ms, so the wait for an
        // answer ends between the two.
        rig.advance (2900);
        if (! c.acknowledges)
        {
            EXPECT_TRUE (texts().empty());
            rig.advance (200);
        }
        EXPECT_EQ (texts(), std::vector<juce::String> { c.text });
    }
}

// Section boxes list the patterns (or songs) and "None"; a refresh never writes back.
TEST_F (SongModePanelTest, SongStructureItemsAndNoEcho)
{
    // songItems counts the closing "None" entry. Type 7 has 17 items, so indices 0 to 15 are
    // patterns and 16 is "None"; on type 10 "None" is index 24.
    struct Case
    {
        int type;
        int songItems;
    };
    for (const auto& c : { Case { 7, 17 }, Case { 10, 25 }, Case { 12, 17 } })
    {
        SCOPED_TRACE (c.type);
        auto& sequencer = connectWithSettings (c.type);
        auto panel = makePanel (c.type);
        // The checks run inside the callback because the model's fields are reachable only through
        // its concrete type.
        SequencerModels::withModel<SequencerModels::Kind::familyB> (sequencer, c.type, [&] (auto& m) {
            m.songSections.set (0, (juce::uint8) (c.songItems - 1));
            // 40 lies beyond the longest list, 25 items, so the box has nothing to select and
            // reports id 0. The stored 40 must survive that, as must the 12 set below for a
            // setlist of 9 items.
            m.songSections.set (1, 40);
            m.setlistSections.set (2, 12);
            m.songRepeats.set (3, 7);
            m.sendChangeMessage();
            rig.settle();

            EXPECT_EQ (section (*panel, 0).getNumItems(), c.songItems);
            EXPECT_EQ (section (*panel, 0).getItemText (c.songItems - 1), "None");
            EXPECT_EQ (section (*panel, 0).getText(), "None");
            EXPECT_EQ (section (*panel, 1).getSelectedId(), 0);
            EXPECT_EQ (dynamic_cast<ValueBox*> (panel->findCompInUI ("patternrepeat3"))->value, 7);

            // Leaving song mode refills the same boxes with the nine setlist items, of which index
            // 8 is "None".
            m.songMode = false;
            m.sendChangeMessage();
            rig.settle();
            EXPECT_EQ (section (*panel, 2).getNumItems(), 9);
            EXPECT_EQ (section (*panel, 2).getItemText (8), "None");
            EXPECT_EQ (section (*panel, 2).getSelectedId(), 0);
            rig.settle();
            EXPECT_EQ (m.songSections[1], 40) << "a refresh wrote back";
            EXPECT_EQ (m.setlistSections[2], 12) << "a refresh wrote back";

            // Unlike a refresh, this stands for a user's choice and has to be written. It belongs
            // to the active setlist, so the song section at the same index keeps its 0.
            section (*panel, 2).setSelectedItemIndex (3, juce::sendNotificationSync);
            EXPECT_EQ (m.setlistSections[2], 3);
            EXPECT_EQ (m.songSections[2], 0);
        });
    }
}

// A setting has a scope and a separate value for each scope. The list's value picks the scope, and
// value2 shows and edits the copy that this scope puts in force.
TEST_F (SongModePanelTest, SettingsListsShowTheCopyInForce)
{
    auto& sequencer = connectWithSettings (10);
    auto panel = makePanel (10);
    auto& m = sequencer.sequencerData10;
    m.tempoGlobal = 128;
    // The model counts Song, Global, Pattern as 0, 1, 2, but the "autoscroll" list offers just
    // Global and Pattern. Scope 2 must therefore appear as entry 1, with the pattern copy as
    // value2.
    m.autoScrollScope = 2;
    m.autoScrollPattern = 1;
    m.bankNumberScope = 9;
    m.sendChangeMessage();
    rig.settle();

    auto& tempo = list (*panel, "tempo");
    // Entry 1 is Global. Changing the scope must load that copy into value2 at once, here 128,
    // before the user edits it; the call with argument 1 then writes the edit back to the same
    // copy.
    tempo.value = 1;
    panel->titleComboboxChanged (&tempo, 0);
    EXPECT_EQ (m.tempoScope, 1);
    EXPECT_EQ (tempo.value2, 128);
    tempo.value2 = 140;
    panel->titleComboboxChanged (&tempo, 1);
    EXPECT_EQ (m.tempoGlobal, 140);

    EXPECT_EQ (list (*panel, "autoscroll").value, 1);
    EXPECT_EQ (list (*panel, "autoscroll").value2, 1);
    EXPECT_EQ (list (*panel, "banknumber").value2, 0) << "a selector out of range shows 0";

    auto& bank = list (*panel, "banknumber");
    bank.value = 2;
    panel->titleComboboxChanged (&bank, 0);
    // The panel counts banks from 1 to 8 and the model from 0, so 3 is stored as 2. Tempo has no
    // such shift: 140 is stored as 140.
    bank.value2 = 3;
    panel->titleComboboxChanged (&bank, 1);
    EXPECT_EQ (m.bankNumberPattern, 2);

    // Cards: the key table, an unknown key on the first card, subtype 5 nowhere.
    auto& cards = probe<SequnecerPanel_type10> (*panel).settingsCards;
    // Seven of the eight settings get a row, 3 + 1 + 1 + 2 over the four cards; the missing one is
    // "swing".
    EXPECT_EQ (cards[0]->rows.size(), 3) << "tempo, metronome and the unknown key";
    EXPECT_EQ (cards[1]->rows.size(), 1);
    EXPECT_EQ (cards[2]->rows.size(), 1);
    EXPECT_EQ (cards[3]->rows.size(), 2);
    EXPECT_EQ (panel->findCompInUI ("swing"), nullptr);
    EXPECT_EQ (panel->findCompInUI ("nothing"), nullptr);
}

// The collapse states are kept under the type's keys and read by the next panel.
TEST_F (SongModePanelTest, CollapseStatesPersist)
{
    struct Case
    {
        int type;
        int songCardExpanded;
    };
    for (const auto& c : { Case { 7, 144 }, Case { 10, 136 }, Case { 12, 144 } })
    {
        // The keys contain the type, so the state left behind by one pass does not reach the next,
        // whose panel must start with open cards.
        SCOPED_TRACE (c.type);
        connectWithSettings (c.type);
        const auto* traits = SongModePanelTraits::forType (c.type);
        const auto file = temp.file ("settings").getChildFile ("Voxmaranth.settings");
        {
            auto panel = makePanel (c.type);
            auto& p = probe<SequnecerPanel_type7> (*panel);
            EXPECT_FALSE (p.settingsCardsCollapsed);
            // Index 0 holds the height of the open card and index 1 that of the collapsed one, 30
            // on these types.
            EXPECT_EQ (p.songCardHeights[0], c.songCardExpanded);
            EXPECT_EQ (p.songCardHeights[1], 30);
            EXPECT_EQ (p.cardsHeights[1], 30);
            EXPECT_EQ (p.songCard->getHeight(), c.songCardExpanded);
            // One flag covers the settings cards together, so toggling the first is enough to set
            // it. The song card has a flag and a key of its own.
            p.settingsCards[0]->onToggle();
            p.songCard->onToggle();
            EXPECT_EQ (p.songCard->getHeight(), 30);
        }
        // Read once the panel is gone, so the value found is what a later panel would start from.
        EXPECT_EQ (settingOnDisk (file, traits->settingsCardsCollapsedKey), "1");
        EXPECT_EQ (settingOnDisk (file, traits->songCardCollapsedKey), "1");
        {
            auto panel = makePanel (c.type);
            auto& p = probe<SequnecerPanel_type7> (*panel);
            EXPECT_TRUE (p.settingsCardsCollapsed);
            EXPECT_TRUE (p.songCardCollapsed);
            EXPECT_EQ (p.songCard->getHeight(), 30);
            EXPECT_EQ (p.settingsCards[0]->collapseButton.getButtonText(), "+");
            // Opens the card again: the stored value must return to "0" and not merely be set
            // once.
            p.songCard->onToggle();
        }
        EXPECT_EQ (settingOnDisk (file, traits->songCardCollapsedKey), "0");
    }
    // The literal keys are pinned because a changed key would lose the state that users have
    // already saved.
    EXPECT_EQ (juce::String (SequnecerPanel_type10::kSequencerCardsCollapsedKey), "sequencer_type10_settings_cards_collapsed");
    EXPECT_EQ (juce::String (SequnecerPanel_type7::kSongCardCollapsedKey), "sequencer_type7_song_card_collapsed");
    EXPECT_EQ (juce::String (SequnecerPanel_type12::kSettingsCardsCollapsedKey), "sequencer_type12_settings_cards_collapsed");
}

// Export and import through the panel's buttons; damaged or foreign files change nothing.
TEST_F (SongModePanelTest, PatternFilesThroughTheButtons)
{
    const auto folder = temp.file ("patterns");
    folder.createDirectory();
    for (int type : { 7, 10, 12 })
    {
        SCOPED_TRACE (type);
        auto& sequencer = connectWithSettings (type);
        auto panel = makePanel (type);
        SequencerModels::withModel<SequencerModels::Kind::familyB> (sequencer, type, [] (auto& m) {
            // A name, a length and a song section are changed so that the round trip covers more
            // than a single field of the model.
            m.patternName = "Round Trip";
            m.patternLength = 24;
            m.songSections.set (5, 9);
        });
        const auto before = images (sequencer, type);
        const auto file = folder.getChildFile ("t" + juce::String (type) + ".seq");

        // Requests from the previous type's pass are still recorded, and exactly one is expected
        // after the click.
        files.requests.clear();
        click (*panel, "export");
        ASSERT_EQ (files.requests.size(), 1u);
        EXPECT_TRUE (files.requests[0].saving);
        // Plays the part of the user choosing this file; the export is written once the chooser is
        // answered.
        files.answer (file);
        ASSERT_TRUE (file.existsAsFile());

        // Every field set above gets a different value, so the images can match again only if the
        // import restored them.
        SequencerModels::withModel<SequencerModels::Kind::familyB> (sequencer, type, [] (auto& m) {
            m.patternName = "Changed";
            m.patternLength = 3;
            m.songSections.set (5, 1);
        });
        click (*panel, "import");
        files.answer (file);
        rig.settle();
        EXPECT_EQ (images (sequencer, type), before);
        EXPECT_EQ (dynamic_cast<juce::TextEditor*> (panel->findCompInUI ("textEditor"))->getText().trimEnd(), "Round Trip");

        // Cut inside the pattern record, and a file of another type.
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        const auto cut = folder.getChildFile ("cut.seq");
        // The file keeps its intact beginning and loses its last 100 bytes, so the damage shows
        // only when the pattern record is read.
        cut.replaceWithData (bytes.getData(), bytes.getSize() - 100);
        const auto foreign = folder.getChildFile ("foreign.seq");
        // The controller can export another type's model than the connected one, which yields a
        // well-formed file of the wrong type.
        ASSERT_TRUE (sequencer.exportPatternToFile (type == 7 ? 10 : 7, foreign));
        for (const auto& bad : { cut, foreign })
        {
            // The cut file was written with length 24. With 3 in the model, a partly applied
            // import would change the images and be noticed.
            SequencerModels::withModel<SequencerModels::Kind::familyB> (sequencer, type, [] (auto& m) { m.patternLength = 3; });
            const auto kept = images (sequencer, type);
            dialogs.requests.clear();
            click (*panel, "import");
            files.answer (bad);
            dialogs.answer (1);
            rig.settle();
            EXPECT_EQ (images (sequencer, type), kept) << bad.getFileName();
        }
    }
}

// The grid's right click shows the keyboard beside the cell; a click on the panel hides it.
TEST_F (SongModePanelTest, KeyboardBesideTheCellAndBusyOverlay)
{
    for (int type : { 7, 10, 12 })
    {
        SCOPED_TRACE (type);
        auto& sequencer = connectWithSettings (type);
        auto panel = makePanel (type);
        // Stands in for a grid cell. Being declared after the panel, it is destroyed first and
        // takes itself out of the panel's children.
        juce::Component cell;
        panel->addAndMakeVisible (cell);
        cell.setBounds (300, 120, 60, 60);
        panel->placeKeyboard (cell, 5);

        // The last child is drawn in front. The cell was added just before, so finding the
        // keyboard here shows that it lies above the cell and the rest of the panel.
        auto* keyboard = dynamic_cast<Floatingkeyboard*> (panel->getChildComponent (panel->getNumChildComponents() - 1));
        ASSERT_NE (keyboard, nullptr);
        EXPECT_TRUE (keyboard->isVisible());
        EXPECT_EQ (keyboard->getStep(), 5);
        EXPECT_FALSE (keyboard->getBounds().intersects (cell.getBounds()));
        panel->mouseUp (mouseEventAt (*panel, { 10, 10 }));
        EXPECT_FALSE (keyboard->isVisible());

        // A progress above 0 shows the overlay and 0 hides it, but only once the controller's
        // change message has reached the panel.
        core->busyProgress = 0.5;
        sequencer.sendChangeMessage();
        rig.settle();
        EXPECT_TRUE (panel->getBusyOverlay().isVisible());
        core->busyProgress = 0.0;
        sequencer.sendChangeMessage();
        rig.settle();
        EXPECT_FALSE (panel->getBusyOverlay().isVisible());
    }
}

// On type 10 a new pattern length brings the grid's last step into view; the others stay.
TEST_F (SongModePanelTest, ANewPatternLengthScrollsTheType10GridToItsEnd)
{
    for (auto [type, scrolls] : { std::pair { 10, true }, std::pair { 7, false }, std::pair { 12, false } })
    {
        SCOPED_TRACE (type);
        connectWithSettings (type);
        auto panel = makePanel (type);
        auto* length = dynamic_cast<ValueBox*> (panel->findCompInUI ("pattern_length"));
        auto* grid = WidgetParts::findChildOfType<SequencerMainContentGrid> (*panel);
        ASSERT_NE (length, nullptr);
        ASSERT_NE (grid, nullptr);
        // setValue fills the box, and the listener call below tells the panel about it.
        length->setValue (32);
        panel->valueBoxValueChanged (length);
        // Checks the request to scroll, not a moved view. The flag is read straight after the
        // change, with no settling in between.
        EXPECT_EQ (grid->getDrumTable()->scrollToEndPending, scrolls);
    }
}

namespace
{
/** Where a component lies in the panel's coordinates. */
juce::Rectangle<int> areaInPanel (juce::Component& panel, juce::Component& c)
{
    // Converts through all parents, so scroll offsets are included. The area is not clipped: a
    // part scrolled out of view still counts.
    return panel.getLocalArea (&c, c.getLocalBounds());
}

// The synchronous message runs the listeners before this returns, so the grid has been told of the
// new length when the caller goes on. The songMode kind is used because type 8 takes part in the
// tests below.
void usePatternLength (SequencerController& sequencer, int type, int length)
{
    SequencerModels::withModel<SequencerModels::Kind::songMode> (sequencer, type, [length] (auto& m) {
        m.patternLength = length;
        m.sendSynchronousChangeMessage();
    });
}

/** A pattern of 64 steps, so that the grid is wider than its view. */
void useLongPattern (SequencerController& sequencer, int type)
{
    usePatternLength (sequencer, type, 64);
}

constexpr int pageTypes[] = { 7, 8, 10, 12 };
} // namespace

// The arrow keys move the grid's own view by one cell; up and down only on types 7 and 10.
TEST_F (SongModePanelTest, ArrowKeysMoveTheGridByOneCell)
{
    for (int type : pageTypes)
    {
        SCOPED_TRACE (type);
        auto [panel, grid] = panelWithGrid (type);
        ASSERT_NE (grid, nullptr);
        useLongPattern (*core->sequencerController, type);
        auto& view = grid->getViewport();
        const int cell = grid->getCellSize();
        const bool vertical = type == 7 || type == 10;
        auto& page = PageViewport::of (*panel);

        struct Press
        {
            int key;
            juce::Point<int> expected;
        };
        // The presses build on each other, so the expected points are positions and not steps. The
        // last one starts at the left edge and must leave the view at 0.
        const Press presses[] = { { juce::KeyPress::rightKey, { cell, 0 } },
                                  { juce::KeyPress::rightKey, { 2 * cell, 0 } },
                                  { juce::KeyPress::leftKey, { cell, 0 } },
                                  { juce::KeyPress::downKey, { cell, vertical ? cell : 0 } },
                                  { juce::KeyPress::upKey, { cell, 0 } },
                                  { juce::KeyPress::leftKey, { 0, 0 } },
                                  { juce::KeyPress::leftKey, { 0, 0 } } };
        for (const auto& press : presses)
        {
            // The key counts as handled even where nothing moves, as with down and up on types 8
            // and 12 or left at the edge.
            EXPECT_TRUE (panel->keyPressed (juce::KeyPress (press.key)));
            EXPECT_EQ (view.getViewPosition(), press.expected) << press.key;
            EXPECT_EQ (page.getViewPosition(), juce::Point<int>()) << "the page stays";
        }
    }
}

// The grid is as wide as the pattern's steps: its scroll range ends at the last step, which the
// right arrow key does not pass.
TEST_F (SongModePanelTest, TheGridScrollsAsFarAsThePatternLength)
{
    for (int type : pageTypes)
    {
        SCOPED_TRACE (type);
        auto [panel, grid] = panelWithGrid (type);
        ASSERT_NE (grid, nullptr);
        auto& view = grid->getViewport();
        const int cell = grid->getCellSize();
        // 16 comes again after 64 to show that the grid shrinks as well, and 33 is a length that
        // is no multiple of 16.
        for (int length : { 16, 64, 16, 33 })
        {
            SCOPED_TRACE (length);
            usePatternLength (*core->sequencerController, type, length);
            rig.settle();
            const auto* table = grid->getDrumTable();
            // One more cell than steps: the table has a leading column that getNumColumns does not
            // count. 33 steps make 34 cells.
            const int width = (length + 1) * cell;
            EXPECT_EQ (table->getNumColumns(), length);
            EXPECT_EQ (table->getWidth(), width);
            EXPECT_EQ (view.getHorizontalScrollBar().getMaximumRangeLimit(), width);

            // The furthest position the view can take, or 0 when the whole pattern fits.
            const int lastStepInView = juce::jmax (0, width - view.getViewWidth());
            EXPECT_EQ (length > 16, lastStepInView > 0) << "16 steps fit in the view";
            // 64 steps are 65 cells wide, so 70 presses of one cell each would run past the end if
            // nothing stopped them.
            for (int press = 0; press < 70; ++press)
                panel->keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
            EXPECT_EQ (view.getViewPositionX(), lastStepInView);
        }
    }
}

// With the cards open the grid ends inside the part of the page in view, so that its step numbers
// and its scroll bar show together; its rows scroll with the roll beside them.
TEST_F (SongModePanelTest, TheGridEndsInsideThePageInView)
{
    for (int type : pageTypes)
    {
        SCOPED_TRACE (type);
        auto& sequencer = connectWithSettings (type);
        auto panel = makePanel (type);
        useLongPattern (sequencer, type);
        auto* grid = WidgetParts::findChildOfType<SequencerMainContentGrid> (*panel);
        ASSERT_NE (grid, nullptr);
        auto& page = PageViewport::of (*panel);

        for (int height : { 1080, 900, 760 })
        {
            SCOPED_TRACE (height);
            // Only the height changes; the width stays as the panel's constructor left it.
            panel->setSize (panel->getWidth(), height);
            // The page viewport may reach beyond the panel, so just the part inside the panel
            // counts as in view.
            const auto inView = areaInPanel (*panel, page).getIntersection (panel->getLocalBounds());
            auto& view = grid->getViewport();
            EXPECT_TRUE (inView.contains (areaInPanel (*panel, view))) << areaInPanel (*panel, view).toString();
            EXPECT_TRUE (view.getHorizontalScrollBar().isVisible());
            auto* table = grid->getDrumTable();
            // Makes sure that the rows really need scrolling. If all of them fitted, the checks
            // below would pass without moving anything.
            EXPECT_LT (grid->getHeight(), table->getHeight() + view.getScrollBarThickness()) << "every row in view";

            // The last row comes into view below the step numbers, its key beside it.
            view.setViewPosition (0, table->getHeight());
            // The position asked for above lies past the end, and the viewport limits it to the
            // lowest one possible, which brings the last row in.
            const int lastRow = table->getNumRows() - 1;
            auto* cell = table->cellAt (lastRow, 1);
            ASSERT_NE (cell, nullptr);
            auto* key = grid->getDrumRoll()->keys[lastRow];
            const auto header = areaInPanel (*panel, *table->getHeader());
            // The step numbers stay at the top of the view although it has been scrolled down, and
            // the last row must lie below them instead of behind them.
            EXPECT_EQ (header.getY(), areaInPanel (*panel, view).getY());
            EXPECT_TRUE (areaInPanel (*panel, view).contains (areaInPanel (*panel, *cell)));
            EXPECT_GE (areaInPanel (*panel, *cell).getY(), header.getBottom());
            // Matching top and bottom edges show that the roll has followed the table's vertical
            // scrolling.
            EXPECT_EQ (areaInPanel (*panel, *key).getY(), areaInPanel (*panel, *cell).getY());
            EXPECT_EQ (areaInPanel (*panel, *key).getBottom(), areaInPanel (*panel, *cell).getBottom());
            view.setViewPosition (0, 0);
        }
    }
}
