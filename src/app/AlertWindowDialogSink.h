#pragma once

#include "core/DialogSink.h"

/** Shows message boxes as the framework's asynchronous alert windows. */
class AlertWindowDialogSink : public DialogSink
{
public:
    void show (MessageBoxRequest request) override;
};
