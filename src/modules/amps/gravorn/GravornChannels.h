#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/filters/OnePole.h"
#include "dsp/nonlinear/TransformerSS.h"
#include "dsp/nonlinear/TubePP1SagBias.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube1TableReader.h"
#include "dsp/tables/Tube2TableReaderPCA.h"
#include "modules/frame/KnobChain.h"
#include "modules/frame/StageKind.h"
#include "modules/amps/gravorn/GravornStages.h"

#include <tuple>
#include <type_traits>
#include <utility>

// The Gravorn channel objects: preamps and power amps, each described once
// by its chain. Knobs are stored by the setters and act at the next calc of
// the stages they reach; Bias and Sag act at the next sub-sample, on the
// thread that processes. The curves belong to the owner and outlive the
// objects.

// The preamps' names for the chain's tone knobs.
template <class Derived>
class GravornKnobChain : public KnobChain<Derived>
{
public:
    void setLow (float v) { this->setBass (v); }
    void setMid (float v) { this->setMiddle (v); }
    void setHigh (float v) { this->setTreble (v); }
    void calcToneStack() { this->recalc (ChainKnob::tone); }
};

// Amp A: T1, 15 kHz, tone stack (Gain inside), T2, 15 kHz, 10 Hz high-pass,
// the post-second-tube network, T3, 15 kHz, presence and master, x2.
template <class ToneStack, class PostSecondTube, class PresenceMaster>
class GravornAPreAmp : public GravornKnobChain<GravornAPreAmp<ToneStack, PostSecondTube, PresenceMaster>>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    auto steps()
    {
        return stages (firstTube, firstTubeLowpass, toneStack, secondTube, secondTubeLowpass, couplingHighpass,
                       postSecondTube, thirdTube, thirdTubeLowpass, presenceMaster, scaledBy (2.0));
    }

    void setCurves (const Tube2TableDataPCA& first, const Tube2TableDataPCA& second, const Tube1TableData& third)
    {
        firstTube.setTableData (first);
        secondTube.setTableData (second);
        thirdTube.setTableData (third);
    }

    void calcPresenceMaster() { this->recalc (ChainKnob::master); }

    void fixedSetup()
    {
        const float rate = firstTubeLowpass.getSampleRate();
        for (auto* lowpass : { &firstTubeLowpass, &secondTubeLowpass, &thirdTubeLowpass })
            lowpass->setFrequency (StageLaws::belowNyquist (15000.0f, rate));
        couplingHighpass.setFrequency (10.0f);
    }

private:
    Tube2TableReaderPCA firstTube;
    OnePole firstTubeLowpass;
    Tube2TableReaderPCA secondTube;
    OnePole secondTubeLowpass;
    Tube1TableReader thirdTube;
    OnePole thirdTubeLowpass;
    ToneStack toneStack;
    OnePoleHighOutput couplingHighpass;
    PostSecondTube postSecondTube;
    PresenceMaster presenceMaster;
};

using GravornACl1Preamp = GravornAPreAmp<GravornAClnToneStackStage, GravornAClnPostSecondTubeStage, GravornAClnPresenceMasterStage>;
using GravornACl2Preamp = GravornAPreAmp<GravornAClnToneStackStage, GravornAPusPostSecondTubeStage, GravornAPusPresenceMasterStage>;
using GravornAPusPreamp = GravornAPreAmp<GravornAPusToneStackStage, GravornAPusPostSecondTubeStage, GravornAPusPresenceMasterStage>;

