/*
 * Paints a front-panel picture for each row of a table of models, and a second picture of labelled
 * CV jacks for three of them. introPicture starts from the body's rectangle and keeps slicing
 * strips off it; each slice goes to one drawing helper and the knobs get what is left, so the
 * order of the slices decides the layout. The helpers share no changing state: they draw into the
 * Graphics they are given, with sizes and colours passed in. writeAll walks both tables and saves
 * each image in the model's folder through Artwork::writePng.
 */
#include "ModelPictures.h"

#include "ArtworkSupport.h"

#include <cmath>
#include <vector>

namespace ModelPictures
{
    namespace
    {
        // Decides only the size of the body and, for a keyboard, the wooden cheeks. Keys, pads and
        // steps follow from their own counts, so a keyboard row still needs its whiteKeys.
        enum class Body { keyboard, desktop, drumMachine, compact };

        // One table row, filled in by position. Several neighbouring fields are ints, so swapping
        // two of them would still compile and draw the wrong parts. A count of zero leaves that
        // part out.
        struct ModelLook
        {
            // Subfolder that receives intro.png. Two rows with the same folder would leave only
            // the later picture.
            const char* folder;
            const char* name;
            Body body;
            int knobs;
            // Drawing starts on a C, so 7n + 1 white keys end on a C too: 15 make two octaves, 25
            // keys with the black ones.
            int whiteKeys;
            // padRows decides whether pads are drawn at all, and drawPads divides by both numbers,
            // so rows above zero need columns above zero.
            int padRows, padColumns;
            int steps;
            int jacks;
            bool screen;
            // ARGB with the alpha in the top byte. It stays a plain integer here and becomes a
            // juce::Colour when drawn.
            juce::uint32 accent;
            bool silver;
        };

        constexpr juce::uint32 orange = 0xFFFF8F00u, amber = 0xFFFFC107u, red = 0xFFEF5350u, cyan = 0xFF26C6DAu,
                               green = 0xFF66BB6Au, violet = 0xFFAB47BCu;

        // folder, device name, body, knobs, white keys, pad rows x columns, steps, jacks, screen, accent, silver
        const ModelLook looks[] {
            { "kem27", "Kem 27", Body::desktop, 8, 0, 0, 0, 0, 12, false, orange, false },
            { "qvlo", "QV-Lo", Body::desktop, 10, 0, 0, 0, 0, 0, true, cyan, false },
            { "qvlo27", "QV-Lo 27", Body::keyboard, 6, 15, 0, 0, 0, 0, true, cyan, false },
            { "qvlo27d", "QV-Lo 27 Desktop", Body::desktop, 12, 0, 0, 0, 0, 4, true, cyan, true },
            { "kem350", "KEM 350", Body::keyboard, 8, 22, 0, 0, 0, 6, false, orange, false },
            { "yf35", "YF-35", Body::keyboard, 5, 15, 0, 0, 0, 0, true, red, true },
            { "vxdrum", "VX DRUM", Body::drumMachine, 8, 0, 2, 8, 0, 0, true, orange, false },
            { "qdr", "QDR", Body::drumMachine, 6, 0, 2, 6, 0, 0, true, red, false },
            { "xt318", "XT-318", Body::drumMachine, 10, 0, 2, 8, 0, 0, false, red, true },
            { "orna", "ORNA", Body::desktop, 8, 0, 0, 0, 0, 0, true, violet, false },
            { "veskar", "VESKAR", Body::desktop, 12, 0, 0, 0, 0, 0, false, green, true },
            { "halden", "HALDEN", Body::keyboard, 7, 22, 0, 0, 0, 0, false, amber, false },
            { "mindlo", "MINDLO_RLD", Body::desktop, 6, 0, 0, 0, 8, 0, true, green, false },
            { "skorp", "SKORP", Body::desktop, 8, 0, 0, 0, 16, 0, false, red, false },
            { "pelk", "Pelk", Body::compact, 4, 0, 0, 0, 8, 0, false, amber, true },
            { "lumor", "Lumo R", Body::desktop, 6, 0, 0, 0, 0, 8, false, cyan, false },
            { "5qt", "5-QT", Body::keyboard, 10, 36, 0, 0, 0, 0, true, orange, false },
            { "glimmo4", "GLIMMO 4", Body::drumMachine, 8, 0, 1, 4, 0, 0, false, violet, false },
            { "xt41", "XT-41", Body::drumMachine, 4, 0, 2, 4, 0, 0, true, green, true },
            { "nv6000", "NV-6000", Body::keyboard, 10, 29, 0, 0, 0, 0, true, amber, false },
            { "nv6000micro", "NV-6000 MICRO", Body::compact, 6, 0, 0, 0, 0, 0, true, amber, false },
            { "sl3mini", "SL-3 MINI", Body::keyboard, 4, 15, 0, 0, 0, 0, false, green, false },
            { "qv3micro", "QV-3 MICRO", Body::compact, 4, 0, 0, 0, 8, 0, false, cyan, true },
            { "dump33", "Dump Synth 33", Body::desktop, 8, 0, 0, 0, 16, 0, true, orange, true },
            { "ps1c", "Preset Synth 1C", Body::compact, 4, 0, 0, 0, 8, 0, false, orange, false },
            { "ps26", "Preset Synth 26", Body::compact, 6, 0, 0, 0, 8, 0, false, cyan, false },
            { "ps36", "Preset Synth 36", Body::compact, 4, 0, 0, 0, 8, 0, true, green, false },
            { "ps3c", "Preset Synth 3C", Body::compact, 6, 0, 0, 0, 8, 0, true, red, true },
            { "ps51", "Preset Synth 51", Body::compact, 4, 0, 0, 0, 8, 0, true, violet, false },
            { "ps52", "Preset Synth 52", Body::compact, 6, 0, 0, 0, 8, 0, false, amber, true },
        };

