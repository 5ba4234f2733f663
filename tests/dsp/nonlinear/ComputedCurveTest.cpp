#include "dsp/nonlinear/BBDNonLinear.h"
#include "dsp/nonlinear/NrmTube.h"
#include "dsp/nonlinear/ParametricNLBlock.h"
#include "dsp/tables/QBLUT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

TEST (ComputedCurves, FixedTablesMatchTheirCurves)
{
    QBLUT1 b1;
    QBLUT2 b2;
    QBLUT3 b3;
    QSLUT1 s1;
    QSLUT2 s2;
    const double inputs[] = { -256, -4, -1, -0.5, 0, 0.5, 1, 4, 256 };
    const double expected[4][9] = {
        { -2.837581, -2.405066, -0.683123, -0.324507, 0, 0.274553, 0.492672, 0.964062, 1.0 },
        { -0.040746, -0.040746, -0.040746, -0.040746, 0, 0.499254, 0.999254, 3.999254, 255.999254 },
        { -1.46781, -1.314956, -0.471255, -0.237171, 0, 0.22443, 0.422728, 0.949391, 1.0 },
        { -0.36757, -0.347331, -0.168649, -0.093596, 0, 0.111117, 0.235812, 0.864665, 1.0 },
    };
    for (int k = 0; k < 9; ++k)
    {
        const double x = inputs[k];
        EXPECT_NEAR (b1.doQBLUT1 (x), expected[0][k], 1e-6) << x;
        EXPECT_NEAR (b2.doQBLUT2 (x), expected[1][k], 1e-6) << x;
        EXPECT_NEAR (b3.doQBLUT3 (x), expected[2][k], 1e-6) << x;
        EXPECT_EQ (s1.doQSLUT1 (x), b3.doQBLUT3 (x)) << x;
        EXPECT_NEAR (s2.doQSLUT2 (x), expected[3][k], 1e-6) << x;
    }
    // Exactly 0 at 0, entry 32768.
    EXPECT_EQ (b1.doQBLUT1 (0.0), 0.0);
    EXPECT_EQ (b2.doQBLUT2 (0.0), 0.0);
    EXPECT_EQ (b3.doQBLUT3 (0.0), 0.0);
    EXPECT_EQ (s2.doQSLUT2 (0.0), 0.0);
    EXPECT_NEAR (b1.doQBLUT1 (-0.625), -0.41176699493115376, 1e-15);
    EXPECT_EQ (s2.doQSLUT2 (-1000.0), s2.doQSLUT2 (-256.0));
    EXPECT_EQ (s2.doQSLUT2 (std::nan ("")), s2.doQSLUT2 (-256.0));
}

