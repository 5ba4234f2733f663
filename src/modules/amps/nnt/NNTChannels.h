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
struct Mark1PreampVoicing
{
    using InputNetwork = NoStage;
    static constexpr double attenuation = 1.0;
    static constexpr NNTPreampCorners corners { 12949.0f, 2292.0f, 1793.0f, 21.92f, 4068.0f, 16000.0f, 16000.0f };
    using FourthCoupling = Mark1PostTube4Stage;
    using FifthCoupling = Mark1PostTube5Stage;
    using PreToneStack = Mark1PreToneStackStage;
    using ToneStack = Mark1Ch1ToneStackMasterStage;
};

struct Mark1Ch3PreampVoicing : Mark1PreampVoicing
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

using Mark1Ch1Preamp = NNTPreamp<Mark1Ch1GainStage, Mark1PostTube2Stage, Mark1PreampVoicing>;
using Mark1Ch2Preamp = NNTPreamp<Mark1Ch2GainStage, Mark1PostTube2Stage, Mark1PreampVoicing>;
using Mark1Ch3Preamp = NNTPreamp<Mark1Ch3GainStage, Mark1Ch3PostTube2Stage, Mark1Ch3PreampVoicing>;

// The 7.234 Hz high-pass between the first tube and the Gain network of
// NNT Amp B's channel 2.
class Mark2Ch2PreGainHighPass : public OnePoleHighOutput
{
public:
    static constexpr float corner = 7.234f;
};

// Three two-dimensional tubes: the input network, the first tube and its
// low-pass, the stage before the Gain network, the Gain network, the second
// tube, its low-pass and coupling, the third tube, its low-pass, the
// pre-tone-stack network and the tone stack with its master.
template <class PreGain, class GainStage, class PreToneStack, class ToneStack>
class Mark2Preamp : public KnobChain<Mark2Preamp<PreGain, GainStage, PreToneStack, ToneStack>>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true, .onResetBuffer = true,
                                                          .onCalc = true };
    Mark2Preamp() { this->reset(); }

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
    Mark2PreTube1Stage preTube1;
    Tube2TableReaderPCA firstTube;
    OnePole firstLowPass;
    PreGain preGain;
    GainStage gainStage;
    Tube2TableReaderPCA secondTube;
    OnePole secondLowPass;
    Mark2Ch1PostTube2Stage secondCoupling;
    Tube2TableReaderPCA thirdTube;
    OnePole thirdLowPass;
    PreToneStack preToneStack;
    ToneStack toneStack;
};

using Mark2Ch1Preamp = Mark2Preamp<Mark2Ch1PreGainStage, Mark2Ch1GainStage, Mark2Ch1PreToneStackStage,
                                   Mark2Ch1ToneStackMasterStage>;
using Mark2Ch2Preamp = Mark2Preamp<Mark2Ch2PreGainHighPass, Mark2Ch2GainStage, Mark2Ch2PreToneStackStage,
                                   Mark2Ch2ToneStackMasterStage>;

// NNT Amp B's channel 3: the six-tube preamp behind Amp B's input network,
// 0.0586875 after the second coupling.
struct Mark2Ch3PreampVoicing
{
    using InputNetwork = Mark2PreTube1Stage;
    static constexpr double attenuation = 0.0586875;
    static constexpr NNTPreampCorners corners { 12885.0f, 2522.0f, 16000.0f, 21.922f, 4050.0f, 4749.0f, 16000.0f };
    using FourthCoupling = Mark2Ch3PostTube4Stage;
    using FifthCoupling = Mark2Ch3PostTube5Stage;
    using PreToneStack = Mark2Ch3PreToneStackStage;
    using ToneStack = Mark2Ch3ToneStackMasterStage;
};

using Mark2Ch3Preamp = NNTPreamp<Mark2Ch3GainStage, Mark2Ch3PostTube2Stage, Mark2Ch3PreampVoicing>;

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
inline constexpr NNTPowerVoicing mark1 { { -40.97f, 12.0f, 5.0f, 0.035 }, 0.045f };
// Amp B: Amp A's with the single-precision transformer factor, widened.
inline constexpr NNTPowerVoicing mark2 { { -40.97f, 12.0f, 5.0f, (double) 0.035f }, 0.045f };
inline constexpr NNTPowerVoicing mark3 { { -51.52f, 20.0f, 9.0f, (double) 0.05f, 1 }, 0.038f };
} // namespace NNTPowerVoicings

// The three channels' power amps are one design.
using Mark1PowerAmp = NNTPowerAmp<NNTTubeDriver<Mark1PreTube7Stage, Mark1PostTube7Stage>, Mark1PresenceResonanceStage,
                                  NNTPowerVoicings::mark1>;
using Mark1Ch1PowerAmp = Mark1PowerAmp;
using Mark1Ch2PowerAmp = Mark1PowerAmp;
using Mark1Ch3PowerAmp = Mark1PowerAmp;

using Mark2PowerAmp = NNTPowerAmp<NNTTubeDriver<Mark2PreTube7Stage, Mark2PostTube7Stage>, Mark2PresenceResonanceStage,
                                  NNTPowerVoicings::mark2>;
