/*
 * Shows the models as a scrolling, searchable grid and fills in their pictures from a background
 * thread. setDevices builds the tiles, applyFilter decides which are visible and layoutTiles packs
 * those into rows. Once the tiles have their size, startThumbnailLoading fixes the thumbnail box
 * and starts run, which decodes and scales each picture and posts it back to deliverThumbnail. The
 * path list and the box are shared with that thread without a lock, so they are changed only while
 * it is stopped.
 */
#include "app/DeviceGridView.h"

#include "widgets/ThemeColours.h"

namespace
{
constexpr int columns = 4;
constexpr int sideMargin = 24, gap = 14, scrollBarThickness = 6;
constexpr int searchHeight = 32, searchMaxWidth = 320;
constexpr int nameStrip = 30;

/** The cell width, tile height and row pitch for a viewport this wide. */
struct TileMetrics
{
    // A width of 800 gives (800 - 48 - 42 - 6) / 4 = 176 per cell, a 16:9 picture part of 99, a
    // tile height of 129 and a row pitch of 143. Very narrow views still get cells 1 wide.
    explicit TileMetrics (int viewportWidth)
        : cellWidth (juce::jmax (1, (viewportWidth - 2 * sideMargin - (columns - 1) * gap - scrollBarThickness) / columns)),
          tileHeight (cellWidth * 9 / 16 + nameStrip),
          rowPitch (cellWidth * 9 / 16 + nameStrip + gap)
    {
    }

    int cellWidth, tileHeight, rowPitch;
};
} // namespace

DeviceGridView::DeviceGridView() : juce::Thread ("WelcomeThumbnailLoader")
{
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
    viewport.setScrollBarThickness (scrollBarThickness);
    viewport.setViewedComponent (&gridContent, false);
    addAndMakeVisible (viewport);

    searchBox.setTextToShowWhenEmpty ("Search devices", Zandorvik::greyColour500);
    searchBox.setColour (juce::TextEditor::backgroundColourId, Zandorvik::greyColour800.withAlpha ((juce::uint8) 0xB2));
    searchBox.setColour (juce::TextEditor::textColourId, Zandorvik::greyColour100);
    searchBox.setColour (juce::TextEditor::highlightColourId, Zandorvik::themeColour600.withAlpha ((juce::uint8) 0x66));
    searchBox.setColour (juce::CaretComponent::caretColourId, Zandorvik::themeColour500);
    searchBox.setColour (juce::TextEditor::outlineColourId, Zandorvik::greyColour700);
    searchBox.setColour (juce::TextEditor::focusedOutlineColourId, Zandorvik::themeColour600);
    searchBox.setFont (juce::Font (14.0f, juce::Font::plain));
    searchBox.setIndents (10, 0);
    searchBox.setJustification (juce::Justification::centredLeft);
    searchBox.onTextChange = [this] { applyFilter(); };
    // clear() sends no text change, so the filter has to be applied by hand.
    searchBox.onEscapeKey = [this]
    {
        searchBox.clear();
        applyFilter();
    };
    addAndMakeVisible (searchBox);

    noResultsLabel.setText ("No devices match your search", juce::dontSendNotification);
    noResultsLabel.setJustificationType (juce::Justification::centred);
    noResultsLabel.setColour (juce::Label::textColourId, Zandorvik::greyColour500);
    noResultsLabel.setFont (juce::Font (14.0f, juce::Font::plain));
    addChildComponent (noResultsLabel);

    deliveryTarget = this;
}

DeviceGridView::~DeviceGridView()
{
    // The loader reads members of this object, so it has to end before they are destroyed.
    stopThread (stopTimeoutMs);
}

void DeviceGridView::setDevices (const juce::Array<juce::String>& paths, const juce::StringArray& names)
{
    // run walks imagePaths by reference, so the loader must have stopped before the list is
    // replaced.
    stopThread (stopTimeoutMs);

    for (int i = tiles.size(); --i >= 0;)
        tiles.remove (i);

    imagePaths = paths;
    deviceNames = names;

    for (int i = 0; i < imagePaths.size(); ++i)
    {
        auto* tile = tiles.add (new DeviceGridTile());
        // A name list shorter than the paths gives the remaining tiles empty names.
        tile->deviceName = deviceNames[i];
        tile->onClick = [this, i]
        {
            if (onDeviceSelected)
                onDeviceSelected (i);
        };
        gridContent.addAndMakeVisible (tile);
    }

    thumbnailsStarted = false;
    applyFilter();
}

