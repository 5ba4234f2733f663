/*
 * Holds a folder of generated curve tables to lists of names kept here by hand, and checks what
 * their readers make of them. The lists, one for each way of reading, become the expected file
 * names and drive the tests on sizes, rising output, contracting state and a quiet idle. The
 * identity and refusal tests take their names from the catalogue through families() instead and
 * load from the fixture folder. A table with memory is a pair of files, .meta and .dat, under one
 * stem, while a one-dimensional curve is a single file. The library folder is only read; tests
 * that generate tables write to temporary folders.
 */
#include "dsp/nonlinear/TubePP1SagBias.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/CurveTableFormat.h"
#include "dsp/tables/Tube1TableReader.h"
#include "dsp/tables/Tube2TableReaderPCA.h"
#include "support/Sanitized.h"

#include "CurveCatalogue.h"
#include "Fixtures.h"
#include "PcaFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
namespace Format = CurveTableFormat;

// Both paths are macros that the build has to define. They should be absolute, as juce::File
// expects, so that the tests don't depend on the working directory.
const juce::File library (QORBIT_CURVE_LIBRARY);
const juce::File fixtures (QORBIT_CURVE_FIXTURES);

// The curve files the amplifiers read.
const std::vector<std::string> pcaSets { "TSY0T1",   "TSY1T1",   "TSY2T1",   "MBMVC1PRE", "MBMVC2PRE", "MBMVC3PRE",
                                         "PLN01TP1", "PLN00TP2", "PLN01TP2", "PLN10TP1",  "PLN10TP2",  "PLN10TP3",
                                         "PLN11TP1", "PLN11TP2", "PLN11TP3", "PLN20TP1",  "PLN20TP2",  "PLN20TP3",
                                         "PLN21TP1", "PLN21TP2", "PLN21TP3", "TRH01T1",   "TRH01T2",   "TRH01T3",
                                         "TRH2T1",   "TRH2T2",   "GVN00TP1", "GVN00TP2",  "GVN10TP2",  "GVN10TP4",
                                         "GVN00TP5", "NNT00TP1", "NNT00TP2", "NNT00TP4",  "NNT01TP2",  "HMT00TP1",
                                         "HMT00TP2", "HMT10TP1", "HMT10TP2", "HMT20TP1",  "HMT20TP2",
                                         // The Bass Gnarvel Preamp's tubes.
                                         "BGNT1",    "BGNT2",
                                         // The Rovane TD Preamp's bias tubes.
                                         "RTD00TP2",
                                         // NNT Amps B and C.
                                         "NNT10TP1", "NNT10TP2", "NNT10TP3", "NNT11TP2", "NNT11TP4", "NNT20TP1", "NNT20TP2",
                                         "NNT21TP1", "NNT21TP2", "NNT21TP4",
                                         // The Rovane HB Preamp's first three tubes.
                                         "RHB00TP1", "RHB00TP2", "RHB00TP3",
                                         // The Rovane XT Preamp's second and third tubes.
                                         "RXT00TP2", "RXT00TP3" };
// Read by a phase-inverter reader: its state is the input minus output 2.
const std::vector<std::string> phaseInverterSets { "PLN00TPI", "PLN01TPI", "PLN10TPI", "PLN11TPI", "PLN20TP4",
                                                   "PLN20TPI", "PLN21TP4", "PLN21TPI", "TRH01TI",  "TRH2TI",
                                                   "TRH2T3",   "GVN00TPI", "HMT00TPI", "HMT10TPI", "HMT20TPI" };
