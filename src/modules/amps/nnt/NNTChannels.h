#pragma once

#include "dsp/filters/OnePole.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube1TableReader.h"
#include "dsp/tables/Tube2TableReaderPCA.h"
#include "modules/amps/PushPullFeedbackLoop.h"
#include "modules/amps/nnt/NNTStages.h"
#include "modules/frame/KnobChain.h"
#include "modules/frame/OversampledChain.h"

#include <tuple>
#include <type_traits>

// The NNT channel objects: preamps and power amps, each described once by
// its chain. Knob values are stored by the setters and act at the next
// calcGain, calcToneStack or calcPresenceResonance; Bias and Sag act at the
// next sub-sample, on the thread that processes. The curves belong to the
// owner and outlive the objects.

// The one-pole corners of a six-tube preamp, in signal order: behind each
// tube, and the high-pass behind the third.
struct NNTPreampCorners
{
    float first, second, third, thirdHighPass, fourth, fifth, sixth;
};

// What the six-tube preamps differ in besides their gain stage and the
// coupling after the second tube (a voicing row): the input network before
// the first tube (NoStage: none), the attenuation after the second coupling
// (1: none), the corners, the later couplings, the pre-tone-stack network and
// the tone stack.
struct NNTAPreampVoicing
{
    using InputNetwork = NoStage;
    static constexpr double attenuation = 1.0;
    static constexpr NNTPreampCorners corners { 12949.0f, 2292.0f, 1793.0f, 21.92f, 4068.0f, 16000.0f, 16000.0f };
    using FourthCoupling = NNTAPostTube4Stage;
    using FifthCoupling = NNTAPostTube5Stage;
    using PreToneStack = NNTAPreToneStackStage;
    using ToneStack = NNTACh1ToneStackMasterStage;
};

struct NNTACh3PreampVoicing : NNTAPreampVoicing
{
    static constexpr NNTPreampCorners corners { 12949.0f, 2558.0f, 1793.0f, 21.92f, 4068.0f, 16000.0f, 16000.0f };
};

// Six tubes (two-dimensional, two-dimensional, one-dimensional,
// two-dimensional, one-dimensional, one-dimensional) with their low-passes
// and couplings, the Gain network after the first and the tone stack with
// its master at the end.
template <class GainStage, class SecondCoupling, class Voicing>
class NNTPreamp : public KnobChain<NNTPreamp<GainStage, SecondCoupling, Voicing>>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true, .onResetBuffer = true,
                                                          .onCalc = true };
    NNTPreamp() { this->reset(); }

    auto steps()
    {
        return stages (optionalStage (inputNetwork), firstTube, firstLowPass, gainStage, secondTube, secondLowPass,
                       secondCoupling, attenuation(), thirdTube, thirdLowPass, thirdHighPass, fourthTube,
                       fourthLowPass, fourthCoupling, fifthTube, fifthLowPass, fifthCoupling, sixthTube, sixthLowPass,
                       preToneStack, toneStack);
    }

    void setCurves (const Tube2TableDataPCA& first, const Tube2TableDataPCA& second, const Tube1TableData& third,
                    const Tube2TableDataPCA& fourth, const Tube1TableData& fifth, const Tube1TableData& sixth)
    {
        firstTube.setTableData (first);
        secondTube.setTableData (second);
        thirdTube.setTableData (third);
        fourthTube.setTableData (fourth);
        fifthTube.setTableData (fifth);
        sixthTube.setTableData (sixth);
    }

    void calcGain() { this->recalc (ChainKnob::gain); }
    void calcToneStack() { this->recalc (ChainKnob::tone); }

    // Corners held below Nyquist at the lowest working rates.
    void fixedSetup()
    {
        const float rate = firstLowPass.getSampleRate();
        const auto at = [rate] (OnePole& f, float hz) { f.setFrequency (StageLaws::belowNyquist (hz, rate)); };
        constexpr auto c = Voicing::corners;
        at (firstLowPass, c.first);
        at (secondLowPass, c.second);
        at (thirdLowPass, c.third);
        at (thirdHighPass, c.thirdHighPass);
        at (fourthLowPass, c.fourth);
        at (fifthLowPass, c.fifth);
        at (sixthLowPass, c.sixth);
    }
    // The two-dimensional tubes' memories start at rest after a clear, and
    // after a rebuild's calc at the new rate: a cleared memory swings its
    // stage through its range while it settles, and the driver's slow pole
    // rings on past the warm-up.
    void onResetBuffer()
    {
        firstTube.startAtRest();
        secondTube.startAtRest();
        fourthTube.startAtRest();
    }
    void onCalc() { onResetBuffer(); }

