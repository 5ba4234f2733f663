#pragma once

#include "dsp/delay/ModulatingDelayLine.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/dynamics/SwellGain.h"
#include "dsp/filters/OnePole.h"
#include "dsp/modulation/WavetableOsc.h"
#include "modules/frame/FrameModel.h"
#include "modules/fx/frame/FxFrame.h"
#include "modules/fx/frame/TempoSync.h"

#include <array>
#include <vector>

namespace AutoVibratoParameters
{
enum Index
{
    onBypass,
    linkOn,
    rateSensitivity,
    rateRise,
    rateInvertOn,
    rateFreq,
    rateFreqSync,
    depthSensitivity,
    depthRise,
    depthInvertOn,
    depthAmount,
    level,
    stereoOn,
    syncOn,
    count
};

using Kind = ParameterRow::Kind;
inline constexpr ParameterRow rows[count] {
    FrameRows::onBypass,
    { "LinkOn", 0.0f, Kind::onSwitch },
    { "RateSensitivity", 0.5f },
    { "RateRise", 0.5f },
    { "RateInvertOn", 0.0f, Kind::onSwitch },
    { "RateFreq", 0.5f },
    { "RateFreqSync", 1.0f / 6.0f, Kind::stepped, TempoSync::rateSyncSteps },
    { "DepthSensitivity", 0.5f },
    { "DepthRise", 0.5f },
    { "DepthInvertOn", 0.0f, Kind::onSwitch },
    { "DepthAmount", 0.5f },
    { "Level", 0.5f },
    { "StereoOn", 0.0f, Kind::onSwitch },
    { "SyncOn", 0.0f, Kind::onSwitch },
};
inline constexpr ParameterTable table { rows };

// "MODULESTATE": the switches, the rate's settings, the synced rate, then the
// depth's settings and Level.
const std::vector<FrameModelState::Entry>& stateEntries();

// The read behind the input with no sweep, and the widest sweep, in ms.
inline constexpr float baseDelayMs = 4.0f;
inline constexpr float widestSweepMs = 20.0f;
// The high-passes at the input and the output.
inline constexpr float highPassHz = 10.0f;

// (81^p - 1) / 80: 0 to 1, the curve of every law below.
double taper81 (double p);
// A rise time in ms: 4000 (81^p - 1) / 80.
double riseMs (double p);
// The envelope's rise coefficient at fs: 0 for p = 0, else exp (-1000 / (T fs)).
double riseCoefficient (double p, double fs);
// The samples of an onset: ceil (fs x 0.00362811791); the gain falls over half of them.
int onsetLength (double fs);
// The sweep width in ms: 20 (81^p - 1) / 80.
double sweepMs (double p);
// The free rate in Hz: 20 (81^p - 1) / 80, before the floor.
double freeRateHz (double p);
} // namespace AutoVibratoParameters

// A pitch vibrato that follows the playing: a raised-cosine LFO sweeps the
// read of a short delay line (the wet signal only). Two onset envelopes on
// the input fall to 0 at each picked note and rise back over their rise
// times: one scales the LFO's rate, the other (through the 81^g curve) the
// sweep. Either can be inverted. 10 Hz high-passes at the input and the
// output, then the ramped Level.
//
// With "StereoOn" each channel has its envelopes (linked to the louder
// channel with "LinkOn") and its LFO, the right one inverted; without it the
// louder sample of a pair drives one set for both channels.
//
// The envelope settings are read at each block start; the rate, sweep and
// level are applied on the audio thread at the block start after their
// calcParameter.
class AutoVibratoCore : public FxCore
{
public:
    using Parameter = AutoVibratoParameters::Index;

    static constexpr const char* dspName = "AutoVibrato";
    static constexpr const ParameterTable& parameters = AutoVibratoParameters::table;
    static constexpr std::array<int, 1> stereoSwitches { Parameter::stereoOn };
    // Separate envelopes and the inverted depth change the path: taken at a dip.
    static constexpr std::array<int, 2> pathSwitches { Parameter::stereoOn, Parameter::depthInvertOn };
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true, .pathSwitches = pathSwitches };

    AutoVibratoCore();

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    // While no block runs: everything computed from the parameters.
    void calc() override;

    // The audio thread's view, for tests on that thread: the LFO rate in Hz
    // before the rate envelope, and per channel the last rate factor, depth
    // factor and LFO value (the right's already inverted).
    double getRateHz() const { return rateHz; }
    double getRateFactor (int channel) const { return rateFactor[channel & 1]; }
    double getDepthFactor (int channel) const { return depthFactor[channel & 1]; }
    double getLfoValue (int channel) const { return lfoValue[channel & 1]; }
    // The line's size, per channel, in samples.
    int getLineLength() const { return line.getLength(); }

protected:
    void apply (int index);
    void forceCalc();
    void beginBlock (int);
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);

private:
    // The line, whose length tests may read.
    struct Line : ModulatingDelayLine
    {
        int getLength() const { return buffer.getLength(); }
    };

    void calcOsc();
    void setEnvelopes();
    void setSweep();
    void setLevel();
    // One channel's rate factor, depth factor and LFO value for a sample.
    struct Channel
    {
        double rate, depth, lfo;
    };
    Channel channel (int k, double gr, double gd, bool rateInverted, bool depthInverted);
    void keep (int k, const Channel& c);
    // (81^g - 1) / 80 of channel k's depth gain.
    double depthCurve (int k, double gain);
    // Channel k's LFO at the rate factor: its next value.
    double lfoAt (int k, double factor);
    // The LFOs' targets unknown: the next sample sets them.
    void forgetLfoTargets();

    SwellGainFullRec rateEnvelope, depthEnvelope;
    // The second LFO runs for the right channel in stereo only.
    WavetableVibratoOsc lfos[2];
    // Its two channels are the left and right lines.
    Line line;
    OnePole inputHighPass, outputHighPass;
    SmoothVolume levelGain;
    TempoFollower tempo;
    double rateHz = 2.0;
    double rateFactor[2] { 1.0, 1.0 };
    double depthFactor[2] {};
    double lfoValue[2] {};
    // What each LFO was last given, and the depth curve's last gain and value.
    float lfoHz[2] {};
    double curveGain[2] { -1.0, -1.0 };
    double curveDepth[2] {};
};

using AutoVibrato = FxFrame<AutoVibratoCore>;

extern template class FxFrame<AutoVibratoCore>;
