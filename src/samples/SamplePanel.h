#pragma once

#include "app/PlaceholderPage.h"

/** The sample page. */
class SamplePanel : public PlaceholderPage
{
public:
    SamplePanel() : PlaceholderPage ("Sample") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SamplePanel)
};
