#include "app/CloudFirmwarePreview.h"

#include "cloud/KelvorinthCloud.h"

CloudFirmwarePreview::CloudFirmwarePreview (KelvorinthCloud& client) : cloud (client)
{
}

void CloudFirmwarePreview::requestLatestFirmware (const juce::String& cloudFamily, const juce::String& cloudModel)
{
    cloud.setActionTypeAndInfo (ACTION_WELCOME_FIRMWARE_VERSION, "zandorvik", cloudFamily, cloudModel);
}

std::optional<FirmwarePreviewSource::Result> CloudFirmwarePreview::takeResult()
{
    // The client does not answer this action yet; the card's 30-second follow-up then reports
    // the version as not available.
    return std::nullopt;
}

juce::ChangeBroadcaster& CloudFirmwarePreview::changes()
{
    return cloud;
}
