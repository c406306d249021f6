/*
 * Runs the list page, whose rows are the controller's uploadList, read directly by the table
 * model. The separate uploadPaths may also hold files that were refused a row. Add merges the
 * chosen paths, has the controller convert them and rebuilds the list from the results. Edits
 * change the controller's arrays and broadcast, and the broadcast refreshes table and summary.
 * Send hands over to the controller and polls the rows' progress, while playback and the waveform
 * popup each follow one row.
 */
#include "samples/SampleSubPanel02_V2.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "samples/SampleController.h"
#include "samples/SamplePreviewAudio.h"
#include "samples/SampleListRules.h"
#include "samples/WavefileReader.h"
#include "widgets/ThemeColours.h"

namespace
{
using namespace Zandorvik;

constexpr int readAheadSamples = 65536;
constexpr int pollMs = 80;
/** Visible, draggable, on the column menu, sortable; and visible, resizable, draggable, on the menu. */
constexpr int fixedColumn = 29, resizableColumn = 15;

// Null when the core or its sample controller does not exist, so each caller tests the result.
SampleController* sampleController()
{
    auto* core = CoreController::getInstanceIfExists();
    return core != nullptr ? core->sampleController.get() : nullptr;
}

/** The converted file of a path, or nullptr when it was not converted or could not be read. */
const WavefileReader* readerOf (const juce::String& path, const juce::StringArray& paths,
                                const std::vector<std::shared_ptr<const WavefileReader>>& readers)
{
    // Paths and readers run in parallel. An unknown path gives index -1, which the range test
    // turns into nullptr, as it does an index past the end of the readers.
    const int index = paths.indexOf (path);
    return juce::isPositiveAndBelow (index, (int) readers.size()) ? readers[(size_t) index].get() : nullptr;
}

// The id, not the position, identifies a column when painting and clicking, so columns can be
// dragged into another order.
struct Column
{
    int id;
    const char* title;
    int width, minimum, maximum, flags;
};

// Columns whose width, minimum and maximum are equal keep their size when the header is stretched;
// the others share the change.
const Column columns[] = {
    { 1, "#", 44, 44, 44, fixedColumn },
    { 2, "Sample Name", 210, 80, 500, resizableColumn },
    { 3, "File Name", 220, 80, 500, resizableColumn },
    { 4, "Rate", 88, 60, 120, resizableColumn },
    { 5, "Bits", 56, 40, 80, resizableColumn },
    { 6, "Size", 80, 60, 120, resizableColumn },
    { SampleSubPanel02_V2::playColumn, "", 46, 46, 46, fixedColumn },
    { SampleSubPanel02_V2::waveColumn, "", 46, 46, 46, fixedColumn },
};

void tell (const juce::String& title, const juce::String& text)
{
    DialogSink::showMessage (MessageBoxIconType::InfoIcon, title, text);
}

// Shared by refuseRowEdit and clearList, so both give the same reason.
const juce::String uploadRunningText ("Samples are being sent. The list can be changed when that is done.");

/** Why a row cannot be removed or moved, told to the user; false when it can. */
bool refuseRowEdit (const SampleController& controller, int row)
{
    // The order decides which reason is told. A running upload comes first, and the empty list
    // comes before the missing selection, because an empty list has no row to select.
    if (controller.uploadStarted)
        tell ("Please wait", uploadRunningText);
    else if (controller.uploadList.isEmpty())
        tell ("No samples", "The list is empty. Add WAV files with \"+ Add\" first.");
    else if (row < 0)
        tell ("No sample selected", "Select a sample in the list first.");
    else
        return false;
    return true;
}

void colourButton (juce::TextButton& button, const juce::String& text, bool accent)
{
    button.setButtonText (text);
    button.setColour (juce::TextButton::buttonColourId, accent ? themeColour600 : greyColour700);
    button.setColour (juce::TextButton::buttonOnColourId, accent ? themeColour700 : greyColour600);
    button.setColour (juce::TextButton::textColourOffId, accent ? greyColour900 : greyColour200);
    button.setColour (juce::TextButton::textColourOnId, accent ? greyColour900 : greyColour200);
}

// Numbers are read through their text, so an entry may hold them as numbers or as strings. Rows
// count from 0 but show from 1, and the size is read as 64 bits. The symbol columns get an empty
// text.
juce::String cellText (const juce::var& entry, int row, int column)
{
    switch (column)
    {
        case 1: return juce::String (row + 1);
        case 2: return entry["sampleName"].toString();
        case 3: return entry["filename"].toString();
        case 4: return SampleListRules::rateText (entry["sampleRate"].toString().getIntValue());
        case 5: return SampleListRules::bitsText (entry["bitsPerSample"].toString());
        case 6: return SampleListRules::sizeText (entry["size"].toString().getLargeIntValue());
        default: return {};
    }
}

void paintWaveSymbol (juce::Graphics& g, int width, int height)
{
    const float heights[] = { 0.38f, 0.65f, 1.0f, 0.78f, 0.5f, 0.28f };
    // Six bars at steps of 4.6 with a width of 2.2 span 25.2, so starting 12.6 left of the middle
    // centres the symbol.
    const float x0 = (float) width * 0.5f - 12.6f, cy = (float) height * 0.5f, h0 = (float) height * 0.58f;
    for (int k = 0; k < 6; ++k)
    {
        const float h = heights[k] * h0;
        g.fillRoundedRectangle (x0 + 4.6f * (float) k, cy - h * 0.5f, 2.2f, h, 1.0f);
    }
}

void paintPlaySymbol (juce::Graphics& g, int width, int height, bool playing)
{
    const float cx = (float) width / 2.0f, cy = (float) height / 2.0f;
    if (playing)
    {
        // Two bars from -5.5 to -2 and from 2 to 5.5 around the middle make the pause sign; a row
        // that is not playing gets the triangle instead.
        g.fillRect (cx - 5.5f, cy - 5.5f, 3.5f, 11.0f);
        g.fillRect (cx + 2.0f, cy - 5.5f, 3.5f, 11.0f);
        return;
    }
    juce::Path triangle;
    triangle.addTriangle (cx - 4.5f, cy - 5.5f, cx - 4.5f, cy + 5.5f, cx + 6.5f, cy);
    g.fillPath (triangle);
}
} // namespace

