#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/SchedulerTimer.h"
#include "librarian/LibrarianTable.h"
#include "widgets/CustomProgressBar.h"

/** The librarian page of a QV-Lo or a KEM 27: a sidebar with the pending changes, their
    equivalent swaps, "Reload" and "Save to Device", beside the grid in a scrolling viewport.
    It covers itself with the busy overlay while the controller works (a 10 s watchdog runs only
    then) and shows a short completion notice after a reload or a save. */
class LibrarianPanel : public juce::Component,
                       public juce::ChangeListener
{
public:
    LibrarianPanel();
    ~LibrarianPanel() override;

    /** Rebuilds the sidebar from the controller's lists and the notice. */
    void updateSidebar();
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    /** The busy watchdog. */
    void timerCallback();
    void resolveCompletionNotice();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The buttons' actions. */
    void reload();
    void saveToDevice();

    LibrarianTable& getTable() noexcept { return table; }
    CustomProgressBar& getBusyOverlay() noexcept { return busyOverlay; }
    juce::Label& getPendingStatus() noexcept { return pendingStatus; }
    juce::TextEditor& getPendingList() noexcept { return pendingList; }
    juce::Label& getSwapStatus() noexcept { return swapStatus; }
    juce::TextEditor& getSwapList() noexcept { return swapList; }
    juce::TextButton& getSaveButton() noexcept { return saveButton; }
    juce::TextButton& getReloadButton() noexcept { return reloadButton; }
    bool isWatchdogRunning() const noexcept { return watchdog.isRunning(); }

    juce::String pendingNotice;
    juce::String completionNotice;
    juce::uint32 completionNoticeExpiry = 0;

private:
    bool ownsLiveController() const;
    /** The name read of the connected family: the four KEM 27 banks, or the QV-Lo list. */
    void startNameRead();
    int pendingMoveCount() const;
    static juce::uint32 now();

    CustomProgressBar busyOverlay;
    juce::Viewport viewport;
    LibrarianTable table;
    LibrarianController* librarian = nullptr;
    juce::Label titleLabel, deviceLabel, pendingHeading, pendingStatus;
    juce::TextEditor pendingList;
    juce::Label swapHeading, swapStatus;
    juce::TextEditor swapList;
    juce::TextButton saveButton { "Save to Device" };
    juce::TextButton reloadButton { "Reload" };
    SchedulerTimer watchdog { [this] { timerCallback(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibrarianPanel)
};
