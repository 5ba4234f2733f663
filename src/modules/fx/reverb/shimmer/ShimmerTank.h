#pragma once

#include "dsp/core/StereoPair.h"
#include "dsp/delay/DelayLineS.h"
#include "dsp/filters/OnePole.h"
#include "dsp/pitch/DopplerPitchShifter.h"
#include "modules/fx/reverb/ReverbRingControls.h"
#include "modules/fx/reverb/ReverbTankTraits.h"

#include <array>

// The Shimmer's lengths at a rate: every all-pass, delay line and tap scaled
// from the design rate of 23 000 Hz and moved down to a prime (taps of 0
// stay 0); the modulation depth scaled only.
struct ShimmerLengths
{
    std::array<int, 4> diffusers, modulated, allpasses, lines;
    // T1 .. T4 (left), T5 .. T8 (right), one per line in order.
    std::array<int, 8> taps;
    int depth;

    static ShimmerLengths at (float fs);
};

// The Shimmer's tank: the input through an octave-up pitch shifter (75 ms
// pre-delay, its output fed back at 0.25, so each pass climbs an octave),
// the shifted signal added to the input, diffused by four all-passes and
// injected into each of a ring of four branches: modulated all-pass,
// all-pass, a 70 Hz - 4 kHz band blended with the unlimited signal by the
// smoothed tone (linear in Tone), and a delay line; the decay scales the
// signal between branches and around the ring. The wet signal is four taps,
// one per line; the wide voicing reads four others for the right. Per
// sample, in double precision.
//
// Threads: the audio thread owns it all; the decay and the tone target are
// set at a block start, and the smoothed tone follows its target per sample.
class ShimmerTank : public ReverbRingControls
{
public:
    static constexpr const char* dspName = "ShimmerReverb";
    // A ringing tail plays on through a preset load; so the lines restart at
    // a new rate instead.
    static constexpr ReverbTankTraits traits { .keepsTailThroughRecompute = true, .clearsAtNewRate = true };

    // Lengths from the rate: re-allocates and clears every line and the
    // shifter's buffers.
    void setSampleRate (float fs);
    // Every history, the LFO phases, the smoothed tone and the loop values;
    // the shifter's taps keep their phases.
    void resetBuffer();
    // The same in constant time: the lines and the shifter forget (the
    // audio thread's clear).
    void forgetBuffer();
    void resetCoeffs();
    // The fixed settings: all-pass feedback, band corners, LFO rates, the
    // shifter's interval, pre-delay and feedback.
    void setFixed();
    // The filters, the LFOs and the shifter, whose taps restart.
    void calc();

    // Tone's target t = p: the share of the unlimited signal.
    void setTone (float p) { setToneTarget (p); }

    double process (double x);
    // One sample of the wide voicing: the mean of the inputs into one tank,
    // two tap sets.
    void processWide (double xL, double xR, double& wL, double& wR);
    // One sample of two independent mono tanks with shared tone, LFOs and
    // the shifter's write position and taps.
    void processDual (double xL, double xR, double& wL, double& wR);

    const ShimmerLengths& getLengths() const { return lengths; }
    const DopplerPitchShifter& getShifter() const { return shifter; }
    const OnePoleV2& getLowPass (int branch) const { return lowPasses[(size_t) branch & 3]; }
    const OnePoleV2& getHighPass (int branch) const { return highPasses[(size_t) branch & 3]; }

private:
    // The input plus its shifted copy, diffused: one tank's (double) or two
    // tanks' (dsp::Pair).
    double input (double x);
    dsp::Pair input (dsp::Pair x);
    template <class V>
    V diffused (V s);
    template <class V>
    void runRing (const Step& step, V s, V& loop);
    template <class V>
    V taps (int first) const;
    template <class ClearLine>
    void clear (ClearLine clearLine);

    std::array<DelayingAllpassFilterS, 4> diffusers;
    std::array<ModDelayingAllpassFilterS, 4> modulated;
    std::array<DelayingAllpassFilterS, 4> allpasses;
    std::array<DelayLineS, 4> lines;
    std::array<OnePoleV2, 4> highPasses, lowPasses;
    DopplerPitchShifter shifter;

    ShimmerLengths lengths = ShimmerLengths::at (44100.0f);
    float sampleRate = 44100.0f;
    // Each tank's last branch output, fed back to its first branch.
    double loopLeft = 0.0, loopRight = 0.0;
};
