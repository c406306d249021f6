/*
 * Checks the arithmetic of a zoomable waveform view, whose start and end are fractions of the file
 * from 0 to 1. Normalising, zooming and dragging keep the view inside the file, and peakForColumn
 * maps a pixel column to a peak index within it.
 */
#include <gtest/gtest.h>

#include "samples/WaveformViewRange.h"

TEST (WaveformViewRange, NormaliseKeepsTheSpanInsideTheFile)
{
    struct Case { double s, e, start, end; };
    // A range that sticks out is shifted with its span kept, so -0.1 to 0.3 becomes 0 to 0.4. One
    // that is too narrow grows at its end, and one wider than the file becomes the whole file.
    const Case cases[] = {
        { 0.2, 0.4, 0.2, 0.4 },
        { -0.1, 0.3, 0.0, 0.4 },
        { 0.8, 1.2, 0.6, 1.0 },
        { 0.5, 0.501, 0.5, 0.51 },
        { -2.0, 3.0, 0.0, 1.0 },
    };
    for (auto& c : cases)
    {
        WaveformViewRange view;
        view.normalise (c.s, c.e);
        EXPECT_NEAR (view.start, c.start, 1e-12) << c.s << " " << c.e;
        EXPECT_NEAR (view.end, c.end, 1e-12) << c.s << " " << c.e;
    }
}

TEST (WaveformViewRange, ZoomKeepsThePositionUnderThePointer)
{
    WaveformViewRange view;
    view.zoom (0.25, true);
    // One step in scales the span by 0.8, so the start moves to 0.05 and the point at 0.25 stays a
    // quarter into the view.
    EXPECT_NEAR (view.start, 0.25 - 0.25 * 0.8, 1e-12);
    EXPECT_NEAR (view.start + 0.25 * view.span(), 0.25, 1e-12);
    EXPECT_TRUE (view.isZoomed());

    WaveformViewRange left;
    for (int i = 0; i < 40; ++i)
        left.zoom (-3.0, true);
    // A pointer left of the view acts like its left edge. Forty steps are ample, since 0.8 to the
    // power 21 is already below 0.01.
    EXPECT_DOUBLE_EQ (left.start, 0.0);
    EXPECT_NEAR (left.span(), WaveformViewRange::minimumSpan, 1e-12);

    for (int i = 0; i < 40; ++i)
        left.zoom (0.5, false);
    EXPECT_DOUBLE_EQ (left.start, 0.0);
    EXPECT_DOUBLE_EQ (left.end, 1.0);
    EXPECT_FALSE (left.isZoomed());
}

TEST (WaveformViewRange, DragScrollsBackwardsAndStopsAtTheEnds)
{
    WaveformViewRange atPress;
    atPress.normalise (0.4, 0.6);
    struct Case { double dx, start; };
    // 100 of 1000 pixels are a tenth of the 0.2 span, so the start moves from 0.4 to 0.38. The
    // distance counts from the view at the press, not from the last movement.
    const Case cases[] = { { 100.0, 0.38 }, { -100.0, 0.42 }, { 100000.0, 0.0 }, { -100000.0, 0.8 } };
    for (auto& c : cases)
    {
        WaveformViewRange view = atPress;
        view.drag (atPress, c.dx, 1000.0);
        EXPECT_NEAR (view.start, c.start, 1e-12) << c.dx;
        EXPECT_NEAR (view.span(), 0.2, 1e-12) << c.dx;
    }
}

TEST (WaveformViewRange, ColumnsPickTheirPeakInsideTheView)
{
    WaveformViewRange whole;
    EXPECT_EQ (whole.peakForColumn (0, 100, 2000), 0);
    EXPECT_EQ (whole.peakForColumn (50, 100, 2000), 1000);
    EXPECT_EQ (whole.peakForColumn (99, 100, 2000), 1980);
    EXPECT_EQ (whole.peakForColumn (500, 100, 2000), 1999);
    EXPECT_EQ (whole.peakForColumn (0, 0, 2000), 0);

    WaveformViewRange half;
    half.normalise (0.5, 1.0);
    // Column 99 lies at 0.5 + 0.99 * 0.5 = 0.995 of ten peaks, which is cut to index 9.
    EXPECT_EQ (half.peakForColumn (0, 100, 10), 5);
    EXPECT_EQ (half.peakForColumn (99, 100, 10), 9);
}
