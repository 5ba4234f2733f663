// A library that uses a cabinet and is then unloaded, as a host unloads the
// plug-in: built as the plug-in's library is (every static library inside it,
// the FFT library's among them, and no symbol exported but its entry point).
#include "modules/cabinet/ModuleCabinetStandardModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Plays a second of noise through a cabinet of the library folder; returns
// the output's peak.
extern "C" __attribute__ ((visibility ("default"))) float qorbitUseCabinet (const char* libraryFolder)
{
    using Cabinet = ModuleCabinetStandardModel;
    float peak = 0.0f;
    Cabinet cabinet;
    cabinet.getResponseBuilder().setLibraryFolder (juce::File (juce::String::fromUTF8 (libraryFolder)));
    cabinet.setParameter (Cabinet::cabOnA, 1.0f);
    cabinet.setCabTypeA ("4x12 - Closed Back");
    cabinet.setMicTypeA ("Dynamic 57");
    cabinet.reset();
    cabinet.setSampleRate (48000.0f);
    cabinet.setExpectedSampleFrame (256, true);
    cabinet.setInputsUsed (1);
    cabinet.forceCalcParams();
    std::vector<float> left (256), right (256);
    juce::Random random (7);
    for (int block = 0; block < 48000 / 256; ++block)
    {
        for (auto& x : left)
            x = random.nextFloat() - 0.5f;
        cabinet.processBlock (left.data(), right.data(), 256);
        for (float x : left)
            peak = std::max (peak, std::abs (x));
    }
    return peak;
}
