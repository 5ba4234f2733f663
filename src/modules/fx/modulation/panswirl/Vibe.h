#pragma once

#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/OnePole.h"
#include "dsp/modulation/WavetableOsc.h"
#include "modules/frame/MultiChannelCore.h"
#include "modules/fx/frame/FxStereoSwitch.h"
#include "modules/fx/frame/TempoSync.h"
#include "modules/fx/modulation/panswirl/AllpassVibeTransistor.h"
#include "modules/fx/modulation/panswirl/VibeTables.h"

#include <array>

namespace VibeParameters
{
enum Index
{
    onBypass,
    rate,
    rateSync,
    depth,
    waveform,
    voice,
    feedback,
    mix,
    level,
    stereoOn,
    syncOn,
    count
};

using Kind = ParameterRow::Kind;
inline constexpr ParameterRow rows[count] {
    FrameRows::onBypass,
    { "Rate", 0.5f },
    { "RateSync", 0.5f, Kind::stepped, TempoSync::rateSyncSteps },
    { "Depth", 0.5f },
    { "Waveform", 0.5f },
    { "Voice", 0.5f },
    { "Feedback", 0.5f },
    { "Mix", 0.5f },
    { "Level", 0.5f },
    { "StereoOn", 0.0f, Kind::onSwitch },
    { "SyncOn", 0.0f, Kind::onSwitch },
};
inline constexpr ParameterTable table { rows };

// "MODULESTATE": the switches, then the rates and the sliders.
const std::vector<FrameModelState::Entry>& stateEntries();

// The free rate in Hz: (81^p - 1) / 4, 0 to 20 Hz (2 Hz at the middle).
float freeRate (float p);
// The lamp's exponent of a Waveform value: 1 + 2 (2^(5 w) - 1) / 31, 1 to 3.
float waveformExponent (float w);

// One channel at the host rate, warmed up by 0.35 s of silence before it is
// heard, fading in from its dry signal after calc.
ModuleFrameConfig frameConfig();
} // namespace VibeParameters

// The vibe's circuit, one or two channels: a triangle LFO through a 5 Hz
// lamp sets the light on four photocells; each tunes one transistor
// phase-shift stage (AllpassVibeTransistor) fed by the phase splitter's
// emitter and collector. The stages run in series from the splitter's base,
// into which part of the output is fed back, then the output follower and a
// 22.575 Hz high-pass; the wet signal is mixed with the dry buffer (the
// input through the splitter's emitter, high-passed alike), high-passed at
// 20 Hz and scaled by the level. Everything runs in double precision on the
// input taken as volts, save the lamp's light, a float; the two channels
// side by side in the lanes of pairs.
//
// The thread that plays the channel (the audio thread at a block start, the
// set-up while none runs) hands it the module's parameters and tempo with
// follow; Depth, Waveform, Voice and Feedback then glide per sample (100 Hz
// smoothers), Mix and Level ramp over the rate band, a rate change glides the
// LFO's step.
class VibeChannel final : public FrameChannel
{
public:
    static constexpr int stageCount = 4;
    // The stage capacitors, in signal order.
    static constexpr std::array<double, stageCount> stageCapacitors { 15e-9, 220e-9, 470e-12, 4.7e-9 };
    // In series with each photocell.
    static constexpr double seriesResistance = 4700.0;
    // The splitter's base bias at the dry buffer and at the first stage, and the follower's.
    static constexpr double dryBias = 4.938, stageBias = 5.435, outputBias = 6.948;

    VibeChannel();

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    // Settled on the parameters last followed: smoothers and ramps on their
    // targets, the LFO on its step at once.
    void forceCalc (int) override;
    // Two channels, without the stereo sweep.
    void dummyProcess (double& left, double& right) override;
    void process (float* block, int n) override;
    void process (float* left, float* right, int n) override;

    void follow (const ModuleModel& module);

    // For tests, on the thread that plays the channel.
    const WavetableVibeOsc& getLfo() const { return lfo; }
    // The lamp's light (0..1) at the last sample, per channel.
    float lastLight (int side) const { return lights[side == 0 ? 0 : 1]; }

private:
    struct Smoother
    {
        float coefficient = 0.0f, state = 1e-20f, target = 1e-20f;

        float next()
        {
            state = (state - target) * coefficient + target;
            return state;
        }
    };

    // What a sample needs of the parts that do not wait on the signal
    // chain: the fed-back share, the stages' resistances and the dry buffer.
    struct Ahead
    {
        dsp::Pair resistance[stageCount];
        dsp::Pair dry;
        double feedback;
    };
    // Samples of both channels in the lanes of pairs (lane 0 left; mono:
    // every state's right lane following the left, so that stereo from a
    // mono input starts from the left channel's states), a run at a time:
    // first what does not wait on the chain, then the chain.
    template <bool stereo>
    void prepareSample (Ahead& ahead, dsp::Pair x, bool opposite);
    template <bool stereo>
    dsp::Pair chainSample (const Ahead& ahead, dsp::Pair x);
    template <bool stereo, class Sample>
    void runFloats (Sample* left, Sample* right, int n, bool opposite);
    void updateRate();

    WavetableVibeOsc lfo;
    OnePole lamp, dryHighpass, outputHighpass, finalHighpass;
    std::array<AllpassVibeTransistor, stageCount> stages;
    VibeAPTransistor splitter;
    VibeOutTransistor follower;
    const std::array<VibeTables::Table, 4>& cells;
    Smoother depthGlide, waveformGlide, restGlide, feedbackGlide;
    SmoothMix mixRamp;
    SmoothVolume levelRamp;
    TempoFollower tempo;
    dsp::Pair feedbackMemory {};
    float lights[2] {};

    // The parameters as last followed (NaN: none yet), and what they decode to.
    std::array<float, VibeParameters::count> applied {};
    float hostBpm = 120.0f;
    bool sweepsApart = false;
};

// The knobs reach the circuit at its block starts only (follow).
struct VibeKnobs
{
    static constexpr FrameKnobTraits traits { .live = true };
    static void push (VibeChannel&, int, int, float) {}
    static void recompute (VibeChannel&, int, int) {}
    template <class Core>
    static void live (VibeChannel& channel, Core& core)
    {
        channel.follow (core);
    }
};

// The Panswirl's core: the vibe's circuit as the one channel of the module
// frame, whose hand-over runs each warm-up while no block plays the circuit
// (the blocks meanwhile pass untouched, or silent while a restart holds it),
// with the effects' stereo switch: "StereoOn" makes a mono input stereo, the
// two channels swept in opposite phase.
class Vibe : public MultiChannelCore<VibeKnobs, NoCurveFiles, VibeChannel>
{
public:
    using Parameter = VibeParameters::Index;
    // The effects' stereo switch: StereoOn makes a mono input stereo.
    static constexpr std::array<int, 1> stereoSwitches { Parameter::stereoOn };

    Vibe();

    void setParameter (int index, float value) override;
    void forceCalcParams() override;
    void processBlock (float* left, float* right, int n) override;
    int getOutputsUsed() const override;

    // Message thread: the frame's service and the stereo switch's announcements.
    void serviceRequests();

    // For tests.
    VibeChannel& getChannel() { return channelAt<0>(); }

private:
    FxStereoSwitch stereo { *this, stereoSwitches };
};
