/*
 * Each test fills a Sheet: it adds a sample, puts it in a state and says which colours the picture
 * must show there. expect() and last() refer to the sample added most recently, so they have to
 * follow its add() and come before the next one. Nothing is drawn until save() takes one snapshot
 * of the sheet, checks the collected expectations and writes the image. Small preview components
 * show window, alert and menu drawing without opening a real window.
 */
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

// Renders every shared control in its main states into <build>/gallery/*.png, for a look by eye,
// and checks that each picture shows the control's colours and its text inside its bounds.

using namespace Zandorvik;
using namespace WidgetTestSupport;

namespace
{
/** Something a sample's picture must show: at least this many pixels of a colour inside an
    area of the sample (its whole bounds when empty). */
struct Expectation
{
    juce::Colour colour;
    // Counted at the sheet's own scale; check() multiplies it for a larger picture.
    int minimumPixels;
    juce::String what;
    // Already in the sheet's coordinates: expect() replaces an empty area by the sample's bounds
    // and adds the sample's position.
    juce::Rectangle<int> area;
};

/** The colour drawn at this opacity over the sheet's background. */
juce::Colour overSheet (juce::Colour colour, float opacity = 1.0f)
{
    // Needed wherever a control is see-through, because the picture holds the mixed colour and not
    // the control's own. An opaque colour at opacity 1 comes back unchanged; at 0.5 it lies
    // halfway to the background.
    return greyColour900.overlaidWith (colour.withMultipliedAlpha (opacity));
}

int countPixels (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    // Each channel may be off by 10, so 200 matches 190 to 210. The soft edges of text mostly fall
    // outside that, which is why the minimum for text is small.
    const auto near = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= 10; };
    int count = 0;
    // Keeps the loops inside the image when an area reaches past its edge.
    const auto clipped = area.getIntersection (image.getBounds());
    for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
        for (int x = clipped.getX(); x < clipped.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            // The three comparisons are joined first, then the whole picks 1 or 0, so a pixel
            // counts once and just when all three channels are near.
            count += near (p.getRed(), colour.getRed()) && near (p.getGreen(), colour.getGreen())
                     && near (p.getBlue(), colour.getBlue()) ? 1 : 0;
        }
    return count;
}

/** Samples in rows, each with a caption on its left. */
class Sheet : public juce::Component
{
public:
    /** The last sample must show this many pixels of a colour inside its bounds, or inside an area of it. */
    void expect (juce::Colour colour, int minimumPixels, const juce::String& what, juce::Rectangle<int> area = {})
    {
        // Needs an earlier add(): back() on an empty list is undefined.
        auto& sample = *samples.back();
        const auto local = area.isEmpty() ? sample.getLocalBounds() : area;
        // The position is read now, so a sample must not be moved or resized after its
        // expectations are stated. Its state may still change, as that is looked at in save().
        expectations.push_back ({ colour, minimumPixels, captions[captions.size() - 1] + ": " + what, local + sample.getPosition() });
    }

    /** Checks every expectation against the sheet's picture, drawn at this scale. */
    void check (const juce::Image& picture, float scale) const
    {
        for (auto& e : expectations)
        {
            // Rounds outwards, so a fractional scale would not cut off a row. At scale 2, an area
            // 17 wide and 17 high becomes 34 by 34.
            const auto scaled = (e.area.toFloat() * scale).getSmallestIntegerContainer();
            const int found = countPixels (picture, scaled, e.colour);
            // Pixels grow with the square of the scale: 150 expected pixels become 600 at scale 2.
            EXPECT_GE (found, (int) ((float) e.minimumPixels * scale * scale))
                << e.what << " (" << e.colour.toDisplayString (false) << ")";
        }
    }

    void add (const juce::String& caption, std::unique_ptr<juce::Component> sample)
    {
        auto label = std::make_unique<juce::Label> (juce::String(), caption);
        label->setColour (juce::Label::textColourId, greyColour500);
        // At least 20 high, so the caption of a sample one pixel high can still be read.
        label->setBounds (margin, y, captionWidth, juce::jmax (20, sample->getHeight()));
        // Samples start at x = 10 + 170 + 10 = 190.
        sample->setTopLeftPosition (margin + captionWidth + margin, y);
        addAndMakeVisible (*label);
        addAndMakeVisible (*sample);
        width = juce::jmax (width, sample->getRight() + margin);
        // The next row starts below the taller of the two: a sample 28 high at y 10 ends at 38,
        // and the next one starts at 48. After the last row, y is the sheet's height with its
        // margin.
        y = juce::jmax (label->getBottom(), sample->getBottom()) + margin;
        setSize (width, y);
        // Moving the pointers leaves the components where they are, so the sheet's child list
        // stays valid.
        labels.push_back (std::move (label));
        samples.push_back (std::move (sample));
        captions.add (caption);
    }

