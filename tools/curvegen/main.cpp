/*
 * Hands generatorMain two callbacks, one for the data library and one for the fixtures, each
 * taking the target folder and returning whether it succeeded. The library callback writes the
 * catalogue family by family and prints the reports as it goes.
 */
#include "CurveCatalogue.h"
#include "Fixtures.h"
#include "GeneratorMain.h"

// qorbit_curvegen library <folder>: writes the data library.
// qorbit_curvegen fixtures <folder>: writes the reader tests' small tables.
int main (int argc, char** argv)
{
    return generatorMain (
        argc, argv,
        [] (const std::filesystem::path& folder) {
            for (const auto& family : CurveCatalogue::libraryFamilies())
            {
                for (const auto& curve : family.curves)
                {
                    std::string report;
                    // The first failure ends the run; curves written before it stay in the folder.
                    // The message names just the first of the curve's files.
                    if (! CurveCatalogue::write (curve, folder, report))
                    {
                        std::fprintf (stderr, "cannot write %s\n", CurveCatalogue::fileNames (curve).front().c_str());
                        return false;
                    }
                    std::printf ("%s\n", report.c_str());
                }
                for (const auto& note : family.notes)
                    std::printf ("%s\n", note.c_str());
            }
            // Reached only when every curve has been written.
            for (const auto& line : CurveCatalogue::loopReports())
                std::printf ("%s\n", line.c_str());
            return true;
        },
        [] (const std::filesystem::path& folder) { return Fixtures::write (folder); });
}
