#pragma once

#include <functional>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

#include "core/SchedulerTimer.h"

/** Sends presets to the instrument one message per acknowledgement: the first at once, each
    further one when the instrument has acknowledged the one before. A refusal, or no
    acknowledgement within ackWaitMs, ends the run; the wait runs on its own timer. */
class PresetImportRun
{
public:
    enum class Outcome
    {
        imported,
        refused,
        unanswered,
        notSent
    };

    struct Callbacks
    {
        /** Sends one message; false when it could not go out. */
        std::function<bool (const juce::MidiMessage&)> send;
        /** Messages sent so far, of the total, before each send. */
        std::function<void (int sent, int total)> progress;
        /** How the run ended and how many presets the instrument took. */
        std::function<void (Outcome, int acknowledged, int total)> finished;
    };

    explicit PresetImportRun (Callbacks callbacks);

    /** Starts sending; nothing for an empty list or while a run goes on. */
    void start (std::vector<juce::MidiMessage> messages);
    bool isRunning() const noexcept { return running; }

    /** The instrument's answer to the message in flight. */
    void acknowledged (bool accepted);

    static constexpr int ackWaitMs = 2000;

private:
    void sendNext();
    void finish (Outcome outcome);

    Callbacks callbacks;
    std::vector<juce::MidiMessage> messages;
    size_t sent = 0;
    bool running = false;
    SchedulerTimer timer { [this] { finish (Outcome::unanswered); } };
};
