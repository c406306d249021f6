/*
 * Opens the file dialog through the sink and works it the way a user does, with buttons, typed
 * names, keys and window closing. Each dialog is owned by a holder passed to choose(), and its
 * answer arrives in a callback, so the tests find the dialog among the desktop windows, act on it
 * and pump messages until the expected state is reached. A test returns at once when
 * OnDisplay::here() is false. The tests about replacing a file share one set-up, which opens the
 * dialog and collects its answers.
 */
#include <gtest/gtest.h>

#include "app/AlertWindowDialogSink.h"
#include "app/NativeFileChooserSink.h"
#include "support/DesktopWindows.h"
#include "support/OnDisplay.h"
#include "support/PaintedWindow.h"
#include "support/TempFolder.h"
#include "support/XDisplay.h"
#include "widgets/WidgetParts.h"

namespace
{
// Searches depth first: a child is compared before its own children, and the first button with
// exactly this text wins. The result is nullptr when the whole tree holds none.
juce::Button* buttonNamed (juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
            return button;
        if (auto* inside = buttonNamed (*child, text))
            return inside;
    }
    return nullptr;
}

/** The application's message boxes as alert windows, for the test's lifetime. */
struct ShownBoxes : AlertWindowDialogSink
{
    // Installed for as long as this object lives; the destructor clears the sink again so that no
    // pointer to a destroyed object stays behind.
    ShownBoxes() { DialogSink::install (this); }
    ~ShownBoxes() override { DialogSink::install (nullptr); }
};

/** Types a name into the open save dialog and presses Save. */
void saveAs (const juce::String& name)
{
    // A failed ASSERT leaves only this helper, not the test that called it; the caller goes on and
    // fails at its own next check.
    auto* dialog = DesktopWindows::find<juce::FileChooserDialogBox>();
    ASSERT_NE (dialog, nullptr) << "this machine shows a dialog of its own; the test needs the framework's";
    ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return dialog->isShowing(); }));
    auto* browser = WidgetParts::findChildOfType<juce::FileBrowserComponent> (*dialog);
    ASSERT_NE (browser, nullptr);
    browser->setFileName (name);
    // triggerClick() posts the click instead of running it, so nothing has been saved or asked
    // when this returns. The caller has to pump messages to see the effect.
    buttonNamed (*dialog, "Save")->triggerClick();
}

FileChooserSink::Request requestIn (const TempFolder& temp, const char* title, const char* pattern, bool saving)
{
    FileChooserSink::Request request;
    request.title = title;
    request.startFolder = temp.file ({});
    request.pattern = pattern;
    request.saving = saving;
    return request;
}
} // namespace

TEST (NativeFileChooserSink, WhatTheDialogCoveredIsRepaintedWhenItCloses)
{
    if (! OnDisplay::here())
        return;
    TempFolder temp;
    NativeFileChooserSink sink;
    const auto request = requestIn (temp, "Choose a file to open...", "*.wav", false);

    // The holder is passed by reference because one of the ways closes the dialog by resetting it;
    // the other works on the dialog alone.
    struct Way { const char* name; std::function<void (std::unique_ptr<FileChooserSink::Dialog>&, juce::FileChooserDialogBox&)> close; };
    const Way ways[] = {
        { "cancelled", [] (std::unique_ptr<FileChooserSink::Dialog>&, juce::FileChooserDialogBox& dialog) { buttonNamed (dialog, "Cancel")->onClick(); } },
        { "closed by its owner", [] (std::unique_ptr<FileChooserSink::Dialog>& holder, juce::FileChooserDialogBox&) { holder.reset(); } },
    };
    for (auto& way : ways)
    {
        SCOPED_TRACE (way.name);
        // A fresh window for each way, so that repaints left over from one way cannot satisfy the
        // check of the next.
        PaintedWindow below;
        std::unique_ptr<FileChooserSink::Dialog> holder;
        int answers = 0;
        sink.choose (holder, request, [&] (const juce::File& chosen)
        {
            // Counted as well as checked: neither way of closing picks a file, so an answer that
            // does come must be the empty file.
            ++answers;
            EXPECT_EQ (chosen, juce::File());
        });
        auto* dialog = DesktopWindows::find<juce::FileChooserDialogBox>();
        ASSERT_NE (dialog, nullptr) << "this machine shows a dialog of its own; the test needs the framework's";
        // Puts the dialog over the middle of the window below. This has to come before the covered
        // area is worked out, which is taken from the dialog's position on the screen.
        dialog->setCentrePosition (below.getScreenBounds().getCentre());
        // A null source component means screen coordinates, so this turns the dialog's screen
        // bounds into the coordinates of the window below, the ones its painted region is compared
        // in.
        const auto covered = below.getLocalArea (nullptr, dialog->getScreenBounds());
        ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return below.isShowing() && dialog->isShowing(); }));
        // The condition is never true, so this simply pumps for the given time. Paints caused by
        // the windows appearing are then used up by paintPending(), and what is painted after the
        // close can only come from the close.
        OnDisplay::pumpUntil ([] { return false; }, 200);
        below.paintPending();

        way.close (holder, *dialog);
        EXPECT_TRUE (below.paintPending().contains (covered)) << "nothing redrew the dialog's place";
        // The dialog may go away later than the call that closed it. Without this wait the next
        // round could find the old dialog instead of its own.
        OnDisplay::pumpUntil ([&] { return DesktopWindows::find<juce::FileChooserDialogBox>() == nullptr; });
        // No answer at all is accepted too, but a second one is not.
        EXPECT_LE (answers, 1);
    }
}

