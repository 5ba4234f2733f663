#pragma once

#include "plugin/controller/ActionMessageParts.h"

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
