#include "dsp/pitch/PhaseVocoder.h"

#include <algorithm>

namespace PhaseVocoder
{
namespace
{
constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;

// fmod (x, 2 pi), bit for bit the library's, for |x| < 1e6: the quotient of
// |x| comes from a double product and is corrected by one where it rounded
// over. The product and the differences are exact in double at this size, and
// the true remainder is a float.
inline float remainderTwoPi (float x)
{
    constexpr double y = (double) twoPi;
    constexpr double inverse = 1.0 / y;
    const double a = std::fabs ((double) x);
    double r = a - (double) (long long) (a * inverse) * y;
    r = r < 0.0 ? r + y : r;
    r = r >= y ? r - y : r;
    return std::copysign ((float) r, x);
}

inline float wrap (float phase)
{
    const float x = phase + pi;
    // The library's fmod, once the phase vocoder's costliest call, only where
    // the quick form is not exact (and for infinities and NaN).
    float wrapped = std::fabs (x) < 1.0e6f ? remainderTwoPi (x) : std::fmod (x, twoPi);
    if (wrapped < 0.0f)
        wrapped += twoPi;
    return wrapped - pi;
}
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
    return wrap (phase);
}

Analysis::Analysis (int frameCapacity)
    : samples ((size_t) frameCapacity, 0.0f),
      magnitude ((size_t) frameCapacity / 2 + 1, 0.0f),
      phase ((size_t) frameCapacity / 2 + 1, 0.0f)
{
}

bool Analysis::holds (const float* frame, int n) const
{
    return size == n && std::memcmp (samples.data(), frame, sizeof (float) * (size_t) n) == 0;
}

void Frame::shift (float* in, float* out, float* accumulator, int& accumulatorExtent,
                   float* analysisPhases, float* synthesisPhases, float ratio, Analysis& analysis)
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

    float* magnitudes = analysis.magnitude.data();
    float* phases = analysis.phase.data();
    if (! analysis.holds (frame, n))
    {
        fft->forward (frame, spectrum);
        for (int k = 1; k < m; ++k)
        {
            const float re = spectrum[k], im = spectrum[k + m];
            magnitudes[k] = std::sqrt (re * re + im * im);
            phases[k] = std::atan2 (-im, re);
        }
        magnitudes[0] = spectrum[0];
        magnitudes[m] = spectrum[m];
        std::copy (frame, frame + n, analysis.samples.data());
        analysis.size = n;
    }
    spectrum[0] = magnitudes[0];
    spectrum[m] = magnitudes[m];

    // Bins 0 and M keep their values; the others get a phase whose advance
    // per hop is the measured one scaled by the ratio.
    for (int k = 1; k < m; ++k)
    {
        const float magnitude = magnitudes[k];
        const float phase = phases[k];
        const float expected = (float) k * omega;
        const float deviation = wrap (phase - analysisPhases[k] - expected);
        const float synthesis = wrap ((expected + deviation) * ratio + synthesisPhases[k]);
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
