#include "dsp/pitch/PhaseVocoder.h"

#include "dsp/core/FastTrig.h"
#include "dsp/core/FloatLanes.h"
#include "dsp/core/WideVectors.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The 8-lane vectors pass only between always-inlined functions inside the
// AVX versions of the bin loops, so no call between differently built code
// carries one.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace PhaseVocoder
{
namespace
{
constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;

// Below this size the quick remainder is exact; beyond it (and for NaN) the
// library's fmod serves.
constexpr float quickLimit = 1.0e6f;
constexpr double twoPiDouble = (double) twoPi;
constexpr double inverseTwoPi = 1.0 / twoPiDouble;

// fmod (x, 2 pi), bit for bit the library's, for |x| < quickLimit: the
// quotient of |x| comes from a double product and is corrected by one where
// it rounded over. The product and the differences are exact in double at
// this size, and the true remainder is a float.
inline float remainderTwoPi (float x)
{
    const double a = std::fabs ((double) x);
    double r = a - (double) (int) (a * inverseTwoPi) * twoPiDouble;
    r = r < 0.0 ? r + twoPiDouble : r;
    r = r >= twoPiDouble ? r - twoPiDouble : r;
    return std::copysign ((float) r, x);
}

inline float wrap (float phase)
{
    const float x = phase + pi;
    // The library's fmod, once the phase vocoder's costliest call, only where
    // the quick form is not exact (and for infinities and NaN).
    float wrapped = std::fabs (x) < quickLimit ? remainderTwoPi (x) : std::fmod (x, twoPi);
    if (wrapped < 0.0f)
        wrapped += twoPi;
    return wrapped - pi;
}

// The new synthesis phases of bins from .. to - 1 (see Frame::shift).
void rephase (int from, int to, float omega, float ratio, const float* phases, const float* analysisPhases,
              const float* synthesisPhases, float* newPhases)
{
    for (int k = from; k < to; ++k)
    {
        const float expected = (float) k * omega;
        const float deviation = wrap (phases[k] - analysisPhases[k] - expected);
        newPhases[k] = wrap ((expected + deviation) * ratio + synthesisPhases[k]);
    }
}

#if defined(__SSE2__)
// remainderTwoPi and wrap on four phases at once, the same operations in the
// same order (masks stand for the selections: adding or taking away 0 leaves
// r as it is, and r is never -0). Marks `outside` where a lane is out of the
// quick range.
inline __m128d remainderTwoPiOfAbsolute (__m128d x)
{
    const __m128d y = _mm_set1_pd (twoPiDouble);
    const __m128d a = _mm_andnot_pd (_mm_set1_pd (-0.0), x);
    const __m128d q = _mm_cvtepi32_pd (_mm_cvttpd_epi32 (_mm_mul_pd (a, _mm_set1_pd (inverseTwoPi))));
    __m128d r = _mm_sub_pd (a, _mm_mul_pd (q, y));
    r = _mm_add_pd (r, _mm_and_pd (_mm_cmplt_pd (r, _mm_setzero_pd()), y));
    return _mm_sub_pd (r, _mm_and_pd (_mm_cmpge_pd (r, y), y));
}

inline __m128 wrap4 (__m128 phase, int& outside)
{
    const __m128 sign = _mm_set1_ps (-0.0f);
    const __m128 x = _mm_add_ps (phase, _mm_set1_ps (pi));
    const __m128 magnitude = _mm_andnot_ps (sign, x);
    outside |= _mm_movemask_ps (_mm_or_ps (_mm_cmpnlt_ps (magnitude, _mm_set1_ps (quickLimit)), _mm_cmpunord_ps (x, x)));
    const __m128 low = _mm_cvtpd_ps (remainderTwoPiOfAbsolute (_mm_cvtps_pd (x)));
    const __m128 high = _mm_cvtpd_ps (remainderTwoPiOfAbsolute (_mm_cvtps_pd (_mm_movehl_ps (x, x))));
    __m128 wrapped = _mm_or_ps (_mm_movelh_ps (low, high), _mm_and_ps (sign, x));
    // -0 + 0 is +0: both less pi give the same -pi.
    wrapped = _mm_add_ps (wrapped, _mm_and_ps (_mm_cmplt_ps (wrapped, _mm_setzero_ps()), _mm_set1_ps (twoPi)));
    return _mm_sub_ps (wrapped, _mm_set1_ps (pi));
}
#endif

// The polar form of the spectrum's bins k .. k + lanes - 1 (see Frame::shift).
struct Polar
{
    const float* spectrum;
    float* magnitudes;
    float* phases;
    int m;

    template <class V>
    [[gnu::always_inline]] void at (int k) const
    {
        using namespace dsp::lanes;
        const V re = load<V> (spectrum + k), negatedIm = load<V> (spectrum + k + m);
        store (magnitudes + k, squareRoot (re * re + negatedIm * negatedIm));
        store (phases + k, dsp::fastTrig::atan2 (-negatedIm, re));
    }
};

// Bins k .. k + lanes - 1 from their magnitudes and new phases, as bin () makes one.
struct Bins
{
    const float* magnitudes;
    const float* phases;
    float* spectrum;
    int m;

    template <class V>
    [[gnu::always_inline]] void at (int k) const
    {
        using namespace dsp::lanes;
        V sine, cosine;
        dsp::fastTrig::sinCos (load<V> (phases + k), sine, cosine);
        const V magnitude = load<V> (magnitudes + k);
        store (spectrum + k, magnitude * cosine);
        store (spectrum + k + m, -magnitude * sine);
    }
};

// A step over bins from .. to - 1, a vector of V at a time and the rest one by
// one, in the portable (4-lane) or the AVX (8-lane) version: the same bits.
template <class V, class Step>
[[gnu::always_inline]] inline void inLanes (const Step& step, int from, int to)
{
    int k = from;
    for (; k + dsp::lanes::count<V> <= to; k += dsp::lanes::count<V>)
        step.template at<V> (k);
    for (; k < to; ++k)
        step.template at<float> (k);
}

template <class Step>
void inLanesPortable (const Step& step, int from, int to)
{
    inLanes<dsp::lanes::Float4> (step, from, to);
}

template <class Step>
[[gnu::target ("avx")]] void inLanesWide (const Step& step, int from, int to)
{
    inLanes<dsp::lanes::Float8> (step, from, to);
}

dsp::wideVectors::Choice wideChoice;

template <class Step>
void overBins (const Step& step, int from, int to)
{
    if (wideChoice.wide())
        inLanesWide (step, from, to);
    else
        inLanesPortable (step, from, to);
}
} // namespace

void allowWideVectors (bool allowed)
{
    wideChoice.allow (allowed);
}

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

void newSynthesisPhases (int m, float omega, float ratio, const float* phases, const float* analysisPhases,
                         const float* synthesisPhases, float* newPhases)
{
    int k = 1;
#if defined(__SSE2__)
    int outside = 0;
    const __m128 omegas = _mm_set1_ps (omega), ratios = _mm_set1_ps (ratio);
    for (; k + 4 <= m; k += 4)
    {
        const __m128 expected = _mm_mul_ps (_mm_cvtepi32_ps (_mm_setr_epi32 (k, k + 1, k + 2, k + 3)), omegas);
        const __m128 deviation = wrap4 (
            _mm_sub_ps (_mm_sub_ps (_mm_loadu_ps (phases + k), _mm_loadu_ps (analysisPhases + k)), expected), outside);
        _mm_storeu_ps (newPhases + k,
                       wrap4 (_mm_add_ps (_mm_mul_ps (_mm_add_ps (expected, deviation), ratios),
                                          _mm_loadu_ps (synthesisPhases + k)),
                              outside));
    }
    // A lane out of the quick range: the whole frame the exact way.
    if (outside != 0)
        k = 1;
#endif
    rephase (k, m, omega, ratio, phases, analysisPhases, synthesisPhases, newPhases);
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
        overBins (Polar { spectrum, magnitudes, phases, m }, 1, m);
        magnitudes[0] = spectrum[0];
        magnitudes[m] = spectrum[m];
        std::copy (frame, frame + n, analysis.samples.data());
        analysis.size = n;
    }
    spectrum[0] = magnitudes[0];
    spectrum[m] = magnitudes[m];

    // Bins 0 and M keep their values; the others get a phase whose advance
    // per hop is the measured one scaled by the ratio. The new phases go to
    // the resynthesis array (free until the inverse transform) first, four
    // at a time.
    float* newPhases = resynthesis;
    newSynthesisPhases (m, omega, ratio, phases, analysisPhases, synthesisPhases, newPhases);
    overBins (Bins { magnitudes, newPhases, spectrum, m }, 1, m);
    std::copy (phases + 1, phases + m, analysisPhases + 1);
    std::copy (newPhases + 1, newPhases + m, synthesisPhases + 1);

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
