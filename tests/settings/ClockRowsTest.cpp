/*
 * Checks the rows built for clock settings: which lists each subtype gets, what a change sends,
 * how stored values are shown and when a row folds. The tests generate a model, build a row from a
 * named setting, change it through choose() or click(), and read the captured calls with
 * takeSent(), which is also expected to be empty wherever a row must stay silent. Every quantity
 * lives in a combo box, even when a segmented control is shown in its place, so selections are
 * read from the boxes. The final test sends through the core to a simulated instrument and
 * compares the frame on the wire.
 */
#include "settings/ClockRows.h"

#include <map>

#include "settings/GeneralPanel.h"
#include "settings/PatchSettingsPanel.h"
#include "widgets/SegmentedControl.h"
#include "support/CountingPage.h"
#include "support/RowFamilyFixture.h"

namespace
{
/** Eight clock settings "c0" to "c7", subtype n each, sub-packet 7. */
juce::String clockModel (const char* extra = nullptr)
{
    juce::StringArray settings;
    // All eight settings share the same positions in the instrument's settings block: source at 0,
    // rate at 1, polarity at 2. OnTheWire relies on this order.
    for (int subtype = 0; subtype < 8; ++subtype)
        settings.add (R"({"type":"clock","name":"c)" + juce::String (subtype) + R"(","subtype":)" + juce::String (subtype)
                      + R"(,"spkt":7,"indexsource":0,"indexrate":1,"indexpolarity":2})");
    // Added as one string and joined with a comma, so extra may hold several objects as long as
    // they are separated by commas themselves.
    if (extra != nullptr)
        settings.add (extra);
    return R"({"devices":[{"devicename":"Test Synth","protocol":3,"modelid":["00","01","40"],"cloudmodel":"test"}],)"
           R"("functions":[{"name":"General","type":0,"settings":[)"
           + settings.joinIntoString (",") + "]}]}";
}

juce::String name (int subtype) { return "c" + juce::String (subtype); }

/** The segmented control shown for the list whose items include this text. */
SegmentedControl* segmentsWith (SettingRow& row, const juce::String& item)
{
    // Looks at direct children only and picks by item text, because a row can hold several
    // segmented controls. The result is null when the list is shown as a plain box or has no such
    // item.
    for (auto* child : row.getChildren())
        if (auto* segments = dynamic_cast<SegmentedControl*> (child); segments != nullptr && segments->segments.contains (item))
            return segments;
    return nullptr;
}
} // namespace

class ClockRowsTest : public RowFamilyFixture
{
};

