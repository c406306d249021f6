/*
 * Passes firmware lookups to the cloud client and hands each answer out once. Listeners on
 * changes() hear the client's own broadcasts, so takeResult() is what tells whether a preview has
 * arrived.
 */
#include "app/CloudFirmwarePreview.h"

#include "cloud/KelvorinthCloud.h"

CloudFirmwarePreview::CloudFirmwarePreview (KelvorinthCloud& client) : cloud (client)
{
}

bool CloudFirmwarePreview::canAsk() const
{
    return cloud.isServiceConfigured();
}

void CloudFirmwarePreview::requestLatestFirmware (const juce::String& cloudFamily, const juce::String& cloudModel)
{
    cloud.setActionTypeAndInfo (ACTION_WELCOME_FIRMWARE_VERSION, "zandorvik", cloudFamily, cloudModel);
}

std::optional<FirmwarePreviewSource::Result> CloudFirmwarePreview::takeResult()
{
    // The exchange reads and clears the flag in one step, so a second call finds nothing until the
    // flag is set again.
    if (! cloud.previewReady.exchange (false))
        return std::nullopt;
    const auto results = cloud.copyResults();
    return Result { results.previewModel, results.previewVersion };
}

juce::ChangeBroadcaster& CloudFirmwarePreview::changes()
{
    return cloud;
}
