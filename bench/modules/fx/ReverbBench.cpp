#include "EffectBench.h"

#include "modules/fx/reverb/hall/ModuleFxHallReverbModel.h"
#include "modules/fx/reverb/sspring/ModuleFxSaffraneSpringReverbModel.h"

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

namespace
{
std::unique_ptr<ModuleFxSaffraneSpringReverbModel> preparedSaffraneSpring (bool fourSprings, float fs, int block)
{
    auto spring = std::make_unique<ModuleFxSaffraneSpringReverbModel>();
    spring->setParameter (SaffraneSpringParameters::stereoOn, fourSprings ? 1.0f : 0.0f);
    spring->reset();
    spring->setSampleRate (fs);
    spring->setExpectedSampleFrame (block, true);
    spring->setInputsUsed (2);
    spring->forceCalcParams();
    return spring;
}

// The rings: two input rings and each stage's two, of doubles.
double springMegabytes (const SaffraneSpring& s)
{
    double samples = 2.0 * s.getRingSize();
    for (int i = 0; i < 4; ++i)
        samples += 2.0 * s.getStage (i).getRingSize();
    return samples * sizeof (double) / 1.0e6;
}
} // namespace

// The S-Spring, stereo input, 48 kHz, 128-sample blocks; arg: 1 StereoOn
// (four springs), 0 off (the left pair on both channels). Its rings' memory
// at 48 and 384 kHz.
static void BM_SaffraneSpringReverb (benchmark::State& state)
{
    auto spring = preparedSaffraneSpring (state.range (0) == 1, 48000.0f, 128);
    runStereoEffect (state, *spring, 128, 48000.0);
    state.counters["ringsMB_48k"] = springMegabytes (spring->getTank());
    state.counters["ringsMB_384k"] = springMegabytes (preparedSaffraneSpring (true, 384000.0f, 128)->getTank());
}
BENCHMARK (BM_SaffraneSpringReverb)->Arg (1)->Arg (0);
