/*
 * Builds the patch settings page for models in demo mode or connected, and checks its rows,
 * scrolling and buttons. The page shows the rows of the core's patchSettingsController with a
 * title row in front, so the tests choose a model before they build the panel. For the KEM27
 * models a store bar below the scrolling rows holds the save and reload buttons, which act on that
 * same controller.
 */
#include "settings/PatchSettingsPanel.h"

#include "settings/Kem27Fixture.h"
#include "settings/SettingRow.h"

using Bytes = juce::Array<juce::uint8>;

class PatchSettingsPanelTest : public Kem27Fixture
{
protected:
    /** The sum of (row height + 4) over the rows. */
    static int stackedHeight (PatchSettingsPanel& page)
    {
        int d = 0;
        for (auto* row : page.getRows())
            d += row->getHeight() + 4;
        return d;
    }
};

TEST_F (PatchSettingsPanelTest, AKem27PageStacksTheTableRowsAboveItsStoreBar)
{
    writeKem27 (3, 5);
    ASSERT_TRUE (core->gotoDemoDeviceByName ("Kem 27"));
    auto& controller = *core->patchSettingsController;
    ASSERT_TRUE (controller.loaded);
    ASSERT_GT (controller.rows.size(), 0);

    PatchSettingsPanel page;
    ASSERT_EQ (page.getRows().size(), 1 + controller.rows.size());
    EXPECT_EQ (page.getRows()[0]->getWidth(), 800) << "the title row is stretched to the column";
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 0, 800, 600));
    EXPECT_EQ (page.getViewport().getBounds(), juce::Rectangle<int> (0, 0, 800, 544));
    EXPECT_TRUE (page.getViewport().isVerticalScrollBarShown());
    EXPECT_FALSE (page.getViewport().isHorizontalScrollBarShown());

    ASSERT_TRUE (page.showsStoreBar());
    EXPECT_EQ (page.getStoreBar().getParentComponent(), &page);
    // The bar takes the lowest 56 px and leaves 600 - 56 = 544 for the viewport. The buttons are
    // placed from the right with gaps of 10: 800 - 10 - 100 = 690, then 690 - 10 - 100 = 580. (56
    // - 34) / 2 = 11 centres them vertically.
    EXPECT_EQ (page.getStoreBar().getBounds(), juce::Rectangle<int> (0, 544, 800, 56));
    EXPECT_EQ (page.getSaveButton().getBounds(), juce::Rectangle<int> (690, 11, 100, 34));
    EXPECT_EQ (page.getReloadButton().getBounds(), juce::Rectangle<int> (580, 11, 100, 34));
    EXPECT_EQ (page.getSaveButton().getTooltip(), "Write the current patch changes permanently to the device");
    EXPECT_EQ (page.getReloadButton().getTooltip(), "Re-read the current patch parameters from the device");
    EXPECT_EQ (page.getContent().getHeight(), stackedHeight (page) + 20);

    // y carries the bottom of the row before, so a row may touch that one but not overlap it.
    int y = 0;
    for (auto* row : page.getRows())
    {
        EXPECT_EQ (row->getX(), (800 - row->getWidth()) / 2);
        EXPECT_GE (row->getY(), y);
        y = row->getBottom();
    }

    // Reading and saving are refused in demo mode, each with its reason.
    page.getReloadButton().onClick();
    ASSERT_EQ (dialogTitles(), juce::StringArray { "Not available in demo" });
    EXPECT_EQ (dialogs.requests[0].text,
               "Reloading patch parameters needs a connected Kem 27. Connect the device to use this feature.");
    page.getSaveButton().onClick();
    ASSERT_EQ (dialogs.requests.size(), 2u);
    EXPECT_EQ (dialogs.requests[1].title, "Not available in demo");
    EXPECT_EQ (dialogs.requests[1].text, "Saving the patch needs a connected Kem 27. Connect the device to use this feature.");
}

TEST_F (PatchSettingsPanelTest, NoRowLiesBeneathTheStoreBarAtAnyScroll)
{
    // The shipped table: more rows than the page shows at once.
    loadShipped();
    ASSERT_TRUE (core->gotoDemoDeviceByName ("Kem 27"));
    PatchSettingsPanel page;
    auto& view = page.getViewport();
    // The largest scroll offset is the content height less the visible height. At 0 or below
    // nothing would scroll, and the loop would prove nothing.
    const int end = page.getContent().getHeight() - view.getMaximumVisibleHeight();
    ASSERT_GT (end, 0) << "the rows scroll";
    for (int y : { 0, end / 2, end })
    {
        view.setViewPosition (0, y);
        for (auto* row : page.getRows())
        {
            // Row bounds are relative to the scrolled content and the bar's to the page, so the
            // row is converted first. It is then cut to the viewport, because a row scrolled out
            // of view may lie at the bar's place without being drawn there.
            const auto shown = page.getLocalArea (row->getParentComponent(), row->getBounds()).getIntersection (view.getBounds());
            EXPECT_FALSE (shown.intersects (page.getStoreBar().getBounds())) << "scrolled to " << y << ", row at " << row->getY();
        }
    }
    // Scrolled to its end, the last row stands whole above the bar.
    const auto* last = page.getRows().getLast();
    EXPECT_LE (page.getLocalArea (last->getParentComponent(), last->getBounds()).getBottom(), page.getStoreBar().getY());
}

