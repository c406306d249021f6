/*
 * Generates a short WAV and queues two tour steps that show it on the single-sample page. The
 * first writes the file, opens it there and holds its photograph until the page reports the
 * converted rate; the second takes no photograph and checks the result. Both look up the main
 * window when they run, and their actions do nothing if it or its sample panel is gone.
 */
#include "app/ScreenshotTour.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include "app/MainComponent.h"
#include "app/MainWindow.h"
#include "app/WelcomeWindow.h"
#include "platform/PrivateFolder.h"
#include "samples/SamplePanel.h"

namespace
{
/** Two seconds of a decaying two-tone stereo hit at 44100 Hz, so the page converts it. */
juce::File writeTourWave()
{
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("VoxmaranthTourSamples")
                          .getChildFile ("tour-hit.wav");
    PrivateFolder::make (file.getParentDirectory());
    constexpr int rate = 44100, frames = 2 * rate;
    juce::AudioBuffer<float> buffer (2, frames);
    for (int i = 0; i < frames; ++i)
    {
        const float t = (float) i / rate;
        const float envelope = std::exp (-2.5f * t);
        // The two tones sum to at most 1.4, so the louder left channel stays within 0.6 x 1.4 =
        // 0.84 and does not clip.
        const float tone = std::sin (juce::MathConstants<float>::twoPi * 110.0f * t) + 0.4f * std::sin (juce::MathConstants<float>::twoPi * 330.0f * t);
        buffer.setSample (0, i, 0.6f * envelope * tone);
        buffer.setSample (1, i, 0.5f * envelope * tone);
    }
    // FileOutputStream appends to an existing file, so a WAV left by an earlier run must go first.
    file.deleteFile();
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (new juce::FileOutputStream (file), rate, 2, 16, {}, 0));
    if (writer == nullptr)
        return {};
    writer->writeFromAudioSampleBuffer (buffer, 0, frames);
    // The writer's destructor completes the WAV header as the function returns, before the caller
    // opens the file.
    return file;
}
} // namespace

void ScreenshotTour::queueSampleFileSteps (std::deque<Step>& pages, const juce::String& modelName)
{
    if (sampleFileShown)
        return;
    // Set when the steps are queued, not when they run, so a later call for another model adds
    // none.
    sampleFileShown = true;
    const auto converted = [this]
    {
        auto* w = welcome.mainWindow.get();
        if (w == nullptr || w->content->samplePanel == nullptr)
            return false;
        auto& single = w->content->samplePanel->singlePage;
        return single.sendButton.isEnabled() && single.infoLabel.getText().startsWith ("24.0 kHz");
    };
    pages.push_back ({ slug (modelName) + "-sample-single-loaded", [this, modelName]
                       {
                           auto* w = welcome.mainWindow.get();
                           if (w == nullptr || w->content->samplePanel == nullptr)
                               return;
                           const auto file = writeTourWave();
                           check (file.existsAsFile(), modelName + ": tour WAV written");
                           w->content->samplePanel->singlePage.openFile (file);
                       },
                       [this] { return deviceWindow(); }, 100, 1.0f, [converted]() -> juce::String
                       {
                           // The file is converted in the background; the picture shows it ready.
                           return converted() ? "" : "the tour WAV is not converted yet";
                       } });
    pages.push_back ({ {}, [this, modelName, converted]
                       {
                           // converted() is also false when the panel is missing, so without this
                           // guard a closed window would be checked as a failed conversion.
                           if (welcome.mainWindow != nullptr && welcome.mainWindow->content->samplePanel != nullptr)
                               check (converted(), modelName + ": the tour WAV is converted and ready to send");
                       },
                       nullptr });
}