private:

    static auto attenuation()
    {
        if constexpr (Voicing::attenuation != 1.0)
            return scaledBy (Voicing::attenuation);
        else
            return noStep();
    }

    [[no_unique_address]] typename Voicing::InputNetwork inputNetwork;
    Tube2TableReaderPCA firstTube;
    OnePole firstLowPass;
    GainStage gainStage;
    Tube2TableReaderPCA secondTube;
    OnePole secondLowPass;
    SecondCoupling secondCoupling;
    Tube1TableReader thirdTube;
    OnePole thirdLowPass;
    OnePoleHighOutput thirdHighPass;
    Tube2TableReaderPCA fourthTube;
    OnePole fourthLowPass;
    typename Voicing::FourthCoupling fourthCoupling;
    Tube1TableReader fifthTube;
    OnePole fifthLowPass;
    typename Voicing::FifthCoupling fifthCoupling;
    Tube1TableReader sixthTube;
    OnePole sixthLowPass;
    typename Voicing::PreToneStack preToneStack;
    typename Voicing::ToneStack toneStack;
};

using NNTACh1Preamp = NNTPreamp<NNTACh1GainStage, NNTAPostTube2Stage, NNTAPreampVoicing>;
using NNTACh2Preamp = NNTPreamp<NNTACh2GainStage, NNTAPostTube2Stage, NNTAPreampVoicing>;
using NNTACh3Preamp = NNTPreamp<NNTACh3GainStage, NNTACh3PostTube2Stage, NNTACh3PreampVoicing>;

// The 7.234 Hz high-pass between the first tube and the Gain network of
// NNT Amp B's channel 2.
class NNTBCh2PreGainHighPass : public OnePoleHighOutput
{
public:
    static constexpr float corner = 7.234f;
};

// Three two-dimensional tubes: the input network, the first tube and its
// low-pass, the stage before the Gain network, the Gain network, the second
// tube, its low-pass and coupling, the third tube, its low-pass, the
// pre-tone-stack network and the tone stack with its master.
template <class PreGain, class GainStage, class PreToneStack, class ToneStack>
class NNTBPreamp : public KnobChain<NNTBPreamp<PreGain, GainStage, PreToneStack, ToneStack>>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true, .onResetBuffer = true,
                                                          .onCalc = true };
    NNTBPreamp() { this->reset(); }

    auto steps()
    {
        return stages (preTube1, firstTube, firstLowPass, preGain, gainStage, secondTube, secondLowPass,
                       secondCoupling, thirdTube, thirdLowPass, preToneStack, toneStack);
    }

    void setCurves (const Tube2TableDataPCA& first, const Tube2TableDataPCA& second, const Tube2TableDataPCA& third)
    {
        firstTube.setTableData (first);
        secondTube.setTableData (second);
        thirdTube.setTableData (third);
    }

    void calcGain() { this->recalc (ChainKnob::gain); }
    void calcToneStack() { this->recalc (ChainKnob::tone); }

    void fixedSetup()
    {
        const float rate = firstLowPass.getSampleRate();
        firstLowPass.setFrequency (StageLaws::belowNyquist (12885.0f, rate));
        if constexpr (std::is_base_of_v<OnePole, PreGain>)
            preGain.setFrequency (PreGain::corner);
        secondLowPass.setFrequency (StageLaws::belowNyquist (16000.0f, rate));
        thirdLowPass.setFrequency (StageLaws::belowNyquist (7368.0f, rate));
    }
    // The tubes' memories start at rest after a clear, and after a
    // rebuild's calc at the new rate.
    void onResetBuffer()
    {
        firstTube.startAtRest();
        secondTube.startAtRest();
        thirdTube.startAtRest();
    }
    void onCalc() { onResetBuffer(); }