    // The cast is to a reference, so asking for the wrong type throws std::bad_cast instead of
    // giving a null pointer.
    template <typename T>
    T& last() { return dynamic_cast<T&> (*samples.back()); }

    void paint (juce::Graphics& g) override { g.fillAll (greyColour900); }

private:
    static constexpr int margin = 10, captionWidth = 170;
    int y = margin, width = 0;
    // The sheet owns its labels and samples. As members they are destroyed before the Component
    // base, and each takes itself out of its parent as it goes.
    std::vector<std::unique_ptr<juce::Label>> labels;
    std::vector<std::unique_ptr<juce::Component>> samples;
    juce::StringArray captions;
    std::vector<Expectation> expectations;
};

template <typename T, typename... Args>
std::unique_ptr<T> sized (int w, int h, Args&&... args)
{
    auto c = std::make_unique<T> (std::forward<Args> (args)...);
    // Comes after construction, so it overrides a size that the constructor may have set.
    c->setSize (w, h);
    return c;
}

// Shows the title bar without a window: the look makes the buttons and places them, and paint()
// calls its drawing function directly.
class TitleBarPreview : public juce::Component
{
public:
    TitleBarPreview (MyLookAndFeel& look, bool isActive) : active (isActive)
    {
        // The order counts: the layout call below takes the buttons by index, as close, maximise
        // and minimise.
        for (int type : { juce::DocumentWindow::closeButton, juce::DocumentWindow::maximiseButton,
                          juce::DocumentWindow::minimiseButton })
        {
            // The look hands over a new button that the caller has to delete, so it goes straight
            // into a unique_ptr.
            buttons.emplace_back (look.createDocumentWindowButton (type));
            addAndMakeVisible (*buttons.back());
        }
        // Has to come before the layout, which works from the local bounds.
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
        // Centred, as (360 - 80) / 2 = 140. WindowsAndMessages looks for the button in this same
        // rectangle, so the two have to change together.
        ok.setBounds (140, 105, 80, 28);

        juce::AttributedString text;
        text.append ("Not available in demo\n\n", juce::Font (17.0f, juce::Font::bold), greyColour200);
        text.append ("The librarian is not available in demo mode.", juce::Font (15.0f), greyColour200);
        // 320 is the width of the area that paint() draws the layout into; another width would
        // break the lines for the wrong room.
        layout.createLayout (text, 320.0f);
    }

    // The button just points to the look, so the link is cut before either is destroyed.
    ~AlertPreview() override { ok.setLookAndFeel (nullptr); }

    void paint (juce::Graphics& g) override
    {
        MyLookAndFeel::drawAlertSurface (g, getWidth(), getHeight(), layout, { 20, 20, 320, 80 });
    }

private:
    // Swaps the caption's drawing alone; the button's body is still drawn as in MyLookAndFeel.
    struct AlertButtonLook : MyLookAndFeel
    {
        void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool) override
        {
            drawAlertButtonCaption (g, button);
        }
    };

    // Declared before ok, so it is destroyed after the button that uses it.
    AlertButtonLook buttonLook;
    juce::TextButton ok;
    juce::TextLayout layout;
};