        struct CvJack
        {
            const char* label;
            // Gives the jack the orange ring that the legend under the panel explains; other jacks
            // get a grey one.
            bool calibrated;
        };

        struct CvLook
        {
            const char* folder;
            const char* name;
            std::vector<CvJack> jacks;
        };

        // The folders repeat those of the main table, so cv.png lands beside the same model's
        // intro.png.
        const CvLook cvLooks[] {
            { "lumor", "Lumo R", { { "CV 1", true }, { "CV 2", true }, { "GATE", false }, { "CLOCK", false }, { "OUT", false } } },
            { "5qt", "5-QT", { { "PITCH", true }, { "GATE", false }, { "VELO", false }, { "MOD", false } } },
            { "nv6000", "NV-6000", { { "Pitch CV", true }, { "Gate", true }, { "Mod", false }, { "Audio", false } } },
        };

        const juce::Colour keyWhite { 0xFFF5F5F5u }, keyBlack { 0xFF1A1A1Au }, wood { 0xFF6D4C41u };

        // Silver bodies are light and need dark lettering; the others are dark and need white.
        juce::Colour textColour (const ModelLook& look)
        {
            return look.silver ? juce::Colour (0xFF212121u) : juce::Colours::white;
        }

        void drawBody (juce::Graphics& g, juce::Rectangle<float> body, const ModelLook& look)
        {
            juce::Path outline;
            outline.addRoundedRectangle (body, 10.0f);
            // The shadow goes down first, since the opaque body has to cover the part of it that
            // lies underneath.
            juce::DropShadow (juce::Colours::black.withAlpha (0.5f), 14, { 0, 6 }).drawForPath (g, outline);

            auto top = look.silver ? juce::Colour (0xFFD6D6D6u) : juce::Colour (0xFF474747u);
            auto bottom = look.silver ? juce::Colour (0xFFA8A8A8u) : juce::Colour (0xFF262626u);
            // Both gradient points have x 0, so the shade changes only from top to bottom.
            g.setGradientFill ({ top, 0.0f, body.getY(), bottom, 0.0f, body.getBottom(), false });
            g.fillPath (outline);
            g.setColour (look.silver ? juce::Colour (0xFF616161u) : juce::Colour (0xFF9E9E9Eu));
            g.strokePath (outline, juce::PathStrokeType (2.0f));
        }

