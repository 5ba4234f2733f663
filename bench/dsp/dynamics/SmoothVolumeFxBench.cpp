#include "RealTimeFactor.h"

#include "dsp/dynamics/SmoothVolumeFx.h"

#include <algorithm>
#include <vector>

// Stereo blocks at 48 kHz; argument 1 changes the target every block, so a
// ramp is always running.
static void BM_SmoothVolumeFx (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    const bool ramping = state.range (1) != 0;
    SmoothVolumeFx volume;
    volume.setSampleRate (48000.0f);
    volume.setValue (0.7f);
    volume.forceCalcParams();
    std::vector<float> left ((size_t) blockSize, 0.1f), right ((size_t) blockSize, -0.1f);
    bool high = false;
    for (auto _ : state)
    {
        if (ramping)
        {
            high = ! high;
            volume.setValue (high ? 1.3f : 0.7f);
        }
        // Fresh input each time: repeated gains would drift the data into
        // subnormal or huge values and measure those instead.
        std::fill (left.begin(), left.end(), 0.1f);
        std::fill (right.begin(), right.end(), -0.1f);
        volume.process (left.data(), right.data(), blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    reportRealTimeFactor (state, blockSize, 48000.0);
}
BENCHMARK (BM_SmoothVolumeFx)->Args ({ 128, 0 })->Args ({ 128, 1 });
