/*
 * Draws simple outline figures into a rectangle given by the caller, with proportions taken from
 * the area and line weights from the stroke width. Each public function sets the colour on the
 * graphics context first, and the helpers strokeLine and roundStroke rely on that, since they take
 * no colour themselves. The context keeps that colour afterwards, so callers must set their own
 * before drawing more.
 */
#include "Sketches.h"

namespace Sketches
{
    namespace
    {
        // Curved joints and rounded caps; a cap reaches half the stroke width beyond the end of a
        // line.
        juce::PathStrokeType roundStroke (float width)
        {
            return { width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
        }

        void strokeLine (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, float stroke)
        {
            juce::Path p;
            p.startNewSubPath (a);
            p.lineTo (b);
            g.strokePath (p, roundStroke (stroke));
        }
    }

    void drawComputerScreen (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float stroke)
    {
        g.setColour (colour);
        // An outline is stroked centred on its edge, so insetting by half the stroke keeps it
        // within the area. baseY below is raised by the same amount for the foot.
        auto monitor = area.withHeight (area.getHeight() * 0.76f).reduced (stroke * 0.5f);
        g.drawRoundedRectangle (monitor, stroke * 1.5f, stroke);
        g.drawRoundedRectangle (monitor.reduced (stroke * 2.5f), stroke, stroke * 0.6f);

        auto neckTop = monitor.getBottom();
        auto baseY = area.getBottom() - stroke * 0.5f;
        auto cx = area.getCentreX();
        auto neck = area.getWidth() * 0.08f;
        strokeLine (g, { cx - neck, neckTop }, { cx - neck * 1.3f, baseY }, stroke);
        strokeLine (g, { cx + neck, neckTop }, { cx + neck * 1.3f, baseY }, stroke);
        strokeLine (g, { cx - area.getWidth() * 0.25f, baseY }, { cx + area.getWidth() * 0.25f, baseY }, stroke);
    }

    void drawLaptop (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float stroke)
    {
        g.setColour (colour);
        // The lid is inset by a tenth of the width on each side, while the base widens to nearly
        // the full area, which gives the trapezoid its perspective.
        auto lid = area.withHeight (area.getHeight() * 0.82f).reduced (area.getWidth() * 0.1f, stroke * 0.5f);
        g.drawRoundedRectangle (lid, stroke * 1.5f, stroke);
        g.drawRoundedRectangle (lid.reduced (stroke * 2.5f), stroke, stroke * 0.6f);

        juce::Path base;
        auto top = lid.getBottom();
        auto bottom = area.getBottom() - stroke * 0.5f;
        base.startNewSubPath (lid.getX(), top);
        base.lineTo (lid.getRight(), top);
        base.lineTo (area.getRight() - stroke * 0.5f, bottom);
        base.lineTo (area.getX() + stroke * 0.5f, bottom);
        base.closeSubPath();
        g.strokePath (base, roundStroke (stroke));
    }

    void drawKeyboardInstrument (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour,
                                 float stroke, int whiteKeys)
    {
        g.setColour (colour);
        auto body = area.reduced (stroke * 0.5f);
        g.drawRoundedRectangle (body, stroke * 2.0f, stroke);

        auto inner = body.reduced (stroke * 2.0f);
        // removeFromBottom also shrinks inner, leaving its upper half for the knobs.
        auto keys = inner.removeFromBottom (inner.getHeight() * 0.5f);
        g.drawRect (keys, stroke * 0.8f);

        auto keyWidth = keys.getWidth() / (float) whiteKeys;
        // Starts at 1 because the outline already forms the left edge; 14 keys need 13 dividers.
        for (int k = 1; k < whiteKeys; ++k)
        {
            auto x = keys.getX() + keyWidth * (float) k;
            strokeLine (g, { x, keys.getY() }, { x, keys.getBottom() }, stroke * 0.6f);
            // The keyboard starts on C, so a black key sits on every divider except E to F (3) and
            // B to C (0). With 8 keys, dividers 1, 2, 4, 5 and 6 get one.
            auto noteInOctave = k % 7;
            if (noteInOctave != 0 && noteInOctave != 3)
                g.fillRect (juce::Rectangle<float> (keyWidth * 0.55f, keys.getHeight() * 0.6f)
                                .withCentre ({ x, keys.getY() + keys.getHeight() * 0.3f }));
        }

        auto knobRow = inner.reduced (0.0f, inner.getHeight() * 0.2f);
        // Limited by row height and key width. Centres are three radii apart, leaving one radius
        // between knobs, so the four take up 11 radii.
        auto radius = juce::jmin (knobRow.getHeight() * 0.5f, keyWidth);
        for (int i = 0; i < 4; ++i)
        {
            auto centre = juce::Point<float> (knobRow.getX() + radius + (float) i * radius * 3.0f, knobRow.getCentreY());
            g.drawEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre), stroke * 0.8f);
        }
    }

    void drawCurvedArrow (juce::Graphics& g, juce::Point<float> start, juce::Point<float> control,
                          juce::Point<float> end, juce::Colour colour, float stroke)
    {
        g.setColour (colour);
        juce::Path shaft;
        shaft.startNewSubPath (start);
        shaft.quadraticTo (control, end);
        g.strokePath (shaft, roundStroke (stroke));

        // A quadratic curve arrives at its end along the line from the control point, so this
        // direction aligns the head with the shaft. control must differ from end, or the division
        // is by zero.
        auto back = (control - end);
        back /= back.getDistanceFromOrigin();
        auto headLength = stroke * 3.5f;
        auto side = juce::Point<float> (-back.y, back.x) * headLength * 0.75f;
        auto base = end + back * headLength;

        juce::Path head;
        head.startNewSubPath (base + side);
        head.lineTo (end);
        head.lineTo (base - side);
        g.strokePath (head, roundStroke (stroke));
    }
}
