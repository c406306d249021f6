/*
 * Checks the step menu of the type-5 sequencer by walking the juce::PopupMenu it builds, without
 * showing it. One helper reads the menu and its sub-menus; two others reduce that to the titles or
 * the ticked ids a test compares. The tests put values into the model, build the menu for a cell
 * index, hand result ids to applyResult() as a choice would, and read the model's arrays again.
 */
#include "sequencer/SequencerStepMenu05.h"

#include "sequencer/SequencerFixture.h"

namespace
{
struct ShownItem
{
    int id;
    juce::String text;
    bool ticked, enabled;
};

/** The sub-menu titles and, per sub-menu, its items. */
std::vector<std::pair<juce::String, std::vector<ShownItem>>> contents (const juce::PopupMenu& menu)
{
    std::vector<std::pair<juce::String, std::vector<ShownItem>>> shown;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        auto& item = it.getItem();
        std::vector<ShownItem> items;
        // The iterator does not enter sub-menus by itself, so they are walked here; an item
        // without one gets an empty list.
        if (item.subMenu != nullptr)
            for (juce::PopupMenu::MenuItemIterator sub (*item.subMenu); sub.next();)
                items.push_back ({ sub.getItem().itemID, sub.getItem().text, sub.getItem().isTicked, sub.getItem().isEnabled });
        // Non-fatal on purpose: gtest's ASSERT macros return void and do not compile in a function
        // with a result.
        EXPECT_TRUE (item.isEnabled) << item.text;
        shown.push_back ({ item.text, items });
    }
    return shown;
}

juce::StringArray titles (const juce::PopupMenu& menu)
{
    juce::StringArray texts;
    for (auto& [title, items] : contents (menu))
        texts.add (title);
    return texts;
}

std::vector<int> tickedIds (const juce::PopupMenu& menu)
{
    std::vector<int> ids;
    for (auto& [title, items] : contents (menu))
        for (auto& item : items)
        {
            EXPECT_TRUE (item.enabled) << item.text;
            if (item.ticked)
                ids.push_back (item.id);
        }
    return ids;
}
} // namespace

class SequencerStepMenu05Test : public SequencerFixture
{
};

TEST_F (SequencerStepMenu05Test, CellsOfTheAccentRowHaveNoMenu)
{
    EXPECT_EQ (SequencerStepMenu05::cellIndexOf (0, 3), -1);
    // A row holds 64 cells and steps count from 1: 2 * 64 + 3 - 1 = 130, and 11 * 64 + 64 - 1 =
    // 767.
    EXPECT_EQ (SequencerStepMenu05::cellIndexOf (2, 3), 130);
    EXPECT_EQ (SequencerStepMenu05::cellIndexOf (11, 64), 767);
}

TEST_F (SequencerStepMenu05Test, TheMenuShowsTheStepAndItsChoicesWriteIt)
{
    auto& model = connectType (5).sequencerData05;
    const int index = SequencerStepMenu05::cellIndexOf (3, 7);
    model.probabilities.set (index, 1);
    model.repeatCounts.set (index, 2);

    auto menu = SequencerStepMenu05::build (index);
    EXPECT_EQ (titles (menu), juce::StringArray ({ "Probabilty:On", "Flam:Off", "Repeat:Off", "RepeatCount:4" }));
    // Count ids start at 9, so the stored count 2 ticks 9 + 2 = 11, whose text is 4.
    EXPECT_EQ (tickedIds (menu), (std::vector<int> { 4, 5, 7, 11 }));
    auto items = contents (menu);
    ASSERT_EQ (items.size(), 4u);
    EXPECT_EQ (items[3].second.size(), 4u);
    EXPECT_EQ (items[3].second[3].text, "8");

    // Result 8 switches Repeat on and 7 switches it off again, so the titles below show Off.
    const struct
    {
        int result;
        juce::Array<int>* array;
        int value;
    } cases[] = { { 3, &model.probabilities, 0 }, { 6, &model.flams, 1 },        { 8, &model.repeats, 1 },
                  { 7, &model.repeats, 0 },        { 12, &model.repeatCounts, 3 }, { 9, &model.repeatCounts, 0 } };
    for (const auto& c : cases)
    {
        EXPECT_TRUE (SequencerStepMenu05::applyResult (index, c.result)) << c.result;
        EXPECT_EQ (c.array->getUnchecked (index), c.value) << c.result;
    }
    EXPECT_EQ (titles (SequencerStepMenu05::build (index)),
               juce::StringArray ({ "Probabilty:Off", "Flam:On", "Repeat:Off", "RepeatCount:1" }));

    // a dismissed menu and unknown results change nothing
    const auto before = model.probabilities;
    // JUCE returns 0 for a dismissed menu; 2 and 13 lie just outside the ids 3 to 12.
    for (int result : { 0, 2, 13 })
        EXPECT_FALSE (SequencerStepMenu05::applyResult (index, result));
    EXPECT_FALSE (SequencerStepMenu05::applyResult (5000, 4));
    EXPECT_EQ (model.probabilities, before);

    // 9 is past the four choices: the title ends at its colon and no count item is ticked.
    model.repeatCounts.set (index, 9);
    EXPECT_EQ (titles (SequencerStepMenu05::build (index))[3], "RepeatCount:");
    EXPECT_EQ (tickedIds (SequencerStepMenu05::build (index)), (std::vector<int> { 3, 6, 7 }));
}

TEST_F (SequencerStepMenu05Test, WithoutAControllerTheMenuShowsOffAndWritesNothing)
{
    connectType (5);
    core->sequencerController.reset();
    // With no model to read, each group shows its value 0.
    EXPECT_EQ (titles (SequencerStepMenu05::build (70)),
               juce::StringArray ({ "Probabilty:Off", "Flam:Off", "Repeat:Off", "RepeatCount:1" }));
    EXPECT_FALSE (SequencerStepMenu05::applyResult (70, 4));
}
