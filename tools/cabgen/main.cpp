/*
 * Passes generatorMain two writers that take a folder and report success as a bool: the full
 * library, wrapped to time the write and print file count, bytes and seconds once it succeeds, and
 * the fixtures, passed directly.
 */
#include "CabinetDesigns.h"
#include "GeneratorMain.h"

#include <chrono>

// qorbit_cabgen library|fixtures <folder>: the cabinet library, or the tests'
// small library.
int main (int argc, char** argv)
{
    return generatorMain (
        argc, argv,
        [] (const std::filesystem::path& folder) {
            const auto start = std::chrono::steady_clock::now();
            std::uintmax_t bytes = 0;
            if (! CabinetDesigns::writeLibrary (folder, bytes))
                return false;
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            std::printf ("%zu files, %ju bytes in %.2f s\n", CabinetDesigns::catalogue().size(), bytes, took.count());
            return true;
        },
        CabinetDesigns::writeFixtures);
}
