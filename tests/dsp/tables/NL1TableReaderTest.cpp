/*
 * Drives the readers that fetch their table by name from a folder, through the steps a new table
 * takes before it is heard. calc reads a table when the effective rate has changed, but lookups
 * stay on the old one until fillTableData switches over, and resetCoeffs drops a table still
 * waiting. The one-axis reader and the two-axis NL1TableReaderB share these steps. A reader
 * subclass that makes its own samples lets the tests count reads and tell which read is playing.
 */
#include "dsp/tables/NL1TableReader.h"

#include "Fixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

// This directory's tests compile as one unit: names of its own.
namespace nl1_table_reader_test {

namespace
{
const juce::File fixtures (QORBIT_CURVE_FIXTURES);

// Folder, name, rate and factor are in place before calc, which reads the table; without the
// closing fillTableData it would not be used by lookups yet.
template <typename Reader>
void prepare (Reader& reader, const juce::String& name, float rate = 44100.0f)
{
    reader.setTableFolder (fixtures);
    reader.setSampleRate (rate);
    reader.setTable (name, false);
    reader.setOversampling (0);
    reader.calc();
    reader.fillTableData();
}

double run (NL1TableReader& reader, double x)
{
    reader.process (x);
    return x;
}

// A table from the program instead of a file: five samples, all equal to the
// number of the read that produced them.
struct CountingReader : NL1TableReader
{
    int getTableLength() override { return 5; }
    bool readTableFile (const juce::String&, float* destination) override
    {
        const int k = ++reads;
        // The header is checked before any sample is written, since destination has room for the
        // five samples that getTableLength reports.
        if (! acceptHeader (5, 5, -1.0f, 1.0f))
            return false;
        for (int i = 0; i < 5; ++i)
            destination[i] = (float) k;
        return true;
    }
    std::atomic<int> reads { 0 };
};
} // namespace

TEST (NL1TableReaderTest, SymmetricTableLooksUpFromTheMiddle)
{
    NL1TableReader reader;
    prepare (reader, "Ramp");
    EXPECT_TRUE (reader.isTablePresent());
    EXPECT_NEAR (run (reader, 0.0), 1024.0, 1e-4); // sample 1024, up to the float scale
    // Unlike the cubic diode reader, this one reaches its last sample: the end of the axis gives
    // 2048. One unit of x spans 2048 / 18 samples, so x = 0.5 lands near 1080.89.
    EXPECT_DOUBLE_EQ (run (reader, 9.0), 2048.0);
    EXPECT_DOUBLE_EQ (run (reader, 1e12), 2048.0);
    EXPECT_DOUBLE_EQ (run (reader, -9.001), 0.0);
    EXPECT_NEAR (run (reader, 0.5), 1024.0 + 0.5 * 2048.0 / 18.0, 1e-3);
}

TEST (NL1TableReaderTest, MissingOrBrokenTableGivesZero)
{
    for (const char* name : { "NoSuchTable", "WrongName", "Truncated", "NanSample", "SmallPca" })
    {
        // Fresh readers for each name, so a zero can't be left over from the table before.
        NL1TableReader reader;
        prepare (reader, name);
        for (double x : { -5.0, 0.0, 0.3, 7.0 })
            EXPECT_EQ (run (reader, x), 0.0) << name << " " << x;
        NL1TableReaderB surface;
        prepare (surface, name);
        double x = 0.4, y = -0.2;
        surface.getOutput (x, y);
        EXPECT_EQ (x, 0.0) << name;
    }
    NL1TableReader probe;
    probe.setTableFolder (fixtures);
    // With true as second argument the call is used for its answer alone; no calc or fill follows.
    EXPECT_FALSE (probe.setTable ("NoSuchTable", true));
    EXPECT_TRUE (probe.setTable ("Ramp", true));
}

TEST (NL1TableReaderTest, SquareTableInterpolatesBilinearly)
{
    NL1TableReaderB reader;
    prepare (reader, "Square");
    // One-dimensional shape: the square fixture is refused by the 1-D reader.
    NL1TableReader line;
    prepare (line, "Square");
    EXPECT_EQ (run (line, 0.5), 0.0);

    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            // The fixture holds 10 * row + column on -1 to 1 in both directions, so a swap of the
            // two axes would show at once.
            double x = -1.0 + i, y = -1.0 + j;
            reader.getOutput (x, y);
            EXPECT_DOUBLE_EQ (x, 10.0 * i + j);
        }
    // The stereo form takes both x values first, then both y values, and returns its results in
    // the x pair. Left is row 1.5, column 0.5, giving 15.5; right is held at row 0, column 2,
    // giving 2.
    double xl = 0.5, xr = -3.0, yl = -0.5, yr = 3.0;
    reader.getOutput (xl, xr, yl, yr);
    EXPECT_DOUBLE_EQ (xl, 10.0 * 1.5 + 0.5);
    EXPECT_DOUBLE_EQ (xr, 2.0);
}

