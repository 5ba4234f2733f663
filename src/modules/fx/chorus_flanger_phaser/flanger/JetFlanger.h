#pragma once

#include "dsp/core/ValueGlide.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/OnePole.h"
#include "dsp/modulation/WavetableOsc.h"
#include "dsp/nonlinear/BBDNonLinear.h"
#include "modules/fx/chorus_flanger_phaser/ModulationCore.h"
#include "modules/fx/chorus_flanger_phaser/ModulationLines.h"
#include "modules/fx/chorus_flanger_phaser/ModulationParameters.h"
#include "modules/fx/chorus_flanger_phaser/flanger/JetFlangerStages.h"

#include <array>

// The Jet flanger: a bucket-brigade flanger with filtered regeneration. The
// pre-emphasised input plus 1.25 times the last regenerated sample passes the
// inverting anti-aliasing filter, the diode stage, a delay of up to 10 ms plus
// an LFO sweep of up to 10 ms, the line's curve and the inverting
// reconstruction filter; the regeneration high-pass (its gain is Feedback)
// feeds that back, one sample later. The delayed signal, times 1.829, is
// mixed with the pre-emphasised one; the mix is de-emphasised, scaled by the
// level and by -1.47. One line and feedback memory per channel; with StereoOn
// the right channel takes the LFO's half-cycle-shifted curve.
//
// Threads: the set-up (setSampleRate, setUp, calc, settle) runs while no
// block does; apply and beginBlock run at a block start on the audio thread.
class JetFlangerEngine
{
public:
    static constexpr const char* dspName = "JetFlanger";
    static constexpr ModulationEngineTraits traits { .beginBlock = true };
    using Parameter = JetFlangerParameters::Index;
    static constexpr const ParameterTable& table = JetFlangerParameters::table;
    using Lfo = WavetableTriOscILP30;

    // The longest base delay: the lines reach it plus the sweep.
    static constexpr float maxDelayMs = 10.0f;

    void setSampleRate (float fs);
    // Every history and both feedback memories; constant time (the end of a
    // fade-out runs it).
    void resetBuffer();
    void resetCoeffs();
    // forceCalcParams' own settings: the smoother's corner, the sweep, the
    // delay, Feedback, Mix and the level standing on its target.
    void setUp (const ModuleModel& parameters);
    // Every coefficient; the lines keep their write positions.
    void calc();
    // The end of forceCalcParams: the lines jump to their targets, cleared.
    void settle();
    // A block start: Depth, Feedback, Delay or Level.
    void apply (int index, const ModuleModel& parameters);
    // Every block start: Mix.
    void beginBlock (const ModuleModel& parameters);

    Lfo& lfo() { return oscillator; }
    const Lfo& lfo() const { return oscillator; }

    void process (float* block, int n);
    void process (float* left, float* right, int n, bool stereoOn);

    // Test seam: the read delay of a line (0 left or mono, 1 right) at the
    // last sample processed, in ms.
    float lineDelayMs (int line) const;
    // Test seam: the diode table this engine reads.
    const float* diodeTable() const { return diode.tableData().data(); }

private:
    void setSweep (float depth) { lines.setSweepWidth (9.99f * depth + 0.01f); }
    void setDelay (float delay) { lines.setDelay (10.0f * delay); }
    // Every member with a rate, a history and coefficients but the LFO, the
    // lines, the diode and the volume.
    std::array<ModuleBase*, 6> stages();

    Lfo oscillator;
    ModulationLines lines { maxDelayMs };
    JetPreEmphasis preEmphasis;
    JetAntiAliasing antiAliasing;
    JetDiode diode;
    BBDNonLinear lineCurve;
    JetReconstruction reconstruction;
    JetDeEmphasis deEmphasis;
    JetRegenFilter regen;
    OnePole lfoSmoother;
    SmoothVolume levelVolume;
    // Mix as read at the block start, a new one gliding there.
    ValueGlide<float> mix;
    // The regenerated sample for the next sample, left and right.
    std::array<double, 2> feedback {};
    // The LFO values of the last sample, left and right.
    std::array<float, 2> lastModulation {};
};

// The Jet flanger's DSP class.
using JetFlanger = FxFrame<ModulationCore<JetFlangerEngine>>;

extern template class FxFrame<ModulationCore<JetFlangerEngine>>;