//==============================================================================
int SampleSubPanel02_V2::WaveTableModel::getNumRows()
{
    // The model keeps no rows of its own, so a change of uploadList needs an updateContent of the
    // table before the row count is right on screen.
    const auto* controller = sampleController();
    return controller != nullptr ? controller->uploadList.size() : 0;
}

// A row outside the list counts as 0 percent, so the painting code needs no separate case for it.
int SampleSubPanel02_V2::WaveTableModel::getRowPct (SampleController* controller, int row)
{
    if (controller == nullptr || ! juce::isPositiveAndBelow (row, controller->uploadList.size()))
        return 0;
    return SampleListRules::percentageOf (controller->uploadList.getReference (row));
}

// Selection wins over progress, and progress over hover. The table can also ask for rows below the
// last entry; these get just the alternating background, which is why each case tests that the row
// is listed.
void SampleSubPanel02_V2::WaveTableModel::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected)
{
    auto* controller = sampleController();
    const bool listed = controller != nullptr && juce::isPositiveAndBelow (row, controller->uploadList.size());
    const int progress = getRowPct (controller, row);
    if (listed && selected)
    {
        g.fillAll (themeColour50);
        g.setColour (themeColour600);
        g.fillRect (0, 0, 4, height);
    }
    else if (listed && progress > 0)
    {
        g.fillAll (juce::Colour (0xFF272727));
        g.setColour (progress < 100 ? themeColour200.withAlpha ((juce::uint8) 0x99) : themeColour300.withAlpha ((juce::uint8) 0x8C));
        // The bar lies behind the cells, which are painted over it. Its alpha and colour change
        // once the row reaches 100 percent.
        g.fillRect (0, 0, SampleListRules::progressWidth (progress, width), height);
    }
    else if (listed && row == hoverRow)
        g.fillAll (juce::Colour (0xFF303030));
    else
        g.fillAll (row % 2 == 1 ? greyColour900 : juce::Colour (0xFF272727));
}

