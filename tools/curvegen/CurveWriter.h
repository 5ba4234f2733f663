#pragma once

#include "dsp/tables/CurveTableFormat.h"

#include <filesystem>
#include <string>
#include <vector>

// Encoders of the curve-table files.
namespace CurveWriter
{
using Bytes = std::vector<unsigned char>;

// One output of a rate-weighted principal-component table: 8 biases, 8 weights
// per component (component-major) and the component grids one after another.
struct PcaSet
{
    std::vector<float> bias, weights, grid;
};

// Header and samples of a one-dimensional or square table named `name`.
Bytes tube1Bytes (const std::string& name, float min, float max, int points, const std::vector<float>& samples);
Bytes tube2MetaBytes (const std::string& name, const CurveTableFormat::PcaHeader& h);
Bytes pca4MetaBytes (const std::string& name, const CurveTableFormat::PcaHeader& h);
Bytes floatBytes (const std::vector<float>& values);
// The ".dat" part of one output: bias, weights, grids.
Bytes dataBytes (const PcaSet& set);
void append (Bytes& to, const Bytes& more);

bool writeFile (const std::filesystem::path& file, const Bytes& bytes);

// "<stem>Output.dat"; points is the count (one axis) or its square root.
bool writeTube1 (const std::filesystem::path& folder, const std::string& stem, float min, float max, int points,
                 const std::vector<float>& samples);
// The same layout under a whole file name, which the header holds.
bool writeTube1File (const std::filesystem::path& folder, const std::string& fileName, float min, float max,
                     int points, const std::vector<float>& samples);
// "<stem>.meta" and "<stem>.dat".
bool writeTube2 (const std::filesystem::path& folder, const std::string& stem, const CurveTableFormat::PcaHeader& h,
                 const PcaSet& output1, const PcaSet& output2);
bool writePca4 (const std::filesystem::path& folder, const std::string& stem, const CurveTableFormat::PcaHeader& h,
                const PcaSet& output);
} // namespace CurveWriter
