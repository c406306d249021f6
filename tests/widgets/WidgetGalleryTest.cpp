#include "core/CoreController.h"
#include "support/ManualScheduler.h"
#include "widgets/CustomGroupComponent.h"
#include "widgets/CustomizedLinearBar.h"
#include "widgets/CustomProgressBar.h"
#include "widgets/CustomSwitch.h"
#include "widgets/Line.h"
#include "widgets/SegmentedControl.h"
#include "widgets/ThemeColours.h"
#include "widgets/TitleCombobox.h"
#include "widgets/ValueBox.h"
#include "widgets/WaveformDisplay.h"
#include "WidgetTestSupport.h"

// Renders every shared control in its main states into <build>/gallery/*.png, for a look by eye.

using namespace Zandorvik;
using namespace WidgetTestSupport;

namespace
{
/** Samples in rows, each with a caption on its left. */
class Sheet : public juce::Component
{
public:
    void add (const juce::String& caption, std::unique_ptr<juce::Component> sample)
    {
        auto label = std::make_unique<juce::Label> (juce::String(), caption);
        label->setColour (juce::Label::textColourId, greyColour500);
        label->setBounds (margin, y, captionWidth, juce::jmax (20, sample->getHeight()));
        sample->setTopLeftPosition (margin + captionWidth + margin, y);
        addAndMakeVisible (*label);
        addAndMakeVisible (*sample);
        width = juce::jmax (width, sample->getRight() + margin);
        y = juce::jmax (label->getBottom(), sample->getBottom()) + margin;
        setSize (width, y);
        labels.push_back (std::move (label));
        samples.push_back (std::move (sample));
    }

    template <typename T>
    T& last() { return dynamic_cast<T&> (*samples.back()); }

    void paint (juce::Graphics& g) override { g.fillAll (greyColour900); }

private:
    static constexpr int margin = 10, captionWidth = 170;
    int y = margin, width = 0;
    std::vector<std::unique_ptr<juce::Label>> labels;
    std::vector<std::unique_ptr<juce::Component>> samples;
};

template <typename T, typename... Args>
std::unique_ptr<T> sized (int w, int h, Args&&... args)
{
    auto c = std::make_unique<T> (std::forward<Args> (args)...);
    c->setSize (w, h);
    return c;
}

class TitleBarPreview : public juce::Component
{
public:
    TitleBarPreview (MyLookAndFeel& look, bool isActive) : active (isActive)
    {
        for (int type : { juce::DocumentWindow::closeButton, juce::DocumentWindow::maximiseButton,
                          juce::DocumentWindow::minimiseButton })
        {
            buttons.emplace_back (look.createDocumentWindowButton (type));
            addAndMakeVisible (*buttons.back());
        }
        setSize (420, 26);
        MyLookAndFeel::layoutTitleBarButtons (getLocalBounds(), { buttons[0].get(), buttons[1].get(), buttons[2].get() });
    }

    void paint (juce::Graphics& g) override
    {
        MyLookAndFeel::drawTitleBar (g, getWidth(), getHeight(), "Voxmaranth 3.3.4 - Kem 27", active);
    }

private:
    bool active;
    std::vector<std::unique_ptr<juce::Button>> buttons;
};

/** A message box as the look draws it; a real alert window needs a display. */
class AlertPreview : public juce::Component
{
public:
    AlertPreview()
    {
        ok.setButtonText ("OK");
        ok.setLookAndFeel (&buttonLook);
        addAndMakeVisible (ok);
        setSize (360, 150);
        ok.setBounds (140, 105, 80, 28);

        juce::AttributedString text;
        text.append ("Not available in demo\n\n", juce::Font (17.0f, juce::Font::bold), greyColour200);
        text.append ("The librarian is not available in demo mode.", juce::Font (15.0f), greyColour200);
        layout.createLayout (text, 320.0f);
    }

    ~AlertPreview() override { ok.setLookAndFeel (nullptr); }

    void paint (juce::Graphics& g) override
    {
        MyLookAndFeel::drawAlertSurface (g, getWidth(), getHeight(), layout, { 20, 20, 320, 80 });
    }

private:
    struct AlertButtonLook : MyLookAndFeel
    {
        void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool) override
        {
            drawAlertButtonCaption (g, button);
        }
    };

    AlertButtonLook buttonLook;
    juce::TextButton ok;
    juce::TextLayout layout;
};

