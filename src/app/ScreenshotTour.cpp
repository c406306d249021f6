/*
 * Drives the application through its screens from a timer, saves pictures of them as numbered PNG
 * files and counts the checks that fail. The work is a queue of steps: start() fills it, and a
 * running step may put further steps at its front, so that what depends on an open window is
 * queued once that window exists. timerCallback() takes one step per tick; a step with a window
 * function leaves a pending picture, which a later tick takes when the step's state function
 * returns an empty text or the deadline has passed. Window, page and controller pointers of a demo
 * are looked up again inside the steps, because leaving a model deletes them. Failures go through
 * check(), and its count decides the result given to onFinished.
 */
#include "app/ScreenshotTour.h"

#include <set>
#include <typeinfo>

#include "settings/RowFamily.h"

#include <iostream>

#include "app/MainComponent.h"
#include "app/MainNavigationBar.h"
#include "app/MainWindow.h"
#include "app/NavigationIds.h"
#include "app/ScreenshotTourPatterns.h"
#include "app/WelcomePage.h"
#include "app/WelcomeWindow.h"
#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "platform/PrivateFolder.h"
#include "samples/SampleController.h"
#include "sequencer/SequencerController.h"
#include "sequencer/SequencerDrumTableGrid.h"
#include "sequencer/SequencerItemGrid.h"
#include "sequencer/SequencerMainContentGrid.h"
#include "sequencer/SongModePanel.h"
#include "sequencer/StepArrays.h"
#include "settings/PatchSettingsPanel.h"
#include "settings/PresetWindow.h"
#include "wavetables/WavetableController.h"
#include "wavetables/WavetablePanel.h"
#include "widgets/GarbledText.h"
#include "widgets/ValueBox.h"
#include "widgets/WidgetParts.h"

namespace
{
/** Prints the tour's message boxes instead of covering the screens with them. */
class PrintingDialogSink : public DialogSink
{
public:
    // Construction alone puts the sink in place, so the first call of dialogSink() is enough to
    // redirect the message boxes. queueRefusal() swaps in another sink for a while and has to
    // install this one again by hand.
    PrintingDialogSink() { DialogSink::install (this); }
    ~PrintingDialogSink() override { DialogSink::install (nullptr); }
    void show (MessageBoxRequest request) override
    {
        std::cout << "  message \"" << request.title << "\": " << request.text << std::endl;
        // Title, text and button labels are joined without separators, so one search covers the
        // whole box.
        if (GarbledText::holdsMisreadBytes (request.title + request.text + request.buttons.joinIntoString ({})))
            std::cout << "  PROBLEM: message \"" << request.title << "\" holds text read byte by byte" << std::endl;
    }
};

// The function-local static is built, and thereby installed, on the first call and lives until the
// program ends. Later calls just return it and install nothing.
PrintingDialogSink& dialogSink()
{
    static PrintingDialogSink sink;
    return sink;
}

/** How long a step may wait for the state it needs, however loaded the machine. */
constexpr int generousWaitMs = 10000;
/** How often a waiting step looks again. */
constexpr int lookAgainMs = 20;

juce::uint32 deadlineFromNow()
{
    // A counter of 5000 gives a deadline of 15000.
    return juce::Time::getMillisecondCounter() + (juce::uint32) generousWaitMs;
}

bool isPast (juce::uint32 deadline)
{
    // The comparison is strict: at exactly the deadline a step may still look once more.
    return juce::Time::getMillisecondCounter() > deadline;
}

juce::String selectedEntryOf (const MainComponent& content)
{
    // The first selected entry wins; with none selected the result is empty. noteOpenedPage()
    // stores this ID and openedPageDiffers() compares it with the one found later.
    for (auto* item : content.navigationBar->items)
        if (item->selected)
            return item->button.getComponentID();
    return {};
}

/** The tour's settings row once its list has closed on the second item, the pointer away. */
bool rowAtRest (const TitleCombobox& row, const juce::Component* openList)
{
    // Values count from 0, so 1 is the second item. The caller passes the topmost modal component
    // as openList; it is compared with nullptr and not used otherwise.
    return row.value == 1 && ! row.isHovered() && openList == nullptr;
}

int visiblePageCount (const MainComponent& content)
{
    // Counts the pages' own visible flags, not whether they can be seen on the display; a visible
    // page in a hidden window still counts. openedPageDiffers() therefore asks isShowing() as
    // well.
    int visible = 0;
    for (auto* page : content.pages)
        visible += page->isVisible() ? 1 : 0;
    return visible;
}

/** A left click on a component through its window, as the display server delivers one. */
void clickThroughWindow (juce::Component& target)
{
    // A component outside any window on the desktop has no peer, and the click is then dropped
    // silently. clickAStepInView() notices this by the keyboard focus that does not arrive.
    auto* peer = target.getPeer();
    if (peer == nullptr)
        return;
    // The peer expects positions relative to its own top-level component, so the target's centre
    // is converted to that component's coordinates.
    const auto at = peer->getComponent().getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
    const auto time = juce::Time::currentTimeMillis();
    using Source = juce::MouseInputSource;
    // A click is three events: a move without buttons that brings the pointer over the target, a
    // press with the left button, and a release, told by the empty modifiers. The times rise by
    // one millisecond to keep the events in order.
    peer->handleMouseEvent (Source::InputSourceType::mouse, at, {}, 0.0f, 0.0f, time);
    peer->handleMouseEvent (Source::InputSourceType::mouse, at, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, time + 1);
    peer->handleMouseEvent (Source::InputSourceType::mouse, at, {}, 0.0f, 0.0f, time + 2);
}

/** Moves the pointer to a point of the screen and tells the window under it at once, without
    waiting for the display server's event. */
void movePointerOver (juce::Component& window, juce::Point<int> screenPosition)
{
    // The real pointer moves too, so that later questions for the desktop's mouse position agree
    // with the event sent below. The position is in screen coordinates and is converted to the
    // window's own for the peer.
    juce::Desktop::setMousePosition (screenPosition);
    if (auto* peer = window.getPeer())
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                window.getLocalPoint (nullptr, screenPosition).toFloat(), {}, 0.0f, 0.0f,
                                juce::Time::currentTimeMillis());
}

/** The step a demo's step editor shows, with a few attributes set so that its rows light up. */
struct StepSample
{
    // The type selects the step arrays, cellIndex is the index written in them, and row goes to
    // the step editor's factory alone. A level of 0 still means a step that is on, see
    // fillStepSample().
    int type, row, cellIndex, level;
    std::vector<std::pair<StepAttribute, int>> values;
};

