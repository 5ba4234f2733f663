/*
 * Times three pitch shifters on the same looped stereo input. Each benchmark sets up its shifter
 * in full and then hands it to runStereo, which feeds it sample by sample and reports the cost
 * against 48 kHz.
 */
#include "RealTimeFactor.h"

#include "dsp/pitch/DopplerPitchShifter.h"
#include "dsp/pitch/PVPitchShifter2.h"
#include "dsp/pitch/PVPitchShifterFixLen.h"

#include <cmath>
#include <vector>

// Each shifter at 48 kHz, stereo, one block of 512 samples per iteration.

namespace
{
constexpr double benchRate = 48000.0;
constexpr int benchBlock = 512;

// Three partials near 82, 165 and 330 Hz, with a sum that stays within 0.7.
std::vector<double> guitarLikeInput()
{
    std::vector<double> x (benchBlock);
    for (int i = 0; i < benchBlock; ++i)
        x[(size_t) i] = 0.4 * std::sin (0.0108 * i) + 0.2 * std::sin (0.0216 * i + 1.0) + 0.1 * std::sin (0.0432 * i);
    return x;
}

// A template rather than a base class, so the shifters need no common type, just a process call
// that takes a left and a right double.
template <typename Shifter>
void runStereo (benchmark::State& state, Shifter& shifter)
{
    const auto input = guitarLikeInput();
    for (auto _ : state)
    {
        for (double v : input)
        {
            // Fresh copies for each call keep the input unchanged for the next pass. The right
            // channel is the left one inverted.
            double l = v, r = -v;
            shifter.process (l, r);
            benchmark::DoNotOptimize (l);
            benchmark::DoNotOptimize (r);
        }
    }
    reportRealTimeFactor (state, benchBlock, benchRate);
}
} // namespace

// Ratio in thousandths.
static void BM_PVPitchShifterFixLen (benchmark::State& state)
{
    PVPitchShifterFixLen shifter;
    shifter.setSampleRate ((float) benchRate);
    shifter.reset();
    // 500 becomes ratio 0.5, an octave down; 2000 becomes 2.0, an octave up. calc follows so that
    // the new ratio is taken in before the run.
    shifter.setPitchShift ((float) state.range (0) / 1000.0f);
    shifter.calc();
    runStereo (state, shifter);
}
BENCHMARK (BM_PVPitchShifterFixLen)->Arg (500)->Arg (1000)->Arg (1500)->Arg (2000);

// Base frame size, ratio 1.5.
static void BM_PVPitchShifter2 (benchmark::State& state)
{
    PVPitchShifter2 shifter ((int) state.range (0), 4.0f, true);
    shifter.setSampleRate ((float) benchRate);
    shifter.reset();
    // Here the ratio is a field written directly, after the reset.
    shifter.pitchRatio = 1.5f;
    runStereo (state, shifter);
}
BENCHMARK (BM_PVPitchShifter2)->Arg (1024)->Arg (2048);

// An octave up with feedback, as the shimmer reverb runs it.
static void BM_DopplerPitchShifter (benchmark::State& state)
{
    DopplerPitchShifter shifter;
    shifter.setSampleRate ((float) benchRate);
    // Twelve semitones are the octave.
    shifter.setSemiTone (12.0f);
    shifter.setFine (0.5f);
    shifter.setDelay (0.05f);
    shifter.setFeedback (0.5f);
    shifter.calc();
    shifter.reset();
    shifter.calc();
    runStereo (state, shifter);
}
BENCHMARK (BM_DopplerPitchShifter);