TEST_F (ClockRowsTest, EachVariantBuildsItsLinesAndHeight)
{
    useModel (clockModel (R"({"type":"midiclockout","name":"Out","subtype":2})"));
    struct Case
    {
        // The type is 20 plus the subtype. rowHeight and the component's real height are separate
        // values: the rows with a single list reserve 35 but are 30 high.
        int subtype, type, rowHeight, height;
        juce::StringArray lists;      ///< comboBox, secondComboBox, ... in line order
        juce::StringArray plainLists; ///< the lists shown as list boxes, not as segments
        juce::StringArray titles;
    };
    const Case cases[] = {
        { 0, 20, 105, 105, { "clocksource", "clockrate", "clockpolarity" }, {}, { "clock source:", "sync in/out setting:", "rate", "", "polarity" } },
        { 1, 21, 105, 105, { "clocksource", "clockrate", "clockpolarity" }, {}, { "clock source:", "rate:", "polarity:" } },
        { 2, 22, 35, 30, { "clocksource" }, {}, { "clock source:" } },
        { 3, 23, 70, 70, { "clocksource", "clockrate" }, { "clockrate" }, { "clock source:", "sync in/out setting:" } },
        { 4, 24, 35, 30, { "clocksource" }, {}, { "clock source:" } },
        { 5, 25, 105, 105, { "clocksource", "clockrate", "clockdivision" }, { "clockdivision" }, { "clock source:", "rate", "clock division:" } },
        { 6, 26, 140, 140, { "clocksource", "clockrate", "clockpolarity_in", "clockpolarity_out" }, {},
          { "clock source:", "clock rate:", "sync in:", "sync out:" } },
        { 7, 27, 105, 105, { "clocksource", "clockrate", "clockpolarity_in" }, {}, { "clock source:", "clock rate:", "sync in/out:" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.subtype);
        auto row = registryRow (name (c.subtype));
        EXPECT_EQ (row->controlType, c.type);
        EXPECT_EQ (row->rowHeight, c.rowHeight);
        EXPECT_EQ (row->getHeight(), c.height);
        EXPECT_EQ (row->mainBox.items.size(), c.lists.size());
        const juce::ComboBox* fields[] = { row->comboBox.get(), row->secondComboBox.get(), row->thirdComboBox.get(),
                                           row->fourthComboBox.get() };
        // Goes through all four fields, not just the expected ones, so a variant that builds one
        // list too many fails as well.
        for (int i = 0; i < 4; ++i)
        {
            if (i >= c.lists.size())
            {
                EXPECT_EQ (fields[i], nullptr);
                continue;
            }
            ASSERT_NE (fields[i], nullptr);
            EXPECT_EQ (fields[i]->getComponentID(), c.lists[i]);
            EXPECT_EQ (row->findChild (c.lists[i]), fields[i]);
            // A list drawn as segments keeps its combo box as a hidden holder of the selection; a
            // visible box means that no segments replace it.
            EXPECT_EQ (fields[i]->isVisible(), c.plainLists.contains (c.lists[i]));
        }
        juce::StringArray titles;
        for (auto* title : row->titleEditors)
            titles.add (title->getComponentID());
        // Compares the component ids in order. An empty entry stands for a title without an id, as
        // between "rate" and "polarity" in subtype 0.
        EXPECT_EQ (titles, c.titles);
    }

    auto out = registryRow ("Out");
    EXPECT_EQ (out->controlType, 82);
    EXPECT_EQ (out->rowHeight, 35);
    EXPECT_EQ (out->getNumChildComponents(), 1) << "the title only";
}

TEST_F (ClockRowsTest, AChangeIsSentOnceUnderTheIdOfItsQuantity)
{
    useModel (clockModel());
    struct Case
    {
        int subtype;
        const char* list;
        int index;
        // The packet depends on the quantity and not on the subtype: 27 for source, 26 for rate,
        // 25 for polarity and 19 for division.
        int firstId;
        // The byte is not always the list index. For subtype 3 the rate is the index plus 99, so
        // index 3 sends 102; divisions use codes of their own, such as 10 for index 3. Subtype 6
        // sends both polarities together, sync in first, and subtype 7 sends its single polarity
        // twice.
        Bytes data;
        const char* preset = nullptr; ///< a list set before, as a read-back would
        int presetIndex = 0;
    };
    const Case cases[] = {
        { 0, "clocksource", 2, 27, { 2 } },
        { 0, "clockrate", 1, 26, { 1 } },
        { 0, "clockpolarity", 1, 25, { 1 } },
        { 1, "clockrate", 3, 26, { 3 } },
        { 1, "clockpolarity", 1, 25, { 1 } },
        { 2, "clocksource", 3, 27, { 3 } },
        { 3, "clockrate", 3, 26, { 102 } }, // "4 PPQ"
        { 3, "clocksource", 1, 27, { 1 } },
        { 4, "clocksource", 1, 27, { 1 } },
        { 5, "clockdivision", 3, 19, { 10 } }, // "1/8T"
        { 5, "clockdivision", 7, 19, { 16 } },
        { 5, "clockrate", 2, 26, { 2 } },
        { 6, "clockpolarity_in", 1, 25, { 1, 0 } },
        { 6, "clockpolarity_out", 1, 25, { 0, 1 } },
        { 6, "clockpolarity_out", 1, 25, { 1, 1 }, "clockpolarity_in", 1 }, // sync in first, then the changed sync out
        { 6, "clockpolarity_in", 1, 25, { 1, 1 }, "clockpolarity_out", 1 },
        { 7, "clockpolarity_in", 1, 25, { 1, 1 } },
        { 7, "clockrate", 3, 26, { 3 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.subtype) + " " + c.list + " " + juce::String (c.index));
        auto row = registryRow (name (c.subtype));
        // Set without notification, or the preset would send a call of its own and the count of
        // one below would fail.
        if (c.preset != nullptr)
            row->findChildAs<juce::ComboBox> (c.preset)->setSelectedItemIndex (c.presetIndex, juce::dontSendNotification);
        choose (*row, c.list, c.index);
        const auto calls = takeSent();
        ASSERT_EQ (calls.size(), 1u);
        EXPECT_EQ (calls[0].packet, c.firstId);
        EXPECT_EQ (calls[0].subPacket, 7);
        EXPECT_EQ (calls[0].data, c.data);
        EXPECT_TRUE (calls[0].text.isEmpty());
    }
}

TEST_F (ClockRowsTest, AnEmptySelectionSendsNoByte)
{
    useModel (clockModel());
    // These three cover the ways a rate is turned into a byte or sits beside others: the plain
    // index, the index plus 99, and the row with two polarities.
    for (int subtype : { 0, 3, 6 })
    {
        SCOPED_TRACE (subtype);
        auto row = registryRow (name (subtype));
        // Id 0 clears the selection and the index becomes -1. Sent unchecked, that would be 0xFF
        // as a byte, or 99 - 1 = 98 for subtype 3.
        row->secondComboBox->setSelectedId (0, juce::sendNotificationSync);
        pump();
        EXPECT_TRUE (takeSent().empty()) << "no 0xFF, no rate 98";
    }
}

TEST_F (ClockRowsTest, SourceLabelsReplaceTheSourceItems)
{
    // In the first label list the middle entry is blank and the last ends in a space, to test
    // skipping and trimming.
    useModel (clockModel (R"({"type":"clock","name":"labelled","subtype":0,"clocklabel":"Internal, ,External "},
                             {"type":"clock","name":"many","subtype":1,"clocklabel":"A,B,C,D,E"},
                             {"type":"clock","name":"auto","subtype":2,"clocklabel":"A,B"})"));
    auto labelled = registryRow ("labelled");
    ASSERT_EQ (labelled->comboBox->getNumItems(), 2);
    EXPECT_EQ (labelled->comboBox->getItemId (0), 1);
    // The blank entry gets no item but still uses up its position: "Internal" has id 1 and
    // "External" id 3, not 2.
    EXPECT_EQ (labelled->comboBox->getItemId (1), 3);
    EXPECT_EQ (labelled->comboBox->getItemText (1), "External");
    EXPECT_FALSE (labelled->comboBox->isVisible()) << "two labels show as segments";
    ASSERT_NE (segmentsWith (*labelled, "External"), nullptr);

    auto many = registryRow ("many");
    // Five labels are shown as a list box, where the two above became segments.
    EXPECT_EQ (many->comboBox->getNumItems(), 5);
    EXPECT_TRUE (many->comboBox->isVisible());

    auto withAuto = registryRow ("auto");
    EXPECT_EQ (withAuto->comboBox->getItemText (3), "Auto") << "only types 20 and 21 take labels";
}

TEST_F (ClockRowsTest, TheTrigRuleShowsRateAndPolarityAndRestacksThePage)
{
    useModel (clockModel (R"({"type":"clock","name":"labelled","subtype":1,"clocklabel":"Int,Ext,trig"})"));
    // Page, patch panel and row are nested so that a change of the row's height has to reach both
    // layouts above it. The counters show whether it did.
    CountingPage<GeneralPanel> page;
    CountingPage<PatchSettingsPanel> patch;
    page.addAndMakeVisible (patch);
    auto row = registryRow ("c1");
    patch.addAndMakeVisible (*row);
    auto* source = segmentsWith (*row, "TRIG");
    ASSERT_NE (source, nullptr);

    // Visibility and the minimum height of the layout items have to change together: a hidden line
    // that kept its 30 px would leave a gap. Three lines take 105 and the source line alone 35.
    auto expectShown = [&] (bool shown, int height)
    {
        EXPECT_EQ (row->rowHeight, height);
        EXPECT_EQ (row->getHeight(), height);
        EXPECT_EQ (row->comboView2->isVisible(), shown);
        EXPECT_EQ (row->comboView3->isVisible(), shown);
        EXPECT_EQ (row->findChild ("rate:")->isVisible(), shown);
        EXPECT_EQ (row->findChild ("polarity:")->isVisible(), shown);
        EXPECT_EQ (row->mainBox.items[1].minHeight, shown ? 30.0f : 0.0f);
        EXPECT_EQ (row->mainBox.items[2].minHeight, shown ? 30.0f : 0.0f);
    };

    // Adding the components can lay the pages out too, so the counts are taken just before the
    // change.
    const int pageBefore = page.layouts, patchBefore = patch.layouts;
    // Calls the control's callback directly. Index 1 is not TRIG, so rate and polarity disappear;
    // index 3 further down is TRIG and brings them back.
    source->onSelect (1);
    pump();
    expectShown (false, 35);
    EXPECT_GT (page.layouts, pageBefore);
    EXPECT_GT (patch.layouts, patchBefore);
    auto calls = takeSent();
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].packet, 27);
    EXPECT_EQ (calls[0].data, Bytes { 1 });

    source->onSelect (3);
    pump();
    expectShown (true, 105);
    EXPECT_EQ (takeSent().size(), 1u);

    // Read-back runs the same rule, and sends nothing.
    nodeFor ("c1").setProperty ("valuesource", 0, nullptr);
    row->updateData();
    expectShown (false, 35);
    nodeFor ("c1").setProperty ("valuesource", 3, nullptr);
    row->updateData();
    expectShown (true, 105);
    EXPECT_TRUE (takeSent().empty());

    // Without a send callback the row still follows its source.
    row->sendValue = nullptr;
    choose (*row, "clocksource", 0);
    expectShown (false, 35);

    // "trig" is the third of three labels here, at index 2 and not at 3 as in the standard list.
    // The rule therefore has to go by the item's text.
    auto labelled = registryRow ("labelled");
    choose (*labelled, "clocksource", 1);
    EXPECT_EQ (labelled->rowHeight, 35);
    choose (*labelled, "clocksource", 2);
    EXPECT_EQ (labelled->rowHeight, 105) << "a label reading \"trig\" in any case is TRIG";

    auto plain = registryRow ("c0");
    // Type 20 has rate and polarity lines as well, yet a call that asks to hide them leaves its
    // height at 105.
    ClockRows::updateClock01RowHeights (*plain, false);
    EXPECT_EQ (plain->rowHeight, 105) << "only type 21 folds";
}

