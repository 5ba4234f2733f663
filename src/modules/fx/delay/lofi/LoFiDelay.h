#pragma once

#include "dsp/delay/ModulatingSmearingDelayLine.h"
#include "dsp/filters/OnePole.h"
#include "dsp/filters/SZFilters.h"
#include "dsp/nonlinear/BitReducer.h"
#include "dsp/nonlinear/OpampLimiter.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/fx/delay/DelayCore.h"

#include <array>

// The lo-fi echo's filters: each inverts, and the four inversions cancel.
namespace LoFiDelayDesigns
{
// Gain -2, the pole at 9.4 kHz.
inline constexpr FixedAnalog<1> input { { 180000.0, 3.0456000000000003 }, { -360000.0, 0.0 } };
// Gain -1/2, the pole at 132.6 kHz.
inline constexpr FixedAnalog<1> output { { 24000.0, 0.0288 }, { -12000.0, 0.0 } };
// Second-order low-passes: gain -2 at 3.5 kHz, Q 0.41; gain -1 at 2.8 kHz, Q 0.87.
inline constexpr FixedAnalog<2> antiAliasing1 { { 10000.0, 1.1, 2.068e-05 }, { -20000.0, 0.0, 0.0 } };
inline constexpr FixedAnalog<2> antiAliasing2 { { 10000.0, 0.66, 3.2999999999999996e-05 }, { -10000.0, 0.0, 0.0 } };
} // namespace LoFiDelayDesigns

using LoFiDelayInputStage = FixedAnalogStage<SZBase1s, LoFiDelayDesigns::input>;
using LoFiDelayOutputStage = FixedAnalogStage<SZBase1s, LoFiDelayDesigns::output>;
using LoFiDelayAntiAliasing1Stage = FixedAnalogStage<SZBase2s, LoFiDelayDesigns::antiAliasing1>;
using LoFiDelayAntiAliasing2Stage = FixedAnalogStage<SZBase2s, LoFiDelayDesigns::antiAliasing2>;

// A 12-bit echo on a line whose time wanders: the input stage, the feedback
// sum and a low-pass ahead of a tanh and the quantiser; an 80 Hz high-pass,
// a second low-pass and the tap's 0.55 after the line; the feedback alone
// darkened by a 3.4 kHz low-pass on every turn; the output stage and the
// op-amp limiter last.
class LoFiDelayCircuit : public CircuitStages<LoFiDelayCircuit>
{
public:
    static constexpr const char* dspName = "LoFiDelay";
    using Line = ModulatingSmearingDelayLine;
    static constexpr DelayCircuitTraits traits { .feedback = true };
    static constexpr int bitDepth = 12;

    void setSampleRate (float fs);
    void resetCoeffs();
    void setFixed();
    void calc();

    template <class... X>
    void input (X&... x)
    {
        inputStage.process (x...);
    }

    template <class... X>
    void toLine (X&... x)
    {
        antiAliasing1.process (x...);
        quantiser.process (x...);
    }

    template <class... X>
    void fromLine (X&... x)
    {
        highpass.processHP (x...);
        antiAliasing2.process (x...);
        ((x *= (double) 0.55f), ...);
    }

    template <class... X>
    void feedback (X&... tap)
    {
        feedbackLowpass.processLP (tap...);
    }

    template <class... X>
    void output (X&... x)
    {
        outputStage.process (x...);
        limiter.process (x...);
    }

private:
    friend class CircuitStages<LoFiDelayCircuit>;
    // Every member with a rate, a history and coefficients but the quantiser.
    std::array<ModuleBase*, 6> stages();

    BitReducer quantiser;
    LoFiDelayInputStage inputStage;
    LoFiDelayOutputStage outputStage;
    LoFiDelayAntiAliasing1Stage antiAliasing1;
    LoFiDelayAntiAliasing2Stage antiAliasing2;
    OnePole highpass, feedbackLowpass;
    OpampLimiter limiter;
};

// The Lo-Fi Delay's DSP class: the effect frame on the delay core around the circuit.
using LoFiDelay = FxFrame<DelayCore<LoFiDelayCircuit>>;

extern template class DelayCore<LoFiDelayCircuit>;
extern template class FxFrame<DelayCore<LoFiDelayCircuit>>;
