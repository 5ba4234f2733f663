#pragma once

#include "dsp/delay/DelayLineS.h"
#include "dsp/filters/OnePole.h"
#include "dsp/modulation/WavetableOsc.h"
#include "modules/fx/reverb/ReverbTankTraits.h"

#include <array>

// The Hall's lengths at a rate: every all-pass, delay line and tap scaled
// from the design rate of 34 125 Hz and moved up to a prime; the modulation
// depth scaled only.
struct HallLengths
{
    // A1 .. A10, M1 .. M4, D1 .. D6.
    std::array<int, 10> allpasses;
    std::array<int, 4> modulated;
    std::array<int, 6> lines;
    // tA (on D5), tB (D4), tC (D2), tD (D6); tE (D2), tF (D5), tG (D6).
    std::array<int, 7> taps;
    int depth;

    static HallLengths at (float fs);
};

// One half of the Hall's tank: its input high-pass, damping and tone
// low-passes, and three sections of all-passes ending in a delay line:
// A A D, M A D, M A A D (M modulated).
struct HallHalf
{
    OnePoleV2 highpass, damping, tone;
    std::array<DelayingAllpassFilterS, 5> allpasses;
    std::array<ModDelayingAllpassFilterS, 2> modulated;
    std::array<DelayLineS, 3> lines;

    // One trip through the half: r (the other half's output) damped and
    // mixed with the high-passed input, then the three sections, scaled by
    // the decay g after each line and given the input again after the first
    // two. mA and mB are the modulated all-passes' LFO values.
    // V: double for one tank, dsp::Pair for two in its lanes; checked: the
    // lines may be forgetting.
    template <bool checked, class V>
    void run (V& r, V in, double g, float mA, float mB);
    // The same trip as a walk of its stages: over (stage, line) runs
    // stage (r, in, g, mA, mB) on each sample it holds (one, or a run of
    // samples stage after stage); line is the delay line the stage ends on
    // (std::integral_constant 0 .. 2), or -1.
    template <bool checked, class Over>
    [[gnu::always_inline]] void walk (Over over);
    // visit (line) for each all-pass, modulated all-pass and delay line.
    template <class Visit>
    void forEachLine (Visit visit);
};

// The Hall's tank: a loop of two halves built from delaying all-passes,
// delay lines and one-poles, no combs. Each half mixes the other half's last
// output (part direct, part low-passed at 7500 Hz) with the high-passed
// input, runs it through its tone low-pass, all-passes (four modulated by
// 0.3 Hz LFOs) and three delay lines, scaling it by the decay after each line
// and adding the input again after each line but the last. The wet signal
// is four taps on the lines; the wide voicing reads the right output from
// four others. Per sample, in double precision.
//
// Threads: the audio thread owns it all; the decay target and the tone are
// set at a block start, and the smoothed decay follows the target per sample.
class HallTank
{
public:
    static constexpr const char* dspName = "ConcertHallReverb";
    static constexpr ReverbTankTraits traits { .monoRuns = true };

    // Lengths from the rate: re-allocates and clears every line.
    void setSampleRate (float fs);
    // Every history, the LFO phases, the smoothed decay and the loop values.
    void resetBuffer();
    // The same in constant time: the lines forget (the audio thread's clear).
    void forgetBuffer();
    void resetCoeffs();
    // The fixed settings: all-pass feedback, damping and input filters, LFO rate.
    void setFixed();
    void calc();
    // The tone low-passes at 1000 + 6500 p Hz, recomputed.
    void setTone (float p);
    // The decay gain the 20 Hz smoother glides to.
    void setDecay (float g) { decayTarget = g; }
    // The smoothed values on their targets (forceCalcParams): the decay.
    void settle() { decay = decayTarget; }

    // One sample: the mono wet signal, before the wet level.
    double process (double x);
    // One sample of the wide voicing: the left input feeds the first half,
    // the right the second; one tank, two tap sets.
    void processWide (double xL, double xR, double& wL, double& wR);
    // One sample of two independent mono tanks with shared decay and LFOs.
    void processDual (double xL, double xR, double& wL, double& wR);
    // process for n samples: the wet signal of x[i] in w[i].
    void process (const double* x, double* w, int n);

    const HallLengths& getLengths() const { return lengths; }
    float getDecay() const { return decay; }
    float getSmoothing() const { return smoothing; }
    float getToneHz() const { return toneHz; }

private:
    // One trip of the samples through the tank: in1 enters the first half,
    // in2 the second; the second half's output is the next loop value. V is
    // double for one tank (mono and wide), dsp::Pair for dual mono.
    template <bool checked, class V>
    void runTank (V in1, V in2, V& loop);
    // The left tap set on each tank; last is D6's weight.
    template <bool checked, class V>
    V leftTaps (double last) const;
    // process over a run no longer than the loop's last line, stage after
    // stage, for lines that do not forget: the samples' order within each
    // stage is kept, and no stage reads what a later sample of the run
    // writes, so every value is the one process gives.
    void processRun (const double* x, double* w, int n);
    // run (checked) for one sample: reads checked (std::true_type) while a
    // line still forgets, plain once every line has been written round.
    template <class Run>
    void withReads (Run run);
    void setToneFilters();
    // resetBuffer with clearLine (all-pass or delay line) for each line.
    template <class ClearLine>
    void clear (ClearLine clearLine);

    // A1 A2 A3 A4 A5, M1 M2, D1 D2 D3 and A6 .. A10, M3 M4, D4 D5 D6.
    HallHalf first, second;
    WavetableCosOsc lfo1;
    WavetableSineOsc lfo2;
    WavetableCosOsc lfo3;
    WavetableSineOsc lfo4;

    HallLengths lengths = HallLengths::at (44100.0f);
    // The decay's target, its smoothed value and the smoother's coefficient.
    float decayTarget = 0.0f, decay = 0.0f, smoothing = 0.0f;
    float toneHz = 4250.0f, sampleRate = 44100.0f;
    // Each tank's last output, fed back to its first half.
    double loopLeft = 0.0, loopRight = 0.0;
    // Since forgetBuffer, until no line forgets any more.
    bool forgetting = false;
    // The longest run processRun takes (its arrays are on the stack).
    static constexpr int runLength = 64;
};
