// Writes the neural kit's test models into a folder:
//   qorbit_neuralgen <folder>
#include "NeuralModels.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: qorbit_neuralgen <folder>\n";
        return 2;
    }
    const std::filesystem::path folder (argv[1]);
    // Makes missing parent folders too, and accepts a folder that already exists.
    std::filesystem::create_directories (folder);
    for (const auto& [name, text] : neuralgen::allFiles())
    {
        // Binary mode keeps line ends untranslated.
        std::ofstream file (folder / name, std::ios::binary);
        file << text;
        // A failed open leaves the stream in a failed state, so this one test covers opening as
        // well.
        if (! file)
        {
            std::cerr << "cannot write " << (folder / name).string() << "\n";
            return 1;
        }
    }
    return 0;
}
