#pragma once

#include "dsp/core/ModuleBase.h"

#include <vector>

// The spring's delay line: echo and ripple taps fed back inside the buffer,
// and a read position that wanders slowly with smoothed noise from a table
// the owner shares between its lines.
class ChirpDelayLine : public ModuleBase
{
public:
    ChirpDelayLine();

    // Total delay L (0 .. capacity - 384) and stretch factor k: the echo segment is
    // about L / 5, the ripple segment 2 k Nripple, the rest the third, each
    // moved up to a prime. Uses Nripple: set it first. Keeps the buffer.
    void setL (int totalDelay, float k);
    int getL() const { return total; }
    int getL1() const { return segment1; }
    int getL2() const { return segment2; }
    int getL3() const { return segment3; }

    void setRandom (float depthInSamples) { depth = depthInSamples; }
    void setNripple (float spacing) { nRipple = spacing; }
    void setGripple (float gain) { gRipple = (double) gain; }
    void setGecho (float gain) { gEcho = (double) gain; }
    void setDelayDepth (float externalDepth) { modDepth = externalDepth; }

    // The shared table of noiseTableSize values in 0 .. 1 (not owned; null
    // means no wandering) and this line's start in it (kept in range).
    void setNoiseTable (const float* table, int startPosition);

    void resetBuffer() override;
    // resetBuffer for the audio thread: clears only the slots a read or a
    // tap can reach after the restart, the newest reach() behind position 0.
    void resetReach();
    // The longest read and its interpolation neighbour: total plus random and
    // LFO depth, plus 2.
    int reach() const;
    void resetCoeffs() override;
    void process (double& sample) override { process (sample, 0.0f); }
    void process (double& sample, float mod);
    void process (double& left, double& right) override { process (left, right, 0.0f); }
    void process (double& left, double& right, float mod);

    // process (left, right, mod) in two halves, for an owner that knows a
    // run's reads before its writes: readAhead does the taps and the read at
    // the write position and moves it on; writeBehind (back, ...) then stores
    // the sample of back positions ago. The same values as process for runs
    // of at most aheadLimit() samples (0: none), each run's reads before its
    // writes.
    void readAhead (double& left, double& right, float mod);
    void writeBehind (int back, double left, double right);
    int aheadLimit() const;

    // The smallest prime not below n, for n of 4 or more; smaller n unchanged.
    static int nextPrime (int n);

    // Writes x at position p of a bufferSize ring, then feeds the echo tap
    // (L3 back into L3 + L1 back) and the ripple tap (L3 + L1 back, just
    // updated, into L3 + L1 + L2 back). A ring of another power-of-two size
    // gives its mask.
    static void writeWithTaps (double* buffer, int p, double x, int l1, int l2, int l3, double echoGain,
                               double rippleGain, int ringMask = bufferSize - 1);
    // writeWithTaps without the write of x: its taps only.
    static void feedTaps (double* buffer, int p, int l1, int l2, int l3, double echoGain, double rippleGain,
                          int ringMask = bufferSize - 1);

    // The ring's length, a power of two (bufferSize until set); clears it.
    // Allocates: not on the audio thread.
    void setCapacity (int powerOfTwo);
    int getCapacity() const { return mask + 1; }

    static constexpr int bufferSize = 16384;
    static constexpr int noiseTableSize = 65536;

private:
    float readDelay (float mod);
    double read (const double* buffer, int whole, double fraction) const;

    int total = 0;
    int segment1 = 0, segment2 = 0, segment3 = 0;
    float nRipple = 0.5f;
    double gRipple = 0.1;
    double gEcho = 0.1;
    float depth = 4.0f;
    std::vector<double> buffers[2];
    int writePosition = 0;
    int mask = bufferSize - 1;
    double smoothedNoise = 0.0;
    double smoothing = 0.93;
    const float* noiseTable = nullptr;
    int noiseStart = 0;
    int noisePosition = 0;
    float modDepth = 0.0f;
};
