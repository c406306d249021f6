#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/DialogSink.h"

/** Shows message boxes as the framework's asynchronous alert windows; the application installs
    it when its desktop starts. */
class AlertWindowDialogSink : public DialogSink
{
public:
    void show (MessageBoxRequest request) override;
};
