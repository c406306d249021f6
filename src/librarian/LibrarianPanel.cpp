/*
 * Shows the controller's pending moves and equivalent swaps beside the grid, and starts name reads
 * and saves. Results come back through changeListenerCallback: while progress is above zero it
 * raises the overlay and starts the watchdog, otherwise it brings the cells up to date and
 * releases a waiting notice. A notice waits in pendingNotice from the start of an operation and
 * becomes completionNotice once the controller is idle without a failure. The controller pointer
 * is taken once, at construction, so ownsLiveController is tested before its lists are read or
 * work is started on it.
 */
#include "librarian/LibrarianPanel.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "core/Scheduler.h"
#include "widgets/ThemeColours.h"

using namespace Zandorvik;

namespace
{
constexpr int sidebarWidth = 220;
constexpr int watchdogMs = 10000;
constexpr int noticeMs = 4000;
const juce::Colour noticeColour { 0xFF5CC98Au };

juce::String scratchText()
{
    // The text holds a multi-byte character written as escaped bytes, so it has to be read as
    // UTF-8.
    return juce::String::fromUTF8 ("Some patches are still parked in Scratch. Scratch is a temporary staging area "
                                   "and is never saved to the device \xe2\x80\x94 drag those patches into a Bank slot "
                                   "(or back out) before saving.");
}

CoreController& core()
{
    return *CoreController::getInstance();
}

juce::String countText (int n, const char* one, const char* many)
{
    // The words bring their own leading space: 1 gives "1 change pending", 2 gives "2 changes
    // pending".
    return juce::String (n) + (n == 1 ? one : many);
}

void styleLabel (juce::Label& label, const juce::String& text, float height, bool bold, juce::Colour colour)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::Font (height, bold ? juce::Font::bold : juce::Font::plain));
    label.setColour (juce::Label::textColourId, colour);
}

void styleList (juce::TextEditor& list)
{
    list.setMultiLine (true);
    list.setReadOnly (true);
    list.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 11.0f, juce::Font::plain));
    list.setColour (juce::TextEditor::textColourId, themeColour400);
    // With these colours transparent, the sidebar painted behind the editor shows through instead
    // of a framed box.
    for (auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                     juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId })
        list.setColour (id, juce::Colours::transparentBlack);
}

void styleButton (juce::TextButton& button, juce::Colour colour, juce::Colour pressed, juce::Colour text)
{
    button.setColour (juce::TextButton::buttonColourId, colour);
    button.setColour (juce::TextButton::buttonOnColourId, pressed);
    button.setColour (juce::TextButton::textColourOffId, text);
    button.setColour (juce::TextButton::textColourOnId, text);
}

void setStatus (juce::Label& label, const juce::String& text, juce::Colour colour)
{
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, colour);
}

void setList (juce::TextEditor& list, const juce::String& text)
{
    // Text that has not changed is not set again, and the false argument keeps a rewrite from
    // notifying text listeners.
    if (list.getText() != text)
        list.setText (text, false);
}
} // namespace

LibrarianPanel::LibrarianPanel()
    : busyOverlay (core().busyProgress, [] { return core().busyText; }),
      librarian (core().librarianController.get())
{
    styleLabel (titleLabel, "LIBRARIAN", 16.0f, true, greyColour0);
    styleLabel (deviceLabel, core().currentDeviceName, 12.0f, false, greyColour300);
    styleLabel (pendingHeading, "PENDING CHANGES", 10.0f, true, greyColour500);
    styleLabel (pendingStatus, {}, 12.0f, false, greyColour500);
    styleList (pendingList);
    styleLabel (swapHeading, "EQUIVALENT SWAPS", 10.0f, true, greyColour500);
    styleLabel (swapStatus, {}, 12.0f, false, greyColour500);
    styleList (swapList);
    styleButton (reloadButton, greyColour700, greyColour600, greyColour0);
    styleButton (saveButton, themeColour600, themeColour500, greyColour1000);
    for (juce::Component* child : std::initializer_list<juce::Component*> {
             &titleLabel, &deviceLabel, &pendingHeading, &pendingStatus, &pendingList, &swapHeading, &swapStatus,
             &swapList, &reloadButton, &saveButton })
        addAndMakeVisible (child);

    // The false argument leaves ownership here: the table is a member, so the viewport must not
    // delete it.
    viewport.setViewedComponent (&table, false);
    for (auto* bar : { &viewport.getVerticalScrollBar(), &viewport.getHorizontalScrollBar() })
        bar->setColour (juce::ScrollBar::thumbColourId, themeColour800.withAlpha ((juce::uint8) 0x80));
    addAndMakeVisible (viewport);
    // Added without being made visible; changeListenerCallback shows it when work is reported.
    addChildComponent (busyOverlay);

    table.onPendingChanged = [this] { updateSidebar(); };
    reloadButton.onClick = [this] { reload(); };
    saveButton.onClick = [this] { saveToDevice(); };

    // Without a controller the page still comes up, with no moves listed and the swap section
    // hidden.
    if (librarian != nullptr)
        librarian->addChangeListener (this);
    updateSidebar();
}

