#include "sequencer/StepArrays.h"

#include "sequencer/PatternEdits.h"
#include "sequencer/SequencerController.h"

namespace
{
template <class Model>
StepArrays familyA (Model& model)
{
    StepArrays arrays;
    arrays.model = &model;
    arrays.on = &model.cells;
    arrays.probability = &model.probabilities;
    arrays.flam = &model.flams;
    arrays.repeat = &model.repeats;
    arrays.repeatCount = &model.repeatCounts;
    return arrays;
}

template <class Model>
StepArrays familyB (Model& model)
{
    StepArrays arrays;
    arrays.model = &model;
    arrays.on = &model.stepOn;
    arrays.probability = &model.stepProbability;
    arrays.flam = &model.stepFlam;
    arrays.repeat = &model.stepRepeat;
    arrays.repeatCount = &model.stepRepeatCount;
    arrays.quan = &model.stepQuan;
    return arrays;
}

template <class Model>
StepArrays withLevels (Model& model)
{
    auto arrays = familyB (model);
    arrays.level = &model.stepLevel;
    return arrays;
}
} // namespace

StepArrays StepArrays::of (SequencerController& controller, int sequencerType)
{
    switch (sequencerType)
    {
        case 4:
        {
            auto arrays = familyA (controller.sequencerData04);
            arrays.accent = &controller.sequencerData04.accents;
            return arrays;
        }
        case 5: return familyA (controller.sequencerData05);
        case 8: return familyA (controller.sequencerData08);
        case 7: return withLevels (controller.sequencerData07);
        case 10: return withLevels (controller.sequencerData10);
        case 12:
        {
            auto arrays = familyB (controller.sequencerData12);
            arrays.voice = &controller.sequencerData12.stepVoice;
            arrays.accent = &controller.sequencerData12.stepAccent;
            return arrays;
        }
        default: return {};
    }
}

juce::Array<int>* StepArrays::find (StepAttribute attribute) const
{
    switch (attribute)
    {
        case StepAttribute::level: return level;
        case StepAttribute::voice: return voice;
        case StepAttribute::accent: return accent;
        case StepAttribute::probability: return probability;
        case StepAttribute::flam: return flam;
        case StepAttribute::repeat: return repeat;
        case StepAttribute::repeatCount: return repeatCount;
        case StepAttribute::quan: return quan;
    }
    return nullptr;
}

int StepArrays::read (const juce::Array<int>* array, int index)
{
    return array != nullptr && juce::isPositiveAndBelow (index, array->size()) ? array->getUnchecked (index) : 0;
}

bool StepArrays::write (juce::Array<int>* array, int index, int value) const
{
    return array != nullptr && model != nullptr && PatternEdits::setAt (*model, *array, index, value);
}
