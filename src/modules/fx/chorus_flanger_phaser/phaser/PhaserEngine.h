#pragma once

#include "dsp/core/ValueGlide.h"
#include "dsp/delay/DelayLineS.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/AllpassFilter.h"
#include "dsp/filters/OnePole.h"
#include "dsp/filters/OnePoleLowpass.h"
#include "dsp/modulation/WavetableOsc.h"
#include "modules/fx/chorus_flanger_phaser/ModulationCore.h"
#include "modules/fx/chorus_flanger_phaser/ModulationParameters.h"

#include <array>

// How the sweep's two coefficients are computed from R and C: the three
// phasers round differently, as their circuits' designs were written.
enum class PhaserBoundArithmetic
{
    // R, R x 2 pi and 1 / fs in single precision, C a float, the rest in double.
    floatCapacitor,
    // R and 1 / fs in single precision, C, 2 pi and the rest in double.
    doubleCapacitor,
    // Everything in single precision.
    allFloat
};

// One phaser: an optional input high-pass, fixed all-pass stages before the
// swept ones, the swept stages (one shared coefficient per channel) with the
// feedback added after the first few, fixed stages inside the loop before the
// feedback tap and after it; the dry share is the (high-passed) input.
struct PhaserDesign
{
    const char* dspName;
    // 33 Hz input high-pass, or none.
    bool inputHighpass;
    int fixedBefore;
    int swept;
    // Swept stages before the feedback enters.
    int sweptBeforeFeedback;
    int fixedInLoop;
    int fixedAfter;
    // The feedback at Feedback 1 (negative: inverted).
    double feedbackGain;
    // The fixed end's R, the Depth end's R = fixedOhms - sweptOhms x d
    // (d = 0.5 + 0.5 Depth), and C (rounded to a float where the arithmetic
    // says so).
    float fixedOhms, sweptOhms;
    double capacitance;
    PhaserBoundArithmetic arithmetic;
    // The fixed stages' angular frequency (rad/s; 0: no fixed stages).
    float fixedStageRadians = 0.0f;
};

namespace PhaserDesigns
{
inline constexpr PhaserDesign dualPhase { "DualPhasePhaser", true, 0, 4, 1, 0, 0, -0.8, 24000.0f, 23120.0f, 4.7e-8,
                                          PhaserBoundArithmetic::floatCapacitor };
inline constexpr PhaserDesign phaseOne { "PhaseOnePhaser", false, 0, 2, 1, 0, 0, 0.8, 20000.0f, 19120.0f, 4.7e-8,
                                         PhaserBoundArithmetic::doubleCapacitor };
inline constexpr PhaserDesign multiPhase { "MultiPhasePhaser", true, 2, 6, 0, 1, 1, -0.8, 100000.0f, 93000.0f, 1.0e-8,
                                           PhaserBoundArithmetic::allFloat, 5000.0f };
} // namespace PhaserDesigns

// The phasers' engine on the modulation core, one design per kind. An LFO
// (smoothed at 200 Hz) sweeps the stages' coefficient from the fixed end
// (v = +1) through the Depth end (v = 0) and beyond (v = -1), held at -0.99
// or above so that no stage's pole leaves the unit circle at low rates. In
// stereo each channel has its own chain and feedback; StereoOn sweeps the
// right one on the LFO's second output, half a cycle later.
//
// Threads: the set-up (setSampleRate, setUp, calc, settle) runs while no
// block does; apply runs at a block start on the audio thread, where Depth's
// bounds, Feedback, Mix and Level are taken: the bounds, the feedback and the
// mix glide to new values (ValueGlide), settle puts them on their targets.
template <class Oscillator, const PhaserDesign& design>
class PhaserEngine
{
public:
    static constexpr const char* dspName = design.dspName;
    static constexpr ModulationEngineTraits traits {};
    using Parameter = PhaserParameters::Index;
    static constexpr const ParameterTable& table = PhaserParameters::table;
    using Lfo = Oscillator;

    // No stage coefficient goes below this.
    static constexpr float lowestCoefficient = -0.99f;

