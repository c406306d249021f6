#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "samples/SampleSubPanel02_V2.h"
#include "samples/SampleSubPanel03_V2.h"

/** The list and arrangement sub-pages of a demo's sample controller with demo content, for the
    screenshot tour: a few generated WAV files in a temporary folder, converted and listed as
    "+ Add" lists them, and a bank of demo samples and slots. */
class SampleSubPageGallery : public juce::Component
{
public:
    SampleSubPageGallery();
    ~SampleSubPageGallery() override;

    /** Shows the list page or the arrangement page. */
    void show (int state);
    /** The list page with the hover preview of its first row beside that row's waveform symbol. */
    void showPreview();
    /** The listed files are converted. */
    bool isListed() const;
    /** Adds two files that are no sounds through the list page's "+ Add", as if chosen in its dialog. */
    void addUnusableFiles();

    void resized() override;

private:
    void writeDemoFiles();
    void fillDemoBank();

    juce::TemporaryFile folder;
    juce::StringArray paths;
    std::unique_ptr<SampleSubPanel02_V2> listPage;
    std::unique_ptr<SampleSubPanel03_V2> arrangementPage;
    std::unique_ptr<WaveformPreviewPopup> preview;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleSubPageGallery)
};
