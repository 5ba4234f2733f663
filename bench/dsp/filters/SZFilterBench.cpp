/*
 * Compares the cost of many filter classes by running them all through a few template harnesses.
 * One harness drives a filter per sample, one per block of floats, and one sets up biquads before
 * handing them to the per-sample loop. The s-domain filters get their coefficients from a
 * generated low-pass, so classes of equal order face the same response. The registrations at the
 * end choose class, order and whether settings change before every block; they must name an order
 * that fits the class.
 */
#include "RealTimeFactor.h"

#include "dsp/filters/BiquadFilter.h"
#include "dsp/filters/BiquadPeakEQ.h"
#include "dsp/filters/FxSZFilters.h"
#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/SZFilters.h"

#include <cmath>
#include <random>
#include <vector>

// Throughput of the s-domain filters and biquads: samples per second
// ("items_per_second") and the real-time factor at 48 kHz, mono, blocks of
// 256 samples. "Ramping" cases set new coefficients every block, so that a
// ramp always runs: the dearest path.

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

// The seed is fixed, so each call returns the same block and the filters all start from the same
// material.
std::vector<double> noiseBlock()
{
    std::mt19937 rng (1);
    std::uniform_real_distribution<double> d (-1.0, 1.0);
    std::vector<double> v (blockSize);
    for (auto& x : v)
        x = d (rng);
    return v;
}

// An order-N low-pass with its corners spread from hz up.
void lowPass (int order, double hz, double* den, double* num)
{
    // Coefficients are in ascending powers of s. Starting from the polynomial 1, the loop below
    // multiplies in one factor (1 + s tau) per pole.
    den[0] = 1.0;
    for (int k = 1; k <= order; ++k)
        den[k] = 0.0;
    for (int k = 0; k < order; ++k)
    {
        const double tau = 1.0 / (2.0 * M_PI * hz * (k + 1));
        // Runs downwards so that den[j - 1] is still the value from before this factor. For order
        // 2 the result is 1, tau0 + tau1, tau0 * tau1; at 800 Hz the corners are 800 and 1600 Hz,
        // tau0 is about 199 us and tau1 half of that.
        for (int j = k + 1; j > 0; --j)
            den[j] += den[j - 1] * tau;
    }
    // Only the constant term is set; with den[0] = 1 the gain at DC is exactly 1 for every order.
    for (int k = 0; k <= order; ++k)
        num[k] = k == 0 ? 1.0 : 0.0;
}

template <class F>
void setLowPass (F& f, int order, double hz)
{
    // An order-N filter needs N + 1 coefficients, so eight places allow orders up to 7; the
    // highest registered below is 6.
    double den[8], num[8];
    lowPass (order, hz, den, num);
    f.setCoeffs (den, num);
}

void finish (benchmark::State& state)
{
    // Widened before the multiplication so that long runs are counted in 64 bits. Both figures
    // describe the same speed: 48 million items per second is a real-time factor of 1000.
    state.SetItemsProcessed ((int64_t) state.iterations() * blockSize);
    reportRealTimeFactor (state, blockSize, rate);
}

// Blocks through a filter that its owner calls once per sample; with
// ramping, change (flip) gives it new settings before every block.
template <class F, class Change>
void runPerSample (benchmark::State& state, F& f, bool ramping, Change change)
{
    auto block = noiseBlock();
    bool flip = false;
    for (auto _ : state)
    {
        if (ramping)
        {
            // flip is toggled before it is passed on, so the first block already gets true, which
            // is the setting that differs from the one made during set-up.
            change (flip = ! flip);
            // Checked at compile time, so classes without fillCoeffs() pass through the same loop.
            // Where it exists it must follow change(), since it works on the settings just made.
            if constexpr (requires { f.fillCoeffs(); })
                f.fillCoeffs();
        }
        for (auto& x : block)
            f.process (x);
        benchmark::DoNotOptimize (block.data());
    }
    finish (state);
}

template <class F, int order, bool ramping>
void perSample (benchmark::State& state)
{
    F f;
    f.setSampleRate ((float) rate);
    setLowPass (f, order, 800.0);
    // Alternates between 2000 and 800 Hz, beginning with 2000. Without ramping this is never
    // called, and the 800 Hz set above stays for the whole run.
    runPerSample (state, f, ramping, [&] (bool flip) { setLowPass (f, order, flip ? 2000.0 : 800.0); });
}

// Per block of floats.
template <class F, int order, bool ramping>
void perBlock (benchmark::State& state)
{
    F f;
    f.setSampleRate ((float) rate);
    setLowPass (f, order, 800.0);
    const auto source = noiseBlock();
    // The same noise as in the per-sample cases, rounded to float for the block interface.
    std::vector<float> block (source.begin(), source.end());
    bool flip = false;
    for (auto _ : state)
    {
        // The new coefficients are set inside the timed loop, so computing them counts towards the
        // ramping figures.
        if (ramping)
            setLowPass (f, order, (flip = ! flip) ? 2000.0 : 800.0);
        f.process (block.data(), blockSize);
        benchmark::DoNotOptimize (block.data());
    }
    finish (state);
}

