#pragma once

#include "dsp/core/StageHooks.h"
#include "dsp/filters/SZBase.h"
#include "dsp/filters/SZFilterCore.h"

// The modulated per-sample s-domain filters of the tone stacks and gain
// stages. setCoeffs() only leaves new targets; the owner calls fillCoeffs() at
// the start of every block, on the audio thread, to ramp from the values
// reached to those targets. The first set after construction or resetCoeffs()
// applies at once.
//
// Threads: setCoeffs() may run on the thread that changes parameters while
// fillCoeffs() and process() run on the audio thread. setCoeffs() publishes a
// complete set through a CoeffHandOver (a lock-free triple buffer); the audio
// thread takes it whole, into targets of its own, at the next sample or at
// fillCoeffs(), so neither a ramp nor its end point ever reads a half-written
// set. setSampleRate() and the resets belong to the owner, called while the
// audio thread does not run the filter, or from the audio thread itself.

// How a family ramps.
struct ModSZRampRule
{
    // A new set halts a running ramp where it is, until fillCoeffs().
    bool stopsOnSet;
    // The ramp adds its steps instead of forming start + n step.
    bool accumulates;
    // The ramp length is the band length times this.
    int lengthFactor;
};

inline constexpr ModSZRampRule modSZRestartingRamp { true, false, 1 };
inline constexpr ModSZRampRule modSZFinishingRamp { false, false, 1 };
inline constexpr ModSZRampRule modSZLongAccumulatingRamp { false, true, 2 };

// Coefficients, ramp and histories; the members add the difference equation.
template <int N, ModSZRampRule rule, class Form = DifferenceForm<N>>
class ModSZRampedFilter : public SZRampCore<SZBase, N, ArmedCoeffRamp<2 * N + 1>, rule.lengthFactor, Form>
{
public:
    // Coefficients first, then the histories.
    void reset() override
    {
        this->resetCoeffs();
        this->resetBuffer();
    }

    void preCalc() override {}

    // Starts the ramp toward the newest targets; nothing when none arrived.
    static constexpr StageHooks stageHooks { .fillCoeffs = true };
    void fillCoeffs() noexcept { this->ramp.fill (this->handOver, rule.stopsOnSet); }

protected:
    // At the start of every process call.
    void advance() noexcept
    {
        if (this->handOver.pending())
            this->ramp.take (this->handOver, rule.stopsOnSet);
        if (! this->ramp.running())
            return;
        if constexpr (rule.accumulates)
            this->ramp.accumulateAndLand();
        else
            this->ramp.interpolate();
    }
};

// The output reduced to float precision while the state keeps the full double.
template <class Base>
class ModSZFloatOutputFilter : public Base
{
public:
    void process (double& sample) override
    {
        this->advance();
        sample = (double) (float) this->filter (this->ramp.current, sample);
    }

    void process (double& l, double& r) override
    {
        this->advance();
        const auto out = dsp::roundedToFloat (this->filter (this->ramp.current, dsp::Pair { l, r }));
        l = out[0];
        r = out[1];
    }
};

// The output in full double precision: the "TII" members, which run the
// transposed form.
template <class Base>
class ModSZFullOutputFilter : public Base
{
public:
    void process (double& sample) override
    {
        this->advance();
        sample = this->filter (this->ramp.current, sample);
    }

    void process (double& l, double& r) override
    {
        this->advance();
        const auto out = this->filter (this->ramp.current, dsp::Pair { l, r });
        l = out[0];
        r = out[1];
    }
};

class ModSZBase1y : public ModSZFloatOutputFilter<ModSZRampedFilter<1, modSZRestartingRamp>>
{
};
class ModSZBase2y : public ModSZFloatOutputFilter<ModSZRampedFilter<2, modSZRestartingRamp>>
{
};
class ModSZBase3y : public ModSZFloatOutputFilter<ModSZRampedFilter<3, modSZRestartingRamp>>
{
};
class ModSZBase4y : public ModSZFloatOutputFilter<ModSZRampedFilter<4, modSZRestartingRamp>>
{
};
class ModSZBase5y : public ModSZFloatOutputFilter<ModSZRampedFilter<5, modSZRestartingRamp>>
{
};

class ModSZBase1yTII
    : public ModSZFullOutputFilter<ModSZRampedFilter<1, modSZRestartingRamp, TransposedDifferenceForm<1>>>
{
};
class ModSZBase2yTII
    : public ModSZFullOutputFilter<ModSZRampedFilter<2, modSZRestartingRamp, TransposedDifferenceForm<2>>>
{
};
class ModSZBase3yTII
    : public ModSZFullOutputFilter<ModSZRampedFilter<3, modSZRestartingRamp, TransposedDifferenceForm<3>>>
{
};
class ModSZBase4yTII
    : public ModSZFullOutputFilter<ModSZRampedFilter<4, modSZRestartingRamp, TransposedDifferenceForm<4>>>
{
};
class ModSZBase5yTII
    : public ModSZFullOutputFilter<ModSZRampedFilter<5, modSZRestartingRamp, TransposedDifferenceForm<5>>>
{
};

// Order 3 with an accumulating ramp twice the band length; a new set lets a
// running ramp finish, landing on the new targets.
class ModSZBase3x : public ModSZFloatOutputFilter<ModSZRampedFilter<3, modSZLongAccumulatingRamp>>
{
};

// Order 6 coefficients and ramp of the transposed form, with no output of its
// own: only its full-precision member filters. A new set lets a running ramp finish, landing
// on the new targets.
class ModSZBase6y : public ModSZRampedFilter<6, modSZFinishingRamp, TransposedDifferenceForm<6>>
{
};
class ModSZBase6yTII : public ModSZFullOutputFilter<ModSZBase6y>
{
};