// Gives nullptr for a sequencer type without a sample, and queueStepEditor() then queues nothing.
// The table is static, so a queued step can keep the returned pointer and use it later.
const StepSample* stepSampleOf (int sequencerType)
{
    static const StepSample samples[] = {
        { 4, 1, 3, 0, { { StepAttribute::accent, 1 }, { StepAttribute::probability, 1 }, { StepAttribute::repeatCount, 1 } } },
        { 7, 1, 68, 2, { { StepAttribute::probability, 1 }, { StepAttribute::repeatCount, 2 }, { StepAttribute::quan, 133 } } },
        { 8, 2, 130, 0, { { StepAttribute::flam, 1 }, { StepAttribute::repeat, 1 }, { StepAttribute::repeatCount, 3 } } },
        { 10, 5, 260, 2, { { StepAttribute::repeat, 1 }, { StepAttribute::repeatCount, 1 }, { StepAttribute::quan, 7 } } },
        { 12, 0, 4, 0, { { StepAttribute::voice, 1 }, { StepAttribute::accent, 1 }, { StepAttribute::quan, 0x81 } } },
    };
    for (const auto& sample : samples)
        if (sample.type == sequencerType)
            return &sample;
    return nullptr;
}

/** Puts the sample into the model: the step on (at its level), then its attributes. */
void fillStepSample (SequencerController& controller, const StepSample& sample)
{
    // The arrays belong to the sequencer type, so the controller passed in has to be the one of a
    // demo with that same type.
    const auto arrays = StepArrays::of (controller, sample.type);
    // The on value carries the level, but must not be 0 for a step that is on: level 2 writes 2
    // here, level 0 writes 1. The level array below gets the plain level, 2 or 0.
    arrays.write (arrays.on, sample.cellIndex, sample.level > 0 ? sample.level : 1);
    arrays.write (arrays.level, sample.cellIndex, sample.level);
    for (const auto& [attribute, value] : sample.values)
        arrays.write (arrays.find (attribute), sample.cellIndex, value);
}
} // namespace

// Keeps a reference to the welcome window, which therefore has to outlive the tour.
ScreenshotTour::ScreenshotTour (VoxmaranthApplication::WelcomeWindow& welcomeWindow, const juce::File& target)
    : welcome (welcomeWindow), folder (target)
{
    // This first call creates the printing sink and puts it in place before any step can open a
    // message box.
    dialogSink();
}

ScreenshotTour::~ScreenshotTour()
{
    // Ends the ticks before the members go, since a tick would run steps that use them.
    stopTimer();
}

juce::Component* ScreenshotTour::deviceWindow() const
{
    // Is nullptr while no device is open. A picture step whose window function returns nullptr
    // saves no picture.
    return welcome.mainWindow.get();
}

juce::String ScreenshotTour::slug (const juce::String& text) const
{
    // The order matters: lower case comes first because the kept characters hold no capitals, and
    // spaces pass the filter so that they can become hyphens afterwards. "AB 1/2" becomes "ab
    // 1/2", then "ab 12", then "ab-12".
    return text.toLowerCase().retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789 -_").replaceCharacter (' ', '-');
}

void ScreenshotTour::start()
{
    // The target folder is deleted with everything in it, so pictures of an earlier run cannot mix
    // with the new ones. It has to be a folder that holds nothing else of value.
    folder.deleteRecursively();
    folder.createDirectory();
    // The welcome steps capture this plain pointer, so the welcome page must not be replaced while
    // the tour runs.
    auto* page = welcome.page.get();
    auto welcomeWindow = [this]() -> juce::Component* { return &welcome; };
    // A state function returns an empty text when the picture may be taken. Other text makes the
    // timer look again, and becomes the problem's wording if the deadline passes.
    auto atRest = [page]() -> juce::String
    {
        return page->overlayAnimator.isAnimating() || page->slideAnimator.isAnimating() ? "the welcome page still moves" : "";
    };

    // The fields of a step are the picture's name, the action, the function that finds the window,
    // the pause in milliseconds after the action, the picture's scale and the state function.
    // Steps without a picture have an empty name and no window function.
    steps.push_back ({ "welcome", [this, page]
                       {
                           check (page->getWidth() == WelcomePage::pageWidth && page->getHeight() == WelcomePage::pageHeight,
                                  "welcome page " + juce::String (page->getWidth()) + " x " + juce::String (page->getHeight()));
                       },
                       welcomeWindow });
    steps.push_back ({ "welcome-grid", [page] { page->setDisplayMode (1); }, welcomeWindow, 100, 1.0f, atRest });
    steps.push_back ({ "welcome-detail-card", [page] { page->showDeviceDetail (0); }, welcomeWindow, 100, 1.0f, atRest });
    steps.push_back ({ "welcome-side-panel", [page]
                       {
                           page->hideDeviceDetail();
                           page->setSidePanelOpen (true);
                       },
                       welcomeWindow, 100, 1.0f, atRest });
    // The side panel opened by the step before stays open during this click; the step below closes
    // it.
    queueRefusal (steps, "welcome-check-for-updates", [page] { page->updateRow.updateButton.triggerClick(); },
                  "Check for Updates");
    // Without a picture no state function is asked, so the fixed pause of 400 ms gives the closing
    // panel time to come to rest before the next step.
    steps.push_back ({ {}, [page]
                       {
                           page->setSidePanelOpen (false);
                           page->setDisplayMode (0);
                       },
                       nullptr, 400 });

    // Queued ahead of the demos, while no device window is open.
    queueSettingRowGallery();
    // Adds a single step per device. The pages of a device cannot be queued yet, as they depend on
    // the navigation entries of its window; queueDemo()'s step inserts them once that window is
    // open.
    for (auto& device : CoreController::getInstance()->deviceList)
        queueDemo (device.devicename);

    steps.push_back ({ "welcome-after-tour", [] {}, welcomeWindow });
    // The tour ends by quitting with a device window open: its pages go before the controllers.
    if (auto& devices = CoreController::getInstance()->deviceList; ! devices.isEmpty())
        steps.push_back ({ {}, [this, name = devices.getFirst().devicename]
                           {
                               welcome.openDemo (name);
                               if (auto* w = welcome.mainWindow.get())
                                   w->content->navigate (NavigationIds::sequencer);
                           },
                           nullptr, 260 });
    // From here on the tour runs from timerCallback(), which starts the timer again after each
    // step until the queue is empty.
    startTimer (300);
}

