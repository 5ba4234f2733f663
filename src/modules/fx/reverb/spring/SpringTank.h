#pragma once

#include "dsp/core/StereoPair.h"
#include "dsp/core/ValueGlide.h"
#include "dsp/filters/BiquadFilter.h"
#include "dsp/filters/FixedFilter.h"
#include "dsp/filters/OnePole.h"
#include "dsp/modulation/WavetableOsc.h"
#include "dsp/spring/ChirpDelayLine.h"
#include "dsp/spring/ChirpDownSampleFilter.h"
#include "dsp/spring/ChirpEq.h"
#include "dsp/spring/ChirpFractionalDelay.h"
#include "dsp/spring/ChirpHighDS.h"
#include "modules/fx/reverb/ReverbTankTraits.h"

#include <array>
#include <vector>

// The spring tank's output low-pass: the rate filters' 4.2 kHz design, one
// set per rate band.
using SpringLowpassFilter = ChirpDownSampleFilter;

// The settings that follow from the rate band alone.
struct SpringBand
{
    int lowStretch, highStretch, highMask;
    bool oversample48k;
    // Random depths of the low lines of spring 1 and 2 (the high lines take
    // half), and the LFO depths of spring 1's and spring 2's lines.
    float random1, random2, depth1, depth2;

    static SpringBand at (float fs);
};

// The lengths one spring's set-up gives: the loop lines' totals and
// segments, the taps and the high align delay.
struct SpringLengths
{
    int tapLow, tapHigh, wideTapLow, wideTapHigh;
};

// The random-modulation source every spring tank reads: 65 536 values in
// [0, 1) from a generator seeded 5778, drawn once per process, then the four
// lines' start indices (the next four draws).
struct SpringNoise
{
    static constexpr int size = ChirpDelayLine::noiseTableSize;
    std::vector<float> table;
    std::array<int, 4> starts;

    static const SpringNoise& shared();
};

// The Spring's tank: two springs, each a low branch (a 100-section all-pass
// chirp at a reduced rate around a modulated line with echo and ripple
// taps, a tone shelf on its return) and a high branch (a chirp at half,
// quarter or eighth rate beside the un-chirped top band, around its own
// line). The low branches' sum, equalised and band-limited to 4.2 kHz, is
// the wet signal; the high branches add 0.001 and feed 0.05 into the low
// inputs. The wide voicing reads two longer taps and flips two loop signs
// between the channels. From 46 kHz to below 68 kHz the low chirps run at
// twice the rate. In double precision; mono per sample, stereo slices in
// chunks (takeInputs).
//
// Threads: the audio thread owns it all; feedback and tone are set at a
// block start, a new feedback gliding there per sample (ValueGlide), so a
// shorter Reverb shortens the tail without a step. setSampleRate and
// setFixed run while no block runs.
class SpringTank
{
public:
    static constexpr const char* dspName = "SpringReverb";
    // The Reverb value's own law.
    static float decayLaw (float p);

    SpringTank();

    void setSampleRate (float fs);
    // Clears what a read can reach after the restart: quick enough for the
    // audio thread, so the frame's forgetting clear is the same one.
    void resetBuffer();
    void forgetBuffer() { resetBuffer(); }
    void resetCoeffs();
    // The whole set-up for the rate: lengths, taps, depths, corners; every
    // ring cleared.
    void setFixed();
    void calc();
    void setTone (float p);
    void setDecay (float g) { feedback.glideTo ((double) g); }
    // The feedback on its target (forceCalcParams).
    void settle() { feedback.jumpTo (feedback.target()); }

    double process (double x);
    void processWide (double xL, double xR, double& wL, double& wR);
    void processDual (double xL, double xR, double& wL, double& wR);

    // Stereo slices are worked out ahead, the same samples: takeInputs runs
    // a slice in chunks no longer than the loop lines' shortest reach, so
    // each chunk's chirp inputs are known before their outputs are needed
    // and the chirps run over a chunk at once; processWide and processDual
    // then hand out the slice's wet samples. Mono runs per sample.
    static constexpr int inputBlock = 256;
    void takeInputs (const float* left, const float* right, int n, bool dual);
    // Its own decay law, a StereoOn change keeps the tail, and the inputs a
    // slice ahead.
    static constexpr ReverbTankTraits traits { .decayLaw = true, .keepsTailOnStereoChange = true,
                                               .inputBlock = inputBlock };
    // The longest chunk the set-up allows (0: per sample only).
    int chunkLimit() const;

