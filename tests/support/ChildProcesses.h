#pragma once

#include <juce_core/juce_core.h>

#include <unistd.h>

// The processes whose parent is this one, running or defunct ("<pid> <state>"
// each), read from /proc.
inline juce::StringArray childProcesses()
{
    juce::StringArray children;
    const auto self = juce::String ((int) getpid());
    for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
    {
        if (! entry.getFileName().containsOnly ("0123456789"))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const auto stat = entry.getChildFile ("stat").loadFileAsString();
        const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false), " ", {});
        if (fields.size() >= 2 && fields[1] == self)
            children.add (entry.getFileName() + " " + fields[0]);
    }
    return children;
}
