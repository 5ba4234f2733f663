// The Royal and Electro flangers' stages: each fixed filter against its
// printed polynomials through the exact bilinear relation, the two Feedback
// networks from the circuit's formulas, the loops they close and the line's
// curve.
#include "modules/fx/chorus_flanger_phaser/royal_electro/RoyalElectroStages.h"

#include "dsp/nonlinear/BBDNonLinear.h"
#include "support/AudioTaperOracle.h"
#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <utility>
#include <vector>

namespace royal_electro_stages_test
{
using Poly = std::vector<double>;
using filter_response::bilinearImage;
using filter_response::polynomialAt;

// Gives the first n outputs for a unit impulse. The stage comes in by reference, so settings such
// as the feedback must be made before the call; the sample rate is set before calc, and both come
// before the first sample.
template <class Stage>
std::vector<double> impulseOf (Stage& stage, double fs, int n)
{
    stage.setSampleRate ((float) fs);
    stage.calc();
    return filter_response::impulse ([&stage] (double x) { stage.process (x); return x; }, n);
}

// Builds a new stage per call, so no state carries over from one rate to the next. Each
// instantiation has the same plain signature, which lets the table of stages hold it as a function
// pointer.
template <class Stage>
std::vector<double> fixedImpulse (double fs, int n)
{
    Stage stage;
    return impulseOf (stage, fs, n);
}

// Coefficients stand in ascending powers of s, the denominator first: den[k] belongs to s^k. No
// frequency warping here, unlike bilinearImage.
std::complex<double> analogueAt (const Poly& den, const Poly& num, double hz)
{
    const std::complex<double> s (0.0, 2.0 * M_PI * hz);
    return polynomialAt (num, s) / polynomialAt (den, s);
}

// The taper in single precision: 1 + (81^(1 - p) - 1) x -0.0125.
double taper (float p)
{
    // For p = 0.5: 81^0.5 = 9, so 1 - 8 x 0.0125 = 0.9. Only the result is widened to double; its
    // single-precision rounding stays in, which matters where coefficients are compared to 1e-12.
    return (double) TaperOracle::reverseAudio (p);
}

// The Royal's network written out from the circuit values.
void royalNetwork (float p, Poly& den, Poly& num)
{
    // The pot's two parts always sum to 10000: p = 0.5 gives w = 0.9, ra = 1000 and rb = 9000.
    const double w = taper (p), ra = (1.0 - w) * 10000.0, rb = 10000.0 - ra;
    const double c1 = 2.2e-9, c2 = 4.7e-8, c3 = 2.2e-7, r1 = 470.0, r2 = 10000.0, r3 = 100000.0;
    den = { 1.0,
            (c2 + c3) * ra + (c1 + c2 + c3) * rb + c3 * r2 + c1 * r3 + c2 * r1,
            c1 * (c2 + c3) * ra * rb + (c1 * c2 * r3 + c2 * c3 * r1 + c1 * c3 * r3 + c2 * c3 * r2) * ra
                + (c1 * c2 * (r1 + r3) + c1 * c3 * (r2 + r3) + c2 * c3 * (r1 + r2)) * rb + c1 * c3 * r2 * r3
                + c2 * c3 * r1 * r2 + c1 * c2 * r1 * r3,
            c1 * c2 * c3 * ((r1 + r2) * ra * rb + (r1 + r2) * r3 * ra + (r1 * r2 + r2 * r3 + r1 * r3) * rb + r1 * r2 * r3) };
    // Both terms carry rb, so at p = 0, where rb is 0, the whole numerator vanishes and the
    // network passes nothing.
    num = { 0.0, 0.0, c1 * c3 * r3 * rb, c1 * c2 * c3 * r1 * r3 * rb };
}

// The Electro's feedback network written out: the pot and the trim's
// 100 kOhm shorted.
void electroFeedbackNetwork (float p, Poly& den, Poly& num)
{
    const double w = taper (p), ra = (1.0 - w) * 10000.0, rb = 10000.0 - ra;
    // Since ra + rb is 10000 at any p, the denominator does not move with the pot: 0.33 + 2.246244
    // = 2.576244. Only the numerator follows rb.
    den = { 1.0, 3.3e-05 * (ra + rb) + 2.246244, 7.4052e-08 * (ra + rb) };
    num = { 1.0, 3.3e-05 * rb + 0.002244, 7.4052e-08 * rb };
}

// The first n outputs for a unit impulse of the difference equation that
// the bilinear transform (K = 2 fs) makes of num / den, order 2.
std::vector<double> bilinearImpulse (const Poly& den, const Poly& num, double fs, int n)
{
    // Substitutes s = k (z - 1) / (z + 1) and multiplies through by (z + 1)^2. Both polynomials
    // need three coefficients, as p[2] is read unconditionally.
    const double k = 2.0 * fs, k2 = k * k;
    // (z + 1)^2, (z - 1)(z + 1), (z - 1)^2 in powers of z^-1.
    const auto digital = [k, k2] (const Poly& p)
    {
        // The three products expand to 1, 2, 1 for p[0], 1, 0, -1 for p[1] k and 1, -2, 1 for p[2]
        // k2; the middle entry therefore has no p[1].
        return std::array<double, 3> { p[0] + p[1] * k + p[2] * k2, 2.0 * p[0] - 2.0 * p[2] * k2,
                                       p[0] - p[1] * k + p[2] * k2 };
    };
    const auto a = digital (den), b = digital (num);
    std::vector<double> y ((size_t) n);
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const double x = i == 0 ? 1.0 : 0.0;
        // The coefficients are not normalised, hence the division by a[0]. The four delayed values
        // start at zero, so the sequence is the response from rest.
        const double out = (b[0] * x + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2) / a[0];
        // The older value is shifted first; the other order would lose x1 before x2 could take it.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = out;
        y[(size_t) i] = out;
    }
    return y;
}

