#include "DraklowStageCases.h"

#include "support/AllocationCounter.h"
#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <limits>

namespace draklow_stages_test
{
using namespace draklow_test;

namespace
{
const std::vector<float> fiveKnobPositions { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f };

// Frequencies a third of an octave apart from 10 Hz up to 0.45 of the rate
// (20 kHz at most).
std::vector<double> auditionFrequencies (double fs)
{
    return filter_response::spacedBy (std::pow (2.0, 1.0 / 3.0), 10.0, std::min (20000.0, 0.45 * fs));
}

// The extremum (the largest or smallest magnitude) of the digital filter
// between two frequencies, on a grid of 1/1000 octave.
struct Extremum
{
    double hz, dB;
};
Extremum extremum (const std::vector<double>& set, int order, double fs, double from, double to, bool largest)
{
    Extremum e { from, largest ? -1e9 : 1e9 };
    for (double hz = from; hz <= to; hz *= std::pow (2.0, 0.001))
    {
        const double level = dB (digitalAt (set, order, hz, fs));
        if (largest ? level > e.dB : level < e.dB)
            e = { hz, level };
    }
    return e;
}

// The roots of z^N + a1 z^(N-1) + ... + aN (Durand-Kerner).
std::vector<Complex> rootsOf (const std::vector<double>& a)
{
    const int n = (int) a.size();
    std::vector<Complex> z ((size_t) n);
    for (int k = 0; k < n; ++k)
        z[(size_t) k] = std::pow (Complex (0.4, 0.9), k);
    const auto p = [&] (Complex x) {
        Complex v = 1.0;
        for (double c : a)
            v = v * x + c;
        return v;
    };
    for (int iteration = 0; iteration < 500; ++iteration)
    {
        double largestStep = 0.0;
        for (int k = 0; k < n; ++k)
        {
            Complex d = 1.0;
            for (int j = 0; j < n; ++j)
                if (j != k)
                    d *= z[(size_t) k] - z[(size_t) j];
            const Complex step = p (z[(size_t) k]) / d;
            z[(size_t) k] -= step;
            largestStep = std::max (largestStep, std::abs (step));
        }
        if (largestStep < 1e-15)
            break;
    }
    return z;
}

std::vector<double> denominatorOf (const std::vector<double>& set, int order)
{
    return { set.begin(), set.begin() + order };
}
} // namespace

// The digital filter is the network's H(s) through the bilinear transform:
// every coefficient that of the transform computed here (to 1e-12 of the
// largest of its polynomial: the expanded networks cancel to a part in 150
// at some knob ends), and at f the response H(j 2 fs tan(pi f / fs)) in
// magnitude and phase, within 1e-9 (plus what that rounding of the
// coefficients moves it by near DC, where the direct form's sums cancel).
TEST (DraklowStages, EveryStageIsItsNetworkThroughTheBilinearTransform)
{
    constexpr double coefficientTolerance = 1e-12;
    constexpr double ulps = coefficientTolerance / 1.1102230246251565e-16;
    for (const auto& c : stageCases())
        for (double fs : { 44100.0, 48000.0, 176400.0 })
            for (auto [a, b] : settingsOf (c, fiveKnobPositions))
            {
                SCOPED_TRACE (c.name + " at " + std::to_string (fs) + " Hz, " + std::to_string (a) + " / "
                              + std::to_string (b));
                const auto stage = prepared (c, fs, a, b);
                const auto set = stage->current();
                ASSERT_EQ (set, stage->target());
                const auto network = c.network ((double) a, (double) b, fs);

                const auto exact = bilinear (network, c.order, fs);
                for (int part : { 0, 1 }) // the denominator, then the numerator
                {
                    const int from = part == 0 ? 0 : c.order, to = part == 0 ? c.order : 2 * c.order + 1;
                    long double scale = 0.0L;
                    for (int k = from; k < to; ++k)
                        scale = std::max (scale, std::abs (exact[(size_t) k]));
                    for (int k = from; k < to; ++k)
                        EXPECT_LE (std::abs ((long double) set[(size_t) k] - exact[(size_t) k]),
                                   scale * (long double) coefficientTolerance)
                            << "coefficient " << k;
                }

                for (double hz : auditionFrequencies (fs))
                {
                    const Complex expected = filtertest::analogueAt (network.den, network.num, hz, fs);
                    const Complex got = digitalAt (set, c.order, hz, fs);
                    EXPECT_LE (std::abs (got - expected),
                               1e-9 * std::abs (expected) + roundingBound (set, c.order, hz, fs, ulps))
                        << hz << " Hz";
                }
            }
}

TEST (DraklowStages, Contour3MakesUpItsLossByNine)
{
    const auto& c = stageCase ("Contour3");
    const auto stage = prepared (c, 48000.0f, 0.3f, 0.0f);
    const auto set = stage->current();
    std::vector<double> h (64);
    for (size_t i = 0; i < h.size(); ++i)
    {
        h[i] = i == 0 ? 1.0 : 0.0;
        stage->process (h[i]);
    }
    // The impulse response's first samples are 9 times the filter's.
    const double b0 = set[3], b1 = set[4], a1 = set[0];
    EXPECT_NEAR (h[0], 9.0 * b0, 1e-14 * std::abs (h[0]));
    EXPECT_NEAR (h[1], 9.0 * (b1 - a1 * b0), 1e-14 * std::abs (h[1]));
}

// What the circuits' descriptions quote, on the digital filters at
// 176.4 kHz (below 5 kHz, where the warping of the transform is small).
TEST (DraklowStages, QuotedResponses)
{
    const double fs = 176400.0;
    struct Level
    {
        const char* stage;
        float a, b;
        double hz, dB;
    };
    const Level levels[] {
        { "LowHigh1", 0.5f, 0.5f, 20.0, -0.42 },
        { "LowHigh1", 0.5f, 0.5f, 1000.0, 2.68 },
        { "LowHigh1", 1.0f, 0.5f, 20.0, 15.77 },
        { "LowHigh1", 0.0f, 0.5f, 20.0, -17.05 },
        { "LowHigh2", 0.5f, 0.5f, 20.0, -4.73 },
        { "LowHigh2", 0.5f, 0.5f, 1000.0, 0.23 },
        { "LowHigh2", 1.0f, 0.5f, 20.0, 5.79 },
        { "LowHigh2", 0.0f, 0.5f, 20.0, -19.92 },
        { "LowHigh3", 1.0f, 0.5f, 20.0, 15.14 },
        { "LowHigh3", 0.0f, 0.5f, 20.0, -16.34 },
        { "LowHighBoost3", 0.0f, 0.0f, 1000.0, 0.43 },
        { "LowHighBoost3", 1.0f, 0.0f, 20.0, 8.17 },
        { "MidLow", 0.3f, 0.5f, 10.0, -2.28 },
        { "MidLow", 0.3f, 0.5f, 20.0, -0.69 },
        { "MidLow", 0.3f, 0.5f, 30.0, -0.32 },
        { "MidLow", 0.3f, 0.5f, 60.0, -0.08 },
    };
    for (const auto& l : levels)
    {
        SCOPED_TRACE (std::string (l.stage) + " " + std::to_string (l.a) + "/" + std::to_string (l.b) + " at "
                      + std::to_string (l.hz));
        const auto& c = stageCase (l.stage);
        const auto set = prepared (c, (float) fs, l.a, l.b)->current();
        EXPECT_NEAR (dB (digitalAt (set, c.order, l.hz, fs)), l.dB, 0.1);
    }

    struct Extreme
    {
        const char* stage;
        float a, b;
        double from, to;
        bool largest;
        double hz, dB;
    };
    const Extreme extremes[] {
        { "Contour1", 0.5f, 0.0f, 100.0, 1000.0, false, 269.0, -7.5 },
        { "Contour1", 1.0f, 0.0f, 100.0, 1000.0, false, 282.0, -16.2 },
        { "Contour2", 1.0f, 0.0f, 100.0, 2000.0, false, 532.0, -10.5 },
        { "Contour3", 0.0f, 0.0f, 50.0, 1000.0, false, 190.0, -22.9 },
        { "Contour3", 1.0f, 0.0f, 50.0, 1000.0, false, 213.0, -30.6 },
        { "LowHigh1", 0.5f, 0.5f, 1000.0, 4000.0, true, 2150.0, 3.35 },
        { "LowHighBoost3", 1.0f, 0.0f, 10.0, 200.0, true, 38.6, 12.90 },
        { "MidHigh", 0.0f, 1.0f, 200.0, 2000.0, true, 504.4, 14.4 }, // R0 4500 at this rate
        { "MidHigh", 1.0f / 9.0f, 1.0f, 200.0, 4000.0, true, 1001.2, 14.4 },
        { "MidHigh", 3.0f / 9.0f, 1.0f, 500.0, 4000.0, true, 2001.2, 14.4 },
    };
    for (const auto& e : extremes)
    {
        SCOPED_TRACE (std::string (e.stage) + " " + std::to_string (e.a) + "/" + std::to_string (e.b));
        const auto& c = stageCase (e.stage);
        const auto set = prepared (c, (float) fs, e.a, e.b)->current();
        const auto found = extremum (set, c.order, fs, e.from, e.to, e.largest);
        EXPECT_NEAR (found.dB, e.dB, 0.1);
        EXPECT_NEAR (found.hz, e.hz, 0.01 * e.hz);
    }

    // DC gains: the networks' ratios exactly, and the stages' (what a
    // constant of 1 settles to, without the output gain) to 1e-9 of them.
    const auto dcOf = [&] (const char* name, float a, float b) {
        const auto& c = stageCase (name);
        const auto stage = prepared (c, (float) fs, a, b);
        double y = 0.0, previous = 1.0;
        for (int i = 0; i < (int) (10.0 * fs) && y != previous; ++i)
        {
            previous = y;
            y = 1.0;
            stage->process (y);
        }
        return y / c.outputGain;
    };
    const auto networkDc = [] (DraklowDesign design, double a, double b) {
        double den[7] {}, num[7] {};
        design ({ a, b, 176400.0f }, den, num);
        return num[0] / den[0];
    };
    EXPECT_EQ (networkDc (DraklowDesigns::contour1, 0.0, 0.0), 1.0);
    EXPECT_NEAR (dcOf ("Contour1", 0.0f, 0.0f), 1.0, 1e-9);
    EXPECT_NEAR (dcOf ("Contour1", 0.5f, 0.0f), 1.969, 5e-4);
    EXPECT_NEAR (dcOf ("Contour1", 1.0f, 0.0f), 2.511, 5e-4);
    for (float c : fiveKnobPositions)
    {
        EXPECT_EQ (networkDc (DraklowDesigns::contour2, (double) c, 0.0), -1.0) << c;
        EXPECT_NEAR (dcOf ("Contour2", c, 0.0f), -1.0, 1e-9) << c;
    }
    for (double low : { 0.0, 1.0 })
        for (double high : { 0.0, 1.0 })
        {
            EXPECT_DOUBLE_EQ (networkDc (DraklowDesigns::lowHighBoost3, low, high), -4.592652e14 / 3.418122e14);
            EXPECT_NEAR (dcOf ("LowHighBoost3", (float) low, (float) high), -4.592652e14 / 3.418122e14, 1e-9);
        }

    // Nearly flat: the contours at 0 and the third low/high stage at the
    // middle (within the quoted figure to its last digit).
    struct Flat
    {
        const char* stage;
        float a, b;
        double to, within;
    };
    for (const Flat& f : { Flat { "Contour1", 0.0f, 0.0f, 5000.0, 0.65 }, Flat { "Contour2", 0.0f, 0.0f, 5000.0, 1.3 },
                           Flat { "LowHigh3", 0.5f, 0.5f, 20000.0, 0.53 } })
    {
        const auto& c = stageCase (f.stage);
        const auto set = prepared (c, (float) fs, f.a, f.b)->current();
        for (double hz = 10.0; hz <= f.to; hz *= std::pow (2.0, 1.0 / 24.0))
            EXPECT_LT (std::abs (dB (digitalAt (set, c.order, hz, fs))), f.within + 0.005) << f.stage << " " << hz;
    }

    // The low and high stages invert: at 1 kHz the phase lies within a few
    // degrees of -180 (-174.65, -176.84 and -179.47 degrees for the networks).
    for (const char* name : { "LowHigh1", "LowHigh2", "LowHigh3" })
    {
        const auto& c = stageCase (name);
        const double degrees
            = std::arg (digitalAt (prepared (c, (float) fs, 0.5f, 0.5f)->current(), c.order, 1000.0, fs)) * 180.0 / M_PI;
        EXPECT_GE (degrees, -179.5) << name;
        EXPECT_LE (degrees, -174.5) << name;
    }
}

TEST (DraklowStages, MidSweepTaperAndResistances)
{
    using namespace DraklowDesigns;
    const double lowR[10] { 244000, 119700, 79000, 58980, 46880, 39180, 33460, 29060, 25980, 24000 };
    const double highR[10] { 46400, 23132, 15320, 11414, 9062, 7508, 6416, 5576, 4904, 4400 };
    for (int k = 0; k <= 9; ++k)
    {
        // As the stage holds it: a float knob value widened.
        const double v = (double) (float) (k / 9.0);
        EXPECT_EQ (midTaper (MidTable::low, v), (double) lowPoints[(size_t) k + 1]) << k;
        EXPECT_EQ (midTaper (MidTable::high, v), (double) highPoints[(size_t) k + 1]) << k;
        EXPECT_NEAR (midLowResistance (v), lowR[k], 0.01) << k;
        EXPECT_NEAR (midHighResistance (v, 44100.0f), highR[k], 0.01) << k;
    }
    // Not monotonic across x = 0.5, where the nearest point changes.
    EXPECT_NEAR (midTaper (MidTable::low, 0.05), 0.3390, 5e-5);
    EXPECT_NEAR (midTaper (MidTable::low, 0.06), 0.3081, 5e-5);
    const double half = 1.0 / 18.0, above = half + 1e-6;
    EXPECT_NEAR (midTaper (MidTable::low, half), 0.365, 5e-4);
    EXPECT_NEAR (midTaper (MidTable::low, above), 0.276, 5e-4);
    EXPECT_NEAR (midTaper (MidTable::high, half), 0.359, 5e-4);
    EXPECT_NEAR (midTaper (MidTable::high, above), 0.271, 5e-4);
    // The fixed resistance follows the stage rate.
    EXPECT_EQ (midHighResistance (1.0, 68099.0f), 4400.0);
    EXPECT_EQ (midHighResistance (1.0, 68100.0f), 4500.0);
    // Outside 0..1 the knob is at its end.
    EXPECT_EQ (midTaper (MidTable::low, -3.0), 0.0);
    EXPECT_EQ (midTaper (MidTable::low, 7.0), 1.0);
}

TEST (DraklowStages, MidSweepLevels)
{
    const double fs = 176400.0;
    const auto& low = stageCase ("MidLow");
    const double peaks[10] { 101.6, 200.2, 299.9, 399.5, 500.1, 597.4, 697.9, 802.7, 896.5, 968.9 };
    for (int k = 0; k <= 9; ++k)
    {
        const float v = (float) k / 9.0f;
        const auto boost = prepared (low, (float) fs, v, 1.0f)->current();
        const auto peak = extremum (boost, 4, fs, 50.0, 2000.0, true);
        // "+14.3 to +14.4 dB", to the last digit quoted.
        EXPECT_GE (peak.dB, 14.25) << k;
        EXPECT_LE (peak.dB, 14.45) << k;
        EXPECT_NEAR (peak.hz, peaks[k], 0.01 * peaks[k]) << k;
    }
    // At the middle of the boost/cut knob nearly flat: the low mid within
    // 0.07 dB from 100 Hz to 5 kHz; the high mid, whose sweep resistances are
    // smaller, as much up to 3 kHz and within 0.09 dB up to 5 kHz.
    struct Flat
    {
        const char* stage;
        double to, within;
    };
    for (const Flat& f : { Flat { "MidLow", 5000.0, 0.07 }, Flat { "MidHigh", 3000.0, 0.07 }, Flat { "MidHigh", 5000.0, 0.09 } })
        for (float v : fiveKnobPositions)
        {
            const auto& c = stageCase (f.stage);
            const auto flat = prepared (c, (float) fs, v, 0.5f)->current();
            for (double hz = 100.0; hz <= f.to; hz *= std::pow (2.0, 1.0 / 24.0))
                EXPECT_LT (std::abs (dB (digitalAt (flat, 4, hz, fs))), f.within) << f.stage << " " << v << " " << hz;
        }
    // Switching the stage rate across 68.1 kHz moves the high mid.
    const auto& high = stageCase ("MidHigh");
    for (float rate : { 68099.0f, 68100.0f })
    {
        const auto set = prepared (high, rate, 1.0f, 1.0f)->current();
        const auto network = circuits::mid (rate < 68100.0f ? 4400.0 : 4500.0, 1.0);
        const Complex expected = filtertest::analogueAt (network.den, network.num, 3000.0, (double) rate);
        EXPECT_LT (std::abs (digitalAt (set, 4, 3000.0, (double) rate) - expected), 1e-9 * std::abs (expected)) << rate;
    }
}

// The first set after a reset applies at once, from the first block on; a
// later one waits for the block start and then ramps over the rate band's
// length, one step per sample or per stereo pair.
TEST (DraklowStages, RampsStartAtTheBlockAndLastTheBandLength)
{
    struct Band
    {
        float fs;
        int length;
    };
    for (const auto& c : stageCases())
        for (Band band : { Band { 44100.0f, 2048 }, Band { 48000.0f, 2048 }, Band { 88200.0f, 4096 }, Band { 96000.0f, 4096 } })
            for (bool stereo : { false, true })
            {
                SCOPED_TRACE (c.name + " at " + std::to_string (band.fs) + (stereo ? " stereo" : " mono"));
                auto s = c.make();
                s->setSampleRate (band.fs);
                s->set (0.2f, 0.3f);
                s->calc();
                s->fillCoeffs();
                double l = 0.1, r = 0.1;
                stereo ? s->process (l, r) : s->process (l);
                const auto first = s->current();
                ASSERT_EQ (first, s->target());
                EXPECT_NE (first[(size_t) c.order], 0.0);

                s->set (0.9f, 0.8f);
                s->calc();
                for (int i = 0; i < 300; ++i)
                {
                    l = r = 0.1;
                    stereo ? s->process (l, r) : s->process (l);
                }
                EXPECT_EQ (s->current(), first);
                const auto target = s->target();
                EXPECT_NE (target, first);

                s->fillCoeffs();
                for (int i = 0; i < band.length - 1; ++i)
                {
                    l = r = 0.1;
                    stereo ? s->process (l, r) : s->process (l);
                }
                EXPECT_NE (s->current(), target);
                stereo ? s->process (l, r) : s->process (l);
                EXPECT_EQ (s->current(), target);
            }
}

// Poles strictly inside the unit circle for every setting at 8 to 384 kHz,
// and the stages come to rest after an impulse at the knob ends: below
// -200 dBFS within 10 s (the low and high networks have poles below 1 Hz:
// 0.48 Hz, a time constant of 0.33 s, for the second one's low knob at 0).
TEST (DraklowStages, StableOverEveryKnobSettingAndRate)
{
    std::vector<float> grid;
    for (int i = 0; i <= 20; ++i)
        grid.push_back ((float) i / 20.0f);
    for (const auto& c : stageCases())
        for (double fs : { 8000.0, 44100.0, 192000.0, 384000.0 })
        {
            auto s = c.make();
            s->setSampleRate (fs);
            for (auto [a, b] : settingsOf (c, grid))
            {
                SCOPED_TRACE (c.name + " at " + std::to_string (fs) + ", " + std::to_string (a) + "/" + std::to_string (b));
                s->base().resetCoeffs();
                s->set (a, b);
                s->calc();
                s->fillCoeffs();
                const auto set = s->current();
                // The set was taken (no refusal hides an unstable one).
                const auto network = c.network ((double) a, (double) b, fs);
                const double probe = 0.1 * fs;
                const Complex expected = filtertest::analogueAt (network.den, network.num, probe, fs);
                ASSERT_LT (std::abs (digitalAt (set, c.order, probe, fs) - expected), 1e-8 * std::abs (expected));
                double largest = 0.0;
                for (const auto& z : rootsOf (denominatorOf (set, c.order)))
                    largest = std::max (largest, std::abs (z));
                EXPECT_LT (largest, 1.0);
            }
        }

    for (const auto& c : stageCases())
        for (double fs : { 8000.0, 44100.0, 96000.0 })
            for (auto [a, b] : settingsOf (c, { 0.0f, 1.0f }))
            {
                SCOPED_TRACE (c.name + " at " + std::to_string (fs) + ", " + std::to_string (a) + "/" + std::to_string (b));
                const auto s = prepared (c, fs, a, b);
                double tail = 0.0;
                const int end = 10 * (int) fs, last = (int) fs / 100;
                for (int i = 0; i < end; ++i)
                {
                    double x = i == 0 ? 1.0 : 0.0;
                    s->process (x);
                    ASSERT_TRUE (filter_response::isClean (x));
                    if (i >= end - last)
                        tail = std::max (tail, std::abs (x));
                }
                EXPECT_LT (tail, 1e-10); // -200 dBFS
            }
}

TEST (DraklowStages, SilenceInGivesSilenceOut)
{
    for (const auto& c : stageCases())
    {
        const auto s = prepared (c, 48000.0f, 0.7f, 0.2f);
        for (int i = 0; i < 4800; ++i)
        {
            double l = 0.0, r = 0.0;
            s->process (l, r);
            ASSERT_EQ (l, 0.0) << c.name;
            ASSERT_EQ (r, 0.0) << c.name;
        }
    }
}

// Values no knob gives: clamped to 0..1, a value that is not finite refused
// (a boost switch: on above 0.5, off for a value that is not a number).
TEST (DraklowStages, HostileSettingsGiveTheClampedOrPreviousCoefficients)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float previous = 0.35f;
    for (const auto& c : stageCases())
        for (float hostile : { -1.0f, 2.0f, 1e6f, nan, inf, -inf })
        {
            SCOPED_TRACE (c.name + " " + std::to_string (hostile));
            float expected = std::isfinite (hostile) ? std::clamp (hostile, 0.0f, 1.0f) : previous;
            if (c.controls == Controls::switches)
                expected = hostile > 0.5f ? 1.0f : 0.0f;

            auto s = c.make();
            s->setSampleRate (48000.0f);
            s->set (previous, previous);
            s->set (hostile, hostile);
            s->calc();
            s->fillCoeffs();
            const auto set = s->current();
            for (double v : set)
                EXPECT_TRUE (std::isfinite (v));
            EXPECT_EQ (set, prepared (c, 48000.0f, expected, expected)->current());
        }
}

