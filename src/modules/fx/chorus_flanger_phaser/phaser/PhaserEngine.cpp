/*
 * Runs a phaser whose stage layout, component values and arithmetic come from a compile-time
 * design. Settings become two all-pass coefficient bounds plus feedback and mix gains, which can
 * glide. In the sample loops the smoothed LFO value is turned into a coefficient, and
 * Channel::process applies it to the swept stages, closes the feedback loop and mixes. The full
 * set-up is setUp, calc, then settle, because calc starts the bounds as glides and settle ends
 * them.
 */
#include "modules/fx/chorus_flanger_phaser/phaser/PhaserEngine.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float twoPiFloat = 6.2831855f;
constexpr double pi = 3.141592653589793;

// Maps the tangent of half the corner's angle per sample to the all-pass coefficient: 0 gives 1, 1
// gives 0, and higher corners go towards -1. This overload divides in double and rounds once at
// the end.
float allpassCoefficient (double t)
{
    return (float) ((1.0 - t) / (1.0 + t));
}

// Chosen when the tangent was taken in float, so the whole calculation stays in single precision.
float allpassCoefficient (float t)
{
    return (1.0f - t) / (1.0f + t);
}
} // namespace

template <class Oscillator, const PhaserDesign& design>
void PhaserEngine<Oscillator, design>::setSampleRate (float fs)
{
    sampleRate = fs;
    oscillator.setSampleRate (fs);
    lfoSmoother.setSampleRate (fs);
    for (Channel& c : channels)
    {
        c.inputHighpass.setSampleRate (fs);
        c.outputHighpass.setSampleRate (fs);
    }
    levelVolume.setSampleRate (fs);
    for (auto* g : { &lowerGlide, &rangeGlide, &feedbackGlide, &mixGlide })
        g->setSampleRate ((double) fs);
}

// Ends all four glides at once and copies the bounds to lower and range, so the first block starts
// on the settings instead of moving towards them.
template <class Oscillator, const PhaserDesign& design>
void PhaserEngine<Oscillator, design>::settle()
{
    for (auto* g : { &lowerGlide, &rangeGlide, &feedbackGlide, &mixGlide })
        g->jumpTo (g->target());
    lower = lowerGlide.target();
    range = rangeGlide.target();
}

template <class Oscillator, const PhaserDesign& design>
void PhaserEngine<Oscillator, design>::resetBuffer()
{
    oscillator.resetBuffer();
    lfoSmoother.resetBuffer();
    for (Channel& c : channels)
    {
        c.inputHighpass.resetBuffer();
        for (AllpassFilter& stage : c.fixed)
            stage.resetBuffer();
        for (ModulatingAllpassFilter& stage : c.stages)
            stage.resetBuffer();
        c.outputHighpass.resetBuffer();
        // The fed-back sample is part of the loop's history; left in place it would sound at the
        // next sample.
        c.memory = 0.0;
    }
    levelVolume.resetBuffer();
    lastCoefficients = {};
}

// Clears the fixed stages' coefficient as well. Within this file setUp is the place that sets it
// again; calc does not.
template <class Oscillator, const PhaserDesign& design>
void PhaserEngine<Oscillator, design>::resetCoeffs()
{
    oscillator.resetCoeffs();
    lfoSmoother.resetCoeffs();
    for (Channel& c : channels)
    {
        c.inputHighpass.resetCoeffs();
        for (AllpassFilter& stage : c.fixed)
            stage.resetCoeffs();
        c.outputHighpass.resetCoeffs();
    }
    levelVolume.resetCoeffs();
    fixedGain = 0.0f;
}

template <class Oscillator, const PhaserDesign& design>
void PhaserEngine<Oscillator, design>::setUp (const ModuleModel& parameters)
{
    // A design without fixed stages compiles none of this.
    if constexpr (fixedCount > 0)
    {
        // Set here only: after a rate change the fixed stages keep their
        // coefficient until the next full recompute.
        fixedGain = allpassCoefficient (std::tan (design.fixedStageRadians * (1.0f / sampleRate) * 0.5f));
        for (Channel& c : channels)
            for (AllpassFilter& stage : c.fixed)
                stage.setGainCoeff (fixedGain);
    }
    for (Channel& c : channels)
    {
        c.inputHighpass.setFrequency (33.0f);
        c.outputHighpass.setFrequency (22.575f);
    }
    lfoSmoother.setFrequency (200.0f);
    // Maps Depth 0..1 to 0.5..1, so half of the swept resistance is still used at Depth 0.
    depthFactor = 0.5f + 0.5f * parameters.getParameter (Parameter::depth);
    // Jumps rather than glides, as no block runs during the set-up.
    feedbackGlide.jumpTo (parameters.getParameter (Parameter::feedback));
    mixGlide.jumpTo (parameters.getParameter (Parameter::mix));
    // Settled: the level stands on its target.
    levelVolume.resetCoeffs();
    levelVolume.setValue (2.0f * parameters.getParameter (Parameter::level));
}

