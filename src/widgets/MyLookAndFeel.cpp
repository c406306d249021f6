/*
 * Draws the application's controls, menus, alert boxes and title bars in one palette, and supplies
 * the typefaces and the graphics context they are painted with. The constructor copies a colour
 * table into the look, where framework code and some methods here find it again; other methods use
 * the palette constants directly, so a change to the table alone does not reach them. The
 * framework's drawing calls work out the control's state, then lean on shared helpers for geometry
 * and for dimming disabled controls. Alert boxes are created here but measure their own text,
 * which this look then draws from the box's stored layout.
 */
#include "widgets/MyLookAndFeel.h"

#include <BinaryData.h>

#include <cmath>

#include "widgets/MessageBoxWindow.h"
#include "widgets/ThemeColours.h"
#include "widgets/WindowRenderer.h"

using namespace Zandorvik;

namespace
{
struct ColourSetting
{
    int colourId;
    juce::Colour colour;
};

// Built on the first call and shared by every later look. An entry here sets the default for its
// id; a colour set on a component itself still wins.
const std::vector<ColourSetting>& colourTable()
{
    static const std::vector<ColourSetting> table {
        { juce::ToggleButton::tickColourId, themeColour800 },
        { juce::ComboBox::arrowColourId, themeColour800 },
        { juce::ToggleButton::textColourId, greyColour700 },
        { juce::ToggleButton::tickDisabledColourId, juce::Colours::grey },
        { juce::PopupMenu::backgroundColourId, greyColour800 },
        { juce::PopupMenu::textColourId, greyColour200 },
        { juce::PopupMenu::highlightedBackgroundColourId, themeColour800 },
        { juce::PopupMenu::highlightedTextColourId, greyColour900 },
        { juce::TooltipWindow::backgroundColourId, themeColour500 },
        { juce::TooltipWindow::textColourId, greyColour1000 },
        { juce::TooltipWindow::outlineColourId, themeColour700 },
        { juce::AlertWindow::backgroundColourId, greyColour800 },
        { juce::AlertWindow::textColourId, greyColour200 },
        { juce::AlertWindow::outlineColourId, greyColour700 },
        { juce::TextButton::buttonColourId, themeColour800 },
        { juce::TextButton::buttonOnColourId, themeColour800 },
        { juce::TextButton::textColourOffId, greyColour200 },
        { juce::TextButton::textColourOnId, greyColour900 },
    };
    return table;
}

// One title bar icon as line segments in a unit square, y pointing down. The button scales them to
// its own size, so only their proportions matter.
struct TitleBarButtonShape
{
    int buttonType;
    const char* name;
    std::vector<juce::Line<float>> segments;
};

const std::vector<TitleBarButtonShape>& titleBarButtonShapes()
{
    static const std::vector<TitleBarButtonShape> shapes {
        { juce::DocumentWindow::minimiseButton, "minimise", { { 0.0f, 0.5f, 1.0f, 0.5f } } },
        { juce::DocumentWindow::maximiseButton, "maximise", { { 0.5f, 0.0f, 0.5f, 1.0f }, { 0.0f, 0.5f, 1.0f, 0.5f } } },
        { juce::DocumentWindow::closeButton, "close", { { 0.0f, 0.0f, 1.0f, 1.0f }, { 1.0f, 0.0f, 0.0f, 1.0f } } },
    };
    return shapes;
}

// Gives null unless the face yields a non-empty outline for "A", so a caller can pick a fallback
// by testing one pointer.
juce::Typeface::Ptr loadTypeface (const char* data, int size)
{
    auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    if (typeface == nullptr)
        return nullptr;

    // A face that failed to load still comes back, but without glyphs.
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface->getGlyphPositions ("A", glyphs, offsets);
    juce::Path outline;
    if (glyphs.isEmpty() || ! typeface->getOutlineForGlyph (glyphs.getFirst(), outline) || outline.isEmpty())
        return nullptr;
    return typeface;
}

// Rounds half to even, as the default floating-point rounding mode does.
int roundHalfEven (double value) { return (int) std::nearbyint (value); }
} // namespace

//==============================================================================
MyLookAndFeel::MyLookAndFeel()
{
    for (auto& setting : colourTable())
        setColour (setting.colourId, setting.colour);

    // Fonts measured before the first look existed were resolved to a system face.
    static const bool cacheCleared = [] { juce::Typeface::clearTypefaceCache(); return true; }();
    // The static exists only so that the cache is cleared once, when the first look is built; its
    // value is not needed.
    juce::ignoreUnused (cacheCleared);
}

