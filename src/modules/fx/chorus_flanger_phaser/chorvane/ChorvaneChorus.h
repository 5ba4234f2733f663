#pragma once

#include "dsp/dynamics/Compressor251.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/OnePole.h"
#include "dsp/modulation/WavetableOsc.h"
#include "dsp/nonlinear/BBDNonLinear.h"
#include "modules/fx/chorus_flanger_phaser/ModulationCore.h"
#include "modules/fx/chorus_flanger_phaser/ModulationLines.h"
#include "modules/fx/chorus_flanger_phaser/ModulationMembers.h"
#include "modules/fx/chorus_flanger_phaser/ModulationParameters.h"
#include "modules/fx/chorus_flanger_phaser/chorvane/ChorvaneFilters.h"

#include <array>

// The Chorvane chorus: three bucket-brigade voices whose LFO outputs lie a
// third of a cycle apart. The input is high-passed, compressed and
// band-limited and feeds the three voices (7 ms plus a sweep of up to 10 ms),
// each through the line's curve, its own reconstruction filter and expander;
// their sum is high-passed and added, times 0.667, to the untouched input.
// Mono: three voices; dual (two inputs, StereoOn off): three per channel;
// wide (StereoOn on): a left, a centre (the two inputs' mean) and a right
// voice, the left output voices 1 + 2, the right 2 + 3.
//
// Threads: the set-up (setSampleRate, setUp, calc, settle) runs while no
// block does; apply runs at a block start on the audio thread.
class ChorvaneChorusEngine
{
public:
    static constexpr const char* dspName = "TriChorus";
    using Parameter = ChorusParameters::Index;
    static constexpr const ParameterTable& table = ChorusParameters::table;
    using Lfo = WavetableTriChorusOsc;

    static constexpr float centreDelayMs = 7.0f;
    static constexpr int voiceCount = 3;
    static constexpr double wetGain = 0.667;

    ChorvaneChorusEngine() = default;

    void setSampleRate (float fs);
    // Every history; constant time (the end of a fade-out runs it).
    void resetBuffer();
    void resetCoeffs();
    // forceCalcParams' own settings: every history cleared (it restarts from
    // silence), corners, capacitors, the centre delay, the sweep and the
    // volumes standing on their targets.
    void setUp (const FxBase& parameters);
    // Every coefficient; the lines keep their write positions.
    void calc();
    // The end of forceCalcParams: the lines jump to their targets, cleared.
    void settle();
    // A block start: Depth, Mix or Level.
    void apply (int index, const FxBase& parameters);

    Lfo& lfo() { return oscillator; }
    const Lfo& lfo() const { return oscillator; }

    void process (float* block, int n);
    void process (float* left, float* right, int n, bool stereoOn);

    // Test seam: where voice 0, 1 or 2 read at the last sample processed, in ms.
    float voiceDelayMs (int voice) const;
    // Test seam: the largest magnitude line k (from 0) holds.
    double lineHeld (int line) const { return lines.largestHeld (line); }

private:
    struct Voice
    {
        ChorvaneReconstructionFilter reconstruction;
        Expander251 expander;
    };

    template <class... X>
    void fromLine (Voice& voice, X&... w)
    {
        voice.reconstruction.process (w...);
        voice.expander.process (w...);
    }

    // The voices' sum y: high-passed, then 0.667 x wet + dry, levelled.
    void mix (double& y, double& dry);
    void mix (double& yL, double& dryL, double& yR, double& dryR);

    using Lines = ModulationLineSet<6>;

    void setSweep (float depth);
    ModulationMembers<Lfo, Lines, 10, 3> members();

    Lfo oscillator;
    // Voices 1-3 on lines 0-2 (mono, wide, the left in dual); the right's in dual on 3-5.
    Lines lines { centreDelayMs };
    BBDNonLinearBiased curve;
    Compressor251 compressor;
    ChorvaneAntiAliasingFilter antiAliasing;
    std::array<Voice, voiceCount> voices;
    OnePole inputHighpass, outputHighpass;
    SmoothVolume wetVolume, dryVolume, levelVolume;
    // The LFO values of the last sample.
    std::array<float, voiceCount> lastModulation {};
};

// The Chorvane chorus's DSP class.
using ChorvaneChorus = FxFrame<ModulationCore<ChorvaneChorusEngine>>;

extern template class FxFrame<ModulationCore<ChorvaneChorusEngine>>;
