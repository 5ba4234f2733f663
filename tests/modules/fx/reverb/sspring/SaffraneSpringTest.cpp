// The S-Spring's tank against its design: taps, spring settings and rings by
// rate, the 5 kHz low-pass against its table and its transfer function, and
// the sound of the springs through the module.
#include "../../FxTestSupport.h"

#include "dsp/filters/FixedFilterDesigns.h"
#include "modules/fx/reverb/sspring/ModuleFxSaffraneSpringReverbModel.h"
#include "modules/fx/reverb/sspring/SaffraneSpring.h"
#include "modules/fx/reverb/sspring/SaffraneSpringLowpassFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

using namespace fx_test;

namespace saffrane_spring_test
{
using P = SaffraneSpringParameters::Index;

// The module as the floor adds it; DryLevel 0 leaves the wet alone.
std::unique_ptr<ModuleFxSaffraneSpringReverbModel> spring (float fs, int inputs, bool stereo, float dry = 0.0f,
                                                           float wet = 1.0f)
{
    auto m = std::make_unique<ModuleFxSaffraneSpringReverbModel>();
    m->setParameter (P::stereoOn, stereo ? 1.0f : 0.0f);
    m->setParameter (P::dryLevel, dry);
    m->setParameter (P::wetLevel, wet);
    prepare (*m, fs, 128, inputs);
    return m;
}

int firstNonZero (const std::vector<float>& x)
{
    const auto found = std::find_if (x.begin(), x.end(), [] (float v) { return v != 0.0f; });
    return found == x.end() ? -1 : (int) (found - x.begin());
}

TEST (SaffraneSpring, TapsMainDelaysAndRingsByRateAsOneTable)
{
    const struct
    {
        float fs;
        int t1, t2;
        std::array<int, 4> mainDelays; // 0: not checked
        int stageRing, inputRing;
    } rows[] {
        { 44100.0f, 1580, 1867, { 2576, 2909, 2810, 3145 }, 16384, 16384 },
        { 48000.0f, 1719, 2032, { 2810, 3173, 3064, 3429 }, 16384, 16384 },
        { 192000.0f, 6879, 8129, {}, 16384, 16384 },
        { 384000.0f, 13759, 16259, {}, 32768, 16384 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.fs);
        SaffraneSpring s;
        s.setSampleRate (row.fs);
        EXPECT_EQ (s.getT1(), row.t1);
        EXPECT_EQ (s.getT2(), row.t2);
        EXPECT_EQ (s.getRingSize(), row.inputRing);
        for (int i = 0; i < 4; ++i)
        {
            const auto& stage = s.getStage (i);
            if (row.mainDelays[(size_t) i] != 0)
            {
                EXPECT_EQ (stage.getL(), row.mainDelays[(size_t) i]) << "stage " << i + 1;
            }
            EXPECT_EQ (stage.getRingSize(), row.stageRing) << "stage " << i + 1;
            // Every read of the jittered line stays inside its ring.
            EXPECT_LT (stage.getL() + 2 * stage.getRandom() + 1, stage.getRingSize()) << "stage " << i + 1;
        }
    }
    // At 384 kHz the longest spring keeps its length: TD fs less the
    // cascade's group delay, (0.25 / 1.75) 2 x 54 x 16.
    SaffraneSpring s;
    s.setSampleRate (384000.0f);
    EXPECT_EQ (s.getStage (3).getL(), (int) std::nearbyint (0.0727f * 384000.0f - 246.0f));
}

TEST (SaffraneSpring, RightSpringsAreTheLeftOnesOffset)
{
    const struct
    {
        int stage;
        float sections, a, glf, seconds, nRipple, gRipple, gEcho;
        std::array<int, 4> jitter;
    } rows[] {
        { 0, 50, 0.7f, -0.71354f, 0.06f, 0.5f, 0.096875f, 0.081249f, { 2, 4, 8, 16 } },
        { 1, 55, 0.7f, -0.71354f, 0.0677f, 0.5f, 0.090625f, 0.095833f, { 3, 5, 10, 20 } },
        { 2, 49, 0.75f, -0.69354f, 0.065f, 0.45f, 0.097875f, 0.082249f, { 2, 4, 8, 16 } },
        { 3, 54, 0.75f, -0.69354f, 0.0727f, 0.45f, 0.091625f, 0.096833f, { 3, 5, 10, 20 } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.stage);
        const auto s = SaffraneSpring::settingsOf (row.stage);
        EXPECT_EQ (s.sections, row.sections);
        EXPECT_FLOAT_EQ (s.a, row.a);
        EXPECT_FLOAT_EQ (s.glf, row.glf);
        EXPECT_FLOAT_EQ (s.seconds, row.seconds);
        EXPECT_FLOAT_EQ (s.nRipple, row.nRipple);
        EXPECT_FLOAT_EQ (s.gRipple, row.gRipple);
        EXPECT_FLOAT_EQ (s.gEcho, row.gEcho);
        EXPECT_EQ (s.jitter, row.jitter);
    }
}

TEST (SaffraneSpring, JitterAndRateReductionFollowTheBandsHigherSideOnAnEdge)
{
    const struct
    {
        float fs;
        int k, first, second;
    } rows[] { { 34049.0f, 2, 2, 3 }, { 34050.0f, 4, 4, 5 },     { 67999.0f, 4, 4, 5 },
               { 68000.0f, 8, 8, 10 }, { 135999.0f, 8, 8, 10 }, { 136000.0f, 16, 16, 20 } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.fs);
        SaffraneSpring s;
        s.setSampleRate (row.fs);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ (s.getStage (i).getK(), row.k);
            EXPECT_EQ (s.getStage (i).getRandom(), i % 2 == 0 ? row.first : row.second) << i;
        }
    }
}