// One table per curve for the whole process: every owner reads it, two
// owners of the same curve on the same grid included.
TEST (ComputedCurves, EveryOwnerReadsTheOneTableOfItsCurve)
{
    const TanhLUT a, b;
    EXPECT_EQ (a.tableData(), b.tableData());
    const QBLUT3 b3;
    const QSLUT1 s1;
    EXPECT_EQ (b3.tableData(), s1.tableData());
    const QBLUT1 b1;
    EXPECT_NE (b1.tableData(), b3.tableData());

    // First built from several threads at once: one table, complete.
    std::vector<const double*> seen (8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back ([&seen, i] { seen[i] = DKPLUT2().tableData(); });
    for (auto& t : threads)
        t.join();
    for (const double* p : seen)
        EXPECT_EQ (p, seen[0]);
    EXPECT_EQ (seen[0][ComputedCurves::entries - 1], -seen[0][0]);
}

TEST (ComputedCurves, TanhTableInterpolatesAndHoldsItsEnds)
{
    TanhLUT t;
    EXPECT_EQ (t.doTanhLUT (0.0), 0.0);
    EXPECT_DOUBLE_EQ (t.doTanhLUT (40.0), std::tanh (32.0));
    EXPECT_DOUBLE_EQ (t.doTanhLUT (-1e9), std::tanh (-32.0));
    // Linear interpolation error of tanh at a step of 1/1024 stays below h^2/8 * max|f''|.
    for (double x = -3.0; x <= 3.0; x += 0.01237)
        EXPECT_NEAR (t.doTanhLUT (x), std::tanh (x), 1e-7) << x;
}

TEST (ParametricShaperTest, DefaultCurveAndKnees)
{
    ParametricShaper shaper;
    double x = 0.7;
    shaper.process (x);
    EXPECT_EQ (x, 0.0); // silent until the first calc
    shaper.calc();

    const auto at = [&] (double v) {
        shaper.process (v);
        return v;
    };
    EXPECT_NEAR (at (0.5), std::tanh (0.5), 1e-8);
    EXPECT_NEAR (at (1.5), 0.921519, 1e-6);
    EXPECT_NEAR (shaper.processShaping (1.5), std::tanh (1.0) + (1 - std::tanh (1.0) * std::tanh (1.0)) * std::tanh (1.0) / 2, 1e-12);
    EXPECT_EQ (at (2.0), at (5.0));
    EXPECT_EQ (at (-2.0), at (-50.0));
    EXPECT_NEAR (at (-1.5), -0.921519, 1e-6);
    // The knee continues tanh with the same value and slope.
    const double u = 1.0, h = 1e-6;
    EXPECT_NEAR (shaper.processShaping (u + h), std::tanh (u + h), 1e-11);
}

TEST (ParametricShaperTest, UnequalThresholdsShiftTheLookup)
{
    ParametricShaper shaper;
    shaper.setUpperThreshold (0.75);
    shaper.setLowerThreshold (1.0);
    shaper.calc();
    // The table spans -2 .. 1.5 but is read as if centred: x reads curve(x + U - L).
    double x = 0.3;
    shaper.process (x);
    EXPECT_NEAR (x, shaper.processShaping (0.3 - 0.25), 1e-7);
}

TEST (ParametricShaperTest, RebuildsOnlyOnChangeAndSwitchesBetweenLookups)
{
    ParametricShaper shaper;
    shaper.calc();
    double x = 0.5;
    shaper.process (x);
    const double before = x;
    // A rebuild on another thread while lookups run: every result is one of
    // the two curves, never a mixture or garbage.
    shaper.setUpperThreshold (0.5);
    shaper.setLowerThreshold (0.5);
    std::thread builder ([&] { shaper.calc(); });
    ParametricShaper reference;
    reference.setUpperThreshold (0.5);
    reference.setLowerThreshold (0.5);
    reference.calc();
    double after = 0.5;
    reference.process (after);
    for (int i = 0; i < 20000; ++i)
    {
        double v = 0.5;
        shaper.process (v);
        ASSERT_TRUE (v == before || v == after) << v;
    }
    builder.join();
    x = 0.5;
    shaper.process (x);
    EXPECT_EQ (x, after);
}

TEST (NonlinearBlocks, BucketBrigadeClippers)
{
    BBDNonLinear plain;
    const auto run = [] (auto& block, double v) {
        block.process (v);
        return v;
    };
    EXPECT_NEAR (run (plain, 1.0), 0.81944444, 1e-8);
    EXPECT_EQ (run (plain, 5.0), 1.0710587333780515);
    EXPECT_EQ (run (plain, -5.0), -2.664808733338052);
    // Continuous at both turning points.
    EXPECT_NEAR (BBDNonLinear::curve (1.811737835407257 - 1e-9), 1.0710587333780515, 1e-9);
    EXPECT_NEAR (BBDNonLinear::curve (-3.311737847328186 + 1e-9), -2.664808733338052, 1e-8);

    BBDNonLinearBiased biased;
    EXPECT_NEAR (run (biased, 0.0), 0.0, 1e-15);
    EXPECT_EQ (run (biased, 10.0), 1.856996288933607);
    EXPECT_EQ (run (biased, -10.0), -1.8788711777824965);
    double l = 10.0, r = -10.0;
    biased.process (l, r);
    EXPECT_EQ (l, 1.856996288933607);
    EXPECT_EQ (r, -1.8788711777824965);
}

TEST (NonlinearBlocks, NormalisedTubesPassZeroAndStayFinite)
{
    NrmPentode pentode;
    NrmTube triode;
    EXPECT_NEAR (pentode.process (0.0), 0.0, 1e-12);
    EXPECT_NEAR (triode.process (0.0), 0.0, 1e-12);
    // Cut-off approaches -1; growth above.
    EXPECT_NEAR (pentode.process (-2000.0), -1.0, 1e-6);
    EXPECT_NEAR (triode.process (-50.0), -1.0, 1e-3);
    EXPECT_GT (pentode.process (10.0), 0.0);
    EXPECT_GT (triode.process (1.0), triode.process (0.5));
    // Beyond the exponential's range the result stays finite.
    EXPECT_TRUE (std::isfinite (pentode.process (1.0e5)));
    EXPECT_TRUE (std::isfinite (triode.process (1.0e4)));
}

TEST (NonlinearBlocks, OpampBlockFollowsItsRailsAndBias)
{
    OpampNLBlock block;
    double x = 0.3;
    block.process (x);
    EXPECT_EQ (x, 0.0); // no table before calc
    block.calc();
    EXPECT_EQ (block.getPostGain(), 4.5);
    x = 0.01;
    block.process (x);
    EXPECT_NEAR (x, 0.9 * 0.01, 1e-6); // small signals: 0.2 * 4.5
    // Saturates at the table's end (input 2 after the gain of 0.2), short of the knee's limit 0.97158.
    x = 100.0;
    block.process (x);
    EXPECT_NEAR (x, 4.5 * (std::tanh (1.0) + (1 - std::tanh (1.0) * std::tanh (1.0)) * std::tanh (2.0) / 2), 1e-6);

    block.setBiasVoltage (2.25);
    block.calc();
    EXPECT_DOUBLE_EQ (block.getUpperThreshold(), 0.75);
    EXPECT_DOUBLE_EQ (block.getLowerThreshold(), 1.0);
    block.setBiasVoltage (0.0);
    block.calc();
    EXPECT_DOUBLE_EQ (block.getUpperThreshold(), 0.75);
    EXPECT_DOUBLE_EQ (block.getLowerThreshold(), 1.0);

    float samples[] = { 0.0f, 1.0f, -1.0f, 1000.0f };
    block.process (samples, 4);
    for (float s : samples)
        EXPECT_TRUE (std::isfinite (s) && std::abs (s) < 4.5f);
}
