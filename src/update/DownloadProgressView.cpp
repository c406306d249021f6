/*
 * Keeps the window factory in a function-local static, built on first use, so setFactory() works
 * even during static initialization.
 */
#include "update/DownloadProgressView.h"

namespace
{
DownloadProgressView::Factory& installedFactory()
{
    static DownloadProgressView::Factory factory;
    return factory;
}
} // namespace

std::unique_ptr<DownloadProgressView> DownloadProgressView::create()
{
    return installedFactory() ? installedFactory()() : nullptr;
}

void DownloadProgressView::setFactory (Factory factory)
{
    installedFactory() = std::move (factory);
}
