/*
 * Checks curve tables from the bytes on disk to the looked-up sample. A data object's load or
 * loadFile checks the file and keeps its samples, setTableData hands them to a reader, calc
 * prepares the reader, and the process calls overwrite their arguments with the results. The
 * two-axis readers also pick a rate index from sample rate and oversampling, and keep a state per
 * channel between calls. Expected values come from the formulas in Fixtures, so the fixture files
 * on disk have to agree with those.
 */
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube1TableReader.h"
#include "dsp/tables/Tube2TableReaderPCA.h"

#include "Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// This directory's tests compile as one unit: names of its own.
namespace curve_table_reader_test {

namespace
{
const juce::File fixtures (QORBIT_CURVE_FIXTURES);

// The readers work in place, so x is taken by value and the overwritten copy is returned; the
// caller's argument stays as it was.
template <typename Reader>
double run (Reader& reader, double x)
{
    reader.process (x);
    return x;
}

// Expected value of the small principal-component fixtures at a grid point.
float smallPcaValue (int output, int components, int rate, int row, int col)
{
    // Summed in float, components in order and the bias last. The tests compare with
    // EXPECT_DOUBLE_EQ, which allows 4 units in the last place of a double, so a sum that rounds
    // differently in float would already fail.
    float sum = 0.0f;
    for (int c = 0; c < components; ++c)
        sum += Fixtures::pcaWeight (output, c, rate) * Fixtures::pcaGrid (output, c, row, col);
    return sum + Fixtures::pcaBias (output, rate);
}

// Rate and power are set before calc, because the rate index follows from both. resetBuffer comes
// last and zeroes the states an earlier run left behind, so one reader can serve several cases.
void prepare (Curve2TableReaderBase& reader, float rate, int power)
{
    reader.setSampleRate (rate);
    reader.setOversampling (power);
    reader.calc();
    reader.resetBuffer();
}
} // namespace

TEST (CurveTableFiles, ThreePointTableLooksUpLinearly)
{
    Tube1TableData data;
    ASSERT_TRUE (data.load (fixtures, "ThreePoint"));
    EXPECT_EQ (data.count, 3);
    // The three samples sit at x = -1, 0 and 1, so 0.5 is expected halfway between b and c, and
    // anything outside holds a or c.
    const float a = Fixtures::threePoint[0], b = Fixtures::threePoint[1], c = Fixtures::threePoint[2];

    Tube1TableReader tube;
    Transistor1TableReader transistor;
    // A braced list needs a single pointer type, hence the cast; both readers are driven through
    // the base class and must give the same values.
    for (Tube1TableReader* reader : { &tube, static_cast<Tube1TableReader*> (&transistor) })
    {
        reader->setTableData (data);
        reader->calc();
        EXPECT_DOUBLE_EQ (run (*reader, 0.0), b);
        EXPECT_DOUBLE_EQ (run (*reader, 0.5), (b + c) / 2.0f);
        EXPECT_DOUBLE_EQ (run (*reader, 1.0), c);
        EXPECT_DOUBLE_EQ (run (*reader, 7.0), c);
        EXPECT_DOUBLE_EQ (run (*reader, -1.5), a);
        // A NaN fails every comparison, so the limiting has to be written so that it ends at a
        // valid index; the low end is the expected one.
        EXPECT_DOUBLE_EQ (run (*reader, std::numeric_limits<double>::quiet_NaN()), a);
        // Far beyond the range of an int: the position must be limited before it is turned into an
        // index, since converting such a double is undefined.
        EXPECT_DOUBLE_EQ (run (*reader, 1.0e300), c);
        double l = -0.5, r = 0.5;
        reader->process (l, r);
        EXPECT_DOUBLE_EQ (l, (a + b) / 2.0f);
        EXPECT_DOUBLE_EQ (r, (b + c) / 2.0f);
    }

    NL1TableReader5th fifth;
    // This reader takes bare samples with their count and range instead of a data object, and is
    // looked up without a calc.
    fifth.setTable (data.samples.data(), data.count, data.min, data.max);
    EXPECT_DOUBLE_EQ (run (fifth, 0.5), (b + c) / 2.0f);
    EXPECT_DOUBLE_EQ (run (fifth, -3.0), a);
}

TEST (CurveTableFiles, DiodeReaderInterpolatesCubicallyAndHoldsItsEnds)
{
    Tube1TableData data;
    ASSERT_TRUE (data.load (fixtures, "Ramp"));
    ASSERT_EQ (data.count, Fixtures::rampCount);
    Diode1TableReader diode;
    diode.setTableData (data);
    diode.calc();

    const int n = Fixtures::rampCount;
    // The ramp's samples equal their own index over the axis -9 to 9. With 1024 in the middle
    // there are 2049 points, so step is 18 / 2048, and x = 0.3 gives 9.3 / step, about 1058.13.
    const double step = 18.0 / (n - 1);
    const double secondLast = -9.0 + (n - 2) * step;
    // A cubic through a straight line is the line.
    EXPECT_NEAR (run (diode, 0.0), 1024.0, 1e-3);
    EXPECT_NEAR (run (diode, 0.3), (0.3 + 9.0) / step, 1e-3);
    // A cubic needs a neighbour on both sides of its interval, so the reader stops at the last but
    // one sample: even x = 9.0 gives 2047, not 2048.
    for (double x : { secondLast, secondLast + 0.001, 9.0, 100.0 })
        EXPECT_EQ (run (diode, x), (double) (n - 2)) << x;
    // The low end mirrors this: the first interval has no left neighbour, so anything below sample
    // 1 gives sample 0 without interpolation.
    for (double x : { -9.0 + step * 0.999, -9.0, -50.0 })
        EXPECT_EQ (run (diode, x), 0.0) << x;
}

// Runs each broken fixture through the header reader and the loader of its kind. The header may
// pass or fail, as the fixture states, but the load must fail and leave the data object unloaded.
TEST (CurveTableFiles, MalformedFilesAreRefusedAsMissing)
{
    for (const auto& bad : Fixtures::malformed())
    {
        SCOPED_TRACE (bad.stem + ": " + bad.fault);
        // Marker values for the output variables. Those a kind's header reader doesn't take keep
        // their markers anyway, so the check at the end can cover all of them for every kind.
        const float sentinel = 123.0f;
        float min = sentinel, max = sentinel, min2 = sentinel, max2 = sentinel;
        int count = 789, rows = 789, cols = 789;
        bool headerRead = false;
        switch (bad.kind)
        {
            case Fixtures::Kind::tube1:
            {
                const auto file = fixtures.getChildFile (bad.stem + "Output.dat");
                ASSERT_TRUE (file.existsAsFile());
                headerRead = readTube1Meta (file, min, max, count);
                // Prefilled so that a refused read can be seen to leave the front of the caller's
                // buffer alone.
                std::vector<float> samples (Fixtures::rampCount, 5.0f);
                EXPECT_FALSE (readTube1Table (file, samples.data(), Fixtures::rampCount));
                EXPECT_EQ (samples.front(), 5.0f);
                Tube1TableData data;
                EXPECT_FALSE (data.load (fixtures, bad.stem));
                EXPECT_FALSE (data.isLoaded());
                break;
            }
            // For this kind the stem is the whole file name, so nothing is appended and loadFile
            // is used instead of load.
            case Fixtures::Kind::curveFile:
            {
                const auto file = fixtures.getChildFile (bad.stem);
                ASSERT_TRUE (file.existsAsFile());
                headerRead = readTube1Meta (file, min, max, count);
                Tube1TableData data;
                EXPECT_FALSE (data.loadFile (fixtures, bad.stem));
                EXPECT_FALSE (data.isLoaded());
                break;
            }
            case Fixtures::Kind::tube2:
            {
                headerRead = readTube2MetaPCA (fixtures.getChildFile (bad.stem + ".meta"), min, max, rows, min2, max2, cols);
                Tube2TableDataPCA data;
                EXPECT_FALSE (data.load (fixtures, bad.stem));
                EXPECT_FALSE (data.isLoaded());
                break;
            }
            case Fixtures::Kind::pca4:
            {
                headerRead = readDiode2MetaPCA4 (fixtures.getChildFile (bad.stem + ".meta"), min, max, rows, min2, max2, cols);
                Diode2TableDataPCA4 data;
                EXPECT_FALSE (data.load (fixtures, bad.stem));
                EXPECT_FALSE (data.isLoaded());
                break;
            }
        }
        // A file can have a sound header and still be refused for what follows it, so this result
        // is compared on its own and not derived from the failed load.
        EXPECT_EQ (headerRead, bad.headerPasses);
        if (! headerRead)
        {
            // A refused header writes nothing to the caller's variables.
            for (float v : { min, max, min2, max2 })
                EXPECT_EQ (v, sentinel);
            for (int v : { count, rows, cols })
                EXPECT_EQ (v, 789);
        }
    }
}

TEST (CurveTableFiles, MissingFolderOrFileIsRefused)
{
    const auto nowhere = fixtures.getChildFile ("no-such-folder");
    Tube1TableData one;
    Tube2TableDataPCA two;
    Diode2TableDataPCA4 four;
    EXPECT_FALSE (one.load (nowhere, "Ramp"));
    EXPECT_FALSE (two.load (nowhere, "SmallPca"));
    EXPECT_FALSE (four.load (nowhere, "SmallPca4"));
    EXPECT_FALSE (one.load (fixtures, "NoSuchCurve"));
    // The right bytes under another file's name: the name field no longer matches.
    const auto copy = juce::File::createTempFile ("Output.dat");
    ASSERT_TRUE (fixtures.getChildFile ("RampOutput.dat").copyFileTo (copy));
    float min, max;
    int count;
    EXPECT_FALSE (readTube1Meta (copy, min, max, count));
    copy.deleteFile();
}

// A curve whose file name has no "Output" ending: the generator's
// declaration writes it under its whole name, which its header holds, and
// the loader reads it by that name only.
TEST (CurveTableFiles, ACurveIsReadByItsWholeName)
{
    const auto file = fixtures.getChildFile (Fixtures::ownNameFile);
    std::vector<unsigned char> field;
    // The header starts with a 128-byte name field. The string built from it ends at the first
    // zero byte, so the comparison also relies on the name being terminated inside the field.
    ASSERT_TRUE (CurveTableFiles::readBytes (file, 0, 128, field));
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (field.data())), Fixtures::ownNameFile);

    Tube1TableData data;
    ASSERT_TRUE (data.loadFile (fixtures, Fixtures::ownNameFile));
    ASSERT_EQ (data.count, Fixtures::ownNamePoints);
    EXPECT_EQ (data.min, -1.0f);
    EXPECT_EQ (data.max, 1.0f);
    // Points are 0.5 apart from -1, so i = 3 is the curve at 0.5. The formula is rounded to float
    // once, as the stored sample is, which allows an exact comparison.
    for (int i = 0; i < data.count; ++i)
        EXPECT_EQ (data.samples[(size_t) i], (float) Fixtures::ownNameCurve (-1.0 + 0.5 * i)) << i;

    // By its stem the loader looks for another file.
    Tube1TableData byStem;
    EXPECT_FALSE (byStem.load (fixtures, "OwnNameCurve"));
    EXPECT_FALSE (byStem.loadFile (fixtures, "NoSuchCurve.dat"));
    EXPECT_FALSE (byStem.loadFile (fixtures.getChildFile ("no-such-folder"), Fixtures::ownNameFile));
    // Its bytes under another name: the header no longer names the file.
    const juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    ASSERT_TRUE (file.copyFileTo (folder.getFile().getChildFile ("Renamed.dat")));
    EXPECT_FALSE (byStem.loadFile (folder.getFile(), "Renamed.dat"));
    EXPECT_FALSE (byStem.isLoaded());
    // The folder still holds the renamed copy, and JUCE's plain file deletion doesn't remove a
    // directory with contents.
    folder.getFile().deleteRecursively();
}

