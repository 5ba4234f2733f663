// The VCA compressor's transistor curves as the program carries them: each
// block's header, the telling values and shapes, refused headers and the
// lookup's ends.
#include "dsp/tables/CurveTableFormat.h"
#include "dsp/tables/EmbeddedCurveBlocks.h"
#include "modules/fx/dynamics/TransistorCurveReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace transistor_curve_reader_test {

namespace
{
namespace Format = CurveTableFormat;
// 2049 points span -9 to 9 in 2048 equal steps of about 0.00879, and 164 header bytes plus 2049
// four-byte floats make the 8360 bytes checked below.
constexpr int n = 2049;

// Reads a stored sample straight from the block, bypassing the reader, so the lookup is compared
// with independent data. Nothing is checked here: the name must be an embedded one and i must lie
// in 0 to n - 1.
double at (const char* name, int i)
{
    return (double) Format::readFloat (EmbeddedCurveBlocks::find (name).data + 164 + 4 * (size_t) i);
}
} // namespace

TEST (TransistorCurves, BlockHeadersReadBack)
{
    for (const char* name : { "TransistorB", "TransistorC" })
    {
        SCOPED_TRACE (name);
        const auto b = EmbeddedCurveBlocks::find (name);
        // Stops the test before the header reads below would go through a null pointer.
        ASSERT_NE (b.data, nullptr);
        ASSERT_EQ (b.size, 8360u);
        EXPECT_TRUE (Format::nameFieldIs (b.data, std::string (name) + "Output.dat"));
        EXPECT_EQ (Format::readFloat (b.data + 132), 0.0f);
        EXPECT_EQ (Format::readInt (b.data + 136), n);
        EXPECT_EQ (Format::readInt (b.data + 144), n);
        EXPECT_EQ (Format::readFloat (b.data + 148), -9.0f);
        EXPECT_EQ (Format::readFloat (b.data + 152), 9.0f);
    }
}

// Through the telling values within 0.5 %; B falls from 9 to its minimum
// 4.555083 near 5.05 and rises again; C rises monotonically from about 0.
TEST (TransistorCurves, TellingValuesAndShapes)
{
    TransistorCurveReader b, c;
    b.load ("TransistorB", 88200.0f);
    c.load ("TransistorC", 88200.0f);
    // An unloaded reader answers 0 for its lookups, so the comparisons mean something only after
    // both loads succeed.
    ASSERT_TRUE (b.isLoaded());
    ASSERT_TRUE (c.isLoaded());
    const struct
    {
        double input, b, c;
    } rows[] { { 0.5, 8.95503, 0.0451243 }, { 1.0, 8.51497, 0.486648 }, { 2.0, 7.54374, 1.46112 },
               { 2.75, 6.80933, 2.19798 }, { 3.0, 6.56667, 2.44144 },   { 4.0, 5.57655, 3.43486 },
               { 5.0, 4.58511, 4.4304 },   { 6.0, 5.39421, 5.38839 },   { 9.0, 8.35393, 8.35175 } };
    for (const auto& r : rows)
    {
        EXPECT_NEAR (b.valueAt (r.input), r.b, r.b * 0.005) << r.input;
        EXPECT_NEAR (c.valueAt (r.input), r.c, r.c * 0.005) << r.input;
    }
    // The tolerance is absolute here because a relative one would shrink to zero where C is
    // expected to be 0.
    for (double v : { -9.0, -3.0, 0.0 })
    {
        EXPECT_NEAR (b.valueAt (v), 9.0, 1e-6) << v;
        EXPECT_NEAR (c.valueAt (v), 0.0, 1e-6) << v;
    }
    int lowest = 0;
    for (int i = 1; i < n; ++i)
    {
        ASSERT_GE (at ("TransistorC", i), at ("TransistorC", i - 1)) << i;
        // The strict comparison keeps the first of equal minima, so a flat bottom counts as part
        // of the rise checked afterwards.
        if (at ("TransistorB", i) < at ("TransistorB", lowest))
            lowest = i;
    }
    EXPECT_NEAR (at ("TransistorB", lowest), 4.555083, 4.555083 * 0.005);
    // Converts the index back to an input: index 1599, for example, gives -9 + 18 x 1599 / 2048,
    // about 5.054.
    EXPECT_NEAR (-9.0 + 18.0 * lowest / (n - 1), 5.05, 0.05);
    for (int i = 1; i < n; ++i)
    {
        if (i <= lowest)
        {
            ASSERT_LE (at ("TransistorB", i), at ("TransistorB", i - 1)) << i;
        }
        else
        {
            ASSERT_GE (at ("TransistorB", i), at ("TransistorB", i - 1)) << i;
        }
    }
    // Beyond the ends: the end values.
    EXPECT_EQ (c.valueAt (12.0), at ("TransistorC", n - 1));
    EXPECT_EQ (c.valueAt (9.0), at ("TransistorC", n - 1));
    EXPECT_EQ (b.valueAt (-20.0), at ("TransistorB", 0));
}

// A name field of "TransistorB" without "Output.dat", or a non-zero float at
// 132, is refused and writes nothing; another table name is never read.
TEST (TransistorCurves, DoctoredHeadersAreRefused)
{
    const auto b = EmbeddedCurveBlocks::find ("TransistorB");
    // The second copy is taken before either is altered, so each ends up with exactly one defect.
    std::vector<unsigned char> noSuffix (b.data, b.data + b.size), checkFloat = noSuffix;
    // "TransistorB" takes bytes 0 to 10 and "Output.dat" the next ten, which are cleared.
    std::memset (noSuffix.data() + 11, 0, 10);
    Format::writeFloat (checkFloat.data() + 132, -1.0f);
    for (const auto* bytes : { &noSuffix, &checkFloat })
    {
        TransistorCurveReader reader ({ bytes->data(), bytes->size() });
        // The fill of 7 makes any write by a refused read visible.
        std::vector<float> destination (16, 7.0f);
        EXPECT_FALSE (reader.readTableFile ("TransistorB", destination.data()));
        EXPECT_EQ (destination, std::vector<float> (16, 7.0f));
        reader.load ("TransistorB", 88200.0f);
        EXPECT_FALSE (reader.isLoaded());
        EXPECT_EQ (reader.valueAt (3.0), 0.0);
    }
    TransistorCurveReader other;
    // TABBD is an embedded block too, so it is the name that is refused, not a missing table.
    other.load ("TABBD", 88200.0f);
    EXPECT_FALSE (other.isLoaded());
    EXPECT_EQ (other.getTableLength(), 0);
}

} // namespace transistor_curve_reader_test