class PopupMenuPreview : public juce::Component
{
public:
    // Six rows of 24 make 144 pixels, so the factor has to match the number of rows in paint().
    explicit PopupMenuPreview (MyLookAndFeel& lookToUse) : look (lookToUse) { setSize (200, rowHeight * 6); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (look.findColour (juce::PopupMenu::backgroundColourId));
        struct Row { const char* text; bool separator, active, highlighted, ticked; };
        // ListsAndMenus finds the first four rows by their height, at y 0, 24, 48 and 72, so a new
        // row belongs after them.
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
    // Held by reference, so the look has to outlive the preview. The fixture's look does, as the
    // sheets are local to the tests.
    MyLookAndFeel& look;
};

class GalleryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test's body from running, so a missing typeface is
        // reported once instead of as many missing texts.
        ASSERT_NE (MyLookAndFeel::getShippedTypeface (false), nullptr) << "no typeface: every text would be blank";
        // The tests run side by side and share the folder: whoever creates it, it must be there.
        folder.createDirectory();
        ASSERT_TRUE (folder.isDirectory()) << folder.getFullPathName();
    }

    // Runs after the test's body, when its sheet and the samples on it are already gone, so no
    // sample is left that refers to the controller.
    void TearDown() override { CoreController::deleteInstance(); }

    void save (Sheet& sheet, const juce::String& name)
    {
        constexpr float scale = 2.0f;
        const auto image = sheet.createComponentSnapshot (sheet.getLocalBounds(), true, scale);
        // Failed expectations do not stop the test, so the picture is still written and can be
        // looked at.
        sheet.check (image, scale);
        auto file = folder.getChildFile (name + ".png");
        // A FileOutputStream appends to a file that exists, so without this a second run would add
        // its picture behind the old one.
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
    // A body of 120 by 28 has 3360 pixels; asking for 1500 leaves room for the caption and the
    // corners.
    constexpr int body = 1500, text = 8;
    sheet.add ("Text button", sized<juce::TextButton> (120, 28, "Connect"));
    sheet.expect (themeColour800, body, "body");
    sheet.expect (greyColour200, text, "caption");
    sheet.add ("Text button, hovered", sized<juce::TextButton> (120, 28, "Connect"));
    // Sets the look of a hovered button directly, so no pointer is needed.
    sheet.last<juce::TextButton>().setState (juce::Button::buttonOver);
    sheet.expect (themeColour800.contrasting (0.1f), body, "hovered body");
    sheet.add ("Text button, pressed", sized<juce::TextButton> (120, 28, "Connect"));
    sheet.last<juce::TextButton>().setState (juce::Button::buttonDown);
    sheet.expect (themeColour800.contrasting (0.3f), body, "pressed body");
    sheet.add ("Text button, disabled", sized<juce::TextButton> (120, 28, "Connect"));
    sheet.last<juce::TextButton>().setEnabled (false);
    // At half alpha the sheet shows through, so the expected colour is the mix with its
    // background.
    sheet.expect (overSheet (themeColour800, 0.5f), body, "body at half alpha");
    sheet.add ("Toggling button, off", sized<juce::TextButton> (120, 23, "Mute"));
    sheet.last<juce::TextButton>().setClickingTogglesState (true);
    sheet.expect (greyColour700, body, "body");
    sheet.expect (greyColour200, text, "caption");
    sheet.add ("Toggling button, on", sized<juce::TextButton> (120, 23, "Mute"));
    sheet.last<juce::TextButton>().setClickingTogglesState (true);
    sheet.last<juce::TextButton>().setToggleState (true, juce::dontSendNotification);
    sheet.expect (themeColour800, body, "body");
    sheet.expect (greyColour900, text, "caption");
    sheet.add ("Toggle, off (24 px)", sized<juce::ToggleButton> (200, 24, "Local control"));
    // The box has 17 * 17 = 289 pixels, of which about half must be filled; the smaller one
    // further down has 196 and needs 80.
    sheet.expect (greyColour700, 150, "tick box", { 4, 3, 17, 17 });
    sheet.expect (greyColour400, text, "caption", { 26, 0, 174, 24 });
    sheet.add ("Toggle, on (24 px)", sized<juce::ToggleButton> (200, 24, "Local control"));
    sheet.last<juce::ToggleButton>().setToggleState (true, juce::dontSendNotification);
    sheet.expect (themeColour800, 150, "tick box", { 4, 3, 17, 17 });
    sheet.expect (juce::Colours::white, 5, "tick", { 4, 3, 17, 17 });
    // The caption's area starts at x 26, right of the tick box. Both have the same colour here, so
    // without the area the box alone would meet this.
    sheet.expect (themeColour800, text, "caption", { 26, 0, 174, 24 });
    sheet.add ("Toggle, on (16 px)", sized<juce::ToggleButton> (200, 16, "Point 3"));
    sheet.last<juce::ToggleButton>().setToggleState (true, juce::dontSendNotification);
    sheet.expect (themeColour800, 80, "tick box", { 4, 1, 14, 14 });
    sheet.expect (themeColour800, 5, "caption", { 23, 0, 177, 16 });
    sheet.add ("Toggle, on, disabled", sized<juce::ToggleButton> (200, 24, "Local control"));
    sheet.last<juce::ToggleButton>().setToggleState (true, juce::dontSendNotification);
    sheet.last<juce::ToggleButton>().setEnabled (false);
    // Disabling fades the caption but not the box, so the two need different colours.
    sheet.expect (themeColour800, 150, "tick box at full strength", { 4, 3, 17, 17 });
    sheet.expect (overSheet (themeColour800, 0.5f), text, "caption at half opacity", { 26, 0, 174, 24 });
    sheet.add ("Switch, off", sized<CustomSwitch> (200, 24));
    sheet.last<CustomSwitch>().setTitle ("MIDI clock out");
    sheet.expect (greyColour700, 100, "track");
    sheet.expect (greyColour200, text, "caption");
    sheet.add ("Switch, on", sized<CustomSwitch> (200, 24));
    sheet.last<CustomSwitch>().setTitle ("MIDI clock out");
    sheet.last<CustomSwitch>().setToggleState (true, juce::dontSendNotification);
    sheet.expect (themeColour800, 100, "track");
    sheet.expect (greyColour200, text, "caption");
    sheet.add ("Switch, long caption", sized<CustomSwitch> (200, 24));
    sheet.last<CustomSwitch>().setTitle ("A caption far too long for its room");
    sheet.expect (greyColour200, text, "caption");
    save (sheet, "buttons");
}

