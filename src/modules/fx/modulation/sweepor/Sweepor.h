#pragma once

#include "dsp/core/ValueGlide.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/BiquadFilter.h"
#include "dsp/filters/OnePole.h"
#include "dsp/oversampling/OversamplingBase2.h"
#include "dsp/tables/SharedCurveData.h"
#include "modules/frame/FrameWetPath.h"
#include "modules/frame/MultiChannelCore.h"
#include "modules/fx/frame/FxPathSwitches.h"
#include "modules/fx/frame/FxStereoSwitch.h"
#include "modules/fx/frame/TempoSync.h"
#include "modules/fx/modulation/sweepor/LFOFilterOsc.h"
#include "modules/fx/modulation/sweepor/SweeporDistortion.h"

#include <array>
#include <vector>

namespace SweeporParameters
{
enum Index
{
    onBypass,
    lfoMode,
    lfoRate,
    lfoRateSync,
    lfoDepth,
    filType,
    filStartFreq,
    filEndFreq,
    filQ,
    distOn,
    distGain,
    distTone,
    distPrePost,
    mix,
    level,
    stereoOn,
    stereoModeType,
    stereoWidth,
    stereoReverseOn,
    syncOn,
    oversampling,
    count
};

enum StereoMode
{
    spread,
    pan,
    pingPong
};

using Kind = ParameterRow::Kind;
inline constexpr ParameterRow rows[count] {
    FrameRows::onBypass,
    { "LFOMode", 0.0f, Kind::stepped, 4 },
    { "LFORate", 0.5f },
    { "LFORateSync", 1.0f / 6.0f, Kind::stepped, TempoSync::rateSyncSteps },
    { "LFODepth", 0.5f },
    { "FilType", 0.0f, Kind::stepped, 3 },
    { "FilStartFreq", 0.5f },
    { "FilEndFreq", 0.5f },
    { "FilQ", 0.5f },
    { "DistOn", 0.0f, Kind::onSwitch },
    { "DistGain", 0.5f },
    { "DistTone", 0.5f },
    { "DistPrePost", 0.0f, Kind::onSwitch },
    { "Mix", 0.5f },
    { "Level", 0.5f },
    { "StereoOn", 0.0f, Kind::onSwitch },
    { "StereoModeType", 0.0f, Kind::stepped, 2 },
    { "StereoWidth", 0.5f },
    { "StereoReverseOn", 0.0f, Kind::onSwitch },
    { "SyncOn", 0.0f, Kind::onSwitch },
    FrameRows::oversampling,
};
inline constexpr ParameterTable table { rows };

// "MODULESTATE": the distortion's switches ahead of its knobs.
const std::vector<FrameModelState::Entry>& stateEntries();

// The free rate in Hz: (81^p - 1) / 4, 0 to 20 Hz (2 Hz at the middle).
float freeRate (float p);
// The sweep's rate in Hz: free, or one cycle of the rate-sync entry at the
// tempo; never below 0.01 Hz.
float sweepRate (float rate, float rateSync, bool synced, float bpm);
// A start or end frequency in Hz: 100 Hz to 10 kHz, 1000 Hz at the middle.
float filterFrequency (float p);
// The filters' Q: 0.3535 to 10.605, 0.707 at the middle (before the notch's halving).
float filterQ (float p);
// The filter frequency of a sweep value x from start S to end E at depth D,
// rising from the lower of the two, held to 20 .. 10 000 Hz.
float sweptFrequency (double x, double start, double end, double depth);
// The pan mode's width taper, 0..1 to 0..1 (0.5 at the centre).
double widthTaper (double u);

// One channel at the host rate whose distortion runs at the oversampling
// power, warmed up by 0.35 s of silence behind a 0.25 s fade to silence.
ModuleFrameConfig frameConfig();
} // namespace SweeporParameters

// A biquad whose frequency follows the LFO sample by sample: the set is
// computed in place by the thread that plays it, never handed across.
class SweptBiquad : public BiquadFilter
{
public:
    void retune (float hz)
    {
        frequency = hz;
        coeffs = design();
    }
    double run (double x) { return dsp::directFormI<2> (coeffs, left, x); }
    double runRight (double x) { return dsp::directFormI<2> (coeffs, right, x); }
};

// The Sweepor's circuit, fully wet: the distortion before or after the
// swept filter, the output high-pass, and with StereoOn the stereo modes
// (spread, pan, ping-pong). The thread that plays it hands it the module's
// parameters at each block start (follow); the distortion's Gain and Tone
// come through the frame's knob hand-over.
class SweeporChannel final : public FrameChannel
{
public:
    // Blocks are played in runs of this many samples (the LFO's values of a
    // run wait for the post-filter distortion).
    static constexpr int runLength = 256;

