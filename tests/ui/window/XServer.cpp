/*
 * Installs an Xlib error handler that counts errors and keeps the first one's text, and counts the
 * root window's children over a short-lived connection of its own; a failure there gives -1, not
 * 0.
 */
#include "XServer.h"

#include <X11/Xlib.h>

#include <atomic>

namespace xserver
{
namespace
{
std::atomic<int> errors { 0 };
std::string first;

int record (Display* display, XErrorEvent* event)
{
    // The old count is tested, so later errors do not overwrite the text of the first.
    if (errors++ == 0)
    {
        char text[256] = {};
        XGetErrorText (display, event->error_code, text, sizeof (text));
        first = std::string (text) + " (request " + std::to_string ((int) event->request_code) + ")";
    }
    return 0;
}
} // namespace

void countErrors()
{
    XSetErrorHandler (record);
}

int errorCount()
{
    return errors.load();
}

std::string firstError()
{
    return first;
}

int topLevelWindows()
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return -1;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    const bool ok = XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) != 0;
    if (children != nullptr)
        XFree (children);
    XCloseDisplay (display);
    return ok ? (int) count : -1;
}
} // namespace xserver
