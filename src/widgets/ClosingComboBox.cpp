#include "widgets/ClosingComboBox.h"

ClosingComboBox::~ClosingComboBox()
{
    stopWatching();
}

void ClosingComboBox::showPopup()
{
    juce::ComboBox::showPopup();
    // The drop-down's window is made at once and is the newest modal component.
    stopWatching();
    auto* shown = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    if (shown == nullptr || shown == this || ! isPopupActive())
        return;
    menu = shown;
    shown->addComponentListener (this);
}

void ClosingComboBox::componentVisibilityChanged (juce::Component& component)
{
    if (! component.isVisible())
        closed();
}

void ClosingComboBox::componentBeingDeleted (juce::Component&)
{
    closed();
}

void ClosingComboBox::closed()
{
    stopWatching();
    if (onPopupClosed)
        onPopupClosed();
}

void ClosingComboBox::stopWatching()
{
    if (menu != nullptr)
        menu->removeComponentListener (this);
    menu = nullptr;
}
