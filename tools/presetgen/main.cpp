// Writes the factory presets, as the plug-in itself writes them, into a
// folder laid out like the shared "Default Presets/QuorvelOrbit" folder:
// qorbit_presetgen <folder>
#include "plugin/floor/ModuleFactory.h"
#include "plugin/processor/PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
bool save (const juce::XmlElement& document, const juce::File& file)
{
    if (! file.getParentDirectory().createDirectory() || ! document.writeTo (file, {}))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return false;
    }
    return true;
}

// A fresh processor whose main floor holds what build() puts there.
template <typename Build>
bool writePreset (const juce::File& folder, const juce::String& name, Build build)
{
    juce::TemporaryFile scratch;
    QuorvelOneV2PluginAudioProcessor processor (scratch.getFile());
    if (! build (processor.getMainFloor()))
    {
        std::cerr << "cannot build " << name << "\n";
        return false;
    }
    return save (*processor.writePreset (true), folder.getChildFile (name + ".tqorbp"));
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: qorbit_presetgen <folder>\n";
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File root (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    root.deleteRecursively();

    const int cabinet = ModuleIds::cabinet;
    const auto& ids = getAllModuleIds();
    const int first = ids.front() != cabinet ? ids.front() : ids[1];

    const auto release = root.getChildFile ("Ver.1.0.0");
    bool ok = writePreset (release.getChildFile ("Main"), "Init", [] (FloorModel&) { return true; });
    ok = ok && writePreset (release.getChildFile ("Main"), "Cabinet Only", [&] (FloorModel& floor) {
        return floor.addModule (0, cabinet, nullptr) != nullptr;
    });
    ok = ok && writePreset (release.getChildFile ("Main/Parallel"), "Two Lines", [&] (FloorModel& floor) {
        return floor.addModule (0, ModuleIds::container, nullptr) != nullptr && floor.addModule (1, first, nullptr) != nullptr
               && floor.addModule (2, cabinet, nullptr) != nullptr;
    });

    // A container preset is the container's own state.
    {
        juce::TemporaryFile scratch;
        QuorvelOneV2PluginAudioProcessor processor (scratch.getFile());
        auto& floor = processor.getMainFloor();
        auto* container = floor.addModule (0, ModuleIds::container, nullptr);
        ok = ok && container != nullptr && floor.addModule (1, first, nullptr) != nullptr
             && save (*container->getFilterState(), release.getChildFile ("Container/Split.tqorbcntr"));
    }
    // A later release adds one preset.
    ok = ok && writePreset (root.getChildFile ("Ver.1.3.6/Main"), "Cabinet Pair", [&] (FloorModel& floor) {
        return floor.addModule (0, cabinet, nullptr) != nullptr && floor.addModule (0, cabinet, nullptr) != nullptr;
    });
    return ok ? 0 : 1;
}
