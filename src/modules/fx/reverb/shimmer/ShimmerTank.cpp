/*
 * Turns each input sample into a wet one by adding a pitch-shifted copy, diffusing the sum and
 * sending it round a four-branch feedback ring, whose delay lines are then tapped. process and
 * processDual take one control step, then run input, runRing and taps in that order, on one lane
 * or two; processWide reuses process and reads a second tap set. setFixed uses the rate stored by
 * setSampleRate, so it must come after it.
 */
#include "modules/fx/reverb/shimmer/ShimmerTank.h"

#include "dsp/core/DspCommon.h"
#include "modules/fx/reverb/ReverbLengths.h"
#include "modules/fx/reverb/ReverbSteps.h"

namespace
{
constexpr float designRate = 23000.0f;
constexpr float diffuserFeedback = 0.5f, tankFeedback = 0.6f;
constexpr float highPassHz = 70.0f, lowPassHz = 4000.0f;
constexpr float shiftSemitones = 12.0f, shiftFine = 0.5f, shiftDelaySeconds = 0.075f, shiftFeedback = 0.25f;
// The single-precision 0.27, used in double arithmetic.
constexpr double wetScale = (double) 0.27f;
// One weight per line, the same for both tap sets. They add up to 4.4, so four taps all reading
// 1.0 give 4.4 * 0.27 = 1.188.
constexpr double weights[4] { 0.8, 1.5, 1.1, 1.0 };

using ReverbSteps::tap;

using ReverbLengths::corner;
} // namespace

// At 46 000 Hz the scale is 2, so the base 156 becomes 312 and then the prime 311. Each tap's base
// stays below that of its line, such as 2793 against 4445, so that the tap falls inside it.
ShimmerLengths ShimmerLengths::at (float fs)
{
    // (fs + fs) / 46 000: the same float as fs / 23 000.
    const float s = ReverbLengths::scale (fs, designRate);
    ShimmerLengths l {};
    ReverbLengths::fill (l.diffusers, { 156, 223, 332, 448 }, s, ReverbLengths::primeDown);
    ReverbLengths::fill (l.modulated, { 1251, 1443, 1582, 1274 }, s, ReverbLengths::primeDown);
    ReverbLengths::fill (l.allpasses, { 1751, 1343, 1981, 1382 }, s, ReverbLengths::primeDown);
    ReverbLengths::fill (l.lines, { 3559, 2945, 3976, 4445 }, s, ReverbLengths::primeDown);
    ReverbLengths::fill (l.taps, { 0, 1876, 2093, 2793, 0, 923, 1234, 2267 }, s, ReverbLengths::primeDown);
    // Truncated, not rounded: at 44 100 Hz, 50 * 1.917 = 95.9 gives 95.
    l.depth = (int) (50.0f * s);
    return l;
}

void ShimmerTank::setSampleRate (float fs)
{
    sampleRate = fs;
    for (size_t i = 0; i < 4; ++i)
    {
        highPasses[i].setSampleRate (fs);
        lowPasses[i].setSampleRate (fs);
    }
    setControlsRate (fs);
    shifter.setSampleRate (fs);

    lengths = ShimmerLengths::at (fs);
    for (size_t i = 0; i < 4; ++i)
    {
        diffusers[i].setDelay (lengths.diffusers[i]);
        modulated[i].setDelay (lengths.modulated[i], lengths.depth);
        allpasses[i].setDelay (lengths.allpasses[i]);
        lines[i].setDelay (lengths.lines[i]);
    }
}

// The shifter is not covered here, so each caller has to clear it as well, or its buffers would
// feed old sound into the emptied tank.
template <class ClearLine>
void ShimmerTank::clear (ClearLine clearLine)
{
    for (size_t i = 0; i < 4; ++i)
    {
        clearLine (diffusers[i]);
        clearLine (modulated[i]);
        clearLine (allpasses[i]);
        clearLine (lines[i]);
    }
    for (size_t i = 0; i < 4; ++i)
    {
        highPasses[i].resetBuffer();
        lowPasses[i].resetBuffer();
    }
    resetControls();
    loopLeft = loopRight = 0.0;
}

void ShimmerTank::resetBuffer()
{
    clear ([] (auto& line) { line.resetBuffer(); });
    shifter.resetBuffer();
}