using Mark2Ch1PowerAmp = Mark2PowerAmp;
using Mark2Ch2PowerAmp = Mark2PowerAmp;
using Mark2Ch3PowerAmp = Mark2PowerAmp;

using Mark3PowerAmp = NNTPowerAmp<NNTNoDriver, Mark3PresenceResonanceStage, NNTPowerVoicings::mark3>;
using Mark3Ch1PowerAmp = Mark3PowerAmp;
using Mark3Ch2PowerAmp = Mark3PowerAmp;
using Mark3Ch3PowerAmp = Mark3PowerAmp;

// NNT Amp C's preamps.

// What follows channel 2's fourth tube and channel 1 lacks: the fifth tube,
// its 16 kHz low-pass and the shelf before the tone stack.
class Mark3Ch2Tail
{
public:
    void setCurve (const Tube1TableData& fifth) { fifthTube.setTableData (fifth); }
    auto parts() { return std::tie (fifthTube, fifthLowPass, preToneStack); }
    void fixedSetup (float rate) { fifthLowPass.setFrequency (StageLaws::belowNyquist (16000.0f, rate)); }

private:
    Tube1TableReader fifthTube;
    OnePole fifthLowPass;
    Mark3Ch2PreToneStackStage preToneStack;
};

struct Mark3NoTail
{
    std::tuple<> parts() { return {}; }
    void fixedSetup (float) {}
};

// Four tubes (two-dimensional, two-dimensional, one-dimensional,
// one-dimensional) with their low-passes, the Gain network after the first
// and the couplings after the others; then the channel's tail and its tone
// stack with the master.
template <class GainStage, class SecondCoupling, class Tail, class ToneStack>
class Mark3Preamp : public KnobChain<Mark3Preamp<GainStage, SecondCoupling, Tail, ToneStack>>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true, .onResetBuffer = true,
                                                          .onCalc = true };
    Mark3Preamp() { this->reset(); }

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
    Mark3Ch12PostTube3Stage thirdCoupling;
    Tube1TableReader fourthTube;
    OnePole fourthLowPass;
    Mark3Ch12PostTube4Stage fourthCoupling;
    Tail tail;
    ToneStack toneStack;
};

using Mark3Ch1Preamp = Mark3Preamp<Mark3Ch1GainStage, Mark3Ch1PostTube2Stage, Mark3NoTail, Mark3Ch1ToneStackMasterStage>;
using Mark3Ch2Preamp = Mark3Preamp<Mark3Ch2GainStage, Mark3Ch2PostTube2Stage, Mark3Ch2Tail, Mark3Ch2ToneStackMasterStage>;

// Six tubes (two-dimensional, two-dimensional, one-dimensional,
// two-dimensional, one-dimensional, one-dimensional); a shelf before the Gain
// network and the zener clipper after it, a fixed 0.2 before the third tube.
class Mark3Ch3Preamp : public KnobChain<Mark3Ch3Preamp>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true, .onResetBuffer = true,
                                                          .onCalc = true };
    Mark3Ch3Preamp() { this->reset(); }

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
    // As Mark3Preamp's.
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
    Mark3Ch3PreGainStage preGain;
    Mark3Ch3GainStage gainStage;
    Diode1TableReader zener;
    Tube2TableReaderPCA secondTube;
    OnePole secondLowPass;
    Mark3Ch3PostTube2Stage secondCoupling;
    Tube1TableReader thirdTube;
    OnePole thirdLowPass;
    OnePoleHighOutput thirdHighPass;
    Tube2TableReaderPCA fourthTube;
    OnePole fourthLowPass;
    Mark3Ch3PostTube4Stage fourthCoupling;
    Tube1TableReader fifthTube;
    OnePole fifthLowPass;
    Mark3Ch3PostTube5Stage fifthCoupling;
    Tube1TableReader sixthTube;
    OnePole sixthLowPass;
    Mark3Ch3PostTube6Stage sixthCoupling;
    Mark3Ch3PreToneStackStage preToneStack;
    Mark3Ch3ToneStackMasterStage toneStack;
};

// The chain objects, compiled once in NNTChannels.cpp.
#define QORBIT_NNT_CHAIN_OBJECTS(X)                                                                \
    X (Mark1Ch1Preamp)                                                                             \
    X (Mark1Ch2Preamp)                                                                             \
    X (Mark1Ch3Preamp)                                                                             \
    X (Mark1PowerAmp)                                                                              \
    X (Mark2Ch1Preamp)                                                                             \
    X (Mark2Ch2Preamp)                                                                             \
    X (Mark2Ch3Preamp)                                                                             \
    X (Mark2PowerAmp)                                                                              \
    X (Mark3PowerAmp)                                                                              \
    X (Mark3Ch1Preamp)                                                                             \
    X (Mark3Ch2Preamp)                                                                             \
    X (Mark3Ch3Preamp)
QORBIT_NNT_CHAIN_OBJECTS (QORBIT_EXTERN_CHAIN_OBJECT)