// The printed coefficients, 15 significant digits: b0, then c1 .. c10.
const double printedLowPass[8][11] {
    { 0.000191482871656577, 3.53819945435319, -7.83529572939356, 12.0523813269133, -14.0617050928371, 12.7029184613262,
      -8.93977646430034, 4.820682257878, -1.90999011718925, 0.505855144283607, -0.069347701610389 },
    { 8.40648614150057e-05, 4.29238432149438, -10.3749366177144, 17.0532575312712, -20.6887659235044, 19.0825834436298,
      -13.463399006571, 7.15276691772366, -2.74015302459751, 0.686544505502046, -0.0863645653226613 },
    { 2.43483470815822e-07, 7.61910976108542, -27.0827109419514, 58.9604193403119, -86.8723830484039, 90.3767267027423,
      -67.1587946228806, 35.1726670625327, -12.4194322348154, 2.66939547442559, -0.26524682012074 },
    { 1.07867800664936e-07, 7.88419166325324, -28.8082617655374, 64.1041925126675, -96.0501297881007, 101.140347353014,
      -75.7347558438401, 39.7979999477331, -14.0406991212095, 3.00255946525981, -0.295554879867608 },
    { 2.9996657219776e-10, 9.0604531177186, -37.2242515745953, 91.3022589242013, -148.031075154453, 165.748263388721,
      -129.780529414923, 70.1608806438906, -25.0607991931038, 5.34032142609357, -0.515522470716655 },
    { 1.3137104099871e-10, 9.15658549490331, -37.9707152267836, 93.8906938925381, -153.288807481413, 172.638249690728,
      -135.81714520795, 73.6942336153607, -26.3918991258989, 5.63286567267173, -0.544061458680914 },
    { 3.37250843571168e-13, 9.59790389075294, -41.528818032588, 106.673069203259, -180.134708166485, 208.950861786345,
      -168.609831446165, 93.4573243597989, -34.0530686608603, 7.36535489723408, -0.718087831636175 },
    { 1.46217564965523e-13, 9.63575962016249, -41.8450354335944, 107.847793941382, -182.681733352493, 212.502447999346,
      -171.912316001204, 95.504835029436, -34.869115979291, 7.55504028247753, -0.737676106371361 },
};
const double nominalRates[8] { 22050, 24000, 44100, 48000, 88200, 96000, 176400, 192000 };

