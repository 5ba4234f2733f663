#pragma once

#include "dsp/core/ValueGlide.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/OnePole.h"
#include "dsp/filters/OnePoleLowpass.h"
#include "dsp/modulation/WavetableOsc.h"
#include "dsp/nonlinear/BBDNonLinear.h"
#include "modules/fx/chorus_flanger_phaser/ModulationCore.h"
#include "modules/fx/chorus_flanger_phaser/ModulationLines.h"
#include "modules/fx/chorus_flanger_phaser/ModulationParameters.h"

#include <array>
#include <cstddef>

// One sample of the mono channel (N = 1) or of both (N = 2, lane 0 left), so
// one sample's arithmetic is written once for both block forms.
template <int N>
struct FlangerLanes
{
    std::array<double, N> v {};

    friend FlangerLanes operator+ (FlangerLanes a, const FlangerLanes& b)
    {
        for (int c = 0; c < N; ++c)
            a.v[(size_t) c] += b.v[(size_t) c];
        return a;
    }
    friend FlangerLanes operator- (FlangerLanes a, const FlangerLanes& b)
    {
        for (int c = 0; c < N; ++c)
            a.v[(size_t) c] -= b.v[(size_t) c];
        return a;
    }
    friend FlangerLanes operator* (FlangerLanes a, double k)
    {
        for (auto& x : a.v)
            x *= k;
        return a;
    }
};

// A stage's mono or stereo form: one glide step per sample (pair) either way.
template <class Stage>
void pass (Stage& stage, FlangerLanes<1>& x)
{
    stage.process (x.v[0]);
}
template <class Stage>
void pass (Stage& stage, FlangerLanes<2>& x)
{
    stage.process (x.v[0], x.v[1]);
}

// The bucket-brigade flangers on the flanger rows: the LFO and its 72 Hz
// smoother, two lines of up to 10 ms plus a sweep of up to 10 ms, the line's
// curve, a 10 Hz output high-pass and the level, around a voice (the kind's
// stages and regeneration):
//
//   dspName, outputGain                   its name and final float gain
//   stages()                              every stage with a rate and history
//   setUp(), setFeedback (v), calcFeedback()
//   step (x, fb, wet, dry, delayed)       one sample up to the high-pass; fb
//                                         the feedback memory, delayed (d) the
//                                         line and its curve
//
// One line and feedback memory per channel; with StereoOn the right channel
// takes the LFO's half-cycle-shifted curve.
//
// Threads: the set-up (setSampleRate, setUp, calc, settle) runs while no
// block does; apply and beginBlock run at a block start on the audio thread.
template <class Voice>
class BbdFlangerEngine
{
public:
    static constexpr const char* dspName = Voice::dspName;
    static constexpr ModulationEngineTraits traits { .beginBlock = true };
    using Parameter = FlangerParameters::Index;
    static constexpr const ParameterTable& table = FlangerParameters::table;
    using Lfo = WavetableTriOscILP30;

    // The longest base delay: the lines reach it plus the sweep.
    static constexpr float maxDelayMs = 10.0f;

    void setSampleRate (float fs)
    {
        oscillator.setSampleRate (fs);
        lines.setSampleRate (fs);
        for (ModuleBase* stage : voice.stages())
            stage->setSampleRate (fs);
        lfoSmoother.setSampleRate (fs);
        outputHighPass.setSampleRate (fs);
        levelVolume.setSampleRate (fs);
        mix.setSampleRate ((double) fs);
    }

    // Every history and both feedback memories; constant time (the end of a
    // fade-out runs it).
    void resetBuffer()
    {
        feedback = {};
        lastModulation = {};
        oscillator.resetBuffer();
        lines.resetBuffer();
        for (ModuleBase* stage : voice.stages())
            stage->resetBuffer();
        lfoSmoother.resetBuffer();
        outputHighPass.resetBuffer();
        levelVolume.resetBuffer();
    }

    void resetCoeffs()
    {
        oscillator.resetCoeffs();
        lines.resetCoeffs();
        for (ModuleBase* stage : voice.stages())
            stage->resetCoeffs();
        lfoSmoother.resetCoeffs();
        outputHighPass.resetCoeffs();
        levelVolume.resetCoeffs();
    }

    // forceCalcParams' own settings: the voice's, the corners, the sweep, the
    // delay, Feedback, Mix and the level standing on its target.
    void setUp (const ModuleModel& parameters)
    {
        voice.setUp();
        lfoSmoother.setFrequency (72.0f);
        outputHighPass.setFrequency (10.0f);
        setSweep (parameters.getParameter (Parameter::depth));
        setDelay (parameters.getParameter (Parameter::delay));
        voice.setFeedback (parameters.getParameter (Parameter::feedback));
        mix.jumpTo (parameters.getParameter (Parameter::mix));
        levelVolume.resetCoeffs();
        levelVolume.setValue (2.0f * parameters.getParameter (Parameter::level));
    }