void SampleSubPanel02_V2::WaveTableModel::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    auto* controller = sampleController();
    // The list may have become shorter since the table last counted its rows.
    if (controller == nullptr || ! juce::isPositiveAndBelow (row, controller->uploadList.size()))
        return;
    if (column != 1)
    {
        g.setColour (greyColour700);
        g.fillRect (0, 0, 1, height);
    }
    const auto& entry = controller->uploadList.getReference (row);
    if (! entry.isObject())
        return;

    const int progress = getRowPct (controller, row);
    // From 1 percent on, the progress text takes the place of the sample name; at 0 the name
    // shows.
    if (column == 2 && progress >= 1)
    {
        g.setColour (greyColour700);
        g.setFont (juce::Font (12.0f, juce::Font::italic));
        g.drawText (SampleListRules::progressText (progress), 6, 0, width - 8, height, juce::Justification::centredLeft, true);
        return;
    }
    if (column >= 1 && column <= 6)
    {
        g.setColour (selected ? greyColour900 : greyColour200);
        g.setFont (juce::Font (12.5f));
        const bool left = column == 2 || column == 3;
        g.drawText (cellText (entry, row, column), column == 1 ? 0 : 8, 0, width - (column == 1 ? 2 : 10), height,
                    left ? juce::Justification::centredLeft : juce::Justification::centred, true);
        return;
    }
    // Row and column must both match, so only the symbol under the pointer lights up, not the
    // whole row. The play symbol of the playing row stays lit as well.
    const bool hovered = row == hoverRow && column == hoverColumn;
    if (column == waveColumn)
    {
        g.setColour (hovered ? themeColour800 : greyColour500);
        paintWaveSymbol (g, width, height);
    }
    else if (column == playColumn)
    {
        g.setColour (hovered || row == playingRow ? themeColour800 : greyColour500);
        paintPlaySymbol (g, width, height, row == playingRow);
    }
}

void SampleSubPanel02_V2::WaveTableModel::cellClicked (int row, int column, const juce::MouseEvent&)
{
    // The waveform column has no click action; its popup follows the pointer through mouseMove.
    if (column == playColumn && onPlay)
        onPlay (row);
}

//==============================================================================
SampleSubPanel02_V2::SampleSubPanel02_V2()
{
    auto& header = table.getHeader();
    for (const auto& c : columns)
        header.addColumn (c.title, c.id, c.width, c.minimum, c.maximum, c.flags);
    // The resizable columns give way, so that the play and waveform symbols stay in sight.
    header.setStretchToFitActive (true);
    header.setColour (juce::TableHeaderComponent::backgroundColourId, greyColour800);
    header.setColour (juce::TableHeaderComponent::textColourId, greyColour400);
    header.setColour (juce::TableHeaderComponent::outlineColourId, greyColour700);
    header.setColour (juce::TableHeaderComponent::highlightColourId, themeColour800.withAlpha ((juce::uint8) 0x40));
    table.setModel (&tableModel);
    table.setColour (juce::ListBox::backgroundColourId, greyColour900);
    table.setColour (juce::ListBox::outlineColourId, greyColour700);
    table.setOutlineThickness (1);
    table.setRowHeight (30);
    // The vertical step equals the row height, so one step scrolls by one row.
    table.getViewport()->setSingleStepSizes (20, 30);
    table.getViewport()->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, themeColour500);
    table.getViewport()->getVerticalScrollBar().setColour (juce::ScrollBar::trackColourId, greyColour700);

    colourButton (addButton, "+ Add", true);
    colourButton (removeButton, "- Remove", false);
    colourButton (clearButton, juce::String::fromUTF8 ("\xe2\x9c\x95  Clear"), false);
    colourButton (moveUpButton, juce::String::fromUTF8 ("\xe2\x96\xb2  Move Up"), false);
    colourButton (moveDownButton, juce::String::fromUTF8 ("\xe2\x96\xbc  Move Down"), false);
    colourButton (sendButton, juce::String::fromUTF8 ("\xe2\x96\xb6  Send to Device"), true);
    addButton.onClick = [this] { openWaveFile(); };
    removeButton.onClick = [this] { removeSelected(); };
    clearButton.onClick = [this] { clearList(); };
    moveUpButton.onClick = [this] { moveSelected (-1); };
    moveDownButton.onClick = [this] { moveSelected (1); };
    sendButton.onClick = [this] { sendList(); };

    summaryLabel.setFont (juce::Font (12.0f));
    summaryLabel.setColour (juce::Label::textColourId, greyColour500);

    for (auto* child : std::initializer_list<juce::Component*> { &table, &addButton, &removeButton, &clearButton,
                                                                 &moveUpButton, &moveDownButton, &sendButton, &summaryLabel })
        addAndMakeVisible (child);
    // With true the page also hears the mouse events of the table's nested children, such as rows
    // and cells. Their positions are relative to those children, so the handlers convert them to
    // the table's coordinates.
    table.addMouseListener (this, true);

    formatManager.registerBasicFormats();
    // The transport buffers on this thread during playback; it runs until the destructor has
    // detached the last source.
    readAheadThread.startThread();
    transportSource.addChangeListener (this);
    // The model knows only the row that was clicked; playing it needs the page's transport.
    tableModel.onPlay = [this] (int row) { togglePlayback (row); };
    if (auto* controller = sampleController())
        controller->addChangeListener (this);
    updateSummary();
}

