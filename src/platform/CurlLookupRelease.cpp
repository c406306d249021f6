#include "platform/CurlLookupRelease.h"

#include <curl/curl.h>
#include <dlfcn.h>

namespace
{
using HandleConstructor = CURL* (*) ();

HandleConstructor libcurlsOwn()
{
    static const auto own = reinterpret_cast<HandleConstructor> (::dlsym (RTLD_NEXT, "curl_easy_init"));
    return own;
}
} // namespace

bool CurlLookupRelease::install()
{
    return libcurlsOwn() != nullptr;
}

extern "C" CURL* curl_easy_init()
{
    const auto own = libcurlsOwn();
    CURL* handle = own != nullptr ? own() : nullptr;
    if (handle != nullptr)
        curl_easy_setopt (handle, CURLOPT_QUICK_EXIT, 1L);
    return handle;
}
