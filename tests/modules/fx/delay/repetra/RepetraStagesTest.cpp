// The Repetra Delay's fifteen fixed stages against their analogue
// polynomials, the designs' figures, and the gliding stage's first set.
#include "../DelayTestSupport.h"

#include "modules/fx/delay/repetra/RepetraEngine.h"
#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace repetra_stages_test
{
using namespace delay_test;
namespace RD = RepetraDesigns;

// The roots of a polynomial in ascending powers (Durand-Kerner, from the
// usual spiral of starting points), for the poles of a design.
template <size_t M>
std::vector<Complex> rootsOf (const double (&p)[M])
{
    constexpr int n = (int) M - 1;
    std::vector<Complex> z ((size_t) n);
    for (int k = 0; k < n; ++k)
        z[(size_t) k] = std::pow (Complex (0.4, 0.9), k) * 1000.0;
    const auto value = [&p] (Complex s) { return polynomialAt (p, s) / p[n]; };
    for (int pass = 0; pass < 5000; ++pass)
        for (int k = 0; k < n; ++k)
        {
            Complex d = 1.0;
            for (int j = 0; j < n; ++j)
                if (j != k)
                    d *= z[(size_t) k] - z[(size_t) j];
            z[(size_t) k] -= value (z[(size_t) k]) / d;
        }
    return z;
}

TEST (RepetraStages, EachStageIsTheBilinearImageOfItsPolynomials)
{
    expectBilinearImage<Repetra0PreEmphasisStage, RD::preEmphasis01> ("0 pre-emphasis");
    expectBilinearImage<Repetra0AntiAliasingStage, RD::antiAliasing0> ("0 anti-aliasing");
    expectBilinearImage<Repetra0FirstReconstructionStage, RD::firstReconstruction0> ("0 reconstruction 1");
    expectBilinearImage<Repetra0SecondReconstructionStage, RD::secondReconstruction0> ("0 reconstruction 2");
    expectBilinearImage<Repetra0DeEmphasisStage, RD::deEmphasis0> ("0 de-emphasis");
    expectBilinearImage<Repetra1PreEmphasisStage, RD::preEmphasis01> ("1 pre-emphasis");
    expectBilinearImage<Repetra1AntiAliasingStage, RD::antiAliasing1> ("1 anti-aliasing");
    expectBilinearImage<Repetra1FirstReconstructionStage, RD::firstReconstruction1> ("1 reconstruction 1");
    expectBilinearImage<Repetra1SecondReconstructionStage, RD::secondReconstruction1> ("1 reconstruction 2");
    // Near its 0.73 Hz pair the fourth order's set, multiplied out to a
    // direct form for the check, cancels: 1e-9 from 100 Hz on, 3e-7 below.
    for (double fs : { 44100.0, 48000.0, 96000.0 })
        for (double hz : { 3.0, 20.0, 100.0, 1000.0, 3000.0, 10000.0, 0.45 * fs })
        {
            const auto [digital, analogue] = responses<Repetra1DeEmphasisStage, RD::deEmphasis1> (fs, hz);
            EXPECT_LT (std::abs (digital - analogue) / std::abs (analogue), hz < 100.0 ? 3e-7 : 1e-9) << fs << " " << hz;
        }
    expectBilinearImage<Repetra2PreEmphasisStage, RD::preEmphasis2> ("2 pre-emphasis");
    expectBilinearImage<Repetra2FirstAntiAliasingStage, RD::firstAntiAliasing2> ("2 anti-aliasing 1");
    expectBilinearImage<Repetra2SecondAntiAliasingStage, RD::secondAntiAliasing2> ("2 anti-aliasing 2");
    expectBilinearImage<Repetra2ReconstructionStage, RD::reconstruction2> ("2 reconstruction");
    // The gliding stage's set, read through its static twin.
    using StaticTwin = FixedAnalogStage<SZBase3s, RD::deEmphasis2>;
    expectBilinearImage<StaticTwin, RD::deEmphasis2> ("2 de-emphasis");
}

// After a reset the gliding de-emphasis takes its first set at once: its
// impulse response is its static twin's, bit for bit, at every rate band.
TEST (RepetraStages, TheGlidingStagesFirstSetAfterAResetAppliesAtOnce)
{
    using StaticTwin = FixedAnalogStage<SZBase3s, RD::deEmphasis2>;
    for (double fs : { 44100.0, 96000.0, 192000.0 })
    {
        Repetra2DeEmphasisStage gliding;
        StaticTwin fixed;
        for (SZBase* stage : { (SZBase*) &gliding, (SZBase*) &fixed })
        {
            stage->setSampleRate ((float) fs);
            stage->resetCoeffs();
            stage->calc();
        }
        EXPECT_EQ (filter_response::stageImpulse (gliding, 512), filter_response::stageImpulse (fixed, 512)) << fs;
    }
}

TEST (RepetraStages, TheFiguresOfTheDesigns)
{
    const auto db = [] (Complex (*at) (double)) { return [at] (double hz) { return decibels (at (hz)); }; };
    const std::function<double (double)> pre01 = db (analogueAt<RD::preEmphasis01>), de0 = db (analogueAt<RD::deEmphasis0>),
                                         pre2 = db (analogueAt<RD::preEmphasis2>), de2 = db (analogueAt<RD::deEmphasis2>);
    const struct
    {
        const char* stage;
        const std::function<double (double)>& gain;
        double hz, db, tolerance;
    } figures[] {
        { "0 and 1 pre-emphasis", pre01, 50.0, 0.0, 0.1 },   { "0 and 1 pre-emphasis", pre01, 8900.0, 14.5, 0.1 },
        { "0 de-emphasis", de0, 9000.0, -14.9, 0.1 },        { "2 pre-emphasis", pre2, 20.0, 14.5, 0.1 },
        { "2 pre-emphasis", pre2, 12400.0, 27.4, 0.1 },      { "2 de-emphasis", de2, 20.0, -5.3, 0.1 },
        { "2 de-emphasis", de2, 20000.0, -26.2, 0.1 },
    };
    for (const auto& f : figures)
        EXPECT_NEAR (f.gain (f.hz), f.db, f.tolerance) << f.stage << " at " << f.hz << " Hz";
    // The boost's peaks lie where the figures say.
    const auto peakHz = [] (const std::function<double (double)>& gain) {
        double best = 0.0, at = 0.0;
        for (double hz = 1000.0; hz < 20000.0; hz += 10.0)
            if (gain (hz) > best)
            {
                best = gain (hz);
                at = hz;
            }
        return at;
    };
    EXPECT_NEAR (peakHz (pre01), 8900.0, 400.0);
    EXPECT_NEAR (peakHz (pre2), 12400.0, 400.0);
}

// Engine 1's fourth-order de-emphasis as given: a slow pole pair near
// 0.73 Hz and real poles near 410 Hz and 195 kHz, all in the left half
// plane; its digital image decays at the lowest and highest rates.
TEST (RepetraStages, EngineOnesFourthOrderDeEmphasisIsStable)
{
    auto poles = rootsOf (RD::deEmphasis1.den);
    std::sort (poles.begin(), poles.end(), [] (Complex a, Complex b) { return std::abs (a) < std::abs (b); });
    for (const auto& p : poles)
        EXPECT_LT (p.real(), 0.0) << p;
    EXPECT_NEAR (std::abs (poles[0]) / (2.0 * M_PI), 0.73, 0.02);
    EXPECT_NEAR (std::abs (poles[1]) / (2.0 * M_PI), 0.73, 0.02);
    EXPECT_GT (std::abs (poles[0].imag()), 0.0);
    EXPECT_NEAR (std::abs (poles[2]) / (2.0 * M_PI), 410.0, 10.0);
    EXPECT_NEAR (std::abs (poles[3]) / (2.0 * M_PI), 195000.0, 3000.0);
    for (double fs : { 8000.0, 384000.0 })
    {
        Repetra1DeEmphasisStage stage;
        stage.setSampleRate ((float) fs);
        stage.calc();
        // Twenty seconds: the slow pair dies away.
        const auto h = filter_response::stageImpulse (stage, (int) (20.0 * fs));
        const auto largest = [&h, fs] (double from, double to) {
            double m = 0.0;
            for (auto i = (size_t) (from * fs); i < (size_t) (to * fs); ++i)
                m = std::max (m, std::abs (h[i]));
            return m;
        };
        EXPECT_LE (largest (19.0, 20.0), 0.01 * largest (9.0, 10.0)) << fs;
        EXPECT_LT (largest (19.0, 20.0), 1e-7) << fs;
    }
}
} // namespace repetra_stages_test