TEST_F (ClockRowsTest, ReadBackShowsTheStoredValuesAndSendsNothing)
{
    useModel (clockModel());
    struct Case
    {
        int subtype;
        // Properties put on the setting's node, keyed by name, as a read-back leaves them.
        std::map<juce::String, int> stored;
        // Expected index for each list, where -1 means that nothing is selected. A stored rate of
        // 103 in subtype 3 gives 103 - 99 = 4.
        std::map<juce::String, int> shown;
    };
    const Case cases[] = {
        { 0, { { "valuesource", 2 }, { "valuerate", 3 }, { "valuepolarity", 1 } },
          { { "clocksource", 2 }, { "clockrate", 3 }, { "clockpolarity", 1 } } },
        { 2, { { "valuesource", 3 } }, { { "clocksource", 3 } } },
        { 3, { { "valuerate", 103 } }, { { "clockrate", 4 } } }, // "24 PPQ"
        { 3, { { "valuerate", 0 } }, { { "clockrate", -1 } } },  // no item at -99
        { 4, { { "valuesource", 1 } }, { { "clocksource", 1 } } },
        { 5, { { "valuerate", 1 }, { "valuedivision", 13 } }, { { "clockrate", 1 }, { "clockdivision", 5 } } }, // "1/16T"
        { 5, { { "valuedivision", 6 } }, { { "clockdivision", 0 } } }, // no such code: "1/4"
        { 6, { { "valuesource", 1 }, { "valueinpolarity", 1 }, { "valueoutpolarity", 0 } },
          { { "clocksource", 1 }, { "clockpolarity_in", 1 }, { "clockpolarity_out", 0 } } },
        { 6, { { "valueoutpolarity", 1 } }, { { "clockpolarity_in", 0 }, { "clockpolarity_out", 1 } } },
        { 7, { { "valuerate", 2 }, { "valueinpolarity", 1 } }, { { "clockrate", 2 }, { "clockpolarity_in", 1 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.subtype);
        auto node = nodeFor (name (c.subtype));
        for (const auto& [property, value] : c.stored)
            node.setProperty (property, value, nullptr);
        auto row = registryRow (name (c.subtype));
        row->updateData();
        pump();
        for (const auto& [list, index] : c.shown)
            EXPECT_EQ (row->findChildAs<juce::ComboBox> (list)->getSelectedItemIndex(), index) << list;
        // The model is shared by all cases and some subtypes occur twice. The first case of
        // subtype 6 stores a sync in polarity of 1; left behind, it would break the second, which
        // expects 0.
        for (const auto& entry : c.stored)
            node.removeProperty (entry.first, nullptr);
    }
    // Nothing clears the captured calls inside the loop, so this one check covers every case.
    EXPECT_TRUE (sent.calls.empty());

    nodeFor ("c0").setProperty ("valuesource", 2, nullptr);
    auto row = registryRow ("c0");
    row->updateData();
    pump();
    EXPECT_EQ (segmentsWith (*row, "TRIG")->selectedIndex, 2) << "the segments follow the hidden list";
}

TEST_F (ClockRowsTest, MidiClockOutSendsTheToggleTurnedOn)
{
    // The first pair of toggles sends on packet 23 without a sub-packet, and the second pair uses
    // the setting's own pkt and spkt.
    useModel (modelJson ({ R"({"type":"nv2_midiclockout","name":"Clock Out","pkt":40,"spkt":3})",
                           R"({"type":"nv2_midiclockout","name":"Shifted","pkt":40,"offset":127})" }));
    auto row = registryRow ("Clock Out");
    EXPECT_EQ (row->controlType, 110);
    EXPECT_EQ (row->rowHeight, 70);
    ASSERT_EQ (row->toggleButtons.size(), 2);
    ASSERT_EQ (row->secondToggleButtons.size(), 2);
    EXPECT_EQ (row->toggleButtons[1]->getButtonText(), "On");
    EXPECT_NE (row->findChild ("clock:"), nullptr);
    EXPECT_NE (row->findChild ("arp note"), nullptr);

    struct Case
    {
        juce::ToggleButton* toggle;
        int packet, subPacket, value;
    };
    // The order matters: each pair is turned on and then off, so every click changes a state.
    // Turning one toggle on also turns its partner off, and still exactly one call may result.
    const Case cases[] = {
        { row->toggleButtons[1], 23, -1, 1 },
        { row->toggleButtons[0], 23, -1, 0 }, // the "off" event of the other toggle sends nothing
        { row->secondToggleButtons[1], 40, 3, 1 },
        { row->secondToggleButtons[0], 40, 3, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.toggle->getButtonText());
        click (*c.toggle);
        const auto calls = takeSent();
        ASSERT_EQ (calls.size(), 1u);
        EXPECT_EQ (calls[0].packet, c.packet);
        EXPECT_EQ (calls[0].subPacket, c.subPacket);
        EXPECT_EQ (calls[0].data, Bytes { (juce::uint8) c.value });
    }

    // "value" belongs to the first pair and "valuearp" to the second. They get opposite values, so
    // a row that mixed them up would fail.
    nodeFor ("Clock Out").setProperty ("value", 1, nullptr);
    nodeFor ("Clock Out").setProperty ("valuearp", 0, nullptr);
    row->updateData();
    pump();
    EXPECT_TRUE (row->toggleButtons[1]->getToggleState());
    EXPECT_FALSE (row->toggleButtons[0]->getToggleState());
    EXPECT_TRUE (row->secondToggleButtons[0]->getToggleState());
    EXPECT_FALSE (row->secondToggleButtons[1]->getToggleState());
    EXPECT_TRUE (sent.calls.empty());

    auto shifted = registryRow ("Shifted");
    // The offset is added to the toggle's value. On gives 128, above the 7-bit limit of a MIDI
    // data byte, so nothing goes out; off gives 127, which just fits.
    click (*shifted->toggleButtons[1]);
    EXPECT_TRUE (takeSent().empty()) << "1 + 127 is no data byte";
    click (*shifted->toggleButtons[0]);
    const auto calls = takeSent();
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].data, Bytes { 127 });
}

TEST_F (ClockRowsTest, OnTheWire)
{
    auto synth = connectTo (clockModel());
    auto row = wireRow ("c0");
    // Subscribes the row to the controller; the settings block below reaches it this way, with no
    // updateData() call in the test.
    row->listenTo (core->generalController.get());

    choose (*row, "clockrate", 2);
    ASSERT_EQ (synth->received.size(), 1u);
    // The frame carries packet 26 for the rate, then sub-packet 7 and the chosen index 2.
    EXPECT_EQ (wireBytes (synth->received[0]), wireBytes (synth->frame (26, { 7, 2 })));

    // The instrument's settings block comes back: the row shows it and sends nothing.
    const juce::uint8 block[] = { 3, 1, 1 };
    core->generalController->setEntireParameterSettings (block, 3);
    pump();
    EXPECT_EQ (row->comboBox->getSelectedItemIndex(), 3);
    EXPECT_EQ (row->secondComboBox->getSelectedItemIndex(), 1);
    EXPECT_EQ (row->thirdComboBox->getSelectedItemIndex(), 1);
    // Still the one message from the choice above, so showing the block sent nothing back.
    EXPECT_EQ (synth->received.size(), 1u);
}