        // Takes the body by reference and narrows it by 16 on each side, so whatever the caller
        // lays out afterwards falls between the cheeks: a keyboard body 460 wide leaves 428.
        void drawCheeks (juce::Graphics& g, juce::Rectangle<float>& body)
        {
            g.setColour (wood);
            for (auto cheek : { body.removeFromLeft (16.0f), body.removeFromRight (16.0f) })
                g.fillRoundedRectangle (cheek.reduced (2.0f, 2.0f), 6.0f);
        }

        void drawName (juce::Graphics& g, juce::Rectangle<float> area, const ModelLook& look)
        {
            // All but the bottom 5 units go to the name, and the underline is cut from that
            // remainder. A header 52 high gives 47 for the text, 45 after the margin, which is the
            // largest font height the name can get.
            Artwork::drawFittedLine (g, look.name, area.removeFromTop (area.getHeight() - 5.0f).reduced (0.0f, 1.0f),
                                     textColour (look));
            g.setColour (juce::Colour (look.accent));
            // Trimming 30% from each side leaves an accent line under the middle 40% of the name.
            g.fillRoundedRectangle (area.removeFromTop (3.0f).reduced (area.getWidth() * 0.3f, 0.0f), 1.5f);
        }

        void drawScreen (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent)
        {
            g.setColour (juce::Colour (0xFF101418u));
            g.fillRoundedRectangle (area, 4.0f);
            g.setColour (juce::Colour (0xFF757575u));
            g.drawRoundedRectangle (area, 4.0f, 1.5f);

            auto inner = area.reduced (8.0f, 8.0f);
            juce::Path wave;
            for (int i = 0; i <= 40; ++i)
            {
                // t runs from 0 to 1 over 41 points, and the factor of two on the full turn gives
                // two complete sine waves across the screen.
                auto t = (float) i / 40.0f;
                // The sine is subtracted because y grows downwards, so the wave rises first. A
                // swing of 0.4 of the height each way keeps it inside the inner area.
                juce::Point<float> p { inner.getX() + t * inner.getWidth(),
                                       inner.getCentreY() - std::sin (t * juce::MathConstants<float>::twoPi * 2.0f) * inner.getHeight() * 0.4f };
                if (i == 0)
                    wave.startNewSubPath (p);
                else
                    wave.lineTo (p);
            }
            g.setColour (accent);
            g.strokePath (wave, juce::PathStrokeType (2.0f));
        }

        void drawKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float turn, juce::Colour accent)
        {
            auto circle = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
            g.setColour (juce::Colour (0xFF1C1C1Cu));
            g.fillEllipse (circle);
            g.setColour (juce::Colour (0xFFBDBDBDu));
            g.drawEllipse (circle, 1.5f);

            // JUCE measures this angle clockwise from the top. A turn of 0 points to -135 degrees,
            // 0.5 straight up and 1 to +135 degrees, leaving the gap at the bottom like a real
            // knob.
            auto angle = juce::MathConstants<float>::pi * (turn * 1.5f - 0.75f);
            g.setColour (accent);
            g.drawLine ({ centre, centre.getPointOnCircumference (radius * 0.8f, angle) }, 2.5f);
        }

        // Knobs spread evenly over one or two rows of the area.
        void drawKnobs (juce::Graphics& g, juce::Rectangle<float> area, int count, juce::Colour accent)
        {
            // Two rows need both more than six knobs and enough height. The ten knobs of the 5-QT
            // stay in one row because its keys leave only 38 units, while the GLIMMO 4 has exactly
            // 60 and splits its eight.
            auto rows = count > 6 && area.getHeight() >= 60.0f ? 2 : 1;
            // Rounds up so that an odd count puts the extra knob in the first row: seven over two
            // rows become four and three.
            auto perRow = (count + rows - 1) / rows;
            auto cellWidth = area.getWidth() / (float) perRow;
            auto cellHeight = area.getHeight() / (float) rows;
            auto radius = juce::jmin (cellWidth, cellHeight) * 0.36f;

            for (int i = 0; i < count; ++i)
            {
                auto row = i / perRow, column = i % perRow;
                // Stepping by 37 and wrapping at 100 gives turns of 0, 0.37, 0.74, 0.11 and so on.
                // The knobs look set by hand, yet each run paints the same picture.
                drawKnob (g, { area.getX() + cellWidth * ((float) column + 0.5f), area.getY() + cellHeight * ((float) row + 0.5f) },
                          radius, (float) ((i * 37) % 100) / 100.0f, accent);
            }
        }

