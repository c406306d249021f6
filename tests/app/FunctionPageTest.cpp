/*
 * Compares the page table of the user interface with the function table of the core, using the
 * models in the shipped registry. The first two tests check the tables as data: matching names,
 * unique ids, flags and build positions. The last one opens a MainComponent in demo mode for each
 * distinct set of functions and walks its navigation bar, so a row that exists but leads to the
 * wrong page is caught as well.
 */
#include "support/SimulatedCoreFixture.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/FunctionPage.h"
#include "app/MainComponent.h"
#include "app/MainNavigationBar.h"
#include "app/NavigationIds.h"
#include "core/CoreFunction.h"
#include "widgets/GarbledText.h"

/** The two halves of the page table against the registry the application ships. */
class FunctionPageTest : public SimulatedCoreFixture
{
protected:
    void SetUp() override
    {
        loadShipped();
        // With an empty device list the loops over models below would pass without checking
        // anything.
        ASSERT_FALSE (core->deviceList.isEmpty());
    }

    /** One model for each different list of functions in the shipped registry. */
    juce::StringArray modelsWithDistinctFunctions()
    {
        juce::StringArray models, seen;
        for (auto& device : core->deviceList)
        {
            // The joined names serve as the key, so two models count as equal when they list the
            // same functions in the same order. This keeps the slow walk through the pages to one
            // model per list.
            const auto functions = core->getFunctionNamesByDeviceName (device.devicename).joinIntoString (",");
            if (seen.contains (functions))
                continue;
            seen.add (functions);
            models.add (device.devicename);
        }
        return models;
    }

    // Returns a count and not a yes or no, so that expecting 1 catches a missing row (0) as well
    // as a doubled one (2).
    static int pageRowsNamed (const juce::String& functionName)
    {
        int rows = 0;
        for (auto& row : FunctionPage::all())
            rows += row.functionName == functionName ? 1 : 0;
        return rows;
    }
};

TEST_F (FunctionPageTest, EveryShippedFunctionHasOneRowOnEachSide)
{
    std::set<juce::String> shipped;
    for (auto& device : core->deviceList)
        for (auto& name : core->getFunctionNamesByDeviceName (device.devicename))
            shipped.insert (name);
    ASSERT_FALSE (shipped.empty());
    for (auto& name : shipped)
    {
        EXPECT_NE (CoreFunction::find (name), nullptr) << name << " has no controller row";
        EXPECT_EQ (pageRowsNamed (name), 1) << name;
    }

    std::set<juce::String> coreNames;
    // Pointers to members can be compared for equality but have no order, so they cannot go into a
    // std::set like the names. A vector searched with std::count takes its place.
    std::vector<bool CoreController::*> flags;
    for (auto& row : CoreFunction::all())
    {
        EXPECT_TRUE (coreNames.insert (row.functionName).second) << row.functionName << " twice";
        EXPECT_EQ (std::count (flags.begin(), flags.end(), row.flag), 0) << row.functionName << " shares a flag";
        flags.push_back (row.flag);
        EXPECT_EQ (pageRowsNamed (row.functionName), 1) << row.functionName << " has no page row";
    }
    // The reverse direction: a page row may leave its function name empty, as Back does, but a
    // name it does give must exist in the core.
    for (auto& row : FunctionPage::all())
        EXPECT_TRUE (row.functionName.isEmpty() || CoreFunction::find (row.functionName) != nullptr)
            << row.id << " names no core function";
}

TEST_F (FunctionPageTest, IdsAreUniqueAndEveryRowHasACaptionAndAnIcon)
{
    std::set<juce::String> ids;
    std::set<int> buildOrders;
    for (auto& row : FunctionPage::all())
    {
        EXPECT_TRUE (ids.insert (row.id).second) << row.id << " twice";
        EXPECT_TRUE (row.caption.isNotEmpty()) << row.id;
        EXPECT_NE (NavigationIcons::createIcon (row.icon), nullptr) << row.id;
        EXPECT_NE (row.show, nullptr) << row.id;
        // A factory and a build position belong together. Rows without a factory have no positive
        // position, and because several may share that value, just the positive ones are tested
        // for being unique.
        EXPECT_EQ (row.makePage != nullptr, row.buildOrder > 0) << row.id;
        if (row.buildOrder > 0)
        {
            EXPECT_TRUE (buildOrders.insert (row.buildOrder).second) << row.id << " shares its build position";
        }
    }
    EXPECT_EQ (FunctionPage::find (NavigationIds::back)->functionName, juce::String());
    EXPECT_EQ (FunctionPage::find ("unknown_bt_id"), nullptr);
}

TEST_F (FunctionPageTest, EachEntryShowsAPageOfItsOwnInTheDemoOfEveryShippedModel)
{
    std::set<juce::String> shownIds;
    for (auto& model : modelsWithDistinctFunctions())
    {
        ASSERT_TRUE (core->gotoDemoDeviceByName (model)) << model;
        MainComponent m;

        int fixedPages = 0;
        // This has to be counted after the switch to the model, since which rows are present
        // depends on the device the core now holds.
        for (auto& row : FunctionPage::all())
            fixedPages += row.isPresent() && row.makePage != nullptr ? 1 : 0;
        EXPECT_EQ (m.pages.size(), fixedPages) << model;

        std::map<juce::Component*, juce::String> shownBy;
        for (auto* item : m.navigationBar->items)
        {
            const auto id = item->button.getComponentID();
            // Back leaves the window; the preset page is a desktop window of its own, which the
            // screenshot tour opens.
            if (id == NavigationIds::back || id == NavigationIds::preset)
                continue;
            const auto* row = FunctionPage::find (id);
            ASSERT_NE (row, nullptr) << id;
            // Taken before navigating, so that the check further down can tell whether opening
            // this entry added a page.
            const auto pagesBefore = m.pages.size();
            m.navigate (id);
            shownIds.insert (id);

            juce::Array<juce::Component*> visible;
            for (auto* page : m.pages)
                if (page->isVisible())
                    visible.add (page);
            // Stops the test unless exactly one page shows, because the lines below read
            // visible[0].
            ASSERT_EQ (visible.size(), 1) << model << " " << id;
            EXPECT_EQ (GarbledText::findIn (*visible[0]).joinIntoString ("; "), juce::String()) << model << " " << id;
            // emplace does not overwrite: if an earlier entry already showed this same component,
            // second is false and the map still holds that entry's id for the message.
            EXPECT_TRUE (shownBy.emplace (visible[0], id).second)
                << model << ": " << id << " shows the page of " << shownBy[visible[0]];
            // Pages without a factory come with their first opening.
            EXPECT_EQ (m.pages.size(), pagesBefore + (row->makePage == nullptr ? 1 : 0)) << model << " " << id;

            juce::String marked;
            for (auto* entry : m.navigationBar->items)
                if (entry->selected)
                    marked = entry->button.getComponentID();
            // The atrophy entry is the exception: opening it marks the general entry in the bar.
            EXPECT_EQ (marked, id == NavigationIds::atrophy ? juce::String (NavigationIds::general) : id) << model;
        }
        // Dialogs raised while opening demo pages are dropped here so they do not pile up from
        // model to model.
        dialogs.requests.clear();
    }

    // Ids were gathered over all models, so a row passes once any one of them has shown it. The
    // two entries skipped in the walk are excused here too.
    for (auto& row : FunctionPage::all())
        EXPECT_TRUE (juce::String (row.id) == NavigationIds::back || juce::String (row.id) == NavigationIds::preset
                     || shownIds.count (row.id) == 1)
            << row.id << " is shown by no shipped model";
}
