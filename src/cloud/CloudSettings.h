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