// One side of a push-pull stage with memory, read around its operating point
// (so its idle output is not 0): the state is its coupling capacitor's shift.
const std::vector<std::string> pushPullSets { "HMT00TPA", "HMT10TPA", "HMT20TPA" };
// These are stems, not file names: on disk each one is the stem plus "Output.dat", so TSY0T2 is
// TSY0T2Output.dat. A curve with another file name belongs in wholeNamed. The samples of each
// curve here must never fall and must end higher than they start.
const std::vector<std::string> oneDimensional {
    "TSY0T2",   "TSY0TI",   "TSY0TP",   "TSY1T2",   "TSY1T3",   "TSY1TI",   "TSY1TP",   "TSY2D1",   "TSY2T2",
    "TSY2T3",   "TSY2TI",   "TSY2TP",   "MBMVTS",   "MBMVTPI",  "MBMVTPA",  "CDSD1",    "PLN00TP1", "PLN00TPA",
    "PLN10TPA", "PLN11TPA", "PLN20TPA", "PLN21TPA", "TRH01TP",  "TRH2TP",   "GVN00TP3", "GVN10TP3", "GVN00TPA",
    "NNT00TP3", "NNT00TP5", "NNT00TP6", "NNT00TP7", "NNT00TPI", "NNT00TPA", "CBP00TPI", "CBP00TPA",
    "BDRD1", "HTBR1", "CXDD1", "CXDT1", "YFZD1", "MDSD1", "PDSD1", "BDODD1", "BDODG1", "BDODL1",
    // The Magnarch Distortion's clippers.
    "MQD00D1", "MQD00D2",
    // The Rovane TD Preamp's tubes.
    "RTD00TP1",
    // NNT Amps B and C.
    "NNT11TP3", "NNT11TP5", "NNT11TP6", "NNT10TP7", "NNT10TPI", "NNT10TPA", "NNT20TP3", "NNT20TP4", "NNT20TP5",
    "NNT21TP3", "NNT21TP5", "NNT21TP6", "NNT20TPI", "NNT20TPA",
    // The Rovane HB Preamp's fourth tube.
    "RHB00TP4",
    // The Luna Crumb Fuzz's diodes.
    "FLCD1",
    // The Bass Thudrin Preamp's diodes.
    "THDD1",
    // The Rovane XT Preamp's first and fourth tubes.
    "RXT00TP1", "RXT00TP4"
};
// These names also stand in oneDimensional, and a new one has to go into both lists, because
// expectedFiles() doesn't read this one.
const std::vector<std::string> pushPull { "TSY0TP",   "TSY1TP",   "TSY2TP",  "MBMVTPA", "PLN00TPA", "PLN10TPA", "PLN11TPA",
                                          "PLN20TPA", "PLN21TPA", "TRH01TP", "TRH2TP",  "GVN00TPA", "NNT00TPA", "CBP00TPA",
                                          "NNT10TPA", "NNT20TPA" };
// Where a chain holds a stage's input at rest (an offset added in front of it).
double restInput (const std::string& stem)
{
    if (stem == "TRH01T2")
        return -1.0;
    if (stem == "TRH01T3")
        return -33.0;
    // A stem without a case above idles at 0. A new stage with an offset in front of it needs its
    // own case, or the warm-up test feeds it the wrong silence.
    return 0.0;
}
// The pedals' clipping curves with a fed-back output.
const std::vector<std::string> pca4Sets { "PDRD1", "BFZD1", "MDRD1", "TFZD1", "HDSD1", "LDSD1", "MODD1", "BODD1",
                                          "VFZD1", "SFZD1" };
// One-dimensional curves under whole names of their own.
const std::vector<std::string> wholeNamed { "BYL1MIN_VO.dat", "BYLOPAMP1.dat", "BYLOPAMP2.dat", "BD2OPAMP.dat",
                                            // NNT Amp C's zener pair.
                                            "NNT21ZP1.dat" };

// Gives two names for a stem of the four pair lists and one for a one-dimensional curve. As a set
// it compares equal whatever order the directory is read in.
std::set<std::string> expectedFiles()
{
    std::set<std::string> names;
    for (const auto& sets : { pcaSets, phaseInverterSets, pushPullSets, pca4Sets })
        for (const auto& stem : sets)
        {
            names.insert (stem + ".meta");
            names.insert (stem + ".dat");
        }
    for (const auto& stem : oneDimensional)
        names.insert (stem + "Output.dat");
    names.insert (wholeNamed.begin(), wholeNamed.end());
    return names;
}

// A file that can't be read gives an empty block, which then fails the size checks of the header
// test.
juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

// The pointer is borrowed from the block and holds only while the block lives and keeps its size.
const unsigned char* data (const juce::MemoryBlock& block)
{
    return static_cast<const unsigned char*> (block.getData());
}

// A family's curves by how they are read, and its files.
struct FamilyCurves
{
    std::string name;
    // Four of these lists hold stems; wholeNamed holds complete file names, extension included.
    std::vector<std::string> pca, pca4, phaseInverters, oneDimensional, wholeNamed;
    // Filled for every declaration, whatever its kind, so it can name files that none of the lists
    // above account for.
    std::set<std::string> files;
    // The folder of the family's fixtures, with the subfolders "identity", "malformed" and
    // "missing".
    juce::File sets;
};

