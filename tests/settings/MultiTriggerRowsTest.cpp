/*
 * Checks the four row variants that a multitrigger node can produce, from the controls they build
 * to the bytes they send. A user action passes through the row's send callback, which the fixture
 * records, while a value stored in the node reaches the controls through updateData and must send
 * nothing. The list variant folds two lists into one value, so its tests cover both the packing
 * and the unpacking. The last test follows one choice as far as the connected synth.
 */
#include "settings/MultiTriggerRows.h"

#include "support/RowFamilyFixture.h"

class MultiTriggerRowsTest : public RowFamilyFixture
{
protected:
    // The subtype picks the variant: 0 to 3 give control types 74 to 77. Only the first node has
    // an spkt, and the last one shares its name with a list inside its own row.
    static juce::String multiTriggerModel()
    {
        return modelJson ({ R"({"type":"multitrigger","name":"OnOff","subtype":0,"pkt":30,"spkt":4})",
                            R"({"type":"multitrigger","name":"Slide","subtype":1,"pkt":31})",
                            R"({"type":"multitrigger","name":"Title","subtype":2,"pkt":32})",
                            R"({"type":"multitrigger","name":"Retrigger","subtype":3,"pkt":33})",
                            R"({"type":"multitrigger","name":"multitrigger","subtype":1,"pkt":34})" });
    }
};

TEST_F (MultiTriggerRowsTest, EachVariantBuildsItsControls)
{
    useModel (multiTriggerModel());
    auto onOff = registryRow ("OnOff");
    EXPECT_EQ (onOff->controlType, 74);
    EXPECT_EQ (onOff->rowHeight, 30);
    ASSERT_EQ (onOff->toggleButtons.size(), 2);
    EXPECT_EQ (onOff->toggleButtons[0]->getButtonText(), "Off");
    // Toggles in one radio group exclude each other, so turning one on also turns the other off.
    EXPECT_EQ (onOff->toggleButtons[1]->getRadioGroupId(), 1234);

    auto slide = registryRow ("Slide");
    EXPECT_EQ (slide->controlType, 75);
    EXPECT_EQ (slide->rowHeight, 35);
    EXPECT_EQ (slide->getHeight(), 35);
    EXPECT_EQ (slide->findChild ("multitrigger"), slide->comboBox.get());
    EXPECT_EQ (slide->findChild ("multitrigger_mode"), slide->secondComboBox.get());
    EXPECT_NE (slide->comboView4, nullptr);
    EXPECT_NE (slide->findChild ("mode:"), nullptr);

    auto title = registryRow ("Title");
    EXPECT_EQ (title->controlType, 76);
    EXPECT_EQ (title->rowHeight, 35);
    EXPECT_EQ (title->getNumChildComponents(), 1);

    auto retrigger = registryRow ("Retrigger");
    EXPECT_EQ (retrigger->controlType, 77);
    ASSERT_EQ (retrigger->toggleButtons.size(), 2);
    EXPECT_EQ (retrigger->findChild ("multitriger0"), retrigger->toggleButtons[0]);
    EXPECT_EQ (retrigger->findChild ("multitriger1"), retrigger->toggleButtons[1]);
    EXPECT_EQ (retrigger->toggleButtons[1]->getButtonText(), "Multi Trigger Mode");
}

// The two toggle variants place the chosen index differently: the first sends { index, 0 }, the
// other { 1, index }.
TEST_F (MultiTriggerRowsTest, AToggleTurnedOnSendsOnce)
{
    useModel (multiTriggerModel());
    auto onOff = registryRow ("OnOff");
    auto retrigger = registryRow ("Retrigger");
    struct Case
    {
        SettingRow* row;
        int toggle;
        int packet, subPacket;
        Bytes data;
    };
    // Each row's second toggle is clicked before its first, so every click changes the state. A
    // node without an spkt is sent with sub-packet -1.
    const Case cases[] = {
        { onOff.get(), 1, 30, 4, { 1, 0 } },
        { onOff.get(), 0, 30, 4, { 0, 0 } }, // the other toggle's "off" event sends nothing
        { retrigger.get(), 1, 33, -1, { 1, 1 } },
        { retrigger.get(), 0, 33, -1, { 1, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.row->toggleButtons[c.toggle]->getButtonText());
        click (*c.row->toggleButtons[c.toggle]);
        EXPECT_EQ (c.row->selectedIndex, c.toggle);
        // Taking the calls also empties the record, so the next case again expects exactly one.
        const auto calls = takeSent();
        ASSERT_EQ (calls.size(), 1u);
        EXPECT_EQ (calls[0].packet, c.packet);
        EXPECT_EQ (calls[0].subPacket, c.subPacket);
        EXPECT_EQ (calls[0].data, c.data);
    }
}

// Both lists share the first data byte: 1 while multi trigger is on, whatever the mode, otherwise
// 2 for mode index 1 and 0 for mode index 0.
TEST_F (MultiTriggerRowsTest, TheModeIsOfferedWhileMultiTriggerIsOff)
{
    useModel (multiTriggerModel());
    auto row = registryRow ("Slide");
    struct Case
    {
        const char* list;
        int index;
        int firstByte;
        bool modeShown;
    };
    // The order matters, as each case builds on the lists left by the one before. The mode picked
    // in the second case is hidden at that point and only shows in the third, where switching off
    // sends 2.
    const Case cases[] = {
        { "multitrigger", 1, 1, false },
        { "multitrigger_mode", 1, 1, false }, // the mode alone changes no visibility
        { "multitrigger", 0, 2, true },       // off with legato
        { "multitrigger_mode", 0, 0, true },  // off with slide
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.list) + " " + juce::String (c.index));
        choose (*row, c.list, c.index);
        const auto calls = takeSent();
        ASSERT_EQ (calls.size(), 1u);
        EXPECT_EQ (calls[0].packet, 31);
        EXPECT_EQ (calls[0].data, (Bytes { (juce::uint8) c.firstByte, 0 }));
        EXPECT_EQ (row->comboView4->isVisible(), c.modeShown);
        EXPECT_EQ (row->findChild ("mode:")->isVisible(), c.modeShown);
    }

    // Visibility must not depend on the callback being set, and a null callback must not be
    // called.
    row->sendValue = nullptr;
    choose (*row, "multitrigger", 1);
    EXPECT_FALSE (row->comboView4->isVisible()) << "without a callback the row still follows";
}

