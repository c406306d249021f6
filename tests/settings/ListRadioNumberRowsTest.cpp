#include "settings/ListRadioNumberRows.h"

#include "settings/GeneralController.h"
#include "widgets/SegmentedControl.h"
#include "support/SettingRowFixture.h"

using Bytes = juce::Array<juce::uint8>;

namespace
{
/** The settings of the rows under test, all on packet 5, sub-packet 9 unless they say otherwise. */
const char* const settings[] = {
    R"({"type":"pitchbend2","name":"PB2","pkt":5,"spkt":9})",
    R"({"type":"custom","name":"List","control":"combobox","optionlabel":"A,B,C,D,E,F","offset":1,"pkt":5,"spkt":9})",
    R"({"type":"custom","name":"Gappy","control":"combobox","optionlabel":"A,,B,C,D,E","pkt":5,"spkt":9})",
    R"({"type":"assignvalue","name":"Assign","pkt":5,"spkt":9})",
    R"({"type":"clock_in_polarity","name":"Polarity","pkt":5,"spkt":9})",
    R"({"type":"clock_in_polarity","name":"Shifted","offset":1,"pkt":5,"spkt":9})",
    R"({"type":"arp_clock_division","name":"Division","pkt":5,"spkt":9})",
    R"({"type":"custom","name":"Radio","control":"radiobutton","optionlabel":"A,B,C","offset":1,"pkt":5,"spkt":9})",
    R"({"type":"custom","name":"Wide","control":"radiobutton_l","optionlabel":"A,B,C","pkt":5,"spkt":9})",
    R"({"type":"custom","name":"Wider","control":"radiobutton_ll","optionlabel":"A,B,C","pkt":5,"spkt":9})",
    R"({"type":"custom","name":"Bar","control":"slider","min":0,"max":300,"pkt":17})",
    R"({"type":"custom","name":"Shifted bar","control":"slider","min":0,"max":300,"offset":10,"pkt":5,"spkt":9})",
    R"({"type":"custom","name":"Box","control":"spinbox","min":3,"max":100,"pkt":17})",
    R"({"type":"custom","name":"Shifted box","control":"spinbox","max":100,"offset":2,"pkt":5,"spkt":9})",
    R"({"type":"trigTime","name":"Trig","max":100,"pkt":5,"spkt":9})",
    R"({"type":"custom","name":"Pair","control":"dual_spinbox","optionlabel":"Lo,Hi","min":2,"max":20,"min2":5,"max2":30,"offset":1,"pkt":5,"spkt":9})",
    R"({"type":"custom","name":"Twin","control":"dual_spinbox","min":4,"max":9,"pkt":5,"spkt":9})",
    R"({"type":"custom","name":"Action","control":"button","optionlabel":"Go","value":5,"pkt":5,"spkt":9})",
    R"({"type":"custom","name":"Default action","control":"button","default":3,"pkt":5,"spkt":9})",
    R"({"type":"custom","name":"Mixed","control":"combo_slider","optionlabel":"A,B,C,D,E","sliderlabel":"Amount","min":1,"max":50,"pkt":5,"spkt":9})",
    R"({"type":"midimode","name":"Mode","index":4,"pkt":5,"spkt":9})",
    R"({"type":"no_such_key","name":"Plain"})",
};

juce::String modelOfAllSettings()
{
    juce::StringArray list;
    for (auto* s : settings)
        list.add (s);
    return juce::String (R"({"devices":[{"devicename":"Test Synth","protocol":3,"modelid":["00","01","40"],"cloudmodel":"test"}],)")
           + R"("functions":[{"name":"General","type":0,"settings":[)" + list.joinIntoString (",") + "]}]}";
}

SegmentedControl* segmentsOf (SettingRow& row)
{
    for (auto* c : row.ownedComponents)
        if (auto* segments = dynamic_cast<SegmentedControl*> (c))
            return segments;
    return nullptr;
}

std::string hex (const Bytes& data)
{
    juce::String text;
    for (auto b : data)
        text << juce::String::toHexString ((int) b).paddedLeft ('0', 2).toUpperCase() << " ";
    return text.trimEnd().toStdString();
}

std::string hex (const juce::MidiMessage& message)
{
    return hex (Bytes (message.getRawData(), message.getRawDataSize()));
}
} // namespace

