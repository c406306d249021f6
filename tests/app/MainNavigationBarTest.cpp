/*
 * Checks the navigation bar and its icons. The fixture turns a list of function names into flags
 * on a fresh core and builds a bar from them, and the tests then compare entries, captions,
 * marking, collapsing and clicks. Icons are tested without the bar, by drawing small SVG squares
 * into an image and reading back a pixel.
 */
#include <gtest/gtest.h>

#include "MouseEvents.h"
#include "app/MainNavigationBar.h"
#include "app/NavigationIcons.h"
#include "core/CoreController.h"
#include "support/SimulatedMidiRig.h"
#include "widgets/ThemeColours.h"

namespace
{
/** The flags of a device listing these functions, on a fresh singleton core. */
class NavigationBarTest : public ::testing::Test
{
protected:
    // The core is a singleton, so leaving it would carry its flags into later tests. The bars are
    // locals of the test bodies and are gone by now.
    void TearDown() override { CoreController::deleteInstance(); }

    // Replaces the singleton first, so a bar from an earlier call must no longer be in use; in the
    // loop below it ends with each round. The flags have to be set before the bar is made, as its
    // entries are chosen from them.
    std::unique_ptr<MainNavigationBar> barFor (const juce::StringArray& functions)
    {
        CoreController::deleteInstance();
        auto& core = *CoreController::getInstance();
        const std::pair<const char*, bool CoreController::*> flags[] = {
            { "General", &CoreController::hasGeneral }, { "PatchSettings", &CoreController::hasPatchSettings },
            { "PolyChain", &CoreController::hasPolychain }, { "Sequencer", &CoreController::hasSequencer },
            { "Preset", &CoreController::hasPreset }, { "Calibration", &CoreController::hasCalibration },
            { "Update", &CoreController::hasUpdate }, { "Sample", &CoreController::hasSample },
            { "Atrophy", &CoreController::hasAtrophy }, { "Librarian", &CoreController::hasLibrarian },
            { "Librarian_YF35", &CoreController::hasLibrarianYF35 }, { "Wavetable", &CoreController::hasWavetable },
            { "WavePreset", &CoreController::hasWavePreset },
        };
        // Writes false as well as true, so the result does not depend on the core's defaults. A
        // name missing from the table is ignored without a message, so a misspelt function shows
        // up as a missing entry.
        for (auto& [name, flag] : flags)
            core.*flag = functions.contains (name);
        return std::make_unique<MainNavigationBar>();
    }

    static juce::StringArray ids (const MainNavigationBar& bar)
    {
        juce::StringArray result;
        for (auto* item : bar.items)
            result.add (item->button.getComponentID());
        return result;
    }

    static juce::StringArray captions (const MainNavigationBar& bar)
    {
        juce::StringArray result;
        for (auto* item : bar.items)
            result.add (item->caption.getText());
        return result;
    }
};

// Draws at the origin into a transparent image of the same 70 x 70 as filledSquare. The centre
// lies far from any edge, so its pixel has the plain fill colour with no smoothing mixed in.
juce::Colour centreColour (const juce::Drawable& drawable)
{
    juce::Image image (juce::Image::ARGB, 70, 70, true);
    juce::Graphics g (image);
    drawable.draw (g, 1.0f);
    return image.getPixelAt (35, 35);
}

// The colour text goes in unchanged, upper or lower case, and the recolouring test depends on
// that.
juce::String filledSquare (const char* colour)
{
    return juce::String ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"70\" height=\"70\" viewBox=\"0 0 70 70\">"
                         "<rect x=\"0\" y=\"0\" width=\"70\" height=\"70\" fill=\"") + colour + "\"/></svg>";
}
} // namespace

TEST_F (NavigationBarTest, EntriesPerModelFollowTheBarsOrder)
{
    struct Case { juce::StringArray functions; juce::StringArray ids; juce::StringArray captions; };
    // Functions are listed out of order on purpose to show that the bar follows an order of its
    // own. Two pairs share a caption, Librarian and Preset, so ids are compared too. About and
    // Back appear even for a device with no functions; the full list of 13 gives 15 entries.
    const Case cases[] = {
        { { "General" }, { "general_bt_id", "about_bt_id", "back_bt_id" }, { "General", "About", "Back" } },
        { { "Librarian_YF35", "Librarian" }, { "librarian_bt_id", "librarian_yf35_bt_id", "about_bt_id", "back_bt_id" },
          { "Librarian", "Librarian", "About", "Back" } },
        { { "WavePreset", "Preset" }, { "preset_bt_id", "wave_preset_bt_id", "about_bt_id", "back_bt_id" },
          { "Preset", "Preset", "About", "Back" } },
        { { "PatchSettings" }, { "patch_settings_bt_id", "about_bt_id", "back_bt_id" }, { "Patch", "About", "Back" } },
        { {}, { "about_bt_id", "back_bt_id" }, { "About", "Back" } },
        { { "Update", "WavePreset", "Wavetable", "Librarian_YF35", "Librarian", "Sample", "PolyChain", "PatchSettings",
            "Preset", "Sequencer", "General", "Calibration", "Atrophy" },
          { "general_bt_id", "sequencer_bt_id", "preset_bt_id", "patch_settings_bt_id", "polychain_bt_id", "sample_bt_id",
            "librarian_bt_id", "librarian_yf35_bt_id", "wavetable_bt_id", "wave_preset_bt_id", "atrophy_bt_id",
            "calibration_bt_id", "update_bt_id", "about_bt_id", "back_bt_id" },
          { "General", "Sequencer", "Preset", "Patch", "PolyChain", "Sample", "Librarian", "Librarian", "Wavetable",
            "Preset", "Atrophy", "Calibration", "Update", "About", "Back" } },
    };
    for (auto& c : cases)
    {
        auto bar = barFor (c.functions);
        EXPECT_EQ (ids (*bar), c.ids) << c.functions.joinIntoString (",");
        EXPECT_EQ (captions (*bar), c.captions);
        // Absent entries must not be hidden children either, so the child count has to equal the
        // number of ids.
        EXPECT_EQ (bar->getNumChildComponents(), c.ids.size()) << "absent entries are not children";
        for (auto* item : bar->items)
            EXPECT_NE (item->button.getNormalImage(), nullptr) << item->button.getComponentID() << " has its icon";
    }
}

