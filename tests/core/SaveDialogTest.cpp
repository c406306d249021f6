/*
 * Opens the product's save dialogs on simulated parts and checks the file that results. A table
 * holds, for each dialog, the steps that open it, let the product write, and open the matching
 * open dialog. The tests cross this table with ways of typing the name and, in the second test,
 * with the answer to the question about replacing. The steps take the fixture as an argument,
 * since the table is built before a fixture exists. A test answers the dialog through the
 * recording sink, lets the product write, and then looks at the folder.
 */
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "cloud/KelvorinthCloud.h"
#include "librarian/LibrarianController.h"
#include "librarian/LibrarianTable.h"
#include "samples/SampleController.h"
#include "samples/SamplePanel.h"
#include "sequencer/SequencerController.h"
#include "settings/GeneralController.h"
#include "support/LocalCloudServer.h"
#include "support/RecordingFileChooserSink.h"
#include "support/ScopedEnvironment.h"
#include "support/SimulatedCoreFixture.h"
#include "support/SimulatedDumpFile.h"
#include "support/SimulatedPatchMemory.h"
#include "support/SimulatedPresetBanks.h"
#include "support/SimulatedPresetDumps.h"
#include "support/SimulatedSampleMemory.h"
#include "support/SimulatedSequencer.h"
#include "support/SimulatedWavePresets.h"
#include "update/AppUpdateChecker.h"
#include "wavetables/WavePresetController.h"

// Every save dialog of the product, reached as the user reaches it, answered with a name typed
// with and without its extension: the one file written is the one its open dialog lists, and a
// file of that name is replaced only when the user says so.

class SaveDialogBench;

namespace
{
using Bench = SaveDialogBench;
using Step = std::function<void (Bench&)>;

/** One save dialog of the product. */
struct SaveDialog
{
    /** A name fit for a test name. */
    const char* name;
    /** The extension its files get (".seq"). */
    const char* extension;
    /** Sets up what the dialog needs and opens it. */
    Step open;
    /** Lets the product write once the file is chosen; empty: the messages waiting are handled. */
    Step finish;
    /** Opens the open dialog that reads such files; empty where there is none. */
    Step openTheOpenDialog;
};

enum class Typed
{
    bare,
    withExtension,
    withUpperCaseExtension
};

// For the extension .seq the three ways give walk16, walk16.seq and walk16.SEQ.
juce::String typedName (const SaveDialog& dialog, Typed typed)
{
    const juce::String extension (dialog.extension);
    switch (typed)
    {
        case Typed::bare: return "walk16";
        case Typed::withExtension: return "walk16" + extension;
        case Typed::withUpperCaseExtension: return "walk16" + extension.toUpperCase();
    }
    return {};
}

/** A name without an extension gets the dialog's; a typed one stays as typed. */
juce::String expectedName (const SaveDialog& dialog, Typed typed)
{
    // So walk16 becomes walk16.seq, while walk16.SEQ keeps its capitals and gets no second
    // extension.
    return typed == Typed::bare ? "walk16" + juce::String (dialog.extension) : typedName (dialog, typed);
}

// The result becomes part of a test name, where GoogleTest accepts letters, digits and
// underscores, so a new value has to keep to those. The overload for Answer serves the same
// purpose.
const char* nameOf (Typed typed)
{
    switch (typed)
    {
        case Typed::bare: return "bare";
        case Typed::withExtension: return "withExtension";
        case Typed::withUpperCaseExtension: return "withUpperCaseExtension";
    }
    return "";
}

/** What the user answers when asked whether to replace the existing file. */
enum class Answer
{
    replace,
    cancel
};

const char* nameOf (Answer answer)
{
    return answer == Answer::replace ? "replace" : "cancel";
}

/** The dialog's name, then the name of each other value of the case. */
template <typename... Values>
std::string caseName (const ::testing::TestParamInfo<std::tuple<SaveDialog, Values...>>& tested)
{
    // std::apply spreads the tuple into the dialog and the remaining values, and the fold appends
    // an underscore and a name for each of them. A tuple of SampleBackup, bare and cancel gives
    // SampleBackup_bare_cancel. The names must differ from case to case, which holds as long as no
    // two dialogs share a name.
    return std::apply ([] (const SaveDialog& dialog, const auto&... values)
                       { return (std::string (dialog.name) + ... + (std::string ("_") + nameOf (values))); },
                       tested.param);
}

// GoogleTest finds PrintTo by the argument's type and uses it to show a parameter. Without it, a
// SaveDialog would be printed as its raw bytes.
void PrintTo (const SaveDialog& dialog, std::ostream* out)
{
    *out << dialog.name;
}

void PrintTo (Typed typed, std::ostream* out)
{
    *out << nameOf (typed);
}

void PrintTo (Answer answer, std::ostream* out)
{
    *out << nameOf (answer);
}

using Bytes = juce::Array<juce::uint8>;
} // namespace

