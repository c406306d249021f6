/*
 * Checks the detail card's label table, its button and chip layout, and its callbacks, without
 * opening a window. The layout tests use a card of 620 by 360 and expect exact pixels, so a change
 * of margins or gaps in the card has to be followed here.
 */
#include <gtest/gtest.h>

#include "app/DeviceDetailCard.h"

TEST (DeviceDetailCard, FeatureLabelsComeFromTheTableByExactName)
{
    // The lookup is case-sensitive, and a name outside the table gives an empty label: "general"
    // fails although "General" is known.
    const std::vector<std::pair<const char*, const char*>> cases {
        { "General", "General Settings" },   { "PatchSettings", "Patch Settings" }, { "Sequencer", "Sequencer" },
        { "Preset", "Presets" },             { "PolyChain", "Poly Chain" },         { "Calibration", "Calibration" },
        { "Update", "Firmware Update" },     { "Sample", "Samples" },               { "Atrophy", "Atrophy" },
        { "Librarian", "Librarian" },        { "Librarian_YF35", "Librarian" },     { "Wavetable", "Wavetables" },
        { "WavePreset", "Wave Presets" },    { "general", "" },                     { "Reverb", "" },
        { "", "" },
    };
    for (const auto& [name, label] : cases)
        EXPECT_EQ (DeviceDetailCard::featureLabelFor (name), label) << name;
}

TEST (DeviceDetailCard, ButtonsSitRightAlignedAtTheBottom)
{
    DeviceDetailCard card;
    card.setSize (620, 360);
    // With margins of 24 the demo button starts at 620 - 24 - 130 = 466 and 360 - 24 - 34 = 302.
    // The close button is 10 further left, at 466 - 10 - 100 = 356.
    EXPECT_EQ (card.tryDemoButton.getBounds(), juce::Rectangle<int> (466, 302, 130, 34));
    EXPECT_EQ (card.closeButton.getBounds(), juce::Rectangle<int> (356, 302, 100, 34));
}

TEST (DeviceDetailCard, ChipsWrapAtTheRightMarginAndStopAboveTheButtons)
{
    DeviceDetailCard card;
    // Must be the font the card measures its chips with, or the expected widths would be off.
    const auto font = juce::Font (12.5f, juce::Font::plain);
    const int wide = juce::roundToInt (font.getStringWidthFloat ("General Settings")) + 20;

    // Enough chips for several lines: the first starts at (318, 148), lines are 30 apart.
    for (int i = 0; i < 20; ++i)
        card.features.add ("General Settings");
    const auto chips = card.layoutChips (620, 360);

    ASSERT_FALSE (chips.isEmpty());
    EXPECT_EQ (chips[0], juce::Rectangle<int> (318, 148, wide, 24));
    for (const auto& chip : chips)
    {
        EXPECT_LE (chip.getRight(), 620 - 24);
        // The limit is 286. Lines start at 148, 178, 208 and 238, the last ending at 262; a fifth
        // would end at 268 + 24 = 292 and is left out.
        EXPECT_LE (chip.getBottom(), 360 - 48 - 26);
        EXPECT_EQ ((chip.getY() - 148) % 30, 0);
    }
    EXPECT_EQ (chips[1].getX(), 318 + wide + 6);
    EXPECT_LT (chips.size(), card.features.size()); // the rest did not fit

    const int lastLineY = chips.getLast().getY();
    EXPECT_GT (lastLineY + 30 + 24, 360 - 48 - 26); // another line would end below the limit
}

TEST (DeviceDetailCard, AChipWiderThanTheColumnStaysOnItsLine)
{
    DeviceDetailCard card;
    // Far wider than the 278 pixels between 318 and the right margin. Wrapping cannot help such a
    // chip, so it keeps the first line instead of leaving that empty, and the next chip moves down
    // to 178.
    card.features.add (juce::String::repeatedString ("Very long feature ", 10));
    card.features.add ("Sequencer");
    const auto chips = card.layoutChips (620, 360);
    ASSERT_EQ (chips.size(), 2);
    EXPECT_EQ (chips[0].getPosition(), juce::Point<int> (318, 148));
    EXPECT_EQ (chips[1].getPosition(), juce::Point<int> (318, 178));
}

TEST (DeviceDetailCard, ButtonsCallTheirCallbacksWhenSet)
{
    DeviceDetailCard card;
    // Calls the handlers the card installed itself, without a mouse click. They have to test the
    // card's callbacks first, as calling an empty std::function throws.
    card.closeButton.onClick(); // no callbacks: nothing happens
    card.tryDemoButton.onClick();

    int closes = 0, demos = 0;
    card.onClose = [&] { ++closes; };
    card.onTryDemo = [&] { ++demos; };
    card.closeButton.onClick();
    card.tryDemoButton.onClick();
    EXPECT_EQ (closes, 1);
    EXPECT_EQ (demos, 1);
}
