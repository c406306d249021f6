#pragma once

#include "core/FileChooserSink.h"
#include "samples/SampleSubPanel01_V2.h"
#include "samples/SampleSubPanel02_V2.h"
#include "samples/SampleSubPanel03_V2.h"
#include "widgets/Line.h"
#include "widgets/SegmentedControl.h"

/** The sample page: a switch between the three ways of working with the instrument's samples
    (one file, a list of files, the slot librarian) and the full backup and restore buttons.
    Which sub-page shows is the sample controller's state; the switch only asks the controller
    to change it, and the page follows the controller's broadcasts. The sub-pages live as long
    as the page and are only detached, so they keep their contents. */
class SamplePanel : public juce::Component,
                    public juce::ChangeListener
{
public:
    SamplePanel();
    ~SamplePanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** Attaches the sub-page of the controller's state and lays the page out. */
    void performLayoutUpdate();
    /** The open dialog of a restore; the chosen .ars file goes to the controller. */
    void openARSFile();

    std::unique_ptr<FileChooserSink::Dialog> restoreChooser;
    juce::FlexBox mainBox, headerBox, selectorBox, buttonBox;
    SegmentedControl subPageSelector { { "Single", "Multiple", "Librarian" } };
    juce::TextButton backupButton { "Backup" };
    juce::TextButton restoreButton { "Restore" };
    Line headerLine;
    SampleSubPanel01_V2 singlePage;
    SampleSubPanel02_V2 multiplePage;
    SampleSubPanel03_V2 librarianPage;

private:
    void startBackup();
    void startRestore();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SamplePanel)
};
