#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/DeviceGridTile.h"

/** The grid mode of the welcome page's model browser: four tiles per row under a search box.

    The pictures are decoded and scaled on the thread "WelcomeThumbnailLoader", which hands
    each thumbnail to the message thread by an asynchronous call; the tiles fill in as they arrive.
*/
class DeviceGridView : public juce::Component,
                       public juce::Thread
{
public:
    static constexpr int stopTimeoutMs = 3000;

    DeviceGridView();
    ~DeviceGridView() override;

    /** Called with a clicked tile's index among all tiles (not among the visible ones). */
    std::function<void (int)> onDeviceSelected;

    /** Replaces all tiles, one per path, named by the parallel list; stops a running loader first. */
    void setDevices (const juce::Array<juce::String>& imagePaths, const juce::StringArray& deviceNames);
    /** Starts the loader once per set of tiles; later calls do nothing until setDevices. */
    void startThumbnailLoading();
    /** Shows the tiles whose names contain the search text, packed from the top left. */
    void applyFilter();

    void resized() override;
    void run() override;

    /** The picture scaled down (never up) to fit the box, or null when it is null. */
    static juce::Image makeThumbnail (const juce::Image& picture, int boxWidth, int boxHeight);
    /** The decoded picture file, or null for an empty path, a folder, a missing or undecodable file. */
    static juce::Image decodePicture (const juce::String& path);

    juce::TextEditor searchBox;
    juce::Label noResultsLabel;
    juce::Viewport viewport;
    juce::Component gridContent;
    juce::OwnedArray<DeviceGridTile> tiles;

    /** The box into which the loader scales pictures; (1, 1) until loading starts. */
    int thumbnailWidth = 1, thumbnailHeight = 1;
    bool thumbnailsStarted = false;

private:
    void layoutTiles();
    void deliverThumbnail (int index, const juce::Image& thumbnail);

    juce::StringArray deviceNames;
    juce::Array<juce::String> imagePaths;
    /** Made on the message thread; the loader only copies it into its deliveries. */
    juce::Component::SafePointer<DeviceGridView> deliveryTarget;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceGridView)
};