std::vector<FamilyCurves> families()
{
    std::vector<FamilyCurves> result;
    for (const auto& family : CurveCatalogue::libraryFamilies())
    {
        // The values go in by position: the six empty braces are the five lists and the file set.
        // A member added to or moved within FamilyCurves has to be matched here.
        FamilyCurves f { family.name, {}, {}, {}, {}, {}, {}, juce::File (Fixtures::familySets (QORBIT_CURVE_FIXTURES, family.name).string()) };
        for (const auto& declaration : family.curves)
        {
            // get_if returns null unless the declaration holds that very type, so at most one of
            // these branches takes it. A new kind of declaration needs a branch and a list of its
            // own before the tests below load it.
            if (const auto* d = std::get_if<CurveCatalogue::Memory2> (&declaration))
                f.pca.push_back (d->stem);
            if (const auto* d = std::get_if<CurveCatalogue::Memory4> (&declaration))
                f.pca4.push_back (d->stem);
            if (const auto* d = std::get_if<CurveCatalogue::PhaseInverter> (&declaration))
                f.phaseInverters.push_back (d->stem);
            if (const auto* d = std::get_if<CurveCatalogue::Curve1> (&declaration))
                f.oneDimensional.push_back (d->stem);
            if (const auto* d = std::get_if<CurveCatalogue::CurveFile1> (&declaration))
                f.wholeNamed.push_back (d->fileName);
            for (const auto& name : CurveCatalogue::fileNames (declaration))
                f.files.insert (name);
        }
        result.push_back (f);
    }
    return result;
}

// A two-dimensional identity set: the input back, a two-output set's state
// at 0.
template <class Data, class Reader>
void expectGivesItsInputBack (const juce::File& identity, const std::string& stem)
{
    // A failed ASSERT leaves only this helper, so the caller still goes on to its next stem.
    Data d;
    ASSERT_TRUE (d.load (identity, stem)) << stem;
    Reader reader;
    reader.setTableData (d);
    reader.setSampleRate (96000.0f);
    reader.calc();
    // One reader takes all the probes in turn, so whatever state a probe leaves behind is there
    // for the next one.
    for (double x : { -900.0, -0.25, 0.0, 0.125, 3.0 })
    {
        double y = x;
        reader.process (y);
        // The tolerance grows with the input because rounding does: about 9e-10 at -900, but 1e-12
        // at 0.
        EXPECT_NEAR (y, x, 1.0e-12 * (1.0 + std::abs (x))) << stem;
        // Decided at compile time and by exact type, so a reader type derived from
        // Tube2TableReaderPCA doesn't get the state check from this helper.
        if constexpr (std::is_same_v<Reader, Tube2TableReaderPCA>)
        {
            EXPECT_EQ (reader.getState (0), 0.0) << stem;
        }
    }
}

// ASSERT can't be used in a function that returns a value, so a failed load is recorded here and
// the caller carries on with the object it gets.
Tube2TableDataPCA loadPca (const juce::File& folder, const std::string& stem)
{
    Tube2TableDataPCA d;
    EXPECT_TRUE (d.load (folder, stem)) << stem;
    return d;
}

// Value of output 2 (the next state) at a grid point, as the reader computes it.
double nextState (const Tube2TableDataPCA& d, int rate, int row, int col)
{
    // Output 2 has its own grid, weights and bias, apart from those of output 1. Cells lie row by
    // row, with the input along the rows and the state along the columns: with 5 columns, row 2
    // and column 3 is cell 13.
    const CurveLookup::PcaOutput out { d.grid2.data(), d.weights2.data(), d.bias2.data(), Format::tube2Components };
    return out.sum (rate, row * d.cols + col, d.rows * d.cols);
}
} // namespace

