/*
 * Converts a type-1 pattern between the model, which holds one row per step, and the device's
 * image, which lists only the note starts and marks ties and rests in two step masks.
 * buildNoteList packs the steps into that list for getData, and applyNoteList spreads it out again
 * for setData. The order matters both ways: buildNoteList sets the masks that imageLayout writes,
 * and applyNoteList walks the stepStarts that imageLayout has read.
 */
#include "sequencer/SequencerData01.h"

#include "sequencer/PatternEdits.h"

namespace
{
using Model = SequencerData01;
using List = SequencerData01::NoteList;
using namespace PatternLayout;

constexpr int topRow = 36;
constexpr int unusedCode = 24;
// Code 48 would read as the lowest key's neighbour; the device takes it with bit 7 set.
constexpr int lowCode = 48;
// 176 is 48 with bit 7 set; applyNoteList masks that bit off again.
constexpr int lowCodeWritten = 176;

int stepsOf (const Model& model)
{
    return juce::jlimit (1, Model::maxSteps, model.stepCount);
}

int entryOf (const juce::Array<int>& array, int index, int missing)
{
    return juce::isPositiveAndBelow (index, array.size()) ? array.getUnchecked (index) : missing;
}

// A slide is held in lastSlide until the next step shows what it means: the same code makes a tie
// without an entry, another code or a rest makes a slide on the entry before. With baseNote 12,
// the rows 10 (sliding), 10 and 5 have the codes 38, 38 and 43; they give two entries, 38 and 43,
// and stepStarts 1, 0, 1.
List buildNoteList (Model& model)
{
    List list;
    int next = 0, lastCode = 0, lastSlide = 0;
    const int steps = stepsOf (model);
    for (int s = 0; s < steps; ++s)
    {
        const int row = entryOf (model.notes, s, -1);
        const int slide = entryOf (model.slides, s, 0);
        const bool rest = row < 0 || model.rests[s] != 0;
        const int code = model.baseNote + topRow - row;

        if (rest)
        {
            // lastSlide is 1 only after a note, so next is at least 1 here.
            if (lastSlide == 1)
                list.slides.set (next - 1, 1);
            lastSlide = 0;
            PatternEdits::setOrGrowAt (model, model.stepStarts, s, 1);
            PatternEdits::setOrGrowAt (model, model.rests, s, 1);
        }
        else if (lastSlide == 1 && code == lastCode)
        {
            PatternEdits::setOrGrowAt (model, model.stepStarts, s, 0);
            PatternEdits::setOrGrowAt (model, model.rests, s, 0);
            lastSlide = slide;
        }
        else
        {
            if (lastSlide == 1)
                list.slides.set (next - 1, 1);
            if (s == steps - 1 && slide == 1)
                list.slides.set (next, 1);
            list.codes.set (next, code == lowCode ? lowCodeWritten : code);
            // Accents are taken from the step where a note starts; those on its tied steps don't
            // reach the image.
            list.accents.set (next, entryOf (model.accents, s, 0));
            ++next;
            PatternEdits::setOrGrowAt (model, model.stepStarts, s, 1);
            PatternEdits::setOrGrowAt (model, model.rests, s, 0);
            lastCode = code;
            lastSlide = slide;
        }
    }
    return list;
}

void applyNoteList (Model& model, const List& list)
{
    const int firstRow = model.baseNote + 12;
    model.notes.clearQuick();
    model.notes.insertMultiple (0, firstRow, Model::maxSteps);
    for (auto* zeros : { &model.accents, &model.slides })
    {
        zeros->clearQuick();
        zeros->insertMultiple (0, 0, Model::maxSteps);
    }
    model.rests.clearQuick();
    model.rests.insertMultiple (0, 0, Model::maxSteps);

    int next = 0, previousRow = firstRow, noteSlide = 0;
    bool previousWasRest = false;
    for (int s = 0; s < Model::maxSteps; ++s)
    {
        const bool restBit = list.restBits[s] != 0;
        if (model.stepStarts[s] != 0 && ! restBit)
        {
            previousRow = juce::jlimit (0, topRow, model.baseNote + topRow - (list.codes[next] & 0x7F));
            noteSlide = list.slides[next];
            model.accents.set (s, list.accents[next]);
            model.slides.set (s, noteSlide);
            ++next;
            previousWasRest = false;
        }
        else
        {
            // A step with neither bit carries on what came before it: after a rest it is a rest,
            // after a note a tie.
            previousWasRest = restBit || previousWasRest;
            if (! previousWasRest && s > 0)
            {
                // A tie: the step before slides into this one, and the note's own slide moves
                // to the end of the tied note, where writing the image takes it from.
                model.slides.set (s - 1, 1);
                model.slides.set (s, noteSlide);
            }
            model.rests.set (s, previousWasRest ? 1 : 0);
        }
        model.notes.set (s, previousRow);
    }
}
} // namespace

