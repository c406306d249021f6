/*
 * Drives the panels of types 4, 5 and 8 against a simulated device and checks them against the
 * models behind them. A test connects a device with the table's settings, opens the panel, then
 * either changes a control and reads the model or changes the model and reads the controls.
 * Settings must be added before the panel is opened, and pending messages must be settled before
 * results are read. The tests share generic lambdas for the three model types, and compare whole
 * patterns through the blocks a store would send.
 */
#include "sequencer/SequencerFixture.h"

#include "sequencer/SequencerDrumTableGrid.h"
#include "sequencer/SequencerMainContentGrid.h"
#include "sequencer/SequencerModels.h"
#include "sequencer/SequencerSettingsCard.h"
#include "sequencer/SequnecerPanel_type4.h"
#include "sequencer/SequnecerPanel_type5.h"
#include "sequencer/SequnecerPanel_type8.h"

namespace
{
using Bytes = juce::Array<juce::uint8>;

// Gives null for a type other than 4, 5 and 8; the tests use the result unchecked, so a new type
// needs its own case here.
std::unique_ptr<SongModePanel> makePanel (int type)
{
    switch (type)
    {
        case 4: return std::make_unique<SequnecerPanel_type4>();
        case 5: return std::make_unique<SequnecerPanel_type5>();
        case 8: return std::make_unique<SequnecerPanel_type8>();
        default: return nullptr;
    }
}

/** A setting of the sequencer function as the device definition gives it. */
struct SettingRow
{
    const char* key;
    int subtype;
    const char* labels;
    const char* labels2;
    int min, max;
};

// The last two rows are there for their edge cases: "metronome" belongs to no card's table, and
// "unbuilt" has a subtype the panel makes no control for. Note that "autoadvance" has no Pattern
// entry and "autoscroll" no Song entry, so their list positions mean other scopes than in the
// remaining rows.
const SettingRow settingRows[] = {
    { "tempo", 2, "Song,Global,Pattern", "", 30, 300 },
    { "swing", 1, "Song,Global,Pattern", "50%,54%,58%,62%", 0, 0 },
    { "probability", 1, "Song,Global,Pattern", "Off,On", 0, 0 },
    { "flam", 1, "Song,Global,Pattern", "Off,On", 0, 0 },
    { "stepsize", 1, "Song,Global,Pattern", "1/16,1/32,1/8", 0, 0 },
    { "filterenable", 1, "Song,Global,Pattern", "Off,On", 0, 0 },
    { "filtermode", 1, "Song,Global,Pattern", "LP,HP", 0, 0 },
    { "filterautomation", 1, "Song,Global,Pattern", "Off,On", 0, 0 },
    { "filterstepvalues", 2, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "", 0, 127 },
    { "polymeterenable", 1, "Song,Global,Pattern", "Off,On", 0, 0 },
    { "autoadvance", 1, "Song,Global", "Off,On", 0, 0 },
    { "autoscroll", 1, "Global,Pattern", "Off,On", 0, 0 },
    { "fxbussends", 0, "Song,Global,Pattern", "", 0, 0 },
    { "mutetracks", 0, "Song,Global,Pattern", "", 0, 0 },
    { "solotracks", 0, "Song,Global,Pattern", "", 0, 0 },
    { "metronome", 1, "Song,Global,Pattern", "Off,On", 0, 0 },
    { "unbuilt", 3, "A,B", "", 0, 0 },
};

// Turns a row into the setting a device definition would hold. An empty second list is left out
// instead of being set as an empty property, and only subtype 2 gets a range, so the zeros in the
// other rows never reach the panel.
Zandorvik::Setting settingOf (const SettingRow& row)
{
    Zandorvik::Setting s;
    s.type = row.key;
    s.title = juce::String (row.key).toUpperCase();
    s.subtype = row.subtype;
    s.properties.set ("labels", row.labels);
    if (juce::String (row.labels2).isNotEmpty())
        s.properties.set ("labels2", row.labels2);
    if (row.subtype == 2)
    {
        s.properties.set ("min", row.min);
        s.properties.set ("max", row.max);
    }
    return s;
}

// Calls f with the model of this type, whatever its class. For a type whose model lacks the family
// A fields f is not called at all, so checks placed inside f would be skipped silently.
template <class F>
void withFamilyAModel (SequencerController& sequencer, int type, F&& f)
{
    SequencerModels::withModel<SequencerModels::Kind::songMode> (sequencer, type, [&] (auto& model)
    {
        // Decided at compile time, so f need not compile for the other song mode models. The decay
        // is needed because decltype (model) is a reference, for which is_base_of is false.
        if constexpr (std::is_base_of_v<SongModeFamilyAFields, std::decay_t<decltype (model)>>)
            f (model);
    });
}

// Widens bytes to int, so they compare with plain number lists and gtest prints them as numbers,
// not characters.
std::vector<int> ints (const Bytes& bytes) { return std::vector<int> (bytes.begin(), bytes.end()); }
} // namespace

