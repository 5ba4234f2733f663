#pragma once

#include "dsp/spring/ChirpDelayLine.h"
#include "dsp/spring/ChirpDownSampleFilter.h"
#include "dsp/spring/ChirpHP.h"
#include "dsp/core/ModuleBase.h"

#include <random>
#include <vector>

// A self-contained low-frequency spring chirp: the input is high-passed,
// filtered and reduced in rate by K, dispersed by 2M all-pass sections at the
// reduced rate, restored to the full rate and sent out; the output also runs
// through a delay line with echo and ripple taps whose read position wanders
// with smoothed noise, and returns as feedback.
class ChirpLowDSOld : public ModuleBase
{
public:
    ChirpLowDSOld();

    // K = 2, 4, 8 or 16 by rate band; the delay segments stay until the next
    // setter that recomputes them.
    void setSampleRate (float fs) override;
    // Each of these recomputes the delay segments and clears the delay line.
    void setTD (float seconds);
    void setM (float pairs);
    void setFreq (float fc);
    void setA (float coefficient);
    void setNripple (float spacing);

    void setGripple (float gain) { gRipple = (double) gain; }
    void setGecho (float gain) { gEcho = (double) gain; }
    void setGlf (float gain) { glf = (double) gain; }
    void setRandom (int depthInSamples);
    // Rings that hold a delay of up to seconds at the current rate with the
    // widest jitter: the smallest power of two above it, at least bufferSize.
    // Allocates and clears: message thread, no block running.
    void reserveDelay (float seconds);
    int getRingSize() const { return ringSize; }

    void reset() override { resetBuffer(); }
    void resetBuffer() override;
    void resetCoeffs() override {}
    void calc() override {}
    void process (double& sample) override;
    void process (double& left, double& right) override;

    // Stages at one sample, each as its own process would run it: one or
    // two channels of samples, in place. Their cascades run side by side,
    // so that the processor overlaps the independent chains.
    struct Lane
    {
        ChirpLowDSOld* stage;
        double* samples;
        int channelCount;
    };
    static constexpr int maxLanes = 4;
    static void processTogether (const Lane* lanes, int count);

    // Stages over a block of n samples, each as its own process would run
    // them one by one: the same values. The delay line only reaches back
    // further than a chunk, so a chunk's feedback is known before it runs,
    // and its cascade runs on a wavefront (pair i on run t - i at step t).
    struct BlockLane
    {
        ChirpLowDSOld* stage;
        double* samples[2];
        int channelCount;
    };
    static void processBlockTogether (const BlockLane* lanes, int count, int n);
    static constexpr int maxChunk = 256;
    // The block form's AVX code where the processor has it (the same values);
    // tests turn it off to compare.
    static void allowWideVectors (bool allowed);
    // The longest chunk whose feedback the line already holds: the shortest
    // distance behind the write that it reads or writes (0: none).
    int chunkLimit() const;
    // The rate reduction where another's stands, so that stages run together
    // keep their cascades on the same samples (after a clear of one alone).
    void matchPhase (const ChirpLowDSOld& other) { phase = other.phase; }

    int getK() const { return k; }
    int getL() const { return total; }
    int getL1() const { return segment1; }
    int getL2() const { return segment2; }
    int getL3() const { return segment3; }
    int getRandom() const { return depth; }

    static constexpr int maxPairs = 55;
    static constexpr int maxDepth = 1000;
    static constexpr int bufferSize = ChirpDelayLine::bufferSize;

private:
    struct Channel
    {
        double nodes[2 * maxPairs][2] = {};
        double feedback = 0.0;
        double smoothedNoise = 0.0;
    };

    // One channel's cascade at one sample: v in, the result out.
    struct Chain
    {
        double (*nodes)[2];
        double a;
        int pairs, cur, prev;
        double v;
    };

    void updateSegments();
    static void disperse (Chain* chains, int count);
    // n runs of one channel's cascade, v in place; latest is the slot that
    // holds each node's newest value.
    static void disperseBlock (double (*nodes)[2], int pairs, double a, int latest, double* v, int n);
    static void runChunk (const BlockLane* lanes, int count, int start, int n);
    // One of the rate filters of every lane's channels over samples start ..
    // start + n - 1, in place.
    static void filterLanes (const BlockLane* lanes, int count, int start, int n,
                             ChirpDownSampleFilterOld ChirpLowDSOld::*filter);
    Chain chainOf (int channel, double v);
    double readDelay (const double* buffer, Channel& ch, int position);
    // Input and filters, in place, with each channel's feedback; whether the
    // cascade runs at this sample.
    bool enter (double* samples, int channelCount, const double* feedback);
    // The cascade's results y (zeros when it did not run) out through the
    // restoring filter and the delay line.
    void leave (double* samples, int channelCount, double* y, bool ran);

    int pairs = 50;
    double a = 0.6;
    float kf = 5.0f;
    int current = 0;
    ChirpDownSampleFilterOld reduceFilter, restoreFilter;
    int phase = 0;
    int k = 4;
    int phaseMask = 3;
    float td = 0.056f;
    int total = 0, segment1 = 0, segment2 = 0, segment3 = 0;
    float nRipple = 0.5f;
    double gRipple = 0.1, gEcho = 0.1;
    int depth = 4;
    double glf = -0.64;
    std::vector<double> buffers[2];
    int ringSize = bufferSize, ringMask = bufferSize - 1;
    int writePosition = 0;
    double smoothing = 0.93;
    ChirpHP highPass;
    Channel channels[2];
    std::minstd_rand random { 5778 };

    // A chunk's feedback per sample, the cascade's runs, and which samples ran.
    double chunkFeedback[2][maxChunk];
    double chunkRuns[2][maxChunk / 2 + 1];
    bool chunkRan[maxChunk];
};