TEST_F (GalleryTest, ListsAndMenus)
{
    Sheet sheet;
    auto combo = [] (const juce::StringArray& items)
    {
        auto box = sized<juce::ComboBox> (120, 26);
        // Item IDs start at 1, because a juce::ComboBox keeps 0 for "nothing selected".
        box->addItemList (items, 1);
        box->setSelectedItemIndex (0, juce::dontSendNotification);
        return box;
    };
    constexpr int text = 8;
    const auto& look = defaultLook.look;
    // The arrow is drawn at 0.9 alpha over the list's body, so the mix is what the picture holds.
    const auto arrow = look.findColour (juce::ComboBox::backgroundColourId).overlaidWith (themeColour800.withAlpha (0.9f));
    sheet.add ("Combo box", combo ({ "Internal", "External" }));
    sheet.expect (look.findColour (juce::ComboBox::backgroundColourId), 1500, "body");
    sheet.expect (look.findColour (juce::ComboBox::textColourId), text, "item text");
    sheet.expect (arrow, 3, "arrow");
    sheet.add ("Combo box, disabled", combo ({ "Internal", "External" }));
    sheet.last<juce::ComboBox>().setEnabled (false);
    sheet.expect (look.findColour (juce::ComboBox::backgroundColourId), 1500, "body");
    sheet.add ("Combo box, long item", combo ({ "Multi-trigger, last note priority" }));
    sheet.expect (look.findColour (juce::ComboBox::textColourId), text, "shrunk item text");
    sheet.add ("Popup menu items", std::make_unique<PopupMenuPreview> (defaultLook.look));
    sheet.expect (greyColour800, 1500, "menu background", { 0, 0, 200, 24 });
    sheet.expect (greyColour200, text, "plain item text", { 0, 0, 200, 24 });
    // One row has 200 * 24 = 4800 pixels. Its area keeps the highlighted rows from being mixed up,
    // since two of them share this colour.
    sheet.expect (themeColour800, 3000, "highlighted background", { 0, 24, 200, 24 });
    sheet.expect (greyColour900, text, "highlighted item text", { 0, 24, 200, 24 });
    sheet.expect (themeColour800, text, "ticked item text and tick", { 0, 48, 200, 24 });
    sheet.expect (greyColour900, text, "ticked, highlighted text and tick", { 0, 72, 200, 24 });
    sheet.add ("Title list", sized<TitleCombobox> (200, 30, "Clock source:", juce::StringArray { "Internal", "MIDI", "USB" }, true));
    sheet.expect (greyColour400, text, "title");
    sheet.expect (greyColour800, 1000, "list body");
    sheet.expect (greyColour200, text, "item text");
    sheet.add ("Title list, left title", sized<TitleCombobox> (200, 30, "Clock source", juce::StringArray { "Internal", "MIDI" }, false));
    sheet.expect (greyColour400, text, "title");
    sheet.add ("Title list, hovered", sized<TitleCombobox> (200, 30, "Range[Hz]", juce::StringArray { "Low", "High" }, true));
    // Called by hand with a made-up event, as no real pointer is over the sheet.
    sheet.last<TitleCombobox>().mouseEnter (mouseAt (sheet.last<TitleCombobox>(), { 5, 5 }));
    sheet.expect (themeColour800, 300, "title and outline");
    sheet.add ("Two lists", sized<TitleCombobox> (290, 30, "Mod source", juce::StringArray { "LFO 1", "LFO 2" },
                                                  juce::StringArray { "Pitch", "Cutoff" }));
    sheet.expect (greyColour400, text, "title");
    sheet.expect (greyColour800, 2000, "two list bodies");
    sheet.add ("List and number", sized<TitleCombobox> (290, 30, "Step", juce::StringArray { "Gate", "Tie" }, 0, 64));
    sheet.last<TitleCombobox>().setValue2 (12);
    sheet.expect (greyColour400, text, "title");
    // Twice the usual minimum, because the item and the number are counted together.
    sheet.expect (greyColour200, 2 * text, "item and number text");
    save (sheet, "lists");
}

