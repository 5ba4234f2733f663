/*
 * Times nine channel types through one template, each at oversampling powers 0 to 3. A run sets
 * the sample rate and gain first, then calls forceCalc with the power, and only the loop after
 * that is measured. Every iteration refills the same two buffers, processes them and keeps the
 * result alive.
 */
#include "RealTimeFactor.h"
#include "modules/amps/AmpBenchSignal.h"

#include "modules/amps/brisane/BrisaneIChannels.h"
#include "modules/amps/brisane/BrisaneIIChannels.h"
#include "modules/amps/brisane/BrisaneIIIChannels.h"
#include "modules/frame/FrameChannel.h"

#include <cmath>
#include <vector>

// One Brisane channel amplifier alone, 48 kHz stereo, 128-sample blocks;
// arg: oversampling power (factor 2^p).
template <class Channel>
static void BM_BrisaneChannel (benchmark::State& state)
{
    const int power = (int) state.range (0), block = 128;
    ObjectChannel<Channel> channel;
    channel.setSampleRate (48000.0f);
    channel.object.setGain (0.7f);
    channel.forceCalc (power);
    std::vector<float> left ((size_t) block), right ((size_t) block);
    // Kept outside the loop so that the sine runs on across blocks: 128 samples advance it by
    // about 1.84 radians.
    double phase = 0.0;
    for (auto _ : state)
    {
        // process gets writable pointers to these buffers, so the input is written afresh each
        // time; its sine calls count towards the measured time.
        fillGuitarLikeBlock (left, right, phase);
        channel.process (left.data(), right.data(), block);
        benchmark::DoNotOptimize (left.data());
    }
    reportRealTimeFactor (state, block, 48000.0);
}

BENCHMARK_TEMPLATE (BM_BrisaneChannel, BrisaneICleanChannel)->DenseRange (0, 3);
BENCHMARK_TEMPLATE (BM_BrisaneChannel, BrisaneILeadChannel)->DenseRange (0, 3);
BENCHMARK_TEMPLATE (BM_BrisaneChannel, BrisaneILeadBoostChannel)->DenseRange (0, 3);
BENCHMARK_TEMPLATE (BM_BrisaneChannel, BrisaneIICleanChannel)->DenseRange (0, 3);
BENCHMARK_TEMPLATE (BM_BrisaneChannel, BrisaneIILeadChannel)->DenseRange (0, 3);
BENCHMARK_TEMPLATE (BM_BrisaneChannel, BrisaneIILeadBoostChannel)->DenseRange (0, 3);
BENCHMARK_TEMPLATE (BM_BrisaneChannel, BrisaneIIICleanChannel)->DenseRange (0, 3);
BENCHMARK_TEMPLATE (BM_BrisaneChannel, BrisaneIIILeadChannel)->DenseRange (0, 3);
BENCHMARK_TEMPLATE (BM_BrisaneChannel, BrisaneIIILeadBoostChannel)->DenseRange (0, 3);