void ScreenshotTour::queueSettingRowGallery()
{
    constexpr int sliceHeight = 1000;
    // Only this one step is queued at first: the number of slices follows from the gallery's
    // height, which is known once the gallery has been built.
    steps.push_back ({ {}, [this]
                       {
                           gallery = std::make_unique<SettingRowGalleryPage>();
                           // The frame is as wide as the gallery but one slice high, and the
                           // gallery is its child. Moving the gallery up by the slice's top brings
                           // the wanted part into the frame, and the frame's edges cut off the
                           // rest.
                           galleryFrame.setSize (gallery->getWidth(), sliceHeight);
                           galleryFrame.addAndMakeVisible (*gallery);
                           check (gallery->getRowCount() > 0, "setting rows: gallery built");
                           checkEveryRowFamilyShown (gallery->shownControlTypes());
                           std::deque<Step> slices;
                           // A gallery 2300 pixels high gives the tops 0, 1000 and 2000 and so the
                           // pictures 01, 02 and 03; the last shows 300 pixels of rows and the
                           // bare frame below them.
                           for (int top = 0, k = 1; top < gallery->getHeight(); top += sliceHeight, ++k)
                               slices.push_back ({ "setting-rows-" + juce::String (k).paddedLeft ('0', 2),
                                                   [this, top] { gallery->setTopLeftPosition (0, -top); },
                                                   [this]() -> juce::Component* { return &galleryFrame; }, 30 });
                           // Comes after the last slice, because the slices' actions use the
                           // gallery without asking whether it exists.
                           slices.push_back ({ {}, [this] { gallery.reset(); }, nullptr, 30 });
                           // Inserting the range at the front keeps the slices in order and ahead
                           // of the demos already waiting.
                           steps.insert (steps.begin(), slices.begin(), slices.end());
                       },
                       nullptr, 30 });
}

// Queues a picture of one step's editor, shown in a frame of its own and not in the device window.
// Called while the demo is open, since the sequencer type decides whether there is a sample to
// show.
void ScreenshotTour::queueStepEditor (const juce::String& modelName, std::deque<Step>& pages)
{
    auto* controller = CoreController::getInstance()->sequencerController.get();
    const auto* sample = controller != nullptr ? stepSampleOf (controller->sequencerType) : nullptr;
    if (sample == nullptr)
        return;
    pages.push_back ({ slug (modelName) + "-step-editor", [this, sample, modelName]
                       {
                           // The model gets its values before the editor is created for the same
                           // cell, so the editor has them from the start.
                           if (auto* c = CoreController::getInstance()->sequencerController.get())
                               fillStepSample (*c, *sample);
                           stepEditor = SequencerStepEditor::create (sample->type, sample->row, sample->cellIndex);
                           check (stepEditor != nullptr, modelName + ": step editor built");
                           if (stepEditor == nullptr)
                               return;
                           // Twice the size: every photograph of the tour is at least 400 pixels wide.
                           constexpr float scale = 2.0f;
                           // A transform leaves getWidth() and getHeight() as they were, so the
                           // frame's size has to be multiplied by the same factor: an editor 200
                           // wide needs a frame of 400.
                           stepEditor->setTransform (juce::AffineTransform::scale (scale));
                           stepEditorFrame.setSize (juce::roundToInt (stepEditor->getWidth() * scale),
                                                    juce::roundToInt (stepEditor->getHeight() * scale));
                           stepEditorFrame.addAndMakeVisible (*stepEditor);
                       },
                       [this]() -> juce::Component* { return stepEditor != nullptr ? &stepEditorFrame : nullptr; }, 30 });
    // Releases the editor while its model is still open, before the steps that leave the model and
    // delete its controllers.
    pages.push_back ({ {}, [this] { stepEditor.reset(); }, nullptr, 30 });
}

// Queues the steps that lengthen the pattern, click a step, scroll with the arrow keys and
// photograph the result. They rely on the sequencer page being shown, so they follow directly on
// the steps that open and use that page.
void ScreenshotTour::queueLongPattern (const juce::String& modelName, std::deque<Step>& pages)
{
    // Finds the panel anew on each call and gives nullptr when no device window is open or the
    // sequencer page is of another class.
    auto songModePanel = [this]() -> SongModePanel*
    {
        auto* w = welcome.mainWindow.get();
        return w != nullptr ? dynamic_cast<SongModePanel*> (w->content->sequencerPanel.get()) : nullptr;
    };
    auto* controller = CoreController::getInstance()->sequencerController.get();
    // Sequencer types without song-mode traits have no such page, and nothing is queued for them.
    if (controller == nullptr || SongModePanelTraits::forType (controller->sequencerType) == nullptr)
        return;
    pages.push_back ({ {}, [this, songModePanel, modelName]
                       {
                           auto* panel = songModePanel();
                           check (panel != nullptr, modelName + ": song-mode sequencer page shown");
                           if (panel == nullptr)
                               return;
                           if (auto* length = dynamic_cast<ValueBox*> (panel->findCompInUI ("pattern_length")))
                           {
                               // The box gets its value first and the panel is then told through
                               // its listener method, which takes the new value from the box it is
                               // passed.
                               length->setValue (64);
                               panel->valueBoxValueChanged (length);
                           }
                           // The window has the display's focus before the click, as after a user's: its
                           // focus coming later would give the keyboard back to what had it before.
                           if (auto* peer = panel->getPeer())
                               peer->grabFocus();
                       },
                       nullptr, 200 });
    // As a user does it: a click on a step, then the keyboard's arrow keys.
    pages.push_back ({ {}, [this, modelName] { clickAStepInView (modelName, deadlineFromNow()); }, nullptr, 100 });
    pages.push_back ({ {}, [this, modelName] { pressArrowKeysAfterTheClick (modelName, 0); }, nullptr, 100 });
    pages.push_back ({ slug (modelName) + "-sequencer-long-pattern", [] {}, [this] { return deviceWindow(); }, 100, 1.0f,
                       [this] { return openedPageDiffers(); } });
}

