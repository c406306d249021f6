/*
 * Checks the field values of a fresh Setting, and that copying a Device copies its nested
 * functions and settings too.
 */
#include <gtest/gtest.h>

#include "devices/Device.h"

TEST (DeviceRecords, DefaultSettingHasFullRangeAndNoPositions)
{
    Zandorvik::Setting s;
    EXPECT_EQ (s.min, 0);
    EXPECT_EQ (s.max, 127);
    EXPECT_EQ (s.index, -1);
    EXPECT_EQ (s.pkt, -1);
    EXPECT_EQ (s.spkt, -1);
    EXPECT_EQ (s.subtype, 0);
    EXPECT_EQ (s.defaultValue, 0);
    EXPECT_EQ (s.offset, 0);
}

TEST (DeviceRecords, CopiesAreIndependent)
{
    Zandorvik::Device original;
    for (int f = 0; f < 2; ++f)
    {
        Zandorvik::Function function;
        function.name = "F" + juce::String (f);
        for (int s = 0; s < 3; ++s)
        {
            Zandorvik::Setting setting;
            setting.title = "T" + juce::String (s);
            function.settings.add (setting);
        }
        original.functions.add (function);
    }

    auto copy = original;
    // getReference gives the stored element itself; operator[] on a juce::Array returns a copy, so
    // an assignment through it would change nothing in the device.
    copy.functions.getReference (1).settings.getReference (2).title = "changed";

    EXPECT_EQ (original.functions[1].settings[2].title, "T2");
    EXPECT_EQ (copy.functions[1].settings[2].title, "changed");
}
