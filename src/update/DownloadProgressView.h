#pragma once

#include <functional>
#include <memory>

/** The window that shows the application download and lets the user cancel it. The checker
    owns one; the application supplies the window (a program without a desktop has none). */
class DownloadProgressView
{
public:
    using Factory = std::function<std::unique_ptr<DownloadProgressView>()>;

    virtual ~DownloadProgressView() = default;

    /** Opens the window over the application's window; false when there is none to show it over. */
    virtual bool showDialog() = 0;

    /** The user cancelled; called once, and nothing after it. */
    std::function<void()> onCancelled;
    /** The download has finished and the window has closed; called once. */
    std::function<void()> onFinished;

    /** A new window from the installed factory; null without one. */
    static std::unique_ptr<DownloadProgressView> create();
    static void setFactory (Factory factory);
};
