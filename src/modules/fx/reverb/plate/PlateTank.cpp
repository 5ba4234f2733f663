/*
 * Splits the input into a low band, which passes a chirp filter at a reduced rate, and a high
 * band, which passes an alignment stage, then sums, high-passes and diffuses them into a ring of
 * four sections. The wet signal is tapped from the ring's four delay lines. takeInputs can work
 * out the low band for a whole block ahead; the per-sample calls then consume those values in
 * order, and compute the band themselves once none are left. The rate must be set before the fixed
 * settings, which use the reduction factor.
 */
#include "modules/fx/reverb/plate/PlateTank.h"

#include "dsp/core/DspCommon.h"
#include "modules/fx/reverb/ReverbLengths.h"
#include "modules/fx/reverb/ReverbSteps.h"

#include <initializer_list>

namespace
{
constexpr float designRate = 46000.0f;
constexpr float diffuserFeedback = 0.65f, tankFeedback = 0.6f;
constexpr float highpassHz = 50.0f, dampingHz = 1000.0f, crossoverHz = 10000.0f;
constexpr float chirpSections = 100.0f, chirpCoefficient = -0.85f;
// The single-precision 0.312, used in double arithmetic.
constexpr double wetScale = (double) 0.312f;
constexpr double leftWeights[4] { 1.5, 1.2, 0.8, 1.0 }, rightWeights[4] { 0.8, 1.2, 1.5, 1.0 };

using ReverbSteps::tap;

using ReverbLengths::corner;
} // namespace

PlateLengths PlateLengths::at (float fs)
{
    const float s = ReverbLengths::scale (fs, designRate);
    PlateLengths l {};
    ReverbLengths::fill (l.diffusers, { 156, 223, 332, 448 }, s);
    ReverbLengths::fill (l.modulated, { 783, 643, 582, 374 }, s);
    // Section i of the ring uses entries i and i + 4, so the first section pairs 1231 with 1451.
    // In the taps, the first four entries serve the left output and the last four the right.
    ReverbLengths::fill (l.allpasses, { 1231, 943, 781, 582, 1451, 1143, 981, 1182 }, s);
    ReverbLengths::fill (l.lines, { 1559, 1945, 1676, 2445 }, s);
    ReverbLengths::fill (l.taps, { 0, 334, 293, 1793, 0, 923, 0, 2267 }, s);
    l.depth = (int) (35.0f * s);
    return l;
}

PlateRateReduction PlateRateReduction::at (float fs)
{
    // Below 34 050 Hz the mask stays 1: every second sample, unscaled.
    if (fs < 34050.0f)
        return { 1, 1 };
    // The mask is the factor less one, which works as a wrap because the factors are powers of
    // two. At 48 000 Hz the chirp runs on every second sample and is scaled by 2; at 96 000 Hz on
    // every fourth, scaled by 4.
    if (fs < 68000.0f)
        return { 2, 1 };
    if (fs < 136200.0f)
        return { 4, 3 };
    return { 8, 7 };
}

void PlateTank::setSampleRate (float fs)
{
    sampleRate = fs;
    highpass.setSampleRate (fs);
    for (auto& f : damping)
        f.setSampleRate (fs);
    setControlsRate (fs);
    for (ModuleBase* f : { (ModuleBase*) &high1, (ModuleBase*) &high2, (ModuleBase*) &low1, (ModuleBase*) &low2,
                           (ModuleBase*) &chirp, (ModuleBase*) &alignment })
        f->setSampleRate (fs);
    reduction = PlateRateReduction::at (fs);

    lengths = PlateLengths::at (fs);
    for (size_t i = 0; i < 4; ++i)
        diffusers[i].setDelay (lengths.diffusers[i]);
    for (size_t i = 0; i < 4; ++i)
        modulated[i].setDelay (lengths.modulated[i], lengths.depth);
    for (size_t i = 0; i < 8; ++i)
        allpasses[i].setDelay (lengths.allpasses[i]);
    for (size_t i = 0; i < 4; ++i)
        lines[i].setDelay (lengths.lines[i]);
}

template <class Visit>
void PlateTank::forEachLine (Visit visit)
{
    for (auto& f : diffusers)
        visit (f);
    for (auto& f : modulated)
        visit (f);
    for (auto& f : allpasses)
        visit (f);
    for (auto& line : lines)
        visit (line);
}

