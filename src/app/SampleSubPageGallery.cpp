/*
 * Shows the two sample sub-pages with made-up content. The constructor writes short tones as WAV
 * files into its folder, fills the shared SampleController with a demo bank and starts a
 * conversion whose result goes to the list page. show() then picks the visible page, and
 * showPreview() adds the waveform popup for the first upload entry. As the controller is shared,
 * the destructor clears the upload lists that name files in the folder before it deletes that
 * folder.
 */
#include "app/SampleSubPageGallery.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include "core/CoreController.h"
#include "samples/SampleController.h"
#include "samples/WavefileReader.h"

namespace
{
struct DemoFile
{
    const char* name;
    double rate;
    int channels, bits;
    // Length in seconds, sine frequency in hertz, and the exponential fall per second: a decay of
    // 9 over 0.6 s ends at exp (-5.4), about 0.0045 of the starting level.
    double seconds, pitch, decay;
};

const DemoFile demoFiles[] = {
    { "01-Kick Deep", 44100.0, 2, 16, 0.6, 55.0, 9.0 },
    { "02-Snare Tight", 48000.0, 1, 24, 0.4, 190.0, 14.0 },
    { "03-Hat Closed", 24000.0, 1, 16, 0.15, 3100.0, 40.0 },
    { "Clap Room", 96000.0, 2, 24, 0.8, 900.0, 6.0 },
};

const char* const demoSamples[] = { "KICK DEEP", "SNARE TIGHT", "HAT CLOSED", "HAT OPEN", "TOM LOW", "TOM MID", "TOM HIGH",
                                    "RIDE BELL", "CRASH", "CABASA", "TAMB", "CONGA HI", "CONGA LO", "COWBELL", "CLAP ROOM" };

/** Answers the dialogs opened while it is installed at once, with its files. */
struct AnsweringFileChooser : FileChooserSink
{
    juce::Array<juce::File> files;

protected:
    void present (std::unique_ptr<Dialog>&, const Request&, Callback onChosen) override { onChosen (files.getFirst()); }
    void presentFiles (std::unique_ptr<Dialog>&, const Request&, FilesCallback onChosen) override { onChosen (files); }
};

// Can be null, so the callers here test the result before they use it.
SampleController* sampleController()
{
    return CoreController::getInstance()->sampleController.get();
}

void writeTone (const juce::File& file, const DemoFile& demo)
{
    const int frames = (int) (demo.rate * demo.seconds);
    juce::AudioBuffer<float> buffer (demo.channels, frames);
    // The fixed seed repeats the same noise for each file and on every run, so the written audio
    // is reproducible.
    juce::Random noise (7);
    for (int i = 0; i < frames; ++i)
    {
        const double t = i / demo.rate;
        // The sine and noise weights add up to 1, so the value stays within 0.8 of zero and can't
        // clip.
        const float value = (float) (0.8 * std::exp (-demo.decay * t)
                                     * (0.7 * std::sin (juce::MathConstants<double>::twoPi * demo.pitch * t)
                                        + 0.3 * (noise.nextFloat() * 2.0 - 1.0)));
        for (int c = 0; c < demo.channels; ++c)
            buffer.setSample (c, i, value);
    }
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream());
    if (stream == nullptr)
        return;
    if (std::unique_ptr<juce::AudioFormatWriter> writer { wav.createWriterFor (stream.get(), demo.rate, (unsigned) demo.channels,
                                                                               demo.bits, {}, 0) })
    {
        // The writer owns the stream only once it has been created. Releasing earlier would leak
        // the stream when createWriterFor() returns null; not releasing would delete it twice.
        stream.release();
        writer->writeFromAudioSampleBuffer (buffer, 0, frames);
    }
}
} // namespace

SampleSubPageGallery::SampleSubPageGallery() : folder ("sample-tour")
{
    folder.getFile().createDirectory();
    writeDemoFiles();
    listPage = std::make_unique<SampleSubPanel02_V2>();
    arrangementPage = std::make_unique<SampleSubPanel03_V2>();
    addChildComponent (*listPage);
    addChildComponent (*arrangementPage);
    // This runs resized(), which dereferences both pages, so they have to exist by now.
    setSize (780, 530);
    fillDemoBank();

    if (auto* controller = sampleController())
    {
        controller->uploadPaths = paths;
        // If the conversion answers after the page is gone, the safe pointer is null and the
        // result is dropped. The callback also carries its own copy of the paths, so it doesn't
        // touch the gallery.
        juce::Component::SafePointer<SampleSubPanel02_V2> page (listPage.get());
        controller->convertSamples (paths, [page, files = paths] (std::vector<SampleController::Reader> readers)
        {
            if (page != nullptr)
                page->listConverted (files, readers);
        });
    }
}

