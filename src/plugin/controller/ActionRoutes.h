#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// The one matcher of every message table (panels, floor controller, window).
// A route names the leading words a handler answers to: the sender, the verb
// and whatever words of the answer it needs ("TolvexFileBrowser
// okButtonClicked saveFile"). Names and paths are free text that may hold
// any other message, so a message is routed by its leading words only, never
// by what it contains further on; the words match whole ("InsertView insert"
// is not "InsertView insertPlus").
inline bool leadsWith (const juce::String& message, juce::StringRef words)
{
    const int length = words.length();
    return length > 0 && message.startsWith (words)
           && (message.length() == length || message[length] == ' ');
}

struct MessageRoute
{
    const char* words;

    bool matches (const juce::String& message) const { return leadsWith (message, words); }
};

// One row of a message table: the leading words (as MessageRoute) and the
// member that takes the message.
template <typename Target>
struct ActionRoute
{
    const char* words;
    void (Target::*handle) (const juce::String& message);
};

// Hands the message to the member of the first row it matches; false when
// no row does.
template <typename Target, std::size_t count>
bool routeAction (const ActionRoute<Target> (&routes)[count], Target& target, const juce::String& message)
{
    for (const auto& route : routes)
        if (leadsWith (message, route.words))
        {
            (target.*route.handle) (message);
            return true;
        }
    return false;
}
