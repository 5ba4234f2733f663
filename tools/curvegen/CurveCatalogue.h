#pragma once

#include "CircuitModels.h"

#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// The curves of the data library. Adding a curve is one declaration in its
// family in libraryFamilies(): a stem (or a whole file name), its axes and
// the model that computes it.
namespace CurveCatalogue
{
struct Axis
{
    float min, max;
    int points;
    double at (int i) const { return (double) min + (double) i * ((double) max - (double) min) / (points - 1); }
};

// "<stem>Output.dat": one curve.
struct Curve1
{
    std::string stem;
    Axis input;
    std::function<double (double)> curve;
};

// "<stem>Output.dat": a square surface, both axes `input`, the second fastest.
struct Square
{
    std::string stem;
    Axis input;
    std::function<double (double, double)> surface;
};

// "<stem>.meta"/".dat": a stage with memory and two outputs (the stage output
// and the next state), fitted across the eight rates.
struct Memory2
{
    std::string stem;
    Axis input, state;
    std::function<CircuitModels::MemoryStep (double input, double state, double rate)> step;
};

// "<stem>.meta"/".dat" tagged "PCA4": one output that is also the next state.
struct Memory4
{
    std::string stem;
    Axis input, state;
    std::function<double (double input, double state, double rate)> step;
};

// "<stem>.meta"/".dat" for a phase-inverter reader, whose state is its input
// minus output 2: the step gives the stage output and the next state, and
// the file's second output holds input minus that state.
struct PhaseInverter
{
    std::string stem;
    Axis input, state;
    std::function<CircuitModels::MemoryStep (double input, double state, double rate)> step;
};

// "<fileName>": one curve under a whole name of its own, without the
// "Output" ending ("BD2OPAMP.dat"), which its header holds as its name.
struct CurveFile1
{
    std::string fileName;
    Axis input;
    std::function<double (double)> curve;
};

using Declaration = std::variant<Curve1, Square, Memory2, Memory4, PhaseInverter, CurveFile1>;

// The curves of one family of modules, which its test fixtures hold.
struct Family
{
    std::string name;
    std::vector<Declaration> curves;
    // What the generator reports of the family beyond its files (a
    // calibration's figures).
    std::vector<std::string> notes = {};
};

// Built once per process. Some steps keep what they solved last (shared by
// copies): one thread at a time calls them.
std::vector<Family> libraryFamilies();
// The linearised gain of every global feedback loop the curves close, per
// rate class (stable with margin below 1).
std::vector<std::string> loopReports();
// Every family's curves, in family order.
std::vector<Declaration> libraryCurves();

// The files a declaration writes (one, or a ".meta" and ".dat" pair).
std::vector<std::string> fileNames (const Declaration& declaration);

// Writes the declaration's files into `folder`; `report` gets a line on it.
bool write (const Declaration& declaration, const std::filesystem::path& folder, std::string& report);
} // namespace CurveCatalogue