    SweeporChannel();

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void forceCalc (int power) override;
    // The distortion alone: it is what holds state worth settling.
    void dummyProcess (double& left, double& right) override { distortion.dummyProcess (left, right); }
    void process (float* block, int n) override;
    void process (float* left, float* right, int n) override;

    // The module's parameters, the path switches' as their path plays them.
    void follow (const ModuleModel& module, const FxPathSwitches& paths);

    SweeporDistortion distortion;

    // For tests, on the thread that plays the channel.
    const LFOFilterOsc& getLfo() const { return lfo; }
    float lastFrequency (int side) const { return lastHz[side == 0 ? 0 : 1]; }

private:
    template <bool stereo>
    void run (float* left, float* right, int n);
    void updateRate();
    // A new start or end frequency glides there while the channel plays;
    // at the channel's calc it is taken at once.
    void updateFilters (bool gliding);
    bool smoothsSteps() const;

    LFOFilterOsc lfo;
    OnePole outputHighpass, sweepSmoother, panSmoother;
    SweptBiquad filterA, filterB;
    TempoFollower tempo;
    std::array<double, runLength> sweepValues {}, panValues {};

    std::array<float, SweeporParameters::count> applied {};
    float hostBpm = 120.0f;
    float lastHz[2] {};
    // The start and end frequencies where they stand (FrequencyGlide).
    FrequencyGlide startGlide, endGlide;
    double start = 1000.0, end = 1000.0, depth = 0.5;
};

// Around the channel: the dry copy through the oversampling filters (the
// distortion's delay and phase, while it runs), the mix (a new Mix gliding
// there, ValueGlide), the op-amp limiter and the level.
class SweeporWetPath final : public FrameWetPath
{
public:
    explicit SweeporWetPath (ModuleModel& parameters);

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void rebuild (int power) override;
    void reserve (int n) override;
    void before (float* left, float* right, int n) override;
    void after (float* left, float* right, int n) override;

private:
    void followLevel (bool jump);

    ModuleModel& parameters;
    OversamplingAlignment aligner;
    SmoothVolume levelRamp;
    std::vector<float> rawLeft, rawRight, alignedLeft, alignedRight;
    ValueGlide<float> mixValue;
    float levelValue = -1.0f;
    bool aligned = false;
};

// The distortion's curve pair "HDSD1", kept by the module and lent to its channel.
struct SweeporCurves
{
    bool load (const juce::File& folder) { return curve.load (folder, "HDSD1"); }
    void giveTo (SweeporChannel& channel, int) const { channel.distortion.setCurve (curve); }

    SharedCurve<Diode2TableDataPCA4> curve;
};

struct SweeporKnobs
{
    static constexpr FrameKnobTraits traits { .live = true };
    static void push (SweeporChannel& channel, int, int index, float value);
    static void recompute (SweeporChannel& channel, int, int index);
    template <class Core>
    static void live (SweeporChannel& channel, Core& core);
};

// The Sweepor's core: its circuit as the one channel of the module frame
// (fades, the oversampling change through silence, warm-ups), the wet path
// around it, the effects' stereo switch ("StereoOn" makes a mono input
// stereo) and their path switches: a StereoOn change, which moves the right
// sweep's phase, dips to the dry signal and is taken there.
class TolvexSweepor : public MultiChannelCore<SweeporKnobs, SweeporCurves, SweeporChannel>
{
public:
    using Parameter = SweeporParameters::Index;
    // The effects' stereo switch: StereoOn makes a mono input stereo.
    static constexpr std::array<int, 1> stereoSwitches { Parameter::stereoOn };
    static constexpr std::array<int, 1> pathSwitches { Parameter::stereoOn };

    explicit TolvexSweepor (const juce::File& folder = CurveTableFiles::defaultFolder());

    void setParameter (int index, float value) override;
    void setSampleRate (float fs) override;
    void changeBufferSize (int n, bool reallocate) override;
    void forceCalcParams() override;
    void processBlock (float* left, float* right, int n) override;
    void process (float* block, int n) override;
    void process (float* left, float* right, int n) override;
    int getOutputsUsed() const override;
    // Audio thread: the path switches' settings as played.
    const FxPathSwitches& getPathSwitches() const { return paths; }

    // Message thread: the frame's service and the stereo switch's announcements.
    void serviceRequests();

    // For tests.
    SweeporChannel& getChannel() { return channelAt<0>(); }

protected:
    FrameWetPath* wetPath() override { return &wet; }

private:
    SweeporWetPath wet { *this };
    FxStereoSwitch stereo { *this, stereoSwitches };
    FxPathSwitches paths;
};

template <class Core>
void SweeporKnobs::live (SweeporChannel& channel, Core& core)
{
    channel.follow (core, static_cast<const TolvexSweepor&> (core).getPathSwitches());
}
