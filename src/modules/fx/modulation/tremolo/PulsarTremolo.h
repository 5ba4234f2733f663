#pragma once

#include "dsp/core/ValueGlide.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/OnePoleLowpass.h"
#include "modules/frame/FrameModel.h"
#include "modules/fx/frame/FxFrame.h"
#include "modules/fx/frame/TempoSync.h"
#include "modules/fx/modulation/tremolo/PulsarLfos.h"

#include <algorithm>
#include <array>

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

using Kind = ParameterRow::Kind;
inline constexpr ParameterRow rows[count] {
    { "OnBypass", 1.0f, Kind::onSwitch }, { "StereoOn", 0.0f, Kind::onSwitch },
    { "Rate", 0.5f },                     { "RateSync", 0.5f, Kind::stepped, TempoSync::rateSyncSteps },
    { "Shape", 0.5f },                    { "Depth", 0.5f },
    { "Level", 0.5f },                    { "SyncOn", 0.0f, Kind::onSwitch },
};
inline constexpr ParameterTable table { rows };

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
// The core of a tremolo on the effect frame. Depth and StereoOn are read at
// each block start, a new Depth gliding to its value and a StereoOn change
// crossfading the right channel's swell between its two phases (ValueGlide);
// every other parameter is computed on the audio thread at the block start
// after its calcParameter. A finished fade-out clears it.
template <class Lfo, KindText dspNameText>
class PulsarTremolo : public FxCore
{
public:
    using Parameter = PulsarTremoloParameters::Index;

    static constexpr const char* dspName = dspNameText.chars;
    static constexpr const ParameterTable& parameters = PulsarTremoloParameters::table;
    static constexpr std::array<int, 1> stereoSwitches { Parameter::stereoOn };
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true };

    void setSampleRate (float fs) override;
    // The next switch-on starts a cycle at full level.
    void resetBuffer() override;
    void resetCoeffs() override;
    // While no block runs: everything computed from the parameters.
    void calc() override;

    // The audio thread's view, for tests on that thread.
    const Lfo& getLfo() const { return lfo; }

protected:
    void apply (int index);
    void forceCalc();
    // A synced rate follows the host's tempo.
    void beginBlock (int)
    {
        if (isOn (Parameter::syncOn) && tempo.follow (getBpm()))
            updateRate();
        depthGlide.glideTo (getParameter (Parameter::depth));
        oppositeGlide.glideTo (isOn (Parameter::stereoOn) ? 1.0 : 0.0);
    }
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);

private:
    // The oscillator's values are made this many at a time, ahead of the
    // samples that use them.
    static constexpr int lfoRun = 64;

    // body (i, m) for samples 0 .. n-1 with the oscillator's values: a
    // costly waveform made a run at a time ahead (Lfo::fillsAhead), a cheap
    // one read as the samples go, where the extra pass would cost more than
    // the waveform.
    template <class Body>
    void withLfo (int n, Body&& body)
    {
        if constexpr (Lfo::fillsAhead)
        {
            float values[lfoRun];
            for (int start = 0; start < n; start += lfoRun)
            {
                const int count = std::min (lfoRun, n - start);
                lfo.fill (values, count);
                for (int i = 0; i < count; ++i)
                    body (start + i, values[i]);
            }
        }
        else
            for (int i = 0; i < n; ++i)
                body (i, lfo.getOscSignal());
    }

    void updateRate();

    Lfo lfo;
    OnePoleHighpass inputHighpass, outputHighpass;
    OnePoleLowpass lfoSmoother;
    SmoothVolume levelGain;
    ValueGlide<float> depthGlide;
    // The right channel's share of the opposite phase.
    ValueGlide<double> oppositeGlide;
    TempoFollower tempo;
};

using PulsarSineWave = FxFrame<PulsarTremolo<PulsarOsc, "PulsarSineWave">>;
using PulsarSquareWave = FxFrame<PulsarTremolo<PulsarOscSquare, "PulsarSquareWave">>;
using PulsarTriangleWave = FxFrame<PulsarTremolo<PulsarOscTriangle, "PulsarTriangleWave">>;

extern template class PulsarTremolo<PulsarOsc, "PulsarSineWave">;
extern template class PulsarTremolo<PulsarOscSquare, "PulsarSquareWave">;
extern template class PulsarTremolo<PulsarOscTriangle, "PulsarTriangleWave">;
extern template class FxFrame<PulsarTremolo<PulsarOsc, "PulsarSineWave">>;
extern template class FxFrame<PulsarTremolo<PulsarOscSquare, "PulsarSquareWave">>;
extern template class FxFrame<PulsarTremolo<PulsarOscTriangle, "PulsarTriangleWave">>;
