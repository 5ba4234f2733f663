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
#include "modules/fx/chorus_flanger_phaser/dimension/DimensionFilters.h"

#include <array>

// The Dimension chorus: two bucket-brigade voices on opposite phases of one
// LFO. The input is DC-blocked and pre-emphasised; a compressed, band-limited
// copy feeds both voices (7 ms plus a sweep of up to 10 ms), each through the
// line's curve, a reconstruction filter and an expander. Voice 1 joins the dry
// signal before the de-emphasis; voice 2 comes back inverted through the cross
// filter after it; the sum is DC-blocked, levelled and scaled by 1.33 (with it
// the emphasis pair is unity). Mono: both voices from the one channel; dual
// (two inputs, StereoOn off): two voices per channel; wide (StereoOn on): one
// voice per side, its inverted copy crossing to the other side.
//
// Threads: the set-up (setSampleRate, setUp, calc, settle) runs while no
// block does; apply runs at a block start on the audio thread.
class DimensionChorusEngine
{
public:
    static constexpr const char* dspName = "DimensionChorus";
    using Parameter = ChorusParameters::Index;
    static constexpr const ParameterTable& table = ChorusParameters::table;
    using Lfo = WavetableTriangleOsc;

    static constexpr float centreDelayMs = 7.0f;
    static constexpr double outputGain = 1.33;

    DimensionChorusEngine() = default;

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

    // Test seam: where voice 0 (the LFO's first output) or 1 (its second)
    // read at the last sample processed, in ms.
    float voiceDelayMs (int voice) const;
    // Test seam: the largest magnitude line k (from 0) holds.
    double lineHeld (int line) const { return lines.largestHeld (line); }

private:
    using Lines = ModulationLineSet<4>;

    void setSweep (float depth);
    ModulationMembers<Lfo, Lines, 12, 4> members();

    Lfo oscillator;
    // Mono: 0 and 2; wide: 0 (left) and 3 (right); dual: 0 and 2 left, 1 and 3 right.
    Lines lines { centreDelayMs };
    BBDNonLinearBiased curve;
    Compressor251 compressor;
    DimensionAntiAliasing antiAliasing;
    DimensionReconstructionFilter reconstruction1;
    Expander251 expander1;
    DimensionReconstructionFilter reconstruction2;
    Expander251 expander2;
    OnePole inputHighpass, outputHighpass;
    DimensionPreEmphasisFilter preEmphasis;
    DimensionDeEmphasisFilter deEmphasis;
    DimensionCrossFilter cross;
    SmoothVolume wetVolume1, wetVolume2, dryVolume, levelVolume;
    OnePole lfoSmoother;
    // The LFO values of the last sample and the lines the voices read.
    std::array<float, 2> lastModulation {};
    std::array<int, 2> lastLine { 0, 2 };
};

// The Dimension chorus's DSP class.
using DimensionChorus = FxFrame<ModulationCore<DimensionChorusEngine>>;

extern template class FxFrame<ModulationCore<DimensionChorusEngine>>;