MyLookAndFeel::~MyLookAndFeel() = default;

std::unique_ptr<juce::LowLevelGraphicsContext> MyLookAndFeel::createGraphicsContext (const juce::Image& imageToRenderOn, juce::Point<int> origin,
                                                                                     const juce::RectangleList<int>& initialClip)
{
    return std::make_unique<WindowRenderer> (imageToRenderOn, origin, initialClip);
}

// The first call loads both faces, whichever is asked for. They are kept for the life of the
// process, and so is a null from a failed load: it is not tried again.
juce::Typeface::Ptr MyLookAndFeel::getShippedTypeface (bool bold)
{
    static const juce::Typeface::Ptr regular = loadTypeface (BinaryData::DejaVuSans_ttf, BinaryData::DejaVuSans_ttfSize);
    static const juce::Typeface::Ptr boldFace = loadTypeface (BinaryData::DejaVuSansBold_ttf, BinaryData::DejaVuSansBold_ttfSize);
    return bold ? boldFace : regular;
}

// Only fonts that carry the default sans-serif placeholder name get the shipped faces. A font
// naming another family, or a shipped face that failed to load, goes on to the framework's lookup.
juce::Typeface::Ptr MyLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (font.getTypefaceName() == juce::Font::getDefaultSansSerifFontName())
        if (auto shipped = getShippedTypeface (font.isBold()))
            return shipped;

    return LookAndFeel_V4::getTypefaceForFont (font);
}

//==============================================================================
juce::Colour MyLookAndFeel::atAlphaFactor (juce::Colour colour, const juce::Component& component)
{
    if (component.isEnabled())
        return colour;
    // Half the alpha, rounded to the even neighbour on a tie: 255 gives 127.5 and so 128, while
    // 129 gives 64.5 and so 64. A component also counts as disabled when one of its parents is.
    return colour.withAlpha ((juce::uint8) juce::jmin (255, roundHalfEven (colour.getAlpha() * 0.5)));
}

// Leaves two pixels free on each side, so a 100 by 30 button has a 96 by 26 body. Below four
// pixels the size stops at zero instead of turning negative.
juce::Rectangle<float> MyLookAndFeel::buttonBody (juce::Rectangle<int> localBounds)
{
    return { 2.0f, 2.0f, (float) juce::jmax (0, localBounds.getWidth() - 4), (float) juce::jmax (0, localBounds.getHeight() - 4) };
}

// Takes the height of the body, not of the button: with the margins of buttonBody() a button 23
// high has a body of 19 and gets radius 2, one 24 high gets 4.
float MyLookAndFeel::buttonCornerRadius (float bodyHeight)
{
    return bodyHeight < 20.0f ? 2.0f : 4.0f;
}

// For 100 by 24 the font is capped at 15 and the tick box is 16.5 square at y 3.75. Its size
// rounds to 16 for the caption, which starts at 26 and is 100 - 16 - 12 = 72 wide, leaving two
// pixels at the right.
MyLookAndFeel::ToggleLayout MyLookAndFeel::toggleLayout (int width, int height)
{
    const float fontSize = juce::jmin (15.0f, (float) height * 0.75f);
    const float tick = fontSize * 1.1f;
    const int t = roundHalfEven (tick);
    return { fontSize,
             { 4.0f, ((float) height - tick) * 0.5f, tick, tick },
             { t + 10, 0, juce::jmax (0, width - t - 12), height } };
}

// Scales the height by the share of the text that fits: height 15 with text 120 wide in 100 gives
// 12.5. With text 200 wide it would be 7.5, so the floor of 9 applies and the text is still too
// wide. The test for a positive text width keeps the division from meeting zero when the available
// width is negative.
float MyLookAndFeel::fittedComboLabelHeight (float fontHeight, float textWidth, float availableWidth)
{
    if (textWidth > availableWidth && textWidth > 0.0f)
        return juce::jmax (9.0f, fontHeight * availableWidth / textWidth);
    return fontHeight;
}

// Each button is 16 square with 6 pixels between neighbours and 10 to the right edge. In a bar
// from 0 to 800 they start at 774, 752 and 730. A null entry is skipped without using up a place,
// so the remaining buttons close up.
void MyLookAndFeel::layoutTitleBarButtons (juce::Rectangle<int> titleBar, std::initializer_list<juce::Component*> rightToLeft)
{
    constexpr int size = 16, firstInset = 26, spacing = 22;
    const int top = titleBar.getY() + (titleBar.getHeight() - size) / 2;
    int left = titleBar.getRight() - firstInset;

    for (auto* button : rightToLeft)
    {
        if (button == nullptr)
            continue;
        button->setBounds (left, top, size, size);
        left -= spacing;
    }
}

