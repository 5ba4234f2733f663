/*
 * Times three preamp and power amp pairs through one template, runChain, which loads the tables,
 * sets every knob used to the middle, calculates and then processes a continuous sine pair block
 * by block. The three small benchmark functions only choose the types and the index of the preamp
 * table.
 */
#include "RealTimeFactor.h"

#include "modules/amps/frame/AmpChannel.h"
#include "modules/amps/volmund/VolmundPowerAmps.h"
#include "modules/amps/volmund/VolmundPreAmps.h"

#include <cmath>
#include <vector>

namespace
{
const juce::File library (QORBIT_CURVE_LIBRARY);

template <class Pre, class Power>
void runChain (benchmark::State& state, int preCurve)
{
    const int power = (int) state.range (0), block = 128;
    // Declared before the chain, so the tables are destroyed after it.
    Tube2TableDataPCA pre, preA;
    Tube1TableData send, pi, pa;
    const char* stems[3] { "MBMVC1PRE", "MBMVC2PRE", "MBMVC3PRE" };
    // preCurve indexes the three stems directly and must be 0, 1 or 2.
    pre.load (library, stems[preCurve]);
    // Loaded for every pair though only the second preamp takes it; with preCurve 0 it reads the
    // same stem as pre.
    preA.load (library, "MBMVC1PRE");
    send.load (library, "MBMVTS");
    pi.load (library, "MBMVTPI");
    pa.load (library, "MBMVTPA");
    AmpChannelPair<Pre, Power> chain;
    // if constexpr drops the branch not taken, so a preamp needs only the setCurves form that is
    // called for its type.
    if constexpr (std::is_same_v<Pre, MBMVC2Preamp>)
        chain.pre.setCurves (pre, preA);
    else
        chain.pre.setCurves (pre);
    chain.power.setCurves (send, pi, pa, pi, pa);
    chain.setSampleRate (48000.0f);
    chain.pre.setGain (0.5f);
    chain.pre.setLow (0.5f);
    chain.pre.setMid (0.5f);
    chain.pre.setHigh (0.5f);
    chain.pre.setMaster (0.5f);
    chain.pre.setEQOn (true);
    chain.power.setPresence (0.5f);
    // Comes after the curves, sample rate and knobs, so the calculation sees them all.
    chain.forceCalc (power);
    std::vector<float> left ((size_t) block), right ((size_t) block);
    double phase = 0.0;
    for (auto _ : state)
    {
        for (int i = 0; i < block; ++i)
        {
            left[(size_t) i] = (float) (0.4 * std::sin (phase));
            right[(size_t) i] = (float) (0.4 * std::sin (phase * 1.01));
            phase += 2.0 * M_PI * 110.0 / 48000.0;
        }
        chain.process (left.data(), right.data(), block);
        benchmark::DoNotOptimize (left.data());
    }
    reportRealTimeFactor (state, block, 48000.0);
}
} // namespace

// A Volmund preamp and power amp (equalizer on), stereo, 48 kHz, 128-sample
// blocks, by oversampling power.
static void BM_VolmundChainA (benchmark::State& state)
{
    runChain<MBMVC1Preamp, MBMVC1PowerAmp> (state, 0);
}
static void BM_VolmundChainB (benchmark::State& state)
{
    runChain<MBMVC2Preamp, MBMVC2PowerAmp> (state, 1);
}
static void BM_VolmundChainC (benchmark::State& state)
{
    runChain<MBMVC3Preamp, MBMVC3PowerAmp> (state, 2);
}
BENCHMARK (BM_VolmundChainA)->DenseRange (0, 3);
BENCHMARK (BM_VolmundChainB)->DenseRange (0, 3);
BENCHMARK (BM_VolmundChainC)->DenseRange (0, 3);
