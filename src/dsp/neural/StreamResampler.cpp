/*
 * Evaluates a stream at fractional times by weighting the held samples around each time with a
 * Kaiser-windowed sinc. push() appends samples and discardBefore() drops old ones, while base
 * keeps the absolute index of the first one held, so times stay valid as the buffer shifts. Values
 * come either from an interpolated kernel table or, once usePhases() has succeeded after
 * prepare(), from weights precomputed for each fractional position.
 */
#include "dsp/neural/StreamResampler.h"

#include <Eigen/Core>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace neural
{
namespace
{
constexpr int tableSteps = 1024; // per lower-rate sample
// About 90 dB of stop-band attenuation; the pass band ends near 0.453 of
// the lower rate and the stop band starts at its Nyquist frequency.
constexpr double kaiserBeta = 8.96;
constexpr double cutoff = 0.4757; // of the lower rate

double besselI0 (double x);

// Expects v to be zero or positive, as the callers pass distances; only the upper edge of the
// window is tested.
double kernelAt (double v) // v in lower-rate samples
{
    const double r = v / StreamResampler::halfTaps;
    if (r >= 1.0)
        return 0.0;
    const double x = 2.0 * cutoff * v;
    const double sinc = x == 0.0 ? 1.0 : std::sin (M_PI * x) / (M_PI * x);
    return sinc * besselI0 (kaiserBeta * std::sqrt (1.0 - r * r)) / besselI0 (kaiserBeta);
}

double besselI0 (double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 64; ++k)
    {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < sum * 1e-17)
            break;
    }
    return sum;
}
} // namespace

// The kernel is stretched when the stream is the faster side: from 96000 to 48000 the ratio is
// 0.5, so halfWidth is twice halfTaps, and gain is halved to 0.4757 to make up for the doubled
// number of samples summed. An existing phase bank is discarded, so usePhases() has to follow.
void StreamResampler::prepare (double streamRate, double otherRate, int keepBehind, int maxPush)
{
    const double lower = std::min (streamRate, otherRate);
    ratio = lower / streamRate; // lower-rate samples per stream sample
    phases = 0;
    bank.clear();
    halfWidth = halfTaps / ratio;
    tableScale = ratio * tableSteps;
    gain = (float) (2.0 * cutoff * ratio);

    // The last two entries are zero, one at the window's edge and one beyond it, so interpolation
    // at the clamped top index stays inside the table and yields 0.
    const int size = halfTaps * tableSteps + 2;
    table.assign ((size_t) size, 0.0f);
    for (int i = 0; i < size - 1; ++i)
        table[(size_t) i] = (float) kernelAt ((double) i / tableSteps);
    history.assign ((size_t) (2 * std::ceil (halfWidth) + keepBehind + 2 * maxPush + 16), 0.0f);
    clear();
}

void StreamResampler::clear()
{
    std::fill (history.begin(), history.end(), 0.0f);
    base = 0;
    length = 0;
}

void StreamResampler::push (const float* samples, int count) noexcept
{
    if (length + (size_t) count > history.size())
    {
        // Never reached when sized as prepared: keeps the newest samples.
        const size_t drop = length + (size_t) count - history.size();
        // Moving base with the dropped samples preserves absolute indices: with room for 100, 90
        // held and 30 arriving, 20 are dropped, 70 kept and base rises by 20.
        const size_t keep = length > drop ? length - drop : 0;
        std::memmove (history.data(), history.data() + (length - keep), keep * sizeof (float));
        base += (std::int64_t) (length - keep);
        length = keep;
        if ((size_t) count > history.size())
        {
            samples += (size_t) count - history.size();
            base += (std::int64_t) ((size_t) count - history.size());
            count = (int) history.size();
        }
    }
    std::memcpy (history.data() + length, samples, (size_t) count * sizeof (float));
    length += (size_t) count;
}

