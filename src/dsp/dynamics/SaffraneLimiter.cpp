#include "dsp/dynamics/SaffraneLimiter.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Look-ahead in samples: about 0.5 ms, doubled with each rate family.
int lookaheadForRate (float fs)
{
    if (fs < 23025.0f)
        return 11;
    if (fs < 34050.0f)
        return 12;
    if (fs < 46000.0f)
        return 22;
    if (fs < 68000.0f)
        return 24;
    if (fs < 92000.0f)
        return 44;
    if (fs < 136200.0f)
        return 48;
    if (fs < 184200.0f)
        return 88;
    return 96;
}

// Offset that keeps the peak follower away from zero and its decay out of
// subnormal numbers.
constexpr double levelFloor = 1e-20;
constexpr double switchGainTop = 0.999999999999999;
constexpr double switchGainBottom = 1e-15;
// An envelope at least this factor above the peak makes the peak the level
// needed: the other candidate, (peak - envelope * averageFactor) /
// (1 - averageFactor), is then below the peak by far more than its rounding
// (a few parts in 1e16 for every look-ahead's averageFactor of 0.1 .. 0.25).
constexpr double aboveMargin = 1.0 + 1e-9;
// Samples per pass of processChunk.
constexpr int chunkSize = 32;

// Lane by lane for finite values: std::clamp, and whether a lane of a lies
// above b's.
dsp::Pair clampBetween (dsp::Pair value, dsp::Pair low, dsp::Pair high)
{
    return dsp::higherOf (dsp::lowerOf (value, high), low);
}

bool anyAbove (dsp::Pair a, dsp::Pair b)
{
#if defined(__SSE2__)
    return _mm_movemask_pd (_mm_cmpgt_pd ((__m128d) a, (__m128d) b)) != 0;
#else
    return a[0] > b[0] || a[1] > b[1];
#endif
}
} // namespace

SaffraneLimiter::SaffraneLimiter()
{
    // Release is normally first set by setSampleRate; computing it here too
    // keeps a limiter that never got a rate well defined.
    updateCoefficients();
}

void SaffraneLimiter::updateCoefficients()
{
    const int length = lookahead.load (std::memory_order_relaxed);
    // -0.1 dBFS, rounded to single precision.
    ceiling = (double) (float) std::pow (10.0, -0.1 / 20.0);
    // The envelope rises by 40 dB (a factor 101) over the look-ahead plus one.
    const double c = std::exp (-std::log (101.0) / (double) (length + 1));
    attack = 1.0 - c;
    double power = c, sum = 0.0;
    for (int k = 2; k <= length + 1; ++k)
    {
        power *= c;
        sum += power;
    }
    averageFactor = sum / (double) length;
    // 100 ms release time constant.
    release = std::exp (-1.0 / (0.1 * (double) sampleRate));
    oneMinusAttack = 1.0 - attack;
    oneMinusRelease = 1.0 - release;
}

void SaffraneLimiter::clearRings()
{
    input.fill (dsp::Pair {});
    envelopeRing.fill (0.0);
    envelope = 0.0;
    writeIndex = 0;
    // Before the first block, the window holds zeros: below every level.
    blockRequired.fill (0.0);
    previousSuffixMax.fill (0.0);
    blockMax = 0.0;
    blockPosition = 0;
    envelopeSum = 0.0;
}

void SaffraneLimiter::setSampleRate (float fs)
{
    // A rate that is no rate would make the fade length meaningless.
    if (! std::isfinite (fs) || fs <= 0.0f)
        return;
    sampleRate = fs;
    lookahead.store (lookaheadForRate (fs), std::memory_order_relaxed);
    switchLength = std::max (1, (int) std::floor (0.025 * (double) fs));
    switchLengthValue = (double) switchLength;
    updateCoefficients();
}

void SaffraneLimiter::reset()
{
    clearRings();
    updateCoefficients();
    firstCalc = true;
    switchCounter = 0;
    switchGain = 0.0;
    switchStep = 0.0;
}

int SaffraneLimiter::getLatency() const
{
    return lookahead.load (std::memory_order_relaxed) - 1;
}

void SaffraneLimiter::setOnOff (float value)
{
    requestedOn.store (value > 0.5f, std::memory_order_relaxed);
}

void SaffraneLimiter::calc()
{
    calcOnOff();
}

void SaffraneLimiter::calcOnOff()
{
    onOffPending.store (true, std::memory_order_release);
}