// Scaled as printed, not to a leading 1: only the ratio counts, such as -5600 / 5170 = -1.083 at 0
// Hz. The fixed stages and the loop gains both draw on these tables.
const Poly royalPreDen { 5170.0, 0.132775, 5.814088e-07 }, royalPreNum { -5600.0, -1.23704, 0.0 };
const Poly electroDryDen { 1e-06, 3.42395e-09, 2.50152e-13, 2.2176e-18 }, electroDryNum { 0.0, -3.30165e-09, -5.61e-13, 0.0 };
const Poly electroDeDen { 160000.0, 26.88 }, electroDeNum { -100000.0, -6.8 };

// The largest |f (hz)| over a fine grid, and where.
template <class F>
std::pair<double, double> peakOf (F&& f, double from, double to)
{
    // A response that is zero throughout never beats this start, so it returns a peak of 0 at the
    // lower bound, which is no real peak position.
    double best = 0.0, at = from;
    // Each step is 0.2 % of the frequency, so the grid is equally fine in every octave.
    for (double hz = from; hz <= to; hz *= 1.002)
        if (const double g = std::abs (f (hz)); g > best)
        {
            best = g;
            at = hz;
        }
    return { best, at };
}

TEST (RoyalElectroStages, EachFixedStageIsItsPolynomialThroughTheBilinearRelation)
{
    const struct
    {
        const char* name;
        std::vector<double> (*impulse) (double, int);
        Poly den, num;
    } stages[] {
        { "Royal input filter", fixedImpulse<RoyalInputFilter>, { 1.015e-08, 1.0165e-10, 1.5e-15 }, { 1e-08, 1.36e-10, 0.0 } },
        { "Royal pre-emphasis", fixedImpulse<RoyalPreEmphasis>, royalPreDen, royalPreNum },
        { "Royal wet filter", fixedImpulse<RoyalWetFilter>, { 1.0, 0.00489209, 1.131196e-06 }, { 0.0, 0.0044, 1.131196e-06 } },
        { "Electro dry pre-emphasis", fixedImpulse<ElectroDryPreEmphasis>, electroDryDen, electroDryNum },
        { "Electro dry de-emphasis", fixedImpulse<ElectroDryDeEmphasis>, electroDeDen, electroDeNum },
    };
    for (double fs : { 44100.0, 48000.0, 96000.0 })
        for (const auto& stage : stages)
        {
            // Two seconds: the slowest pole (about 16 Hz) has decayed far below 1e-9.
            const auto h = stage.impulse (fs, (int) (2.0 * fs));
            // All points lie below 22050 Hz, half the lowest rate, and above 0 Hz, where some
            // numerators vanish and the relative error would divide by zero.
            for (double hz : { 10.0, 50.0, 100.0, 947.0, 1000.0, 5000.0, 10000.0, 20000.0 })
            {
                const auto expected = bilinearImage (stage.den, stage.num, hz, fs);
                // The difference is taken between complex values, so a wrong phase or an inverted
                // polarity fails as well as a wrong level.
                EXPECT_LT (std::abs (filter_response::at (h, hz, fs) - expected) / std::abs (expected), 1e-9)
                    << stage.name << " at " << hz << " Hz, fs " << fs;
            }
        }
}