TEST (CurveTableFiles, TableReadIsRefusedForAnotherCount)
{
    const auto file = fixtures.getChildFile ("RampOutput.dat");
    // Sixteen samples would fit inside the file's 2049, yet the read is refused: the count has to
    // match exactly, and a prefix is not accepted.
    std::vector<float> small (16, 0.0f);
    EXPECT_FALSE (readTube1Table (file, small.data(), 16));
    std::vector<float> full (Fixtures::rampCount);
    EXPECT_TRUE (readTube1Table (file, full.data(), Fixtures::rampCount));
    EXPECT_EQ (full[1024], 1024.0f);
}

TEST (CurveTableFiles, TwoOutputTableFollowsTheRateIndex)
{
    Tube2TableDataPCA data;
    ASSERT_TRUE (data.load (fixtures, "SmallPca"));
    EXPECT_EQ (data.rows, Fixtures::pcaRows);
    EXPECT_EQ (data.cols, Fixtures::pcaCols);
    Tube2TableReaderPCA reader;
    reader.setTableData (data);

    // Power is the exponent of the oversampling factor, and each doubling moves the index up by
    // two: 48000 x 2 gives 3. Even indices belong to the 44.1 kHz family, odd ones to the 48 kHz
    // family. Past the top the index stays in its family, so 176400 x 4 = 705600 gives 6 although
    // 384000 is nearer, and 96000 x 8 gives 7.
    struct Case
    {
        float rate;
        int power, index;
    };
    // Grid points: axis 1 at -1, 0, 1; axis 2 at 0, 1.
    for (const Case c : { Case { 44100.0f, 0, 0 }, Case { 48000.0f, 1, 3 }, Case { 96000.0f, 3, 7 },
                          Case { 176400.0f, 2, 6 }, Case { 44100.0f, 3, 6 } })
    {
        prepare (reader, c.rate, c.power);
        EXPECT_EQ (reader.getRateIndex(), c.index) << c.rate << " " << c.power;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j)
            {
                double x = -1.0 + i, state = j;
                // Both arguments are input and output: x goes in as the first axis and returns
                // output 0, state goes in as the second axis and returns output 1.
                reader.processTube (x, state);
                EXPECT_DOUBLE_EQ (x, smallPcaValue (0, 2, c.index, i, j));
                EXPECT_DOUBLE_EQ (state, smallPcaValue (1, 2, c.index, i, j));
            }
    }
    // The reader still holds the last case of the loop, 44100 x 8.
    EXPECT_FLOAT_EQ (reader.getEffectiveRate(), 352800.0f);

    // Bilinear between the four neighbours; ends hold.
    prepare (reader, 48000.0f, 0);
    double x = -0.5, state = 0.25;
    reader.processTube (x, state);
    const auto v = [] (int i, int j) { return (double) smallPcaValue (0, 2, 1, i, j); };
    // x = -0.5 lies halfway between rows 0 and 1, state = 0.25 a quarter of the way from column 0
    // to 1, hence the weights 0.5 / 0.5 and 0.75 / 0.25. Rate index 1 is 48000 without
    // oversampling.
    const double expected = 0.75 * (0.5 * v (0, 0) + 0.5 * v (1, 0)) + 0.25 * (0.5 * v (0, 1) + 0.5 * v (1, 1));
    EXPECT_NEAR (x, expected, 1e-9);
    x = 40.0;
    state = -3.0;
    reader.processTube (x, state);
    // Each axis is limited on its own: 40 ends at row 2, -3 at column 0.
    EXPECT_DOUBLE_EQ (x, smallPcaValue (0, 2, 1, 2, 0));
}