private:
    NNTBPreTube1Stage preTube1;
    Tube2TableReaderPCA firstTube;
    OnePole firstLowPass;
    PreGain preGain;
    GainStage gainStage;
    Tube2TableReaderPCA secondTube;
    OnePole secondLowPass;
    NNTBCh1PostTube2Stage secondCoupling;
    Tube2TableReaderPCA thirdTube;
    OnePole thirdLowPass;
    PreToneStack preToneStack;
    ToneStack toneStack;
};

using NNTBCh1Preamp = NNTBPreamp<NNTBCh1PreGainStage, NNTBCh1GainStage, NNTBCh1PreToneStackStage,
                                 NNTBCh1ToneStackMasterStage>;
using NNTBCh2Preamp = NNTBPreamp<NNTBCh2PreGainHighPass, NNTBCh2GainStage, NNTBCh2PreToneStackStage,
                                 NNTBCh2ToneStackMasterStage>;

// NNT Amp B's channel 3: the six-tube preamp behind Amp B's input network,
// 0.0586875 after the second coupling.
struct NNTBCh3PreampVoicing
{
    using InputNetwork = NNTBPreTube1Stage;
    static constexpr double attenuation = 0.0586875;
    static constexpr NNTPreampCorners corners { 12885.0f, 2522.0f, 16000.0f, 21.922f, 4050.0f, 4749.0f, 16000.0f };
    using FourthCoupling = NNTBCh3PostTube4Stage;
    using FifthCoupling = NNTBCh3PostTube5Stage;
    using PreToneStack = NNTBCh3PreToneStackStage;
    using ToneStack = NNTBCh3ToneStackMasterStage;
};

using NNTBCh3Preamp = NNTPreamp<NNTBCh3GainStage, NNTBCh3PostTube2Stage, NNTBCh3PreampVoicing>;

// What the power amps of one design differ in besides their driver and
// feedback network.
struct NNTPowerVoicing
{
    PushPullFeedbackLoop::Settings loop;
    float outputGain;
};

// Amp A's driver: network, seventh tube, 16 kHz low-pass, network.
template <class PreTube7, class PostTube7>
class NNTTubeDriver
{
public:
    void setCurve (const Tube1TableData& seventh) { seventhTube.setTableData (seventh); }
    auto parts() { return std::tie (preTube7, seventhTube, seventhLowPass, postTube7); }
    void fixedSetup (float rate) { seventhLowPass.setFrequency (StageLaws::belowNyquist (16000.0f, rate)); }
    template <class... X>
    void process (X&... x)
    {
        preTube7.process (x...);
        seventhTube.process (x...);
        seventhLowPass.process (x...);
        postTube7.process (x...);
    }

private:
    PreTube7 preTube7;
    Tube1TableReader seventhTube;
    OnePole seventhLowPass;
    PostTube7 postTube7;
};

// No driver: the phase inverter takes the preamp's output.
struct NNTNoDriver
{
    std::tuple<> parts() { return {}; }
    void fixedSetup (float) {}
    template <class... X>
    void process (X&...)
    {
    }
};

// The driver, a 7.23 Hz high-pass, then the push-pull feedback loop (phase
// inverter, 12865 Hz, 15.39 Hz, the push-pull pairs with bias and sag,
// 16 kHz, transformer) whose feedback is half the transformer's output
// through the presence and resonance network and a 3.38627 Hz high-pass; a
// 10 Hz high-pass at the end.
template <class Driver, class PresenceStage, const NNTPowerVoicing& voicing>
class NNTPowerAmp : public OversampledChain<NNTPowerAmp<Driver, PresenceStage, voicing>>
{
public:
    NNTPowerAmp() { this->reset(); }

    // With a driver tube, its curve first.
    void setCurves (const Tube1TableData& driverTube, const Tube1TableData& inverter, const Tube1TableData& power)
    {
        driver.setCurve (driverTube);
        loop.setCurves (inverter, power);
    }
    void setCurves (const Tube1TableData& inverter, const Tube1TableData& power) { loop.setCurves (inverter, power); }