// The printed responses at 44.1 kHz, read off the digital images.
TEST (RoyalElectroStages, TheFixedStagesHaveTheirTellingGains)
{
    // Only the polynomials are evaluated here; the test above ties the stages to them.
    const double fs = 44100.0;
    const auto dB = [fs] (const Poly& den, const Poly& num, double hz)
    { return filter_response::dB (std::abs (bilinearImage (den, num, hz, fs))); };
    EXPECT_NEAR (dB (royalPreDen, royalPreNum, 10000.0), 19.3, 0.1);
    EXPECT_NEAR (dB (royalPreDen, royalPreNum, 1000.0), 5.3, 0.1);
    // Warping weighs heavily near half the rate: 20 kHz lands on 88200 x tan(pi x 20000 / 44100),
    // about 600000 rad/s or 95 kHz on the analogue side.
    EXPECT_NEAR (dB ({ 1.015e-08, 1.0165e-10, 1.5e-15 }, { 1e-08, 1.36e-10, 0.0 }, 20000.0), -16.5, 0.1);
    EXPECT_NEAR (dB ({ 1.0, 0.00489209, 1.131196e-06 }, { 0.0, 0.0044, 1.131196e-06 }, 10.0), -11.5, 0.1);
    EXPECT_NEAR (dB (electroDryDen, electroDryNum, 5000.0), 7.1, 0.1);
    EXPECT_NEAR (dB (electroDryDen, electroDryNum, 20000.0), -7.6, 0.1);
    EXPECT_NEAR (dB (electroDeDen, electroDeNum, 5000.0), -11.3, 0.1);
}

TEST (RoyalElectroStages, TheFeedbackTaperIsReverseLog)
{
    for (const auto& [p, w] : { std::pair { 0.0f, 0.0 }, { 0.5f, 0.9 }, { 1.0f, 1.0 } })
        EXPECT_NEAR ((double) RoyalElectroLaws::feedbackTaper (p), w, 1e-6) << p;
}

