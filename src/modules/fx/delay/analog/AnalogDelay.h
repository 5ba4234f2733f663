#pragma once

#include "dsp/delay/ModulatingDelayLine.h"
#include "dsp/dynamics/Compressor251.h"
#include "dsp/filters/OnePole.h"
#include "dsp/filters/SZFilters.h"
#include "dsp/nonlinear/BBDNonLinear.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/fx/delay/DelayCore.h"

#include <array>

// The bucket-brigade echo's filters.
namespace AnalogDelayDesigns
{
// Unity below, a +6 dB treble shelf above about 2 kHz.
inline constexpr FixedAnalog<2> preEmphasis { { 200000.0, 40012.0, 2.4 }, { 100000.0, 40012.0, 4.8 } };
// Low-pass before the line, +2.7 dB in the pass band, a peak near 2.6 kHz.
inline constexpr FixedAnalog<2> antiAliasing { { 2.475e9, 106920.0, 4.71132288 }, { 3.366e9, 0.0, 0.0 } };
inline constexpr FixedAnalog<3> firstReconstruction { { 1.0, 0.1142964, 3.12868224e-06, 2.131432704e-10 },
                                                      { 1.0, 0.27025, 0.0, 0.0 } };
inline constexpr FixedAnalog<4> secondReconstruction {
    { 1.0, 0.183407059, 1.66828535538e-05, 6.06625927704e-10, 7.0843001112e-15 }, { 1.0, 0.2538, 0.0, 0.0, 0.0 }
};
// Inverting across the audio band, falling above about 3 kHz.
inline constexpr FixedAnalog<3> deEmphasis { { 240000.0, 24021.168, 2.117056608, 2.56608e-05 },
                                             { 240000.0, -17978.832, -0.712543392, 0.0 } };
} // namespace AnalogDelayDesigns

using AnalogDelayPreEmphasisStage = FixedAnalogStage<SZBase2s, AnalogDelayDesigns::preEmphasis>;
using AnalogDelayAntiAliasingStage = FixedAnalogStage<SZBase2s, AnalogDelayDesigns::antiAliasing>;
using AnalogDelayFirstReconstructionStage = FixedAnalogStage<SZBase3s, AnalogDelayDesigns::firstReconstruction>;
using AnalogDelaySecondReconstructionStage = FixedAnalogStage<SZBase4s, AnalogDelayDesigns::secondReconstruction>;
using AnalogDelayDeEmphasisStage = FixedAnalogStage<SZBase3s, AnalogDelayDesigns::deEmphasis>;

// A bucket-brigade echo with a compander: pre-emphasis, compression and
// band-limiting before the line; the line's soft clipping, two
// reconstruction filters, expansion and de-emphasis after it; the feedback
// taken from the expanded signal through its own band-pass.
class AnalogDelayCircuit : public CircuitStages<AnalogDelayCircuit>
{
public:
    static constexpr const char* dspName = "AnalogDelay";
    using Line = ModulatingDelayLine;
    static constexpr DelayCircuitTraits traits { .feedback = true, .runsHookByHook = true };

    void setFixed();

    template <class... X>
    void input (X&... x)
    {
        preEmphasis.process (x...);
    }

    template <class... X>
    void toLine (X&... x)
    {
        compressor.process (x...);
        ((x *= (double) 0.73528814f), ...);
        antiAliasing.process (x...);
        inputLowpass.processLP (x...);
    }

    template <class... X>
    void fromLine (X&... x)
    {
        clipper.process (x...);
        ((x *= (double) 0.3053339f), ...);
        firstReconstruction.process (x...);
        secondReconstruction.process (x...);
        expander.process (x...);
        ((x *= (double) -0.833f), ...);
    }

    template <class... X>
    void feedback (X&... tap)
    {
        feedbackLowpass1.processLP (tap...);
        feedbackLowpass2.processLP (tap...);
        feedbackHighpass1.processHP (tap...);
        feedbackHighpass2.processHP (tap...);
    }

    template <class... X>
    void output (X&... x)
    {
        ((x *= (double) 1.3335218f), ...);
        deEmphasis.process (x...);
    }

private:
    friend class CircuitStages<AnalogDelayCircuit>;
    // Every member with a rate, a history and coefficients.
    std::array<ModuleBase*, 12> stages();

    Compressor251 compressor;
    Expander251 expander;
    BBDNonLinearBiased clipper;
    AnalogDelayPreEmphasisStage preEmphasis;
    AnalogDelayDeEmphasisStage deEmphasis;
    AnalogDelayAntiAliasingStage antiAliasing;
    OnePole inputLowpass;
    AnalogDelayFirstReconstructionStage firstReconstruction;
    AnalogDelaySecondReconstructionStage secondReconstruction;
    OnePole feedbackLowpass1, feedbackLowpass2, feedbackHighpass1, feedbackHighpass2;
};

// The Analog Delay's DSP class: the effect frame on the delay core around the circuit.
using AnalogDelay = FxFrame<DelayCore<AnalogDelayCircuit>>;

extern template class DelayCore<AnalogDelayCircuit>;
extern template class FxFrame<DelayCore<AnalogDelayCircuit>>;
