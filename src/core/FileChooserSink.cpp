#include "core/FileChooserSink.h"

namespace
{
class LoggedFileChooserSink : public FileChooserSink
{
public:
    void choose (std::unique_ptr<Dialog>&, const Request& request, Callback) override
    {
        juce::Logger::writeToLog ("File dialog: " + request.title);
    }
};

FileChooserSink* installedSink = nullptr;
} // namespace

FileChooserSink& FileChooserSink::get()
{
    static LoggedFileChooserSink logged;
    return installedSink != nullptr ? *installedSink : logged;
}

void FileChooserSink::install (FileChooserSink* sink)
{
    installedSink = sink;
}
