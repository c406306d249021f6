#include "platform/SystemRequirement.h"

const char* SystemRequirement::text()
{
   #if JUCE_MAC
    return "macOS BigSur(11.7.10) or a later version";
   #else
    // The newest C library symbols the Linux build links against.
    return "Linux, glibc 2.35 or later";
   #endif
}
