/*
 * Sets up and drives a phase vocoder pitch shifter for one or two channels. setSampleRate picks
 * the frame length, sizes the buffers, fills frame and channels with raw pointers into them and
 * then resets; process hands samples to PhaseVocoder::processSamples with a callback that runs
 * doShifting for a channel. Both channels share one position and the frame's work buffers, while
 * queues, accumulator and phases are kept per channel.
 */
#include "dsp/pitch/PVPitchShifter2.h"

#include <algorithm>
#include <cmath>

namespace
{
// The largest power of two not above size, held to 16..4096: 1000 gives 512, 10 gives 16.
int powerOfTwoFrame (int size)
{
    int frame = 16;
    while (frame * 2 <= size && frame < 4096)
        frame *= 2;
    return frame;
}
} // namespace

// An overlap below 1 or NaN fails the comparison and becomes 1, so the hop is never longer than
// the frame.
PVPitchShifter2::PVPitchShifter2 (int baseSize, float overlapFactor, bool rotateFrames)
    : baseFrameSize (powerOfTwoFrame (baseSize)),
      overlap (overlapFactor >= 1.0f ? overlapFactor : 1.0f),
      rotate (rotateFrames)
{
    setSampleRate (sampleRate);
}

void PVPitchShifter2::setSampleRate (float fs)
{
    ModuleBase::setSampleRate (fs);

    // The frame grows with the rate to span about the same time: a base of 1024 stays 1024 at 48
    // kHz and becomes 2048 at 96 kHz and 4096 at 192 kHz.
    const int n = fs <= 68100.0f ? baseFrameSize : (fs <= 136200.0f ? 2 * baseFrameSize : 4 * baseFrameSize);
    const auto queueSize = (size_t) (5 * n);
    const auto bins = (size_t) (n / 2 + 1);

    // A rate change that keeps n, such as 44.1 to 48 kHz, reuses the buffers.
    if (fft == nullptr || fft->getLength() != n)
    {
        fft = std::make_unique<RealFFT<float>> (n);
        for (int c = 0; c < 2; ++c)
        {
            inputQueue[c].assign (queueSize, 0.0f);
            outputQueue[c].assign (queueSize, 0.0f);
            accumulator[c].assign (queueSize, 0.0f);
            analysisPhases[c].assign (bins, 0.0f);
            synthesisPhases[c].assign (bins, 0.0f);
        }
        frameBuffer.assign ((size_t) n, 0.0f);
        window.assign ((size_t) n, 0.0f);
        resynthesis.assign ((size_t) n + 1, 0.0f);
        spectrum.assign ((size_t) n, 0.0f);
        frameAnalysis = std::make_unique<PhaseVocoder::Analysis> (n);
    }

    // Reassigning the vectors above can move their storage, so the pointers here and in channels
    // are taken afresh.
    frame.fft = fft.get();
    frame.window = window.data();
    frame.windowSum = PhaseVocoder::makeHannWindow (window.data(), n);
    frame.size = n;
    frame.half = n / 2;
    frame.hop = std::max (1, (int) std::floor ((float) n / overlap));
    // The phase in radians that bin 1 advances in one hop: n = 1024 with overlap 4 gives a hop of
    // 256 and pi / 2.
    frame.omega = (float) (frame.hop * 6.283185307179586 / n);
    frame.queueStart = n - frame.hop;
    frame.rotate = rotate;
    frame.accumulatorCapacity = (int) queueSize;
    frame.frame = frameBuffer.data();
    frame.spectrum = spectrum.data();
    frame.resynthesis = resynthesis.data();

    // The lowest ratio at which floor (n / ratio) + hop still fits the accumulator's 5n: with n =
    // 1024 and hop 256 it is 1024 / 4864, about 0.21. The loop nudges it up where float rounding
    // would overshoot.
    minRatio = (float) n / (float) (5 * n - frame.hop);
    while ((int) std::floor ((float) n / minRatio) + frame.hop > 5 * n)
        minRatio = std::nextafter (minRatio, 1.0f);

    // Needs minRatio from above, since usableRatio clamps to it.
    frame.gain = PhaseVocoder::outputGain (usableRatio(), n, frame.windowSum, overlap);

    for (int c = 0; c < 2; ++c)
        channels[c] = { inputQueue[c].data(), outputQueue[c].data(), accumulator[c].data(),
                        analysisPhases[c].data(), synthesisPhases[c].data(), 0 };
    resetBuffer();
}

void PVPitchShifter2::resetBuffer()
{
    for (int c = 0; c < 2; ++c)
    {
        for (auto* v : { &inputQueue[c], &outputQueue[c], &accumulator[c], &analysisPhases[c], &synthesisPhases[c] })
            std::fill (v->begin(), v->end(), 0.0f);
        channels[c].accumulatorExtent = 0;
    }
    for (auto* v : { &frameBuffer, &resynthesis, &spectrum })
        std::fill (v->begin(), v->end(), 0.0f);
    // Taken from frame, so setSampleRate resets only after filling it in.
    position = frame.queueStart;
}

float PVPitchShifter2::usableRatio() const
{
    // std::clamp would let NaN through, as its comparisons are false.
    if (std::isnan (pitchRatio))
        return 1.0f;
    return std::clamp (pitchRatio, minRatio, maxRatio);
}

void PVPitchShifter2::doShifting (float* in, float* out, float* acc, float*, float* analysis, float* synthesis,
                                  float ratio)
{
    // The accumulator pointer tells which channel's extent to use; any pointer but channel 0's
    // counts as channel 1.
    auto& channel = acc == channels[0].accumulator ? channels[0] : channels[1];
    frame.shift (in, out, acc, channel.accumulatorExtent, analysis, synthesis, ratio, *frameAnalysis);
}

void PVPitchShifter2::process (double& sample)
{
    const float ratio = usableRatio();
    PhaseVocoder::processSamples (frame, position, channels, &sample, 1, [&] (int c) {
        auto& ch = channels[c];
        doShifting (ch.inputQueue, ch.outputQueue, ch.accumulator, spectrum.data(), ch.analysisPhases,
                    ch.synthesisPhases, ratio);
    });
}

void PVPitchShifter2::process (double& left, double& right)
{
    double samples[2] = { left, right };
    // Read once, so both channels shift by the same ratio.
    const float ratio = usableRatio();
    PhaseVocoder::processSamples (frame, position, channels, samples, 2, [&] (int c) {
        auto& ch = channels[c];
        doShifting (ch.inputQueue, ch.outputQueue, ch.accumulator, spectrum.data(), ch.analysisPhases,
                    ch.synthesisPhases, ratio);
    });
    left = samples[0];
    right = samples[1];
}
