/*
 * A modulated delay line on power-of-two rings, one per channel, that adds faint early copies to
 * the samples while they wait. For each sample, process writes the input, feeds the taps, reads at
 * a delay wobbled by smoothed noise and the caller's mod, then advances the shared write position.
 * setCapacity fixes the mask that setL uses as its limit, so it comes before setL.
 */
#include "dsp/spring/ChirpDelayLine.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>
#include <cmath>

namespace
{
// The total leaves room for the random and LFO depth below the ring's end.
constexpr int depthRoom = 384;

int roundHalfEven (float value, int longestDelay)
{
    // The negated test also sends NaN to 0, and the upper bound is applied before the cast because
    // an out-of-range float has no defined int value.
    if (! (value > 0.0f))
        return 0;
    return (int) std::nearbyint (std::min (value, (float) longestDelay));
}
} // namespace

ChirpDelayLine::ChirpDelayLine()
{
    for (auto& b : buffers)
        b.assign (bufferSize, 0.0);
}

// Values below 4 come back unchanged, negatives included; otherwise odd candidates are tried
// upwards, so 8 tests 9, which 3 divides, and returns 11.
int ChirpDelayLine::nextPrime (int n)
{
    if (n < 4)
        return n;
    for (int candidate = n % 2 == 0 ? n + 1 : n;; candidate += 2)
    {
        bool prime = true;
        for (int divisor = 3; divisor <= std::max (2, candidate / 2); ++divisor)
            if (candidate % divisor == 0)
            {
                prime = false;
                break;
            }
        if (prime)
            return candidate;
    }
}

void ChirpDelayLine::setCapacity (int powerOfTwo)
{
    int size = 1024;
    while (size < powerOfTwo)
        size *= 2;
    for (auto& b : buffers)
        b.assign ((size_t) size, 0.0);
    // Wrapping by & works only because size is a power of two; it also maps negative indices, as
    // -7 & 1023 = 1017.
    mask = size - 1;
    total = std::min (total, size - depthRoom);
    writePosition = 0;
}

void ChirpDelayLine::setL (int totalDelay, float k)
{
    const int longestDelay = mask + 1 - depthRoom;
    total = std::clamp (totalDelay, 0, longestDelay);
    // With total 1000, k 10 and nRipple 0.5 the segments are 211, 11 and 787: rounding up to
    // primes can take their sum past total. A changed nRipple counts from the next setL.
    segment1 = nextPrime (roundHalfEven ((float) total / 5.0f, longestDelay));
    segment2 = nextPrime (roundHalfEven (2.0f * k * nRipple, longestDelay));
    segment3 = nextPrime (total - segment1 - segment2);
}

void ChirpDelayLine::setNoiseTable (const float* table, int startPosition)
{
    // The table is not copied: it must outlive its use here and hold noiseTableSize entries.
    noiseTable = table;
    noiseStart = std::clamp (startPosition, 0, noiseTableSize - 1);
}

void ChirpDelayLine::resetBuffer()
{
    for (auto& b : buffers)
        std::fill (b.begin(), b.end(), 0.0);
    writePosition = 0;
    smoothedNoise = 0.0;
    noisePosition = noiseStart;
}

int ChirpDelayLine::reach() const
{
    // Noise and mod are counted as at most 1 in magnitude; the 2 covers the interpolation
    // neighbour and rounding.
    const float longest = (float) total + std::abs (depth) + std::abs (modDepth) + 2.0f;
    return longest < (float) (mask + 1) ? (int) std::ceil (longest) : mask + 1;
}

void ChirpDelayLine::resetReach()
{
    const int span = reach();
    // With the write position back at 0, the slots behind it are the ring's last ones, so a
    // partial clear replaces resetBuffer's full one. The others keep old samples until
    // overwritten.
    for (auto& b : buffers)
        std::fill (b.end() - span, b.end(), 0.0);
    writePosition = 0;
    smoothedNoise = 0.0;
    noisePosition = noiseStart;
}

void ChirpDelayLine::resetCoeffs()
{
    nRipple = 0.5f;
    gRipple = 0.1;
    gEcho = 0.1;
    depth = 4.0f;
    smoothing = 0.93;
    modDepth = 0.0f;
}

void ChirpDelayLine::writeWithTaps (double* buffer, int p, double x, int l1, int l2, int l3, double echoGain,
                                    double rippleGain, int ringMask)
{
    buffer[p & ringMask] = x;
    feedTaps (buffer, p, l1, l2, l3, echoGain, rippleGain, ringMask);
}

void ChirpDelayLine::feedTaps (double* buffer, int p, int l1, int l2, int l3, double echoGain, double rippleGain,
                               int ringMask)
{
    // A newer sample is added to an older slot, so its copy leaves l1 samples ahead of it. The
    // ripple step then reads the updated slot, so the order matters: with both gains 0.1, an
    // impulse of 1 also yields 0.1 at l1 and at l2 earlier, and 0.01 at l1 + l2 earlier.
    auto& echo = buffer[(p - l3 - l1) & ringMask];
    echo = dsp::denormalGuard (echo + echoGain * buffer[(p - l3) & ringMask]);
    auto& ripple = buffer[(p - l3 - l1 - l2) & ringMask];
    ripple = dsp::denormalGuard (ripple + rippleGain * buffer[(p - l3 - l1) & ringMask]);
}

float ChirpDelayLine::readDelay (float mod)
{
    noisePosition = (noisePosition + 1) & (noiseTableSize - 1);
    const double v = noiseTable != nullptr ? (double) noiseTable[noisePosition] : 0.0;
    // One-pole smoothing: at 0.93 the value moves 7% of the way to v per call.
    smoothedNoise = (smoothedNoise - v) * smoothing + v;

    // The read stays inside the ring with its interpolation neighbour.
    const float d = (float) total + depth * (float) smoothedNoise + mod * modDepth;
    // A NaN delay becomes 0.
    return d >= 0.0f ? std::min (d, (float) (mask - 1)) : 0.0f;
}

double ChirpDelayLine::read (const double* buffer, int whole, double fraction) const
{
    const double a = buffer[(writePosition - whole) & mask];
    const double b = buffer[(writePosition - whole - 1) & mask];
    return a + (b - a) * fraction;
}

void ChirpDelayLine::process (double& sample, float mod)
{
    writeWithTaps (buffers[0].data(), writePosition, sample, segment1, segment2, segment3, gEcho, gRipple, mask);
    const float d = readDelay (mod);
    const int whole = (int) d;
    sample = read (buffers[0].data(), whole, (double) (d - (float) whole));
    writePosition = (writePosition + 1) & mask;
}

void ChirpDelayLine::process (double& left, double& right, float mod)
{
    writeWithTaps (buffers[0].data(), writePosition, left, segment1, segment2, segment3, gEcho, gRipple, mask);
    writeWithTaps (buffers[1].data(), writePosition, right, segment1, segment2, segment3, gEcho, gRipple, mask);
    // Called once for both channels: a second call would advance the noise again and give them
    // different delays.
    const float d = readDelay (mod);
    const int whole = (int) d;
    const double fraction = (double) (d - (float) whole);
    left = read (buffers[0].data(), whole, fraction);
    right = read (buffers[1].data(), whole, fraction);
    writePosition = (writePosition + 1) & mask;
}
