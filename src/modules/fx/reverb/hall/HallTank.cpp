#include "modules/fx/reverb/hall/HallTank.h"

#include "dsp/core/DspCommon.h"
#include "modules/fx/reverb/ReverbLengths.h"
#include "modules/fx/reverb/ReverbSteps.h"

#include <cmath>

namespace
{
// The design's rate: at 34 125 Hz every base length holds.
constexpr float designRate = 34125.0f;

// The constants are single-precision values used in double arithmetic.
constexpr double direct = (double) 0.322f, damped = (double) 0.688f;
constexpr double outer = (double) 0.438f, inner = (double) 0.938f, wetScale = (double) 0.575f;
constexpr double lastMono = 0.225, lastStereo = (double) 0.225f;

constexpr float dampingCorner = 7500.0f, inputHighpassCorner = 40.0f, lfoHz = 0.3f;
constexpr float allpassFeedback = 0.75f;

// The helpers below take one tank's value (double) or two tanks' in the
// lanes of a pair (dsp::Pair), whose arithmetic is each tank's own.

// `checked`: the lines may be forgetting, so their reads check each slot.
template <bool checked, class Stage, class V>
void through (Stage& stage, V& x)
{
    stage.template step<checked> (x);
}

template <class V>
void lowPass (OnePole& filter, V& x)
{
    filter.processLP (x);
}

template <class V>
void highPass (OnePole& filter, V& x)
{
    filter.processHP (x);
}

// Both tanks read the same LFO value.
template <bool checked, class V>
void modulatedBy (ModDelayingAllpassFilterS& stage, float m, V& x)
{
    stage.step<checked> (x, m);
}

// The damping mix of the other half's output: part direct, part low-passed.
template <class V>
void damp (OnePole& filter, V& r, V h)
{
    const V c = r * direct;
    lowPass (filter, r);
    r = r * damped + c + h;
}

using ReverbSteps::tap;
} // namespace

HallLengths HallLengths::at (float fs)
{
    const float s = ReverbLengths::scale (fs, designRate);
    const auto prime = [s] (int base) { return ReverbLengths::primeUp (base, s); };
    HallLengths l {};
    const int allpassBases[] { 239, 392, 1944, 816, 1333, 205, 329, 2032, 688, 1457 };
    const int modulatedBases[] { 612, 1264, 368, 1340 };
    const int lineBases[] { 1055, 344, 1572, 625, 500, 1572 };
    const int tapBases[] { 468, 625, 312, 8, 40, 192, 1572 };
    for (size_t i = 0; i < l.allpasses.size(); ++i)
        l.allpasses[i] = prime (allpassBases[i]);
    for (size_t i = 0; i < l.modulated.size(); ++i)
        l.modulated[i] = prime (modulatedBases[i]);
    for (size_t i = 0; i < l.lines.size(); ++i)
        l.lines[i] = prime (lineBases[i]);
    for (size_t i = 0; i < l.taps.size(); ++i)
        l.taps[i] = prime (tapBases[i]);
    l.depth = (int) (37.0f * s);
    return l;
}

template <bool checked, class V>
void HallHalf::run (V& r, V in, double g, float mA, float mB)
{
    highPass (highpass, in);
    damp (damping, r, in);
    lowPass (tone, r);
    through<checked> (allpasses[0], r);
    through<checked> (allpasses[1], r);
    through<checked> (lines[0], r);
    r = r * g + in;
    modulatedBy<checked> (modulated[0], mA, r);
    through<checked> (allpasses[2], r);
    through<checked> (lines[1], r);
    r = r * g + in;
    modulatedBy<checked> (modulated[1], mB, r);
    through<checked> (allpasses[3], r);
    through<checked> (allpasses[4], r);
    through<checked> (lines[2], r);
    r *= g;
}

template <class Visit>
void HallHalf::forEachLine (Visit visit)
{
    for (auto& f : allpasses)
        visit (f);
    for (auto& f : modulated)
        visit (f);
    for (auto& line : lines)
        visit (line);
}

void HallTank::setSampleRate (float fs)
{
    sampleRate = fs;
    for (HallHalf* half : { &first, &second })
        for (OnePole* f : { &half->highpass, &half->damping, &half->tone })
            f->setSampleRate (fs);
    for (DspBase* o : { (DspBase*) &lfo1, (DspBase*) &lfo2, (DspBase*) &lfo3, (DspBase*) &lfo4 })
        o->setSampleRate (fs);
    smoothing = std::exp (-6.2831855f / (fs * 0.05f));

    lengths = HallLengths::at (fs);
    for (size_t i = 0; i < 5; ++i)
    {
        first.allpasses[i].setDelay (lengths.allpasses[i]);
        second.allpasses[i].setDelay (lengths.allpasses[i + 5]);
    }
    for (size_t i = 0; i < 2; ++i)
    {
        first.modulated[i].setDelay (lengths.modulated[i], lengths.depth);
        second.modulated[i].setDelay (lengths.modulated[i + 2], lengths.depth);
    }
    for (size_t i = 0; i < 3; ++i)
    {
        first.lines[i].setDelay (lengths.lines[i]);
        second.lines[i].setDelay (lengths.lines[i + 3]);
    }
}

void HallTank::resetBuffer()
{
    clear ([] (auto& line) { line.resetBuffer(); });
    forgetting = false;
}

