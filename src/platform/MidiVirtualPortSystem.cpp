/*
 * Simulates MIDI ports in memory, with one State shared by the port system and the handles it
 * opens. A message sent from a port is queued, and a single delivery thread hands it to the inputs
 * started on that port; a message to a port goes straight to its receiver on the sender's thread.
 * The state's lock guards the port list, the counters and the queue, while deliveryLock covers
 * running callbacks; where both are held, deliveryLock comes first. The port system's destructor
 * ends the thread, after which surviving handles still have a valid State but inputs receive
 * nothing more.
 */
#include "platform/MidiVirtualPortSystem.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Owned jointly by the port list, queued messages and open handles, so it outlives its removal
// from the list. Once it is in the list, its fields change only under State::lock.
struct MidiVirtualPortSystem::Port
{
    juce::MidiDeviceInfo info;
    bool readable = true;
    bool writable = true;
    // Cleared by removePort and not set again: a port added later under the same identifier is a
    // new Port, and handles on the old one stay silent.
    bool plugged = true;
    bool openRefused = false;
    int openInputs = 0;
    int openOutputs = 0;
    /** The callbacks of the started inputs opened on this port. */
    juce::Array<juce::MidiInputCallback*> listeners;
    std::function<void (const juce::MidiMessage&)> receiver;
};

/** Shared with the opened handles, so that either may outlive the other. */
struct MidiVirtualPortSystem::State
{
    mutable std::mutex lock;
    // Signals a queued message, a finished delivery and quit. The delivery thread and
    // waitUntilDelivered both wait on it, hence notify_all and a condition that each waiter checks
    // for itself.
    std::condition_variable changed;
    std::vector<std::shared_ptr<Port>> ports;
    std::deque<std::pair<std::shared_ptr<Port>, juce::MidiMessage>> queue;
    // Counts queued messages; deliveredCount catches up as each one is dealt with, so the two are
    // equal when nothing is pending.
    juce::int64 sentCount = 0;
    juce::int64 deliveredCount = 0;
    bool quit = false;
    /** Held while a callback runs, so that a stopped input is never called afterwards. */
    std::mutex deliveryLock;
    std::thread deliveryThread;

    // The caller must hold lock, which is not taken here because it is not recursive.
    std::shared_ptr<Port> find (const juce::String& identifier) const
    {
        for (auto& port : ports)
            if (port->info.identifier == identifier)
                return port;
        return nullptr;
    }

    // The member pointer selects the flag to test, so one loop serves both directions. Ports come
    // in the order they were added.
    juce::Array<juce::MidiDeviceInfo> list (bool Port::*direction) const
    {
        const std::lock_guard<std::mutex> sl (lock);
        juce::Array<juce::MidiDeviceInfo> result;
        for (auto& port : ports)
            if ((*port).*direction)
                result.add (port->info);
        return result;
    }

    void deliverUntilQuit()
    {
        std::unique_lock<std::mutex> sl (lock);
        for (;;)
        {
            changed.wait (sl, [this] { return quit || ! queue.empty(); });
            // Quit goes before pending messages: those still in the queue are not delivered.
            if (quit)
                return;

            auto [port, message] = std::move (queue.front());
            queue.pop_front();
            // Released before deliveryLock is taken, which keeps the lock order and lets a
            // callback send from a port or open another one without blocking on this thread's own
            // lock.
            sl.unlock();
            {
                // Same order as Input::stop(): the delivery lock first, then the state's.
                const std::lock_guard<std::mutex> dl (deliveryLock);
                juce::Array<juce::MidiInputCallback*> listeners;
                {
                    const std::lock_guard<std::mutex> l (lock);
                    // Listeners are read at delivery, not when the message was sent, so an input
                    // stopped or a port removed in between gets nothing.
                    if (port->plugged)
                        listeners = port->listeners;
                }
                // Runs over a copy without the state's lock. The pointers stay valid as long as
                // deliveryLock is held, because stop() has to wait for it before an input can go
                // away.
                for (auto* listener : listeners)
                    listener->handleIncomingMidiMessage (nullptr, message);
            }
            sl.lock();
            // Counted after the callbacks return, and also when nobody was listening; a dropped
            // message left uncounted would keep waitUntilDelivered waiting.
            ++deliveredCount;
            changed.notify_all();
        }
    }
};

class MidiVirtualPortSystem::VirtualInput : public MidiPortSystem::Input
{
public:
    VirtualInput (std::shared_ptr<State> s, std::shared_ptr<Port> p, juce::MidiInputCallback& cb)
        : state (std::move (s)), port (std::move (p)), callback (cb)
    {
    }

    ~VirtualInput() override
    {
        // Must come before the lock below, since stop() takes the same non-recursive mutex itself.
        stop();
        const std::lock_guard<std::mutex> sl (state->lock);
        --port->openInputs;
    }

    void start() override
    {
        const std::lock_guard<std::mutex> sl (state->lock);
        port->listeners.addIfNotAlreadyThere (&callback);
    }

    // Not to be called, nor the input deleted, from inside a callback: the delivery thread already
    // holds deliveryLock there.
    void stop() override
    {
        // Waits for a delivery in progress, so the callback is not called once this returns.
        const std::lock_guard<std::mutex> dl (state->deliveryLock);
        const std::lock_guard<std::mutex> sl (state->lock);
        port->listeners.removeFirstMatchingValue (&callback);
    }

    // Needs no lock, because info is not changed after addPort has put the port in the list.
    juce::MidiDeviceInfo getDeviceInfo() const override { return port->info; }

private:
    std::shared_ptr<State> state;
    std::shared_ptr<Port> port;
    juce::MidiInputCallback& callback;
};

