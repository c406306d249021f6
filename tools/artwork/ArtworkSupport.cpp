/*
 * Supplies the font, blank canvas, PNG writer and fitted text line that the painters build on.
 * Text is measured and drawn through the same font function, so a face that passes checkFont is
 * the one the pictures get. Callers run checkFont first, since the drawing functions report
 * nothing when glyphs are missing.
 */
#include "ArtworkSupport.h"

namespace Artwork
{
    namespace
    {
        // Debian's fonts-dejavu-core; JUCE draws nothing when the face is missing, so the face is checked first.
        const char* const fontFamily = "DejaVu Sans";
    }

    juce::String checkFont()
    {
        for (auto bold : { false, true })
        {
            auto f = font (20.0f, bold);
            if (f.getStringWidthFloat ("voxmaranth") <= 0.0f)
                return juce::String ("The font \"") + fontFamily + "\" (" + (bold ? "bold" : "plain")
                       + ") has no glyphs here; install fonts-dejavu-core.";
        }
        return {};
    }

    juce::Font font (float height, bool bold)
    {
        return juce::Font (fontFamily, height, bold ? juce::Font::bold : juce::Font::plain);
    }

    juce::Image canvas (int width, int height)
    {
        return juce::Image (juce::Image::ARGB, width, height, true);
    }

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        if (! file.getParentDirectory().createDirectory())
            return false;

        juce::TemporaryFile temp (file);
        {
            // The inner block closes the stream, flushing its last bytes, before the temporary
            // file replaces the target.
            juce::FileOutputStream out (temp.getFile());
            juce::PNGImageFormat png;
            if (! out.openedOk() || ! png.writeImageToStream (image, out))
                return false;
        }
        return temp.overwriteTargetFileWithTemporary();
    }

    void drawFittedLine (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                         juce::Colour colour, bool bold)
    {
        auto f = font (area.getHeight(), bold);
        auto width = f.getStringWidthFloat (text);
        // Text 300 wide at height 40, in an area 200 wide, is set again at 40 * 200 / 300 = 26.7.
        // Narrower text is not enlarged.
        if (width > area.getWidth())
            f = font (area.getHeight() * area.getWidth() / width, bold);

        g.setColour (colour);
        g.setFont (f);
        g.drawText (text, area, juce::Justification::centred, false);
    }
}