// The two top bands' ten c's cancel to 1 - sum c = 1024 b0 of about 1e-10:
// their printed b0 misses unity gain at DC by 5e-5 and 3e-4 with them. The
// set keeps gain 1 at DC; its b0 meets the printed one that closely there.
TEST (SaffraneSpringLowpass, EachBandsSetMatchesItsTable)
{
    const double binomials[6] { 1, 10, 45, 120, 210, 252 };
    for (int band = 0; band < 8; ++band)
    {
        SCOPED_TRACE (nominalRates[band]);
        const auto& d = FixedFilterDesigns::springLowPass5k[band];
        EXPECT_EQ (d.designRate, nominalRates[band]);
        EXPECT_EQ (d.cutoff, 5000.0);
        const double bTolerance = band < 6 ? 1e-6 : 5e-4;
        for (int k = 0; k <= 5; ++k)
            EXPECT_NEAR (d.b[k], binomials[k] * printedLowPass[band][0],
                         bTolerance * binomials[k] * printedLowPass[band][0])
                << k;
        for (int k = 0; k < 10; ++k)
            EXPECT_NEAR (-d.a[k], printedLowPass[band][k + 1], 1e-6 * std::abs (printedLowPass[band][k + 1])) << k;
    }
}

// The filter's impulse response.
std::vector<double> impulseResponse (SaffraneSpringLowpassFilter& f, int n)
{
    std::vector<double> h ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        double x = i == 0 ? 1.0 : 0.0;
        f.process (x);
        h[(size_t) i] = x;
    }
    return h;
}

// H (z) = b0 (1 + z^-1)^10 / (1 + a1 z^-1 + ... + a10 z^-10) of a band's set.
std::complex<double> response (const FixedFilterDesigns::Design<10>& d, double hz)
{
    const auto z1 = std::polar (1.0, -2.0 * M_PI * hz / d.designRate);
    std::complex<double> numerator = 0.0, denominator = 1.0, power = 1.0;
    for (int k = 0; k <= 10; ++k)
    {
        numerator += d.b[std::min (k, 10 - k)] * power;
        if (k > 0)
            denominator += d.a[k - 1] * power;
        power *= z1;
    }
    return numerator / denominator;
}

// Gain 1 at DC, the passband's peak 1 / 0.995 (0.0435 dB of ripple), and
// 3 dB below that peak at 5 kHz at the band's nominal rate; nothing at
// Nyquist. The filter runs its band's set.
TEST (SaffraneSpringLowpass, UnityAtDcAndHalfPowerAtFiveKilohertzInEveryBand)
{
    for (int band = 0; band < 8; ++band)
    {
        const double fs = nominalRates[band];
        SCOPED_TRACE (fs);
        const auto& d = FixedFilterDesigns::springLowPass5k[band];
        EXPECT_NEAR (std::abs (response (d, 0.0)), 1.0, 1e-9);
        const double peakGain = 1.0 / 0.995;
        EXPECT_NEAR (std::abs (response (d, 5000.0)), peakGain * std::sqrt (0.5), 2e-4 * peakGain);
        EXPECT_LT (std::abs (response (d, 0.5 * fs)), 1e-12);
        double largest = 0.0;
        for (double hz = 0.0; hz < 4000.0; hz += 25.0)
            largest = std::max (largest, std::abs (response (d, hz)));
        EXPECT_NEAR (largest, peakGain, 2e-4);

        SaffraneSpringLowpassFilter f;
        f.setSampleRate ((float) fs);
        const auto h = impulseResponse (f, 30000);
        double dc = 0.0;
        for (double v : h)
            dc += v;
        EXPECT_NEAR (dc, 1.0, 1e-4);
        // The flush quantises to about 1.5e-36: the tail settles into a
        // limit cycle on that grid, amplified by the filter (up to about
        // 3e-27, -540 dB, at 192 kHz), never subnormal.
        EXPECT_TRUE (std::all_of (h.end() - 1000, h.end(), [] (double v) {
            return v == 0.0 || (std::abs (v) < 1e-25 && std::abs (v) >= std::numeric_limits<double>::min());
        }));
    }
}