TEST (RoyalElectroStages, TheRoyalFeedbackNetworkFollowsTheCircuit)
{
    double den[4], num[4];
    RoyalFeedbackFilter::design (0.5f, den, num);
    const double printedDen[] { 1.0, 0.00513189, 2.25674e-06, 2.51969e-10 }, printedNum[] { 0.0, 0.0, 4.356e-07, 9.6224e-12 };
    for (int k = 0; k < 4; ++k)
    {
        // The tolerances scale with the printed values, so the two numerator entries printed as 0
        // must match exactly.
        EXPECT_NEAR (den[k], printedDen[k], 1e-5 * printedDen[k]) << k;
        EXPECT_NEAR (num[k], printedNum[k], 1e-4 * printedNum[k]) << k;
    }
    // The band-pass peaks near 690 Hz at 44.1 kHz, 0 without regeneration.
    const struct
    {
        float p;
        double peak;
    } cases[] { { 0.0f, 0.0 }, { 0.25f, 0.149 }, { 0.5f, 0.198 }, { 1.0f, 0.220 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.p);
        Poly d, n;
        royalNetwork (c.p, d, n);
        RoyalFeedbackFilter::design (c.p, den, num);
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_NEAR (den[k], d[(size_t) k], 1e-12 * std::abs (d[(size_t) k])) << k;
            EXPECT_NEAR (num[k], n[(size_t) k], 1e-12 * std::abs (n[(size_t) k])) << k;
        }
        const auto [peak, at] = peakOf ([&d, &n] (double hz) { return bilinearImage (d, n, hz, 44100.0); }, 200.0, 3000.0);
        EXPECT_NEAR (peak, c.peak, 0.001);
        // The filter is that digital image.
        RoyalFeedbackFilter filter;
        filter.setFeedback (c.p);
        // The first-order coefficient, at most about 5.1 ms, bounds the slowest decay; 8192
        // samples last 186 ms, long enough for the tail to vanish.
        const auto h = impulseOf (filter, 44100.0, 8192);
        for (double hz : { 100.0, 690.0, 5000.0 })
        {
            const auto expected = bilinearImage (d, n, hz, 44100.0);
            // With an expected value of 0 there is no relative error to take, so exact silence is
            // required instead.
            if (c.peak == 0.0)
            {
                EXPECT_EQ (std::abs (filter_response::at (h, hz, 44100.0)), 0.0);
            }
            else
            {
                EXPECT_LT (std::abs (filter_response::at (h, hz, 44100.0) - expected) / std::abs (expected), 1e-9) << hz;
            }
        }
        if (c.peak > 0.0)
        {
            EXPECT_NEAR (at, 690.0, 40.0);
        }
    }
}

TEST (RoyalElectroStages, TheElectroFeedbackPreEmphasisFollowsThePot)
{
    double den[3], num[3];
    ElectroFeedbackPreEmphasis::design (0.5f, 1.0f, den, num);
    const double printedDen[] { 1.0, 2.576244, 0.00074052 }, printedNum[] { 1.0, 0.299244, 0.000666468 };
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_NEAR (den[k], printedDen[k], 1e-9 * printedDen[k]) << k;
        EXPECT_NEAR (num[k], printedNum[k], 1e-6 * printedNum[k]) << k;
    }
    // The trim's 100 kOhm in series until it is set up.
    ElectroFeedbackPreEmphasis::design (0.5f, 0.0f, den, num);
    // The series 100 kOhm adds 3.3e-05 x 100000 = 3.3 here and 7.4052e-08 x 100000 = 0.0074052 to
    // the next coefficient.
    EXPECT_NEAR (den[1], 2.576244 + 3.3, 1e-9);
    EXPECT_NEAR (den[2], 0.00074052 + 0.0074052, 1e-12);

    // Its pole near 0.06 Hz outlasts any impulse taken here: the filter
    // against the bilinear image's own difference equation, sample by sample.
    for (const auto& [p, floorDb] : { std::pair { 0.0f, -59.0 }, { 0.5f, -14.1 - 0.2 } })
    {
        ElectroFeedbackPreEmphasis filter;
        // The trim must be fully up, because electroFeedbackNetwork has its resistance shorted.
        filter.setFeedbackTrim (1.0f);
        filter.setFeedback (p);
        const auto h = impulseOf (filter, 44100.0, 4096);
        Poly d, n;
        electroFeedbackNetwork (p, d, n);
        // 4096 samples cover 93 ms against a time constant of about 2.6 s, so a spectrum of the
        // cut-off impulse would be wrong.
        const auto expected = bilinearImpulse (d, n, 44100.0, 4096);
        for (size_t i = 0; i < h.size(); ++i)
            ASSERT_NEAR (h[i], expected[i], 1e-12) << p << " at " << i;
        for (double hz : { 100.0, 1000.0, 10000.0, 20000.0 })
        {
            const double gain = filter_response::dB (std::abs (bilinearImage (d, n, hz, 44100.0)));
            // floorDb is an upper limit at p = 0 and a lower one otherwise. At p = 0.5 the lowest
            // gain of the four is at 100 Hz, about -14.1 dB, which the 0.2 dB margin clears.
            if (p == 0.0f)
            {
                EXPECT_LT (gain, floorDb) << hz;
            }
            else
            {
                EXPECT_GT (gain, floorDb) << hz;
            }
        }
    }
}

