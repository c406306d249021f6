/*
 * Draws a device's picture, name, firmware line and feature chips on a card, with demo and close
 * buttons along the bottom. resized() places only the buttons; paint() works out the rest from the
 * current size each time. The text column and the chips are measured separately, by
 * paintTextColumn() and chipsTop(), so their block heights must stay equal. Clicks and Escape
 * leave through callbacks, which may be empty.
 */
#include "app/DeviceDetailCard.h"

#include "app/WelcomeKeys.h"
#include "devices/Constants.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr int margin = 24;
constexpr int pictureColumnWidth = 270;
constexpr int buttonRowHeight = 34;
// The line pitch is the chip height plus the gap: 24 + 6 = 30.
constexpr int chipHeight = 24, chipPadding = 20, chipGap = 6, chipLinePitch = 30;

// Title, gap, "LATEST FIRMWARE", firmware line, gap, "FEATURES", gap.
constexpr std::array<int, 7> columnBlockHeights { 32, 14, 18, 24, 14, 18, 4 };

juce::Colour cardFill()
{
    return Zandorvik::greyColour800.darker (0.35f);
}
} // namespace

DeviceDetailCard::DeviceDetailCard()
{
    // Needed for keyPressed() to receive Escape when the card itself has the focus.
    setWantsKeyboardFocus (true);

    closeButton.setColour (juce::TextButton::buttonColourId, Zandorvik::greyColour800);
    closeButton.setColour (juce::TextButton::textColourOffId, Zandorvik::greyColour300);
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };

    tryDemoButton.setColour (juce::TextButton::buttonColourId, Zandorvik::themeColour600);
    tryDemoButton.setColour (juce::TextButton::textColourOffId, Zandorvik::greyColour900);
    tryDemoButton.setTooltip ("Explore this device's editor without the hardware connected");
    tryDemoButton.onClick = [this]
    {
        if (onTryDemo)
            onTryDemo();
    };

    addAndMakeVisible (closeButton);
    addAndMakeVisible (tryDemoButton);
}

DeviceDetailCard::~DeviceDetailCard() = default;

// Looks the name up in a fixed table and returns an empty string for an unknown one. Both
// librarian functions give the same label.
juce::String DeviceDetailCard::featureLabelFor (const juce::String& functionName)
{
    static const std::array<std::pair<juce::String, juce::String>, 13> kLabels {{
        { Zandorvik::FUNCTION_GENERAL, "General Settings" },
        { Zandorvik::FUNCTION_PATCH_SETTINGS, "Patch Settings" },
        { Zandorvik::FUNCTION_SEQUENCER, "Sequencer" },
        { Zandorvik::FUNCTION_PRESET, "Presets" },
        { Zandorvik::FUNCTION_POLYCHAIN, "Poly Chain" },
        { Zandorvik::FUNCTION_CALIBRATION, "Calibration" },
        { Zandorvik::FUNCTION_UPDATE, "Firmware Update" },
        { Zandorvik::FUNCTION_SAMPLE, "Samples" },
        { Zandorvik::FUNCTION_ATROPHY, "Atrophy" },
        { Zandorvik::FUNCTION_LIBRARIAN, "Librarian" },
        { Zandorvik::FUNCTION_LIBRARIAN_YF35, "Librarian" },
        { Zandorvik::FUNCTION_WAVETABLE, "Wavetables" },
        { Zandorvik::FUNCTION_WAVE_PRESET, "Wave Presets" },
    }};

    for (const auto& [name, label] : kLabels)
        if (name == functionName)
            return label;
    return {};
}

// The buttons are placed from the right edge. On an 800 by 500 card the demo button starts at x =
// 646 and the close button at 536, both at y = 442. When space runs short the close button shrinks
// first: it starts to narrow below 240 pixels of inner width and is gone at 140.
void DeviceDetailCard::resized()
{
    const int innerWidth = juce::jmax (getWidth() - 2 * margin, 0);
    const int innerHeight = juce::jmax (getHeight() - 2 * margin, 0);
    const int rowHeight = juce::jmin (innerHeight, buttonRowHeight);
    const int rowY = margin + innerHeight - rowHeight;

    const int demoWidth = juce::jmin (innerWidth, 130);
    const int demoX = margin + innerWidth - demoWidth;
    tryDemoButton.setBounds (demoX, rowY, demoWidth, rowHeight);

    const int closeRight = juce::jmax (margin, demoX - 10);
    const int closeWidth = juce::jmin (100, closeRight - margin);
    closeButton.setBounds (closeRight - closeWidth, rowY, closeWidth, rowHeight);
}

// Finds where the chips start by using up the same blocks paintTextColumn() draws, plus a last gap
// of 4. The 50 pixels held back are the 34 of the button row and 16 above it. From a height of 222
// all 124 pixels of blocks fit and the result is 148; at height 150 only 52 are available and it
// is 76.
int DeviceDetailCard::chipsTop (int height)
{
    int available = juce::jmax (height - 2 * margin, 50) - 50;
    int y = margin;
    for (const int blockHeight : columnBlockHeights)
    {
        const int taken = juce::jmin (available, blockHeight);
        available -= taken;
        y += taken;
    }
    return y;
}

juce::Font DeviceDetailCard::chipFont()
{
    return juce::Font (12.5f, juce::Font::plain);
}