TEST_F (MultiTriggerRowsTest, ReadBackShowsTheValueAndSendsNothing)
{
    useModel (multiTriggerModel());
    auto onOff = registryRow ("OnOff");
    auto slide = registryRow ("Slide");
    auto retrigger = registryRow ("Retrigger");
    // Writes to the node only; the controls stay as they are until updateData runs.
    auto store = [this] (const char* name, int value) { nodeFor (name).setProperty ("value", value, nullptr); };

    store ("OnOff", 1);
    onOff->updateData();
    EXPECT_TRUE (onOff->toggleButtons[1]->getToggleState());
    EXPECT_FALSE (onOff->toggleButtons[0]->getToggleState());

    struct SlideCase
    {
        int value, multiTrigger, mode;
        bool modeShown;
    };
    // Unpacks the shared value: 2 is off with mode 1, 1 is on, 0 is off with mode 0. The 1 follows
    // the 2 so that the mode is seen going back to index 0.
    for (const auto& c : { SlideCase { 2, 0, 1, true }, SlideCase { 1, 1, 0, false }, SlideCase { 0, 0, 0, true } })
    {
        SCOPED_TRACE (c.value);
        store ("Slide", c.value);
        slide->updateData();
        EXPECT_EQ (slide->comboBox->getSelectedItemIndex(), c.multiTrigger);
        EXPECT_EQ (slide->secondComboBox->getSelectedItemIndex(), c.mode);
        EXPECT_EQ (slide->comboView4->isVisible(), c.modeShown);
        EXPECT_EQ (slide->findChild ("mode:")->isVisible(), c.modeShown);
    }

    // 5 is neither toggle's index, yet it still turns on the second one; 0 returns to the first.
    store ("Retrigger", 5);
    retrigger->updateData();
    EXPECT_TRUE (retrigger->toggleButtons[1]->getToggleState());
    store ("Retrigger", 0);
    retrigger->updateData();
    EXPECT_TRUE (retrigger->toggleButtons[0]->getToggleState());
    EXPECT_FALSE (retrigger->toggleButtons[1]->getToggleState());

    // Lets queued notifications run first, as a late one could still send something.
    pump();
    EXPECT_TRUE (sent.calls.empty());
}

// A lookup by name finds the title here, not the list, so the row has to reach its lists some
// other way. Both sending and reading back are checked.
TEST_F (MultiTriggerRowsTest, ATitleNamedLikeTheListDoesNotHideIt)
{
    useModel (multiTriggerModel());
    auto row = registryRow ("multitrigger");
    ASSERT_EQ (row->findChild ("multitrigger"), row->titleEditors[0]) << "the title comes first";
    // Sending 2 needs the state of the first list as well, which is off, so a row that looked it
    // up by name would fail here.
    choose (*row, "multitrigger_mode", 1);
    const auto calls = takeSent();
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].data, (Bytes { 2, 0 }));

    nodeFor ("multitrigger").setProperty ("value", 1, nullptr);
    row->updateData();
    EXPECT_EQ (row->comboBox->getSelectedItemIndex(), 1);
}

// Picking mode 1 while multi trigger is off must arrive as one message, equal to the synth's own
// frame for packet 31 with data { 2, 0 }.
TEST_F (MultiTriggerRowsTest, OnTheWire)
{
    auto synth = connectTo (multiTriggerModel());
    auto row = wireRow ("Slide");
    choose (*row, "multitrigger_mode", 1);
    ASSERT_EQ (synth->received.size(), 1u);
    EXPECT_EQ (wireBytes (synth->received[0]), wireBytes (synth->frame (31, { 2, 0 })));
}
