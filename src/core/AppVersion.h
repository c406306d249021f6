#pragma once

/** The application's version, "major.minor.patch": the project version the build was configured with. */
constexpr const char* appVersionText = JUCE_APPLICATION_VERSION_STRING;