// Runs after clickAStepInView() and needs the keyboard focus won there. One arrow key is tested by
// the distance the view moves; the others then scroll further into the long pattern. A first key
// that fails leads to another click and another attempt.
void ScreenshotTour::pressArrowKeysAfterTheClick (const juce::String& modelName, int attempt)
{
    auto* w = welcome.mainWindow.get();
    auto* panel = w != nullptr ? dynamic_cast<SongModePanel*> (w->content->sequencerPanel.get()) : nullptr;
    auto* grid = panel != nullptr ? WidgetParts::findChildOfType<SequencerMainContentGrid> (*panel) : nullptr;
    auto* peer = panel != nullptr ? panel->getPeer() : nullptr;
    if (grid == nullptr || peer == nullptr)
        return;
    // On a loaded machine the display server's focus events may still take the keyboard away
    // after the click, or a layout under way move the view; then the step is clicked again, as a
    // user would.
    constexpr int attempts = 10;
    // Attempts count from 0: attempt 8 may still be followed by attempt 9, while attempt 9 has no
    // successor and reports its failure through the checks below.
    const bool mayTryAgain = attempt + 1 < attempts;
    // Steps pushed to the front run in reverse order of pushing, so the click is pushed last and
    // runs before the keys. It gets a fresh deadline with each attempt.
    const auto clickAgain = [this, modelName, attempt]
    {
        steps.push_front ({ {}, [this, modelName, attempt] { pressArrowKeysAfterTheClick (modelName, attempt + 1); }, nullptr, 200 });
        steps.push_front ({ {}, [this, modelName] { clickAStepInView (modelName, deadlineFromNow()); }, nullptr, 200 });
    };
    // The argument true counts focus on a child of the panel too, such as the clicked cell.
    if (! panel->hasKeyboardFocus (true) && mayTryAgain)
        return clickAgain();
    // The keys go in through the window's peer, which hands them to whatever component has the
    // keyboard focus. The test thus covers the focus as well as the panel's handling of the key.
    auto press = [peer] (int key) { return peer->handleKeyPress (juce::KeyPress (key)); };
    // One cell back where the grid has gone to its end, else one on.
    const int before = grid->getViewport().getViewPositionX();
    // With cells of 30 pixels, a view at 0 tests the right key and expects 30 - 0 = 30. A view at
    // 300 tests the left key and expects 270 - 300 = -30, since at the end of the grid the right
    // key could not move it.
    const int step = before >= grid->getCellSize() ? -1 : 1;
    bool handled = press (step < 0 ? juce::KeyPress::leftKey : juce::KeyPress::rightKey);
    const bool oneCell = grid->getViewport().getViewPositionX() - before == step * grid->getCellSize();
    if (! oneCell && mayTryAgain)
        return clickAgain();
    check (oneCell, modelName + ": after a click on a step an arrow key moves the grid by one cell");
    // The key is pressed before the earlier result is looked at; with the operands swapped, one
    // key not taken would keep the following ones from being pressed.
    for (int i = 0; i < 29; ++i)
        handled = press (juce::KeyPress::rightKey) && handled;
    for (int i = 0; i < 2; ++i)
        handled = press (juce::KeyPress::downKey) && handled;
    // Says that the keys were taken, not how far the view went: at an edge a key can be taken
    // without moving it.
    check (handled, modelName + ": arrow keys taken by the sequencer page");
}

// Clicks a cell and repeats itself until the sequencer page has the keyboard focus or the deadline
// has passed. It copes with a window, panel or table that is not there yet: nothing is clicked
// then, and the next try looks again.
void ScreenshotTour::clickAStepInView (const juce::String& modelName, juce::uint32 deadline)
{
    auto* w = welcome.mainWindow.get();
    auto* panel = w != nullptr ? w->content->sequencerPanel.get() : nullptr;
    auto* grid = panel != nullptr ? WidgetParts::findChildOfType<SequencerMainContentGrid> (*panel) : nullptr;
    auto* table = grid != nullptr ? grid->getDrumTable() : nullptr;
    // A step in view: the type-10 grid has gone to its last step.
    const auto view = grid != nullptr ? grid->getViewport().getViewPosition() : juce::Point<int>();
    // The fallback of 1 stands for the case without a grid, where no cell is looked up.
    const int size = grid != nullptr ? grid->getCellSize() : 1;
    // With no window manager the display's focus follows the pointer, which the tour moves about;
    // a click gives the keyboard only to a window that has the focus.
    if (auto* peer = panel != nullptr ? panel->getPeer() : nullptr; peer != nullptr && ! peer->isFocused())
        peer->grabFocus();
    // While the window is busy its overlay takes the clicks, as it does the user's.
    const bool busy = CoreController::getInstance()->busyProgress > 0.0;
    // Takes the cell one row down and two columns in from the view's top left corner, clear of
    // cells cut off at the edge. With cells of 30 pixels and a view at x 450, y 0 this is row 0 +
    // 1 = 1 and column 15 + 2 = 17.
    if (auto* cell = table != nullptr && ! busy ? table->cellAt (view.y / size + 1, view.x / size + 2) : nullptr)
        clickThroughWindow (*cell);
    // The cells come with the list's next layout; a slow machine gets more time.
    constexpr int retryMs = 100;
    // Read right after the click, so success is seen in the same pass. A page that does not exist
    // counts as not focused and is waited for like the focus.
    const bool focused = panel != nullptr && panel->hasKeyboardFocus (true);
    if (! focused && ! isPast (deadline))
    {
        // The same deadline is handed on, so the tries together share one time limit. At the front
        // of the queue the retry holds back the arrow keys that depend on the focus.
        steps.push_front ({ {}, [this, modelName, deadline] { clickAStepInView (modelName, deadline); }, nullptr, retryMs });
        return;
    }
    check (focused, modelName + ": a click on a step keeps the keyboard on the sequencer page");
}