void SaffraneLimiter::applyOnOff()
{
    target = requestedOn.load (std::memory_order_relaxed) ? 1.0 : 0.0;
    // Switching on starts processing at once; the fade brings the limited
    // signal in. Switching off keeps processing until the fade is done.
    if (target > 0.5)
        active = true;
    if (firstCalc)
    {
        switchGain = target;
        firstCalc = false;
        active = target > 0.5;
    }
    if (target > 0.5)
    {
        updateCoefficients();
        clearRings();
    }
    switchStep = (target - switchGain) / switchLengthValue;
    switchCounter = 0;
    switching = true;
}

void SaffraneLimiter::forceCalcParams()
{
    onOffPending.store (false, std::memory_order_relaxed);
    target = requestedOn.load (std::memory_order_relaxed) ? 1.0 : 0.0;
    active = target > 0.5;
    switchGain = target;
    switchStep = 0.0;
    firstCalc = false;
    clearRings();
    switchCounter = switchLength;
    switching = false;
}

void SaffraneLimiter::process (float* left, float* right, int n)
{
    // A relaxed look first: the exchange, a locked instruction, only when a
    // request waits.
    if (onOffPending.load (std::memory_order_relaxed) && onOffPending.exchange (false, std::memory_order_acquire))
        applyOnOff();
    if (! active || n <= 0)
        return;

    for (int start = 0; start < n; start += chunkSize)
        processChunk (left + start, right + start, std::min (chunkSize, n - start));

    // A finished fade ends with the block.
    if (switching && (switchGain == 1.0 || switchGain == 0.0))
    {
        switching = false;
        if (switchGain == 0.0)
            active = false;
    }
}

