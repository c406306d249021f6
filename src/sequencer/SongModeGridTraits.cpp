/*
 * Holds the table of per-type grid traits and finds a type's entry by a linear search, giving null
 * when none matches.
 */
#include "sequencer/SongModeGridTraits.h"

#include <iterator>

const SongModeGridTraits* SongModeGridTraits::forType (int sequencerType)
{
    using T = SongModeGridTraits;
    // The values are matched to the struct's members by position, so a member that is added or
    // moved there has to be added or moved in each entry here: { 10, 12, ... } is type 10 with 12
    // rows. Being static, the table lives until the program ends, so callers may keep the returned
    // pointer.
    static const T grids[] = {
        { 4, 12, T::LengthRule::previousEntryFirstLongest, T::OnRule::exactlyOne, T::ColourRule::plain, true,
          true, T::StepEditor::callOut, false, false, false, T::Wheel::none, 0x80, 0.6f, 700, 0.2f, true },
        { 5, 12, T::LengthRule::previousEntryFirstLongest, T::OnRule::exactlyOne, T::ColourRule::plain, true,
          true, T::StepEditor::menu, false, false, false, T::Wheel::none, 0x99, 1.0f, 700, 0.5f, false },
        { 7, 16, T::LengthRule::ownEntry, T::OnRule::positive, T::ColourRule::levelClass, false, false,
          T::StepEditor::callOut, true, false, false, T::Wheel::vertical, 0x80, 0.6f, 700, 0.2f, false },
        { 8, 11, T::LengthRule::previousEntryFirstLongest, T::OnRule::exactlyOne, T::ColourRule::plain, true,
          true, T::StepEditor::callOut, false, false, false, T::Wheel::none, 0x80, 0.6f, 700, 0.2f, false },
        { 10, 12, T::LengthRule::trackEntry, T::OnRule::rowRange, T::ColourRule::level, false, false,
          T::StepEditor::callOut, true, true, true, T::Wheel::horizontal, 0xcc, 0.6f, 700, 0.2f, false },
        { 12, 10, T::LengthRule::ownEntry, T::OnRule::positive, T::ColourRule::accent, false, false,
          T::StepEditor::callOut, true, false, false, T::Wheel::none, 0x80, 0.6f, 600, 0.2f, false },
    };
    for (const auto& grid : grids)
        if (grid.type == sequencerType)
            return &grid;
    return nullptr;
}
