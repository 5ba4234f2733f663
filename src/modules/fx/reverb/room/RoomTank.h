#pragma once

#include "dsp/delay/DelayLineS.h"
#include "dsp/filters/OnePole.h"
#include "modules/fx/reverb/ReverbRingControls.h"
#include "modules/fx/reverb/ReverbTankTraits.h"

#include <array>

// The Room's lengths at a rate: every all-pass, delay line and tap scaled
// from the design rate of 44 100 Hz and moved up to a prime; the modulation
// depth scaled only.
struct RoomLengths
{
    // AL1 .. AL4, AR1 .. AR4; M1 .. M4; F1 .. F4; S1 .. S4.
    std::array<int, 4> left, right, modulated, fixed, stages;
    // IL and IR.
    int inputLine;
    // a1 .. a4 on IL, b1 .. b4 on S1 .. S4 (left); c1 .. c4 on IR, d1 .. d4
    // on S1 .. S4 (right).
    std::array<int, 4> a, b, c, d;
    int depth;

    static RoomLengths at (float fs);
};

// The Room's tank: the input band-limited (100 Hz high-pass, 6 kHz low-pass)
// and diffused by four all-passes, a line holding it after the first two,
// then injected into each of a ring of four stages: modulated all-pass, fixed
// all-pass, a 40 Hz - 1 kHz band blended with the unfiltered signal by the
// smoothed tone, and a delay line; the decay scales the signal between
// stages and around the ring. The wet signal is eight taps, four on the
// input line and one on each stage line; the wide voicing diffuses a second
// copy of the input (the right diffuser and line, fed to stages 2 and 4) and
// reads eight other taps for the right. Per sample, in double precision.
//
// Threads: the audio thread owns it all; the decay and the tone target are
// set at a block start, and the smoothed tone follows its target per sample.
class RoomTank : public ReverbRingControls
{
public:
    static constexpr const char* dspName = "RoomReverb";
    static constexpr ReverbTankTraits traits {};

    // Lengths from the rate: re-allocates and clears every line.
    void setSampleRate (float fs);
    // Every history, the LFO phases, the smoothed tone and the loop values.
    void resetBuffer();
    // The same in constant time: the lines forget (the audio thread's clear).
    void forgetBuffer();
    void resetCoeffs();
    // The fixed settings: all-pass feedback, filter corners, LFO rates.
    void setFixed();
    void calc();

    double process (double x);
    // One sample of the wide voicing: the sum of the inputs, diffused twice,
    // into one tank; two tap sets.
    void processWide (double xL, double xR, double& wL, double& wR);
    // One sample of two independent mono tanks with shared tone and LFOs.
    void processDual (double xL, double xR, double& wL, double& wR);

    const RoomLengths& getLengths() const { return lengths; }

private:

    // checked: the lines may be forgetting (ReverbSteps::withReads).
    // The band-limited input diffused by AL1 .. AL4 (AR1 .. AR4), IL (IR)
    // written after the second.
    template <bool checked, class V>
    V diffuse (std::array<DelayingAllpassFilterS, 4>& diffusers, DelayLineS& inputLine, V x);
    // The ring: in1 before stages 1 and 3, in2 before stages 2 and 4.
    template <bool checked, class V>
    void runRing (const Step& step, V in1, V in2, V& loop);
    template <bool checked, class V>
    V leftTaps() const;
    template <class ClearLine>
    void clear (ClearLine clearLine);
    // visit (line) for the lines every voicing runs, and for those only the
    // wide voicing runs (AR1 .. AR4, IR).
    template <class Visit>
    void forEachSharedLine (Visit visit);
    template <class Visit>
    void forEachWideLine (Visit visit);
    template <class Run>
    void withSharedReads (Run run);

    OnePoleV2 inputHighpass, inputLowpass;
    std::array<DelayingAllpassFilterS, 4> leftDiffusers, rightDiffusers;
    std::array<ModDelayingAllpassFilterS, 4> modulated;
    std::array<DelayingAllpassFilterS, 4> fixed;
    DelayLineS leftInput, rightInput;
    std::array<DelayLineS, 4> stages;
    std::array<OnePoleV2, 4> toneLow, toneHigh;

    RoomLengths lengths = RoomLengths::at (44100.0f);
    float sampleRate = 44100.0f;
    // Each tank's last stage output, fed back to its first stage.
    double loopLeft = 0.0, loopRight = 0.0;
    // Since forgetBuffer, until those lines forget no more.
    bool sharedForgetting = false, wideForgetting = false;
};