// Three passes over a chunk: the input into the delay with each sample's
// peak, the follower, then the gains and outputs. Only the follower carries
// a chain from sample to sample; apart, the other two overlap freely across
// samples. The arithmetic is the same, in the same order.
void SaffraneLimiter::processChunk (float* left, float* right, int n)
{
    // The delayed inputs a chunk reads are still in the ring after the
    // chunk's own inputs went in, at the longest look-ahead.
    static_assert (chunkSize + 96 - 1 <= ringSize);
    const int length = lookahead.load (std::memory_order_relaxed);
    const int first = writeIndex;
    double peaks[chunkSize], envelopes[chunkSize + 1];

    // A non-finite sample would poison the follower for good: it counts as
    // silence.
    int sample = 0;
#if defined(__SSE2__)
    // Four samples a step, in single precision up to the peaks: the input is
    // single precision, and widening is exact and keeps the order.
    {
        const __m128 magnitudeMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
        const __m128 largestFloat = _mm_set1_ps (std::numeric_limits<float>::max());
        const __m128d offset = _mm_set1_pd (levelFloor);
        for (; sample + 4 <= n; sample += 4)
        {
            __m128 l = _mm_loadu_ps (left + sample), r = _mm_loadu_ps (right + sample);
            __m128 magnitudeL = _mm_and_ps (l, magnitudeMask), magnitudeR = _mm_and_ps (r, magnitudeMask);
            const __m128 finiteL = _mm_cmple_ps (magnitudeL, largestFloat);
            const __m128 finiteR = _mm_cmple_ps (magnitudeR, largestFloat);
            l = _mm_and_ps (l, finiteL);
            r = _mm_and_ps (r, finiteR);
            magnitudeL = _mm_and_ps (magnitudeL, finiteL);
            magnitudeR = _mm_and_ps (magnitudeR, finiteR);
            // std::max (|left|, |right|): the left one on a tie.
            const __m128 peak = _mm_max_ps (magnitudeR, magnitudeL);
            _mm_storeu_pd (peaks + sample, _mm_add_pd (_mm_cvtps_pd (peak), offset));
            _mm_storeu_pd (peaks + sample + 2, _mm_add_pd (_mm_cvtps_pd (_mm_movehl_ps (peak, peak)), offset));
            const __m128 low = _mm_unpacklo_ps (l, r), high = _mm_unpackhi_ps (l, r);
            input[(size_t) ((first + sample) & ringMask)] = (dsp::Pair) _mm_cvtps_pd (low);
            input[(size_t) ((first + sample + 1) & ringMask)] = (dsp::Pair) _mm_cvtps_pd (_mm_movehl_ps (low, low));
            input[(size_t) ((first + sample + 2) & ringMask)] = (dsp::Pair) _mm_cvtps_pd (high);
            input[(size_t) ((first + sample + 3) & ringMask)] = (dsp::Pair) _mm_cvtps_pd (_mm_movehl_ps (high, high));
        }
    }
#endif
    const dsp::Pair largestFinite = dsp::splat (std::numeric_limits<double>::max());
    for (; sample < n; ++sample)
    {
        dsp::Pair x = __builtin_convertvector (dsp::FloatPair { left[sample], right[sample] }, dsp::Pair);
        dsp::Pair magnitude = dsp::magnitudeOf (x);
        const dsp::PairMask finite = magnitude <= largestFinite;
        input[(size_t) ((first + sample) & ringMask)] = (dsp::Pair) ((dsp::PairMask) x & finite);
        magnitude = (dsp::Pair) ((dsp::PairMask) magnitude & finite);
        peaks[sample] = std::max (magnitude[0], magnitude[1]) + levelFloor;
    }

    // The follower's state in registers: a trip through memory would add to
    // its chain.
    const double inverseLength = 1.0 / (double) length;
    const double requiredScale = 1.0 / (1.0 - averageFactor);
    int idx = first;
    int position = blockPosition;
    double env = envelope, sum = envelopeSum, runningMax = blockMax;
    double previous = envelopeRing[(size_t) ((idx - 1) & ringMask)];
    for (int i = 0; i < n; ++i)
    {
        // The level needed now so that the averaged envelope reaches the
        // peak by the time the peak leaves the delay. With the envelope
        // clearly above the peak that is the peak itself, and a predicted
        // branch lets the samples run ahead of the envelope.
        const double peak = peaks[i];
        const double required = env >= peak * aboveMargin ? peak
                                                           : std::max (peak, (peak - env * averageFactor) * requiredScale);

        // Maximum over the newest `length` required levels.
        const double windowMax = std::max (required, std::max (runningMax, previousSuffixMax[(size_t) position + 1]));
        blockRequired[(size_t) position] = required;
        runningMax = std::max (runningMax, required);

        double newest;
        if (env < windowMax)
            newest = previous * attack + oneMinusAttack * windowMax;
        else
            newest = previous * release + oneMinusRelease * windowMax;
        const double leaving = envelopeRing[(size_t) ((idx - length) & ringMask)];
        envelopeRing[(size_t) idx] = newest;
        previous = newest;
        sum += newest - leaving;
        if (++position >= length)
        {
            // The window's block ends: its suffix maxima for the next block,
            // and the envelope sum afresh, newest first.
            previousSuffixMax[(size_t) length] = 0.0;
            for (int j = length - 1; j >= 0; --j)
                previousSuffixMax[(size_t) j] = std::max (blockRequired[(size_t) j], previousSuffixMax[(size_t) j + 1]);
            runningMax = 0.0;
            position = 0;
            double fresh = 0.0;
            for (int age = 0; age < length; ++age)
                fresh += envelopeRing[(size_t) ((idx - age) & ringMask)];
            sum = fresh;
        }
        env = sum * inverseLength;
        envelopes[i] = env;
        idx = (idx + 1) & ringMask;
    }
    writeIndex = idx;
    blockPosition = position;
    envelope = env;
    envelopeSum = sum;
    blockMax = runningMax;

    // The gains two at a time, min (1, 1 / envelope): 1 without a division
    // where both envelopes are at most 1 (their reciprocals are at least 1).
    double gains[chunkSize + 1];
    envelopes[n] = 1.0;
    const dsp::Pair one = dsp::splat (1.0);
    for (int i = 0; i < n; i += 2)
    {
        const dsp::Pair pair { envelopes[i], envelopes[i + 1] };
        dsp::Pair gain = one;
        if (anyAbove (pair, one))
            gain = dsp::lowerOf (one / pair, one);
        gains[i] = gain[0];
        gains[i + 1] = gain[1];
    }

    const dsp::Pair top = dsp::splat (ceiling), bottom = dsp::splat (-ceiling);
    for (int i = 0; i < n; ++i)
    {
        const int at = (first + i) & ringMask;
        const double gain = gains[i];
        // The follower can trail a falling envelope by a few hundredths of
        // a dB on dense material; the clamp keeps the ceiling a ceiling.
        dsp::Pair limited = clampBetween (input[(size_t) ((at - length + 1) & ringMask)] * dsp::splat (gain) * top, bottom, top);

        if (switching)
        {
            if (switchCounter < switchLength)
            {
                ++switchCounter;
                switchGain += switchStep;
                // The last step lands on the end exactly; summed steps could
                // stop just short and leave the fade running for ever.
                if (switchCounter == switchLength)
                    switchGain = target;
            }
            if (switchGain >= switchGainTop)
            {
                switchGain = 1.0;
                switchCounter = switchLength;
            }
            else if (switchGain <= switchGainBottom)
            {
                switchGain = 0.0;
                switchCounter = switchLength;
            }
            // The fade's other side is the undelayed input.
            limited = limited * dsp::splat (switchGain) + input[(size_t) at] * dsp::splat (1.0 - switchGain);
        }

        const dsp::FloatPair out = __builtin_convertvector (dsp::denormalGuard (limited), dsp::FloatPair);
        left[i] = out[0];
        right[i] = out[1];
    }
}
