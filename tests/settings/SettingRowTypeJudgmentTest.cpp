#include "settings/SettingRow.h"

#include "devices/Constants.h"
#include "support/SettingRowFixture.h"

using namespace Zandorvik;

namespace
{
/** The rule must leave the controller's mini-preset count as it was. */
constexpr int keepsCount = -1;

struct TypeJudgmentCase
{
    const char* source;
    juce::String key;
    int subtype;
    const char* properties;
    int controlType;
    juce::StringArray options;
    juce::StringArray secondOptions;
    int miniPresetCount;
};

/** The list as quoted texts, so that an empty or blank-led entry shows in a failure. */
std::string quoted (const juce::StringArray& list)
{
    juce::StringArray texts;
    for (const auto& text : list)
        texts.add (text.quoted());
    return ("[" + texts.joinIntoString (", ") + "]").toStdString();
}

/** A registry setting as the reader makes it: key, subtype, "control" and the whole object. */
Setting settingFor (const juce::String& key, int subtype, const char* properties)
{
    Setting setting;
    setting.type = key;
    setting.name = key;
    setting.subtype = subtype;
    const auto parsed = juce::JSON::parse (properties);
    if (auto* object = parsed.getDynamicObject())
        setting.properties = object->getProperties();
    setting.control = setting.properties["control"].toString();
    return setting;
}
} // namespace

class SettingRowTypeJudgmentTest : public SettingRowFixture
{
protected:
    /** Runs the selection on a row that holds only the setting. */
    static void judge (SettingRow& row, Setting& setting)
    {
        row.setting = &setting;
        row.typeJudgment();
    }
};

TEST_F (SettingRowTypeJudgmentTest, EveryRuleChoosesItsTypeAndFillsItsLists)
{
    auto& controller = useModel (modelJson ({}));
    // Generated from the type-selection rules text by scripts/generate_type_judgment_cases.py.
    const TypeJudgmentCase cases[] = {
#include "settings/TypeJudgmentCases.inc"
    };
    constexpr int countBefore = 42;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.source) + " (" + c.key + ") " + c.properties);
        auto setting = settingFor (c.key, c.subtype, c.properties);
        controller.miniPresetCount = countBefore;
        SettingRow row ({}, 12, 0);
        judge (row, setting);

        EXPECT_EQ (row.controlType, c.controlType);
        EXPECT_EQ (quoted (row.options), quoted (c.options));
        EXPECT_EQ (quoted (row.secondOptions), quoted (c.secondOptions));
        EXPECT_EQ (controller.miniPresetCount, c.miniPresetCount == keepsCount ? countBefore : c.miniPresetCount);
    }
}

TEST_F (SettingRowTypeJudgmentTest, AMiniPresetCountOutsideOneSevenBitIndexIsHeldToIt)
{
    // "All" sits at the position equal to the count, and a position travels in one 7-bit byte;
    // a huge count would also build millions of list texts.
    auto& controller = useModel (modelJson ({}));
    struct Case
    {
        const char* properties;
        int count;
    };
    const Case cases[] = { { R"({"pattern_count": -3})", 0 }, { R"({"pattern_count": 100000000})", 127 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.properties);
        auto setting = settingFor (PARAMETER_MINIPRESET, 0, c.properties);
        SettingRow row ({}, 12, 0);
        judge (row, setting);
        EXPECT_EQ (controller.miniPresetCount, c.count);
        EXPECT_EQ (row.options.size(), c.count + 1);
        EXPECT_EQ (row.options[c.count], "All");
    }
}
