#pragma once

#include "plugin/controller/ActionMessageParts.h"

#include <cstddef>

// One row of a message table: the leading sender, verb and modifier a
// message must have (a null verb or modifier matches any word there) and the
// member that takes it. Names and paths are free text that may hold any other
// message, so a message is routed by its leading words only, never by what it
// contains further on.
template <typename Target>
struct ActionRoute
{
    const char* sender;
    const char* verb;
    const char* modifier;
    void (Target::*handle) (const juce::String& message);
};

// Hands the message to the member of the first row it matches; false when
// no row does.
template <typename Target, std::size_t count>
bool routeAction (const ActionRoute<Target> (&routes)[count], Target& target, const ActionMessageParts& parsed,
                  const juce::String& message)
{
    for (const auto& route : routes)
    {
        if (parsed.getSender() != route.sender)
            continue;
        if (route.verb != nullptr && parsed.getVerb() != route.verb)
            continue;
        if (route.modifier != nullptr && parsed.getModifier() != route.modifier)
            continue;
        (target.*route.handle) (message);
        return true;
    }
    return false;
}
