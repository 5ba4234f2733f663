#include "CurveCatalogue.h"
#include "Fixtures.h"

#include <cstdio>
#include <cstring>

// qorbit_curvegen library <folder>: writes the data library.
// qorbit_curvegen fixtures <folder>: writes the reader tests' small tables.
int main (int argc, char** argv)
{
    if (argc != 3 || (std::strcmp (argv[1], "library") != 0 && std::strcmp (argv[1], "fixtures") != 0))
    {
        std::fprintf (stderr, "usage: %s library|fixtures <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder (argv[2]);
    std::error_code error;
    std::filesystem::create_directories (folder, error);
    if (error)
    {
        std::fprintf (stderr, "cannot create %s: %s\n", argv[2], error.message().c_str());
        return 1;
    }

    if (std::strcmp (argv[1], "fixtures") == 0)
    {
        if (! Fixtures::write (folder))
        {
            std::fprintf (stderr, "cannot write the fixtures to %s\n", argv[2]);
            return 1;
        }
        return 0;
    }

    for (const auto& curve : CurveCatalogue::libraryCurves())
    {
        std::string report;
        if (! CurveCatalogue::write (curve, folder, report))
        {
            std::fprintf (stderr, "cannot write %s\n", CurveCatalogue::fileNames (curve).front().c_str());
            return 1;
        }
        std::printf ("%s\n", report.c_str());
    }
    return 0;
}
