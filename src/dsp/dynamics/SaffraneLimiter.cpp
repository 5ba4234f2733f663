#include "dsp/dynamics/SaffraneLimiter.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>
#include <cmath>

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
    inputLeft.fill (0.0);
    inputRight.fill (0.0);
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

void SaffraneLimiter::endBlock (int newest, int length)
{
    previousSuffixMax[(size_t) length] = 0.0;
    for (int j = length - 1; j >= 0; --j)
        previousSuffixMax[(size_t) j] = std::max (blockRequired[(size_t) j], previousSuffixMax[(size_t) j + 1]);
    blockMax = 0.0;
    blockPosition = 0;

    // The envelope sum afresh, newest first.
    double sum = 0.0;
    for (int age = 0; age < length; ++age)
        sum += envelopeRing[(size_t) ((newest - age) & ringMask)];
    envelopeSum = sum;
}

void SaffraneLimiter::process (float* left, float* right, int n)
{
    if (onOffPending.exchange (false, std::memory_order_acquire))
        applyOnOff();
    if (! active || n <= 0)
        return;

    const int length = lookahead.load (std::memory_order_relaxed);
    const double inverseLength = 1.0 / (double) length;
    const double requiredScale = 1.0 / (1.0 - averageFactor);

    for (int i = 0; i < n; ++i)
    {
        const int idx = writeIndex & ringMask;

        // A non-finite sample would poison the follower for good: it counts
        // as silence.
        const float xL = std::isfinite (left[i]) ? left[i] : 0.0f;
        const float xR = std::isfinite (right[i]) ? right[i] : 0.0f;
        inputLeft[(size_t) idx] = (double) xL;
        inputRight[(size_t) idx] = (double) xR;

        // The level needed now so that the averaged envelope reaches the
        // peak by the time the peak leaves the delay.
        const double peak = std::max (std::abs ((double) xL), std::abs ((double) xR)) + levelFloor;
        const double required = std::max (peak, (peak - envelope * averageFactor) * requiredScale);

        // Maximum over the newest `length` required levels.
        const double windowMax = std::max (required, std::max (blockMax, previousSuffixMax[(size_t) blockPosition + 1]));
        blockRequired[(size_t) blockPosition] = required;
        blockMax = std::max (blockMax, required);

        const bool rising = envelope < windowMax;
        const double newest = envelopeRing[(size_t) ((idx - 1) & ringMask)] * (rising ? attack : release)
                              + (rising ? oneMinusAttack : oneMinusRelease) * windowMax;
        const double leaving = envelopeRing[(size_t) ((idx - length) & ringMask)];
        envelopeRing[(size_t) idx] = newest;
        envelopeSum += newest - leaving;
        if (++blockPosition >= length)
            endBlock (idx, length);
        envelope = envelopeSum * inverseLength;

        const double gain = std::min (1.0, 1.0 / envelope);
        const int out = (idx - length + 1) & ringMask;
        // The follower can trail a falling envelope by a few hundredths of
        // a dB on dense material; the clamp keeps the ceiling a ceiling.
        double limitedL = std::clamp (inputLeft[(size_t) out] * gain * ceiling, -ceiling, ceiling);
        double limitedR = std::clamp (inputRight[(size_t) out] * gain * ceiling, -ceiling, ceiling);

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
            limitedL = limitedL * switchGain + (double) xL * (1.0 - switchGain);
            limitedR = limitedR * switchGain + (double) xR * (1.0 - switchGain);
        }

        left[i] = (float) dsp::denormalGuard (limitedL);
        right[i] = (float) dsp::denormalGuard (limitedR);

        writeIndex = (idx + 1) & ringMask;
    }

    // A finished fade ends with the block.
    if (switching && (switchGain == 1.0 || switchGain == 0.0))
    {
        switching = false;
        if (switchGain == 0.0)
            active = false;
    }
}