// A rate between the classes takes the nearest by ratio, whatever came before.
TEST (CurveTableFiles, ARateBetweenTheClassesTakesTheNearest)
{
    struct Case
    {
        float rate;
        int index;
    };
    // By ratio, the border between two classes is their geometric mean. Between 48000 and 88200 it
    // is about 65066, so 64000 gives 1 and 66000 gives 2, where the arithmetic middle of 68100
    // would still give 1. The pair 368000 and 369000 straddles the border near 368070 in the same
    // way.
    for (const Case c : { Case { 8000.0f, 0 }, Case { 32000.0f, 0 }, Case { 44800.0f, 0 }, Case { 50000.0f, 1 },
                          Case { 64000.0f, 1 }, Case { 66000.0f, 2 }, Case { 93000.0f, 3 }, Case { 130000.0f, 3 },
                          Case { 140000.0f, 4 }, Case { 260000.0f, 5 }, Case { 368000.0f, 6 }, Case { 369000.0f, 7 },
                          Case { 3072000.0f, 7 } })
        for (float before : { 44100.0f, 384000.0f })
        {
            Tube2TableReaderPCA reader;
            // Starting from the lowest and then the highest class shows that the choice carries
            // nothing over from the previous rate.
            prepare (reader, before, 0);
            prepare (reader, c.rate, 0);
            EXPECT_EQ (reader.getRateIndex(), c.index) << c.rate << " after " << before;
            EXPECT_FLOAT_EQ (reader.getEffectiveRate(), c.rate);
        }
}

