#pragma once

#include "dsp/delay/ModulatingDelayLine.h"
#include "dsp/dynamics/Compressor251.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/OnePole.h"
#include "dsp/modulation/WavetableOsc.h"
#include "dsp/nonlinear/BBDNonLinear.h"
#include "modules/fx/chorus_flanger_phaser/ModulationCore.h"
#include "modules/fx/chorus_flanger_phaser/ModulationParameters.h"
#include "modules/fx/chorus_flanger_phaser/ensemble/EnsembleFilters.h"

#include <array>

// The Ensemble chorus: a compact bucket-brigade chorus. The input is
// DC-blocked and pre-emphasised; a copy passes the compressor, the
// anti-aliasing filter, a delay of 7 ms plus an LFO sweep of up to 10 ms,
// the line's transfer curve, the reconstruction filter and the expander, and
// comes back at 1.3 times its level; the sum is de-emphasised, DC-blocked and
// scaled by the level. One voice in mono; in stereo one per channel, the
// right one on the LFO's half-cycle-shifted curve when StereoOn is on.
//
// Threads: the set-up (setSampleRate, setUp, calc, settle) runs while no
// block does; apply runs at a block start on the audio thread.
class EnsembleChorusEngine
{
public:
    static constexpr const char* dspName = "EnsembleChorus";
    static constexpr ModulationEngineTraits traits {};
    using Parameter = ChorusParameters::Index;
    static constexpr const ParameterTable& table = ChorusParameters::table;
    using Lfo = WavetableTriangleOsc;

    // The voice's centre delay and the reach of its lines.
    static constexpr float centreDelayMs = 7.0f;

    EnsembleChorusEngine();

    void setSampleRate (float fs);
    // Every history; constant time (the end of a fade-out runs it).
    void resetBuffer();
    void resetCoeffs();
    // forceCalcParams' own settings, from the parameters: corners,
    // capacitors, the centre delay, the sweep and the volumes standing on
    // their targets.
    void setUp (const ModuleModel& parameters);
    // Every coefficient; the lines keep their write positions.
    void calc();
    // The end of forceCalcParams: the lines jump to their targets, cleared.
    void settle();
    // A block start: Depth, Mix or Level.
    void apply (int index, const ModuleModel& parameters);

    Lfo& lfo() { return oscillator; }
    const Lfo& lfo() const { return oscillator; }

    void process (float* block, int n);
    void process (float* left, float* right, int n, bool stereoOn);

    // Test seam: the read delay of a voice (0 left or mono, 1 right) at the
    // last sample processed, in ms.
    float voiceDelayMs (int voice) const;

private:
    template <class... X>
    void input (X&... x)
    {
        inputHighpass.processHP (x...);
        preEmphasis.process (x...);
    }

    template <class... X>
    void toLine (X&... w)
    {
        compressor.process (w...);
        antiAliasing.process (w...);
    }

    template <class... X>
    void fromLine (X&... w)
    {
        curve.process (w...);
        reconstruction.process (w...);
        expander.process (w...);
        wetVolume.process (w...);
    }

    template <class... X>
    void output (X&... y)
    {
        deEmphasis.process (y...);
        outputHighpass.processHP (y...);
        levelVolume.process (y...);
    }

    static double sum (double wet, double dry) { return 1.3 * wet + dry; }

    void setSweep (float depth);
    // Every member with a rate, a history and coefficients but the LFO, the
    // lines and the volumes.
    std::array<ModuleBase*, 9> stages();
    std::array<SmoothVolume*, 3> volumes();

    Lfo oscillator;
    ModulatingDelayLine line1, line2;
    EnsemblePreEmphasisFilter preEmphasis;
    EnsembleAntiAliasingFilter antiAliasing;
    BBDNonLinearBiased curve;
    EnsembleReconstructionFilter reconstruction;
    EnsembleDeEmphasisFilter deEmphasis;
    OnePole inputHighpass, outputHighpass;
    Compressor251 compressor;
    Expander251 expander;
    SmoothVolume wetVolume, dryVolume, levelVolume;
    OnePole lfoSmoother;
    // The LFO values of the last sample, left and right.
    std::array<float, 2> lastModulation {};
};

// The Ensemble chorus's DSP class.
using EnsembleChorus = FxFrame<ModulationCore<EnsembleChorusEngine>>;

extern template class FxFrame<ModulationCore<EnsembleChorusEngine>>;
