#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The factory presets, one row each (FactoryPresetCatalogue.cpp): what
// qorbit_presetgen writes, as the plug-in itself writes them, and what the
// tests render.
namespace FactoryPresetCatalogue
{
// One parameter of a module by its stored name: a value (normalised, as the
// model takes it) or, for a text parameter, a text.
struct Setting
{
    Setting (const char* parameter, float v) : name (parameter), value (v) {}
    Setting (const char* parameter, const char* t) : name (parameter), text (t) {}

    const char* name;
    float value = 0.0f;
    const char* text = nullptr;
};

// A module by its display name, its settings (the rest at their defaults)
// and, for a container, the modules of its two lines.
struct Module
{
    const char* kind;
    std::vector<Setting> settings;
    std::vector<Module> line0 {}, line1 {};
};

struct Preset
{
    // One of the window's release folders ("Ver.1.0.0").
    const char* release;
    // Below it: "Main/<name>.tqorbp", or "Container/<name>.tqorbcntr" for a
    // container preset, whose floor is that one container.
    const char* path;
    // The main floor, in column order.
    std::vector<Module> floor;

    bool isContainerPreset() const;
    juce::File fileIn (const juce::File& root) const { return root.getChildFile (release).getChildFile (path); }
};

const std::vector<Preset>& presets();

// Writes every preset below root, after emptying it; false (with the reason
// on the error stream) when a row names something the plug-in does not have
// or cannot play, or a file cannot be written.
bool writeAll (const juce::File& root);
} // namespace FactoryPresetCatalogue
