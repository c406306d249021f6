#pragma once

#include <juce_graphics/juce_graphics.h>

/** Line drawings shared by the pictures: computers, instruments and arrows, in one colour. */
namespace Sketches
{
    /** A monitor on a stand, filling the area. */
    void drawComputerScreen (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float stroke);

    /** An open laptop, filling the area. */
    void drawLaptop (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float stroke);

    /** A keyboard instrument seen from the front: a row of knobs above the keys. */
    void drawKeyboardInstrument (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour,
                                 float stroke, int whiteKeys);

    /** A quadratic curve from start to end with an open arrow head at the end. */
    void drawCurvedArrow (juce::Graphics& g, juce::Point<float> start, juce::Point<float> control,
                          juce::Point<float> end, juce::Colour colour, float stroke);
}