class SaveDialogBench : public SimulatedCoreFixture
{
public:
    // Static and public because the test suites are instantiated outside the class, before a
    // fixture exists.
    static std::vector<SaveDialog> saveDialogs();

protected:
    // Both lists are emptied from the back, so a part goes before the earlier one it was built on.
    // SimulatedSequencer, for example, was handed the SimulatedInstrument created before it.
    // Clearing the vector in one call would not promise that order.
    void TearDown() override
    {
        // The product's own objects go before the core, the simulated instrument after it.
        while (! owned.empty())
            owned.pop_back();
        SimulatedCoreFixture::TearDown();
        while (! simulated.empty())
            simulated.pop_back();
    }

    /** A simulated part (instrument, memory) kept until after the core has gone. */
    template <typename Part, typename... Args>
    Part& simulate (Args&&... args)
    {
        // The list holds shared_ptr<void>, which still destroys the object as the Part it was made
        // as, so parts of different types fit in one list. The returned reference stays valid as
        // the list grows, because only the pointers move.
        auto part = std::make_shared<Part> (std::forward<Args> (args)...);
        simulated.push_back (part);
        return *part;
    }

    /** An object of the product (a page, a checker) kept until the core goes. */
    template <typename Object, typename... Args>
    Object& own (Args&&... args)
    {
        auto object = std::make_shared<Object> (std::forward<Args> (args)...);
        owned.push_back (object);
        return *object;
    }

    /** Loads a registry of this one model and plugs its simulated instrument in, unconnected. */
    SimulatedInstrument& plugIn (const juce::String& name, const juce::String& json)
    {
        // The instrument is built from the device record, so the registry has to be written and
        // loaded before getDeviceByName can find the name.
        writeModel ("model", json);
        load();
        return simulate<SimulatedInstrument> (rig.ports, core->getDeviceByName (name));
    }

    /** Connects the plugged-in instrument as the welcome page does. */
    void connectIt() { EXPECT_TRUE (connect()) << "the simulated instrument did not connect"; }