class SequnecerPanelFamilyA : public SequencerFixture
{
protected:
    /** Connects a device of this type whose sequencer function has every setting of the table. */
    SequencerController& connectWithSettings (int type)
    {
        // The settings go to the function of the controller just connected. A later change to the
        // demo device builds new controllers, after which the returned reference must not be used.
        auto& sequencer = connectType (type);
        for (auto& row : settingRows)
            sequencer.sequencerFunction->settings.add (settingOf (row));
        return sequencer;
    }

    // The settle lets messages posted while the panel was built arrive before the test acts. The
    // caller owns the panel.
    std::unique_ptr<SongModePanel> open (int type)
    {
        auto panel = makePanel (type);
        rig.settle();
        return panel;
    }

    template <class ComponentType>
    static ComponentType* find (SongModePanel& panel, const juce::String& id)
    {
        // Null both when no component has this id and when it is of another class, so one null
        // check covers both.
        return dynamic_cast<ComponentType*> (panel.findCompInUI (id));
    }

    /** The first component of this kind among the panel's descendants. */
    template <class ComponentType>
    static ComponentType* findChild (juce::Component& parent)
    {
        // Depth first: a child is tested before its own children, and its whole branch is searched
        // before the next sibling.
        for (auto* child : parent.getChildren())
        {
            if (auto* found = dynamic_cast<ComponentType*> (child))
                return found;
            if (auto* found = findChild<ComponentType> (*child))
                return found;
        }
        return nullptr;
    }

    // Calls the panel's handler directly, without a mouse event, so the button's own enabled state
    // plays no part. The ASSERT leaves only this helper; after a missing button the calling test
    // carries on.
    static void click (SongModePanel& panel, const juce::String& id)
    {
        auto* button = find<juce::Button> (panel, id);
        ASSERT_NE (button, nullptr) << id;
        panel.buttonClicked (button);
    }

    /** Every block the model would store, as the controller builds them. */
    static std::vector<std::vector<int>> image (SequencerController& sequencer, int type)
    {
        // Comparing two images shows a change in whatever a store would send. A field that goes
        // into none of the blocks would have to be checked by itself.
        std::vector<std::vector<int>> all;
        for (auto& payload : sequencer.storePayloads (type))
            all.push_back (ints (payload));
        return all;
    }
};

