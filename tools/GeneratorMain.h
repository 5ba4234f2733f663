#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

// The command line of a data-library generator:
//   <tool> library <folder>   writes the library
//   <tool> fixtures <folder>  writes the tests' small files
// The folder is created first; the exit status is 0 on success, 1 when
// something could not be written, 2 for a wrong command line.
inline int generatorMain (int argc, char** argv, const std::function<bool (const std::filesystem::path&)>& library,
                          const std::function<bool (const std::filesystem::path&)>& fixtures)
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
    const bool isLibrary = std::strcmp (argv[1], "library") == 0;
    if (! (isLibrary ? library : fixtures) (folder))
    {
        std::fprintf (stderr, "cannot write the %s to %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
