/*
 * Checks the lookup tables behind step editing: codes and captions, level buttons per row, the
 * editor's rows and the step menu. The codes stored in a step differ from captions, button
 * positions and menu ids, so most tests run through cases that pair these numbers. Lookups are
 * also given values outside their range, where they answer with a neutral result such as 0, -1, an
 * empty caption or null. Only the last test writes, into arrays that it owns itself.
 */
#include <gtest/gtest.h>

#include "sequencer/StepCodes.h"
#include "sequencer/StepEditorLayout.h"
#include "sequencer/StepLevels.h"
#include "sequencer/StepMenuTable.h"

namespace
{
// Searches by caption so that the cases need not fix item ids; 0 means not found, as ids begin at
// 1.
int itemOfCaption (const juce::String& caption)
{
    for (int id = 1; id <= StepCodes::quanItemCount; ++id)
        if (StepCodes::quanCaption (id) == caption)
            return id;
    return 0;
}
} // namespace

TEST (StepEditorTables, QuanItemsAndCodesMapBothWays)
{
    // A negative value is its size with the top bit set, not two's complement: -23 is 128 + 23 =
    // 151 = 0x97, and -5 is 133. Zero and positive values are stored as they are.
    const struct
    {
        const char* caption;
        int code;
    } cases[] = { { "-23", 0x97 }, { "-12", 140 }, { "-5", 133 }, { "-1", 0x81 }, { "0", 0 }, { "1", 1 }, { "7", 7 }, { "23", 23 } };
    for (const auto& c : cases)
    {
        const int item = itemOfCaption (c.caption);
        ASSERT_GT (item, 0) << c.caption;
        EXPECT_EQ (StepCodes::quanCodeOfItem (item), c.code) << c.caption;
        EXPECT_EQ (StepCodes::quanCaption (StepCodes::quanItemOfCode (c.code)), c.caption) << c.code;
    }
    EXPECT_EQ (StepCodes::quanCaption (1), "-23");
    EXPECT_EQ (StepCodes::quanCaption (47), "23");
}

TEST (StepEditorTables, QuanCodesWithoutAnItemShowNothing)
{
    // 0x80 would be a negative zero, 24 is one above the largest value, and 152 is 128 + 24, one
    // below the smallest.
    for (int code : { 0x80, 24, 100, 127, 152, 255, -1 })
        EXPECT_EQ (StepCodes::quanItemOfCode (code), 0) << code;
    // Failure is -1 here and not 0, because 0 is the code of the value 0.
    for (int item : { 0, -3, 48 })
        EXPECT_EQ (StepCodes::quanCodeOfItem (item), -1) << item;
}

TEST (StepEditorTables, RepeatCountCaptions)
{
    const char* captions[] = { "1", "2", "4", "8" };
    for (int code = 0; code < 4; ++code)
        EXPECT_EQ (StepCodes::repeatCountCaption (code), captions[code]);
    EXPECT_EQ (StepCodes::repeatCountCaption (4), "");
    EXPECT_EQ (StepCodes::repeatCountCaption (-1), "");
}

TEST (StepEditorTables, LevelButtonsPerRow)
{
    // Worked from the two masks for type 10: row 2 has its bit in 1399 but not in 699, which gives
    // two buttons; row 3 has it in 699 only, which gives none. Captions and stored levels are
    // separate: type 10 row 5 shows 4, 5, 6 for the levels 1, 2, 3, and type 7 row 0 shows 1, 2
    // for the levels 2, 3.
    const struct
    {
        int type, row, buttons, firstCaption, firstLevel;
    } cases[] = {
        // type 10: rows with levels by bit of 1399, three buttons by bit of 699
        { 10, 0, 3, 1, 1 }, { 10, 1, 3, 1, 1 }, { 10, 2, 2, 1, 1 }, { 10, 3, 0, 1, 1 }, { 10, 4, 3, 1, 1 },
        { 10, 5, 3, 4, 1 }, { 10, 6, 2, 1, 1 }, { 10, 7, 0, 1, 1 }, { 10, 8, 2, 1, 1 }, { 10, 9, 0, 1, 1 },
        { 10, 10, 2, 1, 1 }, { 10, 11, 0, 1, 1 }, { 10, 12, 0, 1, 1 }, { 10, -1, 0, 1, 1 },
        // type 7: SNARE three levels, the two-level rows store 2 and 3
        { 7, 0, 2, 1, 2 }, { 7, 1, 3, 1, 1 }, { 7, 2, 0, 1, 1 }, { 7, 3, 2, 1, 2 }, { 7, 4, 0, 1, 1 },
        { 7, 5, 0, 1, 1 }, { 7, 6, 0, 1, 1 }, { 7, 7, 0, 1, 1 }, { 7, 8, 2, 1, 2 }, { 7, 9, 0, 1, 1 },
        { 7, 10, 2, 1, 2 }, { 7, 11, 2, 1, 2 }, { 7, 12, 0, 1, 1 }, { 7, 15, 0, 1, 1 },
        { 8, 1, 0, 1, 1 }, { 12, 0, 0, 1, 1 },
    };
    for (const auto& c : cases)
    {
        const auto levels = StepLevels::of (c.type, c.row);
        SCOPED_TRACE (juce::String (c.type) + " row " + juce::String (c.row));
        EXPECT_EQ (levels.buttonCount, c.buttons);
        EXPECT_EQ (levels.isShown(), c.buttons > 0);
        if (c.buttons == 0)
            continue;
        EXPECT_EQ (levels.caption (0), juce::String (c.firstCaption));
        // Captions count on past the last button, so this holds for rows with two buttons too.
        EXPECT_EQ (levels.caption (2), juce::String (c.firstCaption + 2));
        EXPECT_EQ (levels.level (0), c.firstLevel);
        EXPECT_EQ (levels.level (1), c.firstLevel + 1);
    }
}

