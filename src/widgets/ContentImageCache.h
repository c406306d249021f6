#pragma once

#include <functional>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/ImageCopy.h"

/** A component's image cache, as the framework's own (redrawn where the component asked to be
    repainted), for content over the drifting waves: the kept image is copied first inside the
    areas that the waves' last frame repainted (ImageCopy), which is where a frame needs it,
    and there only where the image is not fully transparent. */
class ContentImageCache : public juce::CachedComponentImage
{
public:
    /** The areas of the waves' last frame, in the coordinates of the given component. */
    using Areas = std::function<std::vector<juce::Rectangle<int>> (const juce::Component&)>;
    /** Asks the waves to repaint where the given component lies, as part of their next frame;
        false when they cannot (it does not lie within them). */
    using RepaintInFrame = std::function<bool (const juce::Component&)>;

    ContentImageCache (juce::Component& owner, Areas areasOfLastFrame, RepaintInFrame repaintInFrame = {});

    /** For a component's alphaChanged: repaints it, keeping its image when it has such a cache. */
    static void repaintForAlpha (juce::Component& component);

    /** Where the component, as kept, hides what lies under it: its opaque parts, while the
        kept image is up to date and the component is drawn fully opaque. */
    std::vector<juce::Rectangle<int>> getOpaqueAreas() const;

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

private:
    void update (float scale);
    /** Repaints the component where it lies without redrawing the kept image: its alpha, which
        the image is drawn at, has changed and nothing else. The waves' frame takes that area,
        so that the waves and the kept images are copied there rather than drawn. */
    void repaintKeepingImage();

    juce::Component& owner;
    Areas areas;
    RepaintInFrame repaintInFrame;
    juce::Image image;
    juce::RectangleList<int> validArea;
    bool keepingImage = false;
    ImageCopy::Ink ink;
    std::vector<juce::Rectangle<int>> opaqueParts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContentImageCache)
};
