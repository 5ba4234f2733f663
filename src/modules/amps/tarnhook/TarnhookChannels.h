#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/filters/OnePoleLowpass.h"
#include "dsp/nonlinear/TubePP1SagBias.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube1TableReader.h"
#include "dsp/tables/Tube2TableReaderPCA.h"
#include "modules/frame/KnobChain.h"
#include "modules/frame/ShiftStep.h"
#include "modules/frame/StageKind.h"
#include "modules/amps/tarnhook/TarnhookStages.h"

#include <type_traits>
#include <utility>

// The Tarnhook channel objects: preamps and power amps, each described once
// by its chain. Tone values are stored by the setters and act at the next
// calcToneStack; Bias and Sag act at the next sub-sample, on the thread that
// processes. The curves belong to the owner and outlive the objects.

// Which of the four preamp chains.
enum class TarnhookPreAmpLayout
{
    normal, // Amps A and B: 0.1, T1, tone stack, 15 kHz, -1, T2, 15 Hz
    vibrato, // the same, then 23.26, the interstage network, -33, T3, 15 Hz
    normalC, // Amp C: 0.1, T1, tone stack, 15 kHz, T2, 10 Hz, 1.64
    vibratoC // Amp C: 0.1, T1, tone stack, 15 kHz, T2, 0.3126, T3 (input minus output 2), 10 Hz
};

template <TarnhookPreAmpLayout layout, class ToneStack>
class TarnhookPreAmp : public KnobChain<TarnhookPreAmp<layout, ToneStack>>
{
    using Layout = TarnhookPreAmpLayout;
    static constexpr bool ampC = layout == Layout::normalC || layout == Layout::vibratoC;
    using ThirdTube = std::conditional_t<ampC, Tube2TableReaderPCA_VinVc, Tube2TableReaderPCA>;

public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    static constexpr bool hasThirdTube = layout == Layout::vibrato || layout == Layout::vibratoC;

    auto steps()
    {
        if constexpr (layout == Layout::normal)
            return stages (scaledBy (0.1), firstTube, toneStack, toneLowPass, shiftedBy (-1.0), secondTube, outputHighPass);
        else if constexpr (layout == Layout::vibrato)
            return stages (scaledBy (0.1), firstTube, toneStack, toneLowPass, shiftedBy (-1.0), secondTube,
                           scaledBy (23.2558139535), postSecondTube, shiftedBy (-33.0), thirdTube, outputHighPass);
        else if constexpr (layout == Layout::normalC)
            return stages (scaledBy (0.1), firstTube, toneStack, toneLowPass, secondTube, outputHighPass, scaledBy (1.64));
        else
            return stages (scaledBy (0.1), firstTube, toneStack, toneLowPass, secondTube, scaledBy (0.31259957514),
                           thirdTube, outputHighPass);
    }

    // T1 and T2, and T3 where the channel has one.
    void setCurves (const Tube2TableDataPCA& first, const Tube2TableDataPCA& second, const Tube2TableDataPCA* third)
    {
        firstTube.setTableData (first);
        secondTube.setTableData (second);
        if constexpr (hasThirdTube)
            thirdTube.setTableData (*third);
    }

    // The tone stack keeps Volume and the bright switch across rebuilds.
    void setVolume (float v) { toneStack.setVolume (v); }
    void setBrightOn (bool on) { toneStack.setBrightOn (on); }
    void calcToneStack() { this->recalc (ChainKnob::tone); }
    void fixedSetup()
    {
        const float rate = toneLowPass.getSampleRate();
        toneLowPass.setFrequency (StageLaws::belowNyquist (15000.0f, rate));
        outputHighPass.setFrequency (ampC ? 10.0f : 15.0f);
    }

private:
    Tube2TableReaderPCA firstTube, secondTube;
    ThirdTube thirdTube; // the Vibrato channels only
    ToneStack toneStack;
    OnePoleLowpass toneLowPass;
    TarnhookAPostSecondTubeStage postSecondTube; // Amps A and B's Vibrato channel only
    OnePoleHighpass outputHighPass;
};

using TarnhookANormalPreAmp = TarnhookPreAmp<TarnhookPreAmpLayout::normal, TarnhookAToneStack>;
using TarnhookAVibratoPreAmp = TarnhookPreAmp<TarnhookPreAmpLayout::vibrato, TarnhookAToneStack>;
using TarnhookBNormalPreAmp = TarnhookPreAmp<TarnhookPreAmpLayout::normal, TarnhookBToneStack>;
using TarnhookBVibratoPreAmp = TarnhookPreAmp<TarnhookPreAmpLayout::vibrato, TarnhookBToneStack>;
using TarnhookCNormalPreAmp = TarnhookPreAmp<TarnhookPreAmpLayout::normalC, TarnhookCToneStack>;
using TarnhookCVibratoPreAmp = TarnhookPreAmp<TarnhookPreAmpLayout::vibratoC, TarnhookCToneStack>;

// What the six power amps differ in.
struct TarnhookPowerAmpConstants
{
    float fixedBias;
    float outputGain;
};

// 10 Hz high-pass, 10 kHz low-pass, phase inverter (its state the input
// minus output 2), 7.234 Hz high-pass, 0.5, push-pull stage with sag and a
// bias range of 30, 10 Hz high-pass. With feedback (Amps A and B), 0.00291
// of the push-pull output, high-passed at 30 Hz, leaves the inverter's input
// one sub-sample later, so the chain walks sample by sample.
template <bool feedbackLoop>
class TarnhookPowerAmp : public OversampledChain<TarnhookPowerAmp<feedbackLoop>>
{
public:
    explicit TarnhookPowerAmp (const TarnhookPowerAmpConstants& c) : constants (c)
    {
        powerStage.setFixedBias (c.fixedBias);
        powerStage.setBiasRange (30.0f);
        this->reset();
    }

