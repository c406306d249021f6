#include "settings/WaveBlockRows.h"

#include "settings/GeneralController.h"
#include "support/SettingRowFixture.h"

using Bytes = juce::Array<juce::uint8>;

namespace
{
const char* const settings[] = {
    R"({"type":"wave_custom","name":"Shape","list":["Saw","Square","Sine","Noise"],"index":2})",
    R"({"type":"wave_custom","name":"Shifted shape","list":["Saw","Square","Sine","Noise"],"index":2,"offset":1})",
    R"({"type":"wave_custom","name":"Wide shape","list":["Saw","Square","Sine","Noise"],"index":6,"bytes":true})",
    R"({"type":"wave_custom","name":"Far shape","list":["Saw","Square","Sine","Noise"],"index":25})",
    R"({"type":"wave_custom","name":"Voice","control":"radio_box","list":["Mono","Poly","Unison"],"index":1})",
    R"({"type":"wave_custom","name":"Tune","control":"dual_combo","list1":["0","1","2","3","4"],"list2":["0","1","2","3","4","5","6","7","8","9"],"index":3,"sub_title1":"Tens","sub_title2":"Units"})",
    R"({"type":"wave_custom","name":"Broken tune","control":"dual_combo","list1":["0","1","2"],"list2":["0","1","2"],"index":3,"func":"{return (}"})",
    R"({"type":"wave_custom","name":"Big tune","control":"dual_combo","list1":["0","1","2"],"list2":["0","1","2"],"index":3,"func":"{return arg1*100+arg2}"})",
    R"({"type":"wave_custom","name":"Lowered tune","control":"dual_combo","list1":["0","1","2","3"],"list2":["1","2","3","4","5","6","7","8","9"],"index":3,"offset2":-1})",
    R"({"type":"wave_custom","name":"Depth","control":"spinbox","min":0,"max":500,"index":4,"bytes":1})",
    R"({"type":"wave_custom","name":"Level","control":"spinbox","min":0,"max":300,"index":4})",
    R"({"type":"wave_custom","name":"Shifted level","control":"spinbox","min":0,"max":100,"index":4,"offset":10})",
    R"({"type":"wave_custom","name":"Far level","control":"spinbox","min":0,"max":100,"index":25})",
};

juce::String modelOfAllSettings (const char* deviceName = "Test Synth")
{
    juce::StringArray list;
    for (auto* s : settings)
        list.add (s);
    return juce::String (R"({"devices":[{"devicename":")") + deviceName
           + R"(","protocol":3,"modelid":["00","01","39"],"cloudmodel":"test"}],)"
           + R"("functions":[{"name":"General","type":0,"settings":[)" + list.joinIntoString (",") + "]}]}";
}
} // namespace

class WaveBlockRowsTest : public SettingRowFixture
{
protected:
    void SetUp() override { useModel (modelOfAllSettings()); }

    /** Sets the block's entries: all 0 but the given ones. */
    void setBlock (std::initializer_list<std::pair<int, int>> entries)
    {
        general->ornaValues.clearQuick();
        general->ornaValues.insertMultiple (0, 0, 20);
        for (auto& [position, value] : entries)
            general->ornaValues.set (position, value);
    }

    std::map<int, int> nonZeroEntries() const
    {
        std::map<int, int> entries;
        for (int i = 0; i < general->ornaValues.size(); ++i)
            if (general->ornaValues[i] != 0)
                entries[i] = general->ornaValues[i];
        return entries;
    }
};

