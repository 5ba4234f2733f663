#include "dsp/pitch/PhaseVocoder.h"

#include <algorithm>

namespace PhaseVocoder
{
namespace
{
constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;
} // namespace

float makeHannWindow (float* window, int n)
{
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        window[i] = 0.5f * (1.0f - std::cos (twoPi * (float) i / (float) (n - 1)));
        sum += window[i];
    }
    return sum;
}

float outputGain (float ratio, int frameSize, float windowSum, float overlap)
{
    return 2.0f * (0.3f * (std::log2 (ratio) + 2.0f) + 0.4f) * ((float) frameSize / windowSum) * (1.0f / overlap) * 0.75f;
}

float wrapPhase (float phase)
{
    float wrapped = std::fmod (phase + pi, twoPi);
    if (wrapped < 0.0f)
        wrapped += twoPi;
    return wrapped - pi;
}

void Frame::shift (float* in, float* out, float* accumulator, int& accumulatorExtent,
                   float* analysisPhases, float* synthesisPhases, float ratio)
{
    const int n = size, m = half;

    if (rotate)
    {
        for (int i = 0; i < m; ++i)
            frame[i] = in[i + m] * window[i + m];
        for (int i = m; i < n; ++i)
            frame[i] = in[i - m] * window[i - m];
    }
    else
    {
        for (int i = 0; i < n; ++i)
            frame[i] = in[i] * window[i];
    }

    fft->forward (frame, spectrum);

    // Bins 0 and M keep their values; the others get a phase whose advance
    // per hop is the measured one scaled by the ratio.
    for (int k = 1; k < m; ++k)
    {
        const float re = spectrum[k], im = spectrum[k + m];
        const float magnitude = std::sqrt (re * re + im * im);
        const float phase = std::atan2 (-im, re);
        const float expected = (float) k * omega;
        const float deviation = wrapPhase (phase - analysisPhases[k] - expected);
        const float synthesis = wrapPhase ((expected + deviation) * ratio + synthesisPhases[k]);
        spectrum[k] = magnitude * std::cos (synthesis);
        spectrum[k + m] = -magnitude * std::sin (synthesis);
        analysisPhases[k] = phase;
        synthesisPhases[k] = synthesis;
    }

    fft->inverse (spectrum, frame);
    fft->rescale (frame);

    if (rotate)
    {
        for (int i = 0; i < m; ++i)
            resynthesis[i] = frame[i + m] * window[i] * gain;
        for (int i = m; i < n; ++i)
            resynthesis[i] = frame[i - m] * window[i] * gain;
    }
    else
    {
        for (int i = 0; i < n; ++i)
            resynthesis[i] = frame[i] * window[i] * gain;
    }
    resynthesis[n] = 0.0f;

    // Resample the frame to N / ratio samples and add it in.
    const int length = std::min ((int) std::floor ((float) n / ratio), accumulatorCapacity);
    const float step = 1.0f / (float) length;
    for (int j = 0; j < length; ++j)
    {
        const float t = step * (float) ((long long) j * n);
        const int i = std::min ((int) t, n - 1);
        const float f = t - (float) i;
        accumulator[j] += (1.0f - f) * resynthesis[i] + f * resynthesis[i + 1];
    }

    std::copy (accumulator, accumulator + hop, out);

    // Move every entry that may still hold a pending sum, not only the
    // current resampled length: after a ratio change the previous, longer
    // frames' tails must move on and clear, not repeat at every hop.
    const int extent = std::max (accumulatorExtent, length);
    if (extent > hop)
    {
        std::memmove (accumulator, accumulator + hop, sizeof (float) * (size_t) (extent - hop));
        std::fill (accumulator + (extent - hop), accumulator + extent, 0.0f);
        accumulatorExtent = extent - hop;
    }
    else
    {
        std::fill (accumulator, accumulator + extent, 0.0f);
        accumulatorExtent = 0;
    }
}
} // namespace PhaseVocoder
