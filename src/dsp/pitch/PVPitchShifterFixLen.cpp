/*
 * Shifts pitch with FFT frames whose transforms and windows are built once, so a new ratio
 * allocates nothing. Samples enter through process, which passes a frame step to doShifting and
 * from there to Frame::shift. The two channels share one frame setup, its scratch arrays and one
 * position, while queues, phases and accumulators are kept per channel. A requested ratio has no
 * effect until calc, which also restarts the position. calc records the largest frame and hop, and
 * resetBuffer and copyBufferLtoR rely on that record to limit their work.
 */
#include "dsp/pitch/PVPitchShifterFixLen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

PVPitchShifterFixLen::PVPitchShifterFixLen()
{
    for (int i = 0; i < 4; ++i)
    {
        const int n = 512 << i;
        windows[i].assign ((size_t) n, 0.0f);
        windowSums[i] = PhaseVocoder::makeHannWindow (windows[i].data(), n);
    }
    // The vectors must not be resized after this: channels and frame hold raw pointers into them.
    for (int c = 0; c < 2; ++c)
    {
        inputQueue[c].assign (queueCapacity, 0.0f);
        outputQueue[c].assign (queueCapacity, 0.0f);
        accumulator[c].assign (queueCapacity, 0.0f);
        analysisPhases[c].assign (phaseCapacity, 0.0f);
        synthesisPhases[c].assign (phaseCapacity, 0.0f);
        channels[c] = { inputQueue[c].data(), outputQueue[c].data(), accumulator[c].data(),
                        analysisPhases[c].data(), synthesisPhases[c].data(), 0 };
    }
    spectrum.assign (frameCapacity, 0.0f);
    frameBuffer.assign (frameCapacity, 0.0f);
    resynthesis.assign (resynthesisCapacity, 0.0f);

    frame.frame = frameBuffer.data();
    frame.spectrum = spectrum.data();
    frame.resynthesis = resynthesis.data();
    // The longest resampled frame has to fit: at ratio 0.051, 1024 points become floor (1024 /
    // 0.051) = 20078 entries, below 20480.
    frame.accumulatorCapacity = queueCapacity;

    // calc goes first, because the reset reads the frame size, hop and queue start it sets.
    calc();
    reset();
}

void PVPitchShifterFixLen::calc()
{
    // NaN is tested separately since std::clamp would let it through.
    const float ratio = std::isnan (requestedRatio) ? 1.0f : std::clamp (requestedRatio, minRatio, maxRatio);

    int n;
    if (ratio < 0.999f)
    {
        n = 1024;
        overlap = 4.0f;
        frame.rotate = false;
        fftSelector = 1;
        frame.fft = &fft1024;
    }
    else if (ratio < 1.001f)
    {
        n = 512;
        overlap = 4.0f;
        frame.rotate = false;
        fftSelector = 0;
        frame.fft = &fft512;
    }
    else
    {
        n = 2048;
        // The hop shrinks with the ratio so that the resampled frame still spans about four hops:
        // ratio 2 gives overlap 8 and hop 256, against a resampled length of 1024.
        overlap = 4.0f * ratio;
        frame.rotate = true;
        fftSelector = 2;
        frame.fft = &fft2048;
    }

    frame.window = windows[fftSelector].data();
    frame.windowSum = windowSums[fftSelector];
    frame.size = n;
    frame.half = n / 2;
    frame.hop = std::max (1, (int) std::floor ((float) n / overlap));
    // Phase advance of bin 1 over one hop: 128 of 512 samples give pi / 2.
    frame.omega = (float) (frame.hop * 6.283185307179586 / n);
    frame.queueStart = n - frame.hop;
    position = frame.queueStart;
    frame.gain = PhaseVocoder::outputGain (ratio, n, frame.windowSum, overlap);
    appliedRatio = ratio;
    // These only grow until the next clear: after 2048 and then 512 points, entries up to 2048 may
    // still be non-zero.
    usedFrame = std::max (usedFrame, n);
    usedHop = std::max (usedHop, frame.hop);
}