SampleSubPanel02_V2::~SampleSubPanel02_V2()
{
    // Timer, popup and listeners go first, so nothing calls into the page while it is taken apart.
    // Then the transport releases the reader source before that is deleted, the output closes if
    // it was opened, and the thread stops when it has no source left to read.
    stopTimer();
    closePreview();
    if (auto* controller = sampleController())
        controller->removeChangeListener (this);
    table.removeMouseListener (this);
    transportSource.removeChangeListener (this);
    transportSource.stop();
    transportSource.setSource (nullptr);
    readerSource.reset();
    if (audioInitialised)
        SamplePreviewAudio::close (deviceManager, sourcePlayer, *this);
    readAheadThread.stopThread (2000);
}

//==============================================================================
void SampleSubPanel02_V2::updateSummary()
{
    // While files are converted the list still shows its former state, so the summary gives no
    // totals until the conversion is over.
    if (converting)
        return summaryLabel.setText ("Converting...", juce::dontSendNotification);
    const auto* controller = sampleController();
    summaryLabel.setText (SampleListRules::summaryText (controller != nullptr ? controller->uploadList : juce::Array<juce::var>()),
                          juce::dontSendNotification);
}

void SampleSubPanel02_V2::openWaveFile()
{
    auto* controller = sampleController();
    if (controller == nullptr)
        return;
    // Adding ends in a rebuild of uploadList, the same rows that show a running upload's progress,
    // so it is turned down before the dialog opens.
    if (controller->awaitingStatus || controller->uploadStarted)
        return tell ("Please wait", "The device is still busy with the last transfer. Add files when it is done.");
    auto* core = CoreController::getInstance();
    FileChooserSink::Request request;
    request.title = "Choose WAV files...";
    request.startFolder = juce::File::isAbsolutePath (core->lastPath) ? juce::File (core->lastPath) : juce::File();
    request.pattern = "*.wav,*.WAV";
    request.multiple = true;
    // Both the dialog and the conversion answer later, perhaps after the page has been deleted;
    // each callback tests this pointer first.
    juce::Component::SafePointer<SampleSubPanel02_V2> page (this);
    FileChooserSink::get().chooseFiles (fileChooser, request, [page] (const juce::Array<juce::File>& files)
    {
        if (page == nullptr)
            return;
        // Released before the other tests, so that an empty choice also ends the dialog.
        page->fileChooser.reset();
        auto* c = sampleController();
        if (files.isEmpty() || c == nullptr)
            return;
        CoreController::getInstance()->setLastPath (files.getFirst().getParentDirectory().getFullPathName());
        juce::StringArray chosen;
        for (const auto& file : files)
            chosen.add (file.getFullPathName());
        SampleListRules::addPaths (c->uploadPaths, chosen);

        // All remembered paths are converted, not only the new ones, because listConverted builds
        // the whole list anew from these results.
        juce::StringArray listable;
        for (const auto& path : c->uploadPaths)
            if (! SampleListRules::isTemporaryCopy (path))
                listable.add (path);
        // Marks this request as the latest. If it gets 5 and another Add raises the counter to 6
        // before the answer comes, 5 no longer matches and the answer is dropped. clearList raises
        // it too, so a late answer cannot refill a cleared list.
        const int generation = ++page->addGeneration;
        page->converting = true;
        page->updateSummary();
        c->convertSamples (listable, [page, listable, chosen, generation] (std::vector<SampleController::Reader> readers)
        {
            if (page == nullptr || generation != page->addGeneration)
                return;
            // The list is settled before the message box tells which files were left out.
            page->listConverted (listable, readers);
            page->reportRefused (chosen, listable, readers);
        });
    });
}