// Queues, for sequencer type 10, two rounds on the tempo row: one closes its list by choosing an
// item, the other by Escape. Each round goes from pointing at the row over opening the list and
// moving the pointer away to answering and taking the picture. The second round needs the value 1
// that the first one left behind.
void ScreenshotTour::queueCardRowChoice (const juce::String& modelName, std::deque<Step>& pages)
{
    auto* controller = CoreController::getInstance()->sequencerController.get();
    if (controller == nullptr || controller->sequencerType != 10)
        return;
    // Called anew at each use, because the window and its rows may be gone by the time a queued
    // step runs.
    auto row = [this]() -> TitleCombobox*
    {
        auto* w = welcome.mainWindow.get();
        auto* panel = w != nullptr ? dynamic_cast<SongModePanel*> (w->content->sequencerPanel.get()) : nullptr;
        return panel != nullptr ? dynamic_cast<TitleCombobox*> (panel->findCompInUI ("tempo")) : nullptr;
    };
    // The open list is a modal component, and index 0 is the topmost one; the result is nullptr
    // when no list is open.
    auto menu = [] { return juce::ModalComponentManager::getInstance()->getModalComponent (0); };
    // Once closed with a choice, once without one.
    for (const bool choose : { true, false })
    {
        // Points at the row once itself and passes the same function to waitUntil(), which points
        // again before later looks, in case the first move went unnoticed.
        pages.push_back ({ {}, [this, row, modelName]
                           {
                               const auto pointAtRow = [this, row]
                               {
                                   if (auto* r = row(); r != nullptr && deviceWindow() != nullptr)
                                       movePointerOver (*deviceWindow(), r->getScreenBounds().getCentre());
                               };
                               pointAtRow();
                               waitUntil ([row] { return row() != nullptr && row()->isHovered(); },
                                          modelName + ": the pointer outlines a settings row", pointAtRow);
                           },
                           nullptr, 60 });
        pages.push_back ({ {}, [this, row, menu, modelName]
                           {
                               if (auto* list = row() != nullptr ? dynamic_cast<juce::ComboBox*> (row()->findChildWithID ("combobox1")) : nullptr)
                                   list->showPopup();
                               // Holds back the following steps until the list is there. No
                               // function for another try is given, so a list that fails to open
                               // is reported after the deadline; the answering step below can
                               // still open it.
                               waitUntil ([menu] { return menu() != nullptr; }, modelName + ": a settings row's list opens");
                           },
                           nullptr, 60 });
        // The pointer goes down to the grid while the menu is open, never over the menu: there it
        // would mark the item under it. The next item is chosen with the keys.
        const auto pointAway = [this, menu]
        {
            auto* w = deviceWindow();
            if (w == nullptr)
                return;
            // Three places are tried in turn: 250 pixels below the window's centre, then one near
            // each lower corner. The first outside the menu is taken; if the menu covers them all,
            // the pointer stays where it is. Without a menu the area to avoid is empty, and the
            // first place is used.
            const auto area = w->getScreenBounds();
            const auto avoid = menu() != nullptr ? menu()->getScreenBounds() : juce::Rectangle<int>();
            for (auto to : { area.getCentre().translated (0, 250), area.getBottomRight() - juce::Point<int> (40, 40),
                             area.getBottomLeft() + juce::Point<int> (200, -40) })
                if (! avoid.contains (to))
                    return movePointerOver (*w, to);
        };
        // The pause lets the pointer settle outside the menu before the keys are sent.
        pages.push_back ({ {}, pointAway, nullptr, 200 });
        pages.push_back ({ {}, [this, row, menu, modelName, choose, pointAway]
                           {
                               // The list marks the row's item; it closes itself when the window loses the
                               // display's focus, and is then opened again.
                               const auto answer = [row, menu, choose, pointAway]
                               {
                                   // Three states are told apart: no list and value 1 means
                                   // answered, no list and another value means the list closed too
                                   // early, and an open list gets the keys. In the second round
                                   // the value is already 1, so a closed list counts as answered
                                   // there.
                                   auto* m = menu();
                                   if (m == nullptr && row() != nullptr && row()->value == 1)
                                   {
                                       // Answered. The display's late events of the earlier moves can bring
                                       // the pointer back over the row after the list closed: it moves on again.
                                       if (row()->isHovered() && ! row()->getScreenBounds().contains (juce::Desktop::getMousePosition()))
                                           pointAway();
                                       return;
                                   }
                                   if (m == nullptr)
                                   {
                                       // Opens the list and returns; the keys follow when
                                       // waitUntil() calls this function again, after the list has
                                       // had time to appear.
                                       if (auto* list = row() != nullptr ? dynamic_cast<juce::ComboBox*> (row()->findChildWithID ("combobox1")) : nullptr)
                                           list->showPopup(); // closed before the keys: opened again
                                       return;
                                   }
                                   if (choose)
                                       m->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
                                   // Down and Return move from the first item to the second, from
                                   // value 0 to 1. Escape alone leaves the value at 1 in the
                                   // second round, so both rounds end in the state rowAtRest()
                                   // asks for.
                                   m->keyPressed (juce::KeyPress (choose ? juce::KeyPress::returnKey : juce::KeyPress::escapeKey));
                               };
                               answer();
                               // The answer has been tried once before this wait, and is repeated
                               // as long as the row is not at rest.
                               waitUntil ([row, menu] { return row() != nullptr && rowAtRest (*row(), menu()); },
                                          modelName + (choose ? ": a settings row chosen from its list shows at rest"
                                                              : ": a settings row whose list closed without a choice shows at rest"),
                                          answer);
                           },
                           nullptr, 60 });
        pages.push_back ({ slug (modelName) + (choose ? "-sequencer-card-row-chosen" : "-sequencer-card-row-dismissed"), [row, menu]
                           {
                               // What a problem above saw, for its report.
                               auto* r = row();
                               // Prints details without counting a problem, since the wait before
                               // this step has already reported a row that did not come to rest.
                               if (r != nullptr && ! rowAtRest (*r, menu()))
                                   std::cout << "  row: value " << r->value << (r->isHovered() ? ", outlined" : "")
                                             << (menu() != nullptr ? ", list open" : "")
                                             << (r->getScreenBounds().contains (juce::Desktop::getMousePosition()) ? ", pointer on it" : "")
                                             << std::endl;
                           },
                           [this] { return deviceWindow(); }, 60, 1.0f, [this] { return openedPageDiffers(); } });
    }
}

// Waits without blocking the message loop: while the condition fails it puts a step at the front
// of the queue that tries again, so the steps behind it cannot overtake. The caller has to act
// once itself, as the function in again is first used in a retry. Lambdas passed in must hold
// copies of what they need, because they run after the caller has returned.
void ScreenshotTour::waitUntil (std::function<bool()> condition, const juce::String& what, std::function<void()> again,
                                juce::uint32 deadline)
{
    constexpr int retryMs = 100;
    // Zero stands for a first call and starts the time limit. Retries pass their deadline on, so
    // waiting does not extend it.
    if (deadline == 0)
        deadline = deadlineFromNow();
    const bool holds = condition();
    if (! holds && ! isPast (deadline))
    {
        steps.push_front ({ {}, [this, condition, what, again, deadline]
                            {
                                // The condition is asked again first, because it may have come
                                // true during the pause, and a needless second action could undo
                                // it.
                                if (again && ! condition())
                                    again();
                                waitUntil (condition, what, again, deadline);
                            },
                            nullptr, retryMs });
        return;
    }
    // Reached when the condition holds or time has run out; just the second case counts as a
    // problem.
    check (holds, what);
}

