/*
 * Checks how a sub-group of three mod matrix members turns into a single settings row with a
 * source list, a destination list and an amount slider. Each test connects a model, fills the
 * value table (and stored titles where needed), then builds the row from JSON, because the row
 * reads titles and values while it is being built. Edits are followed from the control to the
 * table or the device, and read-backs go the other way through updateData. The value tables and
 * recorded calls are shared fixture state, so tests compare both the stored numbers and the number
 * of saves.
 */
#include "settings/ModMatrixBusRows.h"

#include "devices/ModMatrixTitles.h"
#include "settings/CsvRowTestFixture.h"

namespace
{
/** A bus sub-group of three members: source at index 0, destination at 1, amount at 2. */
juce::String busJson (const char* bus = "2", const char* roles[3] = nullptr, const char* sourceExtra = "")
{
    // Null roles select these names; a caller's array must hold three entries, as member() indexes
    // it with 0 to 2.
    static const char* defaultRoles[3] = { "Src", "Dest", "Amt" };
    const char** r = roles != nullptr ? roles : defaultRoles;
    auto member = [&] (int i, int parameterId, const char* extra)
    {
        // With bus "2" and i = 0 this gives cName "mmBus2Src". The extra text follows the
        // parameterId number directly, so it must bring its own leading comma.
        return juce::String (R"({"type":"csvCombo","title":"M","cName":"mmBus)") + bus + r[i] + R"(","index":)"
               + juce::String (i) + R"(,"parameterId":)" + juce::String (parameterId) + extra + "}";
    };
    // Bus "2" is named "Mod Matrix 02" here, while the built row is expected to show "Mod Matrix
    // 2".
    return R"({"type":"subGroup","name":"Mod Matrix 0)" + juce::String (bus) + R"(","value":[)" + member (0, 700, sourceExtra)
           + "," + member (1, 701, "") + "," + member (2, 702, "") + "]}";
}
} // namespace

class ModMatrixBusRowsTest : public CsvRowTestFixture
{
protected:
    // Titles are kept in the app properties under the cloud model name plus a suffix for each
    // list. Call this before building the row that should show them.
    void storeTitles (const juce::String& cloudModel, const juce::StringArray& sources, const juce::StringArray& destinations)
    {
        core->saveStringToAppProperties (cloudModel + ModMatrixTitles::sourcesKeySuffix, ModMatrixTitles::encode (sources));
        core->saveStringToAppProperties (cloudModel + ModMatrixTitles::destinationsKeySuffix,
                                         ModMatrixTitles::encode (destinations));
    }

