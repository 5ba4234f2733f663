#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/filters/OnePole.h"
#include "dsp/nonlinear/TransformerSS.h"
#include "dsp/nonlinear/TubePP1SagBias.h"
#include "dsp/tables/Tube1TableReader.h"

#include <tuple>
#include <utility>

// The back end of a power amp with global negative feedback, shared by the
// families whose chains agree: the previous sub-sample's fed-back value
// leaves the phase inverter's input; phase inverter, low-pass, high-pass,
// one or two push-pull pairs with sag and bias, low-pass, output
// transformer. The transformer's output passes the owner's feedback path and
// is kept for the next sub-sample, so the owner's chain walks sample by
// sample and lists parts() among its own.
class PushPullFeedbackLoop
{
public:
    struct Settings
    {
        float fixedBias, biasRange, maxRect;
        double zsZp;
        // Push-pull pairs on one input, settings and curve.
        int pairs = 2;
    };

    explicit PushPullFeedbackLoop (Settings s)
    {
        powerStage.setFixedBias (s.fixedBias);
        powerStage.setBiasRange (s.biasRange);
        powerStage.setMaxRect (s.maxRect);
        transformer.setZsZp (s.zsZp);
        pairs = (double) s.pairs;
    }

    void setCurves (const Tube1TableData& inverter, const Tube1TableData& power)
    {
        phaseInverter.setTableData (inverter);
        powerStage.setTableData (power);
    }
    // Before the stages' calc.
    void setCorners (float inverterLowPassHz, float powerHighPassHz, float powerLowPassHz)
    {
        inverterLowPass.setFrequency (inverterLowPassHz);
        powerHighPass.setFrequency (powerHighPassHz);
        powerLowPass.setFrequency (powerLowPassHz);
    }
    // Read at every sub-sample: they belong to the thread that processes.
    void setBias (float v) { powerStage.setBias (v); }
    void setSag (float v) { powerStage.setSag (v); }

    auto parts() { return std::tie (phaseInverter, inverterLowPass, powerHighPass, powerStage, powerLowPass, transformer); }
    void resetFeedback() { feedback[0] = feedback[1] = 0.0; }
    double feedbackValue (int channel) const { return feedback[channel]; }

    const TubePP1SagBias& getPowerStage() const { return powerStage; }
    const TransformerSS& getTransformer() const { return transformer; }

    // One sub-sample of one channel or a pair; path (double&...) filters the
    // transformer's output into the next sub-sample's feedback.
    template <class Path, class... X>
    void process (Path&& path, X&... x)
    {
        [&]<size_t... c> (std::index_sequence<c...>)
        {
            ((x -= feedback[c]), ...);
            phaseInverter.process (x...);
            inverterLowPass.process (x...);
            powerHighPass.process (x...);
            powerStage.process (x...);
            powerLowPass.process (x...);
            ((x *= pairs), ...);
            transformer.process (x...);
            ((feedback[c] = x), ...);
            path (feedback[c]...);
            ((feedback[c] = dsp::denormalGuard (feedback[c])), ...);
        }(std::index_sequence_for<X...> {});
    }

private:
    Tube1TableReader phaseInverter;
    OnePole inverterLowPass;
    OnePoleHighOutput powerHighPass;
    // The pairs get the same input, settings and curve: one is computed and
    // its output multiplied by their number (doubling is exact, bit for bit
    // the sum of two).
    TubePP1SagBias powerStage;
    double pairs = 2.0;
    OnePole powerLowPass;
    TransformerSS transformer;
    // The filtered transformer output of the previous sub-sample, per channel.
    double feedback[2] {};
};
