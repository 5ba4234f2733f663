#pragma once

#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/OnePoleLowpass.h"
#include "modules/frame/FrameModel.h"
#include "modules/frame/ModuleBypassFrame.h"
#include "modules/fx/frame/FxBlockStart.h"
#include "modules/fx/frame/FxParameters.h"
#include "modules/fx/frame/FxStereoSwitch.h"
#include "modules/fx/frame/TempoSync.h"
#include "modules/fx/modulation/tremolo/PulsarLfos.h"

namespace PulsarTremoloParameters
{
enum Index
{
    onBypass,
    stereoOn,
    rate,
    rateSync,
    shape,
    depth,
    level,
    syncOn,
    count
};

using Kind = FxParameterRow::Kind;
inline constexpr FxParameterRow rows[count] {
    { "OnBypass", 1.0f, Kind::onSwitch }, { "StereoOn", 0.0f, Kind::onSwitch },
    { "Rate", 0.5f },                     { "RateSync", 0.5f, Kind::stepped, TempoSync::rateSyncSteps },
    { "Shape", 0.5f },                    { "Depth", 0.5f },
    { "Level", 0.5f },                    { "SyncOn", 0.0f, Kind::onSwitch },
};
inline constexpr FxParameters table { rows };

// "MODULESTATE": the switches first, then the rates and the knobs.
const std::vector<FrameModelState::Entry>& stateEntries();

// The free rate in Hz: (5.445^p - 1) / 4.445 x 20, 0 to 20 Hz.
float freeRate (float p);
} // namespace PulsarTremoloParameters

// A tremolo: the level swells with an oscillator of adjustable shape, in
// opposite phase on the two channels when "StereoOn" makes (or finds) a pair.
// Per sample, in double precision: a 33 Hz high-pass at the input, the
// oscillator smoothed by a 100 Hz low-pass, the gain m D + (1 - D), a 10 Hz
// high-pass and the level (2 x Level, ramped).
//
// It stands on the effect frame: the parameter table, the bypass fade
// (the effect runs in its wet callback, a finished fade-out clears it), the
// stereo switch, tempo sync and the "MODULESTATE" table. Depth is read at
// each block start; every other parameter is computed on the audio thread at
// the block start after its calcParameter.
template <class Lfo, KindText dspName>
class PulsarTremolo : public ModuleModel
{
public:
    using Parameter = PulsarTremoloParameters::Index;

    PulsarTremolo();

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    // While no block runs: everything computed from the parameters.
    void calc() override;
    void process (float* block, int n) override;
    void process (float* left, float* right, int n) override;

    void setParameter (int index, float value) override;
    // Marks the parameter: the audio thread computes it at its next block start.
    void calcParameter (int index) override;
    float getDefaultParameter (int index) override { return PulsarTremoloParameters::table.defaultValue (index); }
    const char* getParameterName (int index) override { return PulsarTremoloParameters::table.name (index); }
    void changeBufferSize (int n, bool reallocate) override;
    void forceCalcParams() override;
    void processBlock (float* left, float* right, int n) override;
    int getOutputsUsed() const override;

    // Message thread: a channel announcement asked for on another thread.
    void serviceRequests() { stereo.serviceRequests(); }

    // The audio thread's view, for tests on that thread.
    const Lfo& getLfo() const { return lfo; }

private:
    bool isOn (int index) const { return FxParameters::isOn (getParameter (index)); }
    // The audio thread's work for a parameter (or the set-up's).
    void apply (int index);
    void updateRate();
    void processFx (float* left, float* right, int n);

    Lfo lfo;
    OnePoleHighpass inputHighpass, outputHighpass;
    OnePoleLowpass lfoSmoother;
    SmoothVolume levelGain;
    ModuleBypassFrame bypass;
    FxBlockStart blockStart;
    TempoFollower tempo;
    // The on switch as last computed.
    bool onApplied = true;
    FxStereoSwitch stereo { *this };
};

using PulsarSineWave = PulsarTremolo<PulsarOsc, "PulsarSineWave">;
using PulsarSquareWave = PulsarTremolo<PulsarOscSquare, "PulsarSquareWave">;
using PulsarTriangleWave = PulsarTremolo<PulsarOscTriangle, "PulsarTriangleWave">;

extern template class PulsarTremolo<PulsarOsc, "PulsarSineWave">;
extern template class PulsarTremolo<PulsarOscSquare, "PulsarSquareWave">;
extern template class PulsarTremolo<PulsarOscTriangle, "PulsarTriangleWave">;
