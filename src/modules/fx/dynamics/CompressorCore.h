#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/core/LinearRamp.h"
#include "dsp/oversampling/FixedIir2xOversampler.h"
#include "modules/fx/dynamics/CompressorData.h"
#include "modules/fx/dynamics/CompressorParameters.h"
#include "modules/fx/frame/FxFrame.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <utility>

// The core the compressors share on the effect frame: the five parameters in
// the circuit's order, the circuit run at twice the host rate between the
// fixed interpolation and decimation low-passes, the output level ramped
// over the rate band's length, and the stereo link. A compressor is its
// circuit:
//
//   dspName, order                   its name and its parameter order
//   traits                           a CompressorCircuitTraits naming its
//                                    optional hook ({} for none)
//   setSampleRate (2 fs), resetBuffer, resetCoeffs
//   setCompressor (x), setRelease (x) a knob, computed at once
//   settle (compressor, release)     everything computed (forceCalcParams)
//   compress (u...)                  one sub-sample (one channel or a pair)
//                                    up to its detector
//   linkQuantity (channel)           what the link compares: the smaller is
//                                    the stronger gain reduction
//   finish (u...)                    the rest, after the link
//   output (o, level)                the host output of a decimated sample
//   isReady ()                       where its traits declare it (declared
//                                    and not defined, or defined and not
//                                    declared, does not compile) false: the
//                                    circuit's data was refused, and the
//                                    module passes its input
//
// Per host sample: the level ramp steps; the sample doubled, then 0, passes
// the interpolator, the circuit and the decimator; the first sub-sample's
// result is the output. With two channels and LinkOn (read at each block
// start), both linked quantities become the smaller after each sub-sample's
// detector step.
//
// Threads: the frame applies a parameter at the next block start on the
// audio thread, which owns everything here.
template <class Circuit>
class CompressorCore : public FxCore, public CompressorData
{
public:
    static constexpr CompressorParameters::Order order = Circuit::order;
    static constexpr const char* dspName = Circuit::dspName;
    static constexpr const ParameterTable& parameters = CompressorParameters::table<order>;
    static constexpr std::array<int, 0> stereoSwitches {};
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true };

    // The circuit's own arguments (a table of a test's), if any.
    template <class... CircuitArguments>
    explicit CompressorCore (CircuitArguments&&... arguments) : circuit (std::forward<CircuitArguments> (arguments)...)
    {
    }

    void setSampleRate (float fs) override
    {
        ModuleModel::setSampleRate (fs);
        circuit.setSampleRate (2.0f * fs);
        levelRamp.setLength (dsp::bandLength (fs));
    }

    void resetBuffer() override
    {
        oversampler.reset();
        circuit.resetBuffer();
    }

    void resetCoeffs() override { circuit.resetCoeffs(); }

    // Nothing beyond the parameters' own work (apply, forceCalc).
    void calc() override {}

    bool isDataReady() const override { return isReady(); }

    // The audio thread's view, for tests on that thread.
    Circuit& getCircuit() { return circuit; }
    float getLevel() const { return levelRamp.current; }
    bool isLinked() const { return linked; }

protected:
    void apply (int index)
    {
        const float value = getParameter (index);
        if (index == order.compressor)
            circuit.setCompressor (value);
        else if (index == order.release)
            circuit.setRelease (value);
        else if (index == CompressorParameters::level)
        {
            levelTarget.store (value, std::memory_order_relaxed);
            levelRamp.start (value);
        }
    }

    void forceCalc()
    {
        circuit.settle (getParameter (order.compressor), getParameter (order.release));
        const float value = getParameter (CompressorParameters::level);
        levelTarget.store (value, std::memory_order_relaxed);
        // Later changes ramp from here.
        levelRamp.firstUpdate = false;
        levelRamp.finish (value);
        linked = isOn (CompressorParameters::linkOn);
    }

    void beginBlock (int) { linked = isOn (CompressorParameters::linkOn); }

    void processMono (float* block, int n)
    {
        if (! isReady())
            return;
        for (int i = 0; i < n; ++i)
        {
            const float gain = levelRamp.advance (levelTarget);
            const double out = oversampler.process (block[i], [this] (double& u) {
                circuit.compress (u);
                circuit.finish (u);
            });
            block[i] = Circuit::output ((float) out, gain);
        }
    }

    void processStereo (float* left, float* right, int n)
    {
        if (! isReady())
            return;
        for (int i = 0; i < n; ++i)
        {
            const float gain = levelRamp.advance (levelTarget);
            double outL = 0.0, outR = 0.0;
            oversampler.process (left[i], right[i], outL, outR, [this] (double& uL, double& uR) {
                circuit.compress (uL, uR);
                if (linked)
                    link();
                circuit.finish (uL, uR);
            });
            left[i] = Circuit::output ((float) outL, gain);
            right[i] = Circuit::output ((float) outR, gain);
        }
    }

private:
    static_assert (Circuit::traits.isReady == requires (const Circuit& c) { c.isReady(); },
                   "isReady(): declared in the circuit's traits and defined, or neither");

    bool isReady() const
    {
        if constexpr (Circuit::traits.isReady)
            return circuit.isReady();
        else
            return true;
    }

    void link()
    {
        auto& l = circuit.linkQuantity (0);
        auto& r = circuit.linkQuantity (1);
        l = r = std::min (l, r);
    }

    FixedIir2xOversampler oversampler;
    Circuit circuit;
    LinearRamp<float> levelRamp;
    // Written at block starts and in forceCalcParams, as the ramp reads it.
    std::atomic<float> levelTarget { 0.5f };
    bool linked = false;
};
