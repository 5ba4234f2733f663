#pragma once

#include <juce_core/juce_core.h>

struct ModuleIdentity;

// What a module says of its kind in "MODULEDESC" beside its name. Set by the
// kind's constructor, read on the message thread.
struct ModuleDescription
{
    juce::String descriptiveName { "Module FX Model" };
    juce::String format { "Effect" };
    juce::String category { "none" };
    juce::String version { "1.0.0" };
    int availableInputs = 2;
    int availableOutputs = 2;

    // A kind's description as its catalogue identity gives it, in a format
    // ("Effect", "Container", ...), on two inputs and two outputs.
    static ModuleDescription of (const ModuleIdentity& identity, const char* formatName);
};
