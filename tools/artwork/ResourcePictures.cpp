/*
 * Paints five PNG pictures in memory and writes them to one folder. The table in writeAll pairs
 * each file name with a painter; the loop runs the painter and hands the resulting image to
 * Artwork::writePng. The splash centres its text from the measured width, while the other painters
 * place shapes at fixed pixel coordinates, so resizing their canvas means moving the shapes as
 * well. Computers, instruments and curved arrows come from Sketches; the poly-chain diagram adds
 * synth boxes and cables that share one set of layout constants.
 */
#include "ResourcePictures.h"

#include "ArtworkSupport.h"
#include "Sketches.h"

#include <functional>

namespace ResourcePictures
{
    namespace
    {
        // Hex digits run alpha, red, green, blue; the leading FF makes these colours opaque.
        const juce::Colour orange { 0xFFFF8F00u };
        const juce::Colour splashOrange { 0xFFFCA70Du };
        const juce::Colour ink { 0xFF212121u };

        // Measures both words in the font they are drawn with, so the pair can be centred as one
        // line although each word has its own colour.
        juce::Image splashLogo()
        {
            auto image = Artwork::canvas (911, 642);
            juce::Graphics g (image);
            g.fillAll (juce::Colours::black);

            const juce::String first ("voxma"), second ("ranth");
            auto f = Artwork::font (120.0f);
            auto firstWidth = f.getStringWidthFloat (first);
            auto total = firstWidth + f.getStringWidthFloat (second);
            // The row is exactly as wide as both words together. Drawing the first word cuts its
            // width off the left, so what remains starts where that word ends; the two drawText
            // calls must keep this order.
            auto row = juce::Rectangle<float> (((float) image.getWidth() - total) * 0.5f, 0.0f,
                                               total, (float) image.getHeight());

            g.setFont (f);
            g.setColour (splashOrange);
            g.drawText (first, row.removeFromLeft (firstWidth), juce::Justification::centredLeft, false);
            g.setColour (juce::Colours::white);
            g.drawText (second, row, juce::Justification::centredLeft, false);
            return image;
        }

        // Two label lines, and the x offset of the jack's centre from the left edge of its synth
        // box.
        struct ChainJack
        {
            const char* upper;
            const char* lower;
            float x;
        };

        // Positions along an instrument's back panel, from its left edge.
        const ChainJack usbJack { "", "USB", 22.0f };
        const ChainJack midiIn { "MIDI", "IN", 62.0f };
        const ChainJack midiOut { "MIDI", "OUT", 101.0f };
        const ChainJack midiThru { "MIDI", "THRU", 141.0f };

        // jackY is the centre line of the jacks, 134 here. Boxes and cable ends both follow
        // synthTop, but the laptop and the routing heights in polyChainDiagram are separate
        // numbers and have to be moved by hand.
        constexpr float synthWidth = 165.0f, synthTop = 112.0f, synthHeight = 136.0f, jackY = synthTop + 22.0f;

        // A step of 182 leaves 17 pixels between boxes 165 wide. Indexes 0, 1 and 2 give 170, 352
        // and 534, so the third box ends at 699 on a canvas of 709; a fourth would not fit.
        float synthLeft (int index) { return 170.0f + 182.0f * (float) index; }

        void drawChainSynth (juce::Graphics& g, int index)
        {
            auto box = juce::Rectangle<float> (synthLeft (index), synthTop, synthWidth, synthHeight);
            g.setColour (ink);
            g.drawRoundedRectangle (box, 6.0f, 2.0f);

            for (auto& jack : { usbJack, midiIn, midiOut, midiThru })
            {
                auto x = box.getX() + jack.x;
                g.setColour (ink);
                g.drawEllipse (juce::Rectangle<float> (14.0f, 14.0f).withCentre ({ x, jackY }), 2.0f);
                g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre ({ x, jackY }));
                // removeFromTop takes the upper 13 pixels and shrinks labels to the lower 13,
                // which then hold the second line.
                auto labels = juce::Rectangle<float> (40.0f, 26.0f).withCentre ({ x, jackY + 25.0f });
                auto upper = labels.removeFromTop (13.0f);
                g.setFont (Artwork::font (11.5f));
                g.drawText (jack.upper, upper, juce::Justification::centred, false);
                g.drawText (jack.lower, labels, juce::Justification::centred, false);
            }

            g.drawLine (box.getX() + 8.0f, synthTop + 58.0f, box.getRight() - 8.0f, synthTop + 58.0f, 1.0f);
            Artwork::drawFittedLine (g, "Synth " + juce::String (index + 1),
                                     { box.getX() + 10.0f, synthTop + 62.0f, synthWidth - 20.0f, 20.0f }, ink);
            Sketches::drawKeyboardInstrument (g, { box.getX() + 10.0f, synthTop + 86.0f, synthWidth - 20.0f, 42.0f },
                                              ink, 1.5f, 14);
        }

