#pragma once

#include "dsp/delay/DelayLineS.h"
#include "dsp/filters/FixedFilter.h"
#include "dsp/filters/OnePole.h"
#include "dsp/spring/ChirpFractionalDelay.h"
#include "dsp/spring/ChirpHighDS.h"
#include "modules/fx/reverb/ReverbRingControls.h"
#include "modules/fx/reverb/ReverbTankTraits.h"

#include <array>
#include <type_traits>

// The Plate's lengths at a rate: every all-pass, delay line and tap scaled
// from the design rate of 46 000 Hz and moved up to a prime (taps of 0 stay
// 0); the modulation depth scaled only.
struct PlateLengths
{
    std::array<int, 4> diffusers, modulated;
    // Tank all-passes 1 .. 8: branch i runs i and i + 4.
    std::array<int, 8> allpasses;
    std::array<int, 4> lines;
    // T1 .. T4 (left), T5 .. T8 (right), one per line in order.
    std::array<int, 8> taps;
    int depth;

    static PlateLengths at (float fs);
};

// How the chirp's band runs below the full rate: on one sample in mask + 1,
// scaled by factor.
struct PlateRateReduction
{
    int factor, mask;

    static PlateRateReduction at (float fs);
};

// The Plate's tank: the input split at 10 kHz, the low band through a
// 100-section all-pass chirp at a reduced rate (low frequencies arrive
// later), the high band delayed by the chirp's group delay at 10 kHz so the
// two meet again; the sum high-passed at 50 Hz, diffused by four all-passes
// and injected into each of a ring of four branches: modulated all-pass, two
// all-passes, a 1 kHz damping low-pass blended with the undamped signal by
// the smoothed tone, and a delay line; the decay scales the signal between
// branches and around the ring. The wet signal is four taps, one per line;
// the wide voicing reads four others for the right. Per sample, in double
// precision.
//
// Threads: the audio thread owns it all; the decay and the tone target are
// set at a block start, and the smoothed tone follows its target per sample.
class PlateTank : public ReverbRingControls
{
public:
    static constexpr const char* dspName = "PlateReverb3";

    // Lengths and the rate reduction from the rate: re-allocates and clears
    // every line.
    void setSampleRate (float fs);
    void resetBuffer();
    // The same in constant time for the lines, which forget (the audio
    // thread's clear).
    void forgetBuffer();
    void resetCoeffs();
    // The fixed settings: feedback, filter corners, LFO rates, the chirp and
    // the high band's alignment.
    void setFixed();
    void calc();

    double process (double x);
    // One sample of the wide voicing: the sum of the inputs into one tank,
    // two tap sets.
    void processWide (double xL, double xR, double& wL, double& wR);
    // One sample of two independent mono tanks with shared tone, LFOs and
    // rate-reduction counter.
    void processDual (double xL, double xR, double& wL, double& wR);

    // The input's low band through the chirp a block ahead (at most
    // inputBlock samples; right null for mono, else the wide voicing's sum or
    // dual's two): the chirp runs as one block, and the next n samples of
    // process, processWide or processDual read it in turn. The same values.
    static constexpr int inputBlock = 256;
    void takeInputs (const float* left, const float* right, int n, bool dual);
    static constexpr ReverbTankTraits traits { .inputBlock = inputBlock };

    const PlateLengths& getLengths() const { return lengths; }
    const PlateRateReduction& getRateReduction() const { return reduction; }
    const ChirpFractionalDelay& getAlignment() const { return alignment; }

private:
    // The chirped low band plus the aligned high band, high-passed and
    // diffused: one tank's input (double) or two tanks' (dsp::Pair).
    // checked: the lines may be forgetting (ReverbSteps::withReads).
    template <class V>
    bool lowBandBeforeChirp (V& a);
    template <class V>
    void takeBlock (const V* x, int n, std::array<V, inputBlock>& into);
    template <bool checked>
    double input (double x);
    template <bool checked>
    dsp::Pair input (dsp::Pair x);
    template <bool checked, class V>
    V diffused (V s);
    template <bool checked, class V>
    void runRing (const Step& step, V s, V& loop);
    template <bool checked, class V>
    V leftTaps() const;
    template <bool checked>
    double processOn (double x);
    template <class ClearLine>
    void clear (ClearLine clearLine);
    // visit (line) for each all-pass, modulated all-pass and delay line.
    template <class Visit>
    void forEachLine (Visit visit);
    template <class Run>
    void withReads (Run run);

    OnePoleV2 highpass;
    std::array<DelayingAllpassFilterS, 4> diffusers;
    std::array<ModDelayingAllpassFilterS, 4> modulated;
    std::array<DelayingAllpassFilterS, 8> allpasses;
    std::array<DelayLineS, 4> lines;
    std::array<OnePoleV2, 4> damping;
    ChirpHighDS chirp;
    CrossHigh10k high1, high2;
    CrossLow10k low1, low2;
    ChirpFractionalDelay alignment;

    PlateLengths lengths = PlateLengths::at (46000.0f);
    PlateRateReduction reduction = PlateRateReduction::at (44100.0f);
    // Which sample of mask + 1 the chirp runs on; one for both channels.
    int counter = 0;
    // The low band taken ahead, and how much of it is read.
    std::array<double, inputBlock> fed {};
    std::array<dsp::Pair, inputBlock> fedPairs {};
    int fedAt = 0, fedCount = 0;
    float sampleRate = 44100.0f;
    double loopLeft = 0.0, loopRight = 0.0;
    // Since forgetBuffer, until no line forgets any more.
    bool forgetting = false;
};