LibrarianPanel::~LibrarianPanel()
{
    watchdog.stop();
    // Once the core has replaced or dropped its controller the stored pointer may dangle, so the
    // listener is removed only from one that is still current.
    if (ownsLiveController())
        librarian->removeChangeListener (this);
    // The table is declared after the viewport and so is destroyed before it; detaching it first
    // keeps the viewport from handling a component that is going away.
    viewport.setViewedComponent (nullptr, false);
}

bool LibrarianPanel::ownsLiveController() const
{
    // Only compares addresses and never dereferences the stored pointer, so it gives an answer
    // even after that controller is gone.
    return librarian != nullptr && librarian == core().librarianController.get();
}

juce::uint32 LibrarianPanel::now()
{
    return (juce::uint32) Scheduler::get().getMillisecondCounter();
}

int LibrarianPanel::pendingMoveCount() const
{
    if (! ownsLiveController())
        return 0;
    return (LibrarianController::isKem27Device() ? librarian->movesKEM27 : librarian->movesQVLO).size();
}

void LibrarianPanel::startNameRead()
{
    if (LibrarianController::isKem27Device())
        librarian->loadPresetNamesKEM27();
    else
        librarian->startPatchNamesReadQVLO();
}

//==============================================================================
void LibrarianPanel::updateSidebar()
{
    deviceLabel.setText (core().currentDeviceName, juce::dontSendNotification);
    const bool live = ownsLiveController();
    const bool kem27 = LibrarianController::isKem27Device();

    juce::String pendingText;
    // A nonzero count implies a live controller, so its lists can be read here. Moves take the
    // status line from a running notice, which is kept and shows again if the moves vanish before
    // it expires.
    if (const int n = pendingMoveCount(); n != 0)
    {
        setStatus (pendingStatus, countText (n, " change pending", " changes pending"), themeColour400);
        for (const auto& move : kem27 ? librarian->movesKEM27 : librarian->movesQVLO)
            pendingText << LibrarianController::formatSlotTag (move.origin) << " -> "
                        << LibrarianController::formatSlotTag (move.destination) << "\n";
    }
    else if (completionNotice.trim().isNotEmpty() && now() < completionNoticeExpiry)
        setStatus (pendingStatus, completionNotice, noticeColour);
    else
    {
        completionNotice.clear();
        setStatus (pendingStatus, "No pending changes", greyColour500);
    }
    // Set on every path, so that the empty text clears the moves an earlier call listed.
    setList (pendingList, pendingText);

    const bool swapsShown = live && librarian->isSwapSaveAvailable();
    for (juce::Component* child : std::initializer_list<juce::Component*> { &swapHeading, &swapStatus, &swapList })
        child->setVisible (swapsShown);
    juce::String swapText;
    if (swapsShown)
    {
        const auto& swaps = kem27 ? librarian->swapsKEM27 : librarian->swapsQVLO;
        if (swaps.isEmpty())
            setStatus (swapStatus, "No equivalent swaps", greyColour500);
        else
            setStatus (swapStatus, countText (swaps.size(), " swap", " swaps"), themeColour400);
        for (const auto& swap : swaps)
            swapText << LibrarianController::formatSlotTag (swap.from) << " <-> "
                     << LibrarianController::formatSlotTag (swap.to) << "\n";
    }
    setList (swapList, swapText);
    // The layout depends on whether the swap list is visible, and a child's change of visibility
    // does not lay out its parent.
    resized();
}

void LibrarianPanel::reload()
{
    // The order matters: busy is read only after the controller is known to be live. A request
    // during a running operation is dropped, not queued.
    if (core().rejectInDemo ("Reloading patch names") || ! ownsLiveController() || librarian->busy)
        return;
    // Counted before the read starts, because a name read drops the moves and the notice has to
    // tell how many were lost.
    const int n = pendingMoveCount();
    // Reset before the start, or a failure left from an earlier operation would swallow this one's
    // notice.
    librarian->operationFailed = false;
    startNameRead();
    const auto notice = n == 0 ? juce::String ("Patch names reloaded from device")
                               : "Reloaded - " + countText (n, " change discarded", " changes discarded");
    // An operation that did not start leaves the controller idle, and then no notice may claim
    // that it finished.
    if (librarian->busy)
        pendingNotice = notice;
}

void LibrarianPanel::saveToDevice()
{
    if (core().rejectInDemo ("Save to Device") || ! ownsLiveController() || librarian->busy)
        return;
    // Scratch cells have no device slot, so a save would leave their patches out; it is refused
    // until they are moved.
    if (table.hasScratchContent())
    {
        DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Patches Still in Scratch", scratchText());
        return;
    }
    const int n = pendingMoveCount();
    librarian->operationFailed = false;
    librarian->saveToDevice();
    // A save with no moves still runs but announces nothing.
    if (n >= 1 && librarian->busy)
        pendingNotice = "Saved " + countText (n, " change to device", " changes to device");
}

void LibrarianPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == nullptr || source != librarian)
        return;
    updateSidebar();
    if (core().busyProgress > 0.0)
    {
        busyOverlay.setBounds (getLocalBounds());
        // Adding the overlay again at an index beyond the number of children puts it in front of
        // the sidebar and the grid.
        removeChildComponent (&busyOverlay);
        addChildComponent (busyOverlay, 100);
        busyOverlay.setVisible (true);
        // Started with each progress message, so that it is silence from the controller, not a
        // long operation, that brings timerCallback.
        watchdog.start (watchdogMs);
        return;
    }
    watchdog.stop();
    busyOverlay.setVisible (false);
    // Only an operation that dropped the moves (a name read, a save) takes the pending cells
    // away; after an export they still show what a save would do.
    if (pendingMoveCount() == 0)
        table.clearPendingCells();
    else
        table.refreshCells();
    // Comes last, so that the cells are already up to date when the notice appears.
    resolveCompletionNotice();
}

void LibrarianPanel::resolveCompletionNotice()
{
    if (pendingNotice.trim().isEmpty() || librarian == nullptr || librarian->busy)
        return;
    // Taken out before the failure test, so a failed operation uses up its notice and a later one
    // cannot show it.
    const auto notice = std::exchange (pendingNotice, {});
    if (librarian->operationFailed)
        return;
    completionNotice = notice;
    completionNoticeExpiry = now() + (juce::uint32) noticeMs;
    updateSidebar();
    // The extra 50 ms put the refresh past the expiry: a notice set at 10000 expires at 14000, and
    // the call at 14050 clears it. If a newer notice has replaced it by then, its later expiry
    // keeps it on screen.
    Scheduler::get().callAfterDelay (noticeMs + 50,
                                     [safe = juce::Component::SafePointer<LibrarianPanel> (this)]
                                     {
                                         // The panel may have been deleted, or the controller
                                         // replaced, during the delay.
                                         if (safe != nullptr && safe->ownsLiveController())
                                             safe->updateSidebar();
                                     });
}

void LibrarianPanel::timerCallback()
{
    watchdog.stop();
    if (! ownsLiveController())
    {
        busyOverlay.setVisible (false);
        return;
    }
    // Still working, only without recent progress, so the overlay stays and another interval
    // begins.
    if (librarian->busy)
    {
        watchdog.start (watchdogMs);
        return;
    }
    busyOverlay.setVisible (false);
    // The controller is idle but its closing message did not take the overlay down, so the names
    // are read again to bring the grid in line with the device.
    startNameRead();
}

//==============================================================================
void LibrarianPanel::paint (juce::Graphics& g)
{
    g.fillAll (greyColour900);
    g.setColour (greyColour800);
    g.fillRect (0, 0, sidebarWidth, getHeight());
    g.setColour (greyColour700);
    g.fillRect (sidebarWidth, 0, 1, getHeight());
    g.fillRect (16, 74, 188, 1);
    g.fillRect (16, getHeight() - 125, 188, 1);
}

void LibrarianPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    titleLabel.setBounds (16, 16, 188, 24);
    deviceLabel.setBounds (16, 44, 188, 18);
    pendingHeading.setBounds (16, 89, 188, 16);
    pendingStatus.setBounds (16, 109, 188, 18);
    // Both layouts end at the lower separator, h - 125. With h = 600, l is 290: the pending list
    // covers 131 to 276 and the swap list 330 to 475. Without swaps the pending list alone covers
    // 131 to 475.
    if (swapList.isVisible())
    {
        const int l = juce::jmax (h - 310, 80);
        pendingList.setBounds (16, 131, 188, l / 2);
        swapHeading.setBounds (16, l / 2 + 143, 188, 16);
        swapStatus.setBounds (16, l / 2 + 163, 188, 18);
        swapList.setBounds (16, l / 2 + 185, 188, juce::jmax (l - l / 2, 40));
    }
    else
        pendingList.setBounds (16, 131, 188, juce::jmax (h - 256, 80));
    reloadButton.setBounds (16, h - 92, 188, 34);
    saveButton.setBounds (16, h - 50, 188, 34);
    // The horizontal bar is allowed only when the sidebar, its 1 px border and the full table do
    // not fit in the width.
    viewport.setScrollBarsShown (true, w < sidebarWidth + 1 + LibrarianTable::tableWidth);
    viewport.setBounds (sidebarWidth + 1, 0, w - sidebarWidth - 1, h);
    // A hidden overlay needs no bounds, since changeListenerCallback sets them before showing it.
    if (busyOverlay.isVisible())
        busyOverlay.setBounds (getLocalBounds());
}
