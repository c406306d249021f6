#pragma once

/** The shown part of a waveform, as fractions of the whole file: start < end, never less than
    one hundredth of the file. Zooming keeps the file position under the pointer in place;
    dragging scrolls by the dragged share of the plot. */
struct WaveformViewRange
{
    static constexpr double minimumSpan = 0.01;

    double start = 0.0;
    double end = 1.0;

    void reset() noexcept;
    double span() const noexcept { return end - start; }
    /** Less than the whole file is shown (span below 0.999). */
    bool isZoomed() const noexcept;

    /** Takes a wished range and moves it inside 0 ... 1, keeping its span where it can. */
    void normalise (double wishedStart, double wishedEnd) noexcept;
    /** One wheel step: in by 0.8, out by 1.25, around the pointer at pointerFraction (0 ... 1
        of the plot, clamped). */
    void zoom (double pointerFraction, bool zoomIn) noexcept;
    /** Scrolls from the range at the press by a pointer move of dx over a plot of plotWidth
        pixels; moving right shows earlier parts. */
    void drag (const WaveformViewRange& atPress, double dx, double plotWidth) noexcept;

    /** The peak that column t of a plot n columns wide shows, out of peakCount peaks. */
    int peakForColumn (int t, int n, int peakCount) const noexcept;
};