void SampleSubPanel02_V2::listConverted (const juce::StringArray& paths, const std::vector<std::shared_ptr<const WavefileReader>>& readers)
{
    // Cleared before any updateSummary below, which would otherwise go on showing the conversion
    // text.
    converting = false;
    auto* controller = sampleController();
    // Rows do not change under a running upload; the paths stay for the next Add.
    if (controller == nullptr || controller->uploadStarted)
        return updateSummary();
    controller->uploadList.clear();
    for (const auto& path : controller->uploadPaths)
    {
        // Only what can be sent is listed: the device's format, below the size limit.
        const auto* reader = readerOf (path, paths, readers);
        // A path without a reader must get a reason here, because the entry below reads the
        // reader's fields.
        if (SampleListRules::refusalOf (path, reader, controller->maxSampleBytes).isNotEmpty())
            continue;
        controller->uploadList.add (SampleListRules::makeEntry ({ path, reader->getFileName(), reader->sampleRate,
                                                                  reader->bitsPerSample, (juce::int64) reader->sampleData.size() }));
    }
    // This page listens too, so the broadcast also brings the new rows into its own table.
    controller->sendChangeMessage();
    updateSummary();
}

void SampleSubPanel02_V2::reportRefused (const juce::StringArray& chosen, const juce::StringArray& paths,
                                         const std::vector<std::shared_ptr<const WavefileReader>>& readers)
{
    const auto* controller = sampleController();
    if (controller == nullptr)
        return;
    juce::StringArray refused, reasons;
    // Looks only at the files of this Add. Paths refused earlier remain in uploadPaths and would
    // otherwise be reported again each time.
    for (const auto& path : chosen)
    {
        const auto reason = SampleListRules::refusalOf (path, readerOf (path, paths, readers), controller->maxSampleBytes);
        if (reason.isNotEmpty())
        {
            refused.add (path);
            reasons.add (reason);
        }
    }
    // All refusals go into one box, with paths and reasons matched by index.
    if (! refused.isEmpty())
        DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Warning", SampleListRules::refusedFilesText (refused, reasons));
}

void SampleSubPanel02_V2::removeSelected()
{
    auto* controller = sampleController();
    const int row = table.getSelectedRow();
    if (controller == nullptr)
        return;
    // Asked before the row test, so that the user is also told why nothing happens when no row is
    // selected.
    const bool refused = refuseRowEdit (*controller, row);
    if (row < 0)
        return;
    // While an upload runs the selection still moves, the rows do not.
    if (! refused && row < controller->uploadList.size())
    {
        // Read before the removal, after which the same index would mean the next row.
        const auto path = controller->uploadList[row]["fullFileName"].toString();
        controller->uploadList.remove (row);
        // The path has to go as well, or the next Add would bring the file back into the list.
        controller->uploadPaths.remove (controller->uploadPaths.indexOf (path));
        controller->sendChangeMessage();
    }
    // The selection goes to the row above, from 3 to 2 for example, and stays at 0 for the first
    // row.
    table.selectRow (juce::jmax (0, row - 1));
}

void SampleSubPanel02_V2::clearList()
{
    auto* controller = sampleController();
    if (controller == nullptr)
        return;
    if (controller->uploadStarted)
        return tell ("Please wait", uploadRunningText);
    // Makes the answer of a conversion still running out of date. As that answer is then dropped,
    // it cannot clear the converting flag, so this is done here.
    ++addGeneration;
    converting = false;
    controller->listIndex = 0;
    controller->uploadList.clear();
    // Cleared together with the rows, since the next Add builds its list from these paths.
    controller->uploadPaths.clear();
    controller->sendChangeMessage();
    updateSummary();
}

// The step is -1 for up and 1 for down. Row 0 with -1 gives target -1, and the last row with 1
// gives the list's size; both fail the range test.
void SampleSubPanel02_V2::moveSelected (int step)
{
    auto* controller = sampleController();
    if (controller == nullptr)
        return;
    const int row = table.getSelectedRow();
    const int target = row + step;
    const bool refused = refuseRowEdit (*controller, row);
    if (row < 0 || ! juce::isPositiveAndBelow (target, controller->uploadList.size()))
    {
        // refuseRowEdit has already told its reason when it refuses, so one click shows only one
        // message.
        if (! refused)
            tell ("Cannot move", step < 0 ? "The selected sample is already at the top of the list."
                                          : "The selected sample is already at the bottom of the list.");
        return;
    }
    // While an upload runs the selection still moves, the rows do not.
    if (! refused)
    {
        controller->uploadList.swap (row, target);
        controller->sendChangeMessage();
    }
    // The selection follows the moved sample, so repeated clicks carry it further.
    table.selectRow (target);
}

