/*
 * Runs a reverb loop of two halves in three ways: one mono tank, one tank fed by left and right,
 * or two mono tanks side by side in the lanes of a dsp::Pair. Each sample advances the shared
 * decay and the LFOs once, passes through the first half and then the second, and leaves its
 * result as the loop value for the next sample; the wet signal is then read from the delay lines.
 * HallHalf::walk holds the stage order once, for the single-sample path and for the mono run path.
 * The rate must be set before the fixed settings and calc, because lengths and filter frequencies
 * derive from it.
 */
#include "modules/fx/reverb/hall/HallTank.h"

#include "dsp/core/DspCommon.h"
#include "modules/fx/reverb/ReverbLengths.h"
#include "modules/fx/reverb/ReverbSteps.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace
{
// The design's rate: at 34 125 Hz every base length holds.
constexpr float designRate = 34125.0f;

// The constants are single-precision values used in double arithmetic.
constexpr double direct = (double) 0.322f, damped = (double) 0.688f;
constexpr double outer = (double) 0.438f, inner = (double) 0.938f, wetScale = (double) 0.575f;
// The float 0.225f is about 0.224999994 as a double, so the two differ by about 6e-9. Mono weighs
// its last tap with the first, wide and dual with the second; swapping them changes the low bits
// of the output.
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
    // The direct part is taken first because lowPass overwrites r. With r = 1, a low-passed value
    // of 0.5 and h = 0.1, the result is 0.322 + 0.344 + 0.1 = 0.766.
    const V c = r * direct;
    lowPass (filter, r);
    r = r * damped + c + h;
}

using ReverbSteps::tap;

// The tags of the stages that a run may take whole (HallHalf::walk): an
// all-pass, and a modulated all-pass with the LFO it follows (0: mA, 1: mB).
struct WholeRun
{
    DelayingAllpassFilterS* stage;
};

struct ModulatedRun
{
    ModDelayingAllpassFilterS* stage;
    int lfo;
};
} // namespace

HallLengths HallLengths::at (float fs)
{
    const float s = ReverbLengths::scale (fs, designRate);
    const auto prime = [s] (int base) { return ReverbLengths::primeUp (base, s); };
    HallLengths l {};
    // Each table lists the first half's entries before the second's: five and five all-passes, two
    // and two modulated ones, three and three lines. setSampleRate indexes them by that split.
    const int allpassBases[] { 239, 392, 1944, 816, 1333, 205, 329, 2032, 688, 1457 };
    const int modulatedBases[] { 612, 1264, 368, 1340 };
    const int lineBases[] { 1055, 344, 1572, 625, 500, 1572 };
    // A tap must not reach past its line. The 625 here equals the base of the line it reads, and
    // the same base gives the same prime at a given rate, so the two stay equal.
    const int tapBases[] { 468, 625, 312, 8, 40, 192, 1572 };
    for (size_t i = 0; i < l.allpasses.size(); ++i)
        l.allpasses[i] = prime (allpassBases[i]);
    for (size_t i = 0; i < l.modulated.size(); ++i)
        l.modulated[i] = prime (modulatedBases[i]);
    for (size_t i = 0; i < l.lines.size(); ++i)
        l.lines[i] = prime (lineBases[i]);
    for (size_t i = 0; i < l.taps.size(); ++i)
        l.taps[i] = prime (tapBases[i]);
    // The cast drops the fraction: a scale of 1.5 gives 55.5 and so a depth of 55.
    l.depth = (int) (37.0f * s);
    return l;
}

// Flattened, so that r stays in a register through the stages.
template <bool checked, class V>
[[gnu::flatten]] void HallHalf::run (V& r, V in, double g, float mA, float mB)
{
    // The line tag is ignored here, since each stage handles just one sample. The parameter in is
    // a copy, so the high-pass changes it for this half alone.
    walk<checked> ([&] (auto stage, auto) { stage (r, in, g, mA, mB); });
}

