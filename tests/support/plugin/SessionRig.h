#pragma once

#include "plugin/processor/PluginProcessor.h"

#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"

#include <memory>

// A data folder of the run's own (XDG_DATA_HOME) in which the generated curve
// and cabinet libraries are found where the plug-in looks for them, for as
// long as the object lives. Needs qorbit_curve_data and qorbit_cabinet_data.
class SessionDataHome
{
public:
    SessionDataHome()
    {
        const auto libraries = folder.subFolder ("Tolvex/Libraries");
        juce::File (QORBIT_CURVE_LIBRARY).createSymbolicLink (libraries.getChildFile ("LookUpTables"), true);
        juce::File (QORBIT_CABINET_LIBRARY).createSymbolicLink (libraries.getChildFile ("Cabinets"), true);
        environment = std::make_unique<ScopedEnvironment> ("XDG_DATA_HOME", folder.path());
    }

private:
    TemporaryFolder folder;
    std::unique_ptr<ScopedEnvironment> environment;
};

// What a host restores when a session opens: an amplifier at 8x oversampling
// (on the first line of a container when asked) and a cabinet with one
// microphone, as the state of a prepared processor.
inline juce::MemoryBlock ampAndCabinetState (const juce::File& presetFolder, bool ampInContainer = false)
{
    constexpr int tessaryAmpA = 106, cabinet = 200, container = 2201;
    constexpr int oversamplingParameter = 10, cabinetOnA = 2;
    QuorvelOneV2PluginAudioProcessor processor (presetFolder);
    processor.prepareToPlay (48000.0, 128);
    auto& floor = processor.getMainFloor();
    // The main floor is floor 0, a container's first line floor 1.
    if (ampInContainer)
        floor.addModule (0, container, nullptr);
    if (auto* amp = floor.addModule (ampInContainer ? 1 : 0, tessaryAmpA, nullptr))
    {
        amp->setParameter (oversamplingParameter, 1.0f);
        amp->calcParameter (oversamplingParameter);
    }
    if (auto* cab = floor.addModule (0, cabinet, nullptr))
    {
        cab->setParameter (cabinetOnA, 1.0f);
        if (auto* texts = dynamic_cast<TextParameterModel*> (cab))
        {
            texts->setTextParameter (0, "4x12 - Closed Back");
            texts->setTextParameter (1, "Dynamic 57");
        }
    }
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}