TEST (NativeFileChooserSink, TheWindowManagerLearnsTheDialogsSizeLimits)
{
    if (! OnDisplay::here())
        return;
    NativeFileChooserSink sink;
    std::unique_ptr<FileChooserSink::Dialog> holder;
    sink.choose (holder, {}, [] (const juce::File&) {});
    auto* dialog = DesktopWindows::find<juce::FileChooserDialogBox>();
    ASSERT_NE (dialog, nullptr);
    ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return dialog->isShowing(); }));
    // Marks the whole dialog dirty so that the next line has something to paint. The hints are
    // read only after that paint, since reading them earlier would miss a change made by it.
    dialog->repaint();
    dialog->getPeer()->performAnyPendingRepaintsNow(); // the first paint, which rewrites the hints
    auto* limits = dialog->getConstrainer();
    ASSERT_NE (limits, nullptr);
    // Read back from the window system by the native handle and compared with the constrainer, so
    // all four limits must have reached the window itself.
    const auto hints = XDisplay::sizeHintsOf (dialog->getWindowHandle());
    EXPECT_EQ (hints.minimumWidth, limits->getMinimumWidth());
    EXPECT_EQ (hints.minimumHeight, limits->getMinimumHeight());
    EXPECT_EQ (hints.maximumWidth, limits->getMaximumWidth());
    EXPECT_EQ (hints.maximumHeight, limits->getMaximumHeight());
    holder.reset();
}

TEST (NativeFileChooserSink, ANameTypedWithoutTheExtensionIsSavedWithIt)
{
    if (! OnDisplay::here())
        return;
    TempFolder temp;
    NativeFileChooserSink sink;
    const auto request = requestIn (temp, "Choose a file to save...", "*.seq", true);

    std::unique_ptr<FileChooserSink::Dialog> holder;
    // A list rather than a single file: the comparison at the end then fails on a repeated answer
    // as well as on a wrong one.
    juce::Array<juce::File> answers;
    sink.choose (holder, request, [&] (const juce::File& chosen) { answers.add (chosen); });
    auto* dialog = DesktopWindows::find<juce::FileChooserDialogBox>();
    ASSERT_NE (dialog, nullptr) << "this machine shows a dialog of its own; the test needs the framework's";
    ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return dialog->isShowing(); }));
    auto* browser = WidgetParts::findChildOfType<juce::FileBrowserComponent> (*dialog);
    ASSERT_NE (browser, nullptr);
    // With the pattern "*.seq", the typed "walk16" has to come back as walk16.seq in the temporary
    // folder.
    browser->setFileName ("walk16");
    buttonNamed (*dialog, "Save")->triggerClick();
    ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return ! answers.isEmpty(); }));
    EXPECT_EQ (answers, juce::Array<juce::File> { temp.file ("walk16.seq") });
    holder.reset();
}

