#pragma once

#include "dsp/delay/ModulatingDelayLine.h"
#include "dsp/dynamics/Compressor251.h"
#include "dsp/filters/OnePole.h"
#include "dsp/filters/SZFilters.h"
#include "dsp/nonlinear/BBDNonLinear.h"
#include "dsp/nonlinear/OpampLimiter.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/fx/delay/DelayCore.h"
#include "modules/fx/delay/LowPassSections.h"

#include <array>

// The digital echo's filters.
namespace DigitalDelayDesigns
{
// Inverting treble boost: about -3 dB to 200 Hz, 0 dB near 600 Hz, +12 dB at the top.
inline constexpr FixedAnalog<3> preEmphasis { { 1.0, 0.04726898887814218, 2.260474709206608e-06, 2.4056008612141714e-12 },
                                              { 0.0, -0.03299999991668301, -8.840699873830372e-06, 0.0 } };
// Inverting treble cut, the boost's mirror: the pair is flat and non-inverting.
inline constexpr FixedAnalog<3> deEmphasis { { 1.0, 0.03326945091346872, 8.891955768474693e-06, 2.4056008612141714e-12 },
                                             { 0.0, -0.04699999988133641, -2.208999968474362e-06, 0.0 } };
// Blocks direct current ahead of the compressor; -0.4 dB in the low and middle range.
inline constexpr FixedAnalog<2> beforeCompressor { { 1.0, 1.0471862973566726, 0.00018909179961744293 },
                                                   { 0.0, 0.9999999974752427, 0.0001862999996230911 } };

// A sixth-order low-pass before the line and a fourth-order one after it.
inline constexpr LowPassCorner antiAliasing[] { { 5225.989f, 0.55f }, { 9014.797f, 1.47f }, { 9014.797f, 1.74f } };
inline constexpr LowPassCorner reconstruction[] { { 12163.5f, 0.707f }, { 16384.0f, 0.707f } };
} // namespace DigitalDelayDesigns

using DigitalDelayPreEmphasisStage = FixedAnalogStage<SZBase3s, DigitalDelayDesigns::preEmphasis>;
using DigitalDelayDeEmphasisStage = FixedAnalogStage<SZBase3s, DigitalDelayDesigns::deEmphasis>;
using DigitalDelayBeforeCompressorStage = FixedAnalogStage<SZBase2s, DigitalDelayDesigns::beforeCompressor>;
using DigitalDelayAntiAliasing = LowPassSections<DigitalDelayDesigns::antiAliasing>;
using DigitalDelayReconstruction = LowPassSections<DigitalDelayDesigns::reconstruction>;

// A compander echo on a digital line: a treble pre-emphasis and a
// sixth-order low-pass ahead of the compressor, which takes the input and
// the feedback each through its own direct-current block; a soft clip and a
// 5 Hz high-pass before the line; a reconstruction low-pass, the expander and
// the tap's 0.888 after it; then the de-emphasis, a 40 Hz high-pass and the
// op-amp limiter.
class DigitalDelayCircuit : public CircuitStages<DigitalDelayCircuit>
{
public:
    static constexpr const char* dspName = "DigitalDelay";
    using Line = ModulatingDelayLine;
    static constexpr DelayCircuitTraits traits { .feedbackTerm = true };

    void setFixed();

    template <class... X>
    void input (X&... x)
    {
        preEmphasis.process (x...);
        antiAliasing.process (x...);
        inputBlock.process (x...);
    }

    template <class... T>
    void feedbackTerm (T&... term)
    {
        feedbackBlock.process (term...);
    }

    template <class... X>
    void toLine (X&... x)
    {
        compressor.process (x...);
        clipper.process (x...);
        preDelayHighpass.processHP (x...);
    }

    template <class... X>
    void fromLine (X&... x)
    {
        reconstruction.process (x...);
        expander.process (x...);
        ((x *= (double) 0.888f), ...);
    }

    template <class... X>
    void output (X&... x)
    {
        deEmphasis.process (x...);
        outputHighpass.processHP (x...);
        limiter.process (x...);
    }

private:
    friend class CircuitStages<DigitalDelayCircuit>;
    // Every member with a rate, a history and coefficients.
    std::array<ModuleBase*, 10> stages();

    DigitalDelayPreEmphasisStage preEmphasis;
    DigitalDelayAntiAliasing antiAliasing;
    DigitalDelayBeforeCompressorStage inputBlock, feedbackBlock;
    Compressor251 compressor;
    OnePole preDelayHighpass, outputHighpass;
    Expander251 expander;
    DigitalDelayReconstruction reconstruction;
    DigitalDelayDeEmphasisStage deEmphasis;
    BBDNonLinearBiased clipper;
    OpampLimiter limiter;
};

// The Digital Delay's DSP class: the effect frame on the delay core around the circuit.
using DigitalDelay = FxFrame<DelayCore<DigitalDelayCircuit>>;

extern template class DelayCore<DigitalDelayCircuit>;
extern template class FxFrame<DelayCore<DigitalDelayCircuit>>;
