/*
 * Checks that opening the patch settings page through the main component starts a patch read, and
 * that leaving the page stops one whose batch is still unanswered, with no later re-send or
 * dialog.
 */
#include "settings/Kem27Fixture.h"

#include "app/MainComponent.h"
#include "app/NavigationIds.h"
#include "settings/PatchSettingsPanel.h"

class PatchSettingsPageSwitchTest : public Kem27Fixture
{
};

TEST_F (PatchSettingsPageSwitchTest, OpeningThePageReadsThePatchAndLeavingItEndsTheRead)
{
    connectKem27 (10, 130);
    fillInstrument();
    auto main = std::make_unique<MainComponent>();
    ASSERT_NE (main->patchSettingsPanel, nullptr);

    main->navigate (NavigationIds::patchSettings);
    rig.settle();
    EXPECT_TRUE (main->patchSettingsPanel->isVisible());
    EXPECT_EQ (readSizes(), (std::vector<size_t> { 64, 64, 2, 2 }));
    EXPECT_EQ (valueOf (patch->parameters, 129), firstPatchId + 129 + 7);

    // Opening it again reads again at once; leaving it mid-read stops the read.
    parameters->reads.clear();
    parameters->silentReads = 1000;
    // No rig.advance() lies between the two openings, so only a forced read gets past the 1000 ms
    // limit between reads.
    main->navigate (NavigationIds::patchSettings);
    rig.settle();
    EXPECT_EQ (readSizes(), (std::vector<size_t> { 64 }));
    main->navigate (NavigationIds::about);
    EXPECT_FALSE (patch->busy);
    rig.advance (10000, 50.0);
    EXPECT_EQ (readSizes(), (std::vector<size_t> { 64 })) << "no re-send after the page was left";
    EXPECT_TRUE (dialogs.requests.empty());
}