TEST (SaffraneSpringLowpass, BandEdgesTakeTheHigherSet)
{
    const float edges[7] { 23025.0f, 34050.0f, 46000.0f, 68000.0f, 92000.0f, 136200.0f, 184200.0f };
    const auto responseAt = [] (float fs) {
        SaffraneSpringLowpassFilter f;
        f.setSampleRate (fs);
        return impulseResponse (f, 64);
    };
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE (edges[i]);
        EXPECT_EQ (responseAt (edges[i]), responseAt ((float) nominalRates[i + 1]));
        EXPECT_EQ (responseAt (std::nextafter (edges[i], 0.0f)), responseAt ((float) nominalRates[i]));
    }
}

// The springs take one input in K: the first output comes at the first
// kept sample from T1 on, a few more later where the first values are too
// small to survive the flush to zero (at 384 kHz: rings by rate, the delay
// unchanged).
TEST (SaffraneSpring, NoSpringOutputBeforeTheFirstTap)
{
    const struct
    {
        float fs;
        int t1, k;
    } rows[] { { 44100.0f, 1580, 4 }, { 48000.0f, 1719, 4 }, { 384000.0f, 13759, 16 } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.fs);
        for (int inputs : { 1, 2 })
        {
            auto m = spring (row.fs, inputs, false);
            auto l = impulse (14000), r = inputs == 2 ? l : constant (14000, 0.0f);
            run (*m, l, r, 128);
            const int first = firstNonZero (l);
            EXPECT_GE (first, row.t1) << inputs;
            EXPECT_LE (first, row.t1 + 2 * row.k) << inputs;
            EXPECT_EQ (firstNonZero (r), first) << inputs << ": a mono input reaches both outputs";
        }
    }
}

TEST (SaffraneSpring, StereoArrangements)
{
    // One input, StereoOn on: one signal, two different spring pairs.
    auto wide = spring (48000.0f, 1, true);
    auto l = noise (12000, 4), r = constant (12000, 0.0f);
    run (*wide, l, r, 128);
    EXPECT_GT (peak (l), 0.01f);
    EXPECT_GT (peak (r), 0.01f);
    EXPECT_NE (l, r);

    // Two inputs, StereoOn off: each channel its own state of the left pair.
    auto dual = spring (48000.0f, 2, false);
    l = noise (12000, 4);
    r = constant (12000, 0.0f);
    run (*dual, l, r, 128);
    EXPECT_GT (peak (l), 0.01f);
    EXPECT_EQ (peak (r), 0.0f) << "a left-only input leaves the right exactly silent";
}

TEST (SaffraneSpring, LevelsAndTheirDefaults)
{
    // WetLevel 0 and DryLevel 0.5: the input bit for bit.
    for (int inputs : { 1, 2 })
    {
        auto m = spring (44100.0f, inputs, inputs == 2, 0.5f, 0.0f);
        auto l = noise (6000, 8), r = inputs == 2 ? noise (6000, 9) : constant (6000, 0.0f);
        const auto dl = l, dr = r;
        run (*m, l, r, 128);
        EXPECT_EQ (l, dl) << inputs;
        if (inputs == 2)
        {
            EXPECT_EQ (r, dr);
        }
    }

    // Defaults (wet 0.5, dry 1.0) against the wet alone at unity and the dry alone.
    ModuleFxSaffraneSpringReverbModel byDefault;
    EXPECT_EQ (byDefault.getParameter (P::wetLevel), 0.5f);
    EXPECT_EQ (byDefault.getParameter (P::dryLevel), 0.5f);
    prepare (byDefault, 44100.0f, 128, 1);
    auto wetOnly = spring (44100.0f, 1, false, 0.0f, 1.0f);
    auto x = noise (6000, 8), z = constant (6000, 0.0f), y = x, zy = z, w = x, zw = z;
    run (byDefault, y, zy, 128);
    run (*wetOnly, w, zw, 128);
    for (size_t i = 0; i < x.size(); i += 97)
        EXPECT_NEAR (y[i], x[i] + 0.5f * w[i], 1e-6f) << i;
}