TEST (AmpCurveLibrary, HoldsExactlyTheModulesFilesWithTheirHeadersAndSizes)
{
    std::set<std::string> found;
    // Looks at this one folder without its subfolders. Names that start with a dot are passed
    // over, so a hidden stamp beside the tables doesn't count as one.
    for (const auto& entry : juce::RangedDirectoryIterator (library, false, "*", juce::File::findFiles))
        if (! entry.getFile().getFileName().startsWith ("."))
            found.insert (entry.getFile().getFileName().toStdString());
    EXPECT_EQ (found, expectedFiles());

    // Walks the files that were found, not those expected, so that after a mismatch above the
    // files present are still checked one by one.
    for (const auto& name : found)
    {
        SCOPED_TRACE (name);
        const auto bytes = bytesOf (library.getChildFile (name));
        const auto size = (std::int64_t) bytes.getSize();
        // Cutting at the last dot gives both halves of a pair the same stem: TFZD1.meta and
        // TFZD1.dat both become TFZD1.
        const auto pairStem = name.substr (0, name.rfind ('.'));
        if (std::find (pca4Sets.begin(), pca4Sets.end(), pairStem) != pca4Sets.end())
        {
            float min1, max1, min2, max2;
            int rows, cols;
            // Both halves go through the .meta, since the rows and columns that fix the length of
            // the .dat are read from there.
            ASSERT_TRUE (readDiode2MetaPCA4 (library.getChildFile (pairStem + ".meta"), min1, max1, rows, min2, max2, cols));
            // Sizes are in bytes, hence four for each float. The cast comes before the
            // multiplication so that the cell count is worked out in 64 bits.
            EXPECT_EQ (size, juce::String (name).endsWith (".meta")
                                 ? (std::int64_t) Format::pca4MetaSize
                                 : 4 * Format::pca4DataFloats ((std::int64_t) rows * cols));
            continue;
        }
        // A whole name such as BYLOPAMP1.dat also ends in .dat without "Output". It has to be told
        // apart first, or it would be taken for half of a pair and fail for want of a .meta.
        const bool ownName = std::find (wholeNamed.begin(), wholeNamed.end(), name) != wholeNamed.end();
        if (! ownName && juce::String (name).endsWith (".dat") && ! juce::String (name).endsWith ("Output.dat"))
        {
            const auto stem = name.substr (0, name.size() - 4);
            float min1, max1, min2, max2;
            int rows, cols;
            ASSERT_TRUE (readTube2MetaPCA (library.getChildFile (stem + ".meta"), min1, max1, rows, min2, max2, cols));
            EXPECT_EQ (size, 4 * Format::tube2DataFloats ((std::int64_t) rows * cols));
            continue;
        }
        // This has to stop the test and not just record a failure: the reads below go to fixed
        // offsets, the last one starting at byte 144, and must not run past a short block.
        ASSERT_GE (size, (std::int64_t) Format::tube1HeaderSize);
        EXPECT_TRUE (Format::nameFieldIs (data (bytes), name));
        EXPECT_EQ (Format::readInt (data (bytes) + 128), 1);
        EXPECT_EQ (Format::readFloat (data (bytes) + 132), 0.0f);
        // A .meta has one fixed size. A one-dimensional file has to agree with its own header: if
        // the integer at byte 144 is 1000, then 4000 bytes follow the header.
        if (juce::String (name).endsWith (".meta"))
            EXPECT_EQ (size, (std::int64_t) Format::tube2MetaSize);
        else
            EXPECT_EQ (size, (std::int64_t) Format::tube1HeaderSize + 4 * Format::readInt (data (bytes) + 144));
    }
}

TEST (AmpCurveLibrary, ASecondRunWritesTheSameBytes)
{
    // TemporaryFile only supplies an unused path here, and the test makes a folder of it. Its
    // destructor can remove a file or an empty folder, so the contents have to be deleted first,
    // at the end of the test.
    juce::TemporaryFile temporary;
    const auto folder = temporary.getFile();
    ASSERT_TRUE (folder.createDirectory());
    CaseSpread spread;
    for (const auto& declaration : CurveCatalogue::libraryCurves())
    {
        // Declarations that take() turns down are neither written nor compared in this run.
        if (! spread.take())
            continue;
        std::string report;
        // Comparing bytes demands a generator that is fully repeatable: a time stamp, an unseeded
        // random start or an unstable order in its output would fail here even if the curves were
        // equally good.
        ASSERT_TRUE (CurveCatalogue::write (declaration, folder.getFullPathName().toStdString(), report));
        for (const auto& name : CurveCatalogue::fileNames (declaration))
            EXPECT_TRUE (bytesOf (folder.getChildFile (name)) == bytesOf (library.getChildFile (name))) << name;
    }
    folder.deleteRecursively();
}

TEST (AmpCurveLibrary, OneDimensionalCurvesNeverFall)
{
    for (const auto& stem : oneDimensional)
    {
        Tube1TableData d;
        ASSERT_TRUE (d.load (library, stem)) << stem;
        // Equal neighbours are allowed, so a curve may run flat for a stretch, for example at its
        // ends.
        for (int i = 1; i < d.count; ++i)
            ASSERT_GE (d.samples[(size_t) i], d.samples[(size_t) i - 1]) << stem << " at " << i;
        // A table with the same value throughout would pass the loop above; this makes sure that
        // it rises somewhere.
        EXPECT_LT (d.samples.front(), d.samples.back()) << stem;
    }
}

TEST (AmpCurveLibrary, PushPullStagesRiseWithTheirInputAtEveryBiasAndSag)
{
    for (const auto& stem : pushPull)
    {
        Tube1TableData d;
        ASSERT_TRUE (d.load (library, stem));
        for (float bias : { 0.0f, 0.5f, 1.0f })
            for (float fixed : { 0.0f, -51.0f })
            {
                SCOPED_TRACE (stem + " bias " + std::to_string (bias) + " fixed " + std::to_string (fixed));
                // A new stage for each of the six combinations of bias and fixed bias, so that no
                // sag left by one sweep reaches the next.
                TubePP1SagBias stage;
                stage.setTableData (d);
                stage.setSampleRate (48000.0f);
                stage.setFixedBias (fixed);
                stage.setBias (bias);
                stage.calc();
                // The sag detector holds still: steps of 0 between the probes.
                double previous = -1.0e300;
                // A step of 0.25 is exact in binary, so the sweep makes 1201 probes and ends on
                // 150 itself.
                for (double x = -150.0; x <= 150.0; x += 0.25)
                {
                    double y = x;
                    stage.process (y);
                    // The first probe is compared with -1e300, which any finite output of a stage
                    // exceeds. A NaN fails too, since every comparison with it is false.
                    ASSERT_GE (y, previous) << x;
                    previous = y;
                }
            }
    }
}