    static juce::String model (const char* name, int protocol, const char* m2, const juce::String& functions)
    {
        // Of the three model id bytes only the last varies, given as two hex digits. The functions
        // argument is the inside of a JSON array, so several entries are passed joined by commas.
        return juce::String (R"({"devices":[{"devicename":")") + name + R"(","protocol":)" + juce::String (protocol)
               + R"(,"modelid":["00","01",")" + m2 + R"("],"type":0}],"functions":[)" + functions + "]}";
    }

    /** The preset models of the global settings page, as their transfer tests register them. */
    static juce::String presetModel (const char* name, int protocol, const char* m2)
    {
        return model (name, protocol, m2,
                      R"({"name":"General","type":0,"keepalive":true,"settings":[)"
                      R"({"type":"program_dump","name":"Programs","subtype":0},)"
                      R"({"type":"preset_upload","name":"Upload","subtype":0}]})");
    }

    GeneralController& general() { return *core->generalController; }

    /** A step sequencer of type 0 whose instrument keeps a filled pattern memory. */
    SequencerController& connectSequencer()
    {
        auto& synth = plugIn ("SEQ 0", model ("SEQ 0", 3, "60", R"({"name":"Sequencer","type":0})"));
        simulate<SimulatedSequencer> (synth, 0).fillMemory (1);
        connectIt();
        return *core->sequencerController;
    }

    /** A sample drum machine with its sample memory. */
    SimulatedSampleMemory& connectDrum()
    {
        auto& drum = plugIn ("QDR", model ("QDR", 3, "28", R"({"name":"Sample","type":1})"));
        // The memory is returned so that the caller can put its banks or backup parts in before it
        // starts a transfer.
        auto& memory = simulate<SimulatedSampleMemory> (drum, 16, 16);
        connectIt();
        return memory;
    }

    /** The librarian grid of a QV-Lo 27 whose names are read, only slot B001 named. */
    LibrarianTable& openLibrarian()
    {
        auto& synth = plugIn ("QV-Lo 27", model ("QV-Lo 27", 3, "3A", R"({"name":"General"},{"name":"Update"},{"name":"Librarian"})"));
        synth.setFirmwareVersion (1, 0, 0);
        auto& dumpFiles = simulate<SimulatedDumpFile> (std::array<juce::uint8, 3> { 0x00, 0x01, 0x3A }, true);
        dumpFiles.attachTo (synth);
        simulate<SimulatedPatchMemory> (synth, dumpFiles, false).fill (1);
        connectIt();
        core->librarianController->startPatchNamesReadQVLO();
        runLibrarianUntilIdle();
        auto& names = core->librarianController->patchNamesQVLO;
        // Index 128 is the first slot of bank B. With 16 blanks written over the other names, that
        // bank has a single named preset when the export starts, in keeping with the one file the
        // tests expect.
        for (int slot = 0; slot < names.size(); ++slot)
            if (slot != 128)
                names.set (slot, "                ");
        // Kept in a member because the import step runs later and has to use this same grid.
        librarianTable = &own<LibrarianTable>();
        return *librarianTable;
    }

    // Rest means three things together: not busy, nothing queued, and no timer running. The timer
    // counts because the librarian can be between two steps with an empty queue. The clock moves
    // before the first check, so work just started gets a chance to run. After 200000 ms in steps
    // of 50, which is 4000 turns, the wait is reported as a failure.
    void runLibrarianUntilIdle()
    {
        auto& librarian = *core->librarianController;
        for (double t = 0; t < 200000.0; t += 50.0)
        {
            rig.advance (50.0, 5.0);
            if (! librarian.busy && core->dumpFileQueue.isEmpty() && ! librarian.isTimerRunning())
                return;
        }
        ADD_FAILURE() << "the librarian did not come to rest";
    }

    /** Moves the clock on in small steps until a file dialog is open, at most this long. */
    void advanceUntilADialogOpens (double limitMs)
    {
        // Stops as soon as a dialog is open. Reaching the limit is not reported here: the tests
        // check files.isOpen() after the open step.
        for (double t = 0; t < limitMs && ! files.isOpen(); t += 10.0)
            rig.advance (10.0, 10.0);
    }

    /** The pattern of the dialog that lists such files: the open dialog's, else the save dialog's own. */
    juce::String patternOfTheOpenDialog (const SaveDialog& dialog, const FileChooserSink::Request& save)
    {
        if (! dialog.openTheOpenDialog)
            return save.pattern;
        // The answered save dialog is still in the list of requests, so only a higher count shows
        // that a new dialog was opened.
        const auto before = files.requests.size();
        dialog.openTheOpenDialog (*this);
        rig.settle();
        if (files.requests.size() == before || ! files.isOpen())
        {
            ADD_FAILURE() << "the open dialog did not open";
            return {};
        }
        // Copied before the answer, because the pattern is returned after the dialog has been
        // dealt with. The empty file given as the answer stands for a dialog closed without a
        // choice, so nothing is imported.
        const auto request = files.requests.back();
        EXPECT_FALSE (request.saving) << "\"" << request.title << "\" is no open dialog";
        files.answer ({});
        rig.settle();
        return request.pattern;
    }

    /** Lets the product write what the answered dialog chose. */
    void letItWrite (const SaveDialog& dialog)
    {
        if (dialog.finish)
            dialog.finish (*this);
        else
            rig.settle();
    }

    /** A box that names the typed file names the written one. */
    void expectBoxesToName (const juce::File& written)
    {
        // If walk16 was typed and walk16.seq written, a box that speaks of walk16 alone fails
        // here. Boxes that do not mention the name pass.
        for (auto& box : dialogs.requests)
            EXPECT_TRUE (! box.text.contains ("walk16") || box.text.contains (written.getFileName())) << box.text;
    }

    RecordingFileChooserSink files;
    LibrarianTable* librarianTable = nullptr;

private:
    std::vector<std::shared_ptr<void>> owned, simulated;
};

std::vector<SaveDialog> SaveDialogBench::saveDialogs()
{
    using Format = LibrarianController::PresetFileFormat;
    // The format is captured by value, because the returned step runs long after this lambda's
    // argument is gone.
    const auto librarianExport = [] (Format format)
    {
        return [format] (Bench& t) { t.openLibrarian().exportBankSingle (LibrarianTable::bankBColumn, format); };
    };
    // Relies on librarianTable, which the export's open step has set through openLibrarian.
    const Step librarianImport = [] (Bench& t) { t.librarianTable->importPresets (0); };

    return {
        { "SequencerPatternExport", ".seq",
          [] (Bench& t) { t.connectSequencer().exportSequencerData00(); },
          {},
          [] (Bench& t) { t.core->sequencerController->importSequencerData00(); } },

        { "SequencerBankDump", ".sqs",
          [] (Bench& t) { t.connectSequencer().dumpSequencerData00(); },
          {},
          [] (Bench& t) { t.core->sequencerController->mergeSequencerData00(); } },

        { "GlobalSettingsDump", ".syx",
          [] (Bench& t)
          {
              auto& synth = t.plugIn ("Dump Synth 33", model ("Dump Synth 33", 2, "33", R"({"name":"General","type":0})"));
              auto& dumps = t.simulate<SimulatedPresetDumps> (synth, false);
              dumps.setDump (0x00, { 0x10 }, { dumps.dumpMessage (0x10, { 1, 2, 3 }), dumps.dumpMessage (0x11, { 4, 5 }) });
              t.connectIt();
              t.general().receiveAllPreset();
              // The clock goes 10 ms past dumpQuietMs after the request, by which time the two
              // dump messages must have led to the save dialog.
              t.rig.advance (GeneralController::dumpQuietMs + 10);
          },
          {},
          [] (Bench& t) { t.general().sendAllPreset(); } },

        { "MiniPresetExport", ".syx",
          [] (Bench& t)
          {
              auto& synth = t.plugIn ("Test Synth", model ("Test Synth", 3, "36", R"({"name":"General","type":0,"settings":[]})"));
              t.connectIt();
              t.simulate<SimulatedPresetDumps> (synth, false);
              t.general().miniPresetCount = 10;
              t.general().exportIndex = 3;
              t.general().requestMiniPreset (true);
              t.rig.advance (5);
          },
          {},
          [] (Bench& t) { t.general().importMiniPreset(); } },

        { "PresetExport", ".syx",
          [] (Bench& t)
          {
              auto& synth = t.plugIn ("YF-35", presetModel ("YF-35", 5, "41"));
              t.simulate<SimulatedPresetBanks> (synth).fill (1);
              t.connectIt();
              // Bank 3, preset 7 is the current one.
              auto& values = t.general().values;
              // juce::Array::set appends when the index lies past the end, so the list is first
              // filled up to 20 entries. Otherwise the bank and preset might not land at 18 and
              // 19.
              while (values.size() < 20)
                  values.add (0);
              values.set (18, 3);
              values.set (19, 7);
              t.general().exportPreset();
              t.rig.settle();
          },
          {},
          [] (Bench& t) { t.general().importPreset(); } },

        { "HaldenProgramSave", ".syx",
          [] (Bench& t)
          {
              auto& synth = t.plugIn ("HALDEN", presetModel ("HALDEN", 2, "4C"));
              t.simulate<SimulatedPresetBanks> (synth).fill (1);
              t.connectIt();
              t.general().requestPresetFromHalden (5);
              t.rig.settle();
          },
          {},
          [] (Bench& t) { t.general().uploadPresetToHalden(); } },

        { "LibrarianExportVmpreset", ".vmpreset",
          librarianExport (LibrarianController::vmpresetFile),
          [] (Bench& t) { t.runLibrarianUntilIdle(); },
          librarianImport },

        { "LibrarianExportSyx", ".syx",
          librarianExport (LibrarianController::syxFile),
          [] (Bench& t) { t.runLibrarianUntilIdle(); },
          librarianImport },

        { "SampleBankExport", ".syx",
          [] (Bench& t)
          {
              auto& memory = t.connectDrum();
              memory.banks[4] = memory.makeTable ({ 9, 8 }, "MINE");
              auto& samples = *t.core->sampleController;
              // The arrangement mode reads the sample infos and the first bank after silence.
              samples.setCurrentState (2);
              t.rig.advance (2500, 10);
              // Chosen after the mode's own reads have had their 2500 ms. It is the bank filled
              // above, so the export finds data in it.
              samples.currentBank = 4;
              samples.exportOneBankData();
              t.rig.settle();
          },
          {},
          [] (Bench& t) { t.core->sampleController->importOneBankData(); } },

        { "SampleBackup", ".ars",
          [] (Bench& t)
          {
              auto& memory = t.connectDrum();
              memory.backupPart1 = { Bytes { 1, 2, 3, 4 }, Bytes { 5, 6 } };
              memory.backupPart2 = { Bytes { 7, 8, 9 } };
              t.core->sampleController->startBackup();
              // The core hands the gathered replies on at its next port poll (every 1200 ms).
              for (int i = 0; i < 300 && ! t.files.isOpen(); ++i)
              {
                  t.rig.advance (100, 10);
                  // A turn is 100 ms, so the poll is called by hand at i = 11, after 1200 ms, then
                  // at 23, and so on. If no dialog opens within 300 turns, or 30 seconds, the loop
                  // ends and the test reports it.
                  if (i % 12 == 11)
                      t.core->timerCallback();
              }
          },
          {},
          [] (Bench& t) { t.own<SamplePanel>().restoreButton.triggerClick(); } },

        { "WavePresetDump", ".syx",
          [] (Bench& t)
          {
              auto& synth = t.plugIn ("ORNA", model ("ORNA", 3, "39", R"({"name":"WavePreset","type":0})"));
              t.simulate<SimulatedWavePresets> (synth).fill (1);
              t.connectIt();
              auto& presets = *t.core->wavePresetController;
              // These fields select what receivePresetData asks for, so they are set before the
              // call.
              presets.receiveOperation = 0;
              presets.receiveBank = 1;
              presets.receivePreset = 0;
              presets.receivePresetData();
              t.advanceUntilADialogOpens (5000);
          },
          {},
          [] (Bench& t) { t.core->wavePresetController->sendPresetData(); } },

        { "AppUpdateImage", ".dmg",
          [] (Bench& t)
          {
              t.writeModel ("model", model ("Plain", 3, "52", R"({"name":"General","type":0})"));
              t.load();
              // A check happened a moment ago, and the service refuses: nothing but the simulated update.
              t.core->saveStringToAppProperties ("LastAppUpdateAutoCheckTimeMs", juce::String (juce::Time::currentTimeMillis()));
              t.core->cloudClient->setService ({ LocalCloudServer::refusingRootUrl(), LocalCloudServer::clientId,
                                                 LocalCloudServer::clientSecret });
              // Ten minutes between tries, so a refused request is not repeated while the case
              // runs.
              t.core->cloudClient->retryPauseMs = 600000;
              const auto image = t.temp.write ("update/Voxmaranth-3.4.0.dmg", "image");
              // The variable is set only until this step returns, so checkNow has to be called
              // within its scope.
              ScopedEnvironment simulatedUpdate ("VOXMARANTH_SIMULATE_UPDATE_PATH", image.getFullPathName());
              // The checker is shared and lives as long as some SharedResourcePointer refers to
              // it. Owning the pointer in the fixture keeps the checker alive until TearDown. A
              // local pointer would release it at the end of the step, before the save dialog is
              // answered.
              t.own<juce::SharedResourcePointer<AppUpdateChecker>>()->checkNow();
              // A failed ASSERT leaves only this step, not the test. The test then stops at its
              // own check that a file dialog is open.
              ASSERT_EQ (t.dialogs.requests.size(), 1u);
              t.dialogs.answer (0); // "OK": this system saves the image where the user says
          },
          {},
          {} },
    };
}

class SaveDialogExtensionTest : public SaveDialogBench, public ::testing::WithParamInterface<std::tuple<SaveDialog, Typed>>
{
};

TEST_P (SaveDialogExtensionTest, WritesOneFileTheOpenDialogLists)
{
    const auto& [dialog, typed] = GetParam();
    const auto folder = temp.file ("chosen");
    ASSERT_TRUE (folder.createDirectory());

    dialog.open (*this);
    ASSERT_TRUE (files.isOpen()) << "the save dialog did not open";
    // A copy, because later dialogs are added to the same list and may move its elements.
    const auto save = files.requests.back();
    EXPECT_TRUE (save.saving);
    EXPECT_EQ (save.pattern, "*" + juce::String (dialog.extension));

    files.answer (folder.getChildFile (typedName (dialog, typed)));
    letItWrite (dialog);
    // Comes after the write, since it opens and dismisses a further dialog. For a dialog with no
    // open counterpart it returns the save dialog's own pattern.
    const auto openPattern = patternOfTheOpenDialog (dialog, save);

    // Folders are looked for as well as files, so a stray folder also breaks the count of one.
    const auto written = folder.findChildFiles (juce::File::findFilesAndDirectories, false);
    ASSERT_EQ (written.size(), 1) << "written: " << TempFolder::pathsBelow (folder).joinIntoString (", ");
    const auto file = written[0];
    EXPECT_NE (file.getFileName(), juce::String ("walk16"));
    // The wildcard filter ignores case, so walk16.SEQ is listed by *.seq. The exact spelling is
    // checked separately below.
    EXPECT_TRUE (juce::WildcardFileFilter (openPattern, {}, {}).isFileSuitable (file))
        << file.getFileName() << " is not listed by the open dialog's \"" << openPattern << "\"";
    EXPECT_EQ (file.getFileName(), expectedName (dialog, typed));
    EXPECT_GT (file.getSize(), 0);
    expectBoxesToName (file);
}

// Twelve dialogs and three ways of typing make 36 tests, with names such as
// SequencerBankDump_withExtension.
INSTANTIATE_TEST_SUITE_P (EverySaveDialog, SaveDialogExtensionTest,
                          ::testing::Combine (::testing::ValuesIn (SaveDialogBench::saveDialogs()),
                                              ::testing::Values (Typed::bare, Typed::withExtension, Typed::withUpperCaseExtension)),
                          caseName<Typed>);

class SaveDialogReplaceTest : public SaveDialogBench, public ::testing::WithParamInterface<std::tuple<SaveDialog, Typed, Answer>>
{
};

TEST_P (SaveDialogReplaceTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    const auto& [dialog, typed, answer] = GetParam();
    const auto folder = temp.file ("chosen");
    const juce::uint8 before[] = { 0xF0, 0x00, 0x01, 0x3A, 'k', 'e', 'p', 't', 0xF7, 0xFF };
    const juce::MemoryBlock kept (before, sizeof (before));
    // The file gets the completed name, not the typed one. When walk16 is typed and walk16.seq
    // exists, the question must still come, so the product has to add the extension before it
    // looks for an existing file.
    const auto existing = temp.write ("chosen/" + expectedName (dialog, typed), kept);
    const auto bytes = [&existing]
    {
        // A new block for each reading, because loadFileAsData appends to what the block already
        // holds.
        juce::MemoryBlock read;
        existing.loadFileAsData (read);
        return read;
    };

    dialog.open (*this);
    ASSERT_TRUE (files.isOpen()) << "the save dialog did not open";
    // Opening the dialog may have left boxes of its own, so the question is recognised by the
    // count rising by exactly one.
    const auto boxesBefore = dialogs.requests.size();
    files.answer (folder.getChildFile (typedName (dialog, typed)));
    ASSERT_EQ (dialogs.requests.size(), boxesBefore + 1) << "no question before replacing " << existing.getFileName();
    const auto question = dialogs.requests.back();
    EXPECT_EQ (question.icon, MessageBoxIconType::WarningIcon);
    EXPECT_TRUE (question.text.contains ("\"" + existing.getFileName() + "\"") && question.text.contains (folder.getFullPathName()))
        << question.text;
    // The question is still open here, so the old contents must be untouched whichever answer
    // follows.
    EXPECT_EQ (bytes(), kept) << "written before the answer";

    ASSERT_TRUE (dialogs.press (answer == Answer::replace ? "Replace" : "Cancel"));
    letItWrite (dialog);

    // Holds for both answers: no walk16 without extension may lie beside walk16.seq, and no
    // temporary file may be left behind.
    EXPECT_EQ (TempFolder::pathsBelow (folder), juce::StringArray { existing.getFileName() }) << "a file besides the chosen one";
    if (answer == Answer::cancel)
    {
        EXPECT_EQ (bytes(), kept) << "the existing file changed";
        juce::StringArray shownAfter;
        for (auto i = boxesBefore; i < dialogs.requests.size(); ++i)
            shownAfter.add (dialogs.requests[i].title + ": " + dialogs.requests[i].text);
        // The answered question has left the list by now, so the count must be back at its earlier
        // value. A box beyond that would mean the product reported something after the user
        // cancelled, and its title and text are gathered for the failure message.
        EXPECT_EQ (dialogs.requests.size(), boxesBefore) << "shown after Cancel: " << shownAfter.joinIntoString ("; ");
        return;
    }
    // Differing contents alone would also fit a file that was emptied, so the size is checked as
    // well.
    EXPECT_NE (bytes(), kept) << "not replaced";
    EXPECT_GT (existing.getSize(), 0);
    expectBoxesToName (existing);
}

// Twelve dialogs, two ways of typing and two answers make 48 tests. The name function stands in
// parentheses because the preprocessor would otherwise split the macro's argument at the comma
// between Typed and Answer.
INSTANTIATE_TEST_SUITE_P (EverySaveDialog, SaveDialogReplaceTest,
                          ::testing::Combine (::testing::ValuesIn (SaveDialogBench::saveDialogs()),
                                              ::testing::Values (Typed::bare, Typed::withExtension),
                                              ::testing::Values (Answer::replace, Answer::cancel)),
                          (caseName<Typed, Answer>));
