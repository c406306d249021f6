#pragma once

#include <juce_core/juce_core.h>

/** The cloud service's address and client credentials.

    They are supplied with the deployment: the build configuration sets them
    (VOXMARANTH_CLOUD_API_URL, VOXMARANTH_CLIENT_VERSION_ID, VOXMARANTH_CLIENT_SECRET)
    and environment variables of the same names override them at run time.
    The secret is never logged or shown.
*/
class CloudSettings
{
public:
    static juce::String rootApiUrl();
    static juce::String clientVersionId();
    static juce::String clientSecret();

    /** True when the service address and both credentials are set. */
    static bool isConfigured();
};

namespace Zandorvik
{
// Cloud settings come with the deployment (build configuration or environment), never from the sources.
inline const juce::String ROOT_API_V2_URL { CloudSettings::rootApiUrl() };
inline const juce::String CLIENT_VERSION_ID { CloudSettings::clientVersionId() };
inline const juce::String CLIENT_SECRET { CloudSettings::clientSecret() };
} // namespace Zandorvik
