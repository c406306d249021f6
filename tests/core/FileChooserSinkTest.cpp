#include <gtest/gtest.h>

#include "core/FileChooserSink.h"
#include "support/RecordingFileChooserSink.h"
#include "support/SourceLines.h"

namespace
{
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

    auto folders = saveRequest ("*.seq");
    folders.folders = true;
    EXPECT_EQ (FileChooserSink::completed (folders, folder), folder);
    EXPECT_EQ (FileChooserSink::completed (saveRequest ("*.seq"), juce::File()), juce::File()) << "a cancelled dialog";
}

TEST (FileChooserSink, EveryDialogHandsOnTheFileAsItsRequestCompletesIt)
{
    RecordingFileChooserSink sink;
    std::unique_ptr<FileChooserSink::Dialog> holder;
    const juce::File folder ("/tmp/patterns");

    juce::Array<juce::File> got;
    const auto keep = [&got] (const juce::File& file) { got.add (file); };
    FileChooserSink::get().choose (holder, saveRequest ("*.seq"), keep);
    sink.answer (folder.getChildFile ("walk16"));
    FileChooserSink::get().choose (holder, saveRequest ("*.seq"), keep);
    sink.answer ({});
    EXPECT_EQ (got, juce::Array<juce::File> ({ folder.getChildFile ("walk16.seq"), juce::File() }));

    auto several = saveRequest ("*.syx");
    several.multiple = true;
    FileChooserSink::get().chooseFiles (holder, several, [&got] (const juce::Array<juce::File>& files) { got = files; });
    sink.answerFiles ({ folder.getChildFile ("a"), folder.getChildFile ("b.SYX") });
    EXPECT_EQ (got, juce::Array<juce::File> ({ folder.getChildFile ("a.syx"), folder.getChildFile ("b.SYX") }));
}

TEST (FileChooserSink, EveryFileDialogOfTheProductGoesThroughTheSink)
{
    // The sink completes saved names; a chooser of the framework's opened elsewhere would not.
    const std::regex frameworkDialog (R"(\bFileChooser\b(?!Sink|DialogBox)|\bFileBrowserComponent\s*[({])");
    const auto uses = SourceLines::matchingIn (frameworkDialog, { "app/NativeFileChooserSink.cpp" });
    EXPECT_GT (uses.files, 100);
    EXPECT_TRUE (uses.matching.isEmpty()) << uses.matching.joinIntoString (", ");
}