template <class Oscillator, const PhaserDesign& design>
void PhaserEngine<Oscillator, design>::calc()
{
    lfoSmoother.calc();
    for (Channel& c : channels)
    {
        c.inputHighpass.calc();
        c.outputHighpass.calc();
    }
    levelVolume.calc();
    // Needs the sample rate and the depth factor, so setSampleRate and setUp come first.
    setBounds();
}

template <class Oscillator, const PhaserDesign& design>
void PhaserEngine<Oscillator, design>::apply (int index, const ModuleModel& parameters)
{
    const float value = parameters.getParameter (index);
    switch (index)
    {
        case Parameter::depth:
            depthFactor = 0.5f + 0.5f * value;
            // Depth acts through the bounds alone; no filter has to be recalculated.
            setBounds();
            break;
        case Parameter::feedback: feedbackGlide.glideTo (value); break;
        case Parameter::mix: mixGlide.glideTo (value); break;
        case Parameter::level:
            levelVolume.setValue (2.0f * value);
            levelVolume.calc();
            break;
        default: break;
    }
}

// Takes the corner 1 / (2 pi R C) of a stage and prewarps it with tan (pi f / fs). As an
// illustration, 10 kOhm and 10 nF give 1591.5 Hz; at 48 kHz the tangent is 0.1045 and the
// coefficient 0.811. The cases share this formula and differ in where they round to float, so
// merging them would change the low bits of the result.
template <class Oscillator, const PhaserDesign& design>
float PhaserEngine<Oscillator, design>::coefficientOf (float ohms) const
{
    const float inverseRate = 1.0f / sampleRate;
    switch (design.arithmetic)
    {
        case PhaserBoundArithmetic::floatCapacitor:
        {
            // The resistance product and the capacitance are rounded to float first, then
            // multiplied in double.
            const double hz = 1.0 / ((double) (ohms * twoPiFloat) * (double) (float) design.capacitance);
            return allpassCoefficient (std::tan (pi * hz * (double) inverseRate));
        }
        case PhaserBoundArithmetic::doubleCapacitor:
        {
            const double hz = 1.0 / (2.0 * pi * (double) ohms * design.capacitance);
            return allpassCoefficient (std::tan (pi * hz * (double) inverseRate));
        }
        case PhaserBoundArithmetic::allFloat:
        default:
        {
            // Each operation rounds to float, and the float overload of allpassCoefficient
            // follows.
            const float hz = 1.0f / (ohms * twoPiFloat * (float) design.capacitance);
            return allpassCoefficient (std::tan (hz * twoPiFloat * inverseRate * 0.5f));
        }
    }
}

template <class Oscillator, const PhaserDesign& design>
void PhaserEngine<Oscillator, design>::setBounds()
{
    const float fixedEnd = coefficientOf (design.fixedOhms);
    // Depth 0.5 gives a factor of 0.75, so three quarters of the swept resistance is taken off.
    const float depthEnd = coefficientOf (design.fixedOhms - design.sweptOhms * depthFactor);
    // Sorting the two ends keeps the range from going negative, whichever resistance gives the
    // larger coefficient.
    upper = std::max (fixedEnd, depthEnd);
    const float bottom = std::min (fixedEnd, depthEnd);
    lowerGlide.glideTo (bottom);
    rangeGlide.glideTo (upper - bottom);
    // The process loops call glide only while something glides, so without one the new bounds must
    // be put in place here.
    if (! glides())
    {
        lower = lowerGlide.target();
        range = rangeGlide.target();
    }
}

