#pragma once

#include <deque>

#include "app/AlertWindowDialogSink.h"
#include "app/SampleSubPageGallery.h"
#include "app/SettingRowGalleryPage.h"
#include "app/VoxmaranthApplication.h"
#include "sequencer/SequencerStepEditor.h"

/** Walks the running application through its screens and saves a PNG of each: the welcome
    window, then every model's demo with each of its navigation entries, and back. Started by
    the hidden option "--screenshot-tour <folder>"; checks each screen on the way. */
class ScreenshotTour : private juce::Timer
{
public:
    ScreenshotTour (VoxmaranthApplication::WelcomeWindow& welcomeWindow, const juce::File& folder);
    ~ScreenshotTour() override;

    void start();

    /** Called once at the end with whether every screen looked as expected. */
    std::function<void (bool passed)> onFinished;

private:
    struct Step
    {
        juce::String name;
        std::function<void()> action;
        /** The window to photograph after the action, or null for none. */
        std::function<juce::Component*()> window;
        int settleMs = 60;
        /** Small windows are photographed larger: every photograph is at least 400 pixels wide. */
        float scale = 1.0f;
        /** What the photograph still waits for, in words; empty once it can be taken. */
        std::function<juce::String()> pending = nullptr;
    };

    /** The page a step opened in the device window, and whether the window fills its display for it. */
    struct OpenedPage
    {
        juce::Component::SafePointer<juce::Component> page;
        juce::String selectedId;
        bool fillsDisplay = false;
    };

    void timerCallback() override;
    void queueDemo (const juce::String& modelName);
    void queuePages (const juce::String& modelName);
    void queueSettingRowGallery();
    /** A photograph of the step editor of the demo's sequencer type, when it has one, off the window. */
    void queueStepEditor (const juce::String& modelName, std::deque<Step>& pages);
    /** A song-mode page with a pattern of 64 steps, its grid moved along by the arrow keys after
        a click on a step. */
    void queueLongPattern (const juce::String& modelName, std::deque<Step>& pages);
    /** Waits, step by step, until the condition holds; a problem when it does not by the deadline.
        Before each further look, again (if any) repeats what a loaded machine may have lost. */
    void waitUntil (std::function<bool()> condition, const juce::String& what, std::function<void()> again = {},
                    juce::uint32 deadline = 0);
    /** Clicks a step of the song-mode grid in view, again until the page has the keyboard. */
    void clickAStepInView (const juce::String& modelName, juce::uint32 deadline);
    /** The arrow keys through the window once the click has left the keyboard on the page. */
    void pressArrowKeysAfterTheClick (const juce::String& modelName, int attempt);
    /** Remembers the page the device window shows now, as the one its pictures must show. */
    void noteOpenedPage (bool fillsDisplay);
    /** How the device window differs from the page last opened at the size that page takes;
        empty when it shows it. */
    juce::String openedPageDiffers() const;
    /** The type-10 page after a choice from a settings row's drop-down, the pointer gone from it. */
    void queueCardRowChoice (const juce::String& modelName, std::deque<Step>& pages);
    /** The single-sample page with a generated WAV loaded, after the sample page's own shot. */
    void queueSampleFileSteps (std::deque<Step>& pages, const juce::String& modelName);
    /** The sample list and arrangement sub-pages of a demo, with demo content, and a hover preview. */
    void queueSampleSubPages (std::deque<Step>& pages, const juce::String& modelName);
    /** The warning box a page shows for a file it cannot use, photographed on its own; the feed
        gives the page a text file. */
    void queueRefusedFile (std::deque<Step>& pages, const juce::String& shotName, std::function<void (const juce::File&)> feed);
    /** The box an action answers with, photographed on its own and checked by its title. */
    void queueRefusal (std::deque<Step>& pages, const juce::String& shotName, std::function<void()> act,
                       const juce::String& title);
    /** Each family of setting rows has a row among these control types. */
    void checkEveryRowFamilyShown (const juce::Array<int>& shownTypes);
    /** Checks that leaving a model's demo closed its window and its controllers, waiting for it. */
    void checkBackOnWelcome (const juce::String& modelName, juce::uint32 deadline);
    void takeScreenshot (const juce::String& name, juce::Component& window, float scale);
    void check (bool condition, const juce::String& what);
    juce::Component* deviceWindow() const;
    juce::String slug (const juce::String& text) const;

    VoxmaranthApplication::WelcomeWindow& welcome;
    juce::File folder;
    std::deque<Step> steps;
    std::function<juce::Component*()> pendingShot;
    std::function<juce::String()> pendingState;
    juce::uint32 shotDeadline = 0;
    juce::String pendingName;
    OpenedPage openedPage;
    /** The device window's size when it opened, which every page but the sequencer keeps. */
    juce::Rectangle<int> restingBounds;
    float pendingScale = 1.0f;
    int shotCount = 0;
    int problems = 0;
    bool navigationExpandedShown = false;
    bool sampleFileShown = false;
    bool wavetableRefusalShown = false, listRefusalShown = false, patchSaveRefusalShown = false;
    /** The setting-row gallery, photographed through a frame one slice at a time. */
    std::unique_ptr<SettingRowGalleryPage> gallery;
    juce::Component galleryFrame;
    std::unique_ptr<SequencerStepEditor> stepEditor;
    juce::Component stepEditorFrame;
    std::unique_ptr<SampleSubPageGallery> sampleGallery;
    /** Shows the boxes of the refused-file steps for real, so that they can be photographed. */
    AlertWindowDialogSink alertBoxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScreenshotTour)
};
