/*
 * Writes a generated model to a temporary file, has the module load it by path, times the
 * processing of a sine and deletes the file at the end. It runs at two host rates.
 */
#include "NeuralModels.h"
#include "RealTimeFactor.h"
#include "modules/cabinet/ModuleFxNAMLoaderModel.h"

#include <cmath>
#include <vector>

namespace
{
// The whole module (two models, one per channel, gains, equaliser) on a
// standard WaveNet, stereo, 128-sample blocks; range(0) is the host rate.
void BM_NAMLoaderStandardWaveNetStereo (benchmark::State& state)
{
    // Picks a name not yet in use, so an existing file is not overwritten.
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("bench", ".nam");
    file.replaceWithText (juce::String (neuralgen::standardWaveNet().dump()));
    const float rate = (float) state.range (0);
    ModuleFxNAMLoaderModel module;
    module.setSampleRate (rate);
    module.setExpectedSampleFrame (128, true);
    module.setTextParameter (0, file.getFullPathName());
    module.forceCalcParams();
    std::vector<float> left (128), right (128);
    long frame = 0;
    for (auto _ : state)
    {
        // The step is 0.03 radians per sample whatever the rate, so the tone is about 229 Hz at
        // 48000 and 211 Hz at 44100.
        for (int i = 0; i < 128; ++i)
            left[(size_t) i] = right[(size_t) i] = 0.3f * (float) std::sin (0.03 * (double) (frame + i));
        module.process (left.data(), right.data(), 128);
        benchmark::DoNotOptimize (left.data());
        frame += 128;
    }
    reportRealTimeFactor (state, 128, rate);
    file.deleteFile();
}
} // namespace

BENCHMARK (BM_NAMLoaderStandardWaveNetStereo)->Arg (48000)->Arg (44100)->Unit (benchmark::kMicrosecond);
