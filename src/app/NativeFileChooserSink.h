#pragma once

#include "core/FileChooserSink.h"

/** Shows the file dialogs as the framework's asynchronous native dialogs; the application installs
    it when its desktop starts. */
class NativeFileChooserSink : public FileChooserSink
{
protected:
    void present (std::unique_ptr<Dialog>& holder, const Request& request, Callback onChosen) override;
    void presentFiles (std::unique_ptr<Dialog>& holder, const Request& request, FilesCallback onChosen) override;
    bool dialogsAskBeforeReplacing() const override { return true; }
};