class MidiVirtualPortSystem::VirtualOutput : public MidiPortSystem::Output
{
public:
    VirtualOutput (std::shared_ptr<State> s, std::shared_ptr<Port> p) : state (std::move (s)), port (std::move (p)) {}

    ~VirtualOutput() override
    {
        const std::lock_guard<std::mutex> sl (state->lock);
        --port->openOutputs;
    }

    void sendMessageNow (const juce::MidiMessage& message) override
    {
        std::function<void (const juce::MidiMessage&)> receiver;
        {
            const std::lock_guard<std::mutex> sl (state->lock);
            if (port->plugged)
                receiver = port->receiver;
        }
        // Called without the lock: the device may answer, or unplug itself, right away.
        if (receiver)
            receiver (message);
    }

    juce::MidiDeviceInfo getDeviceInfo() const override { return port->info; }

private:
    std::shared_ptr<State> state;
    std::shared_ptr<Port> port;
};

MidiVirtualPortSystem::MidiVirtualPortSystem() : state (std::make_shared<State>())
{
    // The thread gets a plain pointer, so it owns no share of the State that holds it; the
    // destructor joins it before giving up its own share.
    state->deliveryThread = std::thread ([s = state.get()] { s->deliverUntilQuit(); });
}

MidiVirtualPortSystem::~MidiVirtualPortSystem()
{
    {
        const std::lock_guard<std::mutex> sl (state->lock);
        state->quit = true;
        state->changed.notify_all();
    }
    // Joined outside the block above, as the thread needs the lock to leave its wait and see quit.
    state->deliveryThread.join();
}

void MidiVirtualPortSystem::addPort (const juce::MidiDeviceInfo& info, bool readable, bool writable)
{
    auto port = std::make_shared<Port>();
    port->info = info;
    port->readable = readable;
    port->writable = writable;

    const std::lock_guard<std::mutex> sl (state->lock);
    jassert (state->find (info.identifier) == nullptr);
    state->ports.push_back (std::move (port));
}

void MidiVirtualPortSystem::removePort (const juce::String& identifier)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    auto& ports = state->ports;
    for (auto it = ports.begin(); it != ports.end(); ++it)
    {
        if ((*it)->info.identifier == identifier)
        {
            (*it)->plugged = false;
            // Ends the list's share only. Messages already queued for the port then find plugged
            // false and are dropped, but still counted.
            ports.erase (it);
            return;
        }
    }
}

bool MidiVirtualPortSystem::hasPort (const juce::String& identifier) const
{
    const std::lock_guard<std::mutex> sl (state->lock);
    return state->find (identifier) != nullptr;
}

void MidiVirtualPortSystem::setOpenRefused (const juce::String& identifier, bool refused)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    if (auto port = state->find (identifier))
        port->openRefused = refused;
}

void MidiVirtualPortSystem::sendFromPort (const juce::String& identifier, const juce::MidiMessage& message)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    auto port = state->find (identifier);
    // A message refused here is neither queued nor counted, so waitUntilDelivered does not wait
    // for it.
    if (port == nullptr || ! port->readable || port->listeners.isEmpty())
        return;
    state->queue.emplace_back (std::move (port), message);
    ++state->sentCount;
    state->changed.notify_all();
}

void MidiVirtualPortSystem::setPortReceiver (const juce::String& identifier,
                                             std::function<void (const juce::MidiMessage&)> receiver)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    if (auto port = state->find (identifier))
        port->receiver = std::move (receiver);
}

void MidiVirtualPortSystem::waitUntilDelivered()
{
    std::unique_lock<std::mutex> sl (state->lock);
    // The target is fixed on entry, so later messages do not prolong the wait: with 5 sent and 3
    // delivered, it ends when deliveredCount reaches 5. Calling this from a callback would never
    // return, as that callback's own message is counted only afterwards.
    const auto target = state->sentCount;
    state->changed.wait (sl, [&] { return state->deliveredCount >= target; });
}

bool MidiVirtualPortSystem::isInputOpen (const juce::String& identifier) const
{
    const std::lock_guard<std::mutex> sl (state->lock);
    auto port = state->find (identifier);
    return port != nullptr && port->openInputs > 0;
}

bool MidiVirtualPortSystem::isOutputOpen (const juce::String& identifier) const
{
    const std::lock_guard<std::mutex> sl (state->lock);
    auto port = state->find (identifier);
    return port != nullptr && port->openOutputs > 0;
}

juce::Array<juce::MidiDeviceInfo> MidiVirtualPortSystem::getAvailableInputs()
{
    return state->list (&Port::readable);
}

juce::Array<juce::MidiDeviceInfo> MidiVirtualPortSystem::getAvailableOutputs()
{
    return state->list (&Port::writable);
}

std::unique_ptr<MidiPortSystem::Input> MidiVirtualPortSystem::openInput (const juce::String& identifier,
                                                                        juce::MidiInputCallback& callback)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    auto port = state->find (identifier);
    if (port == nullptr || ! port->readable || port->openRefused)
        return nullptr;
    // Raised under the same lock as the checks above and lowered by the handle's destructor, so an
    // input counts as open even before start().
    ++port->openInputs;
    return std::make_unique<VirtualInput> (state, std::move (port), callback);
}

std::unique_ptr<MidiPortSystem::Output> MidiVirtualPortSystem::openOutput (const juce::String& identifier)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    auto port = state->find (identifier);
    if (port == nullptr || ! port->writable || port->openRefused)
        return nullptr;
    ++port->openOutputs;
    return std::make_unique<VirtualOutput> (state, std::move (port));
}

juce::String MidiVirtualPortSystem::getDevicePart (const juce::String& identifier) const
{
    return clientPartOf (identifier);
}