template <bool checked, class Over>
[[gnu::always_inline]] inline void HallHalf::walk (Over over)
{
    using std::integral_constant;
    const integral_constant<int, -1> noLine;
    // By the time this runs, in already holds the high-passed input, because the first stage
    // filtered it in place.
    const auto rejoin = [] (auto& r, auto& in, double g, float, float) { r = r * g + in; };
    // k is captured by value because the returned stage is used after this call has ended.
    const auto allpass = [this] (size_t k)
    { return [this, k] (auto& r, auto&, double, float, float) { through<checked> (allpasses[k], r); }; };
    // This stage has to come first: it filters the input that damp and both later rejoins add, and
    // it takes r while that is still the other half's output.
    over ([this] (auto& r, auto& in, double, float, float)
          {
              highPass (highpass, in);
              damp (damping, r, in);
              lowPass (tone, r);
          },
          noLine);
    over (allpass (0), WholeRun { &allpasses[0] });
    over (allpass (1), WholeRun { &allpasses[1] });
    over ([this] (auto& r, auto&, double, float, float) { through<checked> (lines[0], r); },
          integral_constant<int, 0> {});
    over (rejoin, noLine);
    over ([this] (auto& r, auto&, double, float mA, float) { modulatedBy<checked> (modulated[0], mA, r); },
          ModulatedRun { &modulated[0], 0 });
    over (allpass (2), WholeRun { &allpasses[2] });
    over ([this] (auto& r, auto&, double, float, float) { through<checked> (lines[1], r); },
          integral_constant<int, 1> {});
    over (rejoin, noLine);
    over ([this] (auto& r, auto&, double, float, float mB) { modulatedBy<checked> (modulated[1], mB, r); },
          ModulatedRun { &modulated[1], 1 });
    over (allpass (3), WholeRun { &allpasses[3] });
    over (allpass (4), WholeRun { &allpasses[4] });
    over ([this] (auto& r, auto&, double, float, float) { through<checked> (lines[2], r); },
          integral_constant<int, 2> {});
    // The last line's output is scaled but gets no input added, because the damping mix of the
    // half that follows adds its own.
    over ([] (auto& r, auto&, double g, float, float) { r *= g; }, noLine);
}

template <class Visit>
void HallHalf::forEachLine (Visit visit)
{
    // Clearing and the check for forgetting lines both go through this visit, so a line left out
    // of it would keep its old content after a clear.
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
    // A one-pole coefficient for 20 Hz, as 1 / 0.05 = 20. At 44 100 Hz the exponent is -6.2832 /
    // 2205 = -0.00285, which gives about 0.99715.
    smoothing = std::exp (-6.2831855f / (fs * 0.05f));

    lengths = HallLengths::at (fs);
    // The offsets 5, 2 and 3 in these loops skip the first half's entries in the length tables.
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
    // The target is kept, so after a clear the decay glides up from zero unless settle is called.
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
    // Both frequencies depend on sampleRate, so this must run again after a rate change. The
    // filters get their coefficients in calc.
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
    // The tone frequency is derived again from the stored toneHz, so a rate change keeps the tone
    // setting.
    setToneFilters();
}

void HallTank::setTone (float p)
{
    // p from 0 to 1 covers 1000 to 7500 Hz; p = 0.5 gives 4250 Hz, the initial value of toneHz.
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
    // The distance to the target shrinks by the factor smoothing on each sample. From 0 towards
    // 0.5 with 0.99715, the first step gives about 0.0014. This and the LFO reads change state, so
    // runTank must be called once per sample, also for two tanks.
    decay = (decay - decayTarget) * smoothing + decayTarget;
    const double g = (double) decay;
    const float m1 = lfo1.getOscSignal();
    const float m2 = lfo2.getOscSignal();
    const float m3 = lfo3.getOscSignal();
    const float m4 = lfo4.getOscSignal();
    // loop is updated in place: the first half's output is at once the second half's input, and
    // what the second leaves there waits for the next sample.
    first.run<checked> (loop, in1, g, m1, m2);
    second.run<checked> (loop, in2, g, m3, m4);
}

template <bool checked, class V>
V HallTank::leftTaps (double last) const
{
    // Called after runTank, so the taps see the lines with the current sample already written.
    // Three taps lie in the second half and one in the first.
    const auto& t = lengths.taps;
    const V a = tap<checked> (second.lines[1], t[0], V {}), b = tap<checked> (second.lines[0], t[1], V {});
    const V c = tap<checked> (first.lines[1], t[2], V {}), d = tap<checked> (second.lines[2], t[3], V {});
    return wetScale * (outer * a + inner * b - outer * c - last * d);
}