    // Lists each item as "id:text", so that a gap in the ids left by a skipped empty title shows
    // up in the comparison.
    static juce::StringArray itemTexts (juce::ComboBox& box)
    {
        juce::StringArray texts;
        for (int i = 0; i < box.getNumItems(); ++i)
            texts.add (juce::String (box.getItemId (i)) + ":" + box.getItemText (i));
        return texts;
    }
};

TEST_F (ModMatrixBusRowsTest, BusDigitsAndTheBusTest)
{
    // Digits count only directly after "mmBus", in that exact case and at the start of the name;
    // other names give an empty string.
    const std::pair<const char*, const char*> digits[] = {
        { "mmBus12Src", "12" }, { "mmBus3", "3" }, { "mmbus3Src", "" }, { "mmBusSrc", "" }, { "", "" }, { "xmmBus3Src", "" },
    };
    for (const auto& [cName, expected] : digits)
        EXPECT_EQ (modMatrixBusDigits (cName), expected) << cName;

    auto subGroup = [] (std::initializer_list<const char*> cNames)
    {
        juce::StringArray members;
        for (auto* c : cNames)
            members.add (juce::String (R"({"type":"csvCombo","cName":")") + c + "\"}");
        return juce::JSON::parse (R"({"type":"subGroup","name":"Bus","value":[)" + members.joinIntoString (",") + "]}");
    };
    // A bus needs exactly three members, each with a bus name. Two, four, a foreign name in the
    // middle, or a value that is no array are all refused.
    EXPECT_TRUE (ModMatrixBusRows::isModMatrixBus (subGroup ({ "mmBus2Src", "mmBus2Dest", "mmBus2Amt" })));
    EXPECT_FALSE (ModMatrixBusRows::isModMatrixBus (subGroup ({ "mmBus2Src", "mmBus2Dest" })));
    EXPECT_FALSE (ModMatrixBusRows::isModMatrixBus (subGroup ({ "mmBus2Src", "mmBus2Dest", "mmBus2Amt", "mmBus2Amt" })));
    EXPECT_FALSE (ModMatrixBusRows::isModMatrixBus (subGroup ({ "mmBus2Src", "lfoRate", "mmBus2Amt" })));
    EXPECT_FALSE (ModMatrixBusRows::isModMatrixBus (juce::JSON::parse (R"({"type":"subGroup","name":"Bus","value":3})")));
}

TEST_F (ModMatrixBusRowsTest, ABusSubGroupBecomesOneRowWithItsTitleAndRoles)
{
    connectModel ("Test Synth", "40");
    // Roles are matched without regard to case, so each member still has to land in its own entry
    // below.
    const char* mixedCase[3] = { "src", "DEST", "amt" };
    general->values = { 0, 0, 128 };
    auto row = definitionRow (busJson ("2", mixedCase));
    EXPECT_EQ (row->controlType, 111);
    EXPECT_EQ (row->titleEditors[0]->getText(), "Mod Matrix 2");
    EXPECT_EQ ((int) row->modSourceEntry["parameterId"], 700);
    EXPECT_EQ ((int) row->modDestinationEntry["parameterId"], 701);
    EXPECT_EQ ((int) row->modAmountEntry["parameterId"], 702);
    EXPECT_EQ (row->getHeight(), 64);
    EXPECT_EQ (row->slider->getMinimum(), -128.0);
    EXPECT_EQ (row->slider->getMaximum(), 127.0);
    EXPECT_EQ (row->slider->getWidth(), 446);
    EXPECT_EQ (row->comboBox->getWidth(), 218);
    EXPECT_EQ (row->slider->getValue(), 0.0) << "refreshed once when built";
    // Building reads the table but must not write it back.
    EXPECT_TRUE (general->calls.isEmpty());
}

// An item's id is its place in the full title list plus one, but the stored value is its position
// in the box. "Env 1, fast" therefore has id 4 and is stored as 2.
TEST_F (ModMatrixBusRowsTest, TitlesComeFromTheStoredListsWithEmptyTitlesCounted)
{
    connectModel ("Test Synth", "40");
    storeTitles ("test", { "Off", "LFO 1", "", "Env 1, fast" }, { "Pitch", "Cutoff" });
    general->values = { 0, 1, 128 };
    auto row = definitionRow (busJson());
    EXPECT_EQ (itemTexts (*row->comboBox), (juce::StringArray { "1:Off", "2:LFO 1", "4:Env 1, fast" }))
        << "a title keeps its comma";
    EXPECT_EQ (row->secondComboBox->getText(), "Cutoff");

    row->comboBox->setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_EQ ((int) general->values[0], 2);
    EXPECT_EQ (general->count ("saveCsvValue"), 1);

    // Setting the table directly bypasses the row, so updateData is what brings the new number to
    // the list.
    general->values.set (0, 0);
    row->updateData();
    EXPECT_EQ (row->comboBox->getText(), "Off");
    general->values.set (0, 2);
    row->updateData();
    EXPECT_EQ (row->comboBox->getText(), "Env 1, fast");
    general->values.set (0, 3);
    row->updateData();
    EXPECT_EQ (row->comboBox->getSelectedId(), 0) << "a number past the last item selects nothing";
    EXPECT_EQ (general->count ("saveCsvValue"), 1) << "read-backs write nothing";
}

// The fallback gives ids the same way: the empty second name is skipped and "Velocity" keeps id 3.
// The destination member has no enumeration, so its list stays empty.
TEST_F (ModMatrixBusRowsTest, WithoutStoredTitlesTheMembersEnumerationsAreUsed)
{
    connectModel ("Test Synth", "40");
    general->values = { 0, 0, 128 };
    auto listed = definitionRow (busJson ("1", nullptr, R"(,"enumeration":["None","","Velocity"])"));
    EXPECT_EQ (itemTexts (*listed->comboBox), (juce::StringArray { "1:None", "3:Velocity" }));
    EXPECT_EQ (listed->secondComboBox->getNumItems(), 0);

    // Stored only after the first row was built: an empty result must not be remembered, and
    // stored titles win over the enumeration.
    storeTitles ("test", { "Off", "LFO 1" }, { "Pitch" });
    auto titled = definitionRow (busJson ("1", nullptr, R"(,"enumeration":["None","","Velocity"])"));
    EXPECT_EQ (itemTexts (*titled->comboBox), (juce::StringArray { "1:Off", "2:LFO 1" }))
        << "while the lists are empty every new row looks again";
    EXPECT_TRUE (general->calls.isEmpty());
}

// Titles are remembered for one model at a time. A rename stays unseen while the same model is in
// use and appears once another model's titles have been read in between.
TEST_F (ModMatrixBusRowsTest, TitlesAreKeptPerModel)
{
    writeModel ("alpha", twoFunctionModel ("Alpha", "41", "alpha"));
    writeModel ("beta", twoFunctionModel ("Beta", "42", "beta"));
    useModel (twoFunctionModel ("Test Synth", "40"));
    storeTitles ("alpha", { "Alpha LFO" }, { "Alpha Pitch" });
    storeTitles ("beta", { "Beta LFO" }, { "Beta Pitch" });

    // Switching the current device name before building decides whose titles the new row looks up.
    auto rowFor = [&] (const char* deviceName)
    {
        core->currentDeviceName = deviceName;
        return definitionRow (busJson());
    };
    EXPECT_EQ (rowFor ("Alpha")->comboBox->getItemText (0), "Alpha LFO");

    storeTitles ("alpha", { "Renamed" }, { "Renamed" });
    EXPECT_EQ (rowFor ("Alpha")->comboBox->getItemText (0), "Alpha LFO") << "read once per model";

    auto beta = rowFor ("Beta");
    EXPECT_EQ (beta->comboBox->getItemText (0), "Beta LFO") << "another model never shows the first one's titles";
    EXPECT_EQ (beta->secondComboBox->getItemText (0), "Beta Pitch");
    EXPECT_EQ (rowFor ("Alpha")->comboBox->getItemText (0), "Renamed") << "coming back reads the model's titles again";
}

// The slider runs from -128 to 127 and the table holds amount + 128, so -128 is stored as 0 and
// 127 as 255. The second loop checks the way back.
TEST_F (ModMatrixBusRowsTest, AmountIsStoredWithAnOffsetOf128)
{
    connectModel ("Test Synth", "40");
    general->values = { 0, 0, 128 };
    auto row = definitionRow (busJson());
    for (const auto& [amount, stored] : { std::pair { -128, 0 }, std::pair { 0, 128 }, std::pair { 127, 255 } })
    {
        SCOPED_TRACE (amount);
        // Cleared for each drag, so the count below covers this drag alone.
        general->calls.clear();
        // The callback checks that nothing has been saved while the drag is still in progress.
        dragSlider (*row->slider, row->slider->getValue(), amount, [&] { EXPECT_TRUE (general->calls.isEmpty()); });
        EXPECT_EQ ((int) general->values[2], stored);
        EXPECT_EQ (general->count ("saveCsvValue"), 1) << "once per drag, at release";
    }
    for (const auto& [stored, shownAmount] : { std::pair { 128, 0 }, std::pair { 0, -128 }, std::pair { 255, 127 } })
    {
        general->values.set (2, stored);
        row->updateData();
        EXPECT_EQ ((int) row->slider->getValue(), shownAmount);
    }
}

TEST_F (ModMatrixBusRowsTest, OnTheKem27EachMemberIsSentAsItsParameter)
{
    auto& synth = connectModel ("Kem 27", "3E");
    storeTitles ("test", { "Off", "LFO 1", "LFO 2" }, { "Pitch", "Cutoff" });
    patchTable() = { object ({ { "parameterId", 700 }, { "value", 0 } }), object ({ { "parameterId", 701 }, { "value", 0 } }),
                     object ({ { "parameterId", 702 }, { "value", 128 } }) };
    // The global table gets values unlike those in the patch table, so a read or write that goes
    // to the wrong table is noticed.
    general->values = { 7, 7, 7 };
    auto row = definitionRow (busJson(), ROW_PAGE_PATCH);

    row->comboBox->setSelectedItemIndex (2, juce::sendNotificationSync);
    row->secondComboBox->setSelectedItemIndex (1, juce::sendNotificationSync);
    dragSlider (*row->slider, 0, 127);
    // Sending has to finish before the received messages are compared.
    rig.settle();

    EXPECT_EQ (receivedWithPacket (0x50), (std::vector<Bytes> { kem27Write (700, 2), kem27Write (701, 1), kem27Write (702, 255) }));
    // The first and last bytes are skipped because they frame the SysEx message. Bytes between
    // them must stay below 0x80, so a value such as 255 cannot travel as one byte.
    for (const auto& m : synth.received)
        for (int i = 1; i < m.getRawDataSize() - 1; ++i)
            EXPECT_LT (m.getRawData()[i], 0x80) << "a data byte of 7 bits only";
    EXPECT_EQ ((int) patchTable()[2]["value"], 255);
    EXPECT_EQ (general->values, (juce::Array<juce::var> { 7, 7, 7 })) << "the global table is left alone";
    EXPECT_EQ (general->count ("saveCsvValue"), 0);

    // The change is made behind the row's back; the change message is delivered asynchronously, so
    // pump must run before the list is read.
    patchTable()[0].getDynamicObject()->setProperty ("value", 1);
    core->patchSettingsController->sendChangeMessage();
    pump();
    EXPECT_EQ (row->comboBox->getText(), "LFO 1") << "a patch-page row follows the patch controller";
    // Still the three edits from above: following the controller sends nothing back.
    EXPECT_EQ (receivedWithPacket (0x50).size(), 3u);
}

TEST_F (ModMatrixBusRowsTest, AMemberOutsideTheTableIsNeitherWrittenNorSent)
{
    for (const auto& [device, m2] : { std::pair { "Kem 27", "3E" }, std::pair { "Test Synth", "40" } })
    {
        SCOPED_TRACE (device);
        connectModel (device, m2);
        storeTitles ("test", { "Off", "LFO 1" }, { "Pitch", "Cutoff" });
        // Only index 0 exists. The amount at index 2 reads as 0, which the offset turns into -128.
        general->values = { 5 };
        auto row = definitionRow (busJson());
        EXPECT_EQ (row->slider->getValue(), -128.0) << "a member outside the table reads 0";

        // Both edits target missing indexes, so the table must not grow and neither a save nor a
        // message may follow.
        row->secondComboBox->setSelectedItemIndex (1, juce::sendNotificationSync);
        dragSlider (*row->slider, -128, 100);
        EXPECT_EQ (general->values, (juce::Array<juce::var> { 5 }));
        EXPECT_TRUE (general->calls.isEmpty());
        EXPECT_TRUE (instrument->received.empty());
        row.reset();
    }
}
