/*
 * Times two modulated stereo delay lines through one shared template loop. The template sets up
 * the line and its oscillator, then produces input, modulation and output sample by sample; a
 * callback per benchmark adapts the loop to that line's own process signature.
 */
#include "RealTimeFactor.h"

#include "dsp/delay/ModulatingDelayLine.h"
#include "dsp/delay/ModulatingTapeDelayLine.h"
#include "dsp/modulation/WavetableOsc.h"

#include <cmath>
#include <vector>

namespace
{
constexpr float benchRate = 48000.0f;

// A chorus-like set-up: 20 ms swept by 5 ms from a gliding sine oscillator,
// the delay moved every block so the ramps keep running.
template <typename Line, typename Process>
void runModulatedDelay (benchmark::State& state, Line& line, Process process)
{
    const int blockSize = (int) state.range (0);
    line.setSampleRate (benchRate);
    line.setDelay (20.0f);
    line.setSweepWidth (5.0f);
    line.calc();
    line.forceCalcParams();
    WavetableSineOsc lfo;
    lfo.setSampleRate (benchRate);
    lfo.reset();
    lfo.setFrequency (0.7f);
    lfo.calc();
    lfo.forceCalcParams();
    std::vector<double> left ((size_t) blockSize), right ((size_t) blockSize);
    int block = 0;
    for (auto _ : state)
    {
        // Even blocks ask for 20 ms and odd ones for 25 ms; block 0 repeats the value from the
        // set-up, so the first move comes with block 1.
        line.setDelay (block++ % 2 == 0 ? 20.0f : 25.0f);
        line.calcDelay();
        for (int i = 0; i < blockSize; ++i)
        {
            // The phase restarts with every block and right is left inverted. This sine and the
            // oscillator below run inside the timed loop, so their cost is in the figure.
            double l = 0.5 * std::sin (0.05 * i), r = -l, outLeft = 0.0, outRight = 0.0;
            // Maps 0..1 onto -1..1, for example 0.25 to -0.5; the callbacks pass m and -m, so the
            // two channels sweep in opposite directions.
            const float m = 2.0f * lfo.getOscSignal() - 1.0f;
            process (line, l, r, outLeft, outRight, m);
            left[(size_t) i] = l;
            right[(size_t) i] = outRight;
        }
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    reportRealTimeFactor (state, blockSize, benchRate);
}
} // namespace

static void BM_ModulatingDelayLineStereo (benchmark::State& state)
{
    ModulatingDelayLine line;
    runModulatedDelay (state, line, [] (ModulatingDelayLine& d, double& l, double& r, double& ol, double& orr, float m) {
        d.process (l, r, ol, orr, m, -m);
    });
}
BENCHMARK (BM_ModulatingDelayLineStereo)->Arg (512);

static void BM_ModulatingTapeDelayLineStereo (benchmark::State& state)
{
    ModulatingTapeDelayLine line;
    runModulatedDelay (state, line, [] (ModulatingTapeDelayLine& d, double& l, double& r, double& ol, double& orr, float m) {
        // The tape line takes one modulation input more, fed here at half depth.
        d.process (l, r, ol, orr, m, -m, 0.5f * m);
    });
}
BENCHMARK (BM_ModulatingTapeDelayLineStereo)->Arg (512);
