#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own queue step (defined by its Linux message loop): also reads the X connection.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

// Runs the message loop, X events included, for ms milliseconds.
inline void runLoop (int ms)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
}