    void setSampleRate (float fs);
    void resetBuffer();
    void resetCoeffs();
    // forceCalcParams' own settings: the fixed stages' coefficient (only
    // here), the filters' corners, Depth, Feedback, Mix and the level standing
    // on its target.
    void setUp (const ModuleModel& parameters);
    // Every coefficient but the fixed stages'.
    void calc();
    void settle();
    // A block start: Depth, Feedback, Mix or Level.
    void apply (int index, const ModuleModel& parameters);

    Lfo& lfo() { return oscillator; }
    const Lfo& lfo() const { return oscillator; }

    void process (float* block, int n);
    void process (float* left, float* right, int n, bool stereoOn);

    // Test seams: the sweep's bounds, the fixed stages' coefficient and a
    // channel's stage coefficient at the last sample processed.
    float lowerBound() const { return lowerGlide.target(); }
    float upperBound() const { return upper; }
    float sweepRange() const { return rangeGlide.target(); }
    float fixedStageCoefficient() const { return fixedGain; }
    float lastCoefficient (int channel) const { return lastCoefficients[channel == 0 ? 0 : 1]; }

private:
    static constexpr int fixedCount = design.fixedBefore + design.fixedInLoop + design.fixedAfter;

    // One channel's chain and its feedback memory.
    struct Channel
    {
        OnePoleHighpass inputHighpass;
        std::array<AllpassFilter, (size_t) fixedCount> fixed;
        std::array<ModulatingAllpassFilter, (size_t) design.swept> stages;
        OnePoleHighpass outputHighpass;
        double memory = 0.0;

        double process (double x, float a, double gain, double wet);
    };

    // One sample of the glides.
    bool glides() const
    {
        return lowerGlide.isGliding() || rangeGlide.isGliding() || feedbackGlide.isGliding() || mixGlide.isGliding();
    }
    void glide (double& gain, double& wet)
    {
        lower = lowerGlide.next();
        range = rangeGlide.next();
        gain = (double) feedbackGlide.next();
        wet = (double) mixGlide.next();
    }

    // The stage coefficient of R ohms at the current rate.
    float coefficientOf (float ohms) const;
    void setBounds();
    float coefficient (float v) const
    {
        const float a = v * range + lower;
        return a < lowestCoefficient ? lowestCoefficient : a;
    }

    Lfo oscillator;
    OnePole lfoSmoother;
    std::array<Channel, 2> channels;
    SmoothVolume levelVolume;
    float sampleRate = 44100.0f;
    float depthFactor = 0.75f;
    float lower = 0.0f, upper = 0.0f, range = 0.0f;
    float fixedGain = 0.0f;
    // As applied at the last block start, and where the glides stand.
    ValueGlide<float> lowerGlide, rangeGlide, feedbackGlide, mixGlide;
    std::array<float, 2> lastCoefficients {};
};

using DualPhasePhaserEngine = PhaserEngine<WavetablePhaserTriOsc, PhaserDesigns::dualPhase>;
using PhaseOnePhaserEngine = PhaserEngine<WavetablePhaserTriOsc, PhaserDesigns::phaseOne>;
using MultiPhasePhaserEngine = PhaserEngine<WavetablePhaserTriOsc90, PhaserDesigns::multiPhase>;

// The phasers' DSP classes.
using DualPhasePhaser = FxFrame<ModulationCore<DualPhasePhaserEngine>>;
using PhaseOnePhaser = FxFrame<ModulationCore<PhaseOnePhaserEngine>>;
using MultiPhasePhaser = FxFrame<ModulationCore<MultiPhasePhaserEngine>>;

extern template class PhaserEngine<WavetablePhaserTriOsc, PhaserDesigns::dualPhase>;
extern template class PhaserEngine<WavetablePhaserTriOsc, PhaserDesigns::phaseOne>;
extern template class PhaserEngine<WavetablePhaserTriOsc90, PhaserDesigns::multiPhase>;
extern template class FxFrame<ModulationCore<DualPhasePhaserEngine>>;
extern template class FxFrame<ModulationCore<PhaseOnePhaserEngine>>;
extern template class FxFrame<ModulationCore<MultiPhasePhaserEngine>>;
