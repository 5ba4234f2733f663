#pragma once

#include "dsp/filters/OnePoleLowpass.h"
#include "dsp/nonlinear/TransformerSS.h"
#include "dsp/nonlinear/TubePP1SagBias.h"
#include "dsp/tables/SharedCurveData.h"
#include "dsp/tables/Tube1TableReader.h"
#include "dsp/tables/Tube2TableReaderPCA.h"
#include "modules/frame/KnobChain.h"
#include "modules/frame/StageKind.h"
#include "modules/amps/pellion/PellionStages.h"

#include <type_traits>

// The Pellion channel objects: preamps and power amps, each described once
// by its chain. Knob values are stored by the setters (KnobChain) and act
// at the next recalc of the stages that take them; Bias and Sag act at the
// next sub-sample, on the thread that processes.

// Amp A's preamps: x 4, first tube (channel 1 one-dimensional, channel 2
// with memory), Gain network, second tube, tone stack.
template <class FirstTube, class GainStage, const PellionAToneStackParts& parts>
class PellionAPreAmp : public KnobChain<PellionAPreAmp<FirstTube, GainStage, parts>>
{
public:
    auto steps() { return stages (scaledBy (4.0), firstTube, gainStage, secondTube, toneStack); }
    template <class FirstCurve>
    void setCurves (const FirstCurve& first, const Tube2TableDataPCA& second)
    {
        firstTube.setTableData (first);
        secondTube.setTableData (second);
    }

private:
    FirstTube firstTube;
    GainStage gainStage;
    Tube2TableReaderPCA secondTube;
    StageKind<PellionAToneStack, parts> toneStack;
};

// Amp A's power amp: 33.86 Hz high-pass, phase inverter, Master network,
// push-pull stage with bias and sag, output transformer, 10 Hz high-pass.
class PellionAPowerAmp : public KnobChain<PellionAPowerAmp>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true, .outputGain = true };
    explicit PellionAPowerAmp (float gainAfter);

    auto steps()
    {
        return stages (inputHighPass, phaseInverter, masterStage, powerStage, transformer, outputHighPass);
    }
    void setCurves (const Tube2TableDataPCA& inverter, const Tube1TableData& power)
    {
        phaseInverter.setTableData (inverter);
        powerStage.setTableData (power);
    }
    void setBias (float v) { powerStage.setBias (v); }
    void setSag (float v) { powerStage.setSag (v); }
    void fixedSetup();
    float outputGain() const { return gain; }

private:
    float gain;
    OnePoleHighpass inputHighPass;
    Tube2TableReaderPCA_VinVc phaseInverter;
    PellionAMasterStage masterStage;
    TubePP1SagBias powerStage;
    TransformerSS transformer;
    OnePoleHighpass outputHighPass;
};

// Amps B and C: three tubes with the Gain networks between them; Amp C adds
// a 10 Hz coupling high-pass and a fourth stage whose state is its input
// minus output 2. The tone stack, loaded by the Master pot, ends the chain.
template <const double& inputGain, class Gain1, class Gain2, class ToneStack, const PellionLoadedToneStackParts& parts,
          bool fourthStage>
class PellionLoadedPreAmp
    : public KnobChain<PellionLoadedPreAmp<inputGain, Gain1, Gain2, ToneStack, parts, fourthStage>>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    static constexpr int curveSets = fourthStage ? 4 : 3;

    auto steps()
    {
        if constexpr (fourthStage)
            return stages (scaledBy (inputGain), firstTube, gain1, secondTube, gain2, thirdTube, couplingHighPass,
                           fourthTube, toneStack);
        else
            return stages (scaledBy (inputGain), firstTube, gain1, secondTube, gain2, thirdTube, toneStack);
    }
    void setCurves (const SharedTube2Curve (&sets)[curveSets])
    {
        firstTube.setTableData (sets[0]);
        secondTube.setTableData (sets[1]);
        thirdTube.setTableData (sets[2]);
        if constexpr (fourthStage)
            fourthTube.setTableData (sets[3]);
    }
    void fixedSetup() { couplingHighPass.setFrequency (10.0f); }

private:
    Tube2TableReaderPCA firstTube, secondTube, thirdTube;
    Gain1 gain1;
    Gain2 gain2;
    OnePoleHighpass couplingHighPass; // Amp C only
    Tube2TableReaderPCA_VinVc fourthTube; // Amp C only
    StageKind<ToneStack, parts> toneStack;
};

// The constants of a power amp with global feedback.
struct PellionFeedbackConstants
{
    float outputGain;
    float interStageHighPass; // Hz, where no Master network sits there
};

// Phase inverter, an inter-stage high-pass or the Master network, push-pull
// stage with bias and sag, transformer; 2.1e-4 of the transformer's output,
// high-passed at 3.38 Hz, leaves the phase inverter's input one sub-sample
// later; then the 10 Hz output high-pass. The loop spans sub-samples, so the
// chain walks sample by sample.
template <class Middle, const PellionFeedbackConstants& constants>
class PellionFeedbackPowerAmp : public KnobChain<PellionFeedbackPowerAmp<Middle, constants>>
{
public:
    PellionFeedbackPowerAmp()
    {
        powerStage.setFixedBias (-4.0f);
        powerStage.setBiasRange (20.0f);
        powerStage.setMaxRect (50.0f);
        this->reset();
    }