TEST_F (SequnecerPanelFamilyA, EachTypeHasItsOwnCollapseKeysInItsTraitsRow)
{
    struct Case
    {
        int type;
        juce::String cardsKey, songKey;
    };
    const Case cases[] = {
        { 4, SequnecerPanel_type4::kSettingsCardsCollapsedKey, SequnecerPanel_type4::kSongCardCollapsedKey },
        { 5, SequnecerPanel_type5::kSettingsCardsCollapsedKey, SequnecerPanel_type5::kSongCardCollapsedKey },
        { 8, SequnecerPanel_type8::kSettingsCardsCollapsedKey, SequnecerPanel_type8::kSongCardCollapsedKey },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        // The expected keys are spelled out, as "sequencer_type4_song_card_collapsed" for type 4,
        // so a change made alike in the panel and its traits row still fails here.
        const auto prefix = "sequencer_type" + juce::String (c.type);
        EXPECT_EQ (c.cardsKey, prefix + "_settings_cards_collapsed");
        EXPECT_EQ (c.songKey, prefix + "_song_card_collapsed");
        const auto* traits = SongModePanelTraits::forType (c.type);
        ASSERT_NE (traits, nullptr);
        EXPECT_EQ (c.cardsKey, juce::String (traits->settingsCardsCollapsedKey));
        EXPECT_EQ (c.songKey, juce::String (traits->songCardCollapsedKey));
    }
}

// Store sends the global, song and pattern blocks behind their codes and the addressed song and
// pattern; each packed block unpacks to the model's own image.
TEST_F (SequnecerPanelFamilyA, StoreSendsTheThreeBlocksOfTheAddressedPattern)
{
    struct Case
    {
        int type;
        int packedLengths[3];
    };
    const Case cases[] = { { 8, { 152, 136, 1016 } }, { 5, { 152, 136, 1016 } }, { 4, { 144, 136, 960 } } };
    // Same order as the images below: global, song, pattern.
    const juce::uint8 codes[] = { 0x60, 0x40, 0x41 };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        auto& sequencer = connectWithSettings (c.type);
        auto panel = open (c.type);
        std::vector<int> images[3];
        withFamilyAModel (sequencer, c.type, [&] (auto& model)
        {
            // Values other than zero for the address, one cell and the tempo, so a block filled
            // from the wrong place does not match by chance.
            model.song = 2;
            model.pattern = 5;
            model.cells.set (64 + 3, 1);
            model.tempoGlobal = 120;
            juce::uint8 out[1024] = {};
            // Each call fills the buffer and returns the length it used, and Bytes copies that
            // part at once. This is why the three blocks can share one buffer.
            images[0] = ints (Bytes (out, model.getGlobalData (out)));
            images[1] = ints (Bytes (out, model.getSongData (out)));
            images[2] = ints (Bytes (out, model.getPatternData (out)));
        });

        click (*panel, "store");
        rig.settle();

        const auto payloads = sent (0x78);
        ASSERT_EQ (payloads.size(), 3u);
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE (i);
            const auto& p = payloads[(size_t) i];
            // Guards the header bytes and the pointer past them that are read below.
            ASSERT_GT (p.size(), 3);
            EXPECT_EQ (p[0], codes[i]);
            EXPECT_EQ (p[1], 2);
            EXPECT_EQ (p[2], 5);
            // The header is the block's code, the song and the pattern; the rest is packed data.
            EXPECT_EQ (p.size() - 3, c.packedLengths[i]);
            auto unpacked = SequencerController::unpackBlock (p.begin() + 3, p.size() - 3);
            // The unpacked block may be longer than the image. The surplus at its end is cut off,
            // so its content is not checked.
            unpacked.removeLast (unpacked.size() - (int) images[i].size());
            EXPECT_EQ (ints (unpacked), images[i]);
        }
    }
}

TEST_F (SequnecerPanelFamilyA, InDemoModeTheEditingButtonsAreRefusedByName)
{
    for (int type : { 4, 5, 8 })
    {
        SCOPED_TRACE (type);
        connectWithSettings (type);
        // Comes before open(), so the panel is built in demo mode.
        ASSERT_TRUE (core->gotoDemoDeviceByName (modelName (type)));
        auto panel = open (type);
        // Drops what connecting and opening sent, so the check at the end covers the four buttons
        // alone.
        instrument->received.clear();
        for (auto [id, feature] : { std::pair { "store", "Sequencer Store" }, std::pair { "recall", "Sequencer Recall" },
                                    std::pair { "dump", "Sequencer Dump" }, std::pair { "merge", "Sequencer Merge" } })
        {
            dialogs.requests.clear();
            click (*panel, id);
            // Requests can go out on the controller's timer; without this wait a message sent late
            // would be missed.
            rig.advance (1000);
            ASSERT_EQ (dialogs.requests.size(), 1u) << id;
            EXPECT_TRUE (dialogs.requests.front().text.startsWith (juce::String (feature) + " needs a connected"))
                << dialogs.requests.front().text;
        }
        EXPECT_TRUE (instrument->received.empty());
        EXPECT_TRUE (files.requests.empty());
    }
}