void HallTank::process (const double* x, double* w, int n)
{
    // The first half's input is the second half's output one sample back,
    // read off its last line before the run writes it.
    const int longest = std::min ({ runLength, lengths.lines[2], lengths.lines[5] });
    // With a limit of 64, n = 150 is taken as 64, 64 and 22 samples; n = 0 does nothing.
    // processRun therefore gets at least one sample, which its use of r1[0] and r2[n - 1] needs.
    for (int from = 0; from < n;)
    {
        const int count = std::min (longest, n - from);
        // Runs use unchecked reads, so while lines may still forget, the samples go one by one
        // through the checked path. The flag is tested again before each run.
        if (forgetting)
            for (int i = from; i < from + count; ++i)
                w[i] = process (x[i]);
        else
            processRun (x + from, w + from, count);
        from += count;
    }
}

void HallTank::processRun (const double* x, double* w, int n)
{
    double g[runLength], r1[runLength], r2[runLength], in1[runLength], in2[runLength];
    float m1[runLength], m2[runLength], m3[runLength], m4[runLength];
    double a[runLength], b[runLength], c[runLength], d[runLength];
    const auto& t = lengths.taps;
    for (int i = 0; i < n; ++i)
    {
        // Decay and LFO values are stored per sample first, in the order runTank would draw them,
        // because the stages below each pass over the whole run.
        decay = (decay - decayTarget) * smoothing + decayTarget;
        g[i] = (double) decay;
        m1[i] = lfo1.getOscSignal();
        m2[i] = lfo2.getOscSignal();
        m3[i] = lfo3.getOscSignal();
        m4[i] = lfo4.getOscSignal();
        // Each half needs its own copy, since its high-pass overwrites the array. Copying x here
        // also lets w be the same buffer as x.
        in1[i] = in2[i] = x[i];
    }
    r1[0] = loopLeft;
    // Sample i takes the loop output of sample i - 1, so it uses that sample's gain g[i - 1], the
    // one the last stage would have applied. Sample 0 takes the value kept from the previous run.
    for (int i = 1; i < n; ++i)
        r1[i] = second.lines[2].ahead (i - 1) * g[i - 1];

    // over (stage, line) for one half: each stage over the run (an all-pass
    // in one piece), the taps read on their lines as each sample leaves them.
    const auto overRun = [&] (auto half, double* r, double* in, float* mA, float* mB)
    {
        return [&, r, in, mA, mB] (auto stage, auto line)
        {
            using Line = decltype (line);
            constexpr bool isFirst = decltype (half)::value == 0;
            HallHalf& h = isFirst ? first : second;
            if constexpr (std::is_same_v<Line, WholeRun>)
                line.stage->run (r, n);
            else if constexpr (std::is_same_v<Line, ModulatedRun>)
                line.stage->run (r, line.lfo == 0 ? mA : mB, n);
            else if constexpr (isFirst && Line::value == 1)
                h.lines[1].run (r, n, t[2], c);
            else if constexpr (! isFirst && Line::value == 0)
                h.lines[0].run (r, n, t[1], b);
            else if constexpr (! isFirst && Line::value == 1)
                h.lines[1].run (r, n, t[0], a);
            else if constexpr (! isFirst && Line::value == 2)
                h.lines[2].run (r, n, t[3], d);
            else
                for (int i = 0; i < n; ++i)
                    stage (r[i], in[i], g[i], mA[i], mB[i]);
        };
    };
    first.walk<false> (overRun (std::integral_constant<int, 0> {}, r1, in1, m1, m2));
    // The second half starts from the first half's output of the same sample, with no delay
    // between them.
    std::copy (r1, r1 + n, r2);
    second.walk<false> (overRun (std::integral_constant<int, 1> {}, r2, in2, m3, m4));
    // r2 already includes the last sample's decay gain, so either process overload can continue
    // from this value.
    loopLeft = r2[n - 1];
    // These are the weights and signs of leftTaps with lastMono. The taps were collected while the
    // lines ran, as reading them now would find the lines at the end of the run.
    for (int i = 0; i < n; ++i)
        w[i] = wetScale * (outer * a[i] + inner * b[i] - outer * c[i] - lastMono * d[i]);
}

double HallTank::process (double x)
{
    double w = 0.0;
    withReads ([&] (auto checked) {
        constexpr bool c = decltype (checked)::value;
        // Both halves get the same x, and loopRight is left alone because there is a single tank.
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
        // No further step runs between the two tap sets, so both outputs belong to the same
        // sample. This set adds its two first-half taps and subtracts its two second-half ones.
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
        // Decay and LFOs advance once for the pair, not once per lane, which keeps both tanks on
        // the same modulation.
        runTank<c> (x, x, loop);
        dsp::split (loop, loopLeft, loopRight);
        dsp::split (leftTaps<c, dsp::Pair> (lastStereo), wL, wR);
    });
}
