#pragma once

#include "dsp/core/StageHooks.h"
#include "dsp/core/ModuleBase.h"
#include "dsp/tables/QBLUT.h"
#include "modules/amps/draklow/DraklowStages.h"

#include <cstdint>

// The Draklow preamps, per (oversampled) sample in double precision: a
// triode solved in closed form (Valve, and the Drive's first stage at a
// fixed drive), or a gain network into a tanh-saturating low-pass and a
// fixed network (Fet, and the Drive's second stage).

// A tiny dither added to the input (about -1e-6 .. 1e-6), one value per
// channel and sample, left first. Each stage draws from a generator of its
// own, restarted at a fixed seed at construction and at every reset, so the
// output repeats exactly.
class DraklowDither
{
public:
    void restart() { state = seed; }

    double next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // 31 random bits scaled as the circuit's noise source, in floats.
        const float r = (float) (state >> 1) * 4.656612873077393e-10f * 10923.0f;
        const float s = (r + r + r) * 2.0f;
        return (double) ((s - 32766.0f) * (1.0f / 32767.0f) * 1e-6f);
    }

private:
    static constexpr std::uint32_t seed = 0x9e3779b9u;
    std::uint32_t state = seed;
};

// One channel of the triode circuit.
struct DraklowTriodeState
{
    double vk;         // cathode voltage used by the next sample
    double vg;         // grid voltage after the input coupling
    double aPrevious;  // the previous input
    double vp;         // previous plate voltage
    double vo;         // output coupling state
    double vkTarget;   // cathode voltage the last sample aimed at
    double vkFiltered;
};

namespace DraklowTriode
{
// The circuit at rest with no input (about Vk 1.5616 V, Vp 195.89 V),
// solved once: a stage starts from it and returns to it at every reset, so
// no bias transient follows.
const DraklowTriodeState& rest();

// The input's soft limit: unchanged up to 44.56, exactly +-50 from 56.10 on,
// a 2 dB knee between; a value that is not a number becomes 0.
double limit (double a);

// The sample period's constants of the circuit.
struct Timing
{
    double rate = 44100.0;
    double period = (double) (1.0f / 44100.0f);
    void setRate (float fs);
};

// One sample through the circuit: input coupling, the plate's cubic solved
// in closed form, output coupling, the cathode; returns the output
// coupling's voltage.
double step (double a, DraklowTriodeState& s, const Timing& t);
} // namespace DraklowTriode

// What tells the Valve's triode from the Drive's first stage.
struct DraklowTriodeVoice
{
    const char* name;
    double inputScale, outputScale;
    bool gainKnob; // a Gain knob scales the input after the input scale
};

namespace DraklowVoices
{
inline constexpr DraklowTriodeVoice valveTriode { "Draklow Pre Amp 1", 3.125, -0.0268, true };
inline constexpr DraklowTriodeVoice driveTriode { "Draklow Pre Amp 41", 5.0, -0.01, false };
} // namespace DraklowVoices

template <const DraklowTriodeVoice& voice>
class DraklowTriodePreAmp : public ModuleBase
{
public:
    // Every state starts at rest.
    DraklowTriodePreAmp() { name = voice.name; }

    void setSampleRate (float fs) override
    {
        ModuleBase::setSampleRate (fs);
        timing.setRate (fs);
        gain.setSampleRate (fs);
    }

    // The Gain knob 0..1, a linear law.
    static constexpr bool hasGainKnob = voice.gainKnob;
    void setGain (float v) requires (voice.gainKnob) { gain.setKnob (v); }
    void calcGain() requires (voice.gainKnob) { gain.calc(); }
    void calc() override
    {
        if constexpr (voice.gainKnob)
            gain.calc();
    }
    static constexpr StageHooks stageHooks { .fillCoeffs = true };
    void fillCoeffs()
    {
        if constexpr (voice.gainKnob)
            gain.fillCoeffs();
    }

    void resetBuffer() override
    {
        channels[0] = channels[1] = DraklowTriode::rest();
        dither.restart();
    }
    void resetCoeffs() override
    {
        if constexpr (voice.gainKnob)
            gain.resetCoeffs();
    }

    void process (double& x) override
    {
        double a = (x + dither.next()) * voice.inputScale;
        if constexpr (voice.gainKnob)
            gain.process (a);
        x = triode (a, channels[0]);
    }