TEST (SaffraneSpring, StereoOnAgainStartsTheRightPairFromSilence)
{
    // Four springs ring on an impulse, then two (the left pair on both
    // sides), then four again over silence: the right pair starts cleared,
    // the left tail goes on.
    auto m = spring (48000.0f, 2, true);
    auto l = impulse (6000), r = l;
    run (*m, l, r, 128);
    const float rightTail = peak (r, 5000);
    EXPECT_GT (rightTail, 1e-4f) << "the right pair rings";

    set (*m, P::stereoOn, 0.0f);
    l = constant (4096, 0.0f);
    r = l;
    run (*m, l, r, 128);
    set (*m, P::stereoOn, 1.0f);
    l = constant (4096, 0.0f);
    r = l;
    run (*m, l, r, 128);
    // What the right side still shows is the shared equaliser's and
    // low-pass's own decay, far below the tail the right pair held.
    EXPECT_LT (peak (r), 1e-3f * rightTail) << "no frozen tail replays";
    EXPECT_GT (peak (l, 3000), 1e-6f) << "the left tail continues";
    EXPECT_TRUE (m->getTank().isStereo());
}

// A mono input played through the left pair, then StereoOn: the right pair
// reads the same recent input from its ring at once, not T1 of silence.
TEST (SaffraneSpring, StereoOnAfterAMonoRunFeedsTheRightPairTheRecentInput)
{
    auto m = spring (48000.0f, 1, false);
    auto l = noise (4096, 5), r = constant (4096, 0.0f);
    run (*m, l, r, 128);
    set (*m, P::stereoOn, 1.0f);
    l = noise (1024, 6);
    r = constant (1024, 0.0f);
    run (*m, l, r, 128);
    EXPECT_GT (peak (r), 1e-3f);
}

TEST (SaffraneSpring, SilenceStaysExactlySilent)
{
    for (float fs : { 22050.0f, 48000.0f, 192000.0f })
        for (int inputs : { 1, 2 })
        {
            auto m = spring (fs, inputs, inputs == 1);
            auto l = constant (8192, 0.0f), r = l;
            run (*m, l, r, 128);
            EXPECT_EQ (peak (l), 0.0f) << fs << " " << inputs;
            EXPECT_EQ (peak (r), 0.0f) << fs << " " << inputs;
        }
}

// The tank runs its springs a chunk at a time: any split of the host blocks,
// down to one sample, gives the same output bit for bit (mono, two springs
// on two inputs, four springs; a low and a high rate).
TEST (SaffraneSpring, AnySplitOfTheBlocksGivesTheSameOutput)
{
    struct Row
    {
        float fs;
        int inputs;
        bool fourSprings;
    };
    for (const Row row : { Row { 48000.0f, 1, false }, Row { 48000.0f, 2, false }, Row { 48000.0f, 2, true },
                           Row { 8000.0f, 2, true }, Row { 384000.0f, 2, true } })
    {
        SCOPED_TRACE (testing::Message() << row.fs << " Hz, " << row.inputs << " inputs, four " << row.fourSprings);
        std::array<SaffraneSpring, 2> tanks;
        for (auto& t : tanks)
        {
            t.setSampleRate (row.fs);
            t.setStereo (row.fourSprings);
            t.setWetLevel (0.8f);
            t.setDryLevel (0.3f);
            t.resetCoeffs();
        }
        const int length = 3 * std::max (tanks[0].getT2(), 600) + 4096;
        auto l = noise (length, 5), r = noise (length, 6);
        for (int i = length / 2; i < length; ++i)
            l[(size_t) i] = r[(size_t) i] = 0.0f;
        auto l1 = l, r1 = r;
        for (int i = 0; i < length; ++i)
            if (row.inputs == 1)
                tanks[0].process (&l1[(size_t) i], 1);
            else
                tanks[0].process (&l1[(size_t) i], &r1[(size_t) i], 1);
        const int splits[] { 4096, 7, 300, 1, 256, 257, 128, 2 };
        for (int i = 0, k = 0; i < length; ++k)
        {
            const int n = std::min (splits[k % 8], length - i);
            if (row.inputs == 1)
                tanks[1].process (&l[(size_t) i], n);
            else
                tanks[1].process (&l[(size_t) i], &r[(size_t) i], n);
            i += n;
        }
        EXPECT_GT (peak (l), 0.01f);
        EXPECT_EQ (l, l1);
        if (row.inputs == 2)
        {
            EXPECT_EQ (r, r1);
        }
    }
}
} // namespace saffrane_spring_test
