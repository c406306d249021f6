#pragma once

#include "app/PlaceholderPage.h"

/** The atrophy page. */
class AtrophyPanel : public PlaceholderPage
{
public:
    AtrophyPanel() : PlaceholderPage ("Atrophy") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AtrophyPanel)
};