void SampleSubPanel02_V2::sendList()
{
    // The demo check comes before the tests of the list, so a demo user gets this answer even with
    // an empty list.
    if (CoreController::getInstance()->rejectInDemo ("Sample upload"))
        return;
    auto* controller = sampleController();
    if (controller == nullptr)
        return;
    if (controller->uploadStarted)
        return tell ("Please wait", "Samples are being sent. Wait until that is done.");
    if (controller->uploadList.isEmpty())
        return tell ("Nothing to send", "The list is empty. Add WAV files with \"+ Add\" first.");
    controller->sendSampleDatas();
    // The controller writes the progress into the rows, and this timer redraws them until none is
    // in progress.
    startTimer (pollMs);
}

void SampleSubPanel02_V2::timerCallback()
{
    // Refreshed before the stop test, so that the last tick still shows the rows' final state.
    table.updateContent();
    table.repaint();
    const auto* controller = sampleController();
    if (controller == nullptr || ! SampleListRules::anyInProgress (controller->uploadList))
    {
        stopTimer();
        repaint();
    }
}

//==============================================================================
bool SampleSubPanel02_V2::openAudioOutput()
{
    if (audioInitialised)
        return true;
    // The output opens at the first playback and then stays open. A failure leaves the flag false,
    // so the next click tries again.
    audioInitialised = SamplePreviewAudio::open (deviceManager, sourcePlayer, transportSource, *this);
    return audioInitialised;
}

void SampleSubPanel02_V2::stopPlayback()
{
    // The transport must let go of the source before the reader source is deleted.
    transportSource.setSource (nullptr);
    readerSource.reset();
    isPlaying = false;
    // playRow serves the click logic and playingRow the painting; both change together, and -1
    // means that no row plays.
    playRow = -1;
    tableModel.playingRow = -1;
}

void SampleSubPanel02_V2::togglePlayback (int row)
{
    if (isPlaying)
    {
        // For the playing row this is all: the transport's change message later leads to
        // stopPlayback and the redraw. A click on another row cleans up at once and goes on to
        // start that row.
        transportSource.stop();
        if (row == playRow)
            return;
        stopPlayback();
    }
    auto* controller = sampleController();
    if (controller == nullptr || ! juce::isPositiveAndBelow (row, controller->uploadList.size()))
        return;
    const juce::File file (controller->uploadList[row]["fullFileName"].toString());
    // The file is tested first, so a missing one does not open the audio device.
    if (! file.existsAsFile() || ! openAudioOutput())
        return;
    auto* reader = formatManager.createReaderFor (file);
    if (reader == nullptr)
        return;
    const double rate = reader->sampleRate;
    // The true gives the reader to the source, which deletes it. The file's rate goes to the
    // transport for resampling to the device.
    readerSource = std::make_unique<juce::AudioFormatReaderSource> (reader, true);
    transportSource.setSource (readerSource.get(), readAheadSamples, &readAheadThread, rate);
    transportSource.setPosition (0.0);
    transportSource.start();
    isPlaying = true;
    playRow = row;
    tableModel.playingRow = row;
    table.repaint();
}

void SampleSubPanel02_V2::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &transportSource)
    {
        // The message of an earlier stop can arrive after another row has started. The transport
        // is playing again by then, so the new playback is left alone.
        if (! transportSource.isPlaying() && isPlaying)
        {
            stopPlayback();
            table.repaint();
        }
        return;
    }
    // Messages from the controller and from the audio device both end here. updateContent comes
    // first because the number of rows may have changed.
    table.updateContent();
    table.repaint();
    updateSummary();
}

//==============================================================================
void SampleSubPanel02_V2::setHover (int row, int column)
{
    // The mouse reports each small move; only a change of cell is worth repainting the table.
    if (row == tableModel.hoverRow && column == tableModel.hoverColumn)
        return;
    tableModel.hoverRow = row;
    tableModel.hoverColumn = column;
    table.repaint();
}

void SampleSubPanel02_V2::closePreview()
{
    previewPopup.reset();
    // Also cancels a popup still waiting for its conversion, whose callback compares its row with
    // this one.
    previewRow = -1;
}