// Amps B and C: T1, 15 kHz, the Gain network, T2, 15 kHz, 5.35 Hz
// high-pass, x0.2, T3, the post-third-tube network, T4, 4095 Hz, tone stack
// (Master inside, and Presence where the stack takes it).
template <class GainStage, class ToneStack>
class GravornBPreAmp : public GravornKnobChain<GravornBPreAmp<GainStage, ToneStack>>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    auto steps()
    {
        return stages (firstTube, firstTubeLowpass, gainStage, secondTube, secondTubeLowpass, couplingHighpass,
                       scaledBy (0.2), thirdTube, postThirdTube, fourthTube, fourthTubeLowpass, toneStack);
    }

    void setCurves (const Tube2TableDataPCA& first, const Tube2TableDataPCA& second, const Tube1TableData& third,
                    const Tube2TableDataPCA& fourth)
    {
        firstTube.setTableData (first);
        secondTube.setTableData (second);
        thirdTube.setTableData (third);
        fourthTube.setTableData (fourth);
    }

    void calcGain() { this->recalc (ChainKnob::gain); }

    void fixedSetup()
    {
        const float rate = firstTubeLowpass.getSampleRate();
        firstTubeLowpass.setFrequency (StageLaws::belowNyquist (15000.0f, rate));
        secondTubeLowpass.setFrequency (StageLaws::belowNyquist (15000.0f, rate));
        fourthTubeLowpass.setFrequency (StageLaws::belowNyquist (4095.0f, rate));
        couplingHighpass.setFrequency (5.35f);
    }

private:
    Tube2TableReaderPCA firstTube;
    OnePole firstTubeLowpass;
    Tube2TableReaderPCA secondTube;
    OnePole secondTubeLowpass;
    Tube1TableReader thirdTube;
    Tube2TableReaderPCA fourthTube;
    OnePole fourthTubeLowpass;
    GainStage gainStage;
    OnePoleHighOutput couplingHighpass;
    GravornBCPostThirdTubeStage postThirdTube;
    ToneStack toneStack;
};

using GravornBRawPreamp = GravornBPreAmp<GravornBCRawGainStage, GravornBRawToneStackStage>;
using GravornBVinModPreamp = GravornBPreAmp<GravornBCVinModGainStage, GravornBVinModToneStackStage>;
using GravornCRawPreamp = GravornBPreAmp<GravornBCRawGainStage, GravornCRawVinToneStackStage>;
using GravornCVinPreamp = GravornBPreAmp<GravornBCVinModGainStage, GravornCRawVinToneStackStage>;
using GravornCModPreamp = GravornBPreAmp<GravornBCVinModGainStage, GravornCModToneStackStage>;

// How a power amp's output returns to its phase inverter's input, one
// sub-sample later: through the fixed feedback network; twice the output
// through the presence network and a 1.59 Hz high-pass; or not at all (a
// presence network, where the kind has one, then sits in the forward path).
enum class GravornFeedback
{
    fixedNetwork,
    throughPresence,
    none
};

// No presence network (the fixed-feedback kinds, Amp C's channel 2).
struct GravornNoPresence
{
};

// What the power amps differ in.
struct GravornPowerAmpConstants
{
    float outputGain;
};

// Send/return network, T5, 15 kHz, output network, 7.957 Hz high-pass,
// (presence: no-feedback kinds), 3.2 x (x - feedback), phase inverter,
// 15 kHz, 15.39 Hz high-pass, two push-pull pairs in parallel (fixed bias
// -54, bias range 10) each with 15 kHz after it, summed, output
// transformer, 10 Hz high-pass.
template <GravornFeedback feedback, class Presence = GravornNoPresence>
class GravornPowerAmp : public OversampledChain<GravornPowerAmp<feedback, Presence>>
{
public:
    // Presence reaches it (the Knobs ask).
    static constexpr bool hasPresence = ! std::is_same_v<Presence, GravornNoPresence>;

    explicit GravornPowerAmp (const GravornPowerAmpConstants& c) : constants (c)
    {
        for (auto* pair : { &pairA, &pairB })
        {
            pair->setFixedBias (-54.0f);
            pair->setBiasRange (10.0f);
        }
        transformer.setZsZp (0.004);
        this->reset();
    }