SequencerData01::NoteList::NoteList()
{
    codes.insertMultiple (0, unusedCode, maxSteps);
    for (auto* zeros : { &accents, &slides, &restBits })
        zeros->insertMultiple (0, 0, maxSteps);
}

SequencerData01::SequencerData01()
{
    notes.insertMultiple (0, -1, maxSteps);
    accents.insertMultiple (0, 0, maxSteps);
    slides.insertMultiple (0, 0, maxSteps);
    stepStarts.insertMultiple (0, 1, maxSteps);
    rests.insertMultiple (0, 0, maxSteps);
}

const Block<SequencerData01>& SequencerData01::imageLayout()
{
    static const Block<Model> layout { "type 1 image", imageLength, {
        byteAt (0, &Model::imageByte0),
        byteAt (49, &Model::triplet),
        byteAt (50, &Model::stepCount).coded (nullptr, clampedTo<1, maxSteps, Model>),
        byteAt (51, &Model::imageByte51),
        flagsAt (52, maxSteps, &Model::stepStarts),
        // The reader rebuilds the rests from the mask and the ties (applyNoteList).
        flagsAt (54, maxSteps, &Model::rests).writeOnly(),
    } };
    return layout;
}

// The rest mask is read into restBits here but written by imageLayout, because the raw mask isn't
// yet the model's rests: applyNoteList also makes rests of the steps that continue one.
const Block<SequencerData01::NoteList>& SequencerData01::noteListLayout()
{
    static const Block<List> layout { "type 1 note list", imageLength, {
        bytesAt (1, maxSteps, &List::codes),
        bytesAt (17, maxSteps, &List::accents).coded (nullptr, switchValue<List>),
        bytesAt (33, maxSteps, &List::slides).coded (nullptr, switchValue<List>),
        flagsAt (54, maxSteps, &List::restBits).readOnly(),
    } };
    return layout;
}

void SequencerData01::getData (juce::uint8* out)
{
    // Must come first: it rewrites the stepStarts and rests that imageLayout puts into the masks.
    const auto list = buildNoteList (*this);
    juce::uint8 listBytes[imageLength];
    write (noteListLayout(), list, listBytes);
    write (imageLayout(), *this, out);
    // The two halves can be merged with OR only if each write leaves 0 in the bytes that belong to
    // the other layout.
    for (int i = 0; i < imageLength; ++i)
        out[i] |= listBytes[i];
}

bool SequencerData01::setData (const juce::uint8* in, int size)
{
    if (in == nullptr || size < imageLength)
        return false;
    // Has to fill stepStarts before applyNoteList runs. baseNote isn't in the image, so it must
    // already be set for the codes to land on the right rows.
    read (imageLayout(), *this, in, imageLength);
    List list;
    read (noteListLayout(), list, in, imageLength);
    applyNoteList (*this, list);
    sendChangeMessage();
    return true;
}
