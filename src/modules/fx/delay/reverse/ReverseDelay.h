#pragma once

#include "dsp/delay/ModulatingDelayLine.h"
#include "dsp/filters/OnePole.h"
#include "dsp/filters/SZFilters.h"
#include "dsp/nonlinear/OpampLimiter.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/fx/delay/DelayCore.h"

#include <array>

// The reverse echo's shelves, exact inverses of each other.
namespace ReverseDelayDesigns
{
// Unity at DC, +6 dB from about 1 kHz up (zeros 94.04 Hz and 346.8 kHz,
// poles 188.13 Hz and 173.4 kHz).
inline constexpr FixedAnalog<2> input { { 1.0, 0.000846918, 7.76628e-10 }, { 1.0, 0.001692918, 7.76628e-10 } };
// -2 times the inverse shelf: with the input stage a flat, inverted gain of 2.
inline constexpr FixedAnalog<2> output { { 9000.0, 15.236262, 6.989652e-06 }, { -18000.0, -15.228, 0.0 } };
} // namespace ReverseDelayDesigns

// Their poles lie far above the band, where the stages' usual bound would
// move them: taken as designed.
using ReverseDelayInputStage = FixedAnalogStage<SZBase2s, ReverseDelayDesigns::input, FixedLaw::asDesigned>;
using ReverseDelayOutputStage = FixedAnalogStage<SZBase2s, ReverseDelayDesigns::output, FixedLaw::asDesigned>;

// A reverse echo: a treble shelf, the feedback sum and a 5 Hz direct-current
// block before a line that replays each delay period backwards under a
// parabolic window; 0.3 and the inverse shelf after it. The feedback is the
// line's plain forward read, held by the op-amp limiter so that full
// feedback on a tone that fits the delay settles instead of building up.
class ReverseDelayCircuit : public CircuitStages<ReverseDelayCircuit>
{
public:
    static constexpr const char* dspName = "ReverseDelay";
    using Line = ModulatingReverseDelayLine;
    static constexpr DelayCircuitTraits traits { .feedback = true, .feedsBackLineTap = true };

    void setFixed() { dcBlocker.setFrequency (5.0f); }

    template <class... X>
    void input (X&... x)
    {
        inputStage.process (x...);
    }

    template <class... X>
    void toLine (X&... x)
    {
        dcBlocker.processHP (x...);
    }

    template <class... X>
    void fromLine (X&... x)
    {
        ((x *= (double) 0.3f), ...);
    }

    template <class... X>
    void feedback (X&... tap)
    {
        limiter.process (tap...);
    }

    template <class... X>
    void output (X&... x)
    {
        outputStage.process (x...);
    }

private:
    friend class CircuitStages<ReverseDelayCircuit>;
    std::array<ModuleBase*, 3> stages() { return { &dcBlocker, &inputStage, &outputStage }; }

    OnePole dcBlocker;
    ReverseDelayInputStage inputStage;
    ReverseDelayOutputStage outputStage;
    OpampLimiter limiter;
};

// The Reverse Delay's DSP class: the effect frame on the delay core around the circuit.
using ReverseDelay = FxFrame<DelayCore<ReverseDelayCircuit>>;

extern template class DelayCore<ReverseDelayCircuit>;
extern template class FxFrame<DelayCore<ReverseDelayCircuit>>;
