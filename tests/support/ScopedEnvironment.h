#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

// Sets an environment variable for the object's lifetime, then restores it.
struct ScopedEnvironment
{
    ScopedEnvironment (const char* n, const juce::String& value) : name (n)
    {
        had = std::getenv (name) != nullptr;
        if (had)
            previous = std::getenv (name);
        setenv (name, value.toRawUTF8(), 1);
    }
    ~ScopedEnvironment()
    {
        if (had)
            setenv (name, previous.toRawUTF8(), 1);
        else
            unsetenv (name);
    }
    ScopedEnvironment (const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator= (const ScopedEnvironment&) = delete;

    const char* name;
    juce::String previous;
    bool had = false;
};

// Runs `cmake --install` of one component of a build tree; the exit status.
inline int installComponent (const char* cmake, const char* binaryDir, const char* component)
{
    const auto command = juce::String ("\"") + cmake + "\" --install \"" + binaryDir + "\" --component " + component
                         + " > /dev/null";
    return std::system (command.toRawUTF8());
}
