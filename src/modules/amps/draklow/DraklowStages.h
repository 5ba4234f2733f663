#pragma once

#include "dsp/core/StageHooks.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/BiquadFilter.h"
#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/SZFilters.h"
#include "modules/frame/StageLaws.h"

#include <algorithm>
#include <atomic>
#include <cmath>

// The filter stages of the Draklow bass amps: contour, low and high, the two
// mid sweeps and the boost switches, and the preamps' gain and fixed
// networks. Each is an analogue network with up to two controls; calc()
// evaluates its transfer function (ascending powers of s) at the stored
// positions and the base converts it at the stage's own rate (a ramped base
// ramps it in at the owner's next fillCoeffs()).
//
// Setters store only. A knob is kept to 0..1 and a value that is not
// finite is refused: outside that range the networks have negative
// resistances. A switch is on above 0.5; a value that is not a number
// counts as off.
namespace DraklowSettings
{
// The position a knob setter keeps: v clamped to 0..1, or the previous one.
inline double knob (float v, double previous)
{
    return std::isfinite (v) ? (double) std::clamp (v, 0.0f, 1.0f) : previous;
}

// The value a switch setter keeps: 1 when on (above 0.5), else 0.
inline double onOff (float v)
{
    return v > 0.5f ? 1.0 : 0.0;
}
} // namespace DraklowSettings

// What a design reads: the stage's two controls (one for the contour) and
// its rate.
struct DraklowControls
{
    double first = 0.0, second = 0.0;
    float rate = 44100.0f;
};

// Ascending powers of s, denominator first; unused coefficients stay 0.
using DraklowDesign = void (*) (const DraklowControls&, double* den, double* num);

// Which setters a stage has, in the order of its controls.
enum class DraklowKnobs
{
    none,     // a fixed network
    gain,     // setGain
    contour,  // setContour
    lowHigh,  // setLow, setHigh
    boosts,   // setLowBoost, setHighBoost (switches)
    midSweep, // setFreq, setMid
};

template <class Base, DraklowDesign design, DraklowKnobs knobs>
class DraklowStage : public Base
{
public:
    static constexpr int stageOrder = Base::order;

    DraklowStage() { this->reset(); }

    void setGain (float v) requires (knobs == DraklowKnobs::gain) { first = DraklowSettings::knob (v, first); }
    void setContour (float v) requires (knobs == DraklowKnobs::contour) { first = DraklowSettings::knob (v, first); }
    void setLow (float v) requires (knobs == DraklowKnobs::lowHigh) { first = DraklowSettings::knob (v, first); }
    void setHigh (float v) requires (knobs == DraklowKnobs::lowHigh) { second = DraklowSettings::knob (v, second); }
    void setLowBoost (float v) requires (knobs == DraklowKnobs::boosts) { first = DraklowSettings::onOff (v); }
    void setHighBoost (float v) requires (knobs == DraklowKnobs::boosts) { second = DraklowSettings::onOff (v); }
    void setFreq (float v) requires (knobs == DraklowKnobs::midSweep) { first = DraklowSettings::knob (v, first); }
    void setMid (float v) requires (knobs == DraklowKnobs::midSweep) { second = DraklowSettings::knob (v, second); }

    DraklowControls controls() const { return { first, second, this->getSampleRate() }; }

    void calc() override
    {
        double den[stageOrder + 1] {}, num[stageOrder + 1] {};
        design (controls(), den, num);
        StageLaws::setAnalog (*this, den, num, stageOrder);
    }

private:
    double first = 0.0, second = 0.0;
};

