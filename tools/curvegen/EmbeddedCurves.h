#pragma once

#include "CurveCatalogue.h"

#include <filesystem>
#include <string>
#include <vector>

// The curve tables the program carries in its own data rather than reading
// from the library: one declaration each, written in the library's block
// format and compiled into the program (qorbit_embedded_curves).
namespace EmbeddedCurves
{
// The opto compressor's rectifier: the LED drive of two half-wave junction
// branches fed with a and b, a leakage below them, limited by the LED's
// supply (a saturating knee of order 4.5).
double optoDrive (double a, double b);

// The VCA compressor's transistor stage: an NPN transistor (Ebers-Moll, beta
// 300 forward and 12 reverse) whose base takes the input, its collector on
// 1 kOhm to 9 V and its emitter on 1 kOhm to ground. Table B is the
// collector (an inverting stage until the transistor saturates), table C the
// emitter (a follower).
struct TransistorNodes
{
    double collector, emitter;
};
TransistorNodes transistorStage (double input);

std::vector<CurveCatalogue::Declaration> declarations();

// The block of a declaration: header and samples, as in the library.
std::vector<unsigned char> blockOf (const CurveCatalogue::Declaration& declaration);

// Writes each block as "<name>Output.dat" into `folder` and the source that
// embeds them ("EmbeddedCurveData.cpp", assembled from the files, with the
// blocks' checksums so a compiler cache sees a changed block).
bool write (const std::filesystem::path& folder);
} // namespace EmbeddedCurves
