/*
 * Checks how a chosen file reaches the caller: a saved name is completed from the request's
 * pattern, and a completed name that already exists is handed on only after the user agrees to
 * replace it. The naming rules are tested by calling completed() directly. The other dialog tests
 * open requests through FileChooserSink::get() while a recording sink in scope answers in the
 * user's place, and a RecordingDialogSink catches the replace question and presses its buttons.
 * The last test scans the sources, so that dialogs keep taking this one route.
 */
#include <gtest/gtest.h>

#include "core/FileChooserSink.h"
#include "support/RecordingDialogSink.h"
#include "support/RecordingFileChooserSink.h"
#include "support/SourceLines.h"
#include "support/TempFolder.h"

namespace
{
// Callers change saving, folders or multiple on the returned copy, so a case states just what
// differs from a plain save dialog.
FileChooserSink::Request saveRequest (const char* pattern)
{
    FileChooserSink::Request request;
    request.pattern = pattern;
    request.saving = true;
    return request;
}
} // namespace

TEST (FileChooserSink, ASavedNameWithoutAnExtensionGetsTheOneItsPatternNames)
{
    struct Case
    {
        const char* pattern;
        bool saving;
        const char* typed;
        const char* completed;
    };
    // Two wildcards that differ only in case still name one extension, so "*.wav,*.WAV" turns tone
    // into tone.wav, while "*.vmpreset;*.syx" leaves bank alone. Spaces around the pattern are
    // ignored. A trailing dot counts as no extension and is not doubled: "walk16." becomes
    // walk16.seq. An extension that matches apart from case keeps the user's spelling.
    const Case cases[] = {
        { "*.seq", true, "walk16", "walk16.seq" },
        { "*.seq", true, "walk16.seq", "walk16.seq" },
        { "*.seq", true, "walk16.SEQ", "walk16.SEQ" },
        { "*.seq", true, "walk16.", "walk16.seq" },
        { "*.seq", true, "walk 16 v2", "walk 16 v2.seq" },
        { "*.seq", true, "walk16.txt", "walk16.txt" }, // another extension stays as typed
        { "*.sqs", true, "bank", "bank.sqs" },
        { "*.syx", true, "bank", "bank.syx" },
        { "*.vmpreset", true, "bank", "bank.vmpreset" },
        { " *.ars ", true, "all", "all.ars" },
        { "*.wav,*.WAV", true, "tone", "tone.wav" },
        { "*.dmg", true, "Voxmaranth", "Voxmaranth.dmg" },
        { "*.vmpreset;*.syx", true, "bank", "bank" }, // no one extension to choose
        { "*", true, "bank", "bank" },
        { "", true, "bank", "bank" },
        { "*.s?x", true, "bank", "bank" },
        { "*.seq", false, "walk16", "walk16" }, // an open dialog names a file that exists
    };
    const juce::File folder ("/tmp/patterns");
    for (const auto& c : cases)
    {
        auto request = saveRequest (c.pattern);
        request.saving = c.saving;
        EXPECT_EQ (FileChooserSink::completed (request, folder.getChildFile (c.typed)), folder.getChildFile (c.completed))
            << "\"" << c.pattern << "\", " << c.typed;
    }

    // Saving stays set here, so the folders flag alone has to keep the folder's name from gaining
    // ".seq".
    auto folders = saveRequest ("*.seq");
    folders.folders = true;
    EXPECT_EQ (FileChooserSink::completed (folders, folder), folder);
    // An empty File stands for a cancel and has to stay empty, or callers could not tell it from a
    // chosen name.
    EXPECT_EQ (FileChooserSink::completed (saveRequest ("*.seq"), juce::File()), juce::File()) << "a cancelled dialog";
}

