/*
 * Decides which control a setting row shows and fills its option lists from the setting's type,
 * subtype and properties. typeJudgment walks a static rule table for the first rule that names the
 * setting's type; the rule turns the subtype into a control type number, and its fill function
 * then uses that number to load options and secondOptions. PARAMETER_CUSTOM and
 * PARAMETER_WAVE_CUSTOM read a control text instead of the subtype and fill their lists in the
 * same step. The lists are not cleared up front, so a rule that leaves a list alone keeps what the
 * row already held.
 */
#include "settings/SettingRow.h"

#include <map>
#include <vector>

#include "core/CoreController.h"
#include "devices/Constants.h"
#include "devices/ToolCsvCells.h"
#include "devices/JsonValueConversion.h"
#include "settings/GeneralController.h"

using namespace Zandorvik;

namespace
{
// The control type a row gets when nothing matches: no setting, an unlisted type, a subtype
// missing from a map without its own fallback, or an unknown wave control text.
constexpr int titleOnly = 11;
const juce::StringArray offOn { "Off", "On" };
// SplitZeroVoltRows treats the first toggle of the random hat row as the disabling one, so
// "Disable" has to stay at index 0.
const juce::StringArray disableEnable { "Disable", "Enable" };
const juce::StringArray midiOutputs { "OFF", "MIDI DIN", "MIDI USB", "BOTH" };
const juce::StringArray voltRanges { "- 5V to + 5V", "0V to 10V" };
const juce::StringArray divisionValues { "5", "7", "8", "10", "11", "13", "14", "16" };

// Both ends are included, so numbers (1, 16) gives "1" to "16"; a last below first gives an empty
// list.
juce::StringArray numbers (int first, int last)
{
    juce::StringArray list;
    for (int i = first; i <= last; ++i)
        list.add (juce::String (i));
    return list;
}

// The first list is taken by value, so the caller's list stays as it was and can be extended
// again, as fillChannelLists does with its channels.
juce::StringArray concat (juce::StringArray list, const juce::StringArray& more)
{
    list.addArray (more);
    return list;
}

/** The text of a property split at every comma, untrimmed; nothing for a missing or empty one. */
juce::StringArray tokensOf (const SettingRow& row, const char* property)
{
    return Tool::commaPieces (row.settingProperty (property).toString());
}

/** Replaces the list by the element texts of an array property; anything else leaves it. */
void takeElements (const SettingRow& row, const char* property, juce::StringArray& list)
{
    const auto value = row.settingProperty (property);
    if (auto* array = value.getArray())
    {
        // Cleared only once the property is known to be an array, so defaults set beforehand
        // survive a missing property; an empty array does empty the list.
        list.clear();
        for (const auto& element : *array)
            list.add (element.toString());
    }
}

// Joins the octaves in the given order, then cuts dropLast names off the end. With twelve names
// per octave, eleven octaves give 132 entries and dropping 4 leaves 128, so the last index is 127.
// The note rows send the index itself as the note, so the first octave in the list decides which
// note each name stands for.
juce::StringArray noteNamesFrom (std::initializer_list<const juce::StringArray*> octaves, int dropLast)
{
    juce::StringArray names;
    for (auto* octave : octaves)
        names.addArray (*octave);
    names.removeRange (names.size() - dropLast, dropLast);
    return names;
}

using TypeOf = std::function<int (int subtype)>;
using Lists = std::function<void (SettingRow&, int type, int subtype)>;

// One table entry. typeFor maps the subtype to a control type, and fill then receives that type
// along with the subtype. typeFor is null for the two custom types, and calling an empty
// std::function throws, so typeJudgment has to branch before it gets there.
struct KeyRule
{
    std::vector<juce::String> keys;
    TypeOf typeFor;
    Lists fill;
};

// Ignores the subtype, so every subtype of the setting gets the same control.
TypeOf fixed (int type)
{
    return [type] (int) { return type; };
}

// Returns a lookup that owns its copy of the map, since the rule outlives the arguments it is
// built from. A subtype outside the map gets otherwise: with { { 0, 100 } } and 6, subtype 0 gives
// 100 and subtype 3 gives 6.
TypeOf bySubtype (std::map<int, int> types, int otherwise = titleOnly)
{
    return [types, otherwise] (int subtype)
    {
        const auto found = types.find (subtype);
        return found != types.end() ? found->second : otherwise;
    };
}

// Replaces options with a captured copy of the list and leaves secondOptions alone.
Lists first (juce::StringArray list)
{
    return [list] (SettingRow& row, int, int) { row.options = list; };
}

// Only the pointer is captured, so property must live as long as the table, which string literals
// do. The property is read at each fill, and a missing one leaves options empty.
Lists firstTokens (const char* property)
{
    return [property] (SettingRow& row, int, int) { row.options = tokensOf (row, property); };
}

// Leaves both lists alone. The custom rules depend on this, because customType and waveCustomType
// have already filled the lists when fill runs.
Lists none()
{
    return [] (SettingRow&, int, int) {};
}

// Picks the lists by control type, which the rule derives as 14 plus the subtype for subtypes 0 to
// 5. Subtype 3, for example, gives type 17: the channels with "All" and "Out" in the first list,
// the channels with "Off" in the second. Type 18 and the title-only type reach the default and
// change neither list.
void fillChannelLists (SettingRow& row, int type, int)
{
    const auto channels = numbers (1, 16);
    switch (type)
    {
        case 14: row.secondOptions = channels; break;
        case 15:
        case 16: row.options = channels; row.secondOptions = channels; break;
        case 17:
            row.options = concat (channels, { "All", "Out" });
            row.secondOptions = concat (channels, { "Off" });
            break;
        case 19:
            row.options = concat (channels, { "All" });
            row.secondOptions = concat (channels, { "Same as Rx" });
            // The numbered channels are only defaults here; each array property replaces its own
            // list when present, independently of the other.
            takeElements (row, "inlist", row.options);
            takeElements (row, "outlist", row.secondOptions);
            break;
        default: break;
    }
}

// Splits the objects under "key_value" into two parallel lists, names in options and values in
// secondOptions. An object with name "A" and value 1 adds "A" to one and "1" to the other, so
// entries at the same index belong together only while each object carries both members.
void fillModulationWheel (SettingRow& row, int, int)
{
    // Cleared first because the loop below only appends; a second fill would otherwise double the
    // entries.
    row.options.clear();
    row.secondOptions.clear();
    if (row.setting == nullptr)
        return;
    // The loop does not stop at the first match, so several "key_value" properties add up.
    for (const auto& property : row.setting->properties)
    {
        if (property.name != juce::Identifier ("key_value"))
            continue;
        if (auto* array = property.value.getArray())
            for (const auto& element : *array)
                if (auto* object = element.getDynamicObject())
                    for (const auto& member : object->getProperties())
                    {
                        if (member.name == juce::Identifier ("name"))
                            row.options.add (member.value.toString());
                        else if (member.name == juce::Identifier ("value"))
                            row.secondOptions.add (member.value.toString());
                    }
    }
}

// Lists the presets as numbers with "All" behind them. Without "pattern_count" there are 15, so
// "All" sits at index 15; a count of 200 is cut to 127 and puts "All" at index 127; a count of 0
// leaves only "All".
void fillMiniPresets (SettingRow& row, int, int)
{
    int count = 15;
    const auto patternCount = row.settingProperty ("pattern_count");
    if (! patternCount.isVoid())
    {
        // "All" is the position after the last preset, and a position travels in one 7-bit byte.
        count = juce::jlimit (0, 127, JsonValueConversion::toInteger (patternCount));
        // The limited count is shared through the general controller, so the row filled last with
        // a "pattern_count" determines it; the default of 15 is not written there.
        if (auto* general = SettingRow::generalController())
            general->miniPresetCount = count;
    }
    row.options = numbers (1, count);
    row.options.add ("All");
}

/** PARAMETER_CUSTOM: the "control" text picks the type; most kinds take "optionlabel". */
int customType (SettingRow& row)
{
    // Each entry pairs a control type with whether the options come from "optionlabel"; "spinbox"
    // and "slider" leave options untouched.
    static const std::map<juce::String, std::pair<int, bool>> controls {
        { "spinbox", { 6, false } },      { "radiobutton", { 2, true } },  { "radiobutton_l", { 3, true } },
        { "radiobutton_ll", { 4, true } }, { "combobox", { 0, true } },    { "slider", { 5, false } },
        { "dual_spinbox", { 7, true } },  { "button", { 8, true } },       { "combo_slider", { 9, true } }
    };
    const auto found = controls.find (row.setting->control);
    // An unknown or empty control text becomes type 6, the same as "spinbox", and changes no list.
    if (found == controls.end())
        return 6;
    if (found->second.second)
        row.options = tokensOf (row, "optionlabel");
    return found->second.first;
}

/** PARAMETER_WAVE_CUSTOM: the "control" property, "combo" when absent. */
int waveCustomType (SettingRow& row)
{
    // Only an absent property counts as "combo"; one that is present but empty matches nothing and
    // ends as title only.
    const auto control = row.settingProperty ("control");
    const auto text = control.isVoid() ? juce::String ("combo") : control.toString();
    if (text == "combo" || text == "radio_box")
    {
        takeElements (row, "list", row.options);
        return text == "combo" ? 93 : 94;
    }
    if (text == "dual_combo")
    {
        takeElements (row, "list1", row.options);
        takeElements (row, "list2", row.secondOptions);
        return 95;
    }
    return text == "spinbox" ? 96 : titleOnly;
}

// Built on the first call and kept from then on, so the lists and note names are put together
// once. The search stops at the first match, so a key must not appear in two rules: the later one
// would never be reached. Types 83, 84, 101 and 105 are drawn by SplitZeroVoltRows, so those
// numbers must agree in both places.
const std::vector<KeyRule>& keyRules()
{
    static const std::vector<KeyRule> rules {
        { { PARAMETER_CHANNEL }, bySubtype ({ { 0, 14 }, { 1, 15 }, { 2, 16 }, { 3, 17 }, { 4, 18 }, { 5, 19 } }), fillChannelLists },
        { { PARAMETER_ARPREPEATMODE }, fixed (2), first (offOn) },
        { { PARAMETER_AUTOSAVE }, fixed (2), first (disableEnable) },
        { { PARAMETER_JOY_RETRIGER }, fixed (2), first (disableEnable) },
        { { PARAMETER_MIDIMODE }, fixed (2), first ({ "Mode 1", "Mode 2" }) },
        { { PARAMETER_RHYTHM_LOGIC }, fixed (2), first ({ "OR", "XOR" }) },
        { { PARAMETER_PITCHBEND }, bySubtype ({ { 0, 100 } }, 6), none() },
        { { PARAMETER_PITCHBEND2 }, fixed (0), first ({ "0V", "1V", "2V", "3V", "4V", "5V" }) },
        { { PARAMETER_ACCENT_OFF_LEVEL, PARAMETER_TRIGTIME }, fixed (6), none() },
        { { PARAMETER_KEYPRIORITY }, fixed (2), [] (SettingRow& row, int, int subtype)
          { row.options = subtype == 1 ? juce::StringArray { "Low", "High", "Last", "Nearest Note" }
                                       : juce::StringArray { "Low", "High", "Last" }; } },
        { { PARAMETER_MIDICLOCKOUT }, bySubtype ({ { 0, 2 }, { 1, 0 }, { 2, 82 } }), [] (SettingRow& row, int type, int)
          {
              // type is the number just mapped from the subtype, not the subtype itself: 0 became
              // 2 and 1 became 0. Type 82 takes no list.
              if (type == 2) row.options = offOn;
              if (type == 0) row.options = midiOutputs;
          } },
        { { PARAMETER_CHAINSONGS }, fixed (2), first ({ "Hold", "Loop", "Stop" }) },
        { { PARAMETER_NV2_GLIDE }, fixed (109), first (offOn) },
        { { PARAMETER_NV2_MIDI_CLOCKOUT }, fixed (110), [] (SettingRow& row, int, int)
          { row.options = offOn; row.secondOptions = offOn; } },
        { { PARAMETER_CVSETRANGE }, fixed (2), [] (SettingRow& row, int, int)
          {
              row.options = voltRanges;
              // The voltage ranges remain only when "optionlabel" is absent. A present but empty
              // one still counts and leaves options empty.
              if (! row.settingProperty ("optionlabel").isVoid())
                  row.options = tokensOf (row, "optionlabel");
          } },
        { { PARAMETER_CVSETMODE }, fixed (54), [] (SettingRow& row, int, int)
          {
              // There is no default here: without "optionlabel" the row keeps the options it had.
              if (! row.settingProperty ("optionlabel").isVoid())
                  row.options = tokensOf (row, "optionlabel");
          } },
        { { PARAMETER_KBVELOUTRANGE }, fixed (2), first (voltRanges) },
        { { PARAMETER_GLIDE }, fixed (31), none() },
        { { PARAMETER_POLYMODESELECT }, fixed (2), firstTokens ("optionlabel") },
        { { PARAMETER_RANDHAT }, fixed (101), first (disableEnable) },
        { { PARAMETER_CLICKON }, fixed (2), first (offOn) },
        { { PARAMETER_CLOCK_IN_POLARITY }, fixed (106), first ({ "Fall", "Rise" }) },
        { { PARAMETER_NORMALIZATION }, fixed (0), first ({ "RAW", "AGC", "NOR" }) },
        { { PARAMETER_LOCAL_OFF }, fixed (2), first (offOn) },
        { { PARAMETER_MIDITHROUGH }, bySubtype ({ { 1, 56 }, { 2, 57 } }, 55), none() },
        { { PARAMETER_CLOCKRATE }, fixed (0), first ({ "1 PPS", "2 PPQ", "24 PPQ", "48 PPQ" }) },
        { { PARAMETER_CLOCK }, bySubtype ({ { 0, 20 }, { 1, 21 }, { 2, 22 }, { 3, 23 }, { 4, 24 }, { 5, 25 }, { 6, 26 }, { 7, 27 } }),
          [] (SettingRow& row, int type, int)
          {
              // Type 25 comes from subtype 5; the other clock types take no list here.
              if (type == 25) row.options = divisionValues;
          } },
        { { PARAMETER_ARP_CLOCK_DIVISION }, fixed (108), [] (SettingRow& row, int, int)
          {
              row.options = { "1/4", "1/4T", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/32T" };
              row.secondOptions = divisionValues;
          } },
        { { PARAMETER_VOICECHANMAP }, fixed (58), firstTokens ("labels") },
        { { PARAMETER_VOICECHANMAP_QDR }, fixed (59), firstTokens ("labels") },
        { { PARAMETER_VOICECHANMAP_XT318 }, fixed (60), firstTokens ("labels") },
        { { PARAMETER_VOICENOTEMAP }, bySubtype ({ { 0, 61 }, { 1, 62 }, { 2, 63 }, { 3, 64 }, { 4, 65 }, { 5, 66 }, { 6, 67 }, { 7, 68 } }),
          firstTokens ("labels") },
        { { PARAMETER_ACCENTTHRESHOLD }, fixed (6), none() },
        { { PARAMETER_TRIGGEROUTSOURCE }, bySubtype ({ { 0, 28 }, { 1, 29 }, { 2, 30 }, { 3, 30 }, { 4, 30 } }), firstTokens ("labels") },
        { { PARAMETER_QUANTIZE }, bySubtype ({ { 0, 72 } }), firstTokens ("labels") },
        { { PARAMETER_QUANTIZE_QDR }, bySubtype ({ { 0, 73 } }), firstTokens ("labels") },
        { { PARAMETER_PREFERENCE }, bySubtype ({ { 0, 69 }, { 1, 70 }, { 2, 71 } }), none() },
        { { PARAMETER_TRANSPOSE }, fixed (6), none() },
        { { PARAMETER_MULTITRIGGER }, bySubtype ({ { 0, 74 }, { 1, 75 }, { 2, 76 }, { 3, 77 }, { 4, 3 } }),
          [] (SettingRow& row, int type, int)
          {
              // Subtypes 0, 3 and 4 became types 74, 77 and 3; types 75 and 76 get no list.
              if (type == 74) row.options = offOn;
              if (type == 77) row.options = { "Re-trigger Mode", "Multi Trigger Mode" };
              if (type == 3) row.options = { "Single Trigger", "Re-trigger", "Multi Trigger" };
          } },
        { { PARAMETER_CUSTOM }, nullptr, none() },
        { { PARAMETER_CLOCK_FORWARD }, fixed (2), first (offOn) },
        { { PARAMETER_VELOCITY }, bySubtype ({ { 0, 79 }, { 1, 80 }, { 2, 81 } }), [] (SettingRow& row, int type, int)
          {
              // Subtypes 0 and 1 share these lists; subtype 2, which is type 81, gets none.
              if (type == 79 || type == 80)
              {
                  row.options = { "Dynamic", "Constant" };
                  row.secondOptions = { "Soft", "Medium", "Hard" };
              }
          } },
        { { PARAMETER_LOCALKBMODE }, fixed (2), first ({ "On", "Off" }) },
        { { PARAMETER_SEQUENCERAUTOSYNC }, fixed (2), first ({ "Deactivated", "Activated" }) },
        { { PARAMETER_MIDIVELOCITYOUT }, fixed (2), first (disableEnable) },
        { { PARAMETER_ASSIGNVALUE }, fixed (1), first ({ "Accent", "Sequencer Clock", "Sequencer Clock/2", "Sequencer Clock/4",
                                                         "Sequencer Step Ramp", "Sequencer Step Saw", "Sequencer Step Triangle",
                                                         "Sequencer Step Random", "Sequencer Step 1 Trigger Output", "MIDI Velocity",
                                                         "MIDI Channel Pressure", "MIDI Pitch Bend", "MIDI CC1", "MIDI CC2", "MIDI CC4",
                                                         "MIDI CC7" }) },
        { { PARAMETER_SPLIT_VALUE }, fixed (83), first (noteNamesFrom ({ &noteNamesMinusTwo, &noteNamesMinusOne, &noteNamesZero, &noteNamesOne,
                                                                         &noteNamesTwo, &noteNamesThree, &noteNamesFour, &noteNamesFive,
                                                                         &noteNamesSix, &noteNamesSeven, &noteNamesEight }, 4)) },
        { { PARAMETER_ZEROVOLTS }, fixed (84), first (noteNamesFrom ({ &noteNamesMinusOne, &noteNamesZero, &noteNamesOne, &noteNamesTwo,
                                                                       &noteNamesThree, &noteNamesFour, &noteNamesFive, &noteNamesSix,
                                                                       &noteNamesSeven, &noteNamesEight, &noteNamesNiine }, 0)) },
        { { PARAMETER_AUTO_POWER_OFF }, fixed (2), first (disableEnable) },
        { { PARAMETER_MIDI_SHORT_MESSAGE }, fixed (2), first (disableEnable) },
        { { PARAMETER_TEMPO_RANGE }, fixed (3), first ({ "10BPM~600BPM", "56BPM~200BPM" }) },
        { { PARAMETER_NEWSEQ }, fixed (1), first ({ "Immediately", "Next Cycle" }) },
        { { PARAMETER_SAMPLE_RECORD_MODE }, fixed (0), firstTokens ("labels") },
        { { PARAMETER_RETRIG }, fixed (0), first (offOn) },
        { { PARAMETER_BYPASS_GATE }, fixed (2), first (offOn) },
        { { PARAMETER_MODULATION_WHEEL }, fixed (85), fillModulationWheel },
        { { PARAMETER_MINIPRESET }, fixed (86), fillMiniPresets },
        { { PARAMETER_PELK_MINIPRESET }, fixed (87), fillMiniPresets },
        { { PARAMETER_DEFAULT_PRESET }, fixed (103), none() },
        { { PARAMETER_ENHANCEDMODE }, fixed (2), first ({ "Authentic", "Enhanced" }) },
        { { PARAMETER_DUMPRECEIVE }, bySubtype ({ { 0, 88 }, { 1, 89 } }), none() },
        { { PARAMETER_PROGRAM_DUMP }, bySubtype ({ { 0, 90 }, { 1, 91 } }), none() },
        { { PARAMETER_GLIDEMODE }, fixed (0), firstTokens ("optionlabel") },
        { { PARAMETER_SEQUENCEROUTPUT }, fixed (0), first (midiOutputs) },
        { { PARAMETER_ARPEGGIATOROUT }, fixed (0), first (midiOutputs) },
        { { PARAMETER_MODULATIONCURVE }, fixed (2), first ({ "Soft", "Medium", "Hard" }) },
        { { PARAMETER_MODUWHEELRANGE }, fixed (0), first ({ "20%", "50%", "100%", "200%", "300%" }) },
        { { PARAMETER_MODUWHEELOUTPUT }, fixed (0), first (midiOutputs) },
        { { PARAMETER_PITCHWHEELOUTPUT }, fixed (0), first (midiOutputs) },
        { { PARAMETER_KEYBOARDOUTPUT }, fixed (0), first (midiOutputs) },
        { { PARAMETER_KEYBOARDAFTERTOUCH }, fixed (0), first (midiOutputs) },
        { { PARAMETER_ARP_TRIGGER_MODE }, fixed (3), first ({ "Step Aligned", "Free Start" }) },
        { { PARAMETER_LOCALKBMODEEX }, fixed (97), first (offOn) },
        { { PARAMETER_DECAYKILL }, fixed (105), first ({ "Ch1", "Ch2", "Ch3", "Ch4" }) },
        { { PARAMETER_PRESET_UPLOAD }, bySubtype ({ { 0, 98 }, { 1, 99 } }), none() },
        { { PARAMETER_WAVE_CUSTOM }, nullptr, none() },
        { { "midi_cc" }, fixed (107), none() },
        { { PARAMETER_SECTION }, fixed (92), none() },
    };
    return rules;
}
} // namespace

// Sets controlType first and the lists second. For PARAMETER_MULTITRIGGER with subtype 4, the map
// gives type 3 and the fill writes the three trigger names; with subtype 9 the map gives 11 and
// the fill writes nothing.
void SettingRow::typeJudgment()
{
    // Set before any return, so a row without a setting or with an unlisted type still has a
    // defined control type.
    controlType = titleOnly;
    if (setting == nullptr)
        return;
    for (const auto& rule : keyRules())
    {
        if (std::find (rule.keys.begin(), rule.keys.end(), setting->type) == rule.keys.end())
            continue;
        // Both custom types must be caught ahead of the last branch, which calls typeFor.
        if (setting->type == PARAMETER_CUSTOM)
            controlType = customType (*this);
        else if (setting->type == PARAMETER_WAVE_CUSTOM)
            controlType = waveCustomType (*this);
        else
            controlType = rule.typeFor (setting->subtype);
        // Runs last because several fill functions choose their lists by the control type just
        // set.
        rule.fill (*this, controlType, setting->subtype);
        return;
    }
}