// Repeats itself until the window is gone and the controllers are deleted. The next demo's step
// waits behind it in the queue, so a new model is normally opened after the old one has been
// cleared away.
void ScreenshotTour::checkBackOnWelcome (const juce::String& modelName, juce::uint32 deadline)
{
    // Leaving a model closes its window asynchronously; a slow machine gets more time.
    constexpr int retryMs = 100;
    auto& core = *CoreController::getInstance();
    const bool back = welcome.mainWindow == nullptr && welcome.isVisible();
    const bool deleted = core.generalController == nullptr && core.updateController == nullptr && ! core.demoMode;
    // Both conditions share one deadline, but are reported separately below, so the output tells
    // which one failed.
    if ((! back || ! deleted) && ! isPast (deadline))
    {
        steps.push_front ({ {}, [this, modelName, deadline] { checkBackOnWelcome (modelName, deadline); }, nullptr, retryMs });
        return;
    }
    check (back, modelName + ": back on the welcome window");
    check (deleted, modelName + ": controllers deleted");
}

// Compares the row types that the gallery shows with the classes RowFamily::create() makes, so
// that a class without any row in the gallery is reported by name.
void ScreenshotTour::checkEveryRowFamilyShown (const juce::Array<int>& shownTypes)
{
    // A type goes into one set or the other. A class made for types 3 and 7, of which the gallery
    // shows 7, lands in both sets and passes; a class whose types are all absent from the gallery
    // is in families alone and is reported.
    std::set<std::string> families, shown;
    // Both ends, 0 and 111, are included. Numbers for which no family is created are passed over.
    for (int type = 0; type <= 111; ++type)
        if (const auto family = RowFamily::create (type))
        {
            // Going through a reference to the object makes typeid give the class actually
            // created, not the declared type of the pointer.
            const RowFamily& code = *family;
            (shownTypes.contains (type) ? shown : families).insert (typeid (code).name());
        }
    for (const auto& name : families)
        check (shown.count (name) > 0, juce::String ("setting rows: a row of ") + name);
}

// Adds one step that opens the model, photographs its first page and queues everything else about
// it. Nothing is looked up in the device window before the step runs.
void ScreenshotTour::queueDemo (const juce::String& modelName)
{
    steps.push_back ({ slug (modelName) + "-start", [this, modelName]
                       {
                           std::cout << "Demo of " << modelName << std::endl;
                           welcome.openDemo (modelName);
                           check (deviceWindow() != nullptr && deviceWindow()->isVisible(), modelName + ": device window open");
                           check (! welcome.isVisible(), modelName + ": welcome window hidden");
                           if (auto* w = welcome.mainWindow.get())
                           {
                               const bool filled = w->content->sequencerFillActive;
                               // If the window opens filling the display for the sequencer, its
                               // present bounds are not its normal size; the bounds kept for
                               // restoring it are used instead. openedPageDiffers() compares the
                               // other pages with this size.
                               restingBounds = filled ? w->fillRestoreBounds : w->getBounds();
                               noteOpenedPage (filled);
                           }
                           // The pages can be queued before this step's picture is taken: a tick
                           // deals with the pending picture first and then takes the next step.
                           queuePages (modelName);
                       },
                       [this] { return deviceWindow(); }, 100, 1.0f, [this] { return openedPageDiffers(); } });
}

// Builds the steps for the open model from its navigation entries and places them, in order,
// before the remaining devices. The flags for pictures shown once per tour are set here while
// queueing, so a later model cannot queue them again.
void ScreenshotTour::queuePages (const juce::String& modelName)
{
    auto* window = welcome.mainWindow.get();
    if (window == nullptr)
        return;
    // Collected in a separate queue and inserted in one go at the end, which keeps the order that
    // pushing to the front would reverse.
    std::deque<Step> pages;
    if (! navigationExpandedShown)
    {
        navigationExpandedShown = true;
        auto toggle = [this]
        {
            if (auto* w = welcome.mainWindow.get())
                w->content->toggleNavigationColumn();
        };
        // The same toggle opens the column for the picture and closes it in the next step. The
        // picture waits for the column's movement through openedPageDiffers(); the closing has a
        // fixed pause of 260 ms.
        pages.push_back ({ slug (modelName) + "-navigation-expanded", toggle, [this] { return deviceWindow(); }, 100, 1.0f,
                           [this] { return openedPageDiffers(); } });
        pages.push_back ({ {}, toggle, nullptr, 260 });
    }
    for (auto* item : window->content->navigationBar->items)
    {
        const auto id = item->button.getComponentID();
        // This entry leaves the model, so it is skipped here and used after the other pages have
        // been visited.
        if (id == NavigationIds::back)
            continue;
        // The ID's part before the suffix names the picture: "abc_bt_id" gives "abc", and an ID
        // without the suffix is used whole.
        const auto name = slug (modelName) + "-" + id.upToFirstOccurrenceOf ("_bt_id", false, false);
        const bool separateWindow = id == NavigationIds::preset;
        pages.push_back ({ name, [this, id, modelName, separateWindow]
                           {
                               auto* w = welcome.mainWindow.get();
                               if (w == nullptr)
                                   return;
                               // The demo patterns are written before the page is opened, so the
                               // page comes up with them.
                               if (auto* sequencer = CoreController::getInstance()->sequencerController.get();
                                   sequencer != nullptr && id == NavigationIds::sequencer)
                                   ScreenshotTourPatterns::fill (*sequencer);
                               w->content->navigate (id);
                               if (separateWindow)
                                   check (w->content->presetWindow != nullptr && w->content->presetWindow->isShowing(),
                                          modelName + ": preset window shown");
                               else
                                   check (visiblePageCount (*w->content) == 1, modelName + " " + id + ": one page shown");
                               // The preset window is separate and leaves the device window's page
                               // as it was, so what the last page step noted stays in force.
                               if (! separateWindow)
                                   noteOpenedPage (id == NavigationIds::sequencer);
                           },
                           [this, separateWindow]() -> juce::Component*
                           {
                               // Runs when the picture is due, possibly several ticks after the
                               // action, and so looks up the windows again instead of keeping
                               // pointers.
                               auto* w = welcome.mainWindow.get();
                               if (w == nullptr)
                                   return nullptr;
                               return separateWindow ? static_cast<juce::Component*> (w->content->presetWindow.get()) : w;
                           },
                           60, 1.0f, [this, separateWindow]() -> juce::String
                           {
                               if (! separateWindow)
                                   return openedPageDiffers();
                               auto* w = welcome.mainWindow.get();
                               const bool shown = w != nullptr && w->content->presetWindow != nullptr && w->content->presetWindow->isShowing();
                               return shown ? "" : "the preset window is not shown";
                           } });
        if (id == NavigationIds::sequencer)
        {
            // The order counts: the row choice and the long pattern both work on the sequencer
            // page just opened, before another entry navigates away from it.
            queueCardRowChoice (modelName, pages);
            queueLongPattern (modelName, pages);
            queueStepEditor (modelName, pages);
        }
        if (id == NavigationIds::sample)
            queueSampleFileSteps (pages, modelName);
        // Shown with the first model that has a wavetable page, right after that page was opened.
        if (id == NavigationIds::wavetable && ! wavetableRefusalShown)
        {
            wavetableRefusalShown = true;
            queueRefusedFile (pages, slug (modelName) + "-wavetable-refused-file", [] (const juce::File& file)
            {
                if (auto* wavetable = CoreController::getInstance()->wavetableController.get())
                    wavetable->setCurrtntFile (file.getFullPathName());
            });
            queueRefusal (pages, slug (modelName) + "-wavetable-restore-in-demo", [this]
            {
                if (auto* w = welcome.mainWindow.get())
                    for (auto* page : w->content->pages)
                        if (auto* wavetablePage = dynamic_cast<WavetablePanel*> (page))
                            wavetablePage->restoreButton.onClick();
            }, "Not available in demo");
        }
        // Asked while queueing, on the window as it is now: the model needs a patch panel with a
        // store bar. The step itself checks the panel again, as it runs later.
        if (auto* patch = window->content->patchSettingsPanel.get();
            id == NavigationIds::patchSettings && patch != nullptr && patch->showsStoreBar() && ! patchSaveRefusalShown)
        {
            patchSaveRefusalShown = true;
            queueRefusal (pages, slug (modelName) + "-patch-save-refused", [this]
            {
                if (auto* w = welcome.mainWindow.get(); w != nullptr && w->content->patchSettingsPanel != nullptr)
                    w->content->patchSettingsPanel->getSaveButton().triggerClick();
            }, "Not available in demo");
        }
        if (separateWindow)
            pages.push_back ({ {}, [this]
                               {
                                   // Closed the way its title bar's button does it, after the
                                   // picture and before the next page is opened.
                                   if (auto* w = welcome.mainWindow.get(); w != nullptr && w->content->presetWindow != nullptr)
                                       w->content->presetWindow->closeButtonPressed();
                               },
                               nullptr });
    }
    if (CoreController::getInstance()->sampleController != nullptr)
        queueSampleSubPages (pages, modelName);
    // Leaving comes last, since the steps above need the model's window and controllers.
    pages.push_back ({ {}, [this] { if (auto* w = welcome.mainWindow.get()) w->content->navigate (NavigationIds::back); }, nullptr, 100 });
    pages.push_back ({ {}, [this, modelName] { checkBackOnWelcome (modelName, deadlineFromNow()); }, nullptr });
    // At the front of the queue, this model's pages run before the step that opens the next
    // device.
    steps.insert (steps.begin(), pages.begin(), pages.end());
}