void DeviceGridView::startThumbnailLoading()
{
    if (thumbnailsStarted || tiles.isEmpty())
        return;

    thumbnailsStarted = true;
    const auto* first = tiles.getFirst();
    // The box is twice the tile's picture area, for sharpness on high-density screens: a 176 x 129
    // tile gives 320 x 182 for an area of 160 x 91. Layout has to come first, as a tile without a
    // size yields only 1 x 1.
    thumbnailWidth = 2 * juce::jmax (0, first->getWidth() - 16);
    thumbnailHeight = 2 * (juce::jmax (22, first->getHeight() - 16) - 22);
    thumbnailWidth = thumbnailWidth == 0 ? 1 : thumbnailWidth;
    thumbnailHeight = thumbnailHeight == 0 ? 1 : thumbnailHeight;

    startThread (juce::Thread::Priority::low);
}

void DeviceGridView::applyFilter()
{
    const auto query = searchBox.getText().trim();

    int visibleCount = 0;
    for (int i = 0; i < tiles.size(); ++i)
    {
        const bool visible = query.isEmpty() || deviceNames[i].containsIgnoreCase (query);
        // Visibility has to be settled before layoutTiles, which skips hidden tiles.
        tiles[i]->setVisible (visible);
        visibleCount += visible ? 1 : 0;
    }

    noResultsLabel.setVisible (! tiles.isEmpty() && visibleCount == 0);
    viewport.setViewPosition (0, 0);
    layoutTiles();
}

void DeviceGridView::resized()
{
    const int w = getWidth(), h = getHeight();
    const int top = juce::jmin (h, searchHeight);

    // Keeps 24 free on both sides and stops growing at 320: a width of 800 gives 320, 300 gives
    // 252, and 48 or less gives 0.
    searchBox.setBounds (sideMargin, 0, juce::jmin (juce::jmax (w, 2 * sideMargin), searchMaxWidth + 2 * sideMargin) - 2 * sideMargin, top);
    viewport.setBounds (0, top, w, h - top);
    noResultsLabel.setBounds (0, top, w, juce::jmin (h - top, 80));
    layoutTiles();
}

void DeviceGridView::layoutTiles()
{
    const int viewportWidth = viewport.getWidth();
    const TileMetrics metrics (viewportWidth);

    int k = 0;
    for (auto* tile : tiles)
    {
        if (! tile->isVisible())
            continue;
        // k counts visible tiles only, so hidden ones leave no holes. With a cell width of 176,
        // the fifth visible tile (k = 4) goes to x 24, y 157.
        tile->setBounds ((k % columns) * (metrics.cellWidth + gap) + sideMargin,
                         (k / columns) * metrics.rowPitch + gap,
                         metrics.cellWidth, metrics.tileHeight);
        ++k;
    }

    const int rows = (k + columns - 1) / columns;
    // The position is kept because the viewport scrolls by moving this component. The width leaves
    // out the scroll bar, so nothing overflows sideways.
    gridContent.setBounds (gridContent.getX(), gridContent.getY(),
                           juce::jmax (viewportWidth, scrollBarThickness) - scrollBarThickness,
                           metrics.rowPitch * rows + 2 * gap);
}

juce::Image DeviceGridView::decodePicture (const juce::String& path)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return {};
    const juce::File file (path);
    if (! file.existsAsFile())
        return {};
    return juce::ImageFileFormat::loadFrom (file);
}

juce::Image DeviceGridView::makeThumbnail (const juce::Image& picture, int boxWidth, int boxHeight)
{
    if (! picture.isValid())
        return {};

    // The 1.0 prevents enlarging. A 1000 x 500 picture in a 320 x 182 box is scaled by 0.32 to 320
    // x 160; very thin pictures keep at least one pixel.
    const float scale = juce::jmin ((float) boxWidth / (float) picture.getWidth(),
                                    (float) boxHeight / (float) picture.getHeight(), 1.0f);
    return picture.rescaled (juce::jmax (1, juce::roundToInt ((float) picture.getWidth() * scale)),
                             juce::jmax (1, juce::roundToInt ((float) picture.getHeight() * scale)),
                             juce::Graphics::highResamplingQuality);
}

void DeviceGridView::run()
{
    // The exit flag is checked between pictures, so a stop request waits for the one in progress.
    for (int i = 0; i < imagePaths.size() && ! threadShouldExit(); ++i)
    {
        auto thumbnail = makeThumbnail (decodePicture (imagePaths.getReference (i)), thumbnailWidth, thumbnailHeight);

        auto* messages = juce::MessageManager::getInstanceWithoutCreating();
        if (messages == nullptr || messages->hasStopMessageBeenSent())
            continue;

        // The call captures the safe pointer instead of this: if the view is gone when it runs,
        // the thumbnail is dropped.
        juce::MessageManager::callAsync ([target = deliveryTarget, i, thumbnail]
        {
            if (auto* view = target.getComponent())
                view->deliverThumbnail (i, thumbnail);
        });
    }
}

void DeviceGridView::deliverThumbnail (int index, const juce::Image& thumbnail)
{
    // An index past the end gives null here and is ignored.
    if (auto* tile = tiles[index])
    {
        tile->thumbnail = thumbnail;
        tile->repaint();
    }
}