void HallTank::forgetBuffer()
{
    clear ([] (auto& line) { line.forget(); });
    forgetting = true;
}

template <class Run>
void HallTank::withReads (Run run)
{
    ReverbSteps::withReads (forgetting, run, [this] {
        return ReverbSteps::anyForgetting ([this] (auto visit) {
            first.forEachLine (visit);
            second.forEachLine (visit);
        });
    });
}

template <class ClearLine>
void HallTank::clear (ClearLine clearLine)
{
    for (HallHalf* half : { &first, &second })
    {
        for (OnePole* f : { &half->highpass, &half->damping, &half->tone })
            f->resetBuffer();
        half->forEachLine (clearLine);
    }
    for (DspBase* o : { (DspBase*) &lfo1, (DspBase*) &lfo2, (DspBase*) &lfo3, (DspBase*) &lfo4 })
        o->resetBuffer();
    decay = 0.0f;
    loopLeft = loopRight = 0.0;
}

void HallTank::resetCoeffs()
{
    for (HallHalf* half : { &first, &second })
        for (OnePole* f : { &half->highpass, &half->damping, &half->tone })
            f->resetCoeffs();
    for (DspBase* o : { (DspBase*) &lfo1, (DspBase*) &lfo2, (DspBase*) &lfo3, (DspBase*) &lfo4 })
        o->resetCoeffs();
}

void HallTank::setFixed()
{
    const auto dampingHz = (float) dsp::designFrequency ((double) dampingCorner, (double) sampleRate);
    const auto highpassHz = (float) dsp::designFrequency ((double) inputHighpassCorner, (double) sampleRate);
    for (HallHalf* half : { &first, &second })
    {
        for (auto& f : half->allpasses)
            f.setFeedback (allpassFeedback);
        for (auto& f : half->modulated)
            f.setFeedback (allpassFeedback);
        half->damping.setFrequency (dampingHz);
        half->highpass.setFrequency (highpassHz);
    }
    for (OscBaseClass* o : { (OscBaseClass*) &lfo1, (OscBaseClass*) &lfo2, (OscBaseClass*) &lfo3, (OscBaseClass*) &lfo4 })
        o->setFrequency (lfoHz);
}

void HallTank::calc()
{
    for (HallHalf* half : { &first, &second })
    {
        half->highpass.calc();
        half->damping.calc();
    }
    for (DspBase* o : { (DspBase*) &lfo1, (DspBase*) &lfo2, (DspBase*) &lfo3, (DspBase*) &lfo4 })
        o->calc();
    setToneFilters();
}

void HallTank::setTone (float p)
{
    toneHz = 1000.0f + 6500.0f * p;
    setToneFilters();
}

void HallTank::setToneFilters()
{
    const auto hz = (float) dsp::designFrequency ((double) toneHz, (double) sampleRate);
    for (HallHalf* half : { &first, &second })
    {
        half->tone.setFrequency (hz);
        half->tone.calc();
    }
}

template <bool checked, class V>
void HallTank::runTank (V in1, V in2, V& loop)
{
    decay = (decay - decayTarget) * smoothing + decayTarget;
    const double g = (double) decay;
    const float m1 = lfo1.getOscSignal();
    const float m2 = lfo2.getOscSignal();
    const float m3 = lfo3.getOscSignal();
    const float m4 = lfo4.getOscSignal();
    first.run<checked> (loop, in1, g, m1, m2);
    second.run<checked> (loop, in2, g, m3, m4);
}

template <bool checked, class V>
V HallTank::leftTaps (double last) const
{
    const auto& t = lengths.taps;
    const V a = tap<checked> (second.lines[1], t[0], V {}), b = tap<checked> (second.lines[0], t[1], V {});
    const V c = tap<checked> (first.lines[1], t[2], V {}), d = tap<checked> (second.lines[2], t[3], V {});
    return wetScale * (outer * a + inner * b - outer * c - last * d);
}

double HallTank::process (double x)
{
    double w = 0.0;
    withReads ([&] (auto checked) {
        constexpr bool c = decltype (checked)::value;
        runTank<c> (x, x, loopLeft);
        w = leftTaps<c, double> (lastMono);
    });
    return w;
}

void HallTank::processWide (double xL, double xR, double& wL, double& wR)
{
    withReads ([&] (auto checked) {
        constexpr bool c = decltype (checked)::value;
        runTank<c> (xL, xR, loopLeft);
        wL = leftTaps<c, double> (lastStereo);
        // tE on D2, D1's oldest, tF on D5, tG on D6.
        const auto& t = lengths.taps;
        const double e = tap<c> (first.lines[1], t[4], 0.0), f = tap<c> (first.lines[0], 0, 0.0);
        const double q = tap<c> (second.lines[1], t[5], 0.0), r = tap<c> (second.lines[2], t[6], 0.0);
        wR = wetScale * (outer * e + inner * f - outer * q - lastStereo * r);
    });
}

void HallTank::processDual (double xL, double xR, double& wL, double& wR)
{
    withReads ([&] (auto checked) {
        constexpr bool c = decltype (checked)::value;
        // The two tanks in the lanes of each step: one instruction does both.
        dsp::Pair loop { loopLeft, loopRight };
        const dsp::Pair x { xL, xR };
        runTank<c> (x, x, loop);
        dsp::split (loop, loopLeft, loopRight);
        dsp::split (leftTaps<c, dsp::Pair> (lastStereo), wL, wR);
    });
}
