/*
 * Designs second-order sections from type, frequency, Q and gain and runs them on one or two
 * channels. BiquadFilter publishes a finished set, and process switches to it at once.
 * BiquadFilterRT publishes the set with its settings; taking it halts any glide, and fillCoeffs
 * then starts a new one. That glide is cut into runs, each ramping the coefficients to a set
 * designed for settings on the way, and process moves it on by one step a sample.
 */
#include "dsp/filters/BiquadFilter.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>
#include <cmath>

BiquadFilter::BiquadFilter()
{
    name = "Biquad Filter";
}

void BiquadFilter::resetBuffer()
{
    left.clear();
    right.clear();
}

void BiquadFilter::resetCoeffs()
{
    handOver.restart();
    coeffs = passThrough;
}

void BiquadFilter::setCoeffs (int newType, float newFrequency, float newQ, float newGainDb)
{
    type = newType;
    frequency = newFrequency;
    q = newQ;
    setGain (newGainDb);
}

void BiquadFilter::setGain (float newGainDb)
{
    // std::clamp lets a NaN through, so a gain held here need not be finite.
    gain = std::clamp (newGainDb, -20.0f, 20.0f);
}

BiquadFilter::Coeffs BiquadFilter::design() const
{
    return designOf (type, frequency, q, gain, sampleRate);
}

BiquadFilter::Coeffs BiquadFilter::designOf (int type, float frequency, float q, float gain, float sampleRate)
{
    // Divided by 40, not 20, because the peak and the shelves reach A squared: 20 dB gives A =
    // 3.162 and a gain of 10.
    const double A = std::pow (10.0, (double) gain / 40.0);
    const double w0 = 6.283185307179586 * dsp::designFrequency (frequency, sampleRate) / (double) sampleRate;
    const double sn = std::sin (w0), c = std::cos (w0);
    const double qd = dsp::designQ (q);
    const double alpha = sn / (2.0 * qd);
    const double betaSin = std::sqrt (A) / qd * sn;

    double b0, b1, b2, a0, a1, a2;
    switch (type)
    {
        // These four share one denominator and differ only in the numerator. The gain plays no
        // part in them.
        case lowPass:
        case highPass:
        case bandPass:
        case notch:
            a0 = 1.0 + alpha;
            a1 = -2.0 * c;
            a2 = 1.0 - alpha;
            if (type == lowPass)
            {
                b0 = b2 = (1.0 - c) / 2.0;
                b1 = 1.0 - c;
            }
            else if (type == highPass)
            {
                b0 = b2 = (1.0 + c) / 2.0;
                b1 = -(1.0 + c);
            }
            else if (type == bandPass)
            {
                b0 = alpha;
                b1 = 0.0;
                b2 = -alpha;
            }
            else
            {
                b0 = b2 = 1.0;
                b1 = -2.0 * c;
            }
            break;
        case peaking:
            b0 = 1.0 + alpha * A;
            b1 = -2.0 * c;
            b2 = 1.0 - alpha * A;
            a0 = 1.0 + alpha / A;
            a1 = -2.0 * c;
            a2 = 1.0 - alpha / A;
            break;
        // At DC the terms sum to 4 A A (1 - c) over 4 (1 - c), the full gain A squared; at Nyquist
        // the ratio is 1. The high shelf mirrors this.
        case lowShelf:
            b0 = A * ((A + 1.0) - (A - 1.0) * c + betaSin);
            b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * c);
            b2 = A * ((A + 1.0) - (A - 1.0) * c - betaSin);
            a0 = (A + 1.0) + (A - 1.0) * c + betaSin;
            a1 = -2.0 * ((A - 1.0) + (A + 1.0) * c);
            a2 = (A + 1.0) + (A - 1.0) * c - betaSin;
            break;
        case highShelf:
            b0 = A * ((A + 1.0) + (A - 1.0) * c + betaSin);
            b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * c);
            b2 = A * ((A + 1.0) + (A - 1.0) * c - betaSin);
            a0 = (A + 1.0) - (A - 1.0) * c + betaSin;
            a1 = 2.0 * ((A - 1.0) - (A + 1.0) * c);
            a2 = (A + 1.0) - (A - 1.0) * c - betaSin;
            break;
        default:
            return passThrough;
    }
    // Dividing by a0 makes the leading feedback coefficient 1, so five values suffice, the
    // feedback pair first.
    return { a1 / a0, a2 / a0, b0 / a0, b1 / a0, b2 / a0 };
}

void BiquadFilter::calc()
{
    handOver.publish (design());
}

void BiquadFilter::process (double& sample)
{
    if (const auto delivery = handOver.receive())
        coeffs = *delivery.values;
    sample = dsp::directFormI<2> (coeffs, left, sample);
}

void BiquadFilter::process (double& l, double& r)
{
    // Received once for the pair, so both channels change sets on the same sample.
    if (const auto delivery = handOver.receive())
        coeffs = *delivery.values;
    l = dsp::directFormI<2> (coeffs, left, l);
    r = dsp::directFormI<2> (coeffs, right, r);
}

BiquadFilterRT::BiquadFilterRT()
{
    ramp.clear (passThrough);
    ramp.stop();
}