// Each push-pull curve read as its stage reads it: at k + s + x and k + s - x
// over the amplifier's bias span of k and its sag signal s.
TEST (AmpCurveLibrary, PushPullCurvesRiseAcrossTheirAmplifiersBiasAndSag)
{
    struct Span
    {
        std::string stem;
        // All three are on the table's input axis, as they are added to x there: k runs from
        // coldest to hottest, and s from 0 to sag.
        double coldest, hottest, sag;
    };
    const std::vector<Span> spans { { "TRH01TP", -56.0, -25.0, 50.0 },
                                    { "TRH2TP", -60.0, -30.0, 50.0 },
                                    { "GVN00TPA", -59.0, -49.0, 50.0 },
                                    { "NNT00TPA", -46.97, -34.97, 5.0 },
                                    { "NNT10TPA", -46.97, -34.97, 5.0 },
                                    { "NNT20TPA", -61.52, -41.52, 9.0 } };
    for (const auto& span : spans)
    {
        Tube1TableData d;
        ASSERT_TRUE (d.load (library, span.stem));
        Tube1TableReader curve;
        curve.setTableData (d);
        // process() replaces its argument with the curve's value, so taking v by value lets the
        // same variable carry the input in and the result out.
        const auto at = [&curve] (double v) {
            curve.process (v);
            return v;
        };
        // Quarter steps give five bias points with both ends included: for TRH2TP they are -60,
        // -52.5, -45, -37.5 and -30. The 1e-9 keeps the last point when the repeated additions
        // land a rounding error above it. The sag steps of 12.5, 1.25 and 2.25 are exact in binary
        // and need no such margin.
        for (double k = span.coldest; k <= span.hottest + 1.0e-9; k += (span.hottest - span.coldest) / 4.0)
            for (double s = 0.0; s <= span.sag; s += span.sag / 4.0)
            {
                SCOPED_TRACE (span.stem + " at " + std::to_string (k) + " sag " + std::to_string (s));
                // At x = 0 both halves read the same point and cancel, so starting from 0 also
                // makes the first probe rise above the idle value.
                double previous = 0.0;
                for (double x = 0.125; x <= 128.0; x += 0.125)
                {
                    // For NNT00TPA at k = -46.97 with a sag of 5, x = 8 reads the curve at -33.97
                    // and at -49.97 and takes the difference.
                    const double y = at (k + s + x) - at (k + s - x);
                    // Strictly within a drive that keeps both halves on the
                    // table; never falling out to the table's ends.
                    if (k + s + x < (double) d.max && k + s - x > (double) d.min)
                        ASSERT_GT (y, previous) << x;
                    else
                        ASSERT_GE (y, previous) << x;
                    previous = y;
                }
            }
    }
}

// The push-pull sides with memory rise with their drive at every state and
// rate, and their state (the blocking shift) never goes below 0.
TEST (AmpCurveLibrary, PushPullSidesWithMemoryNeverFall)
{
    for (const auto& stem : pushPullSets)
    {
        const auto d = loadPca (library, stem);
        // Output 1 is the stage's audio output; nextState() builds the same kind of sum from the
        // arrays of output 2.
        const CurveLookup::PcaOutput out { d.grid1.data(), d.weights1.data(), d.bias1.data(), Format::tube2Components };
        const int cells = d.rows * d.cols;
        // With j fixed, going up in i raises the drive at one constant state. The values are those
        // of the grid points themselves, without interpolation, and a fall of up to 0.001 from one
        // row to the next is let through.
        for (int r = 0; r < Format::rateCount; ++r)
            for (int j = 0; j < d.cols; ++j)
                for (int i = 0; i + 1 < d.rows; ++i)
                    ASSERT_GE ((double) out.sum (r, (i + 1) * d.cols + j, cells) + 1e-3, (double) out.sum (r, i * d.cols + j, cells))
                        << stem << " rate " << r << " at " << i << ", " << j;
        // min2 is the lower end of the state axis, so this says that the table has no grid point
        // with a negative state.
        EXPECT_GE (d.min2, 0.0f) << stem;
    }
}

