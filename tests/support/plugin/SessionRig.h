#pragma once

#include "NeuralModels.h"
#include "plugin/floor/ModuleFactory.h"
#include "plugin/processor/PluginProcessor.h"

#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"
#include "support/dsp/WavBytes.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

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

// Every kind the factory builds for real: no placeholder, no container (a
// container is a line of kinds).
inline std::vector<int> realModuleKinds()
{
    std::vector<int> kinds;
    for (int id : getAllModuleIds())
    {
        if (id == ModuleIds::container || id == ModuleIds::notAvailable)
            continue;
        kinds.push_back (id);
    }
    return kinds;
}

// What the loaders of a rig read, in a folder of the object's own: a stereo
// response at 44.1 kHz and a standard WaveNet model.
struct RigFiles
{
    TemporaryFolder folder;
    juce::String response, model;

    RigFiles()
    {
        std::vector<float> samples (2 * 6000);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = std::exp (-0.001f * (float) i) * (i % 2 == 0 ? 0.5f : -0.3f);
        response = folder.get().getChildFile ("response.wav").getFullPathName();
        WavBytes::write (response.toStdString(), WavBytes::floatFile (samples, 2, 44100));
        const auto file = folder.get().getChildFile ("model.nam");
        file.replaceWithText (juce::String (neuralgen::standardWaveNet().dump()));
        model = file.getFullPathName();
    }
};

// What a host restores for a rig of these kinds in this order, each as a
// session has it: the oversampling choice of a kind at powerOf (kind) (8x
// unless asked; below 0 its default), the cabinet with a microphone, the
// loaders with their files; the state of a processor prepared at 48 kHz.
inline juce::MemoryBlock rigState (const juce::File& presetFolder, const std::vector<int>& kinds, const RigFiles& files,
                                   const std::function<int (int)>& powerOf = [] (int) { return 3; })
{
    QuorvelOneV2PluginAudioProcessor processor (presetFolder);
    processor.prepareToPlay (48000.0, 128);
    auto& floor = processor.getMainFloor();
    for (int id : kinds)
    {
        auto* module = floor.addModule (0, id, nullptr);
        if (module == nullptr)
            continue;
        for (int i = 0; i < module->getParameterNum(); ++i)
            if (std::strcmp (module->getParameterName (i), "Oversampling") == 0 && powerOf (id) >= 0)
            {
                module->setParameter (i, (float) powerOf (id) / 3.0f);
                module->calcParameter (i);
            }
        auto* texts = dynamic_cast<TextParameterModel*> (module);
        if (texts == nullptr)
            continue;
        if (id == ModuleIds::cabinet)
        {
            module->setParameter (2, 1.0f);
            texts->setTextParameter (0, "4x12 - Closed Back");
            texts->setTextParameter (1, "Dynamic 57");
        }
        else
        {
            constexpr int neuralLoader = 2107;
            texts->setTextParameter (0, id == neuralLoader ? files.model : files.response);
        }
        texts->calcTextParameter (0);
    }
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}
