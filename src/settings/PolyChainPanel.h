#pragma once

#include "app/PlaceholderPage.h"

/** The poly-chain page. */
class PolyChainPanel : public PlaceholderPage
{
public:
    PolyChainPanel() : PlaceholderPage ("Poly Chain") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolyChainPanel)
};