float StreamResampler::valueAt (double t) const noexcept
{
    const auto first = std::max<std::int64_t> ((std::int64_t) std::ceil (t - halfWidth), base);
    const auto last = std::min<std::int64_t> ((std::int64_t) std::floor (t + halfWidth), pushed() - 1);
    const int maxIndex = (int) table.size() - 2;
    double sum = 0.0;
    for (std::int64_t k = first; k <= last; ++k)
    {
        const double position = std::abs ((double) k - t) * tableScale;
        const int i = std::min ((int) position, maxIndex);
        const float frac = (float) (position - i);
        const float w = table[(size_t) i] + frac * (table[(size_t) i + 1] - table[(size_t) i]);
        sum += (double) (w * history[(size_t) (k - base)]);
    }
    return (float) sum * gain;
}

void StreamResampler::discardBefore (double t) noexcept
{
    // The margin covers valueAtStep(), whose window can start one sample earlier: at t = 10.9 with
    // halfWidth 2.1 it starts at 10 - 3 = 7, while floor (8.8) is 8.
    const auto keepFrom = (std::int64_t) std::floor (t - halfWidth) - 3;
    if (keepFrom <= base)
        return;
    const auto drop = (size_t) std::min<std::int64_t> (keepFrom - base, (std::int64_t) length);
    std::memmove (history.data(), history.data() + drop, (length - drop) * sizeof (float));
    base += (std::int64_t) drop;
    length -= drop;
}
} // namespace neural

namespace neural
{
bool StreamResampler::usePhases (std::int64_t stepNumerator, std::int64_t stepDenominator)
{
    if (stepNumerator < 1 || stepDenominator < 1)
        return false;
    const auto g = std::gcd (stepNumerator, stepDenominator);
    stepNumerator /= g;
    stepDenominator /= g;
    // 44100 to 48000 reduces to 147/160, hence 160 phases; 44101 to 48000 does not reduce and is
    // refused, which leaves valueAt() to be used.
    if (stepDenominator > 4096)
        return false;
    phases = stepDenominator;
    stepNum = stepNumerator;
    phaseLead = (int) std::ceil (halfWidth);
    // One tap more than the symmetric span, since a fraction near 1 can reach phaseLead + 1
    // samples ahead.
    phaseTaps = 2 * phaseLead + 2;
    bank.assign ((size_t) (phases * phaseTaps), 0.0f);
    for (std::int64_t p = 0; p < phases; ++p)
    {
        const double frac = (double) p / (double) phases;
        for (int m = 0; m < phaseTaps; ++m)
        {
            const double distance = std::abs ((double) (m - phaseLead) - frac);
            bank[(size_t) (p * phaseTaps + m)] = (float) (kernelAt (distance * ratio)) * gain;
        }
    }
    return true;
}

float StreamResampler::valueAtStep (std::int64_t q) const noexcept
{
    const auto numerator = q * stepNum;
    auto whole = numerator / phases;
    auto p = numerator % phases;
    // Division truncates toward zero, so negative steps are brought back to a fraction in 0..1:
    // with 147/160, q = -1 gives whole 0 and p = -147, corrected to -1 and 13.
    if (p < 0)
    {
        p += phases;
        --whole;
    }
    const auto first = whole - phaseLead;
    const float* taps = bank.data() + p * phaseTaps;
    if (first >= base && first + phaseTaps <= pushed())
    {
        const Eigen::Map<const Eigen::VectorXf> w (taps, phaseTaps);
        const Eigen::Map<const Eigen::VectorXf> x (history.data() + (first - base), phaseTaps);
        return w.dot (x);
    }
    // Near the start (samples before 0 are zero) or short of samples.
    float sum = 0.0f;
    for (int m = 0; m < phaseTaps; ++m)
    {
        const auto k = first + m;
        if (k >= base && k < pushed())
            sum += taps[m] * history[(size_t) (k - base)];
    }
    return sum;
}
} // namespace neural
