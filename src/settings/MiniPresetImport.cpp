#include "settings/MiniPresetImport.h"

MiniPresetImport::MiniPresetImport (Send s, Progress p, Finished f)
    : send (std::move (s)), progress (std::move (p)), finished (std::move (f))
{
}

void MiniPresetImport::start (std::vector<Bytes> toSend, Pause pause)
{
    messages = std::move (toSend);
    pauseAfter = std::move (pause);
    next = 0;
    sentBytes = 0;
    totalBytes = 0;
    for (auto& message : messages)
        totalBytes += message.size();
    running = true;
    step();
}

void MiniPresetImport::step()
{
    if (! running)
        return;
    if (next >= messages.size())
    {
        finish (true);
        return;
    }

    const auto& message = messages[next++];
    progress (totalBytes > 0 ? (double) sentBytes / (double) totalBytes : 0.0);
    if (! send (message))
    {
        finish (false);
        return;
    }
    sentBytes += message.size();
    timer.start (pauseAfter (message));
}

void MiniPresetImport::cancel()
{
    timer.stop();
    running = false;
    messages.clear();
}

void MiniPresetImport::finish (bool sentAll)
{
    timer.stop();
    running = false;
    messages.clear();
    finished (sentAll);
}
