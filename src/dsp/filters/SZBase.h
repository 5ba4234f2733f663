#pragma once

#include "dsp/core/ModuleBase.h"

// The bilinear transform (s -> c (1 - z^-1) / (1 + z^-1), c = 2 fs, no
// prewarping) that turns an analogue transfer function into a digital filter
// of the same order. Polynomials are given in ascending powers of s.
namespace SToZ
{
// Coefficient of z^-index in the transform of poly (order + 1 elements).
double s_to_z (const double* poly, int order, int index, double sampleRate);
// n!, in double.
double f (int n);

// The digital coefficients of den/num: a[0] = 1, a[1..order] normalised by
// the raw zero-order denominator coefficient, b[0..order] likewise.
void convert (const double* den, const double* num, int order, double sampleRate, double* a, double* b);
} // namespace SToZ

// Root of the per-sample s-domain filters.
class SZBase : public ModuleBase
{
public:
    // Announces a coefficient change before setCoeffs (used by the cross-fading filter).
    virtual void preCalc() = 0;
    // Converts the analogue polynomials with the current rate and installs them.
    virtual void setCoeffs (double* den, double* num) = 0;

    static double s_to_z (const double* poly, int order, int index, double sampleRate)
    {
        return SToZ::s_to_z (poly, order, index, sampleRate);
    }
    static double f (int n) { return SToZ::f (n); }
};

// Root of the block s-domain filters.
class FxSZBase : public FxModuleBase
{
public:
    virtual void setCoeffs (double* den, double* num) = 0;

    static double s_to_z (const double* poly, int order, int index, double sampleRate)
    {
        return SToZ::s_to_z (poly, order, index, sampleRate);
    }
    static double f (int n) { return SToZ::f (n); }
};