TEST_F (WaveBlockRowsTest, EachChangeWritesTheBlockAndSendsItWhole)
{
    using Action = std::function<void (SettingRow&)>;
    auto choose = [] (int position) { return Action ([position] (SettingRow& r) { r.comboBox->setSelectedItemIndex (position, juce::sendNotificationSync); }); };
    // One list chosen while the other shows a position set without notification.
    auto pickFirst = [] (int position, int secondShows)
    {
        return Action ([position, secondShows] (SettingRow& r)
                       {
                           r.secondComboBox->setSelectedItemIndex (secondShows, juce::dontSendNotification);
                           r.comboBox->setSelectedItemIndex (position, juce::sendNotificationSync);
                       });
    };
    auto pickSecond = [] (int position, int firstShows)
    {
        return Action ([position, firstShows] (SettingRow& r)
                       {
                           r.comboBox->setSelectedItemIndex (firstShows, juce::dontSendNotification);
                           r.secondComboBox->setSelectedItemIndex (position, juce::sendNotificationSync);
                       });
    };
    auto click = [] (int t) { return Action ([t] (SettingRow& r) { r.toggleButtons[t]->triggerClick(); }); };
    auto number = [] (int v) { return Action ([v] (SettingRow& r) { r.slider->setValue (v, juce::sendNotificationSync); }); };

    struct Case
    {
        const char* name;
        std::initializer_list<std::pair<int, int>> before;
        Action act;
        std::map<int, int> after;
        int sends;
    };
    const Case cases[] = {
        { "Shape", {}, choose (3), { { 2, 3 } }, 1 },
        { "Shifted shape", {}, choose (3), { { 2, 2 } }, 1 },          // read back with "offset" added
        { "Wide shape", {}, choose (3), { { 7, 3 } }, 1 },             // high part 0 at 6, low part at 7
        { "Far shape", { { 2, 9 } }, choose (3), { { 2, 9 } }, 1 },    // beyond the block: nothing stored, still sent
        { "Voice", {}, click (2), { { 1, 2 } }, 1 },                   // no toggle was on: one event
        { "Tune", {}, pickFirst (2, 5), { { 3, 25 } }, 1 },
        { "Tune", { { 3, 25 } }, pickSecond (3, 2), { { 3, 23 } }, 1 },     // the second list changed
        { "Broken tune", { { 3, 9 } }, pickFirst (2, 1), {}, 1 },           // a formula that fails stores 0
        { "Big tune", {}, pickFirst (2, 0), { { 3, 127 } }, 1 },           // 200 held to seven bits
        { "Lowered tune", {}, pickFirst (3, 0), { { 3, 31 } }, 1 },        // "1" is units 1, shown one lower
        { "Depth", {}, number (300), { { 4, 2 }, { 5, 0x2C } }, 1 },
        { "Level", {}, number (200), { { 4, 127 } }, 1 },              // one entry carries seven bits
        { "Shifted level", {}, number (15), { { 4, 5 } }, 1 },
        { "Far level", { { 4, 8 } }, number (50), { { 4, 8 } }, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setBlock (c.before);
        general->calls.clear();
        auto row = registryRow (c.name);
        c.act (*row);
        pump();
        EXPECT_EQ (nonZeroEntries(), c.after);
        EXPECT_EQ (general->count ("sendWaveGlobalParametersBlock"), c.sends);
        EXPECT_EQ (general->calls.size(), c.sends);
        EXPECT_TRUE (sent.calls.empty()) << "the block rows never use the send callback";
    }
}

TEST_F (WaveBlockRowsTest, ReadBackShowsTheBlockAndSendsNothing)
{
    using Check = std::function<void (SettingRow&)>;
    auto lists = [] (int tens, int unitsShown)
    {
        return Check ([tens, unitsShown] (SettingRow& r)
                      {
                          EXPECT_EQ (r.comboBox->getSelectedItemIndex(), tens);
                          EXPECT_EQ (r.secondComboBox->getSelectedItemIndex(), unitsShown);
                      });
    };
    auto position = [] (int expected) { return Check ([expected] (SettingRow& r) { EXPECT_EQ (r.comboBox->getSelectedItemIndex(), expected); }); };
    auto shows = [] (int expected) { return Check ([expected] (SettingRow& r) { EXPECT_EQ ((int) r.slider->getValue(), expected); }); };
    auto toggles = [] (std::vector<bool> expected)
    {
        return Check ([expected] (SettingRow& r)
                      {
                          std::vector<bool> on;
                          for (auto* t : r.toggleButtons)
                              on.push_back (t->getToggleState());
                          EXPECT_EQ (on, expected);
                      });
    };

    struct Case
    {
        const char* name;
        std::initializer_list<std::pair<int, int>> block;
        Check check;
    };
    const Case cases[] = {
        { "Tune", { { 3, 25 } }, lists (2, 5) },
        { "Tune", { { 3, 7 } }, lists (0, 7) },
        { "Lowered tune", { { 3, 30 } }, lists (3, 0) },  // units 0 - 1 is raised to 0
        { "Lowered tune", { { 3, 31 } }, lists (3, 0) },
        { "Lowered tune", { { 3, 34 } }, lists (3, 3) },
        { "Depth", { { 4, 2 }, { 5, 0x2C } }, shows (300) },
        { "Level", { { 4, 99 } }, shows (99) },
        { "Shifted level", { { 4, 5 } }, shows (15) },
        { "Far level", { { 4, 8 } }, shows (0) },
        { "Shape", { { 2, 2 } }, position (2) },
        { "Shifted shape", { { 2, 2 } }, position (3) },
        { "Wide shape", { { 6, 0 }, { 7, 3 } }, position (3) },
        { "Voice", { { 1, 1 } }, toggles ({ false, true, false }) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto row = registryRow (c.name);
        setBlock (c.block);
        general->calls.clear();
        row->updateData();
        pump();
        c.check (*row);
        EXPECT_TRUE (general->calls.isEmpty());
        EXPECT_TRUE (sent.calls.empty());
    }
}

TEST_F (WaveBlockRowsTest, WhatWritingStoresReadsBackAsChosen)
{
    // Writing is the inverse of the read-back, also with "offset", "bytes" and "offset2".
    struct Case
    {
        const char* name;
        int first, second;
    };
    const Case cases[] = { { "Shifted shape", 3, -1 }, { "Wide shape", 2, -1 }, { "Lowered tune", 2, 4 }, { "Tune", 4, 9 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setBlock ({});
        auto row = registryRow (c.name);
        if (c.second >= 0)
            row->secondComboBox->setSelectedItemIndex (c.second, juce::dontSendNotification);
        row->comboBox->setSelectedItemIndex (c.first, juce::sendNotificationSync);
        row->comboBox->setSelectedItemIndex (0, juce::dontSendNotification);
        if (c.second >= 0)
            row->secondComboBox->setSelectedItemIndex (0, juce::dontSendNotification);
        row->updateData();
        EXPECT_EQ (row->comboBox->getSelectedItemIndex(), c.first);
        if (c.second >= 0)
        {
            EXPECT_EQ (row->secondComboBox->getSelectedItemIndex(), c.second);
        }
    }
}

TEST_F (WaveBlockRowsTest, RowsCarryTheirIdentifiersAndStartingState)
{
    auto tune = registryRow ("Tune");
    EXPECT_EQ (tune->controlType, 95);
    EXPECT_NE (tune->findChild ("myComboBox"), nullptr);
    EXPECT_NE (tune->findChild ("myComboBox2"), nullptr);
    ASSERT_EQ (tune->mainBox.items.size(), 5);
    const float widths[] = { 249.0f, 100.0f, 150.0f, 100.0f, 150.0f };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (tune->mainBox.items[i].minWidth, widths[i]) << i;
    EXPECT_EQ (tune->mainBox.items[4].margin.left, 10.0f);
    EXPECT_NE (tune->findChild ("tens"), nullptr);
    EXPECT_NE (tune->findChild ("units"), nullptr);

    auto shape = registryRow ("Shape");
    EXPECT_EQ (shape->controlType, 93);
    EXPECT_EQ (shape->findChild ("myComboBox"), shape->comboBox.get()) << "a list of four is not made segments";
    EXPECT_TRUE (shape->comboBox->isVisible());

    auto voice = registryRow ("Voice");
    EXPECT_EQ (voice->controlType, 94);
    ASSERT_EQ (voice->toggleButtons.size(), 3);
    for (auto* toggle : voice->toggleButtons)
        EXPECT_FALSE (toggle->getToggleState()) << "no choice before the first read-back";

    auto level = registryRow ("Shifted level");
    EXPECT_EQ (level->controlType, 96);
    EXPECT_EQ ((int) level->slider->getMinimum(), 10);
    EXPECT_EQ ((int) level->slider->getMaximum(), 110);
    EXPECT_EQ ((int) level->slider->getValue(), 10);
}

//==============================================================================
class WaveBlockRowsWireTest : public SimulatedCoreFixture
{
};

TEST_F (WaveBlockRowsWireTest, ARadioChangeSendsTheOldThenTheNewBlock)
{
    writeModel ("test", modelOfAllSettings ("Wave Synth"));
    load();
    SimulatedInstrument synth (rig.ports, core->getDeviceByName ("Wave Synth"));
    ASSERT_TRUE (connect());
    auto* general = core->generalController.get();
    ASSERT_NE (general, nullptr);

    Zandorvik::Setting* voiceSetting = nullptr;
    for (auto& s : core->findFunction ("Wave Synth", "General")->settings)
        if (s.name == "Voice")
            voiceSetting = &s;
    ASSERT_NE (voiceSetting, nullptr);
    auto node = GeneralController::getValueByIdFromMasterData (Zandorvik::Tool::makeValidIdentifier ("Voice"));
    SettingRow voice (*voiceSetting, node);
    general->addChangeListener (&voice);

    // The instrument reports its block: head 07, entry 0 = 100, entry 1 (the voice) = 0.
    const juce::uint8 report[] = { 0x07, 100, 0, 3 };
    general->onReceivedWaveGlobalSettings (report, 4);
    rig.settle();
    EXPECT_TRUE (voice.toggleButtons[0]->getToggleState());

    synth.received.clear();
    voice.toggleButtons[1]->triggerClick();
    rig.settle();

    auto block = [] (int voiceEntry)
    {
        Bytes payload { 0x07, 100, (juce::uint8) voiceEntry, 3 };
        payload.insertMultiple (-1, 0, 17);
        payload.add ((juce::uint8) ((100 + voiceEntry + 3) & 0x7F));
        return payload;
    };
    ASSERT_EQ (synth.countReceived (0x76), 2);
    for (int i = 0; i < 2; ++i)
    {
        const auto& m = synth.received[(size_t) i];
        const auto& expected = synth.frame (0x76, block (i));
        EXPECT_EQ (Bytes (m.getRawData(), m.getRawDataSize()), Bytes (expected.getRawData(), expected.getRawDataSize())) << i;
    }
    EXPECT_TRUE (voice.toggleButtons[1]->getToggleState());
    general->removeChangeListener (&voice);
}