TEST (NL1TableReaderTest, ReadsOncePerRateAndSwitchesOnlyWhenFilled)
{
    CountingReader reader;
    prepare (reader, "Program", 44100.0f);
    EXPECT_EQ (reader.reads, 1);
    EXPECT_EQ (run (reader, 0.0), 1.0);
    // Same rate, so a repeated calc must not read again.
    reader.calc();
    EXPECT_EQ (reader.reads, 1);

    // Read at a new rate, dropped by resetCoeffs: the old table stays.
    reader.setSampleRate (48000.0f);
    reader.calc();
    EXPECT_EQ (reader.reads, 2);
    EXPECT_EQ (run (reader, 0.0), 1.0);
    reader.resetCoeffs();
    reader.fillTableData();
    EXPECT_EQ (run (reader, 0.0), 1.0);

    // The factor counts too: x2 at 48 kHz is a new rate.
    reader.setOversampling (1);
    reader.calc();
    reader.fillTableData();
    EXPECT_EQ (reader.reads, 3);
    // The value jumps from 1 to 3: the table of read 2 was dropped while waiting and was never
    // played.
    EXPECT_EQ (run (reader, 0.0), 3.0);
    EXPECT_FLOAT_EQ (reader.getEffectiveRate(), 96000.0f);
}

TEST (NL1TableReaderTest, LaterReadNeverExceedsTheFirstSize)
{
    struct GrowingReader : NL1TableReader
    {
        int getTableLength() override { return 5; }
        // Announces nine samples where getTableLength promises five. acceptHeader has to refuse,
        // or a reader that went on to write them would run past its buffer.
        bool readTableFile (const juce::String&, float*) override { return acceptHeader (9, 9, -1.0f, 1.0f); }
    } reader;
    prepare (reader, "Program");
    EXPECT_EQ (run (reader, 0.5), 0.0); // refused: the first buffers stay zero and unused
}

TEST (NL1TableReaderTest, ReadsOnAnotherThreadNeverShowAHalfFilledTable)
{
    CountingReader reader;
    prepare (reader, "Program");
    std::atomic<bool> stop { false };
    std::thread loader ([&] {
        for (int n = 0; n < 2000 && ! stop; ++n)
        {
            // Starts with 48000 because prepare used 44100, so every calc here meets a changed
            // rate and reads a new table.
            reader.setSampleRate (n % 2 == 0 ? 48000.0f : 44100.0f);
            reader.calc();
        }
    });
    for (int block = 0; block < 20000; ++block)
    {
        reader.fillTableData();
        // -0.3 and 0.6 fall between samples, at positions 1.4 and 3.2, where two neighbours are
        // mixed; the others hit a sample exactly.
        for (double x : { -1.0, -0.3, 0.0, 0.6, 1.0 })
        {
            const double y = run (reader, x);
            // Catches a table still at zero, which the whole-number check below would let through.
            ASSERT_GE (y, 1.0);
            // Within one table all samples are the same whole number. Neighbours from two reads,
            // say 7 and 8, would mix to a fraction at 0.6.
            ASSERT_EQ (y, std::floor (y));
        }
    }
    stop = true;
    loader.join();
}

} // namespace nl1_table_reader_test