//==============================================================================
void MyLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                          bool highlighted, bool down)
{
    // Only a button that toggles on click can count as off; plain buttons keep the background
    // colour they are given.
    const bool toggledOff = button.getClickingTogglesState() && ! button.getToggleState();
    auto colour = atAlphaFactor (toggledOff ? greyColour700 : backgroundColour, button);

    // Pressing takes precedence over hovering. A toggled-off button shows neither, keeping its
    // flat grey.
    if (! toggledOff && (highlighted || down))
        colour = colour.contrasting (down ? 0.3f : 0.1f);

    const auto body = buttonBody (button.getLocalBounds());
    g.setColour (colour);
    g.fillRoundedRectangle (body, buttonCornerRadius (body.getHeight()));
}

void MyLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    // Only the direct parent is checked, so a button nested deeper in an alert is drawn the
    // ordinary way. So is one with its own text colour, which the alert caption would otherwise
    // override.
    const bool insideAlert = dynamic_cast<juce::AlertWindow*> (button.getParentComponent()) != nullptr;
    if (insideAlert && ! button.isColourSpecified (juce::TextButton::textColourOffId))
        drawAlertButtonCaption (g, button);
    else
        LookAndFeel_V2::drawButtonText (g, button, highlighted, down);
}

void MyLookAndFeel::drawAlertButtonCaption (juce::Graphics& g, juce::TextButton& button)
{
    g.setFont (getTextButtonFont (button, button.getHeight()));
    g.setColour (atAlphaFactor (greyColour900, button));
    // A minimum scale of 0 lets the framework apply its default limit for squeezing the text
    // before it is cut short.
    g.drawFittedText (button.getButtonText(),
                      { 4, 2, juce::jmax (0, button.getWidth() - 8), juce::jmax (0, button.getHeight() - 4) },
                      juce::Justification::centred, 1, 0.0f);
}

void MyLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const auto layout = toggleLayout (button.getWidth(), button.getHeight());
    const auto& box = layout.tickBox;
    drawTickBox (g, button, box.getX(), box.getY(), box.getWidth(), box.getHeight(),
                 button.getToggleState(), button.isEnabled(), highlighted, down);

    // The colour must be set before the opacity, since setColour replaces whatever opacity was in
    // force.
    g.setColour (button.getToggleState() ? themeColour800 : greyColour400);
    g.setFont (juce::Font (layout.fontSize));
    if (! button.isEnabled())
        g.setOpacity (0.5f);

    g.drawFittedText (button.getButtonText(), layout.caption, juce::Justification::centredLeft, 10);
}

// The enabled, highlighted and down flags are left unnamed and unread, so a disabled toggle dims
// only its caption, not its box.
void MyLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h,
                                 bool ticked, bool, bool, bool)
{
    g.setColour (ticked ? themeColour800 : greyColour700);
    g.fillRoundedRectangle (x + 0.5f, y + 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 4.0f);

    if (! ticked)
        return;

    // In a 16 by 16 box at the origin this area is 10 by 8 at (3, 4), and the tick runs from (4.5,
    // 8) down to (6.8, 10.56) and up to (12.2, 5.44).
    const juce::Rectangle<float> r { x + 3.0f, y + 4.0f, juce::jmax (0.0f, w - 6.0f), juce::jmax (0.0f, h - 8.0f) };
    juce::Path tick;
    tick.startNewSubPath (r.getX() + 0.15f * r.getWidth(), r.getY() + 0.5f * r.getHeight());
    tick.lineTo (r.getX() + 0.38f * r.getWidth(), r.getY() + 0.82f * r.getHeight());
    tick.lineTo (r.getX() + 0.92f * r.getWidth(), r.getY() + 0.18f * r.getHeight());

    g.setColour (juce::Colours::white);
    g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

//==============================================================================
juce::AlertWindow* MyLookAndFeel::createAlertWindow (const juce::String& title, const juce::String& message,
                                                    const juce::String& button1, const juce::String& button2,
                                                    const juce::String& button3, juce::MessageBoxIconType icon,
                                                    int numButtons, juce::Component* associatedComponent)
{
    // Laid out by the box itself: the framework's layout keeps room for an icon this look
    // never draws, and its default look enlarges every box besides.
    auto* box = new MessageBoxWindow (title, message, icon, associatedComponent);
    juce::StringArray texts { button1, button2, button3 };
    // Keeps the first numButtons captions: 2 removes from index 2 onwards. A count outside 0 to 3
    // is clamped, and with 0 the box gets no buttons but is still laid out.
    texts.removeRange (juce::jlimit (0, 3, numButtons), 3);
    box->addButtons (texts);
    // Ownership of the box passes to the caller.
    return box;
}

// A MessageBoxWindow ignores the text layout and area passed in, which come from the framework's
// own arrangement, and uses those its layOut() stored. Other alert windows are drawn with what was
// passed.
void MyLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                  juce::TextLayout& textLayout)
{
    if (auto* box = dynamic_cast<MessageBoxWindow*> (&alert))
        drawAlertSurface (g, alert.getWidth(), alert.getHeight(), box->getTextLayout(), box->getTextBounds());
    else
        drawAlertSurface (g, alert.getWidth(), alert.getHeight(), textLayout, textArea);
}

