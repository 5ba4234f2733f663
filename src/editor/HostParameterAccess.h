#pragma once

#include <functional>

// The host parameters by index (HostParameters), as the window's objects read
// them and move them for the user: a move tells the host. The window fills it
// from the processor.
struct HostParameterAccess
{
    std::function<float (int index)> value;
    std::function<void (int index, float normalised)> setNotifyingHost;
};