        // A cable from a jack up to the routing height, across, and down into a jack, with an arrow head there.
        void drawCable (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, float routeY,
                        juce::Colour colour, const juce::String& label)
        {
            // The shaft stops 9 pixels above the target, inside the head, which spans 12 to 4
            // pixels above it, so the blunt stroke end stays hidden. The head is always drawn
            // pointing down, so routeY must lie above the target.
            juce::Path p;
            p.startNewSubPath (from);
            p.lineTo (from.x, routeY);
            p.lineTo (to.x, routeY);
            p.lineTo (to.x, to.y - 9.0f);
            g.setColour (colour);
            g.strokePath (p.createPathWithRoundedCorners (10.0f), juce::PathStrokeType (3.0f));

            juce::Path head;
            head.addTriangle (to.x - 6.0f, to.y - 12.0f, to.x + 6.0f, to.y - 12.0f, to.x, to.y - 4.0f);
            g.fillPath (head);

            g.setColour (ink);
            g.setFont (Artwork::font (12.0f));
            // Midpoint of the horizontal run, whichever way the cable goes: from x 271 to 414 the
            // label is centred at 342.5.
            auto mid = (juce::jmin (from.x, to.x) + juce::jmax (from.x, to.x)) * 0.5f;
            g.drawText (label, juce::Rectangle<float> (80.0f, 16.0f).withCentre ({ mid, routeY - 12.0f }),
                        juce::Justification::centred, false);
        }

        juce::Image polyChainDiagram()
        {
            auto image = Artwork::canvas (709, 278);
            juce::Graphics g (image);

            Sketches::drawLaptop (g, { 10.0f, 140.0f, 136.0f, 84.0f }, ink, 2.0f);
            Artwork::drawFittedLine (g, "Computer", { 10.0f, 232.0f, 136.0f, 18.0f }, ink);

            // Boxes come first so that the cables lie over the outlines they cross on their way to
            // the jacks.
            for (int i = 0; i < 3; ++i)
                drawChainSynth (g, i);

            // The jack ring is 14 pixels across, so 7 above jackY is its top edge, at y 127.
            auto jackTop = [] (int synth, const ChainJack& jack) { return juce::Point<float> (synthLeft (synth) + jack.x, jackY - 7.0f); };
            drawCable (g, { 78.0f, 140.0f }, jackTop (0, usbJack) + juce::Point<float> (0.0f, 2.0f), 62.0f,
                       juce::Colour (0xFF616161u), "USB");
            // The first synth is fed by USB and passes data on through OUT. The second uses THRU,
            // which repeats what arrives at its IN, so the third receives the same messages as the
            // second.
            drawCable (g, jackTop (0, midiOut), jackTop (1, midiIn), 84.0f, orange, "MIDI");
            drawCable (g, jackTop (1, midiThru), jackTop (2, midiIn), 84.0f, orange, "MIDI");
            return image;
        }

        // Computer screen top left, instrument bottom right, an arrow between them.
        juce::Image dumpCard (bool towardsComputer)
        {
            auto image = Artwork::canvas (128, 128);
            juce::Graphics g (image);
            Sketches::drawComputerScreen (g, { 8.0f, 8.0f, 68.0f, 58.0f }, orange, 3.0f);
            Sketches::drawKeyboardInstrument (g, { 38.0f, 82.0f, 82.0f, 38.0f }, orange, 3.0f, 8);

            // Both directions share the three points; swapping start and end keeps the curve and
            // only moves the arrow head to the other end.
            juce::Point<float> atComputer { 86.0f, 30.0f }, atInstrument { 98.0f, 74.0f }, bend { 108.0f, 32.0f };
            if (towardsComputer)
                Sketches::drawCurvedArrow (g, atInstrument, bend, atComputer, orange, 3.0f);
            else
                Sketches::drawCurvedArrow (g, atComputer, bend, atInstrument, orange, 3.0f);
            return image;
        }

        juce::Image presetUpload()
        {
            auto image = Artwork::canvas (329, 134);
            juce::Graphics g (image);
            const auto black = juce::Colours::black;

            Sketches::drawComputerScreen (g, { 14.0f, 14.0f, 100.0f, 106.0f }, black, 3.0f);

            juce::Point<float> centre { 166.0f, 67.0f };
            g.setColour (black);
            g.drawEllipse (juce::Rectangle<float> (64.0f, 64.0f).withCentre (centre), 3.0f);
            // The control point lies on the line between start and end, so the curve is a straight
            // arrow to the right, 36 pixels long inside the circle of radius 32.
            Sketches::drawCurvedArrow (g, centre - juce::Point<float> (18.0f, 0.0f), centre,
                                       centre + juce::Point<float> (18.0f, 0.0f), black, 3.0f);

            Sketches::drawKeyboardInstrument (g, { 216.0f, 38.0f, 102.0f, 58.0f }, black, 3.0f, 10);
            return image;
        }

        // std::function lets the table hold plain painters next to lambdas that fix the argument
        // of dumpCard.
        struct Picture
        {
            const char* fileName;
            std::function<juce::Image()> paint;
        };
    }

    bool writeAll (const juce::File& binaryFolder)
    {
        const Picture pictures[] {
            { "splashLogo.png", splashLogo },
            { "polyChainDiagram.png", polyChainDiagram },
            { "dumpReceive.png", [] { return dumpCard (true); } },
            { "dumpSend.png", [] { return dumpCard (false); } },
            { "presetUpload.png", presetUpload },
        };

        bool ok = true;
        // writePng stands before ok on purpose: with ok first, && would skip painting and writing
        // all pictures after the first failure. This way the rest are still tried, and one failure
        // keeps the result false.
        for (auto& picture : pictures)
            ok = Artwork::writePng (picture.paint(), binaryFolder.getChildFile (picture.fileName)) && ok;
        return ok;
    }
}