TEST (AmpCurveLibrary, EveryStateMapContractsAtEveryRate)
{
    // A copy, since the other two lists are appended to it and pcaSets is used again by other
    // tests.
    auto pairs = pcaSets;
    // A phase inverter's next state is the input minus output 2: the same slope.
    pairs.insert (pairs.end(), phaseInverterSets.begin(), phaseInverterSets.end());
    pairs.insert (pairs.end(), pushPullSets.begin(), pushPullSets.end());
    for (const auto& stem : pairs)
    {
        const auto d = loadPca (library, stem);
        // The spacing of the state grid: cols points enclose cols - 1 cells, so 5 points from -2
        // to 2 are 1 apart.
        const double step = ((double) d.max2 - (double) d.min2) / (d.cols - 1);
        for (int r = 0; r < Format::rateCount; ++r)
        {
            // The steepest change of the next state per change of the state. While it stays below
            // 1, two different states under the same input draw closer with each sample, so the
            // starting state is forgotten: at a slope of 0.9, a gap of 1 is down to about 0.35
            // after ten samples.
            double worst = 0.0;
            for (int i = 0; i < d.rows; ++i)
                for (int j = 0; j + 1 < d.cols; ++j)
                    worst = std::max (worst, std::abs (nextState (d, r, i, j + 1) - nextState (d, r, i, j)) / step);
            // Bilinear lookups blend these cell slopes, so none exceeds them.
            EXPECT_LT (worst, 1.0) << stem << " at rate class " << r;
        }
    }
}

namespace
{
// Feeds a reader its rest input for one warm-up and notes the state and the last output, then runs
// it ten times as long to see where the state really ends up. Reader decides how the next state is
// formed, and it needs processTube() and getState() besides process() and the setup calls.
template <class Reader>
void expectSettlesWithinTheWarmUp (const std::string& stem)
{
    {
        const auto d = loadPca (library, stem);
        for (int r = 0; r < Format::rateCount; ++r)
        {
            SCOPED_TRACE (stem + " at rate class " + std::to_string (r));
            const float rate = (float) PcaFit::rates[(size_t) r];
            Reader reader;
            reader.setTableData (d);
            reader.setSampleRate (rate);
            reader.calc();
            reader.resetBuffer();
            // At 48000 Hz this is about 16800 samples. It asks more than the contraction test
            // does: a slope of 0.9999 passes there, yet would still leave about 19 percent of the
            // starting gap after that many samples.
            const int warmUp = (int) (rate * 0.35f);
            // Silence in front of the chain: the stage's rest input.
            const double rest = restInput (stem);
            double out = 0.0;
            for (int n = 0; n < warmUp; ++n)
            {
                // process() writes its output over its argument, so the rest input has to be set
                // again for each sample, or the stage would be fed its own output.
                out = rest;
                reader.process (out);
            }
            // Taken before the longer run below, which moves the reader's state on.
            const double settled = reader.getState (0);
            // The larger output magnitude at the two ends of the input range, which gives the idle
            // check its scale: with a swing of 50, the idle output must stay below 0.05.
            double swing = 0.0;
            for (double x : { (double) d.min1, (double) d.max1 })
            {
                // Each end starts from its own copy of the settled state, because processTube()
                // takes the state by reference and the first end must not affect the second.
                double s = settled;
                reader.processTube (x, s);
                swing = std::max (swing, std::abs (x));
            }
            // Ten more warm-ups find the fixed point itself.
            for (int n = 0; n < 10 * warmUp; ++n)
            {
                double x = rest;
                reader.process (x);
            }
            EXPECT_NEAR (settled, reader.getState (0), 1.0e-3);
            // Idle means no output: rounding of the single-precision table
            // leaves an offset far below the stage's swing.
            EXPECT_LT (std::abs (out), 1.0e-3 * swing);
        }
    }
}
} // namespace

// The tail holds the pair's cathode just below its higher grid, so a tone
// well inside the pair's range draws no grid current: the coupling capacitor
// stays uncharged and the output swings evenly about 0.
TEST (AmpCurveLibrary, PhaseInvertersLeaveASmallToneUncharged)
{
    // The filter below goes by the end of the stem, so PLN00TPI and TRH01TI are tested and
    // PLN20TP4 is not. It needs stems of at least three characters, as substr() throws when its
    // start lies beyond the end.
    for (const auto& stem : phaseInverterSets)
    {
        // The pairs only: a single triode behind its capacitor ("TP4", the
        // Tarnhook C's "TRH2T3") conducts once the drive passes its own bias
        // of about a volt.
        if (stem.substr (stem.size() - 3) != "TPI" && stem.substr (stem.size() - 2) != "TI")
            continue;
        Tube2TableDataPCA data;
        ASSERT_TRUE (data.load (library, stem)) << stem;
        Tube2TableReaderPCA_VinVc inverter;
        inverter.setTableData (data);
        inverter.setSampleRate (48000.0f);
        inverter.calc();
        double mean = 0.0, charge = 0.0, top = 0.0;
        for (int n = 0; n < 48000; ++n)
        {
            double x = std::sin (2.0 * M_PI * 1000.0 * n / 48000.0);
            inverter.process (x);
            // The first half second is left for the stage to settle. The 24000 samples after it
            // hold 500 whole periods of 48 samples, so an even swing averages to 0 and the mean
            // shows nothing but an offset. By now x is the output, as process() has replaced the
            // sine.
            if (n >= 24000)
            {
                mean += x / 24000.0;
                charge = std::max (charge, std::abs (inverter.getState (0)));
                top = std::max (top, std::abs (x));
            }
        }
        EXPECT_LT (charge, 0.05) << stem;
        // The offset is judged against the peak: with a peak of 20, the mean has to stay below
        // 0.2. An output of nothing but zeros fails as well, since 0 is not less than 0.
        EXPECT_LT (std::abs (mean), 0.01 * top) << stem;
    }
}