TEST (StepEditorTables, LevelsBelongToTheRowsOwnSteps)
{
    // Ownership goes by the stored level, not the caption: type 10 row 5 owns 3 although its
    // buttons read 4 to 6.
    const struct
    {
        int type, row, value;
        bool owned;
    } cases[] = {
        { 10, 0, 0, false }, { 10, 0, 1, true }, { 10, 0, 3, true },
        // the first voice of a shared track owns 1 and 2; 3 sounds the other voice
        { 10, 2, 1, true }, { 10, 2, 2, true }, { 10, 2, 3, false }, { 10, 6, 3, false }, { 10, 10, 2, true },
        { 10, 5, 3, true },
        { 7, 1, 0, false }, { 7, 1, 1, true }, { 7, 8, 3, true }, { 7, 0, 2, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (StepLevels::of (c.type, c.row).ownsStep (c.value), c.owned) << c.type << " row " << c.row << " value " << c.value;
}

TEST (StepEditorTables, RowsAndSizePerType)
{
    // Rows are 29 apart: rowY (1) is 35 and rowY (5) is 35 + 4 * 29 = 151. closeY equals rowY of
    // the row count, so five rows give 151 and seven give 209, and the height is 32 more. A row
    // added to a layout therefore moves both numbers by 29.
    const struct
    {
        int type;
        std::vector<juce::String> captions;
        int closeY, height;
    } cases[] = {
        { 4, { "Accent", "Probability", "Flam", "Repeat", "Repeat Ct." }, 151, 183 },
        { 8, { "Probability", "Flam", "Repeat", "Repeat Ct." }, 122, 154 },
        { 10, { "Level", "Probability", "Flam", "Repeat", "Repeat Ct.", "Quan" }, 180, 212 },
        { 7, { "Level", "Probability", "Flam", "Repeat", "Repeat Ct.", "Quan" }, 180, 212 },
        { 12, { "Voice", "Accent", "Probability", "Flam", "Repeat", "Repeat Ct.", "Quan" }, 209, 241 },
    };
    for (const auto& c : cases)
    {
        const auto* layout = StepEditorLayout::of (c.type);
        ASSERT_NE (layout, nullptr) << c.type;
        std::vector<juce::String> captions;
        for (auto& row : layout->rows)
            captions.push_back (row.caption);
        EXPECT_EQ (captions, c.captions) << c.type;
        EXPECT_EQ (layout->closeY(), c.closeY) << c.type;
        EXPECT_EQ (layout->height(), c.height) << c.type;
    }
    EXPECT_EQ (StepEditorLayout::rowY (1), 35);
    EXPECT_EQ (StepEditorLayout::rowY (5), 151);
    // Types without a layout give null, so a caller has to test the pointer before using the rows.
    for (int type : { 0, 5, 9, 11, 13 })
        EXPECT_EQ (StepEditorLayout::of (type), nullptr) << type;
}

TEST (StepEditorTables, ButtonsOfTheFixedRows)
{
    const auto& rows = StepEditorLayout::of (12)->rows;
    // Button order and value are independent: On comes first and writes 1, Off comes second and
    // writes 0, while voice 1 is stored as 0.
    const struct
    {
        size_t row;
        std::vector<std::pair<juce::String, int>> buttons;
    } cases[] = { { 0, { { "1", 0 }, { "2", 1 } } },
                  { 1, { { "On", 1 }, { "Off", 0 } } },
                  { 5, { { "1", 0 }, { "2", 1 }, { "4", 2 }, { "8", 3 } } } };
    for (const auto& c : cases)
    {
        std::vector<std::pair<juce::String, int>> buttons;
        for (auto& b : rows[c.row].buttons)
            buttons.push_back ({ b.caption, b.value });
        EXPECT_EQ (buttons, c.buttons) << rows[c.row].caption;
    }
}

TEST (StepEditorTables, LitButtons)
{
    const auto& rows = StepEditorLayout::of (12)->rows;
    const auto& voice = rows[0];
    const auto& accent = rows[1];
    const auto& repeatCount = rows[5];
    // The first argument is a button's value, not its position: On sits at position 0 but is asked
    // for as 1.
    EXPECT_TRUE (accent.isLit (1, 1));
    EXPECT_FALSE (accent.isLit (0, 1));
    EXPECT_TRUE (accent.isLit (0, 0));
    // an on/off value that is not 1 counts as off
    EXPECT_TRUE (accent.isLit (0, 2));
    EXPECT_FALSE (accent.isLit (1, 2));
    EXPECT_TRUE (voice.isLit (0, 0));
    EXPECT_FALSE (voice.isLit (1, 0));
    EXPECT_TRUE (repeatCount.isLit (2, 2));
    // A repeat count has no such fallback: code 5 lights none of the four buttons.
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE (repeatCount.isLit (k, 5));
}

TEST (StepMenuTable, TitlesItemsAndTicks)
{
    const auto& menus = StepMenuTable::subMenus();
    ASSERT_EQ (menus.size(), 4u);
    // A probability of 2 reads as Off, in the title and the tick alike. The count menu has no
    // default: 7 leaves the title ending at the colon and ticks nothing.
    const struct
    {
        size_t menu;
        int value;
        const char* title;
        std::vector<int> ticked;
    } cases[] = {
        { 0, 1, "Probabilty:On", { 4 } },  { 0, 0, "Probabilty:Off", { 3 } }, { 0, 2, "Probabilty:Off", { 3 } },
        { 1, 1, "Flam:On", { 6 } },        { 1, 0, "Flam:Off", { 5 } },       { 2, 1, "Repeat:On", { 8 } },
        { 2, 0, "Repeat:Off", { 7 } },     { 3, 0, "RepeatCount:1", { 9 } },  { 3, 2, "RepeatCount:4", { 11 } },
        { 3, 3, "RepeatCount:8", { 12 } }, { 3, 7, "RepeatCount:", {} },
    };
    for (const auto& c : cases)
    {
        const auto& menu = menus[c.menu];
        EXPECT_EQ (menu.titleFor (c.value), c.title);
        std::vector<int> ticked;
        for (const auto& item : menu.items)
            if (menu.isTicked (item, c.value))
                ticked.push_back (item.resultId);
        EXPECT_EQ (ticked, c.ticked) << c.title;
    }
    // Result ids run on from menu to menu without a gap, and Off comes before On, the reverse of
    // the accent buttons in the editor.
    std::vector<int> ids;
    std::vector<juce::String> captions;
    for (const auto& menu : menus)
        for (const auto& item : menu.items)
        {
            ids.push_back (item.resultId);
            captions.push_back (item.caption);
        }
    EXPECT_EQ (ids, (std::vector<int> { 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }));
    EXPECT_EQ (captions, (std::vector<juce::String> { "Off", "On", "Off", "On", "Off", "On", "1", "2", "4", "8" }));
}

TEST (StepMenuTable, ResultsWriteTheirAttributeInsideTheArray)
{
    const struct
    {
        int resultId;
        StepAttribute attribute;
        int value;
    } cases[] = {
        { 3, StepAttribute::probability, 0 }, { 4, StepAttribute::probability, 1 }, { 5, StepAttribute::flam, 0 },
        { 6, StepAttribute::flam, 1 },        { 7, StepAttribute::repeat, 0 },      { 8, StepAttribute::repeat, 1 },
        { 9, StepAttribute::repeatCount, 0 }, { 10, StepAttribute::repeatCount, 1 }, { 11, StepAttribute::repeatCount, 2 },
        { 12, StepAttribute::repeatCount, 3 },
    };
    for (const auto& c : cases)
    {
        juce::Array<int> probability, flam, repeat, repeatCount;
        // Filled with 9, which none of these results writes, so that a write shows up even when it
        // stores 0.
        for (auto* a : { &probability, &flam, &repeat, &repeatCount })
            a->insertMultiple (0, 9, 10);
        juce::ChangeBroadcaster model;
        StepArrays arrays;
        arrays.model = &model;
        arrays.probability = &probability;
        arrays.flam = &flam;
        arrays.repeat = &repeat;
        arrays.repeatCount = &repeatCount;
        EXPECT_TRUE (StepMenuTable::apply (arrays, 4, c.resultId));
        EXPECT_EQ (arrays.find (c.attribute)->getUnchecked (4), c.value) << c.resultId;
        // Counting over all four arrays shows that one step of one attribute changed and nothing
        // beside it.
        int changed = 0;
        for (auto* a : { &probability, &flam, &repeat, &repeatCount })
            for (int v : *a)
                changed += v != 9 ? 1 : 0;
        EXPECT_EQ (changed, 1) << c.resultId;
        // 10 is the array's size, the first index past its end.
        EXPECT_FALSE (StepMenuTable::apply (arrays, 10, c.resultId));
        EXPECT_FALSE (StepMenuTable::apply (arrays, -1, c.resultId));
    }
    // Starts at 1 so that a stray Off would show. 0 is what a JUCE popup menu returns when it is
    // dismissed, so it must not write.
    juce::Array<int> probability { 1 };
    juce::ChangeBroadcaster model;
    StepArrays arrays;
    arrays.model = &model;
    arrays.probability = &probability;
    for (int result : { 0, 1, 2, 13, -1 })
        EXPECT_FALSE (StepMenuTable::apply (arrays, 0, result)) << result;
    EXPECT_EQ (probability[0], 1);
}
