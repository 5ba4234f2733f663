/*
 * Times FloorModel::processBlock on stereo blocks of 128 samples at 48 kHz and hands the result to
 * reportRealTimeFactor.
 */
#include "RealTimeFactor.h"

#include "plugin/floor/FloorModel.h"

#include <vector>

// The floor's own cost: walking eight pass-through modules per block.
static void BM_FloorProcessBlock (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    FloorModel floor;
    floor.setSampleRate (48000.0f);
    floor.setExpectedSampleFrame (blockSize, true);
    for (int i = 0; i < 8; ++i)
        floor.addModule (0, 2100, nullptr);
    std::vector<float> left ((size_t) blockSize, 0.1f), right ((size_t) blockSize, 0.1f);
    for (auto _ : state)
    {
        // Processing is in place and the buffers are filled once, so each iteration's input is the
        // previous one's output.
        floor.processBlock (left.data(), right.data(), blockSize);
        benchmark::DoNotOptimize (left.data());
    }
    reportRealTimeFactor (state, blockSize, 48000.0);
}
BENCHMARK (BM_FloorProcessBlock)->Arg (128);
