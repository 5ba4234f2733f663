// The opto compressor's circuit against its design: the embedded drive
// table's block, header checks and lookup, the knob's resistance, the gain
// stage against its analogue prototype through the exact bilinear relation,
// the LDR law and the detector's time constants.
#include "dsp/tables/CurveTableFormat.h"
#include "dsp/tables/EmbeddedCurveBlocks.h"
#include "modules/fx/dynamics/OptoCompressorCircuit.h"
#include "support/dsp/FilterFamilies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

namespace opto_compressor_circuit_test {

namespace
{
namespace Format = CurveTableFormat;
constexpr int n = 513;

EmbeddedCurveBlocks::Block tabbd()
{
    return EmbeddedCurveBlocks::find ("TABBD");
}

// The table's value at row i, column j, from the block's own bytes.
double at (int i, int j)
{
    return (double) Format::readFloat (tabbd().data + 164 + 4 * ((size_t) i * n + (size_t) j));
}

// The grid index of x on either axis.
int index (double x)
{
    return (int) std::lround ((x + 9.0) * 512.0 / 18.0);
}

std::vector<unsigned char> copyOfBlock()
{
    const auto b = tabbd();
    return { b.data, b.data + b.size };
}
} // namespace

TEST (OptoDriveTable, BlockHeaderReadsBack)
{
    const auto b = tabbd();
    ASSERT_NE (b.data, nullptr);
    ASSERT_EQ (b.size, 1052840u);
    EXPECT_TRUE (Format::nameFieldIs (b.data, "TABBDOutput.dat"));
    EXPECT_EQ (Format::readFloat (b.data + 132), 0.0f);
    EXPECT_EQ (Format::readInt (b.data + 136), n);
    EXPECT_EQ (Format::readInt (b.data + 144), n * n);
    EXPECT_EQ (Format::readFloat (b.data + 148), -9.0f);
    EXPECT_EQ (Format::readFloat (b.data + 152), 9.0f);
    EXPECT_TRUE (EmbeddedCurveBlocks::find ("TABBDOutput.dat").data == nullptr);
}

// Symmetric to the bit, monotone in each input, saturating, and through the
// anti-diagonal's telling values.
TEST (OptoDriveTable, ShapeAndTellingValues)
{
    double highest = 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
        {
            ASSERT_EQ (Format::readFloat (tabbd().data + 164 + 4 * ((size_t) i * n + (size_t) j)),
                       Format::readFloat (tabbd().data + 164 + 4 * ((size_t) j * n + (size_t) i)))
                << i << " " << j;
            if (j > 0)
            {
                ASSERT_GE (at (i, j), at (i, j - 1)) << i << " " << j;
            }
            highest = std::max (highest, at (i, j));
        }
    EXPECT_NEAR (highest, 0.00163378, 0.00163378 * 1e-5);
    EXPECT_NEAR (at (0, 0), 9.10924e-15, 9.10924e-15 * 0.01);
    const struct
    {
        double x, value;
    } antiDiagonal[] { { 0.0, 1.17509e-13 },        { 0.0703125, 9.14875e-13 }, { 0.140625, 1.50375e-11 },
                       { 0.2109375, 2.5025e-10 },   { 0.28125, 4.1669e-09 },    { 0.3515625, 6.9385e-08 },
                       { 0.421875, 1.15536e-06 },   { 0.4921875, 1.92385e-05 }, { 0.5625, 0.000320337 },
                       { 0.6328125, 0.00163184 },   { 0.703125, 0.00163366 },   { 1.23046875, 0.00163378 },
                       { 9.0, 0.00163378 } };
    for (const auto& p : antiDiagonal)
        for (double x : { p.x, -p.x })
            EXPECT_NEAR (at (index (x), index (-x)), p.value, p.value * 0.01) << x;
}

// A name field without "Output.dat" or a non-zero float at 132 is refused
// and writes nothing; the reader then keeps its zero table and a module on
// it passes its input.
TEST (OptoDriveTable, DoctoredHeadersAreRefused)
{
    auto noSuffix = copyOfBlock(), checkFloat = copyOfBlock();
    std::memset (noSuffix.data() + 5, 0, 10);
    Format::writeFloat (checkFloat.data() + 132, 1.0f);
    for (const auto* bytes : { &noSuffix, &checkFloat })
    {
        OptoDriveTableReader reader ({ bytes->data(), bytes->size() });
        std::vector<float> destination (16, 7.0f);
        EXPECT_FALSE (reader.readTableFile ("TABBD", destination.data()));
        EXPECT_EQ (destination, std::vector<float> (16, 7.0f));
        reader.load();
        EXPECT_FALSE (reader.isLoaded());
        EXPECT_EQ (reader.valueAt (5.0, -5.0), 0.0);
        EXPECT_FALSE (OptoCompressorCircuit (reader).isReady());
    }
    OptoDriveTableReader reader;
    EXPECT_EQ (reader.getTableLength(), 0) << "no name set yet";
    std::vector<float> destination (16, 7.0f);
    EXPECT_FALSE (reader.readTableFile ("TransistorB", destination.data()));
    reader.load();
    EXPECT_TRUE (reader.isLoaded());
    EXPECT_EQ (reader.getTableLength(), n * n);
    EXPECT_TRUE (OptoDriveTableReader::shared().isLoaded());
    EXPECT_TRUE (OptoCompressorCircuit().isReady());
}

// Bilinear lookup at (v, -v); past the end (the high-pass overshoots to
// about 10) and exactly 9 take the last row and the first column with
// weight 0.
TEST (OptoDriveTable, LookupHoldsTheEnds)
{
    const auto& t = OptoDriveTableReader::shared();
    for (double v : { 9.0, 10.0, 1e30 })
        EXPECT_EQ (t.valueAt (v, -v), at (512, 0)) << v;
    EXPECT_EQ (t.valueAt (-10.0, 10.0), at (0, 512));
    // Between grid points: the four neighbours' weighted sum.
    const double step = 18.0 / 512.0, v = 0.5 + 0.3 * step;
    const double p = (v + 9.0) / step, q = (-v + 9.0) / step;
    const int i = (int) p, j = (int) q;
    const double fp = p - i, fq = q - j;
    const double expected = at (i, j) * (1 - fp) * (1 - fq) + at (i + 1, j) * fp * (1 - fq)
                            + at (i, j + 1) * (1 - fp) * fq + at (i + 1, j + 1) * fp * fq;
    EXPECT_NEAR (t.valueAt (v, -v), expected, expected * 1e-5);
}

TEST (OptoGainStage, CompressorSetsTheGroundLegResistance)
{
    EXPECT_EQ (OptoGainStage::resistanceFor (0.0f), 522000.0f);
    EXPECT_NEAR (OptoGainStage::resistanceFor (0.2f), 345926.0f, 1.0f);
    EXPECT_NEAR (OptoGainStage::resistanceFor (0.5f), 172000.0f, 500.0f);
    EXPECT_EQ (OptoGainStage::resistanceFor (1.0f), 22000.0f);
}

// H(s) = (1 + C (c + r||3M) s) / (1 + C c s), C = 50 nF, at the stage's
// rate through the exact bilinear relation (the stage runs at 2 fs).
TEST (OptoGainStage, ResponseIsThePrototypeThroughTheBilinearTransform)
{
    for (float rate : { 88200.0f, 96000.0f })
        for (float x : { 0.0f, 0.2f, 1.0f })
            for (double r : { 3.0e6, 30000.0 })
            {
                SCOPED_TRACE (::testing::Message() << rate << " " << x << " " << r);
                OptoGainStage stage;
                stage.setSampleRate (rate);
                stage.setComp (x);
                stage.forceCalcParams();
                stage.resetBuffer();
                const double c = (double) OptoGainStage::resistanceFor (x), cap = 50e-9;
                const double parallel = 3e6 * r / (3e6 + r);
                // The impulse response minus the steady offset the stage
                // keeps off subnormals.
                std::vector<double> h ((size_t) ((double) rate * 0.6));
                for (size_t k = 0; k < h.size(); ++k)
                {
                    double v = k == 0 ? 1.0 : 0.0;
                    stage.processGain (v, r);
                    h[k] = v;
                }
                const double offset = h.back();
                for (auto& v : h)
                    v -= offset;
                for (double hz : { 5.0, 100.0, 1000.0, 15000.0 })
                {
                    const auto want = filtertest::analogueAt ({ 1.0, cap * c }, { 1.0, cap * (c + parallel) }, hz,
                                                                   (double) rate);
                    const auto got = filtertest::responseAt (h, hz, (double) rate);
                    EXPECT_NEAR (std::abs (got - want) / std::abs (want), 0.0, 1e-6) << hz;
                }
            }
}

// A new resistance ramps in over the band's length, then stands exactly.
TEST (OptoGainStage, RampLengthsByRate)
{
    const struct
    {
        float rate;
        int length;
    } bands[] { { 16000.0f, 1024 }, { 34049.0f, 1024 }, { 34050.0f, 2048 }, { 88200.0f, 4096 },
                { 136000.0f, 8192 }, { 768000.0f, 8192 } };
    for (const auto& band : bands)
    {
        OptoGainStage stage;
        stage.setSampleRate (band.rate);
        EXPECT_EQ (stage.getRampLength(), band.length) << band.rate;
        EXPECT_EQ (stage.getK(), 2.0 * (double) band.rate);
    }
    OptoGainStage stage;
    stage.setSampleRate (88200.0f);
    stage.setComp (0.0f);
    stage.forceCalcParams();
    stage.setComp (1.0f);
    stage.calcSensitivity();
    double v = 0.0;
    for (int k = 0; k < 4095; ++k)
        stage.processGain (v, 3e6);
    EXPECT_GT (stage.getCurrent(), 22000.0f);
    stage.processGain (v, 3e6);
    EXPECT_EQ (stage.getCurrent(), 22000.0f);
}

TEST (LdrDetector, TheLawsTwoPieces)
{
    const double seam = LdrDetector::seam;
    EXPECT_NEAR (LdrDetector::resistance (seam), 97092.0, 2.0);
    EXPECT_NEAR (LdrDetector::resistance (std::nextafter (seam, 0.0)) / LdrDetector::resistance (seam), 1.0, 1e-3);
    EXPECT_NEAR (LdrDetector::resistance (3.2e-4), 26273.0, 2.0);
    EXPECT_NEAR (LdrDetector::resistance (0.00163378), 2963.0, 2.0);
    EXPECT_NEAR (LdrDetector::resistance (0.0), 999837.280601, 1e-6);
    for (double d = 0.0; d < 0.0017; d += 1e-6)
        ASSERT_LT (LdrDetector::resistance (d + 1e-6), LdrDetector::resistance (d)) << d;
}

// A loud clipped tone lights the LDR: the resistance heads for 2963 ohms,
// with 0.368 of the way left after 3.5 ms; in the dark again it returns
// with 0.368 left after the Release time (100 ms at 0, 1500 ms at 1).
TEST (LdrDetector, AttackAndReleaseTimes)
{
    for (float release : { 0.0f, 1.0f })
    {
        const float rate = 88200.0f;
        LdrDetector detector (OptoDriveTableReader::shared());
        detector.setSampleRate (rate);
        detector.resetCoeffs();
        detector.resetBuffer();
        detector.setRelease (release);
        detector.calc();
        const int attack = (int) std::lround ((double) rate * 0.0035);
        // A 1 kHz square at the clamp: the drive saturates but at the edges.
        for (int k = 0; k < attack; ++k)
            detector.process ((k / 44) % 2 == 0 ? 5.0 : -5.0);
        const double lit = 2963.0;
        EXPECT_NEAR ((detector.getSmoothed (0) - lit) / (LdrDetector::dark - lit), 0.368, 0.02) << release;
        for (int k = 0; k < (int) rate / 10; ++k)
            detector.process ((k / 44) % 2 == 0 ? 5.0 : -5.0);
        const double start = detector.getSmoothed (0);
        EXPECT_NEAR (start, lit, 30.0);
        const double ms = 100.0 + 1400.0 * (double) release;
        const int dark = (int) std::lround ((double) rate * ms * 0.001);
        // The high-pass lets the last edge die away first: start the clock
        // once the drive has fallen off the table's knee.
        for (int k = 0; k < (int) ((double) rate * 0.05); ++k)
            detector.process (0.0);
        const double from = detector.getSmoothed (0), target = LdrDetector::resistance (0.0);
        for (int k = 0; k < dark; ++k)
            detector.process (0.0);
        EXPECT_NEAR ((target - detector.getSmoothed (0)) / (target - from), 0.368, 0.002) << release;
    }
}

} // namespace opto_compressor_circuit_test