    static constexpr double feedbackGain = 0.002908939085;

    auto steps()
    {
        if constexpr (feedbackLoop)
            return stages (inputHighPass, inputLowPass, feedbackOut(), phaseInverter, interStageHighPass, scaledBy (0.5),
                           powerStage, feedbackIn(), outputHighPass);
        else
            return stages (inputHighPass, inputLowPass, phaseInverter, interStageHighPass, scaledBy (0.5), powerStage,
                           outputHighPass);
    }
    // The feedback high-pass runs inside a step: every stage object listed.
    auto parts()
    {
        return std::tie (inputHighPass, inputLowPass, feedbackHighPass, phaseInverter, interStageHighPass, powerStage,
                         outputHighPass);
    }
    static constexpr OversampledChainTraits chainTraits { .fixedSetup = true, .onResetBuffer = true, .outputGain = true,
                                                          .walksRuns = ! feedbackLoop };

    void setCurves (const Tube2TableDataPCA& inverter, const Tube1TableData& power)
    {
        phaseInverter.setTableData (inverter);
        powerStage.setTableData (power);
    }
    // The stage keeps Bias and Sag across rebuilds.
    void setBias (float v) { powerStage.setBias (v); }
    void setSag (float v) { powerStage.setSag (v); }
    // What both curve readings add: the fixed bias and the Bias knob's shift.
    float operatingOffset() const { return powerStage.getFixedBias() + powerStage.getBiasOffset(); }
    void fixedSetup()
    {
        const float rate = inputLowPass.getSampleRate();
        inputHighPass.setFrequency (10.0f);
        inputLowPass.setFrequency (StageLaws::belowNyquist (10000.0f, rate));
        feedbackHighPass.setFrequency (30.0f);
        interStageHighPass.setFrequency (7.234f);
        outputHighPass.setFrequency (10.0f);
    }
    void onResetBuffer() { feedback[0] = feedback[1] = 0.0; }
    float outputGain() const { return constants.outputGain; }

private:
    // The previous sub-sample's feedback, high-passed, leaves the input.
    auto feedbackOut()
    {
        return eachSample (
            [this] (auto&... v)
            {
                [&]<size_t... c> (std::index_sequence<c...>)
                {
                    feedbackHighPass.process (feedback[c]...);
                    ((v -= feedback[c]), ...);
                }(std::index_sequence_for<decltype (v)...> {});
            });
    }
    auto feedbackIn()
    {
        return eachSample (
            [this] (auto&... v)
            {
                int c = 0;
                ((feedback[c++] = dsp::denormalGuard (v * feedbackGain)), ...);
            });
    }

    TarnhookPowerAmpConstants constants;
    OnePoleHighpass inputHighPass;
    OnePoleLowpass inputLowPass;
    OnePoleHighpass feedbackHighPass; // with feedback only
    Tube2TableReaderPCA_VinVc phaseInverter;
    OnePoleHighpass interStageHighPass;
    TubePP1SagBias powerStage;
    OnePoleHighpass outputHighPass;
    double feedback[2] {};
};

namespace TarnhookPowerAmps
{
inline constexpr TarnhookPowerAmpConstants aNormal { -40.0f, 0.003f }, aVibrato { -40.0f, 0.0018f };
inline constexpr TarnhookPowerAmpConstants bNormal { -41.0f, 0.0025f }, bVibrato { -41.0f, 0.0015f };
inline constexpr TarnhookPowerAmpConstants cNormal { -45.0f, 0.0017f }, cVibrato { -45.0f, 0.001f };
} // namespace TarnhookPowerAmps

using TarnhookANormalPowerAmp = StageKind<TarnhookPowerAmp<true>, TarnhookPowerAmps::aNormal>;
using TarnhookAVibratoPowerAmp = StageKind<TarnhookPowerAmp<true>, TarnhookPowerAmps::aVibrato>;
using TarnhookBNormalPowerAmp = StageKind<TarnhookPowerAmp<true>, TarnhookPowerAmps::bNormal>;
using TarnhookBVibratoPowerAmp = StageKind<TarnhookPowerAmp<true>, TarnhookPowerAmps::bVibrato>;
using TarnhookCNormalPowerAmp = StageKind<TarnhookPowerAmp<false>, TarnhookPowerAmps::cNormal>;
using TarnhookCVibratoPowerAmp = StageKind<TarnhookPowerAmp<false>, TarnhookPowerAmps::cVibrato>;

// The chain objects, compiled once in TarnhookChannels.cpp.
#define QORBIT_TARNHOOK_CHAIN_OBJECTS(X)                                                           \
    X (TarnhookANormalPreAmp)                                                                      \
    X (TarnhookAVibratoPreAmp)                                                                     \
    X (TarnhookBNormalPreAmp)                                                                      \
    X (TarnhookBVibratoPreAmp)                                                                     \
    X (TarnhookCNormalPreAmp)                                                                      \
    X (TarnhookCVibratoPreAmp)                                                                     \
    X (TarnhookPowerAmp<false>)                                                                    \
    X (TarnhookPowerAmp<true>)
QORBIT_TARNHOOK_CHAIN_OBJECTS (QORBIT_EXTERN_CHAIN_OBJECT)
