#pragma once

#include "CurveCatalogue.h"

#include <string>
#include <vector>

// The Columbra power amp's two curves, calibrated so that its global
// feedback loop, linearised at the steepest slopes the curves reach, keeps a
// gain margin at every host rate from 8 kHz and every oversampling power.
namespace ColumbraCurves
{
// The loop at one host rate and power.
struct Loop
{
    double hostRate;
    int power;
    double rate;           // where the loop runs
    double criticalGain;   // in-band loop gain at which it would oscillate
    double gain;           // in-band loop gain at the curves' steepest slopes
    double frequency;      // where it would oscillate
};

// Open-loop response of the loop's linear stages (the curves' slopes left
// out) at `hertz`, at a host rate and oversampling power.
struct Response
{
    double re, im;
};
Response openLoop (double hostRate, int power, double hertz);

// The loop at every host rate and power, for slopes multiplying to k.
std::vector<Loop> loops (double k);

// The gain margin kept at the worst rate: in-band loop gain at most this
// share of the critical one.
inline constexpr double margin = 0.5;

struct Calibration
{
    CurveCatalogue::Curve1 inverter, power;
    // The steepest slope of the inverter and of the two power stages' sum.
    double inverterSlope, powerSlope;
    std::vector<Loop> loops;
};
const Calibration& calibration();
// The calibration's figures, one line per host rate and power.
std::vector<std::string> notes();
} // namespace ColumbraCurves