class PopupMenuPreview : public juce::Component
{
public:
    explicit PopupMenuPreview (MyLookAndFeel& lookToUse) : look (lookToUse) { setSize (200, rowHeight * 6); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (look.findColour (juce::PopupMenu::backgroundColourId));
        struct Row { const char* text; bool separator, active, highlighted, ticked; };
        const Row rows[] {
            { "Plain item", false, true, false, false },   { "Highlighted item", false, true, true, false },
            { "Ticked item", false, true, false, true },   { "Ticked, highlighted", false, true, true, true },
            { "Inactive item", false, false, false, false }, { "", true, true, false, false },
        };
        int y = 0;
        for (auto& row : rows)
        {
            look.drawPopupMenuItem (g, { 0, y, getWidth(), rowHeight }, row.separator, row.active, row.highlighted,
                                    row.ticked, false, row.text, {}, nullptr, nullptr);
            y += rowHeight;
        }
    }

private:
    static constexpr int rowHeight = 24;
    MyLookAndFeel& look;
};

class GalleryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (MyLookAndFeel::getShippedTypeface (false), nullptr) << "no typeface: every text would be blank";
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override { CoreController::deleteInstance(); }

    void save (Sheet& sheet, const juce::String& name)
    {
        const auto image = sheet.createComponentSnapshot (sheet.getLocalBounds(), true, 2.0f);
        auto file = folder.getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out)) << file.getFullPathName();
    }

    DefaultLook defaultLook;
    ManualScheduler clock;
    const juce::File folder = juce::File (VOXMARANTH_BUILD_DIR).getChildFile ("gallery");
};
} // namespace

TEST_F (GalleryTest, ButtonsAndToggles)
{
    Sheet sheet;
    sheet.add ("Text button", sized<juce::TextButton> (120, 28, "Connect"));
    sheet.add ("Text button, hovered", sized<juce::TextButton> (120, 28, "Connect"));
    sheet.last<juce::TextButton>().setState (juce::Button::buttonOver);
    sheet.add ("Text button, pressed", sized<juce::TextButton> (120, 28, "Connect"));
    sheet.last<juce::TextButton>().setState (juce::Button::buttonDown);
    sheet.add ("Text button, disabled", sized<juce::TextButton> (120, 28, "Connect"));
    sheet.last<juce::TextButton>().setEnabled (false);
    sheet.add ("Toggling button, off", sized<juce::TextButton> (120, 23, "Mute"));
    sheet.last<juce::TextButton>().setClickingTogglesState (true);
    sheet.add ("Toggling button, on", sized<juce::TextButton> (120, 23, "Mute"));
    sheet.last<juce::TextButton>().setClickingTogglesState (true);
    sheet.last<juce::TextButton>().setToggleState (true, juce::dontSendNotification);
    sheet.add ("Toggle, off (24 px)", sized<juce::ToggleButton> (200, 24, "Local control"));
    sheet.add ("Toggle, on (24 px)", sized<juce::ToggleButton> (200, 24, "Local control"));
    sheet.last<juce::ToggleButton>().setToggleState (true, juce::dontSendNotification);
    sheet.add ("Toggle, on (16 px)", sized<juce::ToggleButton> (200, 16, "Point 3"));
    sheet.last<juce::ToggleButton>().setToggleState (true, juce::dontSendNotification);
    sheet.add ("Toggle, on, disabled", sized<juce::ToggleButton> (200, 24, "Local control"));
    sheet.last<juce::ToggleButton>().setToggleState (true, juce::dontSendNotification);
    sheet.last<juce::ToggleButton>().setEnabled (false);
    sheet.add ("Switch, off", sized<CustomSwitch> (200, 24));
    sheet.last<CustomSwitch>().setTitle ("MIDI clock out");
    sheet.add ("Switch, on", sized<CustomSwitch> (200, 24));
    sheet.last<CustomSwitch>().setTitle ("MIDI clock out");
    sheet.last<CustomSwitch>().setToggleState (true, juce::dontSendNotification);
    sheet.add ("Switch, long caption", sized<CustomSwitch> (200, 24));
    sheet.last<CustomSwitch>().setTitle ("A caption far too long for its room");
    save (sheet, "buttons");
}