    // Every coefficient; the lines keep their write positions.
    void calc()
    {
        lines.calc();
        for (ModuleBase* stage : voice.stages())
            stage->calc();
        lfoSmoother.calc();
        outputHighPass.calc();
        levelVolume.calc();
    }

    // The end of forceCalcParams: the lines jump to their targets, cleared.
    void settle() { lines.settle(); }

    // A block start: Depth, Delay, Feedback (its set computed here, then
    // glided to) or Level.
    void apply (int index, const ModuleModel& parameters)
    {
        const float value = parameters.getParameter (index);
        switch (index)
        {
            case Parameter::depth:
                setSweep (value);
                lines.calcSweepWidth();
                break;
            case Parameter::delay:
                setDelay (value);
                lines.calcDelay();
                break;
            case Parameter::feedback:
                voice.setFeedback (value);
                voice.calcFeedback();
                break;
            case Parameter::level:
                levelVolume.setValue (2.0f * value);
                levelVolume.calc();
                break;
            default:
                break;
        }
    }

    // Every block start: Mix, a new one gliding there.
    void beginBlock (const ModuleModel& parameters) { mix.glideTo (parameters.getParameter (Parameter::mix)); }

    Lfo& lfo() { return oscillator; }
    const Lfo& lfo() const { return oscillator; }

    void process (float* block, int n) { run<1> ({ block }, n, false); }
    void process (float* left, float* right, int n, bool stereoOn) { run<2> ({ left, right }, n, stereoOn); }

    // Test seam: the read delay of a line (0 left or mono, 1 right) at the
    // last sample processed, in ms.
    float lineDelayMs (int line) const
    {
        const int l = line == 0 ? 0 : 1;
        return lines.readDelayMs (l, lastModulation[(size_t) l]);
    }

private:
    void setSweep (float depth) { lines.setSweepWidth (9.99f * depth + 0.01f); }
    void setDelay (float delay) { lines.setDelay (10.0f * delay); }

    template <int N>
    void run (std::array<float*, N> channels, int n, bool stereoOn)
    {
        // Both weights formed in single precision.
        const bool gliding = mix.isGliding();
        float wet = mix.target(), dry = 1.0f - wet;
        FlangerLanes<N> fb;
        for (int c = 0; c < N; ++c)
            fb.v[(size_t) c] = feedback[(size_t) c];
        auto m = lastModulation;
        const auto delayed = [this, &m] (FlangerLanes<N> d)
        {
            for (int c = 0; c < N; ++c)
                d.v[(size_t) c] = lines.process (c, d.v[(size_t) c], m[(size_t) c]);
            pass (lineCurve, d);
            return d;
        };
        for (int i = 0; i < n; ++i)
        {
            if (gliding)
            {
                wet = mix.next();
                dry = 1.0f - wet;
            }
            if (N == 2 && stereoOn)
            {
                oscillator.getOscSignal (m[0], m[1]);
                lfoSmoother.processLP (m[0], m[1]);
            }
            else
            {
                oscillator.getOscSignal (m[0]);
                lfoSmoother.processLP (m[0]);
                m[1] = m[0];
            }
            FlangerLanes<N> x;
            for (int c = 0; c < N; ++c)
                x.v[(size_t) c] = (double) channels[(size_t) c][i];
            auto y = voice.step (x, fb, (double) wet, (double) dry, delayed);
            pass (outputHighPass, y);
            pass (levelVolume, y);
            for (int c = 0; c < N; ++c)
                channels[(size_t) c][i] = (float) y.v[(size_t) c] * Voice::outputGain;
        }
        for (int c = 0; c < N; ++c)
            feedback[(size_t) c] = fb.v[(size_t) c];
        lastModulation = m;
    }

    Lfo oscillator;
    ModulationLines lines { maxDelayMs };
    BBDNonLinear lineCurve;
    Voice voice;
    OnePole lfoSmoother;
    OnePoleHighpass outputHighPass;
    SmoothVolume levelVolume;
    // Mix as read at the block start, a new one gliding there.
    ValueGlide<float> mix;
    // The regenerated sample for the next sample, left and right.
    std::array<double, 2> feedback {};
    // The LFO values of the last sample, left and right.
    std::array<float, 2> lastModulation {};
};