TEST (AmpCurveLibrary, ZeroInputSettlesWithinTheWarmUp)
{
    // The stems of pushPullSets have no place in these loops: their idle output isn't 0, which the
    // last check of the helper would refuse.
    for (const auto& stem : pcaSets)
        expectSettlesWithinTheWarmUp<Tube2TableReaderPCA> (stem);
    for (const auto& stem : phaseInverterSets)
        expectSettlesWithinTheWarmUp<Tube2TableReaderPCA_VinVc> (stem);
}

TEST (AmpCurveLibrary, IdentityFixturesGiveTheirInputBack)
{
    for (const auto& family : families())
    {
        SCOPED_TRACE (family.name);
        const auto identity = family.sets.getChildFile ("identity");
        std::set<std::string> found;
        for (const auto& file : identity.findChildFiles (juce::File::findFiles, false))
            found.insert (file.getFileName().toStdString());
        EXPECT_EQ (found, family.files) << "a family's set holds its own files only";

        for (const auto& stem : family.oneDimensional)
        {
            Tube1TableData d;
            ASSERT_TRUE (d.load (identity, stem)) << stem;
            Tube1TableReader linear;
            Diode1TableReader cubic;
            linear.setTableData (d);
            cubic.setTableData (d);
            for (double x : { -700.0, -0.3, 0.0, 1.0e-3, 0.75, 500.0 })
            {
                // Both readers work in place, so each gets its own copy of x.
                double y = x, z = x;
                linear.process (y);
                EXPECT_NEAR (y, x, 1.0e-12 * (1.0 + std::abs (x))) << stem;
                // The cubic reader is held to the identity only within this reach and with a wider
                // tolerance than the linear one; probes farther out go to the linear reader alone.
                if (std::abs (x) <= (double) Fixtures::cubicIdentityReach)
                {
                    cubic.process (z);
                    EXPECT_NEAR (z, x, 1.0e-7 * (1.0 + std::abs (x))) << stem;
                }
            }
        }
        for (const auto& name : family.wholeNamed)
        {
            Tube1TableData d;
            ASSERT_TRUE (d.loadFile (identity, name)) << name;
            NL1TableReader5th reader;
            // This reader is handed an address, a count and a range instead of the table object.
            // As d is declared before it, the samples outlive the reader.
            reader.setTable (d.samples.data(), d.count, d.min, d.max);
            Diode1TableReader cubic;
            cubic.setTableData (d);
            for (double x : { -0.3, 0.0, 1.0e-3, 0.75, 500.0 })
            {
                double y = x, z = x;
                reader.process (y);
                cubic.process (z);
                EXPECT_NEAR (y, x, 1.0e-12 * (1.0 + std::abs (x))) << name;
                EXPECT_NEAR (z, x, 1.0e-7 * (1.0 + std::abs (x))) << name;
            }
        }
        for (const auto& stem : family.pca4)
            expectGivesItsInputBack<Diode2TableDataPCA4, Diode2TableReaderPCA4> (identity, stem);
        // Taking the reader by reference to Tube2TableReaderPCA lets both kinds of reader share
        // these checks. The table is local to the lambda, so all the probing has to happen before
        // it returns.
        const auto expectIdentity = [&identity] (Tube2TableReaderPCA& reader, const std::string& stem)
        {
            const auto d = loadPca (identity, stem);
            reader.setTableData (d);
            reader.setSampleRate (96000.0f);
            reader.calc();
            for (double x : { -900.0, -0.25, 0.0, 0.125, 3.0 })
            {
                double y = x;
                reader.process (y);
                EXPECT_NEAR (y, x, 1.0e-12 * (1.0 + std::abs (x))) << stem;
                EXPECT_EQ (reader.getState (0), 0.0) << stem;
            }
        };
        for (const auto& stem : family.pca)
        {
            Tube2TableReaderPCA reader;
            expectIdentity (reader, stem);
        }
        // A state of 0 asks for a different table here than for the stems above: this reader takes
        // the input minus output 2, so output 2 has to equal the input exactly instead of being 0.
        for (const auto& stem : family.phaseInverters)
        {
            Tube2TableReaderPCA_VinVc reader;
            expectIdentity (reader, stem);
        }
    }
}