TEST_F (NavigationBarTest, SelectionAndCollapsedForm)
{
    auto bar = barFor ({ "General", "Sample" });
    bar->setBounds (0, 0, 160, 600);
    bar->resetAllButtons ("sample_bt_id");
    EXPECT_FALSE (bar->items[0]->selected);
    EXPECT_TRUE (bar->items[1]->selected);
    EXPECT_EQ (bar->items[1]->backgroundColour, Zandorvik::themeColour800);

    // This device has no wavetable entry. An id the bar does not hold clears the old mark and sets
    // none.
    bar->resetAllButtons ("wavetable_bt_id");
    for (auto* item : bar->items)
    {
        EXPECT_FALSE (item->selected);
        EXPECT_EQ (item->backgroundColour, Zandorvik::greyColour900);
    }

    // The first entry runs from 5 to 45, and another 5 px puts the second at 50.
    EXPECT_EQ (bar->items[1]->getY(), 50) << "40 px entries with 5 px above each";
    bar->setCollapsed (true);
    for (auto* item : bar->items)
    {
        EXPECT_FALSE (item->caption.isVisible());
        // Collapsed, an entry is reduced to its 40 px icon button, and expanding brings the
        // caption back.
        EXPECT_EQ (item->button.getWidth(), 40);
    }
    bar->setCollapsed (false);
    EXPECT_TRUE (bar->items[0]->caption.isVisible());
}

// A click beside the icon, on the caption, reaches the listener at once, as one on the icon does.
TEST_F (NavigationBarTest, AClickOnAnEntryBesideItsButtonIsHeardAtOnce)
{
    struct Heard : juce::Button::Listener
    {
        void buttonClicked (juce::Button* b) override { ids.add (b->getComponentID()); }
        juce::StringArray ids;
    } heard;
    auto bar = barFor ({ "General", "Sample" });
    bar->setBounds (0, 0, 160, 600);
    bar->setButtonListener (&heard);
    auto& entry = *bar->items[1];
    // The middle of the caption is a point beside the icon button, and the event goes to the entry
    // itself, so the entry has to pass the click on.
    entry.mouseUp (mouseEventAt (entry, entry.caption.getBounds().getCentre()));
    // Checked before any message runs. JUCE's triggerClick posts its click for later, so using it
    // would leave this list empty here, and using it in addition would show up as a second id
    // below.
    EXPECT_EQ (heard.ids, juce::StringArray ("sample_bt_id")) << "heard at once";
    SimulatedMidiRig::runPendingMessages();
    EXPECT_EQ (heard.ids, juce::StringArray ("sample_bt_id")) << "heard once, with no posted click after it";
}

TEST (NavigationIcons, OnlyTheStoredDarkColoursAreRecoloured)
{
    struct Case { const char* stored; juce::Colour shown; };
    // The match is on the text in the file, including upper and lower case: #3D3D3D is replaced,
    // while #3d3d3d names the same colour and keeps it.
    const Case cases[] = {
        { "#333333", Zandorvik::themeColour800 },
        { "#3D3D3D", Zandorvik::themeColour800 },
        { "#3d3d3d", juce::Colour (0xFF3D3D3Du) },
        { "#112233", juce::Colour (0xFF112233u) },
    };
    for (auto& c : cases)
    {
        const auto svg = filledSquare (c.stored);
        // The size is the number of UTF-8 bytes, and the pointer belongs to svg, which therefore
        // has to stay alive during the call.
        auto drawable = NavigationIcons::createThemedSVG (svg.toRawUTF8(), (int) svg.getNumBytesAsUTF8());
        ASSERT_NE (drawable, nullptr) << c.stored;
        EXPECT_EQ (centreColour (*drawable), c.shown) << c.stored;
    }
    const juce::String broken ("not an svg");
    // Text that does not parse and a null pointer with size 0 both give no drawable, so callers
    // have to expect null.
    EXPECT_EQ (NavigationIcons::createThemedSVG (broken.toRawUTF8(), (int) broken.length()), nullptr);
    EXPECT_EQ (NavigationIcons::createThemedSVG (nullptr, 0), nullptr);
}
