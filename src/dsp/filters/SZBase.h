#pragma once

#include "dsp/core/ModuleBase.h"

// The bilinear transform (s -> c (1 - z^-1) / (1 + z^-1), c = 2 fs, no
// prewarping) that turns an analogue transfer function into a digital filter
// of the same order (run by DifferenceForm.h). Polynomials are given in
// ascending powers of s.
namespace SToZ
{
// Coefficient of z^-index in the transform of poly (order + 1 elements).
double s_to_z (const double* poly, int order, int index, double sampleRate);
// n!, in double.
double f (int n);

// Coefficient of d^power, d = 1 - z^-1, in the transform of poly: poly
// multiplied by (1 + z^-1)^order and written in powers of d. A poly without a
// constant term gives exactly 0 for power 0 (no DC).
double toDifference (const double* poly, int order, int power, double sampleRate);

// alpha[0..order] and beta[0..order] of den/num in powers of d, normalised by
// the z^0 coefficient of the denominator (so the alphas sum to 1).
void toDifferences (const double* den, const double* num, int order, double sampleRate, double* alpha, double* beta);

// Coefficient of e^power, e = z - 1, in the transform of poly: poly
// multiplied by (z + 1)^order and written in powers of e. Again exactly 0 for
// power 0 when poly has no constant term.
double toForwardDifference (const double* poly, int order, int power, double sampleRate);

// alpha[0..order] and beta[0..order] of den/num in powers of e, normalised so
// that alpha[order] = 1 (the same normalisation).
void toForwardDifferences (const double* den, const double* num, int order, double sampleRate, double* alpha,
                           double* beta);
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
