#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/core/FastTrig.h"
#include "dsp/fft/RealFFT.h"

#include <cmath>
#include <cstring>
#include <vector>

// The frame machinery that both phase-vocoder pitch shifters share: each
// frame's bins are re-phased so that their phase advance is scaled by the
// pitch ratio, and the resynthesised frame is resampled to 1/ratio of its
// length before overlap-add, which keeps the duration and moves the pitch.
namespace PhaseVocoder
{
// Hann window with denominator n - 1 (single precision); returns its sum.
float makeHannWindow (float* window, int n);

// Output gain: unity-ish at ratio 1, +0.6 per octave up, -0.6 per octave down.
float outputGain (float ratio, int frameSize, float windowSum, float overlap);

// Principal value of a phase, in [-pi, pi).
float wrapPhase (float phase);

// A frame's new synthesis phases for bins 1 .. m - 1: each bin's measured
// phase advance over the last hop (its deviation from k omega, wrapped),
// scaled by the ratio and added to its last synthesis phase, wrapped. The
// same numbers as wrapPhase gives bin by bin, several bins at a time.
void newSynthesisPhases (int m, float omega, float ratio, const float* phases, const float* analysisPhases,
                         const float* synthesisPhases, float* newPhases);

// A bin from its magnitude and phase: re = m cos (phase), negated im = -m sin
// (phase), by the fast sine and cosine (the phase in [-pi, pi]; any other is
// held to it, so the bin stays finite). A frame's bins are made the same way
// several at a time.
inline void bin (float magnitude, float phase, float& re, float& negatedIm)
{
    float sine, cosine;
    dsp::fastTrig::sinCos (phase, sine, cosine);
    re = magnitude * cosine;
    negatedIm = -magnitude * sine;
}

// Whether a frame's bin loops may take their AVX versions where the
// processor has AVX (on unless a test turns it off to compare the two: they
// give the same bits).
void allowWideVectors (bool allowed);

// One channel's running state. Arrays are owned by the shifter.
struct Channel
{
    float* inputQueue = nullptr;
    float* outputQueue = nullptr;
    float* accumulator = nullptr;
    float* analysisPhases = nullptr;
    float* synthesisPhases = nullptr;
    // One past the last accumulator entry that may be non-zero.
    int accumulatorExtent = 0;
};

// The analysis of one windowed frame: its samples, and its spectrum's
// magnitudes and phases by bin (bins 0 and M as they came). A frame step whose
// windowed frame is the same, bit for bit, reuses it: the transform and the
// arctangents are much of a step's cost, and shifters over one input often
// analyse the same frame at the same sample.
struct Analysis
{
    explicit Analysis (int frameCapacity);

    // Whether frame[0 .. n) holds what was analysed last.
    bool holds (const float* frame, int n) const;

    std::vector<float> samples, magnitude, phase;
    int size = 0;
};

// The current frame configuration and the scratch arrays of one shifter.
struct Frame
{
    RealFFT<float>* fft = nullptr;
    const float* window = nullptr;
    float windowSum = 1.0f;
    int size = 0;        // N
    int half = 0;        // M = N/2
    int hop = 0;         // R
    int queueStart = 0;  // N - R
    float omega = 0.0f;  // expected phase advance of bin 1 over one hop
    float gain = 0.0f;   // G
    bool rotate = false;
    int accumulatorCapacity = 0;

    float* frame = nullptr;     // N
    float* spectrum = nullptr;  // N
    float* resynthesis = nullptr; // N + 1

    // Analysis, re-phasing, synthesis, resampling and overlap-add of one
    // frame of the channel's input queue; writes R samples to its output queue.
    // The analysis is reused when it holds this frame, and rewritten otherwise.
    void shift (float* inputQueue, float* outputQueue, float* accumulator, int& accumulatorExtent,
                float* analysisPhases, float* synthesisPhases, float ratio, Analysis& analysis);
};

// Per-sample queueing for one or two channels at one queue position: each
// sample is stored and replaced by the sample due out; when a hop is complete
// the frame step runs for every channel (shiftChannel (c)) and the input
// queues move down by one hop. A non-finite input is taken as silence.
template <typename ShiftChannel>
inline void processSamples (const Frame& frame, int& position, Channel* channels, double* samples,
                            int channelCount, ShiftChannel&& shiftChannel)
{
    for (int c = 0; c < channelCount; ++c)
    {
        const double x = std::isfinite (samples[c]) ? samples[c] : 0.0;
        channels[c].inputQueue[position] = (float) x;
        samples[c] = dsp::denormalGuard ((double) channels[c].outputQueue[position - frame.queueStart]);
    }

    if (++position < frame.size)
        return;

    position = frame.queueStart;
    for (int c = 0; c < channelCount; ++c)
        shiftChannel (c);
    for (int c = 0; c < channelCount; ++c)
        std::memmove (channels[c].inputQueue, channels[c].inputQueue + frame.hop,
                      sizeof (float) * (size_t) (frame.size - frame.hop));
}
} // namespace PhaseVocoder