// Showing the page asks for song, pattern and global block, paced by the controller; a second
// show within the hold-off asks for nothing.
TEST_F (SequnecerPanelFamilyA, ShowingThePageRecallsTheAddressedPattern)
{
    struct Case
    {
        int type;
        int gapMs;
    };
    for (auto c : { Case { 8, 300 }, Case { 5, 200 }, Case { 4, 300 } })
    {
        SCOPED_TRACE (c.type);
        auto& sequencer = connectWithSettings (c.type);
        // The address is set before the page asks, since each request carries the song and
        // pattern.
        withFamilyAModel (sequencer, c.type, [] (auto& model)
        {
            model.song = 1;
            model.pattern = 3;
        });
        auto panel = open (c.type);
        panel->requestData();
        std::vector<int> counts;
        for (int tick = 0; tick < 4; ++tick)
        {
            rig.advance (c.gapMs);
            counts.push_back ((int) sent (0x77).size());
            if (tick == 0)
                panel->requestData(); // within the hold-off: ignored
        }
        EXPECT_EQ (counts, (std::vector<int> { 1, 2, 3, 3 }));
        const auto requests = sent (0x77);
        ASSERT_EQ (requests.size(), 3u);
        // Song, pattern, then global: not the order of a store, which begins with the global
        // block.
        EXPECT_EQ (ints (requests[0]), (std::vector<int> { 0x40, 1, 3 }));
        EXPECT_EQ (ints (requests[1]), (std::vector<int> { 0x41, 1, 3 }));
        EXPECT_EQ (ints (requests[2]), (std::vector<int> { 0x60, 1, 3 }));

        // Four gaps have passed, 800 ms for type 5 and 1200 ms for the others, so the hold-off is
        // over and three new requests bring the total to 6.
        panel->requestData();
        rig.advance (3 * c.gapMs);
        EXPECT_EQ (sent (0x77).size(), 6u);
    }
}

// The settings cards hold the keys of their table; other keys go to TIMING, a subtype the
// panel cannot build gets no control.
TEST_F (SequnecerPanelFamilyA, SettingsGoToTheirCards)
{
    const std::pair<const char*, const char*> placements[] = {
        { "tempo", "TIMING" },          { "swing", "TIMING" },         { "stepsize", "TIMING" },
        { "autoadvance", "TIMING" },    { "filterenable", "FILTER" },  { "filtermode", "FILTER" },
        { "filterautomation", "FILTER" }, { "filterstepvalues", "FILTER" }, { "probability", "PERFORMANCE" },
        { "flam", "PERFORMANCE" },      { "polymeterenable", "PERFORMANCE" }, { "autoscroll", "PERFORMANCE" },
        { "fxbussends", "ROUTING" },    { "mutetracks", "ROUTING" },   { "solotracks", "ROUTING" },
        { "metronome", "TIMING" },
    };
    for (int type : { 8, 5, 4 })
    {
        SCOPED_TRACE (type);
        connectWithSettings (type);
        auto panel = open (type);
        for (auto [key, title] : placements)
        {
            auto* control = find<TitleCombobox> (*panel, key);
            ASSERT_NE (control, nullptr) << key;
            // Looks at the direct parent only: a control wrapped in a further component inside the
            // card would fail here.
            auto* card = dynamic_cast<SequencerSettingsCard*> (control->getParentComponent());
            ASSERT_NE (card, nullptr) << key;
            EXPECT_EQ (card->titleLabel.getText(), juce::String (title)) << key;
        }
        // The first id belongs to a setting that exists but cannot be built, the second to no
        // setting at all; both lookups give null.
        EXPECT_EQ (panel->findCompInUI ("unbuilt"), nullptr);
        EXPECT_EQ (panel->findCompInUI ("nothing"), nullptr);
    }
}