TEST (CurveTableFiles, ChannelsKeepTheirOwnState)
{
    Tube2TableDataPCA data;
    ASSERT_TRUE (data.load (fixtures, "SmallPca"));
    Tube2TableReaderPCA stereo, mono;
    stereo.setTableData (data);
    mono.setTableData (data);
    prepare (stereo, 44100.0f, 0);
    prepare (mono, 44100.0f, 0);
    for (int n = 0; n < 50; ++n)
    {
        // Left moves while right and the mono reader get the same constant. Right may equal mono
        // to the bit only if nothing of the left channel's state reaches it.
        double left = std::sin (0.3 * n), right = 0.2, alone = 0.2;
        stereo.process (left, right);
        mono.process (alone);
        ASSERT_EQ (right, alone) << n;
    }
}

TEST (CurveTableFiles, VinVcReaderWithAZeroTableKeepsTheInputAsState)
{
    // Two components on a 2 x 2 grid take 8 values, their weights at 8 rate classes 16, and the
    // bias one per class. Both outputs share the same zero arrays.
    std::vector<float> grid (2 * 4, 0.0f), weights (16, 0.0f), bias (8, 0.0f);
    Tube2TableReaderPCA_VinVc reader;
    reader.setMeta (-1.0f, 1.0f, 2, -1.0f, 1.0f, 2);
    reader.setTable (grid.data(), weights.data(), bias.data(), grid.data(), weights.data(), bias.data());
    prepare (reader, 44100.0f, 0);
    for (double input : { 0.7, -0.2, 3.0 })
    {
        double x = input, right = -input;
        reader.process (x, right);
        EXPECT_EQ (x, 0.0);
        // The input 3.0 lies beyond the grid's end at 1, but the state keeps it unlimited: only
        // the table lookup is held to the axis.
        EXPECT_EQ (reader.getState (0), input);
        EXPECT_EQ (reader.getState (1), -input);
    }
    reader.resetBuffer();
    EXPECT_EQ (reader.getState (0), 0.0);
}

TEST (CurveTableFiles, FourComponentTableFeedsItsOutputBack)
{
    Diode2TableDataPCA4 data;
    ASSERT_TRUE (data.load (fixtures, "SmallPca4"));
    Diode2TableReaderPCA4 reader;
    reader.setTableData (data);
    prepare (reader, 88200.0f, 0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
        {
            double x = -1.0 + i, state = j;
            reader.processDiode (x, state);
            EXPECT_DOUBLE_EQ (x, smallPcaValue (0, 4, 2, i, j));
            // This table has a single output, which is written to both arguments, so the next
            // call's second axis is the previous result.
            EXPECT_EQ (state, x);
        }
}

} // namespace curve_table_reader_test
