/*
 * Turns the shared song-mode page into the family A one after the base constructor has built it:
 * two tool row lists are swapped for new ones, a Next Song list is added, then the page is laid
 * out and its controls filled. From then on button clicks and list choices are tested here first,
 * and what does not belong to this class goes on to SongModePanel. The Next Song choice is written
 * to the model and read back from it on a refresh.
 */
#include "sequencer/SongModeFamilyAPanel.h"

#include <functional>

#include "core/CoreController.h"
#include "sequencer/PatternEdits.h"
#include "sequencer/SequencerController.h"
#include "sequencer/SequencerMainContent.h"

namespace
{
juce::StringArray numbers (int count)
{
    juce::StringArray items;
    for (int n = 1; n <= count; ++n)
        items.add (juce::String (n));
    return items;
}

TitleCombobox* makeList (const juce::String& title, const juce::StringArray& items, const juce::String& id,
                         TitleCombobox::Listener& listener)
{
    // The box is returned without an owner, so the caller has to hand it to the panel's owned
    // components.
    auto* box = new TitleCombobox (title, items, true);
    box->setBounds (10, 0, 210, 30);
    box->setComponentID (id);
    box->addListener (&listener);
    return box;
}
} // namespace

SongModeFamilyAPanel::SongModeFamilyAPanel (int sequencerType, bool scrollsBack, const juce::String& patternTitle)
    : SongModePanel (sequencerType), scrollsBackOnRecall (scrollsBack)
{
    replaceToolRowList ("song", "Song", numbers (numSongs));
    replaceToolRowList ("pattern", patternTitle, numbers (16));
    // The box has to be in the second row before relayout() places that row, and has to exist
    // before updateUIStatus() fills it.
    buildNextSongBox();
    relayout();
    updateUIStatus();
}

void SongModeFamilyAPanel::replaceToolRowList (const juce::String& id, const juce::String& title,
                                               const juce::StringArray& items)
{
    for (auto& item : toolRow.items)
    {
        auto* old = item.associatedComponent;
        if (old == nullptr || old->getComponentID() != id)
            continue;
        auto* list = own (makeList (title, items, id, *this));
        list->setBounds (old->getBounds());
        // The row item switches to the new list before the old one is removed, so it is not left
        // pointing at a removed component.
        item.associatedComponent = list;
        ownedComponents.removeObject (old);
        return;
    }
}

void SongModeFamilyAPanel::buildNextSongBox()
{
    if (pageContent == nullptr)
        return;
    nextSongBox = makeList ("Next Song", { "I", "II", "III", "IV" }, "next_song", *this);
    ownedComponents.add (nextSongBox);
    pageContent->addAndMakeVisible (nextSongBox);
    secondRow.items.insert (0, juce::FlexItem (*nextSongBox).withMinWidth (210).withMinHeight (30));
}

void SongModeFamilyAPanel::buttonClicked (juce::Button* button)
{
    if (button->getComponentID() != "recall" || ! scrollsBackOnRecall)
        return SongModePanel::buttonClicked (button);
    if (controller == nullptr || CoreController::getInstance()->rejectInDemo ("Sequencer Recall"))
        return;
    if (mainContent != nullptr)
        mainContent->scrollToFirstStep();
    if (traits.recall != nullptr)
        std::invoke (traits.recall, *controller);
}

void SongModeFamilyAPanel::titleComboboxChanged (TitleCombobox* box, int which)
{
    if (box != nextSongBox)
        return SongModePanel::titleComboboxChanged (box, which);
    // Held to 0 to 3, the indices of the four items "I" to "IV".
    withModel ([box] (auto& m) { PatternEdits::assign (m, m.nextSong, juce::jlimit (0, 3, box->value)); });
}

void SongModeFamilyAPanel::updateUIStatus()
{
    SongModePanel::updateUIStatus();
    // Without page content no Next Song list was built, so the pointer can still be null here.
    if (nextSongBox != nullptr)
        withModel ([this] (auto& m) { nextSongBox->setValue (m.nextSong); });
}

void SongModeFamilyAPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (controller == nullptr)
        return;
    if (source == controller)
        updateBusyOverlay();
    if (! controller->isDumping && ! controller->isMerging)
        updateUIStatus();
}