TEST (FileChooserSink, EveryDialogHandsOnTheFileAsItsRequestCompletesIt)
{
    RecordingFileChooserSink sink;
    std::unique_ptr<FileChooserSink::Dialog> holder;
    // No message boxes are recorded in this test, so it counts on this folder holding no
    // walk16.seq or a.syx: an existing one would raise the replace question and hold the answer
    // back.
    const juce::File folder ("/tmp/patterns");

    juce::Array<juce::File> got;
    const auto keep = [&got] (const juce::File& file) { got.add (file); };
    FileChooserSink::get().choose (holder, saveRequest ("*.seq"), keep);
    sink.answer (folder.getChildFile ("walk16"));
    FileChooserSink::get().choose (holder, saveRequest ("*.seq"), keep);
    // A cancel still runs the callback, with an empty File, so got ends with two entries.
    sink.answer ({});
    EXPECT_EQ (got, juce::Array<juce::File> ({ folder.getChildFile ("walk16.seq"), juce::File() }));

    auto several = saveRequest ("*.syx");
    several.multiple = true;
    // This callback assigns instead of adding, so the two files gathered above drop out of got.
    FileChooserSink::get().chooseFiles (holder, several, [&got] (const juce::Array<juce::File>& files) { got = files; });
    sink.answer (folder.getChildFile ("a")); // a save dialog gives one file
    EXPECT_EQ (got, juce::Array<juce::File> { folder.getChildFile ("a.syx") });
}

TEST (FileChooserSink, AFileASaveDialogGivesIsHandedOnOverAnExistingOneOnlyWhenTheUserReplacesIt)
{
    enum Dialog { save, open, folder };
    struct Case
    {
        const char* name;
        Dialog dialog;
        // Whether the dialog itself asks before replacing. It can do so only for the name as
        // typed, before completion.
        bool dialogAsks;
        const char* typed;
        // Whether the sink has to put its own question.
        bool asked;
    };
    // The completed name decides, not the typed one. "plain" exists, but becomes plain.seq, which
    // does not, so nothing is asked. With an asking dialog, "walk16.seq" was already settled
    // there, while "walk16" turns into an existing file only afterwards and needs the sink's
    // question.
    const Case cases[] = {
        { "bare name of an existing file", save, false, "walk16", true },
        { "full name of an existing file", save, false, "walk16.seq", true },
        { "full name, asked by the dialog", save, true, "walk16.seq", false },
        { "bare name, which the asking dialog could not know", save, true, "walk16", true },
        { "bare name of a file without the extension", save, false, "plain", false },
        { "a new name", save, false, "walk17", false },
        { "open dialog", open, false, "walk16.seq", false },
        { "folder dialog", folder, false, "", false },
    };
    TempFolder temp;
    temp.write ("walk16.seq", "the pattern saved before");
    temp.write ("plain", "a file named without an extension");

    // Cases without a question run for both buttons too; no box is pressed then, and both rounds
    // expect the same file.
    for (const auto& c : cases)
        for (const auto* pressed : { "Replace", "Cancel" })
        {
            SCOPED_TRACE (juce::String (c.name) + ", " + pressed);
            RecordingFileChooserSink files;
            files.dialogsAsk = c.dialogAsks;
            RecordingDialogSink boxes;
            auto request = saveRequest ("*.seq");
            // The folder case keeps saving true although its folder exists, so it shows that the
            // folders flag alone prevents the question.
            request.saving = c.dialog != open;
            request.folders = c.dialog == folder;
            std::unique_ptr<FileChooserSink::Dialog> holder;
            juce::Array<juce::File> got;
            FileChooserSink::get().choose (holder, request, [&got] (const juce::File& file) { got.add (file); });
            const auto typed = temp.file (c.typed);
            files.answer (typed);

            const auto file = FileChooserSink::completed (request, typed);
            if (! c.asked)
            {
                EXPECT_TRUE (boxes.requests.empty());
                EXPECT_EQ (got, juce::Array<juce::File> { file });
                continue;
            }
            // An assertion that ends the test is needed here, since the next line reads the first
            // element and would run past an empty vector.
            ASSERT_EQ (boxes.requests.size(), 1u);
            const auto& question = boxes.requests[0];
            EXPECT_EQ (question.icon, MessageBoxIconType::WarningIcon);
            EXPECT_EQ (question.title, "Replace \"walk16.seq\"?");
            EXPECT_EQ (question.text, "A file named \"walk16.seq\" already exists in the folder \"" + temp.get().getFullPathName()
                                          + "\". Replacing it overwrites its contents.");
            EXPECT_EQ (question.buttons, juce::StringArray ({ "Replace", "Cancel" }));
            EXPECT_TRUE (got.isEmpty()) << "handed on before the answer";
            ASSERT_TRUE (boxes.press (pressed));
            // Cancel arrives as an empty File, just as a cancelled dialog does, so the callback
            // runs once whichever button is pressed.
            EXPECT_EQ (got, juce::Array<juce::File> { juce::String (pressed) == "Replace" ? temp.file ("walk16.seq") : juce::File() });
        }
}

