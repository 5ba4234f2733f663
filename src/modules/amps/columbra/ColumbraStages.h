#pragma once

#include "dsp/filters/OnePole.h"
#include "dsp/filters/SZFilters.h"
#include "modules/amps/PushPullFeedbackLoop.h"
#include "modules/frame/OversampledChain.h"

#include <algorithm>

// The fixed values of the Columbra power amp, shared with the curve
// generator that calibrates its tube curves against them.
namespace ColumbraDesign
{
inline constexpr float inputHighPass = 7.23f;
inline constexpr float interStageHighPass = 7.23f;
inline constexpr float lowPass = 16000.0f;
inline constexpr float outputHighPass = 10.0f;

inline constexpr float fixedBias = -50.0f, biasRange = 10.0f, maxRect = 4.0f, bias = 0.5f, sag = 0.25f;
// The single-precision value widened.
inline constexpr double zsZp = (double) 0.002f;

// The feedback network, ascending powers of s: about 0.108 in the audio
// band, 0 at DC, 1 far above the band.
inline constexpr double feedbackDenominator[3] { 20322000.0, 2032383.106, 0.2706 };
inline constexpr double feedbackNumerator[3] { 0.0, 219999.99999999997, 0.2706 };
} // namespace ColumbraDesign

// The global feedback filter from the transformer's output back to the phase
// inverter. Its coefficients are fixed: a knob-end bound would move them.
class ColumbraFeedbackStage : public SZBase2s
{
public:
    ColumbraFeedbackStage() { reset(); }

    void calc() override
    {
        double den[3], num[3];
        std::copy_n (ColumbraDesign::feedbackDenominator, 3, den);
        std::copy_n (ColumbraDesign::feedbackNumerator, 3, num);
        setCoeffs (den, num);
    }
};

// The power amp's stages: phase inverter, two identical push-pull stages with
// sag and bias on one curve, output transformer and global negative feedback,
// which reaches back one sub-sample: the chain walks sample by sample.
class ColumbraAllStages : public OversampledChain<ColumbraAllStages>
{
public:
    ColumbraAllStages();

    void setCurves (const Tube1TableData& phaseInverter, const Tube1TableData& power);

    auto parts()
    {
        return std::tuple_cat (std::tie (inputHighPass), loop.parts(), std::tie (feedbackStage, outputHighPass));
    }
    void fixedSetup();
    void onResetBuffer() { loop.resetFeedback(); }
    // One sample or a pair.
    template <class... X>
    void chain (X&... x);
    static constexpr OversampledChainTraits chainTraits { .fixedSetup = true, .onResetBuffer = true,
                                                          .walksRuns = false };

    // For tests.
    const TransformerSS& getTransformer() const { return loop.getTransformer(); }
    const TubePP1SagBias& getPowerStage() const { return loop.getPowerStage(); }

private:
    OnePoleHighOutput inputHighPass;
    PushPullFeedbackLoop loop;
    ColumbraFeedbackStage feedbackStage;
    OnePoleHighOutput outputHighPass;
};

// Compiled once, in ColumbraStages.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (ColumbraAllStages)