template <class ClearLine>
void PlateTank::clear (ClearLine clearLine)
{
    highpass.resetBuffer();
    forEachLine (clearLine);
    for (auto& f : damping)
        f.resetBuffer();
    resetControls();
    loopLeft = loopRight = 0.0;
    // The alignment's two buffers are of a fixed size at any rate.
    for (ModuleBase* f : { (ModuleBase*) &chirp, (ModuleBase*) &high1, (ModuleBase*) &high2, (ModuleBase*) &low1,
                           (ModuleBase*) &low2, (ModuleBase*) &alignment })
        f->resetBuffer();
    // The next sample starts a new chirp cycle, and low-band values taken ahead but not yet used
    // are dropped, so no input from before the clear gets in.
    counter = 0;
    fedAt = fedCount = 0;
}

void PlateTank::resetBuffer()
{
    clear ([] (auto& line) { line.resetBuffer(); });
    forgetting = false;
}

void PlateTank::forgetBuffer()
{
    clear ([] (auto& line) { line.forget(); });
    forgetting = true;
}

template <class Run>
void PlateTank::withReads (Run run)
{
    ReverbSteps::withReads (forgetting, run, [this] {
        return ReverbSteps::anyForgetting ([this] (auto visit) { forEachLine (visit); });
    });
}

void PlateTank::resetCoeffs()
{
    highpass.resetCoeffs();
    for (auto& f : damping)
        f.resetCoeffs();
    resetControlCoeffs();
    chirp.resetCoeffs();
    alignment.resetCoeffs();
}

void PlateTank::setFixed()
{
    for (auto& f : diffusers)
        f.setFeedback (diffuserFeedback);
    for (auto& f : modulated)
        f.setFeedback (tankFeedback);
    for (auto& f : allpasses)
        f.setFeedback (tankFeedback);
    highpass.setFrequency (corner (highpassHz, sampleRate));
    for (auto& f : damping)
        f.setFrequency (corner (dampingHz, sampleRate));
    setLfoRates();
    chirp.setM (chirpSections);
    chirp.setA (chirpCoefficient);
    // Takes the reduction factor chosen in setSampleRate, so a rate change needs this call again.
    alignment.setFractionalDelay (chirpSections, (float) reduction.factor, chirpCoefficient, crossoverHz);
}

void PlateTank::calc()
{
    highpass.calc();
    for (auto& f : damping)
        f.calc();
    calcControls();
}

// The low band up to its chirp: true where the chirp runs on this sample.
template <class V>
bool PlateTank::lowBandBeforeChirp (V& a)
{
    // The filter runs on every sample, also on those the chirp skips, to keep its history
    // continuous.
    if constexpr (std::is_same_v<V, double>)
        low1.process (a);
    else
    {
        double l = a[0], r = a[1];
        low1.process (l, r);
        a = dsp::Pair { l, r };
    }
    // With mask 3 the counter goes 0, 1, 2, 3, then 4 & 3 = 0, so the chirp runs on every fourth
    // sample. The others become zero, and the caller's scaling by the factor makes up for the
    // level this loses.
    counter &= reduction.mask;
    const bool runs = counter == 0;
    ++counter;
    if (! runs)
        a = V {};
    return runs;
}

template <class V>
void PlateTank::takeBlock (const V* x, int n, std::array<V, inputBlock>& into)
{
    // The chirp's samples gathered, run as one block, and put back scaled.
    std::array<V, inputBlock> chirped;
    // n must not exceed inputBlock, the size of these arrays. With mask 1, counter 0 and n = 4,
    // samples 0 and 2 are gathered and put back at those places, while 1 and 3 stay zero. The
    // counter carries on across blocks.
    std::array<int, inputBlock> at;
    int m = 0;
    for (int i = 0; i < n; ++i)
    {
        into[(size_t) i] = x[i];
        if (lowBandBeforeChirp (into[(size_t) i]))
        {
            chirped[(size_t) m] = into[(size_t) i];
            at[(size_t) m++] = i;
        }
    }
    chirp.processBlock (chirped.data(), m);
    for (int j = 0; j < m; ++j)
        into[(size_t) at[(size_t) j]] = chirped[(size_t) j] * (double) reduction.factor;
    fedAt = 0;
    fedCount = n;
}

void PlateTank::takeInputs (const float* left, const float* right, int n, bool dual)
{
    // The block must be consumed by calls of the same kind: processDual reads fedPairs, the mono
    // and wide calls read fed, and both share one read position.
    if (dual)
    {
        std::array<dsp::Pair, inputBlock> x;
        for (int i = 0; i < n; ++i)
            x[(size_t) i] = dsp::Pair { (double) left[i], (double) right[i] };
        takeBlock (x.data(), n, fedPairs);
    }
    else
    {
        std::array<double, inputBlock> x;
        // The mean matches the one processWide forms for the high band. Without a right channel
        // the left is used as it is.
        for (int i = 0; i < n; ++i)
            x[(size_t) i] = right == nullptr ? (double) left[i] : ((double) left[i] + (double) right[i]) * 0.5;
        takeBlock (x.data(), n, fed);
    }
}