void BiquadFilterRT::setSampleRate (float fs, float ms)
{
    setSampleRate (fs);
    // Rounded in single precision, halves away from zero; a length under one
    // sample would freeze the coefficients, a huge one overflow the counter.
    float samples = std::round (fs * 0.001f * ms);
    // Written as a negation so that a NaN also ends up as 1. At 44100 Hz, 10 ms gives 441 samples.
    if (! (samples >= 1.0f))
        samples = 1.0f;
    length = (int) std::min (samples, 1.0e9f);
}

void BiquadFilterRT::resetCoeffs()
{
    BiquadFilter::resetCoeffs();
    designs.restart();
    ramp.clear (passThrough);
    ramp.stop();
    goal = passThrough;
    armed = gliding = false;
}

void BiquadFilterRT::calc()
{
    // Set and settings travel as one array, so the receiver cannot pair coefficients with the
    // settings of another call. Elements 0 to 4 are the coefficients, 5 to 8 type, frequency, Q
    // and gain; coeffsOf and settingsOf rely on this order.
    const Coeffs set = design();
    Designed d {};
    std::copy (set.begin(), set.end(), d.begin());
    // As designed: the frequency and Q held to their design ranges, a gain
    // that is no number (unused by the type, or refusing the set) as 0.
    d[5] = (double) type;
    d[6] = dsp::designFrequency (frequency, sampleRate);
    d[7] = dsp::designQ (q);
    d[8] = std::isfinite (gain) ? (double) gain : 0.0;
    designs.publish (d);
}

BiquadFilterRT::Coeffs BiquadFilterRT::coeffsOf (const Designed& d) noexcept
{
    Coeffs c;
    std::copy (d.begin(), d.begin() + 5, c.begin());
    return c;
}

BiquadFilterRT::Settings BiquadFilterRT::settingsOf (const Designed& d) noexcept
{
    return { (int) d[5], d[6], d[7], d[8] };
}

// A new set halts the glide where it stands; a first one is installed at once.
void BiquadFilterRT::take() noexcept
{
    const auto delivery = designs.receive();
    if (! delivery)
        return;
    ramp.stop();
    gliding = false;
    if (delivery.first != nullptr)
    {
        // With no earlier sound to glide from, the filter starts on this set. If the newest set
        // differs from it, the glide runs from here to that one.
        ramp.current = coeffsOf (*delivery.first);
        reached = settingsOf (*delivery.first);
    }
    to = settingsOf (*delivery.values);
    goal = coeffsOf (*delivery.values);
    // The glide waits for fillCoeffs; until then process filters with the halted coefficients.
    armed = true;
}

void BiquadFilterRT::fillCoeffs() noexcept
{
    take();
    if (! armed)
        return;
    armed = false;
    // After a halt midway this is the end of the interrupted run, a little ahead of the
    // coefficients in use; it serves only to place the designs in between.
    from = reached;
    // The same settings ramp straight to their set (a set halted midway).
    runs = from == to ? 1 : std::min (designRuns, length);
    run = 0;
    gliding = true;
    beginRun();
}

BiquadFilterRT::Settings BiquadFilterRT::between (double t) const noexcept
{
    // Frequency and Q move by equal ratios, so halfway from 100 to 10000 Hz is 1000 Hz. The
    // logarithms need values above 0. The gain is already in dB and moves linearly, while the type
    // is the new one from the start.
    const auto ratio = [t] (double a, double b) { return std::exp2 (std::log2 (a) + t * (std::log2 (b) - std::log2 (a))); };
    return { to.type, ratio (from.frequency, to.frequency), ratio (from.q, to.q), from.gain + t * (to.gain - from.gain) };
}

void BiquadFilterRT::beginRun() noexcept
{
    ++run;
    // Boundaries from the whole length spread the remainder: 10 samples in 4 runs end at 2, 5, 7
    // and 10. As runs is at most length, no run is empty. The product is taken in long long
    // because length can reach 1e9.
    const int startsAt = (int) ((long long) (run - 1) * length / runs), endsAt = (int) ((long long) run * length / runs);
    if (run == runs)
    {
        // The last run aims at the delivered set itself, not a new design, so the glide ends on
        // what calc() published.
        reached = to;
        ramp.target = goal;
    }
    else
    {
        reached = between ((double) run / (double) runs);
        // A full design with its sines and powers, made once a run; the samples between only
        // interpolate.
        ramp.target = designOf (reached.type, (float) reached.frequency, (float) reached.q, (float) reached.gain, sampleRate);
    }
    ramp.setLength (endsAt - startsAt);
    ramp.begin();
}

void BiquadFilterRT::advance() noexcept
{
    // Checked at each sample, so a set arriving within a block halts the glide there.
    if (designs.pending())
        take();
    if (! ramp.running())
    {
        if (! gliding)
            return;
        if (run == runs)
        {
            gliding = false;
            return;
        }
        // The next run begins on the sample after the last one ended, and the step below already
        // belongs to it.
        beginRun();
    }
    ramp.interpolate();
}

void BiquadFilterRT::process (double& sample)
{
    advance();
    sample = dsp::directFormI<2> (ramp.current, left, sample);
}

void BiquadFilterRT::process (double& l, double& r)
{
    // One step for the pair: a step per channel would halve the glide time and give the two sides
    // different coefficients.
    advance();
    l = dsp::directFormI<2> (ramp.current, left, l);
    r = dsp::directFormI<2> (ramp.current, right, r);
}
