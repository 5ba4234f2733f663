#pragma once

#include "CurveWriter.h"

#include <array>
#include <vector>

// Fits one output sampled at the eight rates (44.1 .. 384 kHz) with a bias
// per rate and a few grids weighted per rate.
namespace PcaFit
{
constexpr std::array<double, 8> rates { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 352800.0, 384000.0 };

struct Result
{
    CurveWriter::PcaSet set;
    double maxError = 0.0; // largest difference from the samples, at any rate
};

// perRate[r] holds the output at every grid cell for rate r.
Result fit (const std::array<std::vector<double>, 8>& perRate, int components);

// Sets each rate's bias so that the fitted value at `cell` is exactly 0 as the
// readers sum it (a curve through the origin stays silent after silence).
void pinToZero (CurveWriter::PcaSet& set, int components, std::size_t cell, std::size_t cells);

// The fitted value at a cell, computed as the readers do.
float value (const CurveWriter::PcaSet& set, int components, int rate, std::size_t cell, std::size_t cells);
} // namespace PcaFit