void MyLookAndFeel::drawAlertSurface (juce::Graphics& g, int width, int height, const juce::TextLayout& textLayout,
                                      juce::Rectangle<int> textArea)
{
    const float w = (float) width, h = (float) height;
    juce::Path clip;
    clip.addRoundedRectangle (1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f), 6.0f);

    {
        // The rounded clip gives the fill and the three-pixel strip on top of it their round
        // corners. It has to end before the outline is drawn, because that line runs along the
        // outermost pixel, outside the clip.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (clip);
        g.setColour (greyColour800);
        g.fillRect (1.0f, 1.0f, w - 2.0f, h - 2.0f);
        g.setColour (themeColour800);
        g.fillRect (1.0f, 1.0f, w - 2.0f, 3.0f);
    }

    g.setColour (greyColour700);
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 6.0f, 1.0f);

    g.setColour (greyColour200);
    textLayout.draw (g, textArea.toFloat());
}

// Empty on purpose of effect: overriding it keeps the framework from drawing any outline around
// text editors.
void MyLookAndFeel::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&)
{
}

void MyLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                       bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                       const juce::String& text, const juce::String& shortcutKeyText,
                                       const juce::Drawable* icon, const juce::Colour* textColour)
{
    // The framework draws the item with its tick switched off, and the tick is added afterwards in
    // this look's colours. It has to come second, or the highlight's background would cover it.
    const bool drawsTick = isTicked && ! isSeparator;
    // Passed by address below in place of the caller's text colour, so it must stay alive through
    // that call.
    const auto itemColour = isHighlighted && isTicked ? greyColour900 : themeColour800;

    LookAndFeel_V4::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, false, hasSubMenu, text,
                                       shortcutKeyText, icon, drawsTick ? &itemColour : textColour);
    if (! drawsTick)
        return;

    // Finds the tick's column at the item's left. An area of 200 by 26 shrinks to 198 by 24, then
    // by 5 at each side to 188; 24 / 1.3 is about 18.5, so the column is 18 wide, and insets of
    // 3.6 leave 10.8 for the tick.
    auto r = area.reduced (1);
    r = r.reduced (juce::jmin (5, area.getWidth() / 20), 0);
    const float maxFontHeight = (float) r.getHeight() / 1.3f;
    const auto column = r.withWidth (juce::jmin (r.getWidth(), roundHalfEven (maxFontHeight))).toFloat();

    auto tick = getTickShape (1.0f);
    tick.applyTransform (tick.getTransformToScaleToFit (column.reduced (column.getWidth() / 5.0f, 0.0f), true));
    g.setColour (isHighlighted ? greyColour900 : themeColour800);
    g.fillPath (tick);
}

void MyLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                  int buttonW, int buttonH, juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 3.0f);

    // Halving as floats keeps the arrow centred when the button's width or height is odd.
    const float cx = (float) buttonX + (float) buttonW / 2.0f;
    const float cy = (float) buttonY + (float) buttonH / 2.0f;
    juce::Path arrow;
    arrow.startNewSubPath (cx - 4.0f, cy - 3.0f);
    arrow.lineTo (cx, cy + 3.5f);
    arrow.lineTo (cx + 4.0f, cy - 3.0f);

    // withAlpha replaces the colour's own alpha instead of scaling it, so a translucent arrow
    // colour still comes out at 0.9 or 0.2.
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.strokePath (arrow, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void MyLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // While the text is being edited, and for labels outside a combo box, the framework's drawing
    // applies.
    if (! label.isBeingEdited() && dynamic_cast<juce::ComboBox*> (label.getParentComponent()) != nullptr)
        drawComboBoxLabel (g, label);
    else
        LookAndFeel_V2::drawLabel (g, label);
}

