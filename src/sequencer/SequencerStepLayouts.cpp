/*
 * Describes the step grids of six sequencer types as data, so that one panel can serve them all. A
 * lane or field holds small functions that read and write a model through the controller passed to
 * them, and the builders here make those functions from a model accessor, a member pointer and an
 * index rule. The layouts are put together once, on first use, and shared from then on; the lanes
 * are built anew on each call of a layout's lanes function. The functions for click values and
 * note names need only their arguments and work without a model.
 */
#include "sequencer/SequencerStepLayouts.h"

#include "devices/Constants.h"
#include "sequencer/PatternEdits.h"
#include "sequencer/SequencerController.h"

namespace SequencerStepLayouts
{
namespace
{
using Kind = Lane::Kind;
using Controller = SequencerController;

// A function that picks one model out of a controller. Lanes and fields keep this pointer instead
// of a model reference, so they stay usable when the controller is replaced.
template <class Model>
using ModelOf = Model& (*) (Controller&);

SequencerData00& model00 (Controller& c) { return c.sequencerData00; }
SequencerData01& model01 (Controller& c) { return c.sequencerData01; }
SequencerData02& model02 (Controller& c) { return c.sequencerData02; }
SequencerData03& model03 (Controller& c) { return c.sequencerData03; }
SequencerData06& model06 (Controller& c) { return c.sequencerData06; }
SequencerData11& model11 (Controller& c) { return c.sequencerData11; }

using TextOf = std::function<juce::String (Controller&, int)>;

/** A lane over `steps` steps of an array of the model, element stride x step + offset. A step
    outside the lane reads 0 and is not written, so no lane reaches into another's cells. */
template <class Model, class Element>
Lane arrayLane (const juce::String& name, Kind kind, int minimum, int maximum, int steps, ModelOf<Model> model,
                juce::Array<Element> Model::*array, int stride, int offset, TextOf text = {})
{
    // Stride and offset let several lanes share one array: with stride 4 and offset 2, step 3 is
    // element 14. The step is checked against the lane's length and not the array's size, so the
    // array must hold at least stride * (steps - 1) + offset + 1 elements.
    return { name, kind, minimum, maximum,
             [=] (Controller& c, int step)
             { return juce::isPositiveAndBelow (step, steps) ? (int) (model (c).*array)[stride * step + offset] : 0; },
             [=] (Controller& c, int step, int value)
             {
                 // The value is stored as given: the lane's minimum and maximum are not applied
                 // here, so the caller has to keep to them, as stepped does.
                 if (juce::isPositiveAndBelow (step, steps))
                     PatternEdits::setAt (model (c), model (c).*array, stride * step + offset, value);
             },
             std::move (text) };
}

template <class Model>
Lane toggleLane (const juce::String& name, int steps, ModelOf<Model> model, juce::Array<int> Model::*array, int stride = 1,
                 int offset = 0)
{
    return arrayLane (name, Kind::toggle, 0, 1, steps, model, array, stride, offset);
}

/** A note lane over key-roll rows (row 0 the highest of `keys`); its values are pitches from
    the lowest key, shown as the name of lowestCode + pitch. */
template <class Model>
Lane noteLane (const juce::String& name, int steps, ModelOf<Model> model, juce::Array<int> Model::*array, int stride,
               int offset, int keys, int lowestCode)
{
    // The base lane reads and writes raw row numbers; its get and set are wrapped below to turn
    // these into pitches. The text function already receives a pitch.
    auto lane = arrayLane (name, Kind::note, -1, keys - 1, steps, model, array, stride, offset,
                           [lowestCode] (Controller&, int pitch) { return pitch < 0 ? juce::String ("-") : noteName (lowestCode + pitch); });
    auto getRow = lane.get;
    auto setRow = lane.set;
    lane.get = [getRow, keys, steps] (Controller& c, int step)
    {
        // Rows count down from the top and pitches up from the bottom: with 37 keys, row 36 is
        // pitch 0 and row 0 is pitch 36. The step is checked again because the base lane answers 0
        // for a step outside, which would otherwise read as the highest key.
        const int row = getRow (c, step);
        return row < 0 || ! juce::isPositiveAndBelow (step, steps) ? -1 : keys - 1 - row;
    };
    // The same reflection turns a pitch back into a row, and any negative pitch is stored as -1,
    // no note. Steps outside the lane are still dropped by setRow.
    lane.set = [setRow, keys] (Controller& c, int step, int pitch) { setRow (c, step, pitch < 0 ? -1 : keys - 1 - pitch); };
    return lane;
}

juce::String gateText (Controller&, int gate)
{
    // Counts in tenths of a percent to stay with integers: gate 0 gives 125, shown as 12.5%, gate
    // 1 gives 250, shown as 25%, and gate 7 gives 100%. The remainder can only be 0 or 5, so a
    // fixed ".5" is enough.
    const int tenths = (gate + 1) * 125;
    return juce::String (tenths / 10) + (tenths % 10 != 0 ? ".5%" : "%");
}

// For values stored from 0 but counted from 1: a stored ratchet of 0 to 3 reads as 1 to 4.
juce::String plusOneText (Controller&, int value) { return juce::String (value + 1); }
juce::String plainText (Controller&, int value) { return juce::String (value); }

template <class Model>
juce::Array<Lane> drumLanes (Controller& c, ModelOf<Model> model, int steps)
{
    juce::Array<Lane> lanes;
    const auto names = c.getDrumNames();
    // The cells of all drums lie in one array, row after row: with 16 steps, row 2 starts at
    // element 32. The number of names sets the number of lanes, so the model must have cells for
    // each name.
    for (int row = 0; row < names.size(); ++row)
        lanes.add (toggleLane (names[row], steps, model, &Model::cells, 1, row * steps));
    return lanes;
}

juce::Array<Lane> lanes00 (Controller& c)
{
    const auto& m = c.sequencerData00;
    using M = SequencerData00;
    constexpr int n = M::maxSteps;
    // Row 0 has the code 120 - keyOffset, and the lowest key lies keyRows - 1 semitones below it.
    // Both values are read while the lanes are built, so lanes already handed out keep the old key
    // range if the model's changes.
    return { noteLane ("Note", n, model00, &M::notes, 1, 0, m.keyRows, 120 - m.keyOffset - (m.keyRows - 1)),
             arrayLane ("Gate", Kind::number, 0, 7, n, model00, &M::gates, 1, 0, gateText),
             arrayLane ("Ratchet", Kind::number, 0, 3, n, model00, &M::ratchets, 1, 0, plusOneText),
             arrayLane ("Velocity", Kind::number, 0, 127, n, model00, &M::velocities, 1, 0, plainText),
             toggleLane ("Glide", n, model00, &M::glides),
             toggleLane ("Accent", n, model00, &M::accents),
             toggleLane ("Rest", n, model00, &M::rests) };
}

juce::Array<Lane> lanes01 (Controller& c)
{
    using M = SequencerData01;
    constexpr int n = M::maxSteps;
    // The 37 keys span three octaves up from baseNote, pitches 0 to 36. The rests go through
    // arrayLane because it accepts any element type, whereas toggleLane takes int arrays only.
    return { noteLane ("Note", n, model01, &M::notes, 1, 0, 37, c.sequencerData01.baseNote),
             toggleLane ("Accent", n, model01, &M::accents),
             toggleLane ("Slide", n, model01, &M::slides),
             arrayLane ("Rest", Kind::toggle, 0, 1, n, model01, &M::rests, 1, 0) };
}

juce::Array<Lane> lanes02 (Controller&)
{
    using M = SequencerData02;
    constexpr int n = M::maxSteps, slots = M::notesPerStep;
    juce::Array<Lane> lanes;
    // The notes of a step lie side by side, so slot k of a step is element slots * step + k and
    // each slot becomes a lane of its own. With 121 keys from code 0, pitch and note code are the
    // same number.
    for (int k = 0; k < slots; ++k)
        lanes.add (noteLane ("Note " + juce::String (k + 1), n, model02, &M::notes, slots, k, 121, 0));
    for (int k = 0; k < slots; ++k)
        lanes.add (arrayLane ("Velocity " + juce::String (k + 1), Kind::number, 0, 127, n, model02, &M::velocities, slots, k,
                              plainText));
    lanes.add (toggleLane ("Glide", n, model02, &M::glides));
    lanes.add (toggleLane ("Accent", n, model02, &M::accents));
    lanes.add (toggleLane ("Rest", n, model02, &M::rests));
    lanes.add (arrayLane ("Gate", Kind::number, 0, 7, n, model02, &M::gates, 1, 0, gateText));
    lanes.add (arrayLane ("Ratchet", Kind::number, 0, 3, n, model02, &M::ratchets, 1, 0, plusOneText));
    return lanes;
}

juce::StringArray numbered (int count)
{
    juce::StringArray items;
    for (int i = 1; i <= count; ++i)
        items.add (juce::String (i));
    return items;
}

template <class Model>
Field listField (const juce::String& id, const juce::String& title, juce::StringArray items, ModelOf<Model> model, int Model::*member)
{
    // The two zeros fill minimum and maximum, which a list does not use. The value is the item's
    // index and is not limited here, so it has to be a valid one.
    return { id, title, std::move (items), 0, 0, [=] (Controller& c) { return model (c).*member; },
             [=] (Controller& c, int value) { PatternEdits::assign (model (c), model (c).*member, value); } };
}

template <class Model>
Field numberField (const juce::String& id, const juce::String& title, int minimum, int maximum, ModelOf<Model> model, int Model::*member)
{
    // The empty item list is what makes isList false. Values are limited before they are stored: a
    // swing of 80 in the range 50 to 75 becomes 75.
    return { id, title, {}, minimum, maximum, [=] (Controller& c) { return model (c).*member; },
             [=] (Controller& c, int value) { PatternEdits::assign (model (c), model (c).*member, juce::jlimit (minimum, maximum, value)); } };
}

// layouts() copies these two lists on its first call, so that call must not come from the static
// initialisation of another source file, where they might still be empty.
const juce::StringArray scales { "1", "2", "3", "4" };
const juce::StringArray groupsOfTwo { "I", "II" };

template <class Model>
juce::Array<Field> drumSelectors (ModelOf<Model> model, juce::StringArray groups)
{
    // Only the bank names differ between the drum types, so they are passed in. Model must have
    // int members named patternGroup and pattern.
    return { listField ("pattern_group", "Bank", std::move (groups), model, &Model::patternGroup),
             listField ("pattern", "Pattern", numbered (16), model, &Model::pattern) };
}

template <class Model>
juce::Array<Field> drumSettings (ModelOf<Model> model, int steps)
{
    return { numberField ("last_step", "Last Step", 1, steps, model, &Model::lastStep),
             listField ("scale", "Scale", scales, model, &Model::scale) };
}

template <class Model>
Layout drumLayout (int type, ModelOf<Model> model, juce::StringArray groups, Operation recall, Operation exportPattern,
                   Operation importPattern, Operation dump, Operation merge)
{
    // As a constexpr value, steps can be used in the lambdas below without being captured.
    constexpr int steps = Model::steps;
    // The values follow the member order of Layout. The last five share one type, so two of them
    // swapped would still compile and only show up as a button running the wrong operation.
    return { type, steps, 30, [model] (Controller& c) { return drumLanes (c, model, steps); },
             drumSelectors (model, std::move (groups)), drumSettings (model, steps),
             [model] (Controller& c) { return model (c).lastStep; },
             [model] (Controller& c) -> juce::ChangeBroadcaster& { return model (c); },
             recall, exportPattern, importPattern, dump, merge };
}

const juce::Array<Layout>& layouts()
{
    using C = Controller;
    // Built once and not changed afterwards, because of() hands out pointers to its elements and
    // the step panel keeps pointers to their fields. Type 2 has null for dump and merge, which
    // leaves those two buttons out of its panel.
    static const juce::Array<Layout> all {
        { 0, SequencerData00::maxSteps, 40, lanes00,
          { listField ("bank", "Bank", numbered (8), model00, &SequencerData00::bank),
            listField ("pattern", "Pattern", numbered (8), model00, &SequencerData00::pattern) },
          { numberField ("seq_length", "Length", 1, 32, model00, &SequencerData00::length),
            numberField ("swing", "Swing", 50, 75, model00, &SequencerData00::swing) },
          [] (C& c) { return c.sequencerData00.length; },
          [] (C& c) -> juce::ChangeBroadcaster& { return c.sequencerData00; },
          &C::recallSequencerData00, &C::exportSequencerData00, &C::importSequencerData00, &C::dumpSequencerData00,
          &C::mergeSequencerData00 },
        { 1, SequencerData01::maxSteps, 40, lanes01,
          { listField ("pattern_group", "Group", numbered (4), model01, &SequencerData01::patternGroup),
            listField ("pattern_section", "Section", { "A", "B" }, model01, &SequencerData01::patternSection),
            listField ("pattern", "Pattern", numbered (8), model01, &SequencerData01::pattern) },
          { numberField ("seq_length", "Length", 1, 16, model01, &SequencerData01::stepCount),
            listField ("triplet", "Triplet", { "Disable", "Enable" }, model01, &SequencerData01::triplet) },
          [] (C& c) { return c.sequencerData01.stepCount; },
          [] (C& c) -> juce::ChangeBroadcaster& { return c.sequencerData01; },
          &C::recallSequencerData01, &C::exportSequencerData01, &C::importSequencerData01, &C::dumpSequencerData01,
          &C::mergeSequencerData01 },
        { 2, SequencerData02::maxSteps, 40, lanes02,
          { listField ("bank", "Bank", numbered (8), model02, &SequencerData02::bank),
            listField ("pattern", "Pattern", numbered (8), model02, &SequencerData02::pattern) },
          { numberField ("length", "Length", 1, 32, model02, &SequencerData02::length),
            numberField ("swing", "Swing", 50, 75, model02, &SequencerData02::swing),
            numberField ("transpose", "Transpose", -24, 36, model02, &SequencerData02::transpose),
            listField ("division", "Division", { "1/4", "1/4T", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/32T" }, model02,
                       &SequencerData02::division) },
          [] (C& c) { return c.sequencerData02.length; },
          [] (C& c) -> juce::ChangeBroadcaster& { return c.sequencerData02; },
          &C::recallSequencerData02, &C::exportSequencerData02, &C::importSequencerData02, nullptr, nullptr },
        drumLayout (3, model03, groupsOfTwo, &C::recallSequencerData03, &C::exportSequencerData03, &C::importSequencerData03,
                    &C::dumpSequencerData03, &C::mergeSequencerData03),
        drumLayout (6, model06, numbered (5), &C::recallSequencerData06, &C::exportSequencerData06, &C::importSequencerData06,
                    &C::dumpSequencerData06, &C::mergeSequencerData06),
        drumLayout (11, model11, groupsOfTwo, &C::recallSequencerData11, &C::exportSequencerData11,
                    &C::importSequencerData11, &C::dumpSequencerData11, &C::mergeSequencerData11),
    };
    return all;
}
} // namespace

const Layout* of (int sequencerType)
{
    // Searches by the type field, since the served types are not consecutive; type 4, for example,
    // matches no row and gives null.
    for (auto& layout : layouts())
        if (layout.type == sequencerType)
            return &layout;
    return nullptr;
}

int stepped (const Lane& lane, int value, int delta)
{
    switch (lane.kind)
    {
        // A toggle ignores delta, so a left and a right click do the same.
        case Kind::toggle: return value > 0 ? 0 : 1;
        case Kind::number: return juce::jlimit (lane.minimum, lane.maximum, value + delta);
        case Kind::note:
            // From no note, a step up starts at half the maximum, pitch 18 with 37 keys, while a
            // step down leaves the cell empty.
            if (value < 0)
                return delta > 0 ? lane.maximum / 2 : -1;
            // The lower limit is -1 and not 0, so one step down from pitch 0 clears the note; a
            // step up from the highest key changes nothing.
            return juce::jlimit (-1, lane.maximum, value + delta);
    }
    return value;
}

juce::String noteName (int code)
{
    // The check also keeps the index below from going negative, as -1 % 12 is -1 in C++.
    if (! juce::isPositiveAndBelow (code, 128))
        return {};
    // Octaves start at -2: code 60 gives 60 / 12 - 2 = 3 and entry 0, so its name is C3.
    return Zandorvik::makeOctaveNoteNames (code / 12 - 2)[code % 12];
}
} // namespace SequencerStepLayouts