void ShimmerTank::forgetBuffer()
{
    clear ([] (auto& line) { line.forget(); });
    shifter.forget();
}

void ShimmerTank::resetCoeffs()
{
    for (size_t i = 0; i < 4; ++i)
    {
        highPasses[i].resetCoeffs();
        lowPasses[i].resetCoeffs();
    }
    resetControlCoeffs();
    shifter.resetCoeffs();
}

void ShimmerTank::setFixed()
{
    for (size_t i = 0; i < 4; ++i)
    {
        diffusers[i].setFeedback (diffuserFeedback);
        modulated[i].setFeedback (tankFeedback);
        allpasses[i].setFeedback (tankFeedback);
        highPasses[i].setFrequency (corner (highPassHz, sampleRate));
        lowPasses[i].setFrequency (corner (lowPassHz, sampleRate));
    }
    setLfoRates();
    shifter.setSemiTone (shiftSemitones);
    shifter.setFine (shiftFine);
    shifter.setDelay (shiftDelaySeconds);
    shifter.setFeedback (shiftFeedback);
}

void ShimmerTank::calc()
{
    for (size_t i = 0; i < 4; ++i)
    {
        highPasses[i].calc();
        lowPasses[i].calc();
    }
    calcControls();
    shifter.calc();
}

double ShimmerTank::input (double x)
{
    // The shifter overwrites its argument, so it works on a copy and x remains for the sum.
    double z = x;
    shifter.process (z);
    return diffused (z + x);
}

dsp::Pair ShimmerTank::input (dsp::Pair x)
{
    double zL = x[0], zR = x[1];
    // One call takes both channels, because they share the shifter's write position, which must
    // move once per sample.
    shifter.process (zL, zR);
    return diffused (dsp::Pair { zL, zR } + x);
}

template <class V>
V ShimmerTank::diffused (V s)
{
    for (auto& f : diffusers)
        f.process (s);
    return s;
}

// The same s enters before each branch. The decay acts four times per trip, once on entry and
// three times between branches: g = 0.5 leaves 0.5^4 = 0.0625 of the level, filters aside.
template <class V>
void ShimmerTank::runRing (const Step& step, V s, V& loop)
{
    V q = loop * step.g + s;
    for (size_t i = 0; i < 4; ++i)
    {
        modulated[i].process (q, step.m[i]);
        allpasses[i].process (q);
        const V w = q;
        lowPasses[i].processLP (q);
        highPasses[i].processHP (q);
        // u is the share of the unfiltered w: with w = 1.0, a filtered q of 0.2 and u = 0.5 the
        // result is 0.6.
        q = q + (w - q) * step.u;
        lines[i].process (q);
        // The last branch's output is stored without decay or input, which the next sample adds on
        // entry.
        if (i < 3)
            q = q * step.g + s;
    }
    loop = q;
}

// first is 0 for the left set or 4 for the right; anything above 4 would run past the eight taps.
// With first = 4, i = 2 reads taps[6] on lines[2].
template <class V>
V ShimmerTank::taps (int first) const
{
    V sum = V {};
    for (size_t i = 0; i < 4; ++i)
        sum = sum + weights[i] * tap (lines[i], lengths.taps[(size_t) first + i], V {});
    return sum * wetScale;
}

double ShimmerTank::process (double x)
{
    const Step step = nextStep();
    runRing (step, input (x), loopLeft);
    return taps<double> (0);
}

// process has to run first: it writes the lines that the second tap set reads, and it takes the
// sample's only control step. Inputs of 1.0 and 0.5 enter the tank as 0.75.
void ShimmerTank::processWide (double xL, double xR, double& wL, double& wR)
{
    wL = process ((xL + xR) * 0.5);
    wR = taps<double> (4);
}

void ShimmerTank::processDual (double xL, double xR, double& wL, double& wR)
{
    const Step step = nextStep();
    const dsp::Pair s = input (dsp::Pair { xL, xR });
    // The ring works on this local pair, so both loop values are packed before it and split back
    // afterwards to carry the feedback on.
    dsp::Pair loop { loopLeft, loopRight };
    runRing (step, s, loop);
    dsp::split (loop, loopLeft, loopRight);
    dsp::split (taps<dsp::Pair> (0), wL, wR);
}
