#pragma once

#include "dsp/core/ValueGlide.h"
#include "dsp/dynamics/EnvelopeFollower.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/OnePole.h"
#include "modules/frame/FrameModel.h"
#include "modules/fx/frame/FxFrame.h"
#include "modules/fx/frame/TempoSync.h"
#include "modules/fx/modulation/belltwist/RingModulatorOscs.h"

#include <array>
#include <cstdint>
#include <vector>

namespace RingModulatorParameters
{
enum Index
{
    onBypass,
    lfoMode,
    lfoRate,
    lfoRateSync,
    lfoDepth,
    modFrequency,
    modWaveform,
    modShape,
    mix,
    level,
    stereoOn,
    syncOn,
    count
};

// The LFO's modes, the nearest whole number to 4 x LFOMode.
enum Mode
{
    sine,
    sineStep,
    square,
    randomStep,
    envelope,
    modes = envelope
};

using Kind = ParameterRow::Kind;
inline constexpr ParameterRow rows[count] {
    FrameRows::onBypass,
    { "LFOMode", 0.0f, Kind::stepped, modes },
    { "LFORate", 0.5f },
    { "LFORateSync", 1.0f / 6.0f, Kind::stepped, TempoSync::rateSyncSteps },
    { "LFODepth", 0.5f },
    { "ModFrequency", 0.5f },
    { "ModWaveform", 0.5f },
    { "ModShape", 0.5f },
    { "Mix", 0.5f },
    { "Level", 0.5f },
    { "StereoOn", 0.0f, Kind::onSwitch },
    { "SyncOn", 0.0f, Kind::onSwitch },
};
inline constexpr ParameterTable table { rows };

// "MODULESTATE": the on switch and the mode, the switches, the rates, then
// the sliders.
const std::vector<FrameModelState::Entry>& stateEntries();

// The free LFO rate in Hz: (81^p - 1) x 0.0125 x 24.9 + 0.1, 0.1 to 25 Hz.
double lfoRateHz (double p);
// The sweep depth: (81^p - 1) x 0.0125, 0 to 1.
double sweepDepth (double p);
// The carrier's base frequency in Hz: (81^p - 1) x 0.0125 x 3999.4 + 0.6, 0.6 to 4000 Hz.
double carrierBaseHz (double p);
// The highest carrier frequency: the sweep's end.
inline constexpr double carrierTopHz = 4000.0;

// The envelope e (0..1 and above) as the modulation value m, 0 at silence:
// one channel 1 - 0.0125 (81^(1-e) - 1), two channels 1 - (2^(4 (1-e)) - 1) / 15,
// both held to 0..1.
double envelopeMonoLaw (double e);
double envelopeStereoLaw (double e);

// The seven levels of the staircase, 0.5 - 0.5 cos (pi k / 6).
inline constexpr int stepLevels = 7;
extern const std::array<float, stepLevels> stepTable;
} // namespace RingModulatorParameters

// A ring modulator: the input times a carrier whose frequency an LFO sweeps
// up from a base frequency, mixed with the dry signal. The LFO (a raised
// cosine) gives the modulation value m by mode: the cosine itself, a
// staircase of seven levels stepping at each crossing of one half, a
// square, a random level held between crossings, or the input's envelope.
// The carrier at F + m d (4000 - F) blends a triangle, a bent cosine and a
// square (ModWaveform), all bent by ModShape, then passes a 1 kHz one-pole;
// the product passes a 20 kHz one-pole; Mix and the ramped Level follow.
// With "StereoOn" the right channel runs on the mirrored modulation.
//
// LFODepth, ModFrequency, ModWaveform and Mix are read at each block start
// (a new Mix gliding there, ValueGlide);
// every other parameter is applied on the audio thread at the block start
// after its calcParameter. A StereoOn change clears the oscillators and the
// filters where it is taken (the bottom of the frame's dip, FxPathSwitches); a mode, rate, sync or tempo change restarts the staircase.
class RingModulatorCore : public FxCore
{
public:
    using Parameter = RingModulatorParameters::Index;

    static constexpr const char* dspName = "TolvexRingModulator";
    static constexpr const ParameterTable& parameters = RingModulatorParameters::table;
    static constexpr std::array<int, 1> stereoSwitches { Parameter::stereoOn };
    static constexpr std::array<int, 1> pathSwitches { Parameter::stereoOn };
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true, .pathSwitches = pathSwitches };

    RingModulatorCore();

    void setSampleRate (float fs) override;
    // Oscillator phases to 0, the filters and the follower cleared; the
    // step states stay.
    void resetBuffer() override;
    void resetCoeffs() override;
    // While no block runs: everything computed from the parameters.
    void calc() override;

    // The audio thread's view, for tests on that thread.
    const RingModulatorOsc& getLfo() const { return lfo; }
    // The carriers' frequency last set, left and right.
    double getCarrierHz (int channel) const { return carrierHz[channel & 1]; }
    // The modulation value m last made, left and right.
    double getModulation (int channel) const { return modulation[channel & 1]; }

protected:
    void apply (int index);
    void forceCalc();
    // A synced rate follows the host's tempo.
    void beginBlock (int);
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);

private:
    // A channel's staircase or random level, held between the LFO's
    // crossings of one half.
    struct StepState
    {
        float lastGate = 0.0f;
        float held = 0.0f;
        int index = 0;
        bool upward = true;
    };

    // The carriers of one channel, run at one frequency.
    struct Carriers
    {
        RingModulatorOsc cosine;
        RingModulatorOscTriangle triangle;
        RingModulatorOscSquare square;
    };

    // The block's read-only parameters.
    struct BlockLaws
    {
        int mode;
        double base, span, waveform, wet, dry, inverseRate;
    };
    BlockLaws blockLaws() const;

    // The modulation value m of the left (or only) channel from the LFO's
    // value l in every mode but the envelope; mRight the mirrored right's.
    // With `mirrored` the right step state steps at the left's moments.
    double modulate (int mode, double l, bool mirrored, double& mRight);
    // The staircase's next level, and a random level other than the held one.
    static void stepOn (StepState& s, const std::array<float, RingModulatorParameters::stepLevels>& levels);
    float newLevel (const std::array<float, RingModulatorParameters::stepLevels>& levels, float held);
    // One sample of a channel's carrier at f: the blend, bipolar.
    static double carrier (Carriers& c, double f, double inverseRate, double waveform);
    // body (i, l) for samples 0 .. n-1 with the LFO's values, made a run at a time.
    static constexpr int lfoRun = 64;
    template <class Body>
    void withLfo (int n, Body&& body);

    void calcLFO();
    void setSlopes (float s);
    // A uniform choice of 0 .. n-1 from the module's own generator.
    int drawLevel (int n);

    std::array<float, RingModulatorParameters::stepLevels> mirroredTable;
    StepState steps[2];
    Carriers carriers[2];
    RingModulatorOsc lfo;
    EnvelopeFollower follower;
    OnePole carrierLowpass, productLowpass;
    SmoothVolume levelGain;
    ValueGlide<float> wetShare;
    TempoFollower tempo;
    std::uint64_t randomState;
    double carrierHz[2] {};
    double modulation[2] {};
};

using TolvexRingModulator = FxFrame<RingModulatorCore>;

extern template class FxFrame<RingModulatorCore>;
