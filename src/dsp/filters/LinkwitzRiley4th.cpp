/*
 * Splits off the low or high band of float blocks by running each channel through two identical
 * second-order sections in series. The setters only store parameters; calc() and resetCoeffs()
 * post a request that the next block, or settle(), takes up. Frequency moves then glide, with the
 * coefficients recomputed at every sample until the glide ends.
 */
#include "dsp/filters/LinkwitzRiley4th.h"

#include "dsp/core/DspCommon.h"

#include <cmath>

LinkwitzRiley4th::LinkwitzRiley4th()
{
    name = "LinkwitzRiley4th";
}

void LinkwitzRiley4th::setSampleRate (float fs)
{
    FxModuleBase::setSampleRate (fs);
    glide.setSampleRate ((double) fs);
}

void LinkwitzRiley4th::setMode (bool lowPass)
{
    lowPassMode.store (lowPass, std::memory_order_relaxed);
}

void LinkwitzRiley4th::setFreq (float hz)
{
    frequency.store (hz, std::memory_order_relaxed);
}

float LinkwitzRiley4th::getFreq() const
{
    return frequency.load (std::memory_order_relaxed);
}

// Set frequency and mode before this call: its release store makes them visible to the thread that
// takes the request. There is one slot, so a resetCoeffs() before the next block replaces this
// request.
void LinkwitzRiley4th::calc()
{
    request.store (compute, std::memory_order_release);
}

void LinkwitzRiley4th::resetCoeffs()
{
    request.store (clear, std::memory_order_release);
}

void LinkwitzRiley4th::resetBuffer()
{
    left1 = left2 = right1 = right2 = Section {};
}

void LinkwitzRiley4th::takeRequest (bool glideThere)
{
    // The exchange empties the slot, so a request is acted on once.
    switch (request.exchange (keep, std::memory_order_acquire))
    {
        case compute:
        {
            // Kept below Nyquist: the container's 8 kHz top split is past it
            // at 8 and 11.025 kHz.
            const double hz = (double) frequency.load (std::memory_order_relaxed);
            const auto targetHz = (float) dsp::designFrequency (hz, (double) sampleRate);
            if (designed && glideThere)
            {
                glide.glideTo (targetHz);
            }
            else
            {
                glide.jumpTo (targetHz);
                computeCoeffs (targetHz);
                designed = true;
            }
            break;
        }
        // With all coefficients 0 the output is silent. Dropping designed makes the next compute
        // jump to its frequency instead of gliding.
        case clear:
            b0 = b1 = b2 = a1 = a2 = 0.0f;
            glide.settle();
            designed = false;
            break;
        default:
            break;
    }
}

// Puts the filter at its final frequency with empty histories: a pending compute jumps, and a
// glide already under way is cut short at its target.
void LinkwitzRiley4th::settle()
{
    takeRequest (false);
    if (glide.isGliding())
    {
        glide.settle();
        computeCoeffs (glide.target());
    }
    resetBuffer();
}

void LinkwitzRiley4th::computeCoeffs (float hz)
{
    const float w0 = 6.2831855f * hz / sampleRate;
    const float cosW0 = std::cos (w0);
    // Dividing by the root of 2 makes each section Butterworth, 3 dB down at the split, so the
    // pair is 6 dB down.
    const float alpha = std::sin (w0) / 1.4142f;
    const float a0 = 1.0f + alpha;
    a1 = -2.0f * cosW0 / a0;
    a2 = (1.0f - alpha) / a0;

    // (1 - cos w0) / (2 a0) and (1 + cos w0) / (2 a0), taken from the rounded
    // denominator so that the gain at DC (low-pass) or Nyquist (high-pass) is
    // exactly one. Direct float evaluation loses most of the digits of
    // 1 - cos w0 at a low split and a high rate (0.2 dB off at 80 Hz, 192 kHz).
    if (lowPassMode.load (std::memory_order_relaxed))
    {
        // With the split at a quarter of the rate, a1 is about 0, a2 0.1716 and b0 0.2929; the DC
        // gain is 4 b0 / 1.1716 = 1.
        b0 = 0.25f * (1.0f + a1 + a2);
        b1 = 2.0f * b0;
    }
    else
    {
        b0 = 0.25f * (1.0f - a1 + a2);
        b1 = -2.0f * b0;
    }
    b2 = b0;
}

float LinkwitzRiley4th::run (float x, Section& s) const
{
    const float y = (float) dsp::denormalGuard ((double) (b0 * x + b1 * s.x1 + b2 * s.x2 - a1 * s.y1 - a2 * s.y2));
    s.x2 = s.x1;
    s.x1 = x;
    s.y2 = s.y1;
    s.y1 = y;
    return y;
}

void LinkwitzRiley4th::process (float* block, int n)
{
    takeRequest (true);
    int i = 0;
    for (; i < n && glide.isGliding(); ++i)
    {
        computeCoeffs (glide.next());
        block[i] = run (run (block[i], left1), left2);
    }
    for (; i < n; ++i)
        block[i] = run (run (block[i], left1), left2);
}

void LinkwitzRiley4th::process (float* left, float* right, int n)
{
    takeRequest (true);
    int i = 0;
    for (; i < n && glide.isGliding(); ++i)
    {
        // One glide step per frame, shared by both channels; stepping once per channel would
        // double the glide's speed and give the sides different coefficients.
        computeCoeffs (glide.next());
        left[i] = run (run (left[i], left1), left2);
        right[i] = run (run (right[i], right1), right2);
    }
    for (; i < n; ++i)
    {
        left[i] = run (run (left[i], left1), left2);
        right[i] = run (run (right[i], right1), right2);
    }
}