template <bool checked>
double PlateTank::input (double x)
{
    double a = x;
    // Only the low band comes from the block, so x must still be the sample handed to takeInputs
    // at this position. If neither branch holds, a has been set to zero and still goes through
    // low2.
    if (fedAt < fedCount)
        a = fed[(size_t) fedAt++];
    else if (lowBandBeforeChirp (a))
    {
        chirp.process (a);
        a *= (double) reduction.factor;
    }
    low2.process (a);

    double h = x;
    high1.process (h);
    high2.process (h);
    alignment.process (h);
    double s = a + h;
    highpass.processHP (s);
    return diffused<checked> (s);
}

template <bool checked>
dsp::Pair PlateTank::input (dsp::Pair x)
{
    dsp::Pair a = x;
    // The same order of steps as for one channel, with the channels unpacked for the filters that
    // take two doubles.
    if (fedAt < fedCount)
        a = fedPairs[(size_t) fedAt++];
    else if (lowBandBeforeChirp (a))
    {
        double l = a[0], r = a[1];
        chirp.process (l, r);
        a = dsp::Pair { l * (double) reduction.factor, r * (double) reduction.factor };
    }
    double aL = a[0], aR = a[1];
    low2.process (aL, aR);

    double hL = x[0], hR = x[1];
    high1.process (hL, hR);
    high2.process (hL, hR);
    alignment.process (hL, hR);
    dsp::Pair s { aL + hL, aR + hR };
    highpass.processHP (s);
    return diffused<checked> (s);
}

template <bool checked, class V>
V PlateTank::diffused (V s)
{
    for (auto& f : diffusers)
        f.step<checked> (s);
    return s;
}

template <bool checked, class V>
void PlateTank::runRing (const Step& step, V s, V& loop)
{
    V q = loop * step.g + s;
    for (size_t i = 0; i < 4; ++i)
    {
        modulated[i].step<checked> (q, step.m[i]);
        allpasses[i].step<checked> (q);
        allpasses[i + 4].step<checked> (q);
        const V w = q;
        damping[i].processLP (q);
        // u blends from the damped signal at 0 to the undamped one at 1: with w = 1, a damped
        // value of 0.6 and u = 0.25 the result is 0.7.
        q = q + (w - q) * step.u;
        lines[i].step<checked> (q);
        // The last section skips this, because its output gets the decay gain and the new input at
        // the top of the next call.
        if (i < 3)
            q = q * step.g + s;
    }
    loop = q;
}

template <bool checked, class V>
V PlateTank::leftTaps() const
{
    V sum = V {};
    for (size_t i = 0; i < 4; ++i)
        sum = sum + leftWeights[i] * tap<checked> (lines[i], lengths.taps[i], V {});
    return sum * wetScale;
}

template <bool checked>
double PlateTank::processOn (double x)
{
    // nextStep is called once per sample. The taps are read after runRing, so they include the
    // sample just written.
    const Step step = nextStep();
    runRing<checked> (step, input<checked> (x), loopLeft);
    return leftTaps<checked, double>();
}

double PlateTank::process (double x)
{
    double w = 0.0;
    withReads ([&] (auto checked) { w = processOn<decltype (checked)::value> (x); });
    return w;
}

void PlateTank::processWide (double xL, double xR, double& wL, double& wR)
{
    withReads ([&] (auto checked) {
        constexpr bool c = decltype (checked)::value;
        // The ring runs once, on the mean of both inputs; the right output just reads other taps
        // of the same lines, after that step.
        wL = processOn<c> ((xL + xR) * 0.5);
        double sum = 0.0;
        for (size_t i = 0; i < 4; ++i)
            sum += rightWeights[i] * tap<c> (lines[i], lengths.taps[i + 4], 0.0);
        wR = sum * wetScale;
    });
}

void PlateTank::processDual (double xL, double xR, double& wL, double& wR)
{
    withReads ([&] (auto checked) {
        constexpr bool c = decltype (checked)::value;
        // One step serves both lanes, so the two tanks share their decay and modulation.
        const Step step = nextStep();
        const dsp::Pair s = input<c> (dsp::Pair { xL, xR });
        dsp::Pair loop { loopLeft, loopRight };
        runRing<c> (step, s, loop);
        dsp::split (loop, loopLeft, loopRight);
        dsp::split (leftTaps<c, dsp::Pair>(), wL, wR);
    });
}