        void drawButtonRow (juce::Graphics& g, juce::Rectangle<float> area, int count, const ModelLook& look)
        {
            auto cell = area.getWidth() / (float) count;
            for (int i = 0; i < count; ++i)
            {
                // The trim of 14% on both sides leaves a button 72% of its cell wide, so the gaps
                // scale with the number of steps.
                auto button = juce::Rectangle<float> (area.getX() + cell * (float) i, area.getY(), cell, area.getHeight()).reduced (cell * 0.14f, 0.0f);
                // Buttons 0, 4, 8 and 12 take the accent, marking the start of each group of four
                // steps.
                g.setColour (i % 4 == 0 ? juce::Colour (look.accent)
                                        : (look.silver ? juce::Colour (0xFF616161u) : juce::Colour (0xFF8A8A8Au)));
                g.fillRoundedRectangle (button, 3.0f);
            }
        }

        void drawPads (juce::Graphics& g, juce::Rectangle<float> area, const ModelLook& look)
        {
            auto cellWidth = area.getWidth() / (float) look.padColumns;
            auto cellHeight = area.getHeight() / (float) look.padRows;
            // Each side is capped by the other side of the cell, so pads do not stretch into bars.
            // GLIMMO 4 has cells of 97 x 64: the height is 64 * 0.86 = 55, and the width is held
            // to 64 * 1.4 * 0.86 = 77 rather than 83.
            auto height = juce::jmin (cellHeight, cellWidth * 1.2f) * 0.86f;
            auto width = juce::jmin (cellWidth, cellHeight * 1.4f) * 0.86f;
            for (int r = 0; r < look.padRows; ++r)
                for (int c = 0; c < look.padColumns; ++c)
                {
                    auto pad = juce::Rectangle<float> (width, height)
                                   .withCentre ({ area.getX() + cellWidth * ((float) c + 0.5f), area.getY() + cellHeight * ((float) r + 0.5f) });
                    // Counts across the rows, so the pattern shifts where the columns are not a
                    // multiple of three: with eight columns the first row lights 0, 3 and 6, the
                    // second 1, 4 and 7.
                    auto lit = (r * look.padColumns + c) % 3 == 0;
                    g.setColour (lit ? juce::Colour (look.accent) : juce::Colour (0xFF4A4A4Au));
                    g.fillRoundedRectangle (pad, 4.0f);
                    g.setColour (juce::Colour (0xFF1C1C1Cu));
                    g.drawRoundedRectangle (pad, 4.0f, 1.5f);
                }
        }

        void drawJack (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour ring)
        {
            auto outer = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
            g.setColour (juce::Colour (0xFFBDBDBDu));
            g.fillEllipse (outer);
            g.setColour (ring);
            // The stroke is centred on the edge, so the ring reaches an eighth of the radius
            // beyond it. At the jack field's radius of 0.36 cells that makes 0.405, still short of
            // the half cell where a neighbour begins.
            g.drawEllipse (outer, radius * 0.25f);
            g.setColour (juce::Colours::black);
            g.fillEllipse (outer.reduced (radius * 0.45f));
        }

        // introPicture uses this as well to reserve the width of the field, so both have to get
        // the same answer for a count.
        int jackColumns (int count) { return count > 8 ? 3 : 2; }

        // A patch field of square cells filling the area's height.
        void drawJackField (juce::Graphics& g, juce::Rectangle<float> area, int count)
        {
            auto columns = jackColumns (count);
            auto rows = (count + columns - 1) / columns;
            // The smaller of the two fits keeps the cells square. introPicture reserves a width at
            // which both agree: 12 jacks in a height of 108 make 3 columns by 4 rows, an area 81
            // wide and cells of 27.
            auto cell = juce::jmin (area.getWidth() / (float) columns, area.getHeight() / (float) rows);
            for (int i = 0; i < count; ++i)
                drawJack (g, { area.getX() + cell * ((float) (i % columns) + 0.5f), area.getY() + cell * ((float) (i / columns) + 0.5f) },
                          cell * 0.36f, juce::Colour (0xFF757575u));
        }