namespace
{
/** The framework's save dialog of ".seq" files open in a folder that holds walk16.seq, the
    application's boxes shown as alert windows. */
struct SaveOverAPattern
{
    SaveOverAPattern()
    {
        // All members exist by the time this body runs, so the file to be replaced is on disk and
        // the alert-window boxes are installed before the dialog opens.
        sink.choose (holder, requestIn (temp, "Choose a file to save...", "*.seq", true),
                     [this] (const juce::File& chosen) { answers.add (chosen); });
    }

    /** The alert window of this title once it shows; nullptr when none does. */
    static juce::AlertWindow* showingBox (const juce::String& title)
    {
        juce::AlertWindow* box = nullptr;
        // Looks the window up anew on each round, because the box may be created only after
        // several messages have run.
        OnDisplay::pumpUntil ([&] { return (box = DesktopWindows::find<juce::AlertWindow> (title)) != nullptr && box->isShowing(); });
        return box;
    }

    // Declaration order matters: existing is written through temp, so temp comes first.
    // Destruction runs backwards, so the holder lets go of its dialog before the boxes, the sink
    // and the folder disappear.
    TempFolder temp;
    const juce::File existing = temp.write ("walk16.seq", "the pattern saved before");
    NativeFileChooserSink sink;
    ShownBoxes boxes;
    std::unique_ptr<FileChooserSink::Dialog> holder;
    juce::Array<juce::File> answers;
};
} // namespace

TEST (NativeFileChooserSink, AnExistingFileReachedByItsBareNameIsReplacedOnlyWhenTheUserSaysSo)
{
    if (! OnDisplay::here())
        return;
    struct Way
    {
        const char* name;
        std::function<void (juce::AlertWindow&)> answer;
        // True when the answer should be the existing file, false when it should be the empty one.
        bool replaced;
    };
    const Way ways[] = {
        { "Escape", [] (juce::AlertWindow& box) { box.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey)); }, false },
        { "closed", [] (juce::AlertWindow& box) { box.getPeer()->handleUserClosingWindow(); }, false },
        { "Replace", [] (juce::AlertWindow& box) { buttonNamed (box, "Replace")->triggerClick(); }, true },
    };
    const juce::String title ("Replace \"walk16.seq\"?");
    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.name);
        SaveOverAPattern save;
        // The bare name matches no file as typed; the clash with walk16.seq appears only once the
        // extension is added, hence a question with its own title.
        saveAs ("walk16");
        auto* question = SaveOverAPattern::showingBox (title);
        ASSERT_NE (question, nullptr) << "no question before replacing walk16.seq";
        EXPECT_EQ (question->getAlertType(), juce::MessageBoxIconType::WarningIcon);
        EXPECT_TRUE (save.answers.isEmpty()) << "handed on before the answer";
        way.answer (*question);
        // Waits for the box to go as well as for the answer, because the next round looks for a
        // box of the same title and must not pick up this one.
        ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return ! save.answers.isEmpty() && DesktopWindows::find<juce::AlertWindow> (title) == nullptr; }));
        EXPECT_EQ (save.answers, juce::Array<juce::File> { way.replaced ? save.existing : juce::File() });
        // Holds for "Replace" too: the sink only reports the choice and leaves the file's contents
        // alone.
        EXPECT_EQ (save.existing.loadFileAsString(), "the pattern saved before");
    }
}

TEST (NativeFileChooserSink, AnExistingFileTypedInFullIsAskedAboutOnceByTheDialog)
{
    if (! OnDisplay::here())
        return;
    SaveOverAPattern save;
    // The full name matches the existing file directly, so the framework's own question comes up,
    // under a different title and with an "Overwrite" button.
    saveAs ("walk16.seq");
    auto* asked = SaveOverAPattern::showingBox ("File already exists");
    ASSERT_NE (asked, nullptr) << "the framework's dialog did not ask";
    EXPECT_TRUE (save.answers.isEmpty());
    buttonNamed (*asked, "Overwrite")->triggerClick();
    ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return ! save.answers.isEmpty(); }));
    // Gives a second question or a repeated answer the chance to turn up before the two checks
    // below rule them out.
    OnDisplay::drain();
    EXPECT_EQ (save.answers, juce::Array<juce::File> { save.existing });
    EXPECT_EQ (DesktopWindows::find<juce::AlertWindow> ("Replace \"walk16.seq\"?"), nullptr) << "asked a second time";
}