// A boost switch turns on just above the middle: 0.5 is off.
TEST (DraklowStages, BoostSwitchesTurnOnJustAboveTheMiddle)
{
    const auto& c = stageCase ("LowHighBoost3");
    const float aboveHalf = std::nextafter (0.5f, 1.0f);
    const auto off = prepared (c, 48000.0f, 0.0f, 0.0f)->current();
    const auto lowOn = prepared (c, 48000.0f, 1.0f, 0.0f)->current();
    const auto highOn = prepared (c, 48000.0f, 0.0f, 1.0f)->current();
    EXPECT_NE (lowOn, off);
    EXPECT_NE (highOn, off);
    EXPECT_EQ (prepared (c, 48000.0f, 0.5f, 0.5f)->current(), off);
    EXPECT_EQ (prepared (c, 48000.0f, 0.5000001f, 0.0f)->current(), lowOn);
    EXPECT_EQ (prepared (c, 48000.0f, 0.0f, aboveHalf)->current(), highOn);
}

TEST (DraklowStages, ProcessingAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    for (const auto& c : stageCases())
    {
        const auto s = prepared (c, 48000.0f, 0.5f, 0.5f);
        s->set (0.9f, 0.1f);
        s->calc();
        ScopedAllocationCounter counter;
        s->fillCoeffs();
        for (int i = 0; i < 4096; ++i)
        {
            double l = 0.3, r = -0.3;
            s->process (l, r);
            s->process (l);
        }
        EXPECT_EQ (counter.count(), 0) << c.name;
        EXPECT_EQ (counter.locks(), 0) << c.name;
    }
}
} // namespace draklow_stages_test
