#pragma once

#include "app/PlaceholderPage.h"

/** Base of the sequencer pages; left from inside through its leave callback. */
class SequnecerPanel : public PlaceholderPage
{
public:
    SequnecerPanel() : PlaceholderPage ("Sequencer") {}

    /** Asks the device for the data the page shows; called each time the page is shown. */
    virtual void requestData() {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequnecerPanel)
};