void MyLookAndFeel::drawComboBoxLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    auto font = getLabelFont (label);
    const auto border = getLabelBorderSize (label);
    const int available = label.getWidth() - border.getLeftAndRight();
    // Measured at the font's full height, so this must come before setHeight: the ratio to the
    // available width decides the reduced height.
    const float textWidth = font.getStringWidthFloat (label.getText());
    font.setHeight (fittedComboLabelHeight (font.getHeight(), textWidth, (float) available));

    g.setColour (atAlphaFactor (label.findColour (juce::Label::textColourId), label));
    g.setFont (font);
    // The minimum scale of 1 rules out horizontal squeezing, as the font's height has already been
    // reduced to fit; text still too wide at the floor height is shortened.
    g.drawFittedText (label.getText(),
                      { border.getLeft(), border.getTop(), available, label.getHeight() - border.getTopAndBottom() },
                      label.getJustificationType(), 1, 1.0f);

    g.setColour (atAlphaFactor (label.findColour (juce::Label::outlineColourId), label));
    g.drawRect (label.getLocalBounds());
}

juce::Button* MyLookAndFeel::createSliderButton (juce::Slider&, bool isIncrement)
{
    auto* button = new juce::TextButton (isIncrement ? "+" : "-");
    // Set on the button itself, these take precedence over the look's table. The caller takes
    // ownership of the button.
    button->setColour (juce::TextButton::buttonColourId, greyColour700);
    button->setColour (juce::TextButton::textColourOffId, themeColour800);
    return button;
}

//==============================================================================
void MyLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h, int,
                                                int, const juce::Image*, bool)
{
    drawTitleBar (g, w, h, window.getName(), window.isActiveWindow());
}

// The title is centred over the bar's full width, not over the space between the icons, and is
// shortened with an ellipsis when too long. The two-pixel strip is painted after the fill, which
// would otherwise hide it.
void MyLookAndFeel::drawTitleBar (juce::Graphics& g, int width, int height, const juce::String& title, bool active)
{
    g.setColour (greyColour800);
    g.fillRect (0, 0, width, height);
    g.setColour (themeColour800);
    g.fillRect (0, height - 2, width, 2);

    g.setColour (active ? greyColour200 : greyColour500);
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawText (title, 0, 0, width, height, juce::Justification::centred, true);
}

juce::Button* MyLookAndFeel::createDocumentWindowButton (int buttonType)
{
    for (auto& shape : titleBarButtonShapes())
    {
        if (shape.buttonType != buttonType)
            continue;

        // The thickness of 0.15 is in the same unit square as the segments, so the strokes grow
        // and shrink with the button.
        juce::Path path;
        for (auto& segment : shape.segments)
            path.addLineSegment (segment, 0.15f);

        auto* button = new juce::ShapeButton (shape.name, greyColour600, themeColour800, themeColour600);
        button->setOnColours (greyColour600, themeColour800, themeColour600);
        // The first flag resizes the button to the tiny unit shape, which lasts only until
        // layoutTitleBarButtons() sets its bounds; the second keeps the icon's proportions.
        button->setShape (path, true, true, false);
        return button;
    }
    // An unknown type gives null, and so does a combination of several type flags, since the match
    // is exact.
    return nullptr;
}

void MyLookAndFeel::positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY, int titleBarW,
                                                   int titleBarH, juce::Button* minimiseButton,
                                                   juce::Button* maximiseButton, juce::Button* closeButton, bool)
{
    // The list runs from the right edge inwards, so close comes first. The framework's flag for
    // placing buttons on the left is not read.
    layoutTitleBarButtons ({ titleBarX, titleBarY, titleBarW, titleBarH }, { closeButton, maximiseButton, minimiseButton });
}

// The outline follows the fill because half of its width lies inside the path and would be
// covered. The cache image goes unused, so the background is drawn afresh on each call.
void MyLookAndFeel::drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics& g, const juce::Path& path, juce::Image&)
{
    g.setColour (greyColour800);
    g.fillPath (path);
    g.setColour (greyColour700);
    g.strokePath (path, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