// A change of the model shows in every control; the refresh writes nothing back, not even the
// section whose pattern has no item in its list.
TEST_F (SequnecerPanelFamilyA, AModelChangeShowsInTheControlsWithoutWritingBack)
{
    for (int type : { 8, 5, 4 })
    {
        SCOPED_TRACE (type);
        auto& sequencer = connectWithSettings (type);
        auto panel = open (type);
        // The model's class differs by type, so it is kept through its ChangeBroadcaster base for
        // use after the lambda.
        juce::ChangeBroadcaster* broadcaster = nullptr;
        withFamilyAModel (sequencer, type, [&] (auto& m)
        {
            m.song = 3;
            m.pattern = 4;
            m.patternLength = 24;
            m.tempoScope = 1;
            m.tempoGlobal = 140;
            // A scope chooses which copy of a value is shown: with scope 2 the swing control must
            // show the pattern copy, 3.
            m.swingScope = 2;
            m.swingPattern = 3;
            m.filterAutomationScope = 0;
            m.filterStepSelectionSong = 5;
            m.filterStepsSong.set (5, 77);
            // 7 is outside the scope list. The control then has to show 0 and not the song copy,
            // which is set to 1 to tell the two apart.
            m.polymeterEnableScope = 7;
            m.polymeterEnableSong = 1;
            m.autoAdvanceScope = 1;
            m.autoAdvanceGlobal = 1;
            // Auto scroll keeps its list index plus one, so scope 2 appears as entry 1 below.
            m.autoScrollScope = 2;
            m.autoScrollPattern = 1;
            m.muteTracksScope = 2;
            // Three kinds of section: an ordinary pattern, the "None" entry at index 16, and 99,
            // which has no item.
            m.songSections.set (1, 6);
            m.songSections.set (2, 16);
            m.songSections.set (3, 99);
            m.sectionRepeats.set (2, 7);
            broadcaster = &m;
        });
        // Taken after the edits and before the message, so any difference later comes from the
        // refresh.
        const auto before = image (sequencer, type);
        ASSERT_NE (broadcaster, nullptr);
        // Change messages are delivered asynchronously; the controls are up to date only after the
        // settle.
        broadcaster->sendChangeMessage();
        rig.settle();

        struct Shown
        {
            const char* id;
            int main, second;
        };
        // -1 means that this part is not compared, as for the second value of "mutetracks", which
        // has a single list.
        const Shown shown[] = {
            { "tempo", 1, 140 },       { "swing", 2, 3 },        { "filterstepvalues", 5, 77 },
            { "polymeterenable", -1, 0 }, { "autoadvance", 1, 1 }, { "autoscroll", 1, 1 },
            { "mutetracks", 2, -1 },
        };
        for (auto& s : shown)
        {
            auto* box = find<TitleCombobox> (*panel, s.id);
            ASSERT_NE (box, nullptr) << s.id;
            if (s.main >= 0)
            {
                EXPECT_EQ (box->value, s.main) << s.id;
            }
            if (s.second >= 0)
            {
                EXPECT_EQ (box->value2, s.second) << s.id;
            }
        }
        EXPECT_EQ (find<TitleCombobox> (*panel, "song")->value, 3);
        EXPECT_EQ (find<TitleCombobox> (*panel, "pattern")->value, 4);
        EXPECT_EQ (find<ValueBox> (*panel, "pattern_length")->value, 24);
        EXPECT_EQ (find<ValueBox> (*panel, "patternrepeat2")->value, 7);

        // Section 0 was left alone and shows the first item. Section 3 holds 99 and shows no
        // selection, index -1.
        const int sectionItems[] = { 0, 6, 16, -1 };
        for (int k = 0; k < 4; ++k)
        {
            auto* box = find<juce::ComboBox> (*panel, "songsection" + juce::String (k));
            ASSERT_NE (box, nullptr);
            EXPECT_EQ (box->getSelectedItemIndex(), sectionItems[k]) << k;
        }
        EXPECT_EQ (find<juce::ComboBox> (*panel, "songsection2")->getText(), "None");

        // Includes the section holding 99: clearing its list's selection must not write a
        // replacement into the model.
        EXPECT_EQ (image (sequencer, type), before);
        EXPECT_TRUE (sent (0x78).empty());
    }
}