// Photographs the sample list and arrangement pages in a gallery component of their own. The
// gallery works on the open model's sample controller, so it is created and released between
// opening and leaving that model.
void ScreenshotTour::queueSampleSubPages (std::deque<Step>& pages, const juce::String& modelName)
{
    auto shown = [this]() -> juce::Component* { return sampleGallery.get(); };
    // The demo files are converted in the background first.
    pages.push_back ({ {}, [this, modelName]
                       {
                           // The gallery is built when the step runs, and the wait goes to the
                           // front of the queue, so the pictures below find a filled list.
                           sampleGallery = std::make_unique<SampleSubPageGallery>();
                           waitUntil ([this] { return sampleGallery->isListed(); }, modelName + ": sample list filled");
                       },
                       nullptr, 30 });
    pages.push_back ({ slug (modelName) + "-sample-multiple", [this] { sampleGallery->show (1); }, shown, 200 });
    if (! listRefusalShown)
    {
        listRefusalShown = true;
        // The text file made by queueRefusedFile() is ignored here, as the gallery brings its own
        // two unusable files.
        queueRefusedFile (pages, slug (modelName) + "-sample-multiple-refused-files", [this] (const juce::File&)
        {
            sampleGallery->addUnusableFiles();
        });
    }
    pages.push_back ({ slug (modelName) + "-sample-librarian", [this] { sampleGallery->show (2); }, shown, 200 });
    pages.push_back ({ slug (modelName) + "-sample-hover-preview", [this] { sampleGallery->showPreview(); }, shown, 200 });
    pages.push_back ({ slug (modelName) + "-sample-multiple-one-left", [this]
                       {
                           auto& sample = *CoreController::getInstance()->sampleController;
                           // Keeps the first file and removes the rest: of 4 entries, 3 are
                           // removed from index 1 on. The list page hears of it through the change
                           // message, which arrives asynchronously, within the pause before the
                           // picture.
                           sample.uploadList.removeRange (1, sample.uploadList.size() - 1);
                           sample.sendChangeMessage();
                           sampleGallery->show (1);
                       },
                       shown, 200 });
    // The gallery goes before the model is left, because its pages use the sample controller.
    pages.push_back ({ {}, [this] { sampleGallery.reset(); }, nullptr, 30 });
}

// Queues a refusal caused by a file that is not a sound. The caller's function receives that file
// and passes it on the way the page under test would.
void ScreenshotTour::queueRefusedFile (std::deque<Step>& pages, const juce::String& shotName,
                                       std::function<void (const juce::File&)> feed)
{
    queueRefusal (pages, shotName, [feed]
    {
        const auto notes = juce::File::getSpecialLocation (juce::File::tempDirectory)
                               .getChildFile ("VoxmaranthTourSamples")
                               .getChildFile ("Tour notes.txt");
        // The folder has to exist before the file is written. Writing replaces the content of an
        // earlier call, so the step can run for several pages.
        PrivateFolder::make (notes.getParentDirectory());
        notes.replaceWithText ("Not a sound.");
        feed (notes);
    }, "Warning");
}