TEST_F (GalleryTest, ListsAndMenus)
{
    Sheet sheet;
    auto combo = [] (const juce::StringArray& items)
    {
        auto box = sized<juce::ComboBox> (120, 26);
        box->addItemList (items, 1);
        box->setSelectedItemIndex (0, juce::dontSendNotification);
        return box;
    };
    sheet.add ("Combo box", combo ({ "Internal", "External" }));
    sheet.add ("Combo box, disabled", combo ({ "Internal", "External" }));
    sheet.last<juce::ComboBox>().setEnabled (false);
    sheet.add ("Combo box, long item", combo ({ "Multi-trigger, last note priority" }));
    sheet.add ("Popup menu items", std::make_unique<PopupMenuPreview> (defaultLook.look));
    sheet.add ("Title list", sized<TitleCombobox> (200, 30, "Clock source:", juce::StringArray { "Internal", "MIDI", "USB" }, true));
    sheet.add ("Title list, left title", sized<TitleCombobox> (200, 30, "Clock source", juce::StringArray { "Internal", "MIDI" }, false));
    sheet.add ("Title list, hovered", sized<TitleCombobox> (200, 30, "Range[Hz]", juce::StringArray { "Low", "High" }, true));
    sheet.last<TitleCombobox>().mouseEnter (mouseAt (sheet.last<TitleCombobox>(), { 5, 5 }));
    sheet.add ("Two lists", sized<TitleCombobox> (290, 30, "Mod source", juce::StringArray { "LFO 1", "LFO 2" },
                                                  juce::StringArray { "Pitch", "Cutoff" }));
    sheet.add ("List and number", sized<TitleCombobox> (290, 30, "Step", juce::StringArray { "Gate", "Tie" }, 0, 64));
    sheet.last<TitleCombobox>().setValue2 (12);
    save (sheet, "lists");
}

TEST_F (GalleryTest, NumberFieldsAndBars)
{
    Sheet sheet;
    sheet.add ("Value box", std::make_unique<ValueBox> ("", 1, 16));
    sheet.add ("Value box, titled", std::make_unique<ValueBox> ("MIDI channel:", 1, 16));
    sheet.last<ValueBox>().setValue (10);
    sheet.add ("Value box, hovered", std::make_unique<ValueBox> ("MIDI channel", 1, 16));
    sheet.last<ValueBox>().mouseEnter (mouseAt (sheet.last<ValueBox>(), { 5, 5 }));
    sheet.add ("Linear bar", sized<CustomizedLinearBar> (330, 30));
    sheet.last<CustomizedLinearBar>().setValue (50);
    sheet.add ("Linear bar, formula", sized<CustomizedLinearBar> (330, 30));
    sheet.last<CustomizedLinearBar>().formula = "return arg1 / 3;";
    sheet.last<CustomizedLinearBar>().setValue (64);
    sheet.add ("Linear bar, disabled", sized<CustomizedLinearBar> (330, 30));
    sheet.last<CustomizedLinearBar>().setValue (20);
    sheet.last<CustomizedLinearBar>().setEnabled (false);
    sheet.add ("Segments, 2", sized<SegmentedControl> (200, 30, juce::StringArray { "Off", "On" }));
    sheet.add ("Segments, 3, second", sized<SegmentedControl> (315, 30, juce::StringArray { "Single", "Multiple", "Librarian" }));
    sheet.last<SegmentedControl>().selectedIndex = 1;
    sheet.add ("Segments, 4, none", sized<SegmentedControl> (300, 30, juce::StringArray { "1", "2", "3", "4" }));
    sheet.last<SegmentedControl>().selectedIndex = -1;
    save (sheet, "fields");
}

TEST_F (GalleryTest, GroupsAndLines)
{
    Sheet sheet;
    sheet.add ("Group", sized<CustomGroupComponent> (400, 110, "Oscillator", false));
    sheet.add ("Group, foldable", sized<CustomGroupComponent> (400, 110, "Envelope", false));
    sheet.last<CustomGroupComponent>().configureAsCollapsibleGroup ([] {});
    sheet.add ("Group, no title", sized<CustomGroupComponent> (400, 110, "", false));
    sheet.add ("Compact group", sized<CustomGroupComponent> (400, 40, "Sub group", true));
    sheet.add ("Line", sized<Line> (400, 1));
    sheet.add ("Line, accent", sized<Line> (400, 2));
    sheet.last<Line>().setColour (Line::lineColourId, themeColour800);
    save (sheet, "groups");
}

TEST_F (GalleryTest, WindowsAndMessages)
{
    Sheet sheet;
    sheet.add ("Title bar, active", std::make_unique<TitleBarPreview> (defaultLook.look, true));
    sheet.add ("Title bar, inactive", std::make_unique<TitleBarPreview> (defaultLook.look, false));
    sheet.add ("Message box", std::make_unique<AlertPreview>());
    save (sheet, "windows");
}

TEST_F (GalleryTest, BusyOverlayAndWaveform)
{
    auto& core = *CoreController::getInstance();
    core.busyProgress = 0.4;
    core.busyText = "Reading patch 52 of 128";

    Sheet sheet;
    sheet.add ("Busy overlay", sized<CustomProgressBar> (600, 400, true));
    sheet.last<CustomProgressBar>().timerCallback();
    sheet.add ("Waveform", sized<WaveformDisplay> (600, 200));
    save (sheet, "overlay");
}
