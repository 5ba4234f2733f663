// The vibe's fixed curves: the photocells from their dark and lit
// resistances, the transistor tables through their measured rows, and the
// lookups' clamping at both ends.
#include "modules/fx/modulation/panswirl/VibeTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace VibeTables;

namespace
{
// The table's slope in volts per volt at a base voltage, between the entries around it.
double slopeAt (const Table& t, double volts)
{
    const int i = (int) (volts * steps / maxBase);
    return (t[(size_t) i + 1] - t[(size_t) i]) * steps / maxBase;
}
} // namespace

TEST (VibeTables, PhotocellShapesAndEnds)
{
    const double shapes[] { 2.091450551308045, 2.6030862618880763, 2.6373167918286327, 3.006003598516013 };
    const auto& tables = photocellTables();
    for (size_t k = 0; k < photocells.size(); ++k)
    {
        SCOPED_TRACE (k);
        const auto& cell = photocells[k];
        EXPECT_NEAR (shapeOf (cell), shapes[k], 1e-12);
        EXPECT_NEAR (readPoint (0.0).read (tables[k]) / cell.dark, 1.0, 1e-12);
        EXPECT_NEAR (readPoint (steps).read (tables[k]) / cell.lit, 1.0, 1e-12);
        // The last computed entry meets the lit end: R (2047 / 2048) from the law.
        const double x = 2047.0 / steps;
        const double law = std::exp (std::log (cell.dark) / std::log (std::exp (1.0) + shapes[k] * x));
        EXPECT_NEAR (tables[k][steps - 1] / law, 1.0, 1e-12);
        // Darker is more resistance, all the way.
        for (int i = 0; i < steps; ++i)
            ASSERT_GT (tables[k][(size_t) i], tables[k][(size_t) i + 1]) << i;
    }
}

TEST (VibeTables, LookupsInterpolateAndClampAtBothEnds)
{
    const auto& t = photocellTables()[0];
    const struct
    {
        double u, expected;
    } cases[] {
        { -3.0, t[0] },
        { std::numeric_limits<double>::quiet_NaN(), t[0] },
        { -std::numeric_limits<double>::infinity(), t[0] },
        { 100.25, 0.75 * t[100] + 0.25 * t[101] },
        { 2047.5, 0.5 * t[2047] + 0.5 * t[2048] },
        { 2048.0, t[2048] },
        { 5000.0, t[2048] },
        { std::numeric_limits<double>::infinity(), t[2048] },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (readPoint (c.u).read (t), c.expected) << c.u;

    const VibeAPTransistor splitter;
    const VibeOutTransistor follower;
    const auto& curves = transistorTables();
    EXPECT_EQ (splitter.getCollector (-1.0), curves.collector[0]);
    EXPECT_EQ (splitter.getEmitter (40.0), curves.emitter[steps]);
    EXPECT_EQ (follower.getEmitter (17.0), curves.outputEmitter[steps]);
    double emitter = 0.0, collector = 0.0;
    splitter.read (5.435, emitter, collector);
    EXPECT_EQ (emitter, splitter.getEmitter (5.435));
    EXPECT_EQ (collector, splitter.getCollector (5.435));
}

TEST (VibeTables, TransistorTablesPassThroughTheirRows)
{
    const auto& t = transistorTables();
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.index);
        EXPECT_NEAR (t.collector[(size_t) row.index], row.collector, 5e-5);
        EXPECT_NEAR (t.emitter[(size_t) row.index], row.emitter, 5e-5);
        EXPECT_NEAR (t.outputEmitter[(size_t) row.index], row.outputEmitter, 5e-5);
    }
}

TEST (VibeTables, TheCollectorsPlateauTurnAndSlope)
{
    const auto& t = transistorTables();
    for (int i = 0; i <= 185; ++i)
        ASSERT_EQ (t.collector[(size_t) i], 17.0) << i;
    EXPECT_LT (t.collector[186], 17.0);
    // Falling to its minimum at entry 1133, rising after it.
    for (int i = 185; i < 1133; ++i)
        ASSERT_GT (t.collector[(size_t) i], t.collector[(size_t) i + 1]) << i;
    for (int i = 1133; i < steps; ++i)
        ASSERT_LT (t.collector[(size_t) i], t.collector[(size_t) i + 1]) << i;
    EXPECT_NEAR (t.collector[1133], 8.3853, 5e-5);
    EXPECT_NEAR (slopeAt (t.collector, 5.435), -1.128, 0.01);
}

TEST (VibeTables, TheEmittersRiseWithTheirSlopes)
{
    const auto& t = transistorTables();
    for (int i = 0; i < steps; ++i)
    {
        ASSERT_LT (t.emitter[(size_t) i], t.emitter[(size_t) i + 1]) << i;
        ASSERT_LT (t.outputEmitter[(size_t) i], t.outputEmitter[(size_t) i + 1]) << i;
    }
    EXPECT_NEAR (slopeAt (t.emitter, 5.435), 0.9876, 0.01);
    EXPECT_NEAR (slopeAt (t.outputEmitter, 6.948), 0.9924, 0.01);
    // In saturation the collector follows the emitter.
    EXPECT_NEAR (t.collector[steps] - t.emitter[steps], 0.0022, 1e-4);
}