void SampleSubPanel02_V2::mouseMove (const juce::MouseEvent& e)
{
    const auto position = e.getEventRelativeTo (&table).getPosition();
    // The header lies inside the table's bounds, so positions above its lower edge are excluded
    // and give row -1.
    const bool inRows = table.getLocalBounds().contains (position) && position.y >= table.getHeaderHeight();
    const int row = inRows ? table.getRowContainingPosition (position.x, position.y) : -1;
    const int column = position.x < 0 ? 0 : table.getHeader().getColumnIdAtX (position.x);
    setHover (row, column);
    if (row < 0 || column != waveColumn)
        return closePreview();
    // The popup for this row is already open or waits for its conversion, so a further move must
    // not ask for it again.
    if (row == previewRow)
        return;
    closePreview();
    showPreview (row, e.getScreenPosition());
}

void SampleSubPanel02_V2::showPreview (int row, juce::Point<int> pointerOnScreen)
{
    auto* controller = sampleController();
    if (controller == nullptr || ! juce::isPositiveAndBelow (row, controller->uploadList.size())
        || ! controller->uploadList[row].isObject())
        return;
    const auto& entry = controller->uploadList.getReference (row);
    const auto name = entry["sampleName"].toString();
    const auto path = entry["fullFileName"].toString();
    // Set before the conversion is requested: mouseMove then does not start a second one, and the
    // callback can tell whether the pointer is still on this row.
    previewRow = row;
    // The name is captured as a copy, because the list may change before a conversion answers.
    // With a null reader the popup opens with the name and no waveform data.
    auto show = [this, name, pointerOnScreen] (const WavefileReader* reader)
    {
        previewPopup = std::make_unique<WaveformPreviewPopup> (name);
        if (reader != nullptr)
            previewPopup->fill (WaveformPreviewData::fromReader (*reader));
        previewPopup->showAt (pointerOnScreen);
    };
    if (! juce::File (path).existsAsFile())
        return show (nullptr);
    // The shared pointer keeps the converted sample alive while the popup takes its data from it.
    if (auto cached = controller->findConvertedSample (path))
        return show (cached.get());
    // The popup comes when the file is converted, if the pointer is still on this row's symbol.
    juce::Component::SafePointer<SampleSubPanel02_V2> page (this);
    controller->convertSample (path, [page, row, show] (SampleController::Reader reader)
    {
        // If the pointer left the row and came back, two requests may be under way. The first
        // answer opens the popup, and the test for nullptr keeps the second from opening it again.
        if (page != nullptr && page->previewRow == row && page->previewPopup == nullptr)
            show (reader.get());
    });
}

void SampleSubPanel02_V2::mouseExit (const juce::MouseEvent& e)
{
    // Events of nested children arrive here too, so moving from one cell to the next also counts
    // as an exit. Only a pointer outside the table clears the hover and closes the popup.
    if (table.getLocalBounds().contains (e.getEventRelativeTo (&table).getPosition()))
        return;
    setHover (-1, -1);
    closePreview();
}

//==============================================================================
void SampleSubPanel02_V2::paint (juce::Graphics& g)
{
    g.fillAll (greyColour900);
    // With 16 pixels of margin on each side, 33 is the smallest width that leaves a line at all,
    // one pixel long.
    if (getWidth() >= 33)
    {
        g.setColour (greyColour700);
        g.fillRect (16, getHeight() - 118, getWidth() - 32, 1);
    }
}

void SampleSubPanel02_V2::resized()
{
    const int w = getWidth(), h = getHeight();
    // The table ends at h - 118, exactly where paint draws the dividing line, so the two numbers
    // must change together.
    table.setBounds (16, 8, w - 32, h - 126);
    summaryLabel.setBounds (16, h - 91, 230, 16);
    // The buttons are 130 wide with gaps of 6, and the last column ends at w - 16, in line with
    // the table's right edge.
    const int xs[] = { w - 418, w - 282, w - 146 };
    juce::TextButton* upper[] = { &addButton, &removeButton, &clearButton };
    juce::TextButton* lower[] = { &moveUpButton, &moveDownButton, &sendButton };
    for (int i = 0; i < 3; ++i)
    {
        upper[i]->setBounds (xs[i], h - 102, 130, 36);
        lower[i]->setBounds (xs[i], h - 58, 130, 36);
    }
}
