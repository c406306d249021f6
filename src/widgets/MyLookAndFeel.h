#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The application's look: dark grey surfaces, light grey text, amber accents and the
    typeface shipped with the application.

    Stateless: any number of instances draw alike. Text uses the shipped typeface only
    where this look is the desktop's default look-and-feel, since the framework resolves
    every font through the default look.
*/
class MyLookAndFeel : public juce::LookAndFeel_V4
{
public:
    MyLookAndFeel();
    ~MyLookAndFeel() override;

    /** A window's repaint draws through a WindowRenderer, which keeps its image. */
    std::unique_ptr<juce::LowLevelGraphicsContext> createGraphicsContext (const juce::Image& imageToRenderOn, juce::Point<int> origin,
                                                                          const juce::RectangleList<int>& initialClip) override;

    //==============================================================================
    /** The shipped typeface, regular or bold; null when its data could not be read. */
    static juce::Typeface::Ptr getShippedTypeface (bool bold);

    /** The colour with its alpha halved (rounded half to even) when the component or a parent is disabled. */
    static juce::Colour atAlphaFactor (juce::Colour colour, const juce::Component& component);

    /** A button's body: its bounds reduced by 2 on every side. */
    static juce::Rectangle<float> buttonBody (juce::Rectangle<int> localBounds);
    /** 2 for a body lower than 20 px, else 4. */
    static float buttonCornerRadius (float bodyHeight);

    struct ToggleLayout
    {
        float fontSize;
        juce::Rectangle<float> tickBox;
        juce::Rectangle<int> caption;
    };
    /** Where a toggle button of this size puts its tick box and its caption. */
    static ToggleLayout toggleLayout (int width, int height);

    /** The font height of a combo box's own label: shrunk to fit the width, never below 9. */
    static float fittedComboLabelHeight (float fontHeight, float textWidth, float availableWidth);

    /** Places 16 x 16 title-bar buttons at the right end of a title bar, the first given
        rightmost; absent (null) buttons leave no gap. */
    static void layoutTitleBarButtons (juce::Rectangle<int> titleBar, std::initializer_list<juce::Component*> rightToLeft);

    /** The title bar's surface: grey, an amber bottom line and the centred bold title. */
    static void drawTitleBar (juce::Graphics& g, int width, int height, const juce::String& title, bool active);

    /** A message box's surface and its text. */
    static void drawAlertSurface (juce::Graphics& g, int width, int height,
                                  const juce::TextLayout& textLayout, juce::Rectangle<int> textArea);

    /** The caption of a button inside a message box. */
    void drawAlertButtonCaption (juce::Graphics& g, juce::TextButton& button);

    //==============================================================================
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool enabled, bool highlighted, bool down) override;
    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType icon,
                                          int numButtons, juce::Component* associatedComponent) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool down, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Button* createSliderButton (juce::Slider&, bool isIncrement) override;
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int w, int h, int titleSpaceX,
                                     int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;
    juce::Button* createDocumentWindowButton (int buttonType) override;
    void positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY, int titleBarW,
                                        int titleBarH, juce::Button* minimiseButton, juce::Button* maximiseButton,
                                        juce::Button* closeButton, bool positionTitleBarButtonsOnLeft) override;
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&) override;

private:
    void drawComboBoxLabel (juce::Graphics&, juce::Label&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyLookAndFeel)
};