// Places chips left to right and wraps at the right margin. The result can be shorter than the
// feature list, but entry i always belongs to feature i, which paint() relies on.
juce::Array<juce::Rectangle<int>> DeviceDetailCard::layoutChips (int width, int height) const
{
    const auto font = chipFont();
    const int rightLimit = juce::jmax (width - margin, columnX);
    // This is the lower end of the text column, 16 pixels above the buttons. At height 500 it is
    // 426, which leaves room for nine chip lines starting at 148.
    const int bottomLimit = juce::jmax (height - 2 * margin, 50) - 26;

    juce::Array<juce::Rectangle<int>> chips;
    int x = columnX, y = chipsTop (height);
    for (const auto& label : features)
    {
        const int textWidth = juce::roundToInt (font.getStringWidthFloat (label));
        // The first chip of a line is placed even if it is too wide, since wrapping it would only
        // leave an empty line.
        if (x > columnX && x + textWidth + chipPadding > rightLimit)
        {
            x = columnX;
            y += chipLinePitch;
        }
        // Stopping, rather than skipping one chip, keeps the indices in step with the features.
        if (y + chipHeight > bottomLimit)
            break;
        chips.add ({ x, y, textWidth + chipPadding, chipHeight });
        x += textWidth + chipPadding + chipGap;
    }
    return chips;
}

void DeviceDetailCard::paintTextColumn (juce::Graphics& g, int width, int height) const
{
    // The 294 pixels taken off are the 270 of the picture column and 24 more; a narrow card gives
    // a column of width zero.
    const int columnWidth = juce::jmax (width - 2 * margin, 294) - 294;
    int available = juce::jmax (height - 2 * margin, 50) - 50;
    int y = margin;

    // Cuts the next slice off the top of the remaining space. Once that is used up, further blocks
    // have height zero and y stays put, so nothing reaches the button row.
    auto nextBlock = [&] (int blockHeight)
    {
        const int taken = juce::jmin (available, blockHeight);
        available -= taken;
        juce::Rectangle<int> area (columnX, y, columnWidth, taken);
        y += taken;
        return area;
    };

    auto caption = [&] (const juce::String& text)
    {
        g.setColour (Zandorvik::greyColour600);
        g.setFont (juce::Font (11.0f, juce::Font::bold));
        g.drawText (text, nextBlock (18), juce::Justification::centredLeft, true);
    };

    g.setColour (Zandorvik::greyColour100);
    g.setFont (juce::Font (22.0f, juce::Font::bold));
    g.drawFittedText (deviceName, nextBlock (32), juce::Justification::centredLeft, 1);
    nextBlock (14);

    caption ("LATEST FIRMWARE");
    // caption() has changed the colour and font, so both are set again for the firmware line.
    g.setColour (firmwareKnown ? Zandorvik::themeColour600 : Zandorvik::greyColour400);
    g.setFont (juce::Font (15.0f, firmwareKnown ? juce::Font::bold : juce::Font::plain));
    g.drawFittedText (firmwareText, nextBlock (24), juce::Justification::centredLeft, 1);
    nextBlock (14);

    caption ("FEATURES");
}

void DeviceDetailCard::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();

    // The half pixel inset puts the one pixel outline fully inside the component instead of having
    // its outer half clipped.
    auto card = getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (cardFill());
    g.fillRoundedRectangle (card, 10.0f);
    g.setColour (Zandorvik::themeColour800.withAlpha ((juce::uint8) 0x99));
    g.drawRoundedRectangle (card, 10.0f, 1.0f);

    const int panelWidth = juce::jmin (juce::jmax (w - 2 * margin, 0), pictureColumnWidth);
    g.setColour (Zandorvik::greyColour900.withAlpha ((juce::uint8) 0x99));
    g.fillRoundedRectangle (juce::Rectangle<int> (margin, margin, panelWidth, juce::jmax (h - 2 * margin, 50) - 50).toFloat(), 6.0f);

    if (image.isValid())
    {
        // Images are drawn with the current opacity, which the translucent panel colour has just
        // lowered.
        g.setOpacity (1.0f);
        // The picture keeps 10 pixels clear inside the panel on every side: at height 500 the
        // panel is 402 high and the picture area 382.
        const juce::Rectangle<int> pictureArea (34, 34, juce::jmax (panelWidth - 20, 0), juce::jmax (h - 2 * margin, 70) - 70);
        g.drawImage (image, pictureArea.toFloat(), juce::RectanglePlacement::centred);
    }

    paintTextColumn (g, w, h);

    const auto chips = layoutChips (w, h);
    g.setFont (chipFont());
    for (int i = 0; i < chips.size(); ++i)
    {
        const auto chip = chips[i].toFloat();
        g.setColour (Zandorvik::themeColour800.withAlpha ((juce::uint8) 0x26));
        g.fillRoundedRectangle (chip, 12.0f);
        g.setColour (Zandorvik::themeColour800.withAlpha ((juce::uint8) 0xB2));
        g.drawRoundedRectangle (chip, 12.0f, 1.0f);
        g.setColour (Zandorvik::greyColour200);
        g.drawText (features[i], chips[i], juce::Justification::centred, true);
    }
}

bool DeviceDetailCard::keyPressed (const juce::KeyPress& key)
{
    // Returning false leaves the key to the parent components, also for Escape when no close
    // callback is set.
    if (! WelcomeKeys::isPlainEscape (key) || ! onClose)
        return false;
    onClose();
    return true;
}