    void setPresence (float v) { presenceStage.setPresence (v); }
    void setResonance (float v) { presenceStage.setResonance (v); }
    void setBias (float v) { loop.setBias (v); }
    void setSag (float v) { loop.setSag (v); }
    void calcPresenceResonance() { presenceStage.calc(); }

    // The operating point of the power tubes at rest: fixed bias and the
    // Bias knob's shift.
    float operatingPoint() const
    {
        return loop.getPowerStage().getFixedBias() + loop.getPowerStage().getBiasOffset();
    }
    // The value the next sub-sample subtracts, per channel.
    double feedbackValue (int channel) const { return loop.feedbackValue (channel); }
    const TransformerSS& getTransformer() const { return loop.getTransformer(); }

    auto parts()
    {
        return std::tuple_cat (driver.parts(), std::tie (inputHighPass), loop.parts(),
                               std::tie (presenceStage, feedbackHighPass, outputHighPass));
    }
    void fixedSetup()
    {
        const float rate = inputHighPass.getSampleRate();
        driver.fixedSetup (rate);
        inputHighPass.setFrequency (7.23f);
        loop.setCorners (StageLaws::belowNyquist (12865.0f, rate), 15.39f, StageLaws::belowNyquist (16000.0f, rate));
        feedbackHighPass.setFrequency (3.38627f);
        outputHighPass.setFrequency (10.0f);
    }
    void onResetBuffer() { loop.resetFeedback(); }
    float outputGain() const { return voicing.outputGain; }
    // One sample or a pair.
    template <class... X>
    void chain (X&... x);
    static constexpr OversampledChainTraits chainTraits { .fixedSetup = true, .onResetBuffer = true, .outputGain = true,
                                                          .walksRuns = false };

private:
    Driver driver;
    OnePoleHighOutput inputHighPass;
    PushPullFeedbackLoop loop { voicing.loop };
    PresenceStage presenceStage;
    OnePoleHighOutput feedbackHighPass;
    OnePoleHighOutput outputHighPass;
};

namespace NNTPowerVoicings
{
// Amp A and B: two pairs; Amp C: one pair, a hotter bias and sag, no driver. The
// transformer factors as the designs give them (C's a single-precision value).
inline constexpr NNTPowerVoicing a { { -40.97f, 12.0f, 5.0f, 0.035 }, 0.045f };
// Amp B: Amp A's with the single-precision transformer factor, widened.
inline constexpr NNTPowerVoicing b { { -40.97f, 12.0f, 5.0f, (double) 0.035f }, 0.045f };
inline constexpr NNTPowerVoicing c { { -51.52f, 20.0f, 9.0f, (double) 0.05f, 1 }, 0.038f };
} // namespace NNTPowerVoicings

// The three channels' power amps are one design.
using NNTAPowerAmp = NNTPowerAmp<NNTTubeDriver<NNTAPreTube7Stage, NNTAPostTube7Stage>, NNTAPresenceResonanceStage,
                                 NNTPowerVoicings::a>;
using NNTACh1PowerAmp = NNTAPowerAmp;
using NNTACh2PowerAmp = NNTAPowerAmp;
using NNTACh3PowerAmp = NNTAPowerAmp;

using NNTBPowerAmp = NNTPowerAmp<NNTTubeDriver<NNTBPreTube7Stage, NNTBPostTube7Stage>, NNTBPresenceResonanceStage,
                                 NNTPowerVoicings::b>;
using NNTBCh1PowerAmp = NNTBPowerAmp;
using NNTBCh2PowerAmp = NNTBPowerAmp;
using NNTBCh3PowerAmp = NNTBPowerAmp;

using NNTCPowerAmp = NNTPowerAmp<NNTNoDriver, NNTCPresenceResonanceStage, NNTPowerVoicings::c>;
using NNTCCh1PowerAmp = NNTCPowerAmp;
using NNTCCh2PowerAmp = NNTCPowerAmp;
using NNTCCh3PowerAmp = NNTCPowerAmp;

// NNT Amp C's preamps.