TEST (AmpCurveLibrary, EveryMalformedAmpFileIsRefusedAndTheRestOfItsSetLoads)
{
    // Each file of a family has two folders, and the whole family is loaded from both. A family of
    // 10 files means 20 folders, so the work grows with the square of the family's size.
    for (const auto& family : families())
        for (const auto& kind : { "malformed", "missing" })
            for (const auto& name : family.files)
            {
                SCOPED_TRACE (family.name + " " + kind + " " + name);
                // The folder bears the name of the file that is damaged or absent in it, as in
                // malformed/TSY0T1.dat/.
                const auto folder = family.sets.getChildFile (kind).getChildFile (name);
                ASSERT_TRUE (folder.isDirectory());
                auto pairs = family.pca;
                pairs.insert (pairs.end(), family.phaseInverters.begin(), family.phaseInverters.end());
                for (const auto& stem : pairs)
                {
                    Tube2TableDataPCA d;
                    // Damage to either half refuses the whole pair. When name is TSY0T1.dat, the
                    // stem TSY0T1 must fail to load and TSY1T1 must still load.
                    const bool hit = name == stem + ".meta" || name == stem + ".dat";
                    EXPECT_EQ (d.load (folder, stem), ! hit) << stem;
                }
                for (const auto& stem : family.pca4)
                {
                    Diode2TableDataPCA4 d;
                    const bool hit = name == stem + ".meta" || name == stem + ".dat";
                    EXPECT_EQ (d.load (folder, stem), ! hit) << stem;
                }
                for (const auto& stem : family.oneDimensional)
                {
                    Tube1TableData d;
                    EXPECT_EQ (d.load (folder, stem), name != stem + "Output.dat") << stem;
                }
                for (const auto& own : family.wholeNamed)
                {
                    Tube1TableData d;
                    EXPECT_EQ (d.loadFile (folder, own), name != own) << own;
                }
            }
}

// A phase-inverter declaration writes what its reader needs to keep the
// model's next state: a step linear in input and state, and affine in the
// period, is fitted and interpolated exactly.
TEST (AmpCurveLibrary, APhaseInverterDeclarationGivesItsReaderTheModelsNextState)
{
    // The state heads for x / 2, so inputs from -4 to 4 aim within the state axis of -2 to 2. At
    // 48000 Hz, x = 1 from state 0 gives an output of 3 and a next state of 8000 / 48000, about
    // 0.167.
    const CurveCatalogue::PhaseInverter inverter {
        "TestInverter", { -4.0f, 4.0f, 9 }, { -2.0f, 2.0f, 5 },
        [] (double x, double s, double rate) {
            return CircuitModels::MemoryStep { 3.0 * x - s, s + (x - 2.0 * s) * 8000.0 / rate };
        } };
    juce::TemporaryFile temporary;
    const auto folder = temporary.getFile();
    ASSERT_TRUE (folder.createDirectory());
    std::string report;
    ASSERT_TRUE (CurveCatalogue::write (inverter, folder.getFullPathName().toStdString(), report));
    EXPECT_EQ (CurveCatalogue::fileNames (inverter), (std::vector<std::string> { "TestInverter.meta", "TestInverter.dat" }));
    const auto d = loadPca (folder, "TestInverter");
    // The first and the last rate class, and one in between.
    for (int r : { 0, 3, 7 })
    {
        const double rate = PcaFit::rates[(size_t) r];
        Tube2TableReaderPCA_VinVc reader;
        reader.setTableData (d);
        reader.setSampleRate ((float) rate);
        reader.calc();
        reader.resetBuffer();
        double state = 0.0;
        // Grid points are 1 apart on both axes, so -0.5 and 2.25 fall between them and test the
        // interpolation as well as the fit.
        for (double x : { 1.0, -0.5, 2.25, 0.0, -3.0 })
        {
            const auto expected = inverter.step (x, state, rate);
            double y = x;
            reader.process (y);
            EXPECT_NEAR (y, expected.output, 1.0e-5) << rate << " " << x;
            EXPECT_NEAR (reader.getState (0), expected.state, 1.0e-5) << rate << " " << x;
            // The model's next step starts from the reader's state, not from its own, so each step
            // is judged by itself and small errors don't add up over the sequence.
            state = reader.getState (0);
        }
    }
    folder.deleteRecursively();
}
