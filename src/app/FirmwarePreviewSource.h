#pragma once

#include <optional>

#include <juce_events/juce_events.h>

/** Where the welcome page's detail card learns the latest firmware version of a model. */
class FirmwarePreviewSource
{
public:
    /** One answer: the cloud model asked for and its version text (empty when the lookup failed). */
    struct Result
    {
        juce::String cloudModel;
        juce::String versionText;
    };

    virtual ~FirmwarePreviewSource() = default;

    /** False when there is no service to ask, so that no answer can come. */
    virtual bool canAsk() const = 0;
    /** Asks for the latest firmware of a model; the answer is announced by `changes`. */
    virtual void requestLatestFirmware (const juce::String& cloudFamily, const juce::String& cloudModel) = 0;
    /** Takes the answer that arrived since the last call, if any. Message thread. */
    virtual std::optional<Result> takeResult() = 0;
    /** Sends a change message when an answer has arrived. */
    virtual juce::ChangeBroadcaster& changes() = 0;
};