TEST_F (GalleryTest, NumberFieldsAndBars)
{
    Sheet sheet;
    constexpr int text = 5;
    // Not made with sized(): a ValueBox chooses its own size, 100 or 200 wide depending on its
    // title.
    sheet.add ("Value box", std::make_unique<ValueBox> ("", 1, 16));
    sheet.expect (greyColour800, 300, "body");
    sheet.expect (greyColour200, text, "value");
    sheet.expect (themeColour800, text, "arrows");
    sheet.add ("Value box, titled", std::make_unique<ValueBox> ("MIDI channel:", 1, 16));
    sheet.last<ValueBox>().setValue (10);
    sheet.expect (greyColour400, text, "title");
    sheet.expect (greyColour200, text, "value");
    sheet.add ("Value box, hovered", std::make_unique<ValueBox> ("MIDI channel", 1, 16));
    sheet.last<ValueBox>().mouseEnter (mouseAt (sheet.last<ValueBox>(), { 5, 5 }));
    sheet.expect (greyColour700, 300, "hovered body");
    // Title and value take the same colour when hovered, so one doubled count stands for both.
    sheet.expect (themeColour800, 2 * text, "hovered title and value");
    sheet.add ("Linear bar", sized<CustomizedLinearBar> (330, 30));
    sheet.last<CustomizedLinearBar>().setValue (50);
    sheet.expect (themeColour600, 50, "track");
    sheet.expect (themeColour800, 20, "thumb");
    sheet.expect (greyColour200, text, "value");
    sheet.add ("Linear bar, formula", sized<CustomizedLinearBar> (330, 30));
    sheet.last<CustomizedLinearBar>().formula = "return arg1 / 3;";
    sheet.last<CustomizedLinearBar>().setValue (64);
    sheet.expect (greyColour200, text, "formula's value");
    // Has no expectation, so this one is there to be judged by eye.
    sheet.add ("Linear bar, disabled", sized<CustomizedLinearBar> (330, 30));
    sheet.last<CustomizedLinearBar>().setValue (20);
    sheet.last<CustomizedLinearBar>().setEnabled (false);
    sheet.add ("Segments, 2", sized<SegmentedControl> (200, 30, juce::StringArray { "Off", "On" }));
    sheet.expect (greyColour700, 1500, "body");
    sheet.expect (themeColour800, 800, "selected segment");
    // Each segment is 200 / 2 = 100 wide. The text is looked for 6 pixels inside its edges, which
    // leaves 88 by 18; the second one starts at 106.
    sheet.expect (greyColour900, text, "selected text", { 6, 6, 88, 18 });
    sheet.expect (greyColour400, text, "other text", { 106, 6, 88, 18 });
    sheet.add ("Segments, 3, second", sized<SegmentedControl> (315, 30, juce::StringArray { "Single", "Multiple", "Librarian" }));
    sheet.last<SegmentedControl>().selectedIndex = 1;
    // The second of three segments covers 315 / 3 = 105 pixels from x 105, so its text area starts
    // at 111 and is 93 wide.
    sheet.expect (themeColour800, 800, "selected segment", { 105, 0, 105, 30 });
    sheet.expect (greyColour900, text, "selected text", { 111, 6, 93, 18 });
    sheet.expect (greyColour400, text, "first segment's text", { 0, 0, 105, 30 });
    sheet.add ("Segments, 4, none", sized<SegmentedControl> (300, 30, juce::StringArray { "1", "2", "3", "4" }));
    // An index of -1 selects no segment, so the texts keep the unselected colour.
    sheet.last<SegmentedControl>().selectedIndex = -1;
    sheet.expect (greyColour400, 4, "texts");
    save (sheet, "fields");
}