    const SpringBand& getBand() const { return band; }
    SpringLengths getLengths (int spring) const { return spring == 0 ? lengths1 : lengths2; }
    const ChirpDelayLine& lowLine (int spring) const { return spring == 0 ? lowLine1 : lowLine2; }
    const ChirpDelayLine& highLine (int spring) const { return spring == 0 ? highLine1 : highLine2; }
    const ChirpFractionalDelay& highAlign (int spring) const { return spring == 0 ? highAlign1 : highAlign2; }
    int historySize() const { return (int) historyL.size(); }
    int historyWritePosition() const { return historyWrite; }
    // Where the feedback stands.
    double getFeedback() const { return feedback.value(); }
    float getToneAmount() const { return toneAmount; }
    float getShelfGainDb() const { return -6.0f * (1.0f - toneAmount); }

    // Bytes held per instance, for the memory figure.
    size_t bytesHeld() const;

private:
    template <bool oversampled>
    void process2 (double xL, double xR, double& wL, double& wR, bool wide);
    template <bool oversampled>
    double process1 (double x);
    // The low chirp section on spring 1's pair and spring 2's pair.
    template <bool oversampled>
    void lowChirps (double& a1, double& b1, double& a2, double& b2, bool mono);
    void runLowChirps (double& a1, double& b1, double& a2, double& b2, bool mono);
    // The chirped part of the high branches, as the split and mask say.
    void highChirps (double& a1, double& b1, double& a2, double& b2, bool mono);
    // The un-chirped top band of both springs' pairs, aligned with the chirp.
    void highTopBand (double& h1L, double& h1R, double& h2L, double& h2R);
    double histL (int n) const { return historyL[(size_t) ((historyWrite - n) & historyMask)]; }
    double histR (int n) const { return historyR[(size_t) ((historyWrite - n) & historyMask)]; }
    // One spring's lines and align delay; modulation is the most its reads
    // wander past the total.
    void setL (ChirpDelayLine& low, ChirpDelayLine& high, ChirpFractionalDelay& align, float time, float a,
               float alignA, float modulation);
    SpringLengths taps (const ChirpDelayLine& low, const ChirpDelayLine& high) const;
    int longestHistoryRead() const;
    template <bool oversampled>
    void processChunk (const float* left, const float* right, int n, bool wide, double* outL, double* outR);

    // One chunk's values between its passes.
    struct Chunk
    {
        std::array<float, inputBlock> m1, m2;
        // The feedback of each sample while it glides.
        std::array<double, inputBlock> feedback;
        // Per sample: the low inputs' history taps, the high band after its
        // align delay (spring 1 L, spring 2 L, spring 1 R, spring 2 R), the
        // high sums' left and right totals.
        std::array<std::array<double, 4>, inputBlock> lowTaps, highBand;
        std::array<double, inputBlock> highL, highR;
        // The chirps' samples gathered (spring 1 and 2, both channels) and
        // where they came from; the low chirps run on half-samples in the
        // 48 kHz path.
        std::array<dsp::Pair, inputBlock> high1, high2;
        std::array<dsp::Pair, 2 * inputBlock> low1, low2;
        std::array<int, inputBlock> highAt;
        std::array<int, 2 * inputBlock> lowAt;
    };
    Chunk chunk;
    std::array<double, inputBlock> fedL {}, fedR {};
    int fedAt = 0, fedCount = 0;

    ChirpLowDS lowChirp1, lowChirp2;
    ChirpHighDS highChirp1, highChirp2;
    ChirpFractionalDelay highAlign1, highAlign2;
    WavetableSineOsc wobbleSine;
    WavetableCosOsc wobbleCos;
    ChirpDelayLine lowLine1, lowLine2, highLine1, highLine2;
    std::array<CrossHigh10k, 4> splitHigh;
    std::array<CrossLow10k, 4> splitLow;
    std::array<double, 8> lineOut {};
    int lowPhase = 0, highPhase = 0;
    std::array<double, 4> highSum {};
    std::vector<double> historyL, historyR;
    int historyWrite = 0, historyMask = 0;
    BiquadFilter toneShelf1, toneShelf2;
    OnePole inputHighPass, lowHighPass1, lowHighPass2, highHighPass1, highHighPass2;
    ChirpEq chirpEq;
    SpringLowpassFilter outputLowpass;
    ChirpDownSampleFilter decimateIn1, decimateIn2, decimateOut1, decimateOut2;
    // 0-3 at the rate, 4-7 at twice the rate: the 48 kHz path only.
    std::array<LP4k2_6P, 8> resampleFilters;

    SpringBand band = SpringBand::at (44100.0f);
    SpringLengths lengths1 {}, lengths2 {};
    float sampleRate = 44100.0f;
    ValueGlide<double> feedback;
    float toneAmount = 0.0f;
};
