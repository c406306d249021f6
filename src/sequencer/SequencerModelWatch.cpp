/*
 * Looks up the pattern model of a type once, in the constructor, and listens to it until
 * destruction. The destructor reaches the model through getModel, which first checks that the same
 * controller is still current, so a pointer into a departed controller is not followed.
 */
#include "sequencer/SequencerModelWatch.h"

#include "core/CoreController.h"
#include "sequencer/SequencerController.h"
#include "sequencer/SequencerModels.h"

namespace
{
SequencerController* currentController()
{
    auto* core = CoreController::getInstanceIfExists();
    return core != nullptr ? core->sequencerController.get() : nullptr;
}
} // namespace

SequencerModelWatch::SequencerModelWatch (int sequencerType, std::function<void()> callback)
    : controller (currentController()), onChange (std::move (callback))
{
    if (controller == nullptr)
        return;
    const auto find = [this] (auto& m) { model = &m; };
    using SequencerModels::Kind;
    // Song-mode types match the first visit and other types fall to the second; type 9 matches
    // neither, so model stays null and nothing is followed.
    if (! SequencerModels::withModel<Kind::songMode> (*controller, sequencerType, find))
        SequencerModels::withModel<Kind::singleImage> (*controller, sequencerType, find);
    if (model != nullptr)
        model->addChangeListener (this);
}

SequencerModelWatch::~SequencerModelWatch()
{
    if (auto* followed = getModel())
        followed->removeChangeListener (this);
}

juce::ChangeBroadcaster* SequencerModelWatch::getModel() const
{
    return controller != nullptr && currentController() == controller ? model : nullptr;
}

void SequencerModelWatch::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (onChange)
        onChange();
}