    void setCurves (const Tube2TableDataPCA& inverter, const Tube1TableData& power)
    {
        phaseInverter.setTableData (inverter);
        powerStage.setTableData (power);
    }
    void setBias (float v) { powerStage.setBias (v); }
    void setSag (float v) { powerStage.setSag (v); }

    auto parts() { return std::tie (feedbackHighPass, phaseInverter, middle, powerStage, transformer, outputHighPass); }
    void fixedSetup()
    {
        feedbackHighPass.setFrequency (3.38f);
        if constexpr (middleIsHighPass)
            middle.setFrequency (constants.interStageHighPass);
        outputHighPass.setFrequency (10.0f);
    }
    void onResetBuffer() { feedback[0] = feedback[1] = 0.0; }
    float outputGain() const { return constants.outputGain; }
    template <class... X>
    void chain (X&... x);
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true, .onResetBuffer = true,
                                                          .outputGain = true, .walksRuns = false };

    static constexpr double feedbackGain = 2.1e-4;
    // Between the stages a high-pass, or a Master network with its own corners.
    static constexpr bool middleIsHighPass = std::is_same_v<Middle, OnePoleHighpass>;

private:
    OnePoleHighpass feedbackHighPass;
    Tube2TableReaderPCA_VinVc phaseInverter;
    Middle middle;
    TubePP1SagBias powerStage;
    TransformerSS transformer;
    OnePoleHighpass outputHighPass;
    double feedback[2] {};
};

namespace PellionOutputGains
{
inline constexpr float ampACh1 = 0.0027f, ampACh2 = 0.0031f;
} // namespace PellionOutputGains

using PellionACh1PreAmp = PellionAPreAmp<Tube1TableReader, PellionAGain1Stage, PellionParts::ampACh1>;
using PellionACh2PreAmp = PellionAPreAmp<Tube2TableReaderPCA, PellionAGain2Stage, PellionParts::ampACh2>;
using PellionACh1PowerAmp = StageKind<PellionAPowerAmp, PellionOutputGains::ampACh1>;
using PellionACh2PowerAmp = StageKind<PellionAPowerAmp, PellionOutputGains::ampACh2>;

namespace PellionPowerAmps
{
inline constexpr PellionFeedbackConstants ampBCh1 { 0.0021f, 7.2f }, ampBCh2 { 0.002f, 0.0f };
inline constexpr PellionFeedbackConstants ampCCh1 { 0.0031f, 10.6f }, ampCCh2 { 0.0039f, 0.0f };
} // namespace PellionPowerAmps

template <const double& inputGain, const PellionLoadedToneStackParts& parts>
using PellionBPreAmp = PellionLoadedPreAmp<inputGain, PellionBGain1Stage, PellionBGain2Stage, PellionBToneStack, parts, false>;
template <const double& inputGain, const PellionLoadedToneStackParts& parts>
using PellionCPreAmp = PellionLoadedPreAmp<inputGain, PellionCGain1Stage, PellionCGain2Stage, PellionCToneStack, parts, true>;

// The preamps' input gains (references: the compilers we build with do not
// all take a floating-point template argument).
namespace PellionInputGains
{
inline constexpr double quarter = 0.25, unity = 1.0, twice = 2.0, fourTimes = 4.0;
} // namespace PellionInputGains

using PellionBCh1PreAmp = PellionBPreAmp<PellionInputGains::twice, PellionParts::ampBCh1>;
using PellionBCh2PreAmp = PellionBPreAmp<PellionInputGains::fourTimes, PellionParts::ampBCh2>;
using PellionBCh1PowerAmp = PellionFeedbackPowerAmp<OnePoleHighpass, PellionPowerAmps::ampBCh1>;
using PellionBCh2PowerAmp = PellionFeedbackPowerAmp<PellionBMasterStage, PellionPowerAmps::ampBCh2>;
using PellionCCh1PreAmp = PellionCPreAmp<PellionInputGains::quarter, PellionParts::ampCCh1>;
using PellionCCh2PreAmp = PellionCPreAmp<PellionInputGains::unity, PellionParts::ampCCh2>;
using PellionCCh1PowerAmp = PellionFeedbackPowerAmp<OnePoleHighpass, PellionPowerAmps::ampCCh1>;
using PellionCCh2PowerAmp = PellionFeedbackPowerAmp<PellionCMasterStage, PellionPowerAmps::ampCCh2>;

// The chain objects, compiled once in PellionChannels.cpp.
#define QORBIT_PELLION_CHAIN_OBJECTS(X)                                                            \
    X (PellionACh1PreAmp)                                                                          \
    X (PellionACh2PreAmp)                                                                          \
    X (PellionAPowerAmp)                                                                           \
    X (PellionBCh1PreAmp)                                                                          \
    X (PellionBCh2PreAmp)                                                                          \
    X (PellionCCh1PreAmp)                                                                          \
    X (PellionCCh2PreAmp)                                                                          \
    X (PellionBCh1PowerAmp)                                                                        \
    X (PellionBCh2PowerAmp)                                                                        \
    X (PellionCCh1PowerAmp)                                                                        \
    X (PellionCCh2PowerAmp)
QORBIT_PELLION_CHAIN_OBJECTS (QORBIT_EXTERN_CHAIN_OBJECT)