class ListRadioNumberRowsTest : public SettingRowFixture
{
protected:
    void SetUp() override { useModel (modelOfAllSettings()); }

    /** The sends as "packet/subPacket: bytes", one entry per call. */
    std::vector<std::string> sends() const
    {
        std::vector<std::string> texts;
        for (auto& call : sent.calls)
            texts.push_back (std::to_string (call.packet) + "/" + std::to_string (call.subPacket) + ": " + hex (call.data));
        return texts;
    }

    void writeNode (const juce::String& name, std::initializer_list<std::pair<const char*, int>> properties)
    {
        auto node = nodeFor (name);
        for (auto& [property, value] : properties)
            node.setProperty (property, value, nullptr);
    }
};

//==============================================================================
TEST_F (ListRadioNumberRowsTest, EachUserActionSendsItsBytesAsOftenAsTheRowActs)
{
    using Action = std::function<void (SettingRow&)>;
    auto choose = [] (int position) { return Action ([position] (SettingRow& r) { r.comboBox->setSelectedItemIndex (position, juce::sendNotificationSync); }); };
    auto segment = [] (int k) { return Action ([k] (SettingRow& r) { segmentsOf (r)->onSelect (k); }); };
    auto click = [] (int t) { return Action ([t] (SettingRow& r) { r.toggleButtons[t]->triggerClick(); }); };
    auto number = [] (int v) { return Action ([v] (SettingRow& r) { r.slider->setValue (v, juce::sendNotificationSync); }); };
    auto second = [] (int v) { return Action ([v] (SettingRow& r) { r.secondSlider->setValue (v, juce::sendNotificationSync); }); };
    auto press = [] (SettingRow& r) { r.firstButton->triggerClick(); r.firstButton->triggerClick(); };
    auto from = [] (int start, Action then) { return Action ([start, then] (SettingRow& r) { r.slider->setValue (start, juce::dontSendNotification); then (r); }); };

    struct Case
    {
        const char* name;
        Action act;
        std::vector<std::string> expected;
        int shownAfter = -1; // the number box's value afterwards, when it matters
    };
    const Case cases[] = {
        { "PB2", choose (3), { "5/9: 03 00" } },                       // "3V", and pitchbend2's 00
        { "List", choose (2), { "5/9: 01" } },                         // position less the offset
        { "Gappy", choose (2), { "5/9: 02" } },                        // "C": the empty text is no item
        { "Assign", choose (5), { "5/9: 05" } },
        { "Polarity", segment (1), { "5/9: 00 01" } },                 // "Rise" through the segments
        { "Shifted", segment (1), { "5/9: 00 00" } },                  // sent less the offset it is read back with
        { "Division", choose (4), { "5/9: 0B" } },                     // "1/16"
        { "Radio", click (1), { "5/9: 02" } },                         // two click events, one send
        { "Wide", click (2), { "5/9: 02" } },
        { "Wider", click (1), { "5/9: 01" } },
        { "Bar", number (9), { "17/-1: 09" } },                        // a slider on packet 17 sends one byte
        { "Shifted bar", number (3), { "5/9: 00" } },                  // below the offset: held at 0
        { "Shifted bar", number (250), { "5/9: 7F" } },                // above seven bits: held at 127
        { "Box", number (9), { "17/-1: 09 00" } },                     // a number box on packet 17 adds 00
        { "Shifted box", number (9), { "5/9: 07" } },
        { "Trig", from (10, number (11)), { "5/9: 00 19", "5/9: 00 19" }, 25 },
        { "Trig", from (25, number (24)), { "5/9: 00 0A", "5/9: 00 0A" }, 10 },
        { "Trig", from (30, number (31)), { "5/9: 00 1F" }, 31 },
        { "Pair", second (12), { "5/9: 01 0B" } },
        { "Pair", number (7), { "5/9: 06 04" } },
        { "Action", press, { "5/9: 05", "5/9: 05" } },
        { "Default action", press, { "5/9: 03", "5/9: 03" } },
        { "Mixed", choose (2), { "5/9: 02 01" } },
        { "Mixed", number (7), { "5/9: 00 07" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        sent.calls.clear();
        auto row = registryRow (c.name);
        c.act (*row);
        pump();
        EXPECT_EQ (sends(), c.expected);
        if (c.shownAfter >= 0)
        {
            EXPECT_EQ ((int) row->slider->getValue(), c.shownAfter);
        }
    }
}

TEST_F (ListRadioNumberRowsTest, ModeChoiceIsSentBeforeTheGlobalsAreReadAgain)
{
    auto row = registryRow ("Mode");
    int readsBeforeSend = -1;
    row->sendValue = [&] (int p, int s, Bytes d, juce::String t)
    {
        readsBeforeSend = general->count ("readGlobalParameters");
        sent.callback() (p, s, d, t);
    };
    row->toggleButtons[1]->triggerClick();
    pump();

    EXPECT_EQ (sends(), (std::vector<std::string> { "5/9: 01" }));
    EXPECT_EQ (readsBeforeSend, 0) << "a read before the write would bring the old mode back";
    EXPECT_EQ (general->count ("readGlobalParameters"), 1);
    EXPECT_EQ ((int) nodeFor ("Mode")["value"], 1);
    ASSERT_EQ (general->entireData.size(), 5);
    EXPECT_EQ (general->entireData[4], 1);
}

TEST_F (ListRadioNumberRowsTest, ReadBackShowsTheStoredValueAndSendsNothing)
{
    using Check = std::function<void (SettingRow&)>;
    auto position = [] (int expected) { return Check ([expected] (SettingRow& r) { EXPECT_EQ (r.comboBox->getSelectedItemIndex(), expected); }); };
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
    auto numbers = [] (int first, int secondValue)
    {
        return Check ([first, secondValue] (SettingRow& r)
                      {
                          EXPECT_EQ ((int) r.slider->getValue(), first);
                          if (r.secondSlider != nullptr)
                          {
                              EXPECT_EQ ((int) r.secondSlider->getValue(), secondValue);
                          }
                      });
    };

    struct Case
    {
        const char* name;
        int value, value2;
        Check check;
    };
    const Case cases[] = {
        { "List", 2, 0, position (3) },                     // value + offset
        { "List", 9, 0, position (0) },                     // a position the list lacks is ignored
        { "Gappy", 2, 0, position (2) },
        { "Polarity", 1, 0, [] (SettingRow& r) { EXPECT_EQ (r.comboBox->getSelectedItemIndex(), 1); EXPECT_EQ (segmentsOf (r)->selectedIndex, 1); } },
        { "Shifted", 0, 0, position (1) },
        { "Division", 13, 0, position (5) },                // "1/16T"
        { "Division", 9, 0, position (0) },                 // no division has 9: "1/4"
        { "Radio", 1, 0, toggles ({ true, false, false }) }, // value - offset
        { "Radio", 3, 0, toggles ({ false, false, true }) },
        { "Radio", 7, 0, toggles ({ false, false, false }) },
        { "Shifted box", 7, 0, numbers (9, 0) },
        { "Bar", 44, 0, numbers (44, 0) },
        { "Pair", 3, 8, numbers (4, 9) },
        { "Mixed", 1, 6, [] (SettingRow& r) { EXPECT_EQ (r.comboBox->getSelectedItemIndex(), 1); EXPECT_EQ ((int) r.slider->getValue(), 6); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " " + juce::String (c.value));
        auto row = registryRow (c.name);
        writeNode (c.name, { { "value", c.value }, { "value2", c.value2 } });
        row->updateData();
        pump();
        c.check (*row);
        EXPECT_TRUE (sent.calls.empty());
        EXPECT_TRUE (general->calls.isEmpty());
    }
}

TEST_F (ListRadioNumberRowsTest, RowsCarryTheIdentifiersAndSizesPagesRelyOn)
{
    struct Case
    {
        const char* name;
        int controlType;
        std::vector<const char*> identifiers;
        float controlMinWidth; // the first placed control after the title
    };
    const Case cases[] = {
        { "PB2", 0, { "myComboBox" }, 200.0f },
        { "Assign", 1, { "myComboBox" }, 250.0f },
        { "Polarity", 106, { "myComboBox" }, 200.0f },     // two segments of 100
        { "Division", 108, { "myComboBox" }, 200.0f },
        { "Radio", 2, {}, 100.0f },
        { "Wide", 3, {}, 150.0f },
        { "Wider", 4, {}, 250.0f },
        { "Bar", 5, {}, 330.0f },
        { "Box", 6, {}, 150.0f },
        { "Pair", 7, { "dualincdec1", "dualincdec2" }, 100.0f }, // the "Lo" title first
        { "Action", 8, { "customActionButton" }, 200.0f },
        { "Mixed", 9, { "comboBoxSliderCombo", "comboBoxSliderSlider" }, 100.0f },
        { "Plain", 11, {}, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto row = registryRow (c.name);
        EXPECT_EQ (row->controlType, c.controlType);
        EXPECT_EQ (row->rowHeight, 30);
        for (auto* identifier : c.identifiers)
            EXPECT_NE (row->findChild (identifier), nullptr) << identifier;
        ASSERT_GE (row->mainBox.items.size(), 1);
        EXPECT_EQ (row->mainBox.items[0].minWidth, 249.0f);
        if (c.controlMinWidth > 0)
        {
            ASSERT_GE (row->mainBox.items.size(), 2);
            EXPECT_EQ (row->mainBox.items[1].minWidth, c.controlMinWidth);
        }
        else
        {
            EXPECT_EQ (row->mainBox.items.size(), 1);
        }
    }
}

TEST_F (ListRadioNumberRowsTest, ControlsStartAtTheirFirstChoiceOrLowestNumber)
{
    auto radio = registryRow ("Radio");
    EXPECT_TRUE (radio->toggleButtons[0]->getToggleState());
    EXPECT_FALSE (radio->toggleButtons[1]->getToggleState());
    EXPECT_EQ ((int) registryRow ("Box")->slider->getValue(), 3);   // 0 held to the range
    EXPECT_EQ ((int) registryRow ("Bar")->slider->getValue(), 0);

    auto twin = registryRow ("Twin");
    EXPECT_EQ (twin->slider->getMinimum(), twin->secondSlider->getMinimum());
    EXPECT_EQ (twin->slider->getMaximum(), twin->secondSlider->getMaximum());
    EXPECT_EQ ((int) twin->secondSlider->getValue(), 4);

    auto pair = registryRow ("Pair");
    EXPECT_EQ ((int) pair->secondSlider->getMinimum(), 5);
    EXPECT_EQ ((int) pair->secondSlider->getMaximum(), 30);
    EXPECT_NE (pair->findChild ("hi"), nullptr) << "the second title";

    EXPECT_EQ (registryRow ("Action")->firstButton->getButtonText(), "Go");
    EXPECT_EQ (registryRow ("Default action")->firstButton->getButtonText(), "Default action");
    EXPECT_NE (registryRow ("Mixed")->findChild ("amount"), nullptr) << "the slider's title";
    EXPECT_EQ (registryRow ("Gappy")->comboBox->getNumItems(), 5);
    EXPECT_TRUE (sent.calls.empty());
}

TEST_F (ListRadioNumberRowsTest, ShippedSettingsOfThePlainAndWaveRowsBuildAndReadBackQuietly)
{
    CoreController::deleteInstance();
    core = CoreController::getInstance();
    core->initialize (juce::File (VOXMARANTH_BUILD_DIR).getChildFile ("Devices"), temp.file ("shipped-settings"));
    int rows = 0;
    for (auto& device : core->deviceList)
    {
        auto* function = core->findFunction (device.devicename, "General");
        if (function == nullptr)
            continue;
        core->currentDeviceName = device.devicename;
        core->generalController = std::make_unique<RecordingGeneralController> (*function);
        auto* recording = static_cast<RecordingGeneralController*> (core->generalController.get());
        for (auto& setting : function->settings)
        {
            SCOPED_TRACE ((device.devicename + " " + setting.name).toStdString());
            auto node = nodeFor (setting.name);
            SettingRow row (setting, node);
            const int type = row.controlType;
            if (! ((type >= 0 && type <= 9) || type == 11 || type == 106 || type == 108 || (type >= 93 && type <= 96)))
                continue;
            ++rows;
            row.sendValue = sent.callback();
            EXPECT_EQ (row.rowHeight, 30);
            row.updateData();
            pump();
            EXPECT_TRUE (sent.calls.empty());
            EXPECT_TRUE (recording->calls.isEmpty());
        }
        core->generalController.reset();
    }
    EXPECT_GT (rows, 20);
}

//==============================================================================
class ListRadioNumberRowsWireTest : public SimulatedCoreFixture
{
};

TEST_F (ListRadioNumberRowsWireTest, ChoicesReachTheInstrumentOnceAndItsReportsSendNothing)
{
    writeModel ("test", modelOfAllSettings());
    load();
    SimulatedInstrument synth (rig.ports, core->getDeviceByName ("Test Synth"));
    ASSERT_TRUE (connect());
    ASSERT_NE (core->generalController, nullptr);

    auto* function = core->findFunction ("Test Synth", "General");
    auto settingNamed = [function] (const char* name) -> Zandorvik::Setting&
    {
        for (auto& s : function->settings)
            if (s.name == name)
                return s;
        return function->settings.getReference (0);
    };
    auto nodeOf = [] (const char* name) { return GeneralController::getValueByIdFromMasterData (Zandorvik::Tool::makeValidIdentifier (name)); };
    auto pb2Node = nodeOf ("PB2");
    auto radioNode = nodeOf ("Radio");
    SettingRow pitch (settingNamed ("PB2"), pb2Node);
    SettingRow radio (settingNamed ("Radio"), radioNode);
    for (auto* row : { &pitch, &radio })
    {
        row->sendValue = GeneralController::setOneParameter;
        core->generalController->addChangeListener (row);
    }
    synth.received.clear();

    pitch.comboBox->setSelectedItemIndex (3, juce::sendNotificationSync);
    radio.toggleButtons[2]->triggerClick();
    rig.settle();
    ASSERT_EQ (synth.received.size(), 2u);
    EXPECT_EQ (hex (synth.received[0]), hex (synth.frame (5, { 9, 3, 0 })));
    EXPECT_EQ (hex (synth.received[1]), hex (synth.frame (5, { 9, 3 }))) << "the third toggle with offset 1, once";

    synth.received.clear();
    pb2Node.setProperty ("value", 5, nullptr);
    radioNode.setProperty ("value", 1, nullptr);
    core->generalController->sendChangeMessage();
    rig.settle();
    EXPECT_EQ (pitch.comboBox->getSelectedItemIndex(), 5);
    EXPECT_TRUE (radio.toggleButtons[0]->getToggleState());
    EXPECT_TRUE (synth.received.empty()) << "a read-back never sends";

    for (auto* row : { &pitch, &radio })
        core->generalController->removeChangeListener (row);
}