TEST_F (GalleryTest, GroupsAndLines)
{
    Sheet sheet;
    constexpr int text = 8;
    sheet.add ("Group", sized<CustomGroupComponent> (400, 110, "Oscillator", false));
    sheet.expect (themeColour800, text, "title");
    sheet.expect (juce::Colours::grey, 300, "outline");
    sheet.add ("Group, foldable", sized<CustomGroupComponent> (400, 110, "Envelope", false));
    // The callback does nothing, as the group is drawn here and never folded.
    sheet.last<CustomGroupComponent>().configureAsCollapsibleGroup ([] {});
    sheet.expect (themeColour800, text, "title");
    sheet.add ("Group, no title", sized<CustomGroupComponent> (400, 110, "", false));
    sheet.expect (juce::Colours::grey, 300, "outline");
    sheet.add ("Compact group", sized<CustomGroupComponent> (400, 40, "Sub group", true));
    sheet.expect (greyColour700, text, "title");
    sheet.add ("Line", sized<Line> (400, 1));
    // A line of 400 by 1 has 400 pixels, so 20 may be missing; the one 2 pixels high has 800 and
    // may lack 40.
    sheet.expect (greyColour300, 380, "line");
    sheet.add ("Line, accent", sized<Line> (400, 2));
    sheet.last<Line>().setColour (Line::lineColourId, themeColour800);
    sheet.expect (themeColour800, 760, "line");
    save (sheet, "groups");
}

TEST_F (GalleryTest, WindowsAndMessages)
{
    Sheet sheet;
    constexpr int text = 10;
    sheet.add ("Title bar, active", std::make_unique<TitleBarPreview> (defaultLook.look, true));
    // The bar without its two bottom rows has 420 * 24 = 10080 pixels; the title and the buttons
    // take some of them. The bottom line has 840.
    sheet.expect (greyColour800, 8000, "bar", { 0, 0, 420, 24 });
    sheet.expect (themeColour800, 700, "bottom line", { 0, 24, 420, 2 });
    sheet.expect (greyColour200, text, "title");
    sheet.expect (greyColour600, 10, "buttons", { 340, 0, 80, 26 });
    sheet.add ("Title bar, inactive", std::make_unique<TitleBarPreview> (defaultLook.look, false));
    sheet.expect (greyColour500, text, "title");
    sheet.add ("Message box", std::make_unique<AlertPreview>());
    sheet.expect (greyColour800, 20000, "surface");
    sheet.expect (themeColour800, 300, "top band", { 0, 0, 360, 4 });
    sheet.expect (greyColour700, 300, "outline");
    sheet.expect (greyColour200, 3 * text, "title and text", { 20, 20, 320, 80 });
    sheet.expect (themeColour800, 1000, "button", { 140, 105, 80, 28 });
    // Lies 2 pixels inside the button, so its edge is not counted as caption.
    sheet.expect (greyColour900, 5, "button caption", { 142, 107, 76, 24 });
    save (sheet, "windows");
}

TEST_F (GalleryTest, BusyOverlayAndWaveform)
{
    // The overlay reads the text through a lambda that refers to this controller, so progress and
    // text are set before it is drawn.
    auto& core = *CoreController::getInstance();
    core.busyProgress = 0.4;
    core.busyText = "Reading patch 52 of 128";

    Sheet sheet;
    sheet.add ("Busy overlay", sized<CustomProgressBar> (600, 400, core.busyProgress, [&core] { return core.busyText; }));
    // Called by hand, because no message loop runs inside the test to fire the timer.
    sheet.last<CustomProgressBar>().timerCallback();
    sheet.expect (themeColour600, 300, "progress");
    sheet.expect (greyColour700, 300, "rest of the bar");
    sheet.expect (greyColour200, 10, "title");
    sheet.expect (greyColour400, 10, "status text");
    sheet.add ("Waveform", sized<WaveformDisplay> (600, 200));
    sheet.expect (overSheet (themeColour800, 0.22f), 20, "the sine and saw layers");
    save (sheet, "overlay");
}