// Typing into a column past the end of its list grows the list with zeros up to that column.
TEST_F (SequnecerPanelFamilyA, AValueForAColumnPastTheListsEndLandsInThatColumn)
{
    for (int type : { 8, 5, 4 })
    {
        SCOPED_TRACE (type);
        auto& sequencer = connectWithSettings (type);
        auto panel = open (type);
        withFamilyAModel (sequencer, type, [] (auto& m)
        {
            // Both lists start empty, so the write has to create every column up to its own.
            m.sectionRepeats.clear();
            m.filterAutomationScope = 2;
            m.filterStepsPattern.clear();
            m.filterStepSelectionPattern = 9;
        });
        auto* repeat = find<ValueBox> (*panel, "patternrepeat3");
        ASSERT_NE (repeat, nullptr);
        // Setting the field does not tell the panel, so its handler is called by hand afterwards.
        repeat->value = 3;
        panel->valueBoxValueChanged (repeat);

        auto* steps = find<TitleCombobox> (*panel, "filterstepvalues");
        ASSERT_NE (steps, nullptr);
        steps->value = 9;
        steps->value2 = 42;
        // The last argument names the part that changed: 0 for the main list, 1 for the second
        // value.
        panel->titleComboboxChanged (steps, 1);

        withFamilyAModel (sequencer, type, [] (auto& m)
        {
            // Column 3 of an empty list gives four entries, with zeros before the 3.
            EXPECT_EQ (ints (m.sectionRepeats), (std::vector<int> { 0, 0, 0, 3 }));
            ASSERT_EQ (m.filterStepsPattern.size(), 10);
            EXPECT_EQ (m.filterStepsPattern[9], 42);
            EXPECT_EQ (m.filterStepsPattern[0], 0);
            // Scope 2 selects the pattern copy, so the lookup by step finds the 42 just written.
            EXPECT_EQ (m.getFilterValueByStep (9), 42);
        });
    }
}

// Scopes of family A: auto advance has the song and global copies, auto scroll keeps its list
// index plus one and has the global and pattern copies.
TEST_F (SequnecerPanelFamilyA, ScopeListsPickTheirCopies)
{
    struct Case
    {
        const char* id;
        int index;
        int selector;
        // Pointers to members let one table name fields that exist in the models of both types.
        // Example: "autoscroll" at index 0 must store selector 1, and the next value must land in
        // autoScrollGlobal.
        int SongModeFamilyAFields::* selectorField;
        int SongModeFamilyAFields::* copy; // the copy a value then lands in, or null
    };
    using F = SongModeFamilyAFields;
    const Case cases[] = {
        { "autoadvance", 0, 0, &F::autoAdvanceScope, &F::autoAdvanceSong },
        { "autoadvance", 1, 1, &F::autoAdvanceScope, &F::autoAdvanceGlobal },
        { "autoscroll", 0, 1, &F::autoScrollScope, &F::autoScrollGlobal },
        { "autoscroll", 1, 2, &F::autoScrollScope, &F::autoScrollPattern },
        { "tempo", 2, 2, &F::tempoScope, &F::tempoPattern },
        { "tempo", 1, 1, &F::tempoScope, &F::tempoGlobal },
    };
    for (int type : { 8, 5 })
    {
        auto& sequencer = connectWithSettings (type);
        auto panel = open (type);
        for (auto& c : cases)
        {
            SCOPED_TRACE (juce::String (type) + " " + c.id + " " + juce::String (c.index));
            auto* box = find<TitleCombobox> (*panel, c.id);
            ASSERT_NE (box, nullptr);
            box->value = c.index;
            // The scope has to change first, because it decides which copy the value in the next
            // call goes to.
            panel->titleComboboxChanged (box, 0);
            // 1 serves for every row, also for the tempo with its minimum of 30: the value set
            // here reaches the model as it is.
            box->value2 = 1;
            panel->titleComboboxChanged (box, 1);
            rig.settle();
            withFamilyAModel (sequencer, type, [&] (auto& m)
            {
                auto& fields = static_cast<SongModeFamilyAFields&> (m);
                EXPECT_EQ (fields.*(c.selectorField), c.selector);
                EXPECT_EQ (fields.*(c.copy), 1);
                // Back to 0, so that a 1 left over from this case cannot satisfy a later check.
                fields.*(c.copy) = 0;
            });
        }
    }
}

