/*
 * Times a kill switch model by feeding it a sine made before the timed loop, the same samples on
 * both channels, and reports the real-time factor from the block size and sample rate.
 */
#include "RealTimeFactor.h"

#include "modules/fx/utility/ModuleFxUtilityModels.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The Kill Switch, stereo, 48 kHz, 128-sample blocks; arg: 0 passing, 1
// muted, 2 switched every other block (a fade in every block).
static void BM_KillSwitch (benchmark::State& state)
{
    const int block = 128, blocks = 375;
    const int mode = (int) state.range (0);
    ModuleFxKillSwitchModel k;
    k.setParameter (KillSwitchParameters::onBypass, mode == 1 ? 1.0f : 0.0f);
    k.reset();
    k.setSampleRate (48000.0f);
    k.setExpectedSampleFrame (block, true);
    k.setInputsUsed (2);
    k.forceCalcParams();
    // 128 * 375 = 48000 samples, one second holding 110 whole cycles, so the source repeats
    // without a jump and a block copy never runs past its end.
    std::vector<float> source ((size_t) (block * blocks));
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = (float) (0.4 * std::sin (2.0 * M_PI * 110.0 * (double) i / 48000.0));
    std::vector<float> left ((size_t) block), right ((size_t) block);
    size_t at = 0;
    long n = 0;
    for (auto _ : state)
    {
        if (mode == 2 && n++ % 2 == 0)
        {
            // n is already incremented here: blocks 0, 2, 4, 6 see n = 1, 3, 5, 7 and set 0, 1, 0,
            // 1.
            k.setParameter (KillSwitchParameters::onBypass, (float) ((n / 2) % 2));
            k.calcParameter (KillSwitchParameters::onBypass);
        }
        // Refilled each time because processBlock gets these buffers as writable.
        std::copy_n (source.begin() + (long) at, block, left.begin());
        std::copy_n (source.begin() + (long) at, block, right.begin());
        at = (at + (size_t) block) % source.size();
        k.processBlock (left.data(), right.data(), block);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    reportRealTimeFactor (state, block, 48000.0);
}
BENCHMARK (BM_KillSwitch)->DenseRange (0, 2);