    auto steps()
    {
        if constexpr (feedback == GravornFeedback::none)
            return stages (sendReturn, fifthTube, fifthTubeLowpass, outputStage, forwardPresence(), interstageHighpass,
                           scaledBy (3.2), phaseInverter, phaseInverterLowpass, phaseInverterHighpass, copyInto (pairBranch),
                           aside (pairBranch, pairB), aside (pairBranch, pairBLowpass), pairA, pairALowpass,
                           joinWith (pairBranch, [] (double& v, double b) { v = b + v; }), transformer, outputHighpass);
        else
            return stages (sendReturn, fifthTube, fifthTubeLowpass, outputStage, interstageHighpass, feedbackOut(),
                           phaseInverter, phaseInverterLowpass, phaseInverterHighpass, copyInto (pairBranch),
                           aside (pairBranch, pairB), aside (pairBranch, pairBLowpass), pairA, pairALowpass,
                           joinWith (pairBranch, [] (double& v, double b) { v = b + v; }), transformer, feedbackIn(),
                           outputHighpass);
    }
    // The feedback network runs inside a step: every stage object listed.
    auto parts() requires (feedback != GravornFeedback::none)
    {
        auto forward = std::tie (sendReturn, fifthTube, fifthTubeLowpass, outputStage, interstageHighpass, phaseInverter,
                                 phaseInverterLowpass, phaseInverterHighpass, pairA, pairB, pairALowpass, pairBLowpass,
                                 transformer, outputHighpass);
        if constexpr (feedback == GravornFeedback::fixedNetwork)
            return std::tuple_cat (forward, std::tie (feedbackStage));
        else
            return std::tuple_cat (forward, std::tie (presenceStage, feedbackHighpass));
    }
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true, .onResetBuffer = true,
                                                          .outputGain = true,
                                                          .walksRuns = feedback == GravornFeedback::none };

    void setCurves (const Tube2TableDataPCA& fifth, const Tube2TableDataPCA& inverter, const Tube1TableData& power)
    {
        fifthTube.setTableData (fifth);
        phaseInverter.setTableData (inverter);
        pairA.setTableData (power);
        pairB.setTableData (power);
    }

    // Both pairs always take the same Bias and Sag.
    void setBias (float v)
    {
        pairA.setBias (v);
        pairB.setBias (v);
    }
    void setSag (float v)
    {
        pairA.setSag (v);
        pairB.setSag (v);
    }
    void setPresence (float v) requires hasPresence
    {
        presence = v;
        presenceStage.setPresence (v);
    }
    void calcPresence() requires hasPresence { presenceStage.calc(); }

    // The grid bias of both pairs: the fixed bias and the Bias knob's shift.
    float gridBias() const { return pairA.getFixedBias() + pairA.getBiasOffset(); }

    void sendValues()
    {
        if constexpr (hasPresence)
            presenceStage.setPresence (presence);
    }
    void fixedSetup()
    {
        const float rate = fifthTubeLowpass.getSampleRate();
        for (auto* lowpass : { &fifthTubeLowpass, &phaseInverterLowpass, &pairALowpass, &pairBLowpass })
            lowpass->setFrequency (StageLaws::belowNyquist (15000.0f, rate));
        interstageHighpass.setFrequency (7.957f);
        phaseInverterHighpass.setFrequency (15.39f);
        feedbackHighpass.setFrequency (1.59f);
        outputHighpass.setFrequency (10.0f);
    }
    void onResetBuffer() { fed[0] = fed[1] = 0.0; }
    float outputGain() const { return constants.outputGain; }