// Export and Import through the panel's buttons: a pattern leaves and comes back whole; a type-4
// pattern file is refused by the type-5 and type-8 editors and changes nothing.
TEST_F (SequnecerPanelFamilyA, PatternFilesGoThroughThePanelsButtons)
{
    // Declared outside the block because TemporaryFile deletes its file when destroyed, and both
    // editors below still have to open it.
    juce::TemporaryFile type4File (".seq");
    {
        auto& sequencer = connectWithSettings (4);
        auto panel = open (4);
        sequencer.sequencerData04.cells.set (5, 1);
        click (*panel, "export");
        ASSERT_TRUE (files.isOpen());
        EXPECT_EQ (files.requests.back().title, "Choose a file to save...");
        files.answer (type4File.getFile());
        // Answering the dialog only hands over the file; the settle lets the export finish before
        // the file is looked for.
        rig.settle();
        ASSERT_TRUE (type4File.getFile().existsAsFile());
    }
    for (int type : { 8, 5 })
    {
        SCOPED_TRACE (type);
        auto& sequencer = connectWithSettings (type);
        auto panel = open (type);
        juce::TemporaryFile own (".seq");
        withFamilyAModel (sequencer, type, [] (auto& m) { m.cells.set (70, 1); });
        const auto exported = image (sequencer, type);
        click (*panel, "export");
        files.answer (own.getFile());
        rig.settle();
        ASSERT_TRUE (own.getFile().existsAsFile());

        // The cell is cleared after the export, so a successful import has something to bring back
        // and a refused one something to leave alone.
        withFamilyAModel (sequencer, type, [] (auto& m) { m.cells.set (70, 0); });
        const auto changed = image (sequencer, type);
        dialogs.requests.clear();
        click (*panel, "import");
        ASSERT_TRUE (files.isOpen());
        EXPECT_EQ (files.requests.back().title, "Choose a file to open...");
        files.answer (type4File.getFile());
        rig.settle();
        ASSERT_EQ (dialogs.requests.size(), 1u);
        EXPECT_EQ (dialogs.requests.front().title, "Error");
        EXPECT_EQ (dialogs.requests.front().text, "Import failed: The file does not hold a pattern of this sequencer.");
        // Compared with the image just before the import: the refusal must come before anything of
        // the file reaches the model.
        EXPECT_EQ (image (sequencer, type), changed);

        click (*panel, "import");
        files.answer (own.getFile());
        rig.settle();
        EXPECT_EQ (image (sequencer, type), exported);
        // Checks the cell itself besides the stored image.
        withFamilyAModel (sequencer, type, [] (auto& m) { EXPECT_EQ (m.cells[70], 1); });
    }
}

