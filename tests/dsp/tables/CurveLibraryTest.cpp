/*
 * Compares the tables of the built curve library with the models they were generated from, then
 * installs the library and compares the installed files with the built ones. For the first part,
 * expectLibraryIn() visits each declaration of the catalogue, loads its table through the matching
 * reader and probes it at grid points. The second part points the user's data folder at a
 * temporary one before it installs, so that the install and the lookup of the library folder both
 * end up there.
 */
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube1TableReader.h"
#include "dsp/tables/Tube2TableReaderPCA.h"
#include "dsp/tables/DataLibrary.h"

#include "CurveCatalogue.h"
#include "PcaFit.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{
using namespace CurveCatalogue;

// Every table of the catalogue loads from `folder` and reads back as its model.
void expectLibraryIn (const juce::File& folder)
{
    const auto curves = libraryCurves();
    // With an empty catalogue the loop would pass without having checked anything.
    ASSERT_FALSE (curves.empty());
    for (const auto& declaration : curves)
    {
        SCOPED_TRACE (fileNames (declaration).front());
        // The lambda is compiled once for each kind of declaration, which lets the branches use
        // members that only some kinds have. An ASSERT that fails inside it leaves the lambda
        // alone, and the loop goes on to the next table.
        std::visit (
            [&] (const auto& d) {
                using T = std::decay_t<decltype (d)>;
                if constexpr (std::is_same_v<T, Curve1> || std::is_same_v<T, CurveFile1>)
                {
                    Tube1TableData data;
                    if constexpr (std::is_same_v<T, CurveFile1>)
                        ASSERT_TRUE (data.loadFile (folder, d.fileName));
                    else
                        ASSERT_TRUE (data.load (folder, d.stem));
                    ASSERT_EQ (data.count, d.input.points);
                    Tube1TableReader reader;
                    reader.setTableData (data);
                    // Between samples the reader interpolates; at samples it is exact.
                    for (int i : { 0, d.input.points / 3, d.input.points / 2, d.input.points - 1 })
                    {
                        // Both ends and two points inside are probed: for 9 points, the indices 0,
                        // 3, 4 and 8. process() overwrites x, so the model gets its input from the
                        // axis again, and the tolerance scales with the output: 0.001 at an output
                        // of 99.
                        double x = d.input.at (i);
                        reader.process (x);
                        EXPECT_NEAR (x, d.curve (d.input.at (i)), 1e-5 * (1.0 + std::abs (x))) << i;
                    }
                }
                else if constexpr (std::is_same_v<T, Square>)
                {
                    Tube1TableData data;
                    ASSERT_TRUE (data.load (folder, d.stem));
                    // The table is a flattened square with the same number of points on both
                    // sides: 64 a side make 4096 samples.
                    EXPECT_EQ (data.count, d.input.points * d.input.points);
                }
                else
                {
                    // Grid points at every rate, against the model.
                    const int rows = d.input.points, cols = d.state.points;
                    // Both run over all the rates and are compared once at the end, so the error
                    // is relative to the largest model output: with a peak of 100, a limit of 0.01
                    // allows an error of 1.
                    double worst = 0.0, peak = 0.0;
                    auto check = [&] (auto& reader, auto lookup) {
                        for (int r = 0; r < 8; ++r)
                        {
                            reader.setSampleRate ((float) PcaFit::rates[(size_t) r]);
                            reader.setOversampling (0);
                            reader.calc();
                            // Ties the table's rate class to the rate given to the model; with
                            // another class the two sides of the comparison would belong to
                            // different rates.
                            ASSERT_EQ (reader.getRateIndex(), r);
                            // Strides of 7 and 5 keep the work down: rows 0, 7, 14 and so on, with
                            // columns 0, 5, 10.
                            for (int i = 0; i < rows; i += 7)
                                for (int j = 0; j < cols; j += 5)
                                {
                                    const double x = d.input.at (i), s = d.state.at (j);
                                    const auto [got, expected] = lookup (x, s, PcaFit::rates[(size_t) r]);
                                    worst = std::max (worst, std::abs (got - expected));
                                    peak = std::max (peak, std::abs (expected));
                                }
                        }
                    };
                    if constexpr (std::is_same_v<T, Memory2> || std::is_same_v<T, PhaseInverter>)
                    {
                        Tube2TableDataPCA data;
                        ASSERT_TRUE (data.load (folder, d.stem));
                        // This reader serves phase inverters here too, since only output 1 is
                        // compared and the way the next state is formed plays no part.
                        Tube2TableReaderPCA reader;
                        reader.setTableData (data);
                        check (reader, [&] (double x, double s, double rate) {
                            // The state is passed in explicitly, so each point is looked up on its
                            // own and their order doesn't matter.
                            double out = x, state = s;
                            reader.processTube (out, state);
                            return std::pair { out, d.step (x, s, rate).output };
                        });
                        // Two components hold these stages closely.
                        EXPECT_LT (worst, 0.01 * peak);
                    }
                    else
                    {
                        Diode2TableDataPCA4 data;
                        ASSERT_TRUE (data.load (folder, d.stem));
                        Diode2TableReaderPCA4 reader;
                        reader.setTableData (data);
                        check (reader, [&] (double x, double s, double rate) {
                            double out = x, state = s;
                            reader.processDiode (out, state);
                            // The step of this kind returns the output itself, not a structure
                            // with an output and a state.
                            return std::pair { out, d.step (x, s, rate) };
                        });
                        EXPECT_LT (worst, 0.06 * peak);
                    }
                }
            },
            declaration);
    }
}
} // namespace

TEST (CurveLibrary, EveryGeneratedTableLoadsAndMatchesItsModel)
{
    expectLibraryIn (juce::File (QORBIT_CURVE_LIBRARY));
}

TEST (CurveLibrary, InstallPutsItWhereThePluginLooks)
{
    juce::TemporaryFile home;
    const auto dataHome = home.getFile();
    ASSERT_TRUE (dataHome.createDirectory());
    // Has to come before the install and stay until the end of the test, so that the folder
    // lookups below see the temporary data folder too.
    ScopedEnvironment environment ("XDG_DATA_HOME", dataHome.getFullPathName());

    ASSERT_EQ (installComponent (QORBIT_CMAKE_COMMAND, QORBIT_BINARY_DIR, "CurveLibrary"), 0);

    const auto folder = DataLibrary::libraryFolder ("LookUpTables");
    EXPECT_EQ (folder, dataHome.getChildFile ("Tolvex/Libraries/LookUpTables"));
    EXPECT_EQ (folder, CurveTableFiles::defaultFolder());
    // The installed files are the built library's (its stamp aside), byte for
    // byte: the test above checks those against their models.
    const juce::File built (QORBIT_CURVE_LIBRARY);
    const auto builtFiles = built.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false);
    ASSERT_FALSE (builtFiles.isEmpty());
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles),
               builtFiles.size());
    // With the counts equal, finding each built file in the folder also shows that nothing else
    // was installed there.
    for (const auto& file : builtFiles)
    {
        juce::MemoryBlock installed, original;
        ASSERT_TRUE (folder.getChildFile (file.getFileName()).loadFileAsData (installed)) << file.getFileName();
        ASSERT_TRUE (file.loadFileAsData (original));
        EXPECT_TRUE (installed == original) << file.getFileName();
    }
    dataHome.deleteRecursively();
}
