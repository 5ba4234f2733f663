#pragma once

#include <memory>

// Closed-form tube curves tabulated once into 65537 entries and read by
// linear interpolation. Amplifier cores take them as extra bases.
namespace ComputedCurves
{
constexpr int entries = 65537;

// Entry i holds curve(x0 + i h), x accumulated by adding h.
std::unique_ptr<double[]> build (double x0, double h, double (*curve) (double));

inline double lookup (const double* table, double x0, double perStep, double x)
{
    const double u = (x - x0) * perStep;
    if (! (u >= 0.0))
        return table[0];
    if (u >= (double) (entries - 1))
        return table[entries - 1];
    const int i = (int) u;
    const double f = u - (double) i;
    return (1.0 - f) * table[i] + f * table[i + 1];
}

double qb1 (double x);
double qb2 (double x);
double qb3 (double x);
double qs2 (double x);
double tanhCurve (double x);
} // namespace ComputedCurves

// The owned table of one curve; Tag keeps two tables of the same curve apart
// when a core takes both as bases.
template <int Tag, double (*Curve) (double), int Low, int StepsPerUnit>
class ComputedCurveTable
{
public:
    virtual ~ComputedCurveTable() = default;

protected:
    ComputedCurveTable() : table (ComputedCurves::build ((double) Low, 1.0 / StepsPerUnit, Curve)) {}
    double value (double x) const { return ComputedCurves::lookup (table.get(), (double) Low, (double) StepsPerUnit, x); }

private:
    std::unique_ptr<double[]> table;
};

class QBLUT1 : public ComputedCurveTable<1, ComputedCurves::qb1, -256, 128>
{
public:
    double doQBLUT1 (double x) const { return value (x); }
};

class QBLUT2 : public ComputedCurveTable<2, ComputedCurves::qb2, -256, 128>
{
public:
    double doQBLUT2 (double x) const { return value (x); }
};

class QBLUT3 : public ComputedCurveTable<3, ComputedCurves::qb3, -256, 128>
{
public:
    double doQBLUT3 (double x) const { return value (x); }
};

// The same curve as QBLUT3.
class QSLUT1 : public ComputedCurveTable<4, ComputedCurves::qb3, -256, 128>
{
public:
    double doQSLUT1 (double x) const { return value (x); }
};

class QSLUT2 : public ComputedCurveTable<5, ComputedCurves::qs2, -256, 128>
{
public:
    double doQSLUT2 (double x) const { return value (x); }
};

class TanhLUT : public ComputedCurveTable<6, ComputedCurves::tanhCurve, -32, 1024>
{
public:
    double doTanhLUT (double x) const { return value (x); }
};
