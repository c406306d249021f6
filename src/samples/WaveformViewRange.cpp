/*
 * Keeps the visible window of a waveform. zoom and drag each work out a wished range and leave it
 * to normalise to fit that into the file; peakForColumn then maps plot columns through the window.
 */
#include "samples/WaveformViewRange.h"

#include <algorithm>

void WaveformViewRange::reset() noexcept
{
    start = 0.0;
    end = 1.0;
}

bool WaveformViewRange::isZoomed() const noexcept
{
    return span() < 0.999;
}

void WaveformViewRange::normalise (double wishedStart, double wishedEnd) noexcept
{
    double s = wishedStart, e = wishedEnd;
    // A range past the left edge slides right with its span: -0.1 to 0.4 becomes 0 to 0.5.
    if (s < 0.0)
    {
        e -= s;
        s = 0.0;
    }
    if (e > 1.0)
        s -= e - 1.0;
    start = std::clamp (s, 0.0, 1.0);
    end = std::max (start + minimumSpan, std::min (e, 1.0));
}

void WaveformViewRange::zoom (double pointerFraction, bool zoomIn) noexcept
{
    const double f = std::clamp (pointerFraction, 0.0, 1.0);
    const double oldSpan = span();
    const double newSpan = std::clamp (oldSpan * (zoomIn ? 0.8 : 1.25), minimumSpan, 1.0);
    // The file position under the pointer; zooming in on the full range at 0.5 gives 0.1 to 0.9.
    const double anchor = start + f * oldSpan;
    normalise (anchor - f * newSpan, anchor + (1.0 - f) * newSpan);
}

void WaveformViewRange::drag (const WaveformViewRange& atPress, double dx, double plotWidth) noexcept
{
    if (plotWidth <= 0.0)
        return;
    // Measured from the range at the press, so the moves of one drag do not add up.
    const double shift = atPress.span() * dx / plotWidth;
    normalise (atPress.start - shift, atPress.end - shift);
}

int WaveformViewRange::peakForColumn (int t, int n, int peakCount) const noexcept
{
    if (peakCount <= 0 || n <= 0)
        return 0;
    const int k = (int) ((start + span() * t / n) * peakCount);
    return std::clamp (k, 0, peakCount - 1);
}