// Queues a pair of steps: the first causes a message box and photographs it, the second checks its
// title and closes it. Between them the printing sink is replaced by one that shows real boxes, so
// the two steps must stay together.
void ScreenshotTour::queueRefusal (std::deque<Step>& pages, const juce::String& shotName, std::function<void()> act,
                                   const juce::String& title)
{
    // Accepts a topmost modal component only if it is an alert window; any other, such as an open
    // menu, counts as no box.
    auto box = []() -> juce::Component*
    {
        return dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
    };
    pages.push_back ({ shotName, [this, act]
                       {
                           // The sink has to be changed before the action, or the message would be
                           // printed and no box would appear.
                           DialogSink::install (&alertBoxes);
                           act();
                       },
                       box, 100, 2.0f, [box] { return box() != nullptr ? "" : "no box shown"; } });
    pages.push_back ({ {}, [this, box, shotName, title]
                       {
                           // Looked up again after the picture. A box that never came is reported
                           // twice: by the picture's state function and by this check.
                           auto* shown = box();
                           check (shown != nullptr && shown->getName() == title, shotName + ": a box titled " + title);
                           // Closes the box without choosing a button, so that it does not block
                           // the steps that follow; then messages are printed again.
                           juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
                           DialogSink::install (&dialogSink());
                       },
                       nullptr, 100 });
}

// Works as a one-shot timer: it stops itself and is started again with the pause that suits what
// was just done. One tick finishes a pending picture, if there is one, and then runs the next
// step.
void ScreenshotTour::timerCallback()
{
    stopTimer();
    if (pendingShot)
    {
        // A picture shows the state its step made, or it is a problem.
        const auto waitingFor = pendingState ? pendingState() : juce::String();
        // While the state is not reached, the tick ends here and no further step runs, so nothing
        // can change the screen the picture waits for.
        if (waitingFor.isNotEmpty() && ! isPast (shotDeadline))
            return startTimer (lookAgainMs);
        // After the deadline the picture is taken all the same, and the problem's text tells what
        // it was still waiting for.
        check (waitingFor.isEmpty(), pendingName + ": " + waitingFor);
        if (auto* window = pendingShot())
            takeScreenshot (pendingName, *window, pendingScale);
        // Cleared so that the next tick does not take the same picture again; this tick goes
        // straight on to the next step.
        pendingShot = nullptr;
    }
    if (steps.empty())
    {
        std::cout << "Screenshot tour: " << shotCount << " screens saved in " << folder.getFullPathName() << ", "
                  << problems << " problem(s)" << std::endl;
        // The timer stays stopped, so this is called once, with true when no check has failed.
        // Nothing of the tour is used after the call.
        if (onFinished)
            onFinished (problems == 0);
        return;
    }
    // The step leaves the queue before its action runs, since actions insert steps at the front.
    // Removing it afterwards would drop one of those new steps instead, and a reference into the
    // queue would no longer be valid.
    auto step = std::move (steps.front());
    steps.pop_front();
    step.action();
    if (step.window)
    {
        pendingShot = step.window;
        pendingState = step.pending;
        // The time limit starts after the action has returned, so a slow action does not use it
        // up.
        shotDeadline = deadlineFromNow();
        pendingName = step.name;
        pendingScale = step.scale;
    }
    // The pause follows the action: it comes before the step's own picture or, without one, before
    // the next step.
    startTimer (step.settleMs);
}

// Records which page a step has opened, as the measure for openedPageDiffers(). To be called after
// navigating, while the new page is already visible.
void ScreenshotTour::noteOpenedPage (bool fillsDisplay)
{
    // Reset first: without a window, or with no visible page, the page stays nullptr, and the
    // picture is reported instead of being compared with an older page.
    openedPage = {};
    auto* w = welcome.mainWindow.get();
    if (w == nullptr)
        return;
    for (auto* page : w->content->pages)
        if (page->isVisible())
            openedPage.page = page;
    openedPage.selectedId = selectedEntryOf (*w->content);
    openedPage.fillsDisplay = fillsDisplay;
}

// Compares the window with what noteOpenedPage() recorded and names the first difference; an empty
// text means that the picture may be taken. The timer asks repeatedly, so a layout or animation
// under way just delays the picture.
juce::String ScreenshotTour::openedPageDiffers() const
{
    auto* w = welcome.mainWindow.get();
    if (w == nullptr)
        return "no device window";
    const auto& content = *w->content;
    if (openedPage.page == nullptr)
        return "no page was opened";
    if (visiblePageCount (content) != 1 || ! openedPage.page->isShowing())
        return "the window does not show the page its step opened";
    if (const auto selected = selectedEntryOf (content); selected != openedPage.selectedId)
        return "the entry " + selected + " is marked, not " + openedPage.selectedId;
    // The widths differ while the column is being animated, so equality means it has reached its
    // target.
    if (content.navigationWidth != content.navigationTargetWidth)
        return "the navigation column still moves";
    // A page that fills the display is measured against the usable area of the display the window
    // is on. Other pages, or a window on no known display, are measured against restingBounds.
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (w->getBounds());
    const auto expected = openedPage.fillsDisplay && display != nullptr ? display->userArea : restingBounds;
    // The position is left out: just the width and height have to match.
    if (w->getWidth() != expected.getWidth() || w->getHeight() != expected.getHeight())
        return "the window is " + juce::String (w->getWidth()) + " x " + juce::String (w->getHeight()) + ", not "
             + juce::String (expected.getWidth()) + " x " + juce::String (expected.getHeight());
    return {};
}

// Saves a component as the next numbered picture, after searching it for garbled text. Text that
// is found counts as a problem, but the picture is still saved and shows where it stands.
void ScreenshotTour::takeScreenshot (const juce::String& name, juce::Component& window, float scale)
{
    for (const auto& text : GarbledText::findIn (window))
        check (false, name + ": " + text + " was read byte by byte");
    // The component is painted into an image rather than copied from the display, so windows lying
    // over it do not appear. A scale of 2 doubles the pixels in both directions.
    const auto image = window.createComponentSnapshot (window.getLocalBounds(), true, scale);
    // The counter rises before use and is padded to three digits, so the files sort in the order
    // of the tour: the first is "001-welcome.png".
    const auto file = folder.getChildFile (juce::String (++shotCount).paddedLeft ('0', 3) + "-" + name + ".png");
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    // The image is written only if the file could be opened; either failure is reported, and the
    // number stays used.
    check (stream.openedOk() && png.writeImageToStream (image, stream), "saved " + file.getFileName());
}

// Counts and prints a failure and lets the tour go on, so one run reports as many problems as it
// meets. Callers that need the tested object have to return by themselves.
void ScreenshotTour::check (bool condition, const juce::String& what)
{
    if (condition)
        return;
    ++problems;
    std::cout << "  PROBLEM: " << what << std::endl;
}