        void drawKeys (juce::Graphics& g, juce::Rectangle<float> area, int whiteKeys)
        {
            // The black ground shows through as the 1.5-unit gaps between the white keys. The
            // caller makes sure there is at least one white key, as the width is divided by their
            // number.
            g.setColour (juce::Colours::black);
            g.fillRect (area);
            auto keyWidth = area.getWidth() / (float) whiteKeys;
            for (int k = 0; k < whiteKeys; ++k)
            {
                g.setColour (keyWhite);
                g.fillRoundedRectangle (area.getX() + keyWidth * (float) k + 0.75f, area.getY(), keyWidth - 1.5f, area.getHeight() - 1.0f, 2.0f);
            }
            // A second pass, because black keys overlap two white ones and have to be painted
            // after both. It stops one short so that no black key hangs over the right end.
            for (int k = 0; k < whiteKeys - 1; ++k)
            {
                // Position 0 is a C, so the gaps after 2 (E to F) and 6 (B to C) have no black
                // key.
                auto noteInOctave = k % 7;
                if (noteInOctave == 2 || noteInOctave == 6)
                    continue;
                g.setColour (keyBlack);
                // Starting at 0.68 of a key with a width of 0.64 ends at 1.32, which centres the
                // black key on the joint between two white ones.
                g.fillRoundedRectangle (area.getX() + keyWidth * ((float) k + 0.68f), area.getY(), keyWidth * 0.64f, area.getHeight() * 0.6f, 1.5f);
            }
        }

        juce::Rectangle<float> bodyBounds (Body body)
        {
            // The middle of the 480 x 270 canvas made in introPicture; changing that size means
            // moving this point too.
            juce::Point<float> centre { 240.0f, 135.0f };
            switch (body)
            {
                case Body::keyboard:    return juce::Rectangle<float> (460.0f, 200.0f).withCentre (centre);
                case Body::drumMachine: return juce::Rectangle<float> (420.0f, 210.0f).withCentre (centre);
                case Body::compact:     return juce::Rectangle<float> (390.0f, 180.0f).withCentre (centre);
                case Body::desktop:     break;
            }
            // Desktop leaves the switch to reach this return, so the function also has a result
            // for a value outside the enum.
            return juce::Rectangle<float> (430.0f, 190.0f).withCentre (centre);
        }

        juce::Image introPicture (const ModelLook& look)
        {
            auto image = Artwork::canvas (480, 270);
            juce::Graphics g (image);
            auto accent = juce::Colour (look.accent);

            auto body = bodyBounds (look.body);
            drawBody (g, body, look);
            // Has to come before content is derived from body, because the cheeks shrink body in
            // place.
            if (look.body == Body::keyboard)
                drawCheeks (g, body);

            auto content = body.reduced (16.0f, 12.0f);
            // The share is taken from the whole body, not from the reduced content: 38% of 200
            // gives keys 76 high.
            if (look.whiteKeys > 0)
                drawKeys (g, content.removeFromBottom (body.getHeight() * 0.38f), look.whiteKeys);

            // A long name keeps the whole header and the screen moves down beside the controls.
            auto header = content.removeFromTop (52.0f);
            // Measured at 46, just above the 45 that drawName can reach, so a name that passes
            // keeps its full size beside the screen. On a header 398 wide the limit is 239, while
            // 247 remain once the screen and margins are off.
            auto screenInHeader = Artwork::font (46.0f).getStringWidthFloat (look.name) < header.getWidth() * 0.6f;
            if (look.screen && screenInHeader)
                drawScreen (g, header.removeFromRight (header.getWidth() * 0.36f).reduced (4.0f, 4.0f), accent);
            drawName (g, header.reduced (4.0f, 0.0f), look);
            content.removeFromTop (6.0f);
            // Runs after the header and its gap are gone, so the screen stands at the right of the
            // controls and narrows everything sliced off later.
            if (look.screen && ! screenInHeader)
                drawScreen (g, content.removeFromRight (content.getWidth() * 0.3f).reduced (6.0f, 2.0f), accent);

            if (look.jacks > 0)
            {
                auto columns = jackColumns (look.jacks);
                auto rows = (look.jacks + columns - 1) / columns;
                drawJackField (g, content.removeFromRight (content.getHeight() * (float) columns / (float) rows), look.jacks);
            }
            // Two rows of pads take most of the remaining height; a single row takes half, which
            // leaves the knobs more room.
            if (look.padRows > 0)
                drawPads (g, content.removeFromBottom (content.getHeight() * (look.padRows > 1 ? 0.72f : 0.5f)), look);
            if (look.steps > 0)
                drawButtonRow (g, content.removeFromBottom (16.0f), look.steps, look);
            // Has to stay last: the knobs spread over whatever the earlier slices left, and their
            // size and number of rows depend on it.
            drawKnobs (g, content.reduced (0.0f, 2.0f), look.knobs, accent);
            return image;
        }