// A card's rows, sub-groups too, lie inside its border (drawn 11 px inside the frame, 1 px wide),
// so that none covers it.
TEST_F (PatchSettingsPanelTest, EveryCardKeepsItsRowsInsideItsBorder)
{
    loadShipped();
    for (const char* model : { "Kem 27", "QV-Lo 27", "QV-Lo 27 Desktop" })
    {
        SCOPED_TRACE (model);
        ASSERT_TRUE (core->gotoDemoDeviceByName (model));
        PatchSettingsPanel page;
        int subGroups = 0;
        for (auto* row : page.getRows())
        {
            // 36 is a card with a frame, 37 a sub-group inside one. A card that is hidden or has
            // no width offers no layout to compare.
            if (row->controlType != 36 || ! row->isVisible() || row->getWidth() == 0)
                continue;
            const auto inside = row->groupFrame->getBounds().reduced (12);
            for (auto* child : row->ownedComponents)
            {
                subGroups += dynamic_cast<SettingRow*> (child)->controlType == 37 ? 1 : 0;
                EXPECT_TRUE (inside.contains (child->getBounds()))
                    << row->groupFrame->title << ": " << child->getBounds().toString() << " outside " << inside.toString();
            }
        }
        // Without this, a model whose cards hold no sub-group would pass unchecked.
        EXPECT_GT (subGroups, 0);
    }
}

TEST_F (PatchSettingsPanelTest, OtherModelsHaveNoStoreBar)
{
    temp.write ("Devices/alpha/patch.csv", parameterTable (5, firstPatchId));
    writeModel ("alpha", R"({"devices":[{"devicename":"Alpha","protocol":3,"modelid":["00","01","20"]}],
                            "functions":[{"name":"PatchSettings","type":0,"patchsettingspath":"patch.csv"}]})");
    load();
    ASSERT_TRUE (core->gotoDemoDeviceByName ("Alpha"));

    PatchSettingsPanel page;
    EXPECT_FALSE (page.showsStoreBar());
    // The bar exists as an object here too, but without a parent it is not shown.
    EXPECT_EQ (page.getStoreBar().getParentComponent(), nullptr);
    EXPECT_EQ (page.getRows().size(), 1 + core->patchSettingsController->rows.size());
    EXPECT_EQ (page.getContent().getHeight(), stackedHeight (page) + 20);
}

TEST_F (PatchSettingsPanelTest, AMissingTableLeavesTheTitleRowOnly)
{
    writeKem27 (3, 5);
    // The table is removed after the model was written, so the model still names a file that
    // cannot be read. The result is a page with its title row and no parameters, and the model
    // still opens.
    temp.file ("Devices/kem27/patch.csv").deleteFile();
    ASSERT_TRUE (core->gotoDemoDeviceByName ("Kem 27"));
    PatchSettingsPanel page;
    EXPECT_EQ (page.getRows().size(), 1);
    EXPECT_TRUE (core->patchSettingsController->parameters.isEmpty());
}

TEST_F (PatchSettingsPanelTest, TheButtonsSaveAndReloadTheConnectedPatch)
{
    connectKem27 (10, 3);
    fillInstrument();
    parameters->setCurrentPatch (5, 2);
    PatchSettingsPanel page;

    rig.advance (2000, 50.0);
    // The reload comes first because the save needs the patch and bank that its closing query
    // brings back: { 3, 2 } is the three parameters, then that query.
    page.getReloadButton().onClick();
    rig.settle();
    EXPECT_EQ (readSizes(), (std::vector<size_t> { 3, 2 }));
    EXPECT_EQ (valueOf (patch->parameters, 0), firstPatchId + 7);

    synth->received.clear();
    page.getSaveButton().onClick();
    rig.settle();
    ASSERT_EQ (synth->received.size(), 1u);
    // Patch 5 in bank 2 appears as 05 06 00, the bank with 4 added.
    const Bytes expected { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x3E, 0x7F, 0x50, 0x0A, 0x00, 0x08, 0x00, 0x05, 0x06, 0x00, 0x00, 0xF7 };
    EXPECT_EQ (Bytes (synth->received[0].getRawData(), synth->received[0].getRawDataSize()), expected);
    EXPECT_TRUE (dialogs.requests.empty());
}
