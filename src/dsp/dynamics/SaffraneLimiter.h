#pragma once

#include "dsp/core/StereoPair.h"

#include <array>
#include <atomic>

// Stereo look-ahead peak limiter for the end of the audio road: delays both
// channels by the look-ahead, follows the larger peak of the two and scales
// both by one gain so that the output stays at or below -0.1 dBFS. Switching
// on and off cross-fades over 25 ms between the limited signal and the
// undelayed input.
//
// Threads: setSampleRate, reset and forceCalcParams are for prepare time, when
// no block is being processed. setOnOff and calc may come from a parameter
// thread at any time: they only post the request, which the audio thread takes
// up at the start of its next process call.
class SaffraneLimiter
{
public:
    SaffraneLimiter();

    void setSampleRate (float fs);
    void reset();
    // The look-ahead minus one sample: the delay of the limited signal.
    int getLatency() const;

    // On above 0.5. Takes effect with calc (fade) or forceCalcParams (at once).
    void setOnOff (float value);
    void calc();
    void calcOnOff();
    void forceCalcParams();

    void process (float* left, float* right, int n);

private:
    static constexpr int ringSize = 128;
    static constexpr int ringMask = ringSize - 1;

    void updateCoefficients();
    void clearRings();
    void applyOnOff();
    void processChunk (float* left, float* right, int n);

    float sampleRate = 44100.0f;
    bool active = false;
    // The input, left and right side by side.
    std::array<dsp::Pair, ringSize> input {};
    std::array<double, ringSize> envelopeRing {};
    int writeIndex = 0;
    // The window maximum of the required levels without a search: the stream
    // is cut into blocks of `lookahead` samples; the window ending at block
    // position j is the current block's maximum so far and the previous
    // block's maximum from position j + 1 on (its suffix maxima, taken when
    // it ended). No branch depends on the signal.
    std::array<double, ringSize> blockRequired {};
    std::array<double, ringSize + 1> previousSuffixMax {};
    double blockMax = 0.0;
    int blockPosition = 0;
    // Running sum of the newest `lookahead` envelope values, summed afresh
    // at the end of each block so that rounding never accumulates.
    double envelopeSum = 0.0;
    std::atomic<int> lookahead { 22 };
    double ceiling = 1.0;
    double attack = 0.0;
    double release = 0.0;
    double oneMinusAttack = 1.0;
    double oneMinusRelease = 1.0;
    double envelope = 0.0;
    double averageFactor = 0.0;
    int switchLength = 220;
    double switchLengthValue = 220.0;
    double switchGain = 0.0;
    double target = 0.0;
    double switchStep = 0.0;
    bool switching = false;
    int switchCounter = 0;
    bool firstCalc = true;

    // Hand-over from the parameter thread.
    std::atomic<bool> requestedOn { false };
    std::atomic<bool> onOffPending { false };
};