        // A front panel with its labelled CV jacks, on a transparent ground so the page lays it on a light card.
        juce::Image cvPicture (const CvLook& look)
        {
            auto image = Artwork::canvas (600, 300);
            juce::Graphics g (image);
            // drawBody and drawName expect a ModelLook, so a dark one with an orange accent is
            // made up for them. They read only its name, accent and silver flag, and the counts
            // stay zero.
            const ModelLook panelLook { look.folder, look.name, Body::desktop, 0, 0, 0, 0, 0, 0, false, orange, false };

            auto panel = juce::Rectangle<float> (30.0f, 24.0f, 540.0f, 210.0f);
            drawBody (g, panel, panelLook);
            auto content = panel.reduced (24.0f, 14.0f);
            drawName (g, content.removeFromTop (44.0f).withWidth (200.0f), panelLook);

            // The jacks share the panel's width equally: five get 98.4 units each out of 492, four
            // get 123.
            auto cell = content.getWidth() / (float) look.jacks.size();
            for (size_t i = 0; i < look.jacks.size(); ++i)
            {
                auto column = content.withX (content.getX() + cell * (float) i).withWidth (cell);
                auto label = column.removeFromTop (44.0f).withTrimmedTop (10.0f);
                Artwork::drawFittedLine (g, look.jacks[i].label, label.reduced (6.0f, 4.0f), juce::Colours::white);
                // Placed a fixed 42 below the label rather than in the middle of the column, so
                // the jacks keep close to their names.
                drawJack (g, column.getCentre().withY (column.getY() + 42.0f), 26.0f,
                          look.jacks[i].calibrated ? juce::Colour (orange) : juce::Colour (0xFF757575u));
            }

            auto legend = juce::Rectangle<float> (30.0f, 250.0f, 540.0f, 30.0f);
            // A smaller copy of the calibrated jack serves as the key. The text beside it is dark
            // because it stands on the transparent ground below the panel, not on the panel.
            drawJack (g, { legend.getX() + 14.0f, legend.getCentreY() }, 12.0f, juce::Colour (orange));
            g.setColour (juce::Colour (0xFF212121u));
            g.setFont (Artwork::font (20.0f));
            g.drawText ("Calibrated output", legend.withTrimmedLeft (38.0f), juce::Justification::centredLeft, false);
            return image;
        }
    }

    // True only when each picture was saved. A failure does not stop the rest, because each
    // writePng call stands before "&& ok" and so runs whatever the earlier result was.
    bool writeAll (const juce::File& devicesFolder)
    {
        bool ok = true;
        for (auto& look : looks)
            ok = Artwork::writePng (introPicture (look), devicesFolder.getChildFile (look.folder).getChildFile ("intro.png")) && ok;
        for (auto& look : cvLooks)
            ok = Artwork::writePng (cvPicture (look), devicesFolder.getChildFile (look.folder).getChildFile ("cv.png")) && ok;
        return ok;
    }
}
