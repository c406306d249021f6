/*
 * Declares the adapter that lets a firmware preview user ask, listen and collect through an
 * interface without knowing the cloud client.
 */
#pragma once

#include "app/FirmwarePreviewSource.h"

class KelvorinthCloud;

/** The detail card's firmware lookups through the cloud client (action 7). */
class CloudFirmwarePreview : public FirmwarePreviewSource
{
public:
    explicit CloudFirmwarePreview (KelvorinthCloud& cloud);

    bool canAsk() const override;
    void requestLatestFirmware (const juce::String& cloudFamily, const juce::String& cloudModel) override;
    std::optional<Result> takeResult() override;
    juce::ChangeBroadcaster& changes() override;

private:
    /* Not owned: the client must outlive this object, and changes() returns this same client. */
    KelvorinthCloud& cloud;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudFirmwarePreview)
};
