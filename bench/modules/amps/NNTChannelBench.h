/*
 * Runs a preamp and a power amp in series as one measured unit, with the curves supplied by the
 * caller's function. Curves, knobs, sample rate and oversampling are all set before
 * forceCalcParams is called on both, and the timed loop comes last.
 */
#pragma once

#include "RealTimeFactor.h"
#include "modules/amps/AmpBenchSignal.h"

#include "dsp/core/DspBase.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// One NNT channel alone (preamp, then power amp), 48 kHz stereo, 128-sample
// blocks; arg: oversampling power (factor 2^p). setCurves (preamp, power amp)
// hands both their curves.
template <class Preamp, class PowerAmp, class SetCurves>
void runNNTChannel (benchmark::State& state, SetCurves setCurves)
{
    const int power = (int) state.range (0), block = 128;
    auto pre = std::make_unique<Preamp>();
    auto amp = std::make_unique<PowerAmp>();
    setCurves (*pre, *amp);
    pre->setGain (0.7f);
    pre->setBass (0.5f);
    pre->setMiddle (0.5f);
    pre->setTreble (0.5f);
    pre->setMaster (0.7f);
    amp->setPresence (0.5f);
    amp->setResonance (0.5f);
    amp->setBias (0.5f);
    amp->setSag (0.5f);
    // The two pointers have unrelated types, so both are cast to the base class to form one list.
    for (FxModuleBase* object : { (FxModuleBase*) pre.get(), (FxModuleBase*) amp.get() })
        object->setSampleRate (48000.0f);
    pre->setNumOfOversampling (power);
    amp->setNumOfOversampling (power);
    pre->forceCalcParams();
    amp->forceCalcParams();
    std::vector<float> left ((size_t) block), right ((size_t) block);
    double phase = 0.0;
    for (auto _ : state)
    {
        fillGuitarLikeBlock (left, right, phase);
        pre->process (left.data(), right.data(), block);
        // Takes the buffers the preamp has just processed, so these two calls must stay in this
        // order.
        amp->process (left.data(), right.data(), block);
        benchmark::DoNotOptimize (left.data());
    }
    reportRealTimeFactor (state, block, 48000.0);
}