void PVPitchShifterFixLen::resetBuffer()
{
    const auto clear = [this] (std::vector<float>& v, int count) {
        const auto n = (size_t) std::clamp (count, 0, (int) v.size());
        std::fill (v.begin(), v.begin() + (std::ptrdiff_t) n, 0.0f);
        clearedBytes += (long long) (n * sizeof (float));
    };
    // With 512 points, hop 128 and empty accumulators, 2 * 1154 + 1537 = 3845 floats are zeroed,
    // 15380 bytes.
    clearedBytes = 0;
    const int bins = usedFrame / 2 + 1;
    for (int c = 0; c < 2; ++c)
    {
        clear (inputQueue[c], usedFrame);
        clear (outputQueue[c], usedHop);
        clear (accumulator[c], channels[c].accumulatorExtent);
        clear (analysisPhases[c], bins);
        clear (synthesisPhases[c], bins);
        channels[c].accumulatorExtent = 0;
    }
    clear (spectrum, usedFrame);
    clear (frameBuffer, usedFrame);
    // One entry more than the frame, as the shift writes a zero at index n for its interpolation.
    clear (resynthesis, usedFrame + 1);
    usedFrame = frame.size;
    usedHop = frame.hop;
    position = frame.queueStart;
}

void PVPitchShifterFixLen::copyBufferLtoR()
{
    // The left channel is zero beyond its extent: copying up to the larger
    // extent also clears what the right one holds beyond it.
    const auto copy = [] (const std::vector<float>& from, std::vector<float>& to, int count) {
        const auto n = (std::ptrdiff_t) std::clamp (count, 0, (int) from.size());
        std::copy (from.begin(), from.begin() + n, to.begin());
    };
    const int bins = usedFrame / 2 + 1;
    copy (inputQueue[0], inputQueue[1], usedFrame);
    copy (outputQueue[0], outputQueue[1], usedHop);
    copy (accumulator[0], accumulator[1], std::max (channels[0].accumulatorExtent, channels[1].accumulatorExtent));
    copy (analysisPhases[0], analysisPhases[1], bins);
    copy (synthesisPhases[0], synthesisPhases[1], bins);
    // The extent must follow the copied sums, or part of a longer left tail would not be moved on
    // at the next hop.
    channels[1].accumulatorExtent = channels[0].accumulatorExtent;
}

// The pointers are not owned and must stay valid while frames run. Sharing cannot mix up results,
// since an analysis is reused only if size and windowed samples match exactly.
void PVPitchShifterFixLen::shareAnalyses (PhaseVocoder::Analysis* left, PhaseVocoder::Analysis* right)
{
    analyses[0] = left != nullptr ? left : &ownAnalysis;
    analyses[1] = right != nullptr ? right : &ownAnalysis;
}

// The accumulator pointer identifies the channel; one that is not the left channel's counts as the
// right. The spectrum argument is ignored, as frame already points at it.
void PVPitchShifterFixLen::doShifting (float* in, float* out, float* acc, float*, float* analysis, float* synthesis)
{
    const int c = acc == channels[0].accumulator ? 0 : 1;
    frame.shift (in, out, acc, channels[c].accumulatorExtent, analysis, synthesis, appliedRatio, *analyses[c]);
}

void PVPitchShifterFixLen::process (double& sample)
{
    PhaseVocoder::processSamples (frame, position, channels, &sample, 1, [&] (int c) {
        auto& ch = channels[c];
        doShifting (ch.inputQueue, ch.outputQueue, ch.accumulator, spectrum.data(), ch.analysisPhases,
                    ch.synthesisPhases);
    });
}

void PVPitchShifterFixLen::process (double& left, double& right)
{
    double samples[2] = { left, right };
    PhaseVocoder::processSamples (frame, position, channels, samples, 2, [&] (int c) {
        auto& ch = channels[c];
        doShifting (ch.inputQueue, ch.outputQueue, ch.accumulator, spectrum.data(), ch.analysisPhases,
                    ch.synthesisPhases);
    });
    left = samples[0];
    right = samples[1];
}
