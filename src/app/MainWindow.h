#pragma once

#include "app/VoxmaranthApplication.h"
#include "widgets/WindowSizeHints.h"

class MainComponent;

/** The device window: MainComponent with two extra title-bar buttons (navigation toggle and
    vertical maximise), filling the display and locking its size on the content's request. */
class VoxmaranthApplication::MainWindow : public juce::DocumentWindow
{
public:
    explicit MainWindow (const juce::String& title);
    ~MainWindow() override;

    /** Takes the content and builds the title-bar buttons around it. */
    void setContent (std::unique_ptr<MainComponent> newContent);

    /** True: cover the user area of the window's display; false: back to the bounds before. */
    void fillDisplay (bool fill);
    void setSizeLocked (bool locked);
    void toggleVerticalMaximise();

    /** The display whose total area overlaps the window most; the later one on a tie. */
    static int chooseDisplayIndex (const juce::Array<juce::Rectangle<int>>& displayAreas, juce::Rectangle<int> window);

    void resized() override;
    void closeButtonPressed() override;
    void maximiseButtonPressed() override;

    WelcomeWindow* owner = nullptr;
    juce::Rectangle<int> fillRestoreBounds;
    juce::Rectangle<int> verticalRestoreBounds;
    int minimumWidth = 0, minimumHeight = 0;
    bool sizeLocked = false;
    bool verticallyMaximised = false;
    std::unique_ptr<MainComponent> content;
    std::unique_ptr<juce::DrawableButton> navToggle;
    std::unique_ptr<juce::DrawableButton> verticalMaximise;

private:
    juce::Rectangle<int> userAreaOfChosenDisplay() const;

    WindowSizeHints sizeHints { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