template <class F, bool ramping>
void biquad (benchmark::State& state)
{
    F f;
    f.setSampleRate ((float) rate);
    // The requires expression only asks whether the call would compile; setType is not executed.
    // Classes that have it get a complete peaking set-up here, the others go to calc() with their
    // own defaults.
    if constexpr (requires { f.setType (0); })
        f.setCoeffs (BiquadFilter::peaking, 1000.0f, 1.0f, 6.0f);
    f.calc();
    // The setter's name differs between the classes, so it is picked at compile time. The lambda
    // has to compile even for the case registered without ramping, where it is never called.
    runPerSample (state, f, ramping, [&] (bool flip) {
        if constexpr (requires { f.setFreq (0.0f); })
            f.setFreq (flip ? 2000.0f : 1000.0f);
        else
            f.setFrequency (flip ? 2000.0f : 1000.0f);
        f.calc();
    });
}
} // namespace

BENCHMARK (perSample<SZBase1s, 1, false>)->Name ("SZBase1s");
BENCHMARK (perSample<SZBase2s, 2, false>)->Name ("SZBase2s");
BENCHMARK (perSample<SZBase3s, 3, false>)->Name ("SZBase3s");
BENCHMARK (perSample<SZBase4s, 4, false>)->Name ("SZBase4s");
BENCHMARK (perSample<SZBase5s, 5, false>)->Name ("SZBase5s");

// The suffix is only part of the displayed name; what makes the settings change is the third
// template argument, which is true here too.
BENCHMARK (perSample<SZBase1, 1, true>)->Name ("SZBase1/fading");
BENCHMARK (perSample<SZBase1x, 1, true>)->Name ("SZBase1x/ramping");
BENCHMARK (perSample<SZBase2x, 2, true>)->Name ("SZBase2x/ramping");
BENCHMARK (perSample<SZBase3x, 3, true>)->Name ("SZBase3x/ramping");

BENCHMARK (perSample<ModSZBase1y, 1, false>)->Name ("ModSZBase1y");
BENCHMARK (perSample<ModSZBase2y, 2, false>)->Name ("ModSZBase2y");
BENCHMARK (perSample<ModSZBase3y, 3, false>)->Name ("ModSZBase3y");
BENCHMARK (perSample<ModSZBase4y, 4, false>)->Name ("ModSZBase4y");
BENCHMARK (perSample<ModSZBase5y, 5, false>)->Name ("ModSZBase5y");
BENCHMARK (perSample<ModSZBase1y, 1, true>)->Name ("ModSZBase1y/ramping");
BENCHMARK (perSample<ModSZBase2y, 2, true>)->Name ("ModSZBase2y/ramping");
BENCHMARK (perSample<ModSZBase3y, 3, true>)->Name ("ModSZBase3y/ramping");
BENCHMARK (perSample<ModSZBase4y, 4, true>)->Name ("ModSZBase4y/ramping");
BENCHMARK (perSample<ModSZBase5y, 5, true>)->Name ("ModSZBase5y/ramping");
BENCHMARK (perSample<ModSZBase3x, 3, true>)->Name ("ModSZBase3x/ramping");

BENCHMARK (perSample<ModSZBase1yTII, 1, false>)->Name ("ModSZBase1yTII");
BENCHMARK (perSample<ModSZBase2yTII, 2, false>)->Name ("ModSZBase2yTII");
BENCHMARK (perSample<ModSZBase3yTII, 3, false>)->Name ("ModSZBase3yTII");
BENCHMARK (perSample<ModSZBase4yTII, 4, false>)->Name ("ModSZBase4yTII");
BENCHMARK (perSample<ModSZBase5yTII, 5, false>)->Name ("ModSZBase5yTII");
BENCHMARK (perSample<ModSZBase6yTII, 6, false>)->Name ("ModSZBase6yTII");
BENCHMARK (perSample<ModSZBase6yTII, 6, true>)->Name ("ModSZBase6yTII/ramping");

BENCHMARK (perBlock<FxSZBase1, 1, false>)->Name ("FxSZBase1");
BENCHMARK (perBlock<FxSZBase2, 2, false>)->Name ("FxSZBase2");
BENCHMARK (perBlock<FxSZBase3, 3, false>)->Name ("FxSZBase3");
BENCHMARK (perBlock<FxSZBase4, 4, false>)->Name ("FxSZBase4");
BENCHMARK (perBlock<FxSZBase1, 1, true>)->Name ("FxSZBase1/ramping");
BENCHMARK (perBlock<FxSZBase2, 2, true>)->Name ("FxSZBase2/ramping");
BENCHMARK (perBlock<FxSZBase3, 3, true>)->Name ("FxSZBase3/ramping");
BENCHMARK (perBlock<FxSZBase4, 4, true>)->Name ("FxSZBase4/ramping");

// The one biquad whose settings stay fixed after set-up; the three below move between 1000 and
// 2000 Hz every block.
BENCHMARK (biquad<BiquadFilter, false>)->Name ("BiquadFilter");
BENCHMARK (biquad<BiquadFilterRT, true>)->Name ("BiquadFilterRT/ramping");
BENCHMARK (biquad<BiquadPeakEQ, true>)->Name ("BiquadPeakEQ/ramping");
BENCHMARK (biquad<BiquadHighShelfEQ, true>)->Name ("BiquadHighShelfEQ/ramping");
