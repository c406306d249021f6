#include "widgets/CoveredAreaRepaint.h"

#include "widgets/MessageBoxWindow.h"

CoveredAreaRepaint::CoveredAreaRepaint (juce::Component& windowToWatch) : window (&windowToWatch)
{
    window->addComponentListener (this);
    noteArea();
}

CoveredAreaRepaint::~CoveredAreaRepaint()
{
    if (window != nullptr)
        window->removeComponentListener (this);
}

void CoveredAreaRepaint::componentMovedOrResized (juce::Component&, bool, bool)
{
    noteArea();
}

void CoveredAreaRepaint::componentVisibilityChanged (juce::Component&)
{
    if (window->isVisible())
        noteArea();
    else
        repaintCovered();
}

void CoveredAreaRepaint::componentBeingDeleted (juce::Component&)
{
    repaintCovered();
    window->removeComponentListener (this);
    window = nullptr;
}

void CoveredAreaRepaint::noteArea()
{
    if (window->isOnDesktop() && window->isVisible())
        covered = window->getScreenBounds();
}

void CoveredAreaRepaint::repaintCovered()
{
    if (covered.isEmpty())
        return;
    MessageBoxWindow::repaintWindowsUnder (covered, window);
    covered = {};
}
