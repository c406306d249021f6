/*
 * Defines the shared strings as inline constants, so the source files that include the header use
 * the same objects instead of their own copies. The function names and setting keys stand for text
 * in data, so changing a text stops it from matching data that holds the old one, while renaming a
 * constant affects only the code. The queries depend on table and column names in the same way. A
 * namespace-scope variable defined below the include can already use these constants in its own
 * initialisation.
 */
#pragma once

// The vocabulary shared by the registry, the device databases and the pages.

#include <juce_core/juce_core.h>

namespace Zandorvik
{
// Function names of the registry files.
inline const juce::String FUNCTION_GENERAL { "General" };
// The names in this group are in mixed case, and juce::String's == is case-sensitive, so
// "patchsettings" would not equal this one.
inline const juce::String FUNCTION_PATCH_SETTINGS { "PatchSettings" };
inline const juce::String FUNCTION_SEQUENCER { "Sequencer" };
inline const juce::String FUNCTION_PRESET { "Preset" };
inline const juce::String FUNCTION_POLYCHAIN { "PolyChain" };
inline const juce::String FUNCTION_CALIBRATION { "Calibration" };
inline const juce::String FUNCTION_UPDATE { "Update" };
inline const juce::String FUNCTION_SAMPLE { "Sample" };
inline const juce::String FUNCTION_ATROPHY { "Atrophy" };
inline const juce::String FUNCTION_LIBRARIAN { "Librarian" };
inline const juce::String FUNCTION_LIBRARIAN_YF35 { "Librarian_YF35" };
inline const juce::String FUNCTION_WAVETABLE { "Wavetable" };
inline const juce::String FUNCTION_WAVE_PRESET { "WavePreset" };
inline const juce::String FUNCTION_BACK { "Back" };
inline const juce::String FUNCTION_ABOUT { "About" };

// Setting type keys.
inline const juce::String PARAMETER_CHANNEL { "channel" };
inline const juce::String PARAMETER_TRANSPOSE { "transpose" };
inline const juce::String PARAMETER_PITCHBEND { "pitchbend" };
inline const juce::String PARAMETER_PITCHBEND2 { "pitchbend2" };
inline const juce::String PARAMETER_MODULATION_WHEEL { "modulation_wheel" };
inline const juce::String PARAMETER_KEYPRIORITY { "keypriority" };
inline const juce::String PARAMETER_MIDIMODE { "midimode" };
inline const juce::String PARAMETER_MULTITRIGGER { "multitrigger" };
inline const juce::String PARAMETER_MULTITRIGGER_MODE { "multitrigger_mode" };
inline const juce::String PARAMETER_CLOCK { "clock" };
inline const juce::String PARAMETER_CLOCKSOURCE { "clocksource" };
inline const juce::String PARAMETER_CLOCKDIVISION { "clockdivision" };
inline const juce::String PARAMETER_GLIDE { "glide" };
inline const juce::String PARAMETER_LEGATOGLIDE { "legatoglide" };
inline const juce::String PARAMETER_RETRIG { "retrig" };
inline const juce::String PARAMETER_CLOCKRATE { "clockrate" };
inline const juce::String PARAMETER_CLOCKPOLARITY { "clockpolarity" };
inline const juce::String PARAMETER_CLOCKPOLARITY_IN { "clockpolarity_in" };
inline const juce::String PARAMETER_CLOCKPOLARITY_OUT { "clockpolarity_out" };
// Not the same key as "clockpolarity_in", although both hold the same words; confusing the two
// constants still compiles and selects the other key.
inline const juce::String PARAMETER_CLOCK_IN_POLARITY { "clock_in_polarity" };
// The underscores in a constant's name need not appear in its text, as here, so the text cannot be
// derived from the name.
inline const juce::String PARAMETER_AUTO_POWER_OFF { "autopoweroff" };
inline const juce::String PARAMETER_MIDI_SHORT_MESSAGE { "midishortmessage" };
inline const juce::String PARAMETER_TEMPO_RANGE { "temporange" };
inline const juce::String PARAMETER_RHYTHM_LOGIC { "rhythmlogic" };
inline const juce::String PARAMETER_ACCENTTHRESHOLD { "accentthreshold" };
inline const juce::String PARAMETER_MIDICLOCKOUT { "midiclockout" };
inline const juce::String PARAMETER_ASSIGNVALUE { "assignvalue" };
inline const juce::String PARAMETER_SEQUENCERAUTOSYNC { "sequencerautosync" };
inline const juce::String PARAMETER_ZEROVOLTS { "zerovolts" };
inline const juce::String PARAMETER_SPLIT_VALUE { "splitvalue" };
inline const juce::String PARAMETER_MODULATIONCURVE { "modulationcurve" };
inline const juce::String PARAMETER_VELOCITY { "velocity" };
inline const juce::String PARAMETER_MIDIVELOCITYOUT { "midivelocityout" };
inline const juce::String PARAMETER_MODUWHEELRANGE { "moduwheelrange" };
inline const juce::String PARAMETER_MODUWHEELOUTPUT { "moduwheeloutput" };
inline const juce::String PARAMETER_PITCHWHEELOUTPUT { "pitchwheeloutput" };
inline const juce::String PARAMETER_KEYBOARDOUTPUT { "keyboardoutput" };
inline const juce::String PARAMETER_KEYBOARDAFTERTOUCH { "keyboardaftertouch" };
inline const juce::String PARAMETER_SEQUENCEROUTPUT { "sequenceroutput" };
inline const juce::String PARAMETER_ARPEGGIATOROUT { "arpeggiatorout" };
inline const juce::String PARAMETER_GLIDEMODE { "glidemode" };
inline const juce::String PARAMETER_MIDITHROUGH { "midithrough" };
inline const juce::String PARAMETER_VOICENOTEMAP { "voicenotemap" };
inline const juce::String PARAMETER_CHAINSONGS { "chainsongs" };
inline const juce::String PARAMETER_ENHANCEDMODE { "enhancedmode" };
// This key and the next two extend one another by "ex", so a test by prefix would confuse them;
// they have to be compared whole.
inline const juce::String PARAMETER_TRIGGEROUTSOURCE { "triggeroutsource" };
inline const juce::String PARAMETER_TRIGGEROUTSOURCEEX { "triggeroutsourceex" };
inline const juce::String PARAMETER_TRIGGEROUTSOURCEEXEX { "triggeroutsourceexex" };
inline const juce::String PARAMETER_RANDHAT { "randhat" };
inline const juce::String PARAMETER_AUTOSAVE { "autosave" };
inline const juce::String PARAMETER_NORMALIZATION { "normalization" };
inline const juce::String PARAMETER_CLICKON { "clickon" };
inline const juce::String PARAMETER_QUANTIZE { "quantize" };
inline const juce::String PARAMETER_QUANTIZE_QDR { "quantize_qdr" };
inline const juce::String PARAMETER_PREFERENCE { "preference" };
inline const juce::String PARAMETER_CVSETMODE { "cvsetmode" };
inline const juce::String PARAMETER_CVSETRANGE { "cvsetrange" };
// KB in the name is written out in the text here and in the next key, whereas "kbveloutrange"
// keeps the short form.
inline const juce::String PARAMETER_LOCALKBMODE { "localkeyboardmode" };
inline const juce::String PARAMETER_LOCALKBMODEEX { "localkeyboardmodeex" };
inline const juce::String PARAMETER_KBVELOUTRANGE { "kbveloutrange" };
inline const juce::String PARAMETER_ARPREPEATMODE { "arprepeatmode" };
// The one setting key with a capital letter; lower-casing a key before comparing it would make
// this one fail to match.
inline const juce::String PARAMETER_TRIGTIME { "trigTime" };
inline const juce::String PARAMETER_POLYMODESELECT { "polymodeselect" };
inline const juce::String PARAMETER_CUSTOM { "custom" };
inline const juce::String PARAMETER_CLOCK_FORWARD { "clock_forward" };
inline const juce::String PARAMETER_NEWSEQ { "newseq" };
inline const juce::String PARAMETER_BYPASS_GATE { "bypass_gate" };
inline const juce::String PARAMETER_MINIPRESET { "minipreset" };
// The text is "pelk_preset", without "mini", so searching data for the constant's wording finds
// nothing.
inline const juce::String PARAMETER_PELK_MINIPRESET { "pelk_preset" };
inline const juce::String PARAMETER_DUMPRECEIVE { "dumpreceive" };
inline const juce::String PARAMETER_PROGRAM_DUMP { "program_dump" };
inline const juce::String PARAMETER_SECTION { "section" };
inline const juce::String PARAMETER_WAVE_CUSTOM { "wave_custom" };
inline const juce::String PARAMETER_VOICECHANMAP { "voicechanmap" };
inline const juce::String PARAMETER_VOICECHANMAP_QDR { "voicechanmap_qdr" };
inline const juce::String PARAMETER_VOICECHANMAP_XT318 { "voicechanmap_xt318" };
inline const juce::String PARAMETER_LOCAL_OFF { "local_off_en" };
inline const juce::String PARAMETER_SAMPLE_RECORD_MODE { "sample_record_mode" };
inline const juce::String PARAMETER_ARP_TRIGGER_MODE { "arptriggermode" };
inline const juce::String PARAMETER_PRESET_UPLOAD { "preset_upload" };
inline const juce::String PARAMETER_ACCENT_OFF_LEVEL { "accent_off_level" };
inline const juce::String PARAMETER_JOY_RETRIGER { "joy_retriger" };
inline const juce::String PARAMETER_DEFAULT_PRESET { "defaultpreset" };
inline const juce::String PARAMETER_YF35_PATCHES { "yf35patches" };
inline const juce::String PARAMETER_DECAYKILL { "decaykill" };
inline const juce::String PARAMETER_ARP_CLOCK_DIVISION { "arp_clock_division" };
inline const juce::String PARAMETER_NV2_GLIDE { "nv2_glide" };
inline const juce::String PARAMETER_NV2_MIDI_CLOCKOUT { "nv2_midiclockout" };

// Definition queries of the device databases.
inline const juce::String SQL_FLASH_LAYOUT_GLOBALS_QUERY { "SELECT * from flash_layout inner join main.parameters on parameters.parameterId == flash_layout.parameterId\n                           left join main.types on (types.typeId IS NOT DISTINCT FROM parameters.cTypeId)\n         where flash_layout.fileName is 'globals' ORDER BY byteIdx" };
// The inner join drops a layout row whose parameterId is not in parameters; the left join keeps a
// parameter without a matching type and leaves the type columns null. IS NOT DISTINCT FROM treats
// two nulls as equal, which = does not. SELECT * returns parameterId twice, once from each table,
// and reading by position depends on the tables' column order.
inline const juce::String SQL_FLASH_LAYOUT_PATCH_QUERY { "SELECT * from flash_layout inner join main.parameters on parameters.parameterId == flash_layout.parameterId\n                           left join main.types on (types.typeId IS NOT DISTINCT FROM parameters.cTypeId)\n         where flash_layout.fileName is 'patch' ORDER BY byteIdx" };
// Differs from the two queries above only in the fileName it selects, so a change to the joins
// belongs in all three. Rows with the same byteIdx have no defined order between them.
inline const juce::String SQL_FLASH_LAYOUT_ATROPHY_QUERY { "SELECT * from flash_layout inner join main.parameters on parameters.parameterId == flash_layout.parameterId\n                           left join main.types on (types.typeId IS NOT DISTINCT FROM parameters.cTypeId)\n         where flash_layout.fileName is 'atrophy' ORDER BY byteIdx" };
// Returns titles without their ids, so a row's position equals its destinationId only when the ids
// run from 0 without gaps: ids 0, 1 and 3 put the title of 3 at position 2.
inline const juce::String SQL_MOD_DESTINATIONS_QUERY { "SELECT title from mod_destinations ORDER BY destinationId" };
inline const juce::String SQL_MOD_SOURCES_QUERY { "SELECT title from mod_sources ORDER BY modulationSourceId" };

// Note names by octave, sharps only ("C-2" ... "G9").
juce::StringArray makeOctaveNoteNames (int octave, int count = 12);

// Built during static initialisation by a function in another source file, which works because its
// letter table is constant data. The index is the semitone: entry 0 is "C-2", entry 11 is "B-2".
inline const juce::StringArray noteNamesMinusTwo { makeOctaveNoteNames (-2) };
// Where MIDI note 0 is called C-1, note n is entry n % 12 of list n / 12, counted from this one:
// 60 gives list 5, entry 0, "C4".
inline const juce::StringArray noteNamesMinusOne { makeOctaveNoteNames (-1) };
inline const juce::StringArray noteNamesZero { makeOctaveNoteNames (0) };
inline const juce::StringArray noteNamesOne { makeOctaveNoteNames (1) };
inline const juce::StringArray noteNamesTwo { makeOctaveNoteNames (2) };
inline const juce::StringArray noteNamesThree { makeOctaveNoteNames (3) };
inline const juce::StringArray noteNamesFour { makeOctaveNoteNames (4) };
inline const juce::StringArray noteNamesFive { makeOctaveNoteNames (5) };
inline const juce::StringArray noteNamesSix { makeOctaveNoteNames (6) };
inline const juce::StringArray noteNamesSeven { makeOctaveNoteNames (7) };
inline const juce::StringArray noteNamesEight { makeOctaveNoteNames (8) };
// Eight names, C9 to G9: the ten full octaves from C-1 and these eight make 128, one for each MIDI
// note. Counted from C-2 instead, the 128 names end at G8. The count must not exceed 12, the size
// of the letter table.
inline const juce::StringArray noteNamesNiine { makeOctaveNoteNames (9, 8) };
} // namespace Zandorvik