private:
    // The presence network of a kind without feedback, where it has one.
    decltype (auto) forwardPresence()
    {
        if constexpr (hasPresence)
            return (presenceStage);
        else
            return eachSample ([] (auto&...) {});
    }

    // The previous sub-sample's feedback leaves the inverter's input.
    auto feedbackOut()
    {
        return eachSample (
            [this] (auto&... v)
            {
                int c = 0;
                ((v = (v - fed[c++]) * 3.2), ...);
            });
    }
    // The transformer's output through the feedback network, for the next sub-sample.
    auto feedbackIn()
    {
        return eachSample (
            [this] (auto&... v)
            {
                [&]<size_t... c> (std::index_sequence<c...>)
                {
                    if constexpr (feedback == GravornFeedback::fixedNetwork)
                    {
                        ((fed[c] = v), ...);
                        feedbackStage.process (fed[c]...);
                    }
                    else
                    {
                        ((fed[c] = 2.0 * v), ...);
                        presenceStage.process (fed[c]...);
                        feedbackHighpass.process (fed[c]...);
                    }
                }(std::index_sequence_for<decltype (v)...> {});
            });
    }

    GravornPowerAmpConstants constants;
    float presence = 0.0f;
    GravornSendReturnStage sendReturn;
    Tube2TableReaderPCA fifthTube;
    OnePole fifthTubeLowpass;
    GravornOutputStage outputStage;
    OnePoleHighOutput interstageHighpass;
    Tube2TableReaderPCA_VinVc phaseInverter;
    OnePole phaseInverterLowpass;
    OnePoleHighOutput phaseInverterHighpass;
    TubePP1SagBias pairA, pairB;
    OnePole pairALowpass, pairBLowpass;
    TransformerSS transformer;
    GravornAFeedbackPowerStage feedbackStage; // the fixed-network kinds
    Presence presenceStage; // the presence kinds
    OnePoleHighOutput feedbackHighpass; // feedback through presence only
    OnePoleHighOutput outputHighpass;
    SideBranch pairBranch;
    double fed[2] {};
};

namespace GravornPowerAmps
{
inline constexpr GravornPowerAmpConstants a { 2.4f }, bRaw { 2.8f }, bVin { 3.2f }, bMod { 3.5f }, cRawVin { 3.0f },
    cMod { 2.1f };
} // namespace GravornPowerAmps

using GravornFixedFeedbackPowerAmp = GravornPowerAmp<GravornFeedback::fixedNetwork>;
using GravornAPowerAmp = StageKind<GravornFixedFeedbackPowerAmp, GravornPowerAmps::a>;
using GravornBRawPowerAmp = StageKind<GravornFixedFeedbackPowerAmp, GravornPowerAmps::bRaw>;
using GravornVinPowerAmp = GravornPowerAmp<GravornFeedback::throughPresence, GravornBVinPresenceStage>;
using GravornModPowerAmp = GravornPowerAmp<GravornFeedback::none, GravornBModPresenceStage>;
using GravornBVinPowerAmp = StageKind<GravornVinPowerAmp, GravornPowerAmps::bVin>;
using GravornBModPowerAmp = StageKind<GravornModPowerAmp, GravornPowerAmps::bMod>;
using GravornRawVinPowerAmp = GravornPowerAmp<GravornFeedback::throughPresence, GravornCRawVinPresenceStage>;
using GravornOpenPowerAmp = GravornPowerAmp<GravornFeedback::none>;
using GravornCRawVinPowerAmp = StageKind<GravornRawVinPowerAmp, GravornPowerAmps::cRawVin>;
using GravornCModPowerAmp = StageKind<GravornOpenPowerAmp, GravornPowerAmps::cMod>;

// The chain objects, compiled once in GravornChannels.cpp.
#define QORBIT_GRAVORN_CHAIN_OBJECTS(X)                                                            \
    X (GravornACl1Preamp)                                                                          \
    X (GravornACl2Preamp)                                                                          \
    X (GravornAPusPreamp)                                                                          \
    X (GravornBRawPreamp)                                                                          \
    X (GravornBVinModPreamp)                                                                       \
    X (GravornCRawPreamp)                                                                          \
    X (GravornCVinPreamp)                                                                          \
    X (GravornCModPreamp)                                                                          \
    X (GravornModPowerAmp)                                                                         \
    X (GravornOpenPowerAmp)                                                                        \
    X (GravornFixedFeedbackPowerAmp)                                                               \
    X (GravornVinPowerAmp)                                                                         \
    X (GravornRawVinPowerAmp)
QORBIT_GRAVORN_CHAIN_OBJECTS (QORBIT_EXTERN_CHAIN_OBJECT)
