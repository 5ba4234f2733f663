#include "EffectBench.h"

#include "modules/fx/reverb/hall/ModuleFxHallReverbModel.h"

#include <memory>
#include <numeric>

namespace
{
std::unique_ptr<ModuleFxHallReverbModel> preparedHall (bool wide, float fs, int block)
{
    auto hall = std::make_unique<ModuleFxHallReverbModel>();
    hall->setParameter (ReverbParameters::stereoOn, wide ? 1.0f : 0.0f);
    hall->setParameter (ReverbParameters::reverb, 0.8f);
    hall->reset();
    hall->setSampleRate (fs);
    hall->setExpectedSampleFrame (block, true);
    hall->setInputsUsed (2);
    hall->forceCalcParams();
    return hall;
}

// The tank's lines: every all-pass and delay line holds two channels of doubles.
double tankMegabytes (const HallLengths& l)
{
    const int samples = std::accumulate (l.allpasses.begin(), l.allpasses.end(), 0)
                        + std::accumulate (l.modulated.begin(), l.modulated.end(), 0)
                        + std::accumulate (l.lines.begin(), l.lines.end(), 0);
    return (double) samples * 2.0 * sizeof (double) / 1.0e6;
}
} // namespace

// The Hall, stereo input, 48 kHz, 128-sample blocks; arg: 1 wide, 0 dual mono.
static void BM_HallReverb (benchmark::State& state)
{
    auto hall = preparedHall (state.range (0) == 1, 48000.0f, 128);
    runStereoEffect (state, *hall, 128, 48000.0);
}
BENCHMARK (BM_HallReverb)->Arg (1)->Arg (0);

// One clear of the whole tank at 192 kHz (the end of a fade-out, a StereoOn
// change), and the tank's memory at 44.1 and 192 kHz.
static void BM_HallReverbClear192k (benchmark::State& state)
{
    auto hall = preparedHall (true, 192000.0f, 128);
    for (auto _ : state)
    {
        hall->resetBuffer();
        benchmark::ClobberMemory();
    }
    state.counters["tankMB_192k"] = tankMegabytes (hall->getTank().getLengths());
    state.counters["tankMB_44k1"] = tankMegabytes (HallLengths::at (44100.0f));
}
BENCHMARK (BM_HallReverbClear192k)->Unit (benchmark::kMicrosecond);
