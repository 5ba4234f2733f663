#include "EffectBench.h"

#include "modules/fx/reverb/hall/ModuleFxHallReverbModel.h"
#include "modules/fx/reverb/plate/ModuleFxPlateReverbModel.h"
#include "modules/fx/reverb/room/ModuleFxRoomReverbModel.h"
#include "modules/fx/reverb/shimmer/ModuleFxShimmerReverbModel.h"
#include "modules/fx/reverb/sspring/ModuleFxSaffraneSpringReverbModel.h"

#include <memory>
#include <numeric>

namespace
{
template <class Model>
std::unique_ptr<Model> prepared (bool wide, float fs, int block, int inputs = 2)
{
    auto m = std::make_unique<Model>();
    m->setParameter (ReverbParameters::stereoOn, wide ? 1.0f : 0.0f);
    m->setParameter (ReverbParameters::reverb, 0.8f);
    m->reset();
    m->setSampleRate (fs);
    m->setExpectedSampleFrame (block, true);
    m->setInputsUsed (inputs);
    m->forceCalcParams();
    return m;
}

std::unique_ptr<ModuleFxHallReverbModel> preparedHall (bool wide, float fs, int block)
{
    return prepared<ModuleFxHallReverbModel> (wide, fs, block);
}

template <class Lengths>
int sum (const Lengths& l)
{
    return std::accumulate (l.begin(), l.end(), 0);
}

// The tank's lines: every all-pass and delay line holds two channels of doubles.
double megabytes (int samples)
{
    return (double) samples * 2.0 * sizeof (double) / 1.0e6;
}

double tankMegabytes (const HallLengths& l)
{
    return megabytes (sum (l.allpasses) + sum (l.modulated) + sum (l.lines));
}

double tankMegabytes (const RoomLengths& l)
{
    return megabytes (sum (l.left) + sum (l.right) + sum (l.modulated) + sum (l.fixed) + sum (l.stages)
                      + 2 * l.inputLine);
}

// The alignment's two fixed buffers come on top.
double tankMegabytes (const PlateLengths& l)
{
    return megabytes (sum (l.diffusers) + sum (l.modulated) + sum (l.allpasses) + sum (l.lines)
                      + ChirpFractionalDelay::bufferSize);
}

// The tank's memory at 48 and 192 kHz.
template <class Lengths>
void countMemory (benchmark::State& state)
{
    state.counters["tankMB_48k"] = tankMegabytes (Lengths::at (48000.0f));
    state.counters["tankMB_192k"] = tankMegabytes (Lengths::at (192000.0f));
}
} // namespace

// The Hall, stereo input, 48 kHz, 128-sample blocks; arg: 1 wide, 0 dual mono.
static void BM_HallReverb (benchmark::State& state)
{
    auto hall = preparedHall (state.range (0) == 1, 48000.0f, 128);
    runStereoEffect (state, *hall, 128, 48000.0);
}
BENCHMARK (BM_HallReverb)->Arg (1)->Arg (0);

// The Hall on a mono input (as after a mono amplifier), 48 kHz, 128-sample
// blocks.
static void BM_HallReverbMono (benchmark::State& state)
{
    auto hall = prepared<ModuleFxHallReverbModel> (false, 48000.0f, 128, 1);
    runMonoEffect (state, *hall, 128, 48000.0);
}
BENCHMARK (BM_HallReverbMono);

// One full clear of the whole tank at 192 kHz (the set-up's; the audio
// thread's clears forget in constant time), and the tank's memory at 44.1
// and 192 kHz.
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

// The Room and the Plate, stereo input, 48 kHz, 128-sample blocks; arg: 1
// wide, 0 dual mono.
static void BM_RoomReverb (benchmark::State& state)
{
    auto m = prepared<ModuleFxRoomReverbModel> (state.range (0) == 1, 48000.0f, 128);
    runStereoEffect (state, *m, 128, 48000.0);
    countMemory<RoomLengths> (state);
}
BENCHMARK (BM_RoomReverb)->Arg (1)->Arg (0);

static void BM_PlateReverb (benchmark::State& state)
{
    auto m = prepared<ModuleFxPlateReverbModel> (state.range (0) == 1, 48000.0f, 128);
    runStereoEffect (state, *m, 128, 48000.0);
    countMemory<PlateLengths> (state);
}
BENCHMARK (BM_PlateReverb)->Arg (1)->Arg (0);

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

namespace
{
// The tank's lines and the shifter's two buffers, of doubles.
double shimmerMegabytes (const ShimmerTank& tank)
{
    const auto& l = tank.getLengths();
    return megabytes (sum (l.diffusers) + sum (l.modulated) + sum (l.allpasses) + sum (l.lines)
                      + tank.getShifter().getBufferLength());
}
} // namespace

// The Shimmer, stereo input, 48 kHz, 128-sample blocks; arg: 1 wide, 0 dual
// mono. Its memory at 48 and 192 kHz, the shifter's share at 192 kHz.
static void BM_ShimmerReverb (benchmark::State& state)
{
    auto m = prepared<ModuleFxShimmerReverbModel> (state.range (0) == 1, 48000.0f, 128);
    runStereoEffect (state, *m, 128, 48000.0);
    state.counters["instanceMB_48k"] = shimmerMegabytes (m->getTank());
    const auto high = prepared<ModuleFxShimmerReverbModel> (true, 192000.0f, 128);
    state.counters["instanceMB_192k"] = shimmerMegabytes (high->getTank());
    state.counters["shifterMB_192k"] = megabytes (high->getTank().getShifter().getBufferLength());
}
BENCHMARK (BM_ShimmerReverb)->Arg (1)->Arg (0);
