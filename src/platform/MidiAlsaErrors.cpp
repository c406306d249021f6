#include "platform/MidiAlsaErrors.h"

#include <juce_core/juce_core.h>

#if JUCE_LINUX
 #include <dlfcn.h>
#endif

namespace
{
#if JUCE_LINUX
void ignoreAlsaError (const char*, int, const char*, int, const char*, ...) {}

using AlsaErrorHandler = void (*) (const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*) (AlsaErrorHandler);

SetAlsaErrorHandler findSetHandler()
{
    auto* symbol = dlsym (RTLD_DEFAULT, "snd_lib_error_set_handler");
    if (symbol == nullptr)
        if (auto* library = dlopen ("libasound.so.2", RTLD_NOW | RTLD_NOLOAD))
            symbol = dlsym (library, "snd_lib_error_set_handler");
    return reinterpret_cast<SetAlsaErrorHandler> (symbol);
}
#endif
} // namespace

void MidiAlsaErrors::silence()
{
   #if JUCE_LINUX
    static const SetAlsaErrorHandler setHandler = findSetHandler();
    if (setHandler != nullptr)
        setHandler (&ignoreAlsaError);
   #endif
}