    void process (double& l, double& r) override
    {
        double a = (l + dither.next()) * voice.inputScale;
        double b = (r + dither.next()) * voice.inputScale;
        if constexpr (voice.gainKnob)
            gain.process (a, b);
        l = triode (a, channels[0]);
        r = triode (b, channels[1]);
    }

private:
    double triode (double a, DraklowTriodeState& s) const
    {
        return DraklowTriode::step (DraklowTriode::limit (a), s, timing) * voice.outputScale;
    }

    DraklowTriode::Timing timing;
    DraklowTriodeState channels[2] { DraklowTriode::rest(), DraklowTriode::rest() };
    DraklowRampedGain gain;
    DraklowDither dither;
};

using DraklowPreAmp1 = DraklowTriodePreAmp<DraklowVoices::valveTriode>;
using DraklowPreAmp41 = DraklowTriodePreAmp<DraklowVoices::driveTriode>;

// What tells the Fet's preamp from the Drive's second stage.
struct DraklowTanhVoice
{
    const char* name;
    double inputScale;
    bool dither;
    float cutoff;      // of the tanh low-pass, Hz
    double inputDrive; // into the first tanh
    double outputScale;
};

namespace DraklowVoices
{
inline constexpr DraklowTanhVoice fetTanh { "Draklow Pre Amp 2", 0.03125, true, 22000.0f, 1.0, 65.0 };
// 0.15 as a float.
inline constexpr DraklowTanhVoice driveTanh { "Draklow Pre Amp 4", 0.005, false, 10000.0f, 100.005, 0.15000000596046448 };
} // namespace DraklowVoices

// The gain network, then a low-pass whose input and feedback saturate
// (y += k (tanh (Si a) - t), t = tanh (Sf y), output So y), then a fixed
// network.
template <const DraklowTanhVoice& voice, class Fixed>
class DraklowTanhPreAmp : public ModuleBase
{
public:
    // Every state starts at rest.
    DraklowTanhPreAmp() { name = voice.name; }

    void setSampleRate (float fs) override
    {
        ModuleBase::setSampleRate (fs);
        step = lowPassResistance * (1.0 - std::exp (-6.283185307179586 * (double) voice.cutoff / (double) fs));
        gainStage.setSampleRate (fs);
        fixed.setSampleRate (fs);
    }

    static constexpr bool hasGainKnob = true;
    void setGain (float v) { gainStage.setGain (v); }
    void calcGain() { gainStage.calc(); }
    void calc() override
    {
        gainStage.calc();
        fixed.calc();
    }
    static constexpr StageHooks stageHooks { .fillCoeffs = true };
    void fillCoeffs() { gainStage.fillCoeffs(); }

    void resetBuffer() override
    {
        lowPass[0] = {};
        lowPass[1] = {};
        gainStage.resetBuffer();
        fixed.resetBuffer();
        dither.restart();
    }
    void resetCoeffs() override
    {
        gainStage.resetCoeffs();
        fixed.resetCoeffs();
    }

    void process (double& x) override
    {
        x = input (x);
        gainStage.process (x);
        x = saturate (x, lowPass[0]);
        fixed.process (x);
        x *= voice.outputScale;
    }

    void process (double& l, double& r) override
    {
        l = input (l);
        r = input (r);
        gainStage.process (l, r);
        l = saturate (l, lowPass[0]);
        r = saturate (r, lowPass[1]);
        fixed.process (l, r);
        l *= voice.outputScale;
        r *= voice.outputScale;
    }

private:
    static constexpr double lowPassResistance = 9999.50002499875;
    static constexpr double feedbackScale = 0.000100005, outputLevel = 9.55e-05;

    struct LowPass
    {
        double y = 0.0, t = 0.0;
    };

    double input (double x)
    {
        if constexpr (voice.dither)
            x += dither.next();
        return x * voice.inputScale;
    }

    double saturate (double a, LowPass& s) const
    {
        s.y += step * (tanh.doTanhLUT (voice.inputDrive * a) - s.t);
        s.t = tanh.doTanhLUT (feedbackScale * s.y);
        return outputLevel * s.y;
    }

    TanhLUT tanh;
    double step = 0.0;
    LowPass lowPass[2];
    DraklowGain1 gainStage;
    Fixed fixed;
    DraklowDither dither;
};

using DraklowPreAmp2 = DraklowTanhPreAmp<DraklowVoices::fetTanh, DraklowAFG1>;
using DraklowPreAmp4 = DraklowTanhPreAmp<DraklowVoices::driveTanh, FreqCorrection>;
