/*
 * Runs the three amp variants' preamps and power amps against independent expectations. With
 * identity curves the tube tables drop out, so preamp output can be compared sample by sample with
 * a cascade of filters built here from the analogue designs, and the push-pull stage can be
 * compared with twice its input. With the generated curves only finiteness, level and agreement
 * across oversampling powers are checked. Modules are driven in one order: curves and sample rate,
 * knobs, resetCoeffs, rebuildAt with a power of two, then audio.
 */
#include "modules/amps/holtmere/HoltmereChannels.h"

#include "support/dsp/SignalChecks.h"
#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace holtmere_channels_test
{
using namespace frame_test;

namespace
{
const juce::File library (QORBIT_CURVE_LIBRARY);
// Built during static initialisation, so the fixture folder is requested before the first test
// body runs.
const juce::File identity = curveFixtures ("holtmere").identity();

// Table name prefix for an amp; a value other than a or b falls through to the third prefix.
const char* prefixOf (HoltmereAmp amp)
{
    return amp == HoltmereAmp::a ? "HMT00" : amp == HoltmereAmp::b ? "HMT10" : "HMT20";
}

// The four tables of one amp, loaded by file name: amp a's first table is "HMT00" + "TP1". The
// first two feed a preamp, the other two a power amp.
struct Curves
{
    Tube2TableDataPCA first, second, inverter, power;

    Curves (const juce::File& folder, HoltmereAmp amp)
    {
        // The && chain stops at the first table that fails, leaving the later ones unloaded.
        // EXPECT_TRUE only records the failure, so the test carries on with the object as it is.
        const juce::String p = prefixOf (amp);
        EXPECT_TRUE (first.load (folder, p + "TP1") && second.load (folder, p + "TP2")
                     && inverter.load (folder, p + "TPI") && power.load (folder, p + "TPA"));
    }
};

// A filter of the test's own: the analogue polynomials through the exact
// bilinear relation s = 2 fs (1 - 1/z) / (1 + 1/z), run in direct form I.
class Reference
{
public:
    // den[k] and num[k] are the coefficients of s^k, lowest power first, and num must be as long
    // as den. Multiplying both polynomials by (1 + 1/z)^n clears the fractions. For n = 1 this
    // gives a[0] = den[0] + 2 fs den[1] and a[1] = den[0] - 2 fs den[1].
    Reference (std::vector<double> den, std::vector<double> num, double fs)
    {
        const int n = (int) den.size() - 1;
        a.assign ((size_t) n + 1, 0.0);
        b.assign ((size_t) n + 1, 0.0);
        for (int k = 0; k <= n; ++k)
        {
            // (1 - 1/z)^k (1 + 1/z)^(n - k)
            std::vector<double> term { std::pow (2.0 * fs, k) };
            for (int i = 0; i < n; ++i)
            {
                // Multiplies the polynomial so far by one factor: the first k passes use (1 -
                // 1/z), the remaining n - k use (1 + 1/z). After n passes term has n + 1 entries,
                // matching a and b.
                std::vector<double> next (term.size() + 1, 0.0);
                for (size_t j = 0; j < term.size(); ++j)
                {
                    next[j] += term[j];
                    next[j + 1] += (i < k ? -1.0 : 1.0) * term[j];
                }
                term = next;
            }
            for (size_t j = 0; j < term.size(); ++j)
            {
                a[j] += den[(size_t) k] * term[j];
                b[j] += num[(size_t) k] * term[j];
            }
        }
        x.assign (a.size(), 0.0);
        y.assign (a.size(), 0.0);
    }

    double operator() (double in)
    {
        // Shifts the histories one sample later; the oldest value wraps round to index 0 and is
        // overwritten. The sum leaves y[0] out, since it still holds that stale value.
        std::rotate (x.rbegin(), x.rbegin() + 1, x.rend());
        std::rotate (y.rbegin(), y.rbegin() + 1, y.rend());
        x[0] = in;
        double acc = 0.0;
        for (size_t j = 0; j < a.size(); ++j)
            acc += b[j] * x[j] - (j > 0 ? a[j] * y[j] : 0.0);
        // The coefficients are never normalised, so the division by a[0] happens here on every
        // sample.
        y[0] = acc / a[0];
        return y[0];
    }

private:
    std::vector<double> a, b, x, y;
};

// The design writes through bare pointers, so order must be the degree it fills. Coefficients it
// leaves untouched count as zero.
Reference designed (HoltmereDesigns::Design design, int order, const HoltmereSettings& s, double fs)
{
    std::vector<double> den ((size_t) order + 1, 0.0), num ((size_t) order + 1, 0.0);
    design (s, den.data(), num.data());
    return { den, num, fs };
}

// The exponential one-pole low-pass.
std::function<double (double)> onePole (float hz, float fs)
{
    // The gain at DC is exactly 1, because the weights 1 - p and p sum to one. The state lives
    // inside the returned function, so each call to onePole gives a filter starting from silence.
    const double p = std::exp (-2.0 * M_PI * (double) hz / (double) fs);
    return [p, state = 0.0] (double x) mutable { return state = (1.0 - p) * x + p * state; };
}

// Feeds the same noise to a preamp and to a hand-built chain of the same settings, and bounds the
// largest difference relative to the largest expected sample.
template <HoltmereAmp amp>
void expectCascade (const HoltmereSettings& s)
{
    using namespace HoltmereDesigns;
    const float fs = 48000.0f;
    Curves curves (identity, amp);
    HoltmerePreAmp<amp> pre;
    pre.setCurves (curves.first, curves.second);
    pre.setSampleRate (fs);
    pre.setNormalVolume (s.normalVolume);
    pre.setBoostVolume (s.boostVolume);
    pre.setBoostLow (s.boostLow);
    pre.setBoostHigh (s.boostHigh);
    pre.resetCoeffs();
    // Power 0 means a factor of 1, so the preamp runs at fs itself and no oversampling filter
    // stands between it and the reference.
    pre.rebuildAt (0);
    pre.fillCoeffs();

    const bool a = amp == HoltmereAmp::a, b = amp == HoltmereAmp::b;
    // The low-pass corners differ by amp and path; only the one after the boost volume is shared
    // by all three.
    auto normalLow = onePole (b || a ? 6418.0f : 3841.0f, fs);
    auto boostLow = onePole (a ? 8284.0f : b ? 6535.0f : 6506.0f, fs);
    auto secondLow = onePole (15000.0f, fs);
    auto normal = designed (a ? normalVolumeA : b ? normalVolumeB : normalVolumeC, b ? 1 : 2, s, fs);
    auto boost = designed (a ? boostVolumeA : b ? boostVolumeB : boostVolumeC, 2, s, fs);
    auto tone = designed (a ? toneStackA : b ? toneStackB : toneStackC, 3, s, fs);
    // Amp b has no stage after its tone stack. The filter made for it here is just a placeholder,
    // and the loop skips it.
    auto last = a ? designed (highShelfA, 2, s, fs) : designed (preThirdTubeC, 1, s, fs);

    // The fixed seed makes a failure repeatable, and noise excites the whole band at once.
    std::mt19937 rng (5);
    std::uniform_real_distribution<double> d (-0.5, 0.5);
    double largest = 0.0, worst = 0.0;
    for (int i = 0; i < 4096; ++i)
    {
        const double x = d (rng);
        const double n = normal (normalLow ((a ? 0.8 : 1.0) * x));
        // Only the boost path passes through the tone stack and the last stage; the normal path
        // joins at the final sum. For amp c the boost path's scales multiply to 0.446 * 32 =
        // 14.272.
        double v = secondLow (boost (boostLow (x)) * (amp == HoltmereAmp::c ? 0.446 : 1.0));
        v = tone (v);
        if (! b)
            v = last (v);
        const double expected = (amp == HoltmereAmp::c ? 32.0 : 3.2) * (n + v);
        // processDsp works in place, so it gets a copy and x stays intact.
        double got = x;
        pre.processDsp (got);
        largest = std::max (largest, std::abs (expected));
        worst = std::max (worst, std::abs (got - expected));
    }
    // The error bound is relative, so the reference must first be shown to produce a real signal.
    EXPECT_GT (largest, 1e-3);
    // The ramped bases land on their sets to a few parts in 10^8 of the exact
    // bilinear coefficients; the fixed ones to rounding.
    EXPECT_LT (worst, 1e-7 * largest);
}
} // namespace

// With curves that give their input back, each preamp is the cascade of its
// bilinear stages: the scales, the mix and Amp A's inverting normal path.
TEST (HoltmereChannels, PreampsAreTheCascadeOfTheirStages)
{
    // The first setting puts the knobs at their middle; the second gives the four different
    // values, so two swapped knobs would show up.
    for (const HoltmereSettings& s : { HoltmereSettings { 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f },
                                       HoltmereSettings { 0.8f, 0.3f, 0.9f, 0.2f, 0.0f, 0.0f } })
    {
        expectCascade<HoltmereAmp::a> (s);
        expectCascade<HoltmereAmp::b> (s);
        expectCascade<HoltmereAmp::c> (s);
    }
}

// The push-pull stage on identity curves doubles its input, whatever Bias
// and Sag move the operating point to.
TEST (HoltmereChannels, PushPullGivesTwiceItsInput)
{
    Curves curves (identity, HoltmereAmp::a);
    for (float bias : { 0.0f, 0.5f, 1.0f })
        for (float sag : { 0.0f, 0.6f, 1.0f })
        {
            // A new stage for each pair of knobs, so no sag or filter state carries over from the
            // previous one.
            TubePP2PCASagBias stage;
            stage.setTableData (curves.power);
            stage.setFixedBias (-7.5f);
            stage.setBiasRange (20.0f);
            stage.setMaxRect (262.0f);
            stage.setSampleRate (48000.0f);
            stage.calc();
            stage.setBias (bias);
            stage.setSag (sag);
            double worst = 0.0;
            for (int i = 0; i < 4800; ++i)
            {
                // 4800 samples are 0.1 s, or 22 full cycles. The peak of 100 should come out as
                // 200, which is where the tolerance's factor comes from.
                const double x = 100.0 * std::sin (2.0 * M_PI * 220.0 * i / 48000.0);
                double y = x;
                stage.process (y);
                worst = std::max (worst, std::abs (y - 2.0 * x));
            }
            EXPECT_LT (worst, 1e-6 * 200.0) << bias << " " << sag;
        }
}

TEST (HoltmereChannels, BiasSetsTheOperatingPoint)
{
    // The knob spans 20 units centred on the fixed bias. For -7.5 it gives -17.5 at 0, -7.5 at 0.5
    // and 2.5 at 1.
    const auto check = [] (auto& power, float fixed) {
        for (float v : { 0.0f, 0.25f, 0.5f, 1.0f })
        {
            power.setBias (v);
            EXPECT_FLOAT_EQ (power.getFixedBias() + power.getBiasOffset(), fixed + 20.0f * v - 10.0f) << v;
        }
    };
    HoltmereAPowerAmp a;
    HoltmereBPowerAmp b;
    HoltmereCPowerAmp c;
    check (a, -7.5f);
    check (b, -11.0f);
    check (c, -11.0f);
}

// Knobs outside 0..1 are held to it, a non-finite one changes nothing.
TEST (HoltmereChannels, HostileKnobsGiveTheClampedOrPreviousCoefficients)
{
    // Returns the left channel after both modules, so exact equality of two renders means the knob
    // values ended up equivalent.
    const auto render = [] (float normal, float master) {
        // Declared before the modules and so destroyed after them, which keeps the tables alive
        // for as long as they may be used.
        Curves curves (identity, HoltmereAmp::a);
        HoltmereAPreAmp pre;
        HoltmereAPowerAmp power;
        pre.setCurves (curves.first, curves.second);
        power.setCurves (curves.inverter, curves.power);
        for (auto* o : std::initializer_list<FxModuleBase*> { &pre, &power })
            o->setSampleRate (48000.0f);
        // A valid 0.7 goes in first, giving the non-finite case a previous value to fall back on.
        pre.setNormalVolume (0.7f);
        power.setMaster (0.7f);
        pre.setNormalVolume (normal);
        power.setMaster (master);
        power.setBias (normal);
        pre.resetCoeffs();
        pre.rebuildAt (1);
        power.resetCoeffs();
        power.rebuildAt (1);
        auto l = sine (2048, 300.0, 48000.0, 0.1), r = l;
        pre.process (l.data(), r.data(), 2048);
        power.process (l.data(), r.data(), 2048);
        EXPECT_EQ (firstUncleanSample (l), -1);
        return l;
    };
    EXPECT_EQ (render (2.0f, 30.0f), render (1.0f, 1.0f));
    EXPECT_EQ (render (-1.0f, -1.0f), render (0.0f, 0.0f));
    EXPECT_EQ (render (std::nanf (""), std::nanf ("")), render (0.7f, 0.7f));
}

// With the generated curves and default knobs a 1 kHz tone of amplitude 0.5
// plays at every power: finite, at the level the chain is built for, and at
// about the same level whatever the power (the tables and the transformer
// follow the rate; only the oversampling filters and aliasing differ).
TEST (HoltmereChannels, GeneratedCurvesPlayADefaultToneAtEveryPower)
{
    // Both modules arrive by value, so every amp and power starts from freshly constructed ones.
    const auto level = [] (auto pre, auto power, HoltmereAmp amp, int p) {
        Curves curves (library, amp);
        pre.setCurves (curves.first, curves.second);
        power.setCurves (curves.inverter, curves.power);
        pre.setSampleRate (48000.0f);
        power.setSampleRate (48000.0f);
        for (float v : { 0.5f })
        {
            pre.setNormalVolume (v);
            pre.setBoostVolume (v);
            pre.setBoostLow (v);
            pre.setBoostHigh (v);
            power.setToneCut (v);
            power.setMaster (v);
            power.setBias (v);
        }
        pre.resetCoeffs();
        pre.rebuildAt (p);
        power.resetCoeffs();
        power.rebuildAt (p);
        // 16800 samples of silence, 0.35 s at 48 kHz, let the chain settle before the tone starts.
        for (int i = 0; i < 16800; ++i)
        {
            double l = 0.0, r = 0.0;
            pre.dummyProcess (l, r);
            power.dummyProcess (l, r);
        }
        auto l = sine (24000, 1000.0, 48000.0, 0.5), r = l;
        // 24000 samples make 200 blocks of 120, each passed through the preamp and then the power
        // amp in place.
        for (int i = 0; i < 24000; i += 120)
        {
            pre.process (l.data() + i, r.data() + i, 120);
            power.process (l.data() + i, r.data() + i, 120);
        }
        EXPECT_EQ (firstUncleanSample (l), -1);
        return peak (l, 12000);
    };
    std::array<float, 3> atOne {};
    // Power 0 has to come first, since its peaks become the reference for the higher powers.
    for (int p = 0; p < 4; ++p)
    {
        const std::array<float, 3> peaks { level (HoltmereAPreAmp {}, HoltmereAPowerAmp {}, HoltmereAmp::a, p),
                                           level (HoltmereBPreAmp {}, HoltmereBPowerAmp {}, HoltmereAmp::b, p),
                                           level (HoltmereCPreAmp {}, HoltmereCPowerAmp {}, HoltmereAmp::c, p) };
        std::printf ("x%d: peaks A %.3f B %.3f C %.3f\n", 1 << p, (double) peaks[0], (double) peaks[1], (double) peaks[2]);
        if (p == 0)
            atOne = peaks;
        for (size_t k = 0; k < 3; ++k)
        {
            EXPECT_GT (peaks[k], 0.05f) << p;
            EXPECT_LT (peaks[k], 2.0f) << p;
            // Within 1 dB means a peak ratio between about 0.89 and 1.12. At power 0 the ratio is
            // 1, so the check starts to matter from x2.
            EXPECT_LT (std::abs (20.0f * std::log10 (peaks[k] / atOne[k])), 1.0f) << "amp " << k << " x" << (1 << p);
        }
    }
}
} // namespace holtmere_channels_test