// What follows channel 2's fourth tube and channel 1 lacks: the fifth tube,
// its 16 kHz low-pass and the shelf before the tone stack.
class NNTCCh2Tail
{
public:
    void setCurve (const Tube1TableData& fifth) { fifthTube.setTableData (fifth); }
    auto parts() { return std::tie (fifthTube, fifthLowPass, preToneStack); }
    void fixedSetup (float rate) { fifthLowPass.setFrequency (StageLaws::belowNyquist (16000.0f, rate)); }

private:
    Tube1TableReader fifthTube;
    OnePole fifthLowPass;
    NNTCCh2PreToneStackStage preToneStack;
};

struct NNTCNoTail
{
    std::tuple<> parts() { return {}; }
    void fixedSetup (float) {}
};

// Four tubes (two-dimensional, two-dimensional, one-dimensional,
// one-dimensional) with their low-passes, the Gain network after the first
// and the couplings after the others; then the channel's tail and its tone
// stack with the master.
template <class GainStage, class SecondCoupling, class Tail, class ToneStack>
class NNTCPreamp : public KnobChain<NNTCPreamp<GainStage, SecondCoupling, Tail, ToneStack>>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true, .onResetBuffer = true,
                                                          .onCalc = true };
    NNTCPreamp() { this->reset(); }

    auto steps()
    {
        return std::apply ([] (auto&... s) { return stages (s...); },
                           std::tuple_cat (std::tie (firstTube, firstLowPass, gainStage, secondTube, secondLowPass,
                                                     secondCoupling, thirdTube, thirdLowPass, thirdCoupling, fourthTube,
                                                     fourthLowPass, fourthCoupling),
                                           tail.parts(), std::tie (toneStack)));
    }

    void setCurves (const Tube2TableDataPCA& first, const Tube2TableDataPCA& second, const Tube1TableData& third,
                    const Tube1TableData& fourth)
    {
        firstTube.setTableData (first);
        secondTube.setTableData (second);
        thirdTube.setTableData (third);
        fourthTube.setTableData (fourth);
    }
    // With a fifth tube in the tail.
    void setCurves (const Tube2TableDataPCA& first, const Tube2TableDataPCA& second, const Tube1TableData& third,
                    const Tube1TableData& fourth, const Tube1TableData& fifth)
        requires requires (Tail& t, const Tube1TableData& curve) { t.setCurve (curve); }
    {
        setCurves (first, second, third, fourth);
        tail.setCurve (fifth);
    }

    void calcGain() { this->recalc (ChainKnob::gain); }
    void calcToneStack() { this->recalc (ChainKnob::tone); }

    void fixedSetup()
    {
        const float rate = firstLowPass.getSampleRate();
        firstLowPass.setFrequency (StageLaws::belowNyquist (16000.0f, rate));
        secondLowPass.setFrequency (StageLaws::belowNyquist (16000.0f, rate));
        thirdLowPass.setFrequency (StageLaws::belowNyquist (8726.0f, rate));
        fourthLowPass.setFrequency (StageLaws::belowNyquist (16000.0f, rate));
        tail.fixedSetup (rate);
    }
    // The two-dimensional tubes' memories start at rest after a clear, and
    // after a rebuild's calc at the new rate.
    void onResetBuffer()
    {
        firstTube.startAtRest();
        secondTube.startAtRest();
    }
    void onCalc() { onResetBuffer(); }

private:
    Tube2TableReaderPCA firstTube;
    OnePole firstLowPass;
    GainStage gainStage;
    Tube2TableReaderPCA secondTube;
    OnePole secondLowPass;
    SecondCoupling secondCoupling;
    Tube1TableReader thirdTube;
    OnePole thirdLowPass;
    NNTCCh12PostTube3Stage thirdCoupling;
    Tube1TableReader fourthTube;
    OnePole fourthLowPass;
    NNTCCh12PostTube4Stage fourthCoupling;
    Tail tail;
    ToneStack toneStack;
};

using NNTCCh1Preamp = NNTCPreamp<NNTCCh1GainStage, NNTCCh1PostTube2Stage, NNTCNoTail, NNTCCh1ToneStackMasterStage>;
using NNTCCh2Preamp = NNTCPreamp<NNTCCh2GainStage, NNTCCh2PostTube2Stage, NNTCCh2Tail, NNTCCh2ToneStackMasterStage>;

