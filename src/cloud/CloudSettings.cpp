#include "cloud/CloudSettings.h"

#include "CloudBuildSettings.h"

namespace
{
juce::String fromEnvironmentOr (const char* name, const char* builtValue)
{
    auto value = juce::SystemStats::getEnvironmentVariable (name, {});
    return value.isNotEmpty() ? value : juce::String (builtValue);
}
} // namespace

juce::String CloudSettings::rootApiUrl()
{
    return fromEnvironmentOr ("VOXMARANTH_CLOUD_API_URL", VOXMARANTH_BUILD_CLOUD_API_URL).trimCharactersAtEnd ("/");
}

juce::String CloudSettings::clientVersionId()
{
    return fromEnvironmentOr ("VOXMARANTH_CLIENT_VERSION_ID", VOXMARANTH_BUILD_CLIENT_VERSION_ID);
}

juce::String CloudSettings::clientSecret()
{
    return fromEnvironmentOr ("VOXMARANTH_CLIENT_SECRET", VOXMARANTH_BUILD_CLIENT_SECRET);
}

bool CloudSettings::isConfigured()
{
    return rootApiUrl().isNotEmpty() && clientVersionId().length() == 36 && clientSecret().length() == 1024;
}