namespace DraklowDesigns
{
// The preamps' gain network: first the position of its 50 kOhm pot.
void gain1 (const DraklowControls&, double* den, double* num);
// The Fet preamp's fixed output network.
void afg1 (const DraklowControls&, double* den, double* num);
// Contour: c the position of the pot.
void contour1 (const DraklowControls&, double* den, double* num);
void contour2 (const DraklowControls&, double* den, double* num);
void contour3 (const DraklowControls&, double* den, double* num);
// Low and high: first the low position, second the high one.
void lowHigh1 (const DraklowControls&, double* den, double* num);
void lowHigh2 (const DraklowControls&, double* den, double* num);
void lowHigh3 (const DraklowControls&, double* den, double* num);
// The boost switches: first low, second high, each 0 or 1.
void lowHighBoost3 (const DraklowControls&, double* den, double* num);
// The mid sweeps: first the frequency knob, second the boost/cut knob.
void midLow (const DraklowControls&, double* den, double* num);
void midHigh (const DraklowControls&, double* den, double* num);

// The mid network at sweep resistance r (ohms) and boost/cut g.
void midNetwork (double r, double g, double* den, double* num);

// The frequency knob's taper through the stage's table of points k/9, a
// four-point cubic around the nearest point (halves to even), in single
// precision. The value is clamped to 0..1 first.
enum class MidTable
{
    low,
    high
};
double midTaper (MidTable table, double v);
// Sweep resistances in ohms.
double midLowResistance (double v);
double midHighResistance (double v, float rate);
} // namespace DraklowDesigns

using DraklowGain1 = DraklowStage<ModSZBase4yTII, DraklowDesigns::gain1, DraklowKnobs::gain>;
using DraklowAFG1 = DraklowStage<SZBase3s, DraklowDesigns::afg1, DraklowKnobs::none>;

// The Drive preamp's fixed mid cut: a peaking section at 1 kHz, -3 dB, Q 1.44.
class FreqCorrection : public BiquadFilter
{
public:
    FreqCorrection()
    {
        name = "FreqCorrection";
        setCoeffs (peaking, 1000.0f, 1.44f, -3.0f);
    }
};

// A gain that glides to its knob's value (clamped to 0..1, a non-finite
// value refused) over the rate band's length. calc() on the parameter
// thread only asks for the ramp; the audio thread starts it at its next
// fillCoeffs(). The first ramp after resetCoeffs() jumps to the value.
class DraklowRampedGain : public SmoothVolume
{
public:
    void setKnob (float v)
    {
        if (std::isfinite (v))
            setValue (std::clamp (v, 0.0f, 1.0f));
    }
    void calc() { rampRequested.store (true, std::memory_order_release); }
    static constexpr StageHooks stageHooks { .fillCoeffs = true };
    void fillCoeffs()
    {
        if (rampRequested.exchange (false, std::memory_order_acq_rel))
            SmoothVolume::calc();
    }

private:
    std::atomic<bool> rampRequested { false };
};

using DraklowContour1 = DraklowStage<ModSZBase4yTII, DraklowDesigns::contour1, DraklowKnobs::contour>;
using DraklowContour2 = DraklowStage<ModSZBase6yTII, DraklowDesigns::contour2, DraklowKnobs::contour>;

// The third network's loss is made up by a fixed gain of 9 after it.
class DraklowContour3 : public DraklowStage<ModSZBase3yTII, DraklowDesigns::contour3, DraklowKnobs::contour>
{
public:
    static constexpr double outputGain = 9.0;

    void process (double& x) override
    {
        DraklowStage::process (x);
        x *= outputGain;
    }
    void process (double& l, double& r) override
    {
        DraklowStage::process (l, r);
        l *= outputGain;
        r *= outputGain;
    }
};

using DraklowLowHigh1 = DraklowStage<ModSZBase4yTII, DraklowDesigns::lowHigh1, DraklowKnobs::lowHigh>;
using DraklowLowHigh2 = DraklowStage<ModSZBase3yTII, DraklowDesigns::lowHigh2, DraklowKnobs::lowHigh>;
using DraklowLowHigh3 = DraklowStage<ModSZBase3yTII, DraklowDesigns::lowHigh3, DraklowKnobs::lowHigh>;
using DraklowLowHighBoost3 = DraklowStage<ModSZBase3yTII, DraklowDesigns::lowHighBoost3, DraklowKnobs::boosts>;
using DraklowMidLow = DraklowStage<ModSZBase4yTII, DraklowDesigns::midLow, DraklowKnobs::midSweep>;
using DraklowMidHigh = DraklowStage<ModSZBase4yTII, DraklowDesigns::midHigh, DraklowKnobs::midSweep>;