SampleSubPageGallery::~SampleSubPageGallery()
{
    // The popup and pages go before the controller's lists are cleared, so no page is left showing
    // entries that have been removed.
    preview.reset();
    listPage.reset();
    arrangementPage.reset();
    if (auto* controller = sampleController())
    {
        controller->uploadList.clear();
        controller->uploadPaths.clear();
    }
    folder.getFile().deleteRecursively();
}

void SampleSubPageGallery::writeDemoFiles()
{
    for (const auto& demo : demoFiles)
    {
        const auto file = folder.getFile().getChildFile (juce::String (demo.name) + ".wav");
        writeTone (file, demo);
        paths.add (file.getFullPathName());
    }
}

void SampleSubPageGallery::fillDemoBank()
{
    auto* controller = sampleController();
    if (controller == nullptr)
        return;
    controller->sampleInfos.clear();
    for (auto* name : demoSamples)
    {
        auto* info = new juce::DynamicObject();
        info->setProperty ("name", juce::String (name));
        info->setProperty ("depth", 16);
        info->setProperty ("length", 24000);
        // The var takes a counted reference to the object, which is what frees it later.
        controller->sampleInfos.add (juce::var (info));
    }
    const int recordSize = controller->functionType == 1 ? 16 : 14;
    controller->bankData.clearQuick();
    // Zero-filled, with a length that depends on the function type: 16 slots need 16 * 16 + 272 =
    // 528 entries for type 1 and 16 * 14 + 272 = 496 otherwise.
    controller->bankData.insertMultiple (0, 0, controller->slotCount * recordSize + 272);
    controller->bankSampleTable.clearQuick();
    for (int entry = 0; entry < 128; ++entry)
        controller->bankSampleTable.add (entry < (int) std::size (demoSamples) ? entry : 0);
    controller->bankSampleNumbers.clearQuick();
    for (int slot = 0; slot < controller->slotCount; ++slot)
        controller->bankSampleNumbers.add (slot + 1);
    controller->currentBank = 0;
    controller->bankNames.set (0, "Demo Kit");
}

// State 1 shows the list and 2 the arrangement; other values hide both. The state is stored before
// the change message is sent, as listeners are called later from the message loop. An open popup
// is dropped on each call.
void SampleSubPageGallery::show (int state)
{
    if (auto* controller = sampleController())
    {
        controller->currentState = state;
        controller->sendChangeMessage();
    }
    preview.reset();
    listPage->setVisible (state == 1);
    arrangementPage->setVisible (state == 2);
}

// While this is false, showPreview() shows the list page without a popup.
bool SampleSubPageGallery::isListed() const
{
    const auto* controller = sampleController();
    return controller != nullptr && ! controller->uploadList.isEmpty();
}

void SampleSubPageGallery::addUnusableFiles()
{
    const auto notes = folder.getFile().getChildFile ("Kit notes.txt");
    notes.replaceWithText ("Kick on one, snare on three.");
    const auto empty = folder.getFile().getChildFile ("Silence.wav");
    empty.replaceWithData (nullptr, 0);
    auto& previous = FileChooserSink::get();
    AnsweringFileChooser answer;
    answer.files = { notes, empty };
    FileChooserSink::install (&answer);
    listPage->openWaveFile();
    FileChooserSink::install (&previous);
}

void SampleSubPageGallery::showPreview()
{
    // Must come before the popup is built, because show() discards the current one.
    show (1);
    const auto* controller = sampleController();
    if (controller == nullptr || controller->uploadList.isEmpty())
        return;
    const auto& entry = controller->uploadList.getReference (0);
    preview = std::make_unique<WaveformPreviewPopup> (entry["sampleName"].toString());
    // Without a converted reader the popup still appears, but fill() is not called.
    if (auto reader = controller->findConvertedSample (entry["fullFileName"].toString()))
        preview->fill (WaveformPreviewData::fromReader (*reader));
    auto& table = listPage->table;
    // The column index counts visible columns only, as getColumnPosition() expects. The header
    // cell is then moved down onto the first row: with a header of 28 and rows of 24, it covers y
    // 28 to 52 and its centre is at 40.
    auto& header = table.getHeader();
    const auto symbol = header.getColumnPosition (header.getIndexOfColumnId (SampleSubPanel02_V2::waveColumn, true))
                            .withY (table.getHeaderHeight())
                            .withHeight (table.getRowHeight());
    const auto pointer = getLocalPoint (&table, symbol.getCentre());
    // Setting the hover fields by hand puts the table in the state it has with the pointer on that
    // symbol, without a mouse event.
    listPage->tableModel.hoverRow = 0;
    listPage->tableModel.hoverColumn = SampleSubPanel02_V2::waveColumn;
    table.repaint();
    preview->setBounds (WaveformPreviewPopup::placeBeside (pointer, getLocalBounds()));
    addAndMakeVisible (*preview);
}

void SampleSubPageGallery::resized()
{
    listPage->setBounds (getLocalBounds());
    arrangementPage->setBounds (getLocalBounds());
}