TEST (FileChooserSink, TheQuestionBelongsToItsDialogsHolder)
{
    TempFolder temp;
    const auto existing = temp.write ("walk16.seq", "the pattern saved before");
    RecordingFileChooserSink files;
    RecordingDialogSink boxes;
    std::unique_ptr<FileChooserSink::Dialog> holder;
    juce::Array<juce::File> got;
    const auto keep = [&got] (const juce::File& file) { got.add (file); };

    // The owner ends while the question is open: its answer goes nowhere.
    FileChooserSink::get().choose (holder, saveRequest ("*.seq"), keep);
    files.answer (temp.file ("walk16"));
    // The dialog has been answered by now, so what the holder still keeps alive is the pending
    // question. The box can be pressed afterwards, but the callback must not run.
    holder.reset();
    ASSERT_TRUE (boxes.press ("Replace"));
    EXPECT_TRUE (got.isEmpty());

    // A newer dialog of the owner replaces the question's; the newer one still answers.
    FileChooserSink::get().choose (holder, saveRequest ("*.seq"), keep);
    files.answer (existing);
    FileChooserSink::get().choose (holder, saveRequest ("*.seq"), keep);
    ASSERT_TRUE (boxes.press ("Replace"));
    EXPECT_TRUE (got.isEmpty());
    // walk17 completes to a name that is not in the folder, so it is handed on without a question.
    // That got holds this one file also shows that the late press left nothing behind.
    files.answer (temp.file ("walk17"));
    EXPECT_EQ (got, juce::Array<juce::File> { temp.file ("walk17.seq") });

    // A save dialog of several files is one of one file, asked about alike.
    got.clear();
    auto several = saveRequest ("*.seq");
    several.multiple = true;
    FileChooserSink::get().chooseFiles (holder, several, [&got] (const juce::Array<juce::File>& chosen) { got = chosen; });
    files.answer (temp.file ("walk16"));
    ASSERT_TRUE (boxes.press ("Replace"));
    EXPECT_EQ (got, juce::Array<juce::File> { existing });
    EXPECT_EQ (existing.loadFileAsString(), "the pattern saved before") << "the sink writes nothing";
}

TEST (FileChooserSink, EveryFileDialogOfTheProductGoesThroughTheSink)
{
    // The sink completes saved names; a chooser of the framework's opened elsewhere would not.
    const std::regex frameworkDialog (R"(\bFileChooser\b(?!Sink|DialogBox)|\bFileBrowserComponent\s*[({])");
    const auto uses = SourceLines::matchingIn (frameworkDialog, { "app/NativeFileChooserSink.cpp" });
    // A scan that read nothing would also give no matches, so the file count proves that the
    // sources were really found.
    EXPECT_GT (uses.files, 100);
    EXPECT_TRUE (uses.matching.isEmpty()) << uses.matching.joinIntoString (", ");
}
