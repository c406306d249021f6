/*
 * Maps a control type number to the class that builds and serves it. RowFamily::create walks a
 * fixed table of inclusive ranges and calls the maker of the first range that holds the number, so
 * every call yields a fresh instance that the caller owns. One class may appear in several ranges
 * because its types are not contiguous. To give a new type a row, extend the table here; the
 * SettingRow constructors look families up through create.
 */
#include "settings/RowFamily.h"

#include <functional>
#include <vector>

#include "settings/ListRadioNumberRows.h"
#include "settings/WaveBlockRows.h"
#include "settings/TriggerCvQuantizeRows.h"
#include "settings/MidiChannelRows.h"
#include "settings/MidiThroughRows.h"
#include "settings/PitchBendWheelCcRows.h"
#include "settings/ClockRows.h"
#include "settings/GlideRows.h"
#include "settings/MultiTriggerRows.h"
#include "settings/VelocityRows.h"
#include "settings/DumpCardRows.h"
#include "settings/MiniPresetRows.h"
#include "settings/VoiceMapRows.h"
#include "settings/SplitZeroVoltRows.h"
#include "settings/CsvGroupRows.h"
#include "settings/CsvSwitchRows.h"
#include "settings/PresetTransferRows.h"
#include "settings/CsvNumericRows.h"
#include "settings/ModMatrixBusRows.h"
#include "settings/CsvListRows.h"
#include "settings/RecallMemoryRows.h"
#include "settings/CsvTextRows.h"

namespace
{
// A run of control types, both ends included, and the function that makes their family. A single
// type has first equal to last.
struct FamilyRange
{
    int first;
    int last;
    std::function<std::unique_ptr<RowFamily>()> make;
};

const std::vector<FamilyRange>& familyRanges()
{
    // Built on the first call and kept for the life of the program. The ranges are in ascending
    // order and do not overlap, so the order of the search does not change the result. A new range
    // must keep clear of its neighbours: a number covered twice would go to the earlier line.
    // Types 10, 12, 13, 32 to 35, 78 and 102 are in no range.
    static const std::vector<FamilyRange> ranges {
        { 0, 9, [] { return std::unique_ptr<RowFamily> (new ListRadioNumberRows()); } },
        { 11, 11, [] { return std::unique_ptr<RowFamily> (new ListRadioNumberRows()); } },
        { 14, 19, [] { return std::unique_ptr<RowFamily> (new MidiChannelRows()); } },
        { 20, 27, [] { return std::unique_ptr<RowFamily> (new ClockRows()); } },
        { 28, 30, [] { return std::unique_ptr<RowFamily> (new TriggerCvQuantizeRows()); } },
        { 31, 31, [] { return std::unique_ptr<RowFamily> (new GlideRows()); } },
        { 36, 37, [] { return std::unique_ptr<RowFamily> (new CsvGroupRows()); } },
        { 38, 40, [] { return std::unique_ptr<RowFamily> (new CsvSwitchRows()); } },
        { 41, 44, [] { return std::unique_ptr<RowFamily> (new CsvNumericRows()); } },
        { 45, 45, [] { return std::unique_ptr<RowFamily> (new CsvListRows()); } },
        { 46, 46, [] { return std::unique_ptr<RowFamily> (new RecallMemoryRows()); } },
        { 47, 49, [] { return std::unique_ptr<RowFamily> (new CsvTextRows()); } },
        { 50, 50, [] { return std::unique_ptr<RowFamily> (new PresetTransferRows()); } },
        { 51, 51, [] { return std::unique_ptr<RowFamily> (new CsvListRows()); } },
        { 52, 52, [] { return std::unique_ptr<RowFamily> (new CsvNumericRows()); } },
        { 53, 53, [] { return std::unique_ptr<RowFamily> (new CsvListRows()); } },
        { 54, 54, [] { return std::unique_ptr<RowFamily> (new TriggerCvQuantizeRows()); } },
        { 55, 57, [] { return std::unique_ptr<RowFamily> (new MidiThroughRows()); } },
        { 58, 68, [] { return std::unique_ptr<RowFamily> (new VoiceMapRows()); } },
        { 69, 73, [] { return std::unique_ptr<RowFamily> (new TriggerCvQuantizeRows()); } },
        { 74, 77, [] { return std::unique_ptr<RowFamily> (new MultiTriggerRows()); } },
        { 79, 81, [] { return std::unique_ptr<RowFamily> (new VelocityRows()); } },
        { 82, 82, [] { return std::unique_ptr<RowFamily> (new ClockRows()); } },
        { 83, 84, [] { return std::unique_ptr<RowFamily> (new SplitZeroVoltRows()); } },
        { 85, 85, [] { return std::unique_ptr<RowFamily> (new PitchBendWheelCcRows()); } },
        { 86, 87, [] { return std::unique_ptr<RowFamily> (new MiniPresetRows()); } },
        { 88, 92, [] { return std::unique_ptr<RowFamily> (new DumpCardRows()); } },
        { 93, 96, [] { return std::unique_ptr<RowFamily> (new WaveBlockRows()); } },
        { 97, 97, [] { return std::unique_ptr<RowFamily> (new MidiThroughRows()); } },
        { 98, 99, [] { return std::unique_ptr<RowFamily> (new MiniPresetRows()); } },
        { 100, 100, [] { return std::unique_ptr<RowFamily> (new PitchBendWheelCcRows()); } },
        { 101, 101, [] { return std::unique_ptr<RowFamily> (new SplitZeroVoltRows()); } },
        { 103, 103, [] { return std::unique_ptr<RowFamily> (new MiniPresetRows()); } },
        { 104, 104, [] { return std::unique_ptr<RowFamily> (new PresetTransferRows()); } },
        { 105, 105, [] { return std::unique_ptr<RowFamily> (new SplitZeroVoltRows()); } },
        { 106, 106, [] { return std::unique_ptr<RowFamily> (new ListRadioNumberRows()); } },
        { 107, 107, [] { return std::unique_ptr<RowFamily> (new PitchBendWheelCcRows()); } },
        { 108, 108, [] { return std::unique_ptr<RowFamily> (new ListRadioNumberRows()); } },
        { 109, 109, [] { return std::unique_ptr<RowFamily> (new GlideRows()); } },
        { 110, 110, [] { return std::unique_ptr<RowFamily> (new ClockRows()); } },
        { 111, 111, [] { return std::unique_ptr<RowFamily> (new ModMatrixBusRows()); } },
    };
    return ranges;
}
} // namespace

std::unique_ptr<RowFamily> RowFamily::create (int controlType)
{
    // Type 52 shows why neighbours need lines of their own: 51 and 53 give CsvListRows, while 52
    // between them gives CsvNumericRows.
    for (const auto& range : familyRanges())
        if (controlType >= range.first && controlType <= range.last)
            return range.make();
    // Reached for the gaps, for negative numbers and for numbers above 111. SettingRow tests its
    // family for null before using it, and other callers must do the same.
    return nullptr;
}
