/*
 * Checks two fuzz circuits at two levels: the filter stages as polynomials in s, and the diode
 * clippers as sample streams. Each stage's design is turned into a denominator and numerator set,
 * from which poles, gains and extremes are read and held against expected figures, or compared
 * term by term with independently written knob forms. The clippers are run in blocks and must
 * equal, bit for bit in the stereo test, reference loops stepped one sample at a time. The filter
 * tests need no curve files; the clipper tests load theirs from the library first.
 */
#include "FuzzTestSupport.h"
#include "../frame/ClipperReferenceLoop.h"

#include "modules/pedals/fuzz/sustainer/SustainerFuzz.h"
#include "modules/pedals/fuzz/vintage/VintageFuzz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <type_traits>

namespace vintage_sustainer_fuzz_stages_test
{
using namespace pedal_test;
using namespace fuzz_test;

// The analogue response at hz.
double gainAt (const Polynomials& p, double hz)
{
    // On the imaginary axis s is the steady sine at hz, so the magnitude of num over den is the
    // gain. Coefficients ascend: index k multiplies s to the power k.
    const std::complex<double> s (0.0, 2.0 * M_PI * hz);
    return std::abs (evaluate (p.num, s) / evaluate (p.den, s));
}
double dB (double x)
{
    // An input of 0 gives minus infinity, so a stage at Level 0 has to be checked by its
    // coefficients and not through this.
    return 20.0 * std::log10 (x);
}

// The real pole Newton's method reaches from -2 pi hz, in Hz.
double realPoleNear (const std::vector<double>& den, double hz)
{
    // The start lies on the negative real axis, where the real poles of a stable filter are, and
    // near the wanted root so that the iteration does not settle on a neighbour.
    double s = -2.0 * M_PI * hz;
    // A fixed count replaces a convergence test: once p reaches 0 the step is 0 as well, so
    // further rounds leave s where it is.
    for (int i = 0; i < 60; ++i)
    {
        double p = 0.0, dp = 0.0;
        // Horner's scheme from the highest power down. The decrement inside the test lets the
        // unsigned index visit 0 and then stop.
        for (size_t k = den.size(); k-- > 0;)
        {
            // The derivative must take p before p is updated. For den { 2, 3 } the rounds give dp
            // = 0, p = 3 and then dp = 3, p = 3s + 2.
            dp = dp * s + p;
            p = p * s + den[k];
        }
        s -= p / dp;
    }
    // The sign is turned back, so a decaying pole reads as a positive corner frequency.
    return -s / (2.0 * M_PI);
}

// A point on a response curve: where it lies and the linear gain there, not in dB.
struct Extreme
{
    double hz, gain;
};
// The largest (or smallest) gain between lo and hi, on a 0.01 % grid.
Extreme extreme (const Polynomials& p, double lo, double hi, bool smallest = false)
{
    // Seeding with the lower end means an empty range returns lo itself, and a response without an
    // inner extreme returns the end of the range.
    Extreme best { lo, gainAt (p, lo) };
    // The steps are a constant ratio, so resolution follows frequency: about 0.025 Hz near 245 Hz,
    // well inside the 0.5 Hz tolerance asked there. From 20 to 5000 Hz this is some 55000
    // evaluations. The strict comparison keeps the lowest frequency among equal gains.
    for (double hz = lo; hz < hi; hz *= 1.0001)
        if (const double g = gainAt (p, hz); smallest ? g < best.gain : g > best.gain)
            best = { hz, g };
    return best;
}

// The stages' designs as the code gives them.
Polynomials fixedDesign (const auto& design)
{
    // Polynomials takes the denominator first, then the numerator; swapping them would still
    // compile and invert every gain.
    return { { std::begin (design.den), std::end (design.den) }, { std::begin (design.num), std::end (design.num) } };
}
// Order is the filter's order, so each set has Order + 1 coefficients. It must match what the
// design function writes, since the bare pointers carry no length.
template <int Order>
Polynomials twoKnobDesign (void (*design) (float, float, double*, double*), float tone, float level)
{
    double den[Order + 1], num[Order + 1];
    design (tone, level, den, num);
    return { { den, den + Order + 1 }, { num, num + Order + 1 } };
}
// Fourth order, which is why the high-frequency figure below reads index 4.
Polynomials vintageToneDesign (float tone, float level)
{
    return twoKnobDesign<4> (&VintageFuzzDesigns::toneStage, tone, level);
}
Polynomials sustainerToneDesign (float tone, float level)
{
    return twoKnobDesign<3> (&SustainerFuzzDesigns::toneStage, tone, level);
}

// One expected figure with its absolute tolerance. The measurement is a callable, run only when
// the table is walked.
struct FigureRow
{
    std::string what;
    double expected, tolerance;
    std::function<double()> measure;
};

// The circuits' own figures, measured on the designs the stages hand over.
TEST (VintageSustainerFuzzStages, TheCircuitsFigures)
{
    // These four stages have no knob, so one conversion serves all their rows.
    const auto first = fixedDesign (VintageFuzzDesigns::firstStage), second = fixedDesign (VintageFuzzDesigns::secondStage);
    const auto input = fixedDesign (SustainerFuzzDesigns::inputStage), post = fixedDesign (SustainerFuzzDesigns::postGainStage);
    const auto gain = [] (float fuzz) { return designOf (&VintageFuzzDesigns::gainStage, fuzz); };
    const auto cream = [] (float fuzz) { return designOf (&SustainerFuzzCreamStage::design, fuzz); };
    // The returned lambda holds its own copy of the polynomials and does not depend on the
    // argument's lifetime. The same hz is the row's expected value and the starting point for
    // Newton's method.
    const auto pole = [] (const Polynomials& p, double hz) { return [p, hz] { return realPoleNear (p.den, hz); }; };
    // Rows that capture by reference use the locals above, so they must be measured before this
    // test returns. A gain at 1e9 Hz stands in for the limit at infinite frequency.
    std::vector<FigureRow> rows {
        { "vintage first, pole 1", 3.32, 0.005, pole (first, 3.32) },
        { "vintage first, pole 2", 47.76, 0.005, pole (first, 47.76) },
        { "vintage first, pole 3", 1254.2, 0.05, pole (first, 1254.2) },
        { "vintage first, peak", 7.88, 0.005, [&] { return extreme (first, 20.0, 5000.0).gain; } },
        { "vintage first, peak in dB", 17.9, 0.05, [&] { return dB (extreme (first, 20.0, 5000.0).gain); } },
        { "vintage first, peak at", 245.0, 0.5, [&] { return extreme (first, 20.0, 5000.0).hz; } },
        { "vintage gain, Fuzz 0, 700 Hz in dB", -4.9, 0.05, [&] { return dB (gainAt (gain (0.0f), 700.0)); } },
        { "vintage gain, Fuzz 1, 500 Hz in dB", 21.1, 0.2, [&] { return dB (gainAt (gain (1.0f), 500.0)); } },
        { "vintage gain, Fuzz 1, 750 Hz in dB", 21.1, 0.2, [&] { return dB (gainAt (gain (1.0f), 750.0)); } },
        { "vintage gain, Fuzz 1, 1 kHz in dB", 21.1, 0.2, [&] { return dB (gainAt (gain (1.0f), 1000.0)); } },
        { "vintage second, pole 1", 71.9, 0.05, pole (second, 71.9) },
        { "vintage second, pole 2", 2600.6, 0.05, pole (second, 2600.6) },
        { "vintage second, peak", 14.24, 0.005, [&] { return extreme (second, 20.0, 5000.0).gain; } },
        { "vintage second, peak at", 433.0, 1.0, [&] { return extreme (second, 20.0, 5000.0).hz; } },
        { "vintage tone, Tone 0, Level 1, peak at", 1180.0, 5.0,
          [&] { return extreme (vintageToneDesign (0.0f, 1.0f), 20.0, 20000.0).hz; } },
        { "vintage tone, Tone 1, Level 1, high-frequency gain", 1.0, 1e-12,
          [&] {
              // As s grows the highest powers dominate, so the ratio of the two leading
              // coefficients is the exact limit, which allows the tight 1e-12.
              const auto p = vintageToneDesign (1.0f, 1.0f);
              return p.num[4] / p.den[4];
          } },
        { "sustainer input, pole 1", 7.23, 0.005, pole (input, 7.23) },
        { "sustainer input, pole 2", 10.26, 0.005, pole (input, 10.26) },
        { "sustainer input, high-frequency gain", 7.667, 0.0005, [&] { return gainAt (input, 1e9); } },
        { "sustainer input, 100 Hz below it in dB", 0.07, 0.005,
          [&] { return dB (gainAt (input, 1e9)) - dB (gainAt (input, 100.0)); } },
        { "sustainer post-gain, pole 1", 48.2, 0.05, pole (post, 48.2) },
        { "sustainer post-gain, pole 2", 1539.0, 0.5, pole (post, 1539.0) },
        { "sustainer post-gain, peak", 138.1, 0.05, [&] { return extreme (post, 20.0, 5000.0).gain; } },
        { "sustainer post-gain, peak at", 272.0, 0.5, [&] { return extreme (post, 20.0, 5000.0).hz; } },
        { "sustainer tone, Tone 0, 90 Hz in dB", -6.66, 0.005, [&] { return dB (gainAt (sustainerToneDesign (0.0f, 1.0f), 90.0)); } },
        { "sustainer tone, Tone 0.5, notch in dB", -16.2, 0.05,
          [&] { return dB (extreme (sustainerToneDesign (0.5f, 1.0f), 100.0, 3000.0, true).gain); } },
        { "sustainer tone, Tone 0.5, notch at", 587.0, 2.0,
          [&] { return extreme (sustainerToneDesign (0.5f, 1.0f), 100.0, 3000.0, true).hz; } },
    };
    // The cream stage: its numerator's s term and its 1 kHz gain by Fuzz.
    for (const auto& [fuzz, b1, at1k] : { std::tuple { 0.0f, 261.79, -42.4 }, std::tuple { 0.5f, 28111.79, -2.4 },
                                          std::tuple { 1.0f, 278761.79, 17.6 } })
    {
        // A copy for the lambdas (clang 14 captures no structured binding).
        const float knob = fuzz;
        // The tolerance is relative here because b1 spans three decades: about 0.00026 at Fuzz 0
        // but 0.28 at Fuzz 1. Half Fuzz adds 27850 to b1 and full Fuzz 278500, a tenth against the
        // whole.
        rows.push_back ({ "sustainer cream b1, Fuzz " + std::to_string (knob), b1, 1e-6 * b1, [=] { return cream (knob).num[1]; } });
        rows.push_back ({ "sustainer cream, 1 kHz in dB, Fuzz " + std::to_string (knob), at1k, 0.05,
                          [=] { return dB (gainAt (cream (knob), 1000.0)); } });
    }
    // EXPECT rather than ASSERT lets every row report, each under its own name.
    for (const auto& row : rows)
        EXPECT_NEAR (row.measure(), row.expected, row.tolerance) << row.what;
}

// Level scales the tone stages' numerators alone: Level 0.5 is 6.02 dB below
// Level 1 at every frequency and Tone; the denominator does not move.
TEST (VintageSustainerFuzzStages, LevelScalesTheToneStagesNumeratorsAlone)
{
    // Both wrappers share one signature despite their different orders, so one loop body serves
    // both circuits.
    for (const auto& [name, design] : { std::pair { "vintage", &vintageToneDesign }, std::pair { "sustainer", &sustainerToneDesign } })
        for (float tone : { 0.0f, 0.5f, 1.0f })
        {
            SCOPED_TRACE (std::string (name) + " " + std::to_string (tone));
            const auto full = design (tone, 1.0f), half = design (tone, 0.5f), off = design (tone, 0.0f);
            // Exact equality holds only while Level takes no part in computing the denominator,
            // not even through rounding.
            EXPECT_EQ (half.den, full.den);
            EXPECT_EQ (off.den, full.den);
            // 20 log10 (0.5) is -6.0206, so Level has to be a linear factor here and not a tapered
            // one.
            for (double hz : { 50.0, 600.0, 5000.0 })
                EXPECT_NEAR (dB (gainAt (half, hz)) - dB (gainAt (full, hz)), -6.0206, 1e-4) << hz;
            // Each coefficient is compared with 0 because the gain in dB would be minus infinity.
            for (double b : off.num)
                EXPECT_EQ (b, 0.0);
        }
}

// Each knob stage built from its parts (the pot legs) is the knob form of
// its polynomials, over a grid whose legs are exact in single precision.
TEST (VintageSustainerFuzzStages, ComponentFormsAreTheKnobForms)
{
    // ASSERT needs a function returning void and leaves just this lambda, so it guards the
    // indexing below while the grid continues.
    const auto expectSame = [] (const Polynomials& parts, const Polynomials& knob) {
        ASSERT_EQ (parts.den.size(), knob.den.size());
        for (size_t k = 0; k < knob.den.size(); ++k)
        {
            // The tolerance scales with each coefficient, since they differ widely in size from
            // one power of s to the next.
            EXPECT_NEAR (parts.den[k], knob.den[k], 1e-12 * std::abs (knob.den[k])) << "a" << k;
            // Against the set's scale: a numerator term is 0 at Level 0.
            EXPECT_NEAR (parts.num[k], knob.num[k], 1e-12 * std::abs (knob.den[k])) << "b" << k;
        }
    };
    for (int i = 0; i <= 8; ++i)
    {
        // Eighths are exact in binary, so the knob values themselves add no rounding to the
        // comparison.
        const float x = (float) i / 8.0f;
        SCOPED_TRACE (x);
        expectSame (designOf (&VintageFuzzDesigns::gainStage, x), vintageGain (x));
        // The tone stages have two knobs and get all 81 pairs; the gain stage has one and is
        // compared once per x.
        for (int j = 0; j <= 8; ++j)
        {
            const float level = (float) j / 8.0f;
            SCOPED_TRACE (level);
            expectSame (vintageToneDesign (x, level), vintageTone (x, level));
            expectSame (sustainerToneDesign (x, level), sustainerTone (x, level));
        }
    }
    // The pot laws at their ends.
    EXPECT_EQ (VintageFuzzDesigns::gainLeg (0.0f), 10000.0);
    // The ends are compared exactly. The growing leg ends at 47 rather than 0, so a fixed part
    // remains at zero Fuzz.
    EXPECT_EQ (VintageFuzzDesigns::gainLeg (1.0f), 100000.0);
    EXPECT_EQ (SustainerFuzzCreamStage::growingLeg (0.0f), 47.0);
    EXPECT_EQ (SustainerFuzzCreamStage::growingLeg (1.0f), 50047.0);
}

// The two kinds' clippers are one: no input gain, the curve's output alone.
static_assert (std::is_same_v<VintageFuzzFirstDiode, SustainerFuzzDiodeStage>);
// Spelling out the whole type makes a changed template argument stop the build. With both circuits
// sharing it, the sample tests below need just one clipper type.
static_assert (std::is_same_v<VintageFuzzFirstDiode, DriveTableClipper<FedBackCurve, NoPreFilter, ClipperForm { ClipperOutput::curveAlone, 1.0 }>>);

// On the generated curves, at every power, one channel and two: the samples
// of the loop written sub-sample by sub-sample.
TEST (VintageSustainerFuzzStages, TheClipperEqualsTheSubSampleLoopOnBothCurves)
{
    for (const char* stem : { "VFZD1", "SFZD1" })
    {
        SCOPED_TRACE (stem);
        Diode2TableDataPCA4 curve;
        // Without a loaded curve the comparison would mean nothing, so this ends the test.
        ASSERT_TRUE (curve.load (library, stem));
        // The callable builds a new reference loop on the same curve for each rate and power the
        // check requests.
        expectClipperEqualsItsLoop<VintageFuzzFirstDiode> (curve, [&] (float fs, int power) { return PcaLoop (curve, fs, power); },
                                                           3.0, 2.0f);
    }
}

// The Vintage's two clippers in series on one loaded curve, stereo: each
// keeps its own filter states and fed-back outputs per channel, as four
// loops do (a shared state would mix the stages or the channels).
TEST (VintageSustainerFuzzStages, TheVintageClippersKeepTheirOwnStates)
{
    VintageFuzzRow::Chain chain;
    ASSERT_TRUE (VintageFuzzRow::loadCurves (chain, library));
    // The indices are the clippers' positions in the chain's tuple and must follow any change in
    // its order.
    auto& firstClipper = std::get<2> (chain.objects);
    auto& secondClipper = std::get<4> (chain.objects);
    EXPECT_TRUE (firstClipper.loadedCurve().isLoaded());
    EXPECT_FALSE (secondClipper.loadedCurve().isLoaded()) << "no second copy";
    // A reference, so the reference loops read the very curve the first clipper holds.
    const auto& curve = firstClipper.loadedCurve();
    for (int power : { 0, 2 })
    {
        SCOPED_TRACE (power);
        // The loops below are new on each pass, so both clippers must also start afresh, with
        // nothing carried over from the previous power.
        for (auto* c : { &firstClipper, &secondClipper })
        {
            c->setSampleRate (48000.0f);
            c->resetCoeffs();
            c->rebuildAt (power);
        }
        PcaLoop firstLeft (curve, 48000.0f, power), firstRight (curve, 48000.0f, power);
        PcaLoop secondLeft (curve, 48000.0f, power), secondRight (curve, 48000.0f, power);
        // The channels get different signals; with equal ones a swapped or shared channel state
        // would go unnoticed.
        auto l = sine (2000, 250.0, 48000.0, 3.0), r = noise (2000, 4, 2.0f);
        // Processing is in place, so the inputs are kept for the reference loops.
        const auto inLeft = l, inRight = r;
        for (int start = 0; start < 2000; start += 64)
        {
            // 2000 is 31 blocks of 64 and a last one of 16, so a short block is covered too.
            const int n = std::min (64, 2000 - start);
            firstClipper.process (l.data() + start, r.data() + start, n);
            // The second stage's gain between them.
            for (int i = start; i < start + n; ++i)
            {
                // The factor is a float here and in the reference below, as the exact comparison
                // requires identical rounding.
                l[(size_t) i] *= 14.0f;
                r[(size_t) i] *= 14.0f;
            }
            secondClipper.process (l.data() + start, r.data() + start, n);
        }
        for (size_t i = 0; i < l.size(); ++i)
        {
            // Each loop advances once per sample, the first feeding the second. ASSERT stops at
            // the first mismatch, since fed-back state would make later samples differ as well.
            ASSERT_EQ (l[i], secondLeft.step (firstLeft.step (inLeft[i]) * 14.0f)) << i;
            ASSERT_EQ (r[i], secondRight.step (firstRight.step (inRight[i]) * 14.0f)) << i;
        }
    }
    VintageFuzzRow::Chain refused;
    EXPECT_FALSE (VintageFuzzRow::loadCurves (refused, curveFixtures ("fuzz").without ("missing", "VFZD1.dat")));
}
} // namespace vintage_sustainer_fuzz_stages_test