// Six tubes (two-dimensional, two-dimensional, one-dimensional,
// two-dimensional, one-dimensional, one-dimensional); a shelf before the Gain
// network and the zener clipper after it, a fixed 0.2 before the third tube.
class NNTCCh3Preamp : public KnobChain<NNTCCh3Preamp>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true, .onResetBuffer = true,
                                                          .onCalc = true };
    NNTCCh3Preamp() { this->reset(); }

    auto steps()
    {
        return stages (firstTube, firstLowPass, preGain, gainStage, zener, secondTube, secondLowPass, secondCoupling,
                       scaledBy (0.2), thirdTube, thirdLowPass, thirdHighPass, fourthTube, fourthLowPass,
                       fourthCoupling, fifthTube, fifthLowPass, fifthCoupling, sixthTube, sixthLowPass, sixthCoupling,
                       preToneStack, toneStack);
    }

    void setCurves (const Tube2TableDataPCA& first, const Tube1TableData& zenerCurve, const Tube2TableDataPCA& second,
                    const Tube1TableData& third, const Tube2TableDataPCA& fourth, const Tube1TableData& fifth,
                    const Tube1TableData& sixth)
    {
        firstTube.setTableData (first);
        zener.setTableData (zenerCurve);
        secondTube.setTableData (second);
        thirdTube.setTableData (third);
        fourthTube.setTableData (fourth);
        fifthTube.setTableData (fifth);
        sixthTube.setTableData (sixth);
    }

    void calcGain() { this->recalc (ChainKnob::gain); }
    void calcToneStack() { this->recalc (ChainKnob::tone); }

    void fixedSetup()
    {
        const float rate = firstLowPass.getSampleRate();
        const auto at = [rate] (OnePole& f, float hz) { f.setFrequency (StageLaws::belowNyquist (hz, rate)); };
        at (firstLowPass, 12890.0f);
        at (secondLowPass, 16000.0f);
        at (thirdLowPass, 1665.0f);
        thirdHighPass.setFrequency (21.922f);
        at (fourthLowPass, 16000.0f);
        at (fifthLowPass, 16000.0f);
        at (sixthLowPass, 16000.0f);
    }
    // As NNTCPreamp's.
    void onResetBuffer()
    {
        firstTube.startAtRest();
        secondTube.startAtRest();
        fourthTube.startAtRest();
    }
    void onCalc() { onResetBuffer(); }

private:
    Tube2TableReaderPCA firstTube;
    OnePole firstLowPass;
    NNTCCh3PreGainStage preGain;
    NNTCCh3GainStage gainStage;
    Diode1TableReader zener;
    Tube2TableReaderPCA secondTube;
    OnePole secondLowPass;
    NNTCCh3PostTube2Stage secondCoupling;
    Tube1TableReader thirdTube;
    OnePole thirdLowPass;
    OnePoleHighOutput thirdHighPass;
    Tube2TableReaderPCA fourthTube;
    OnePole fourthLowPass;
    NNTCCh3PostTube4Stage fourthCoupling;
    Tube1TableReader fifthTube;
    OnePole fifthLowPass;
    NNTCCh3PostTube5Stage fifthCoupling;
    Tube1TableReader sixthTube;
    OnePole sixthLowPass;
    NNTCCh3PostTube6Stage sixthCoupling;
    NNTCCh3PreToneStackStage preToneStack;
    NNTCCh3ToneStackMasterStage toneStack;
};

// The chain objects, compiled once in NNTChannels.cpp.
#define QORBIT_NNT_CHAIN_OBJECTS(X)                                                                \
    X (NNTACh1Preamp)                                                                              \
    X (NNTACh2Preamp)                                                                              \
    X (NNTACh3Preamp)                                                                              \
    X (NNTAPowerAmp)                                                                               \
    X (NNTBCh1Preamp)                                                                              \
    X (NNTBCh2Preamp)                                                                              \
    X (NNTBCh3Preamp)                                                                              \
    X (NNTBPowerAmp)                                                                               \
    X (NNTCPowerAmp)                                                                               \
    X (NNTCCh1Preamp)                                                                              \
    X (NNTCCh2Preamp)                                                                              \
    X (NNTCCh3Preamp)
QORBIT_NNT_CHAIN_OBJECTS (QORBIT_EXTERN_CHAIN_OBJECT)
