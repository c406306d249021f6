#include "settings/MindloUploadQueue.h"

MindloUploadQueue::MindloUploadQueue (Callbacks c) : callbacks (std::move (c))
{
}

void MindloUploadQueue::append (const Bytes& bank)
{
    for (int offset = 0; offset < bank.size(); offset += pieceBytes)
        pieces.emplace_back (bank.begin() + offset, juce::jmin (pieceBytes, bank.size() - offset));
    if (running || pieces.empty())
        return;
    running = true;
    timer.start (paceMs);
}

void MindloUploadQueue::tick()
{
    if (pieces.empty())
    {
        finish (true);
        return;
    }
    const auto piece = std::move (pieces.front());
    pieces.pop_front();
    if (! callbacks.send (piece))
    {
        // The rest of a bank whose piece was lost would only be garbage to the instrument.
        pieces.clear();
        finish (false);
        return;
    }
    callbacks.sending();
}

void MindloUploadQueue::finish (bool allSent)
{
    timer.stop();
    running = false;
    callbacks.finished (allSent);
}
