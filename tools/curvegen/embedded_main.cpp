/*
 * Creates the folder given as the only argument and has the embedded curves written there, exiting
 * with 2 for wrong usage and 1 for a failure.
 */
#include "EmbeddedCurves.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

// qorbit_embedcurves <folder>: writes the embedded curve blocks and their source.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories (argv[1], error);
    // A folder that already exists leaves error clear, although create_directories then returns
    // false.
    if (error || ! EmbeddedCurves::write (argv[1]))
    {
        std::fprintf (stderr, "cannot write the embedded curves to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
