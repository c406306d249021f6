/*
 * Checks where the popup is placed beside the pointer, and what it holds before and after its data
 * arrive.
 */
#include <gtest/gtest.h>

#include "widgets/WaveformPreviewPopup.h"

TEST (WaveformPreviewPopup, StaysInsideTheDisplayBesideThePointer)
{
    const juce::Rectangle<int> area (0, 25, 1600, 975);
    // At (1500, 300), 1500 + 12 + 330 = 1842 passes the right edge, so x becomes 1600 - 330 =
    // 1270; y is 300 - 65 = 235. At y 960 the bottom would be 1025, so y becomes 1000 - 130 = 870.
    const struct { juce::Point<int> pointer; juce::Rectangle<int> bounds; } cases[] = {
        { { 400, 300 }, { 412, 235, 330, 130 } },      // 12 right of the pointer, centred on it
        { { 1500, 300 }, { 1270, 235, 330, 130 } },    // near the right edge
        { { 400, 960 }, { 412, 870, 330, 130 } },      // near the bottom
        { { 400, 30 }, { 412, 25, 330, 130 } },        // near the top: on the area's top edge
        { { -50, -50 }, { 0, 25, 330, 130 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (WaveformPreviewPopup::placeBeside (c.pointer, area), c.bounds) << c.pointer.toString();

    const juce::Rectangle<int> tiny (0, 0, 200, 100);
    // Fitting the right edge gives 200 - 330 = -130, so the left bound has to be applied after it
    // to end at 0.
    EXPECT_EQ (WaveformPreviewPopup::placeBeside ({ 150, 50 }, tiny).getPosition(), juce::Point<int> (0, 0))
        << "the top-left bound wins on a display smaller than the popup";
}

TEST (WaveformPreviewPopup, TakesTheConvertedFileOnce)
{
    WaveformPreviewPopup popup ("KICK");
    EXPECT_EQ (popup.getWidth(), 330);
    EXPECT_EQ (popup.getHeight(), 130);
    EXPECT_TRUE (popup.isOpaque());
    EXPECT_TRUE (popup.peaks.isEmpty()) << "empty until filled: it shows only that it could not load";
    WaveformPreviewData data;
    data.infoText = "24.0 kHz";
    data.peaks.add ({ -0.5f, 0.5f });
    popup.fill (data);
    EXPECT_EQ (popup.infoText, "24.0 kHz");
    EXPECT_EQ (popup.peaks.size(), 1);
    EXPECT_EQ (popup.sampleName, "KICK");
}
