#pragma once

#include <optional>
#include <vector>

#include "settings/SettingRow.h"

/** The data bytes of a row's payload. A SysEx data byte carries seven bits: a value outside
    0..127 (an unselected list, a number beyond the byte) gives no payload at all rather than a
    byte that would end or break the frame. */
struct RowDataBytes
{
    static std::optional<SettingRow::Bytes> of (const std::vector<int>& values)
    {
        SettingRow::Bytes data;
        for (const int v : values)
        {
            if (! juce::isPositiveAndBelow (v, 128))
                return std::nullopt;
            data.add ((juce::uint8) v);
        }
        return data;
    }
};