// The small-signal loop gains from the analogue product (the one-sample
// delay of the loop adds phase only): below 1 everywhere, peaking where
// the circuit does.
TEST (RoyalElectroStages, TheLoopGainsPeakBelowOne)
{
    const struct
    {
        const char* kind;
        float p;
        double peak, near;
    } cases[] { { "Royal", 0.5f, 0.835, 6500.0 }, { "Royal", 1.0f, 0.936, 6500.0 },
                { "Electro", 0.5f, 0.79, 3500.0 }, { "Electro", 1.0f, 0.87, 3500.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.kind) + " " + std::to_string (c.p));
        Poly d, n;
        if (c.kind[0] == 'R')
            royalNetwork (c.p, d, n);
        else
        {
            double den[3], num[3];
            ElectroFeedbackPreEmphasis::design (c.p, 1.0f, den, num);
            d.assign (den, den + 3);
            n.assign (num, num + 3);
        }
        const auto loop = [&] (double hz)
        {
            // The signs of the stages do not matter, as peakOf takes the magnitude.
            if (c.kind[0] == 'R')
                return 2.0 * analogueAt (d, n, hz) * analogueAt (royalPreDen, royalPreNum, hz);
            return 1.4 * analogueAt (d, n, hz) * analogueAt (electroDryDen, electroDryNum, hz)
                   * analogueAt (electroDeDen, electroDeNum, hz);
        };
        // The product is analogue, so the search may run past half of any sample rate.
        const auto [peak, at] = peakOf (loop, 10.0, 40000.0);
        EXPECT_NEAR (peak, c.peak, 0.01);
        EXPECT_NEAR (at, c.near, 0.15 * c.near);
        // States the limit itself, so that a changed table entry cannot let a loop gain of 1 or
        // more pass.
        EXPECT_LT (peak, 1.0);
    }
}

TEST (RoyalElectroStages, TheLineCurveIsFlatBeyondItsTurningPoints)
{
    const struct
    {
        // The limits are unequal, about 1.07 upwards and -2.66 downwards. Squaring 1e300 overflows
        // a double, so those rows fail if powers of x are taken before the input is limited.
        double x, y;
    } cases[] { { 1.811737835407257, 1.0710587333780515 }, { 2.0, 1.0710587333780515 }, { 1e300, 1.0710587333780515 },
                { -3.311737847328186, -2.664808733338052 }, { -4.0, -2.664808733338052 }, { -1e300, -2.664808733338052 },
                { 0.0, 0.0 } };
    for (const auto& c : cases)
        EXPECT_EQ (BBDNonLinear::curve (c.x), c.y) << c.x;
    // Continuous at both turning points.
    EXPECT_NEAR (BBDNonLinear::curve (1.811737835407257 - 1e-9), 1.0710587333780515, 1e-8);
    // One step of 1e-9 inside the turning point must come within 1e-8 of the held value, so a jump
    // between the two branches shows.
    EXPECT_NEAR (BBDNonLinear::curve (-3.311737847328186 + 1e-9), -2.664808733338052, 1e-8);
}
} // namespace royal_electro_stages_test