// Runs one sample through the chain. The wet path splits into stages before the feedback point,
// inside the loop and after it; the design's counts set the borders.
template <class Oscillator, const PhaserDesign& design>
double PhaserEngine<Oscillator, design>::Channel::process (double x, float a, double gain, double wet)
{
    // Read before memory is overwritten below, which makes the loop one sample long.
    const double f = memory * gain;
    // Filters x itself, so the dry part of the mix is high-passed too.
    if constexpr (design.inputHighpass)
        inputHighpass.process (x);
    double s = x;
    // Shared by the three loops over the fixed stages, so each of them runs once and in order.
    int k = 0;
    for (; k < design.fixedBefore; ++k)
        fixed[(size_t) k].process (s);
    for (int j = 0; j < design.sweptBeforeFeedback; ++j)
        stages[(size_t) j].process (s, a);
    s += f;
    for (int j = design.sweptBeforeFeedback; j < design.swept; ++j)
        stages[(size_t) j].process (s, a);
    for (; k < design.fixedBefore + design.fixedInLoop; ++k)
        fixed[(size_t) k].process (s);
    // Tapped behind the loop's last stage and ahead of the remaining fixed ones, which therefore
    // stay out of the feedback. The Feedback gain is applied when the value is read at the next
    // sample.
    memory = design.feedbackGain * s;
    for (; k < fixedCount; ++k)
        fixed[(size_t) k].process (s);
    // A mix of 0.25 gives 0.75 x + 0.25 s; the phasing comes from this sum, as all-pass stages
    // alone leave the levels unchanged.
    double y = x * (1.0 - wet) + s * wet;
    outputHighpass.process (y);
    return y;
}

template <class Oscillator, const PhaserDesign& design>
void PhaserEngine<Oscillator, design>::process (float* block, int n)
{
    Channel& c = channels[0];
    const bool gliding = glides();
    // Starting values for the block; during a glide they are passed to glide at each sample.
    double gain = (double) feedbackGlide.target(), wet = (double) mixGlide.target();
    float a = lastCoefficients[0];
    for (int i = 0; i < n; ++i)
    {
        if (gliding)
            glide (gain, wet);
        float v = 0.0f;
        oscillator.getOscSignal (v);
        lfoSmoother.processLP (v);
        a = coefficient (v);
        double y = c.process ((double) block[i], a, gain, wet);
        levelVolume.process (y);
        block[i] = (float) y;
    }
    // Mono fills both entries, so a following stereo block starts from the same coefficient on
    // either side.
    lastCoefficients = { a, a };
}

template <class Oscillator, const PhaserDesign& design>
void PhaserEngine<Oscillator, design>::process (float* left, float* right, int n, bool stereoOn)
{
    const bool gliding = glides();
    double gain = (double) feedbackGlide.target(), wet = (double) mixGlide.target();
    float aL = lastCoefficients[0], aR = lastCoefficients[1];
    for (int i = 0; i < n; ++i)
    {
        if (gliding)
            glide (gain, wet);
        float vL = 0.0f, vR = 0.0f;
        if (stereoOn)
        {
            // The right sweep half a cycle behind the left.
            oscillator.getOscSignal (vL, vR);
            lfoSmoother.processLP (vL, vR);
            aL = coefficient (vL);
            aR = coefficient (vR);
        }
        else
        {
            oscillator.getOscSignal (vL);
            lfoSmoother.processLP (vL);
            // Both channels share one coefficient here but keep their own filter histories and
            // feedback memory.
            aL = aR = coefficient (vL);
        }
        double yL = channels[0].process ((double) left[i], aL, gain, wet);
        double yR = channels[1].process ((double) right[i], aR, gain, wet);
        levelVolume.process (yL, yR);
        left[i] = (float) yL;
        right[i] = (float) yR;
    }
    lastCoefficients = { aL, aR };
}

// The member bodies above are visible in this file alone, so a further oscillator and design pair
// needs its own line here to link.
template class PhaserEngine<WavetablePhaserTriOsc, PhaserDesigns::dualPhase>;
template class PhaserEngine<WavetablePhaserTriOsc, PhaserDesigns::phaseOne>;
template class PhaserEngine<WavetablePhaserTriOsc90, PhaserDesigns::multiPhase>;
template class FxFrame<ModulationCore<DualPhasePhaserEngine>>;
template class FxFrame<ModulationCore<PhaseOnePhaserEngine>>;
template class FxFrame<ModulationCore<MultiPhasePhaserEngine>>;
