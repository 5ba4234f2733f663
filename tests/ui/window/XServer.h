#pragma once

#include <string>

// What the X server saw of this process, read without the toolkit (its
// headers stay out of the tests that include this).
namespace xserver
{
// From now on X errors are counted instead of ending the process (Xlib's
// default handler exits, as it does inside a host).
void countErrors();
int errorCount();
// The first error counted: its text and request code.
std::string firstError();

// The windows that are direct children of the screen's root, from a
// connection of the test's own: every top-level window of every client.
int topLevelWindows();
} // namespace xserver