// The Song list offers 16 songs; the Next Song list writes and shows the model's next song.
TEST_F (SequnecerPanelFamilyA, SongAndNextSongLists)
{
    for (int type : { 8, 5, 4 })
    {
        SCOPED_TRACE (type);
        auto& sequencer = connectWithSettings (type);
        auto panel = open (type);
        auto* song = find<TitleCombobox> (*panel, "song");
        auto* nextSong = find<TitleCombobox> (*panel, "next_song");
        ASSERT_NE (song, nullptr);
        ASSERT_NE (nextSong, nullptr);
        song->setValue (15);
        // Reading back 15 shows that the list has a sixteenth entry; indexes count from 0.
        EXPECT_EQ (song->value, 15);
        panel->titleComboboxChanged (song, 0);

        nextSong->setValue (2);
        panel->titleComboboxChanged (nextSong, 0);
        int songOf = -1, nextSongOf = -1;
        juce::ChangeBroadcaster* broadcaster = nullptr;
        withFamilyAModel (sequencer, type, [&] (auto& m)
        {
            songOf = m.song;
            nextSongOf = m.nextSong;
            // Differs from the 2 chosen above, so the list shows 3 only if it follows the model.
            m.nextSong = 3;
            broadcaster = &m;
        });
        EXPECT_EQ (songOf, 15);
        EXPECT_EQ (nextSongOf, 2);
        broadcaster->sendChangeMessage();
        rig.settle();
        EXPECT_EQ (nextSong->value, 3);
    }
}

// Recall on the type-8 page brings the grid back to its first step once its data arrived; the
// type-5 page leaves the grid where it is.
TEST_F (SequnecerPanelFamilyA, RecallOnTheType8PageReturnsTheGridToItsFirstStep)
{
    for (auto [type, scrollsBack] : { std::pair { 8, true }, std::pair { 5, false } })
    {
        SCOPED_TRACE (type);
        connectWithSettings (type);
        // Gives the device data to answer the recall with.
        simulated->fillMemory (1);
        auto panel = open (type);
        auto* grid = findChild<SequencerMainContentGrid> (*panel);
        ASSERT_NE (grid, nullptr);
        ASSERT_NE (grid->getDrumTable(), nullptr);

        click (*panel, "recall");
        // Read straight after the click: the type-8 page only notes the scroll here and carries it
        // out once the data is in.
        EXPECT_EQ (grid->getDrumTable()->scrollToStartPending, scrollsBack);
        // Long enough for three requests at the 300 ms pace of type 8, 900 ms in all, and for
        // their replies.
        rig.advance (1000);
        EXPECT_EQ (sent (0x77).size(), 3u);
        EXPECT_FALSE (grid->getDrumTable()->scrollToStartPending);
    }
}

// While a dump or a merge runs the controls keep their values; the controller's message at its
// end shows the model again.
TEST_F (SequnecerPanelFamilyA, ADumpOrMergeHoldsTheControlsUntilItEnds)
{
    // Both flags must hold the controls alike, so they go through the same steps by pointer to
    // member.
    for (auto running : { &SequencerController::isDumping, &SequencerController::isMerging })
    {
        auto& sequencer = connectWithSettings (8);
        auto panel = open (8);
        auto* length = find<ValueBox> (*panel, "pattern_length");
        ASSERT_NE (length, nullptr);
        // Only the flag is set; no dump or merge really runs.
        sequencer.*running = true;
        sequencer.sequencerData08.patternLength = 40;
        sequencer.sequencerData08.sendChangeMessage();
        rig.settle();
        // 16 is the length shown since the panel opened. The model already holds 40, but its
        // message must not reach the control.
        EXPECT_EQ (length->value, 16);

        sequencer.*running = false;
        // The message held back earlier is not repeated, so the controller's own message has to
        // bring the control up to date. The flag is cleared first, or this refresh would be held
        // back too.
        sequencer.sendChangeMessage();
        rig.settle();
        EXPECT_EQ (length->value, 40);
    }
}
