#pragma once

#include "plugin/controller/ActionMessageParts.h"

#include <cstddef>

// The leading words a message handler answers to. Names and paths are free
// text that may hold any other message, so a message is routed by its leading
// words only, never by what it contains further on. A null verb or modifier
// matches any word there.
struct MessageRoute
{
    const char* sender;
    const char* verb;
    const char* modifier;

    bool matches (const ActionMessageParts& parts) const
    {
        return parts.getSender() == sender && (verb == nullptr || parts.getVerb() == verb)
               && (modifier == nullptr || parts.getModifier() == modifier);
    }
};

// One row of a message table: the leading words (as MessageRoute) and the
// member that takes the message.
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
        if (MessageRoute { route.sender, route.verb, route.modifier }.matches (parsed))
        {
            (target.*route.handle) (message);
            return true;
        }
    return false;
}
