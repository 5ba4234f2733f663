#pragma once

#include <memory>

// Closed-form tube curves tabulated into 65537 entries and read by linear
// interpolation. Amplifier cores take them as extra bases. Each curve is
// tabulated once for the whole process, on the thread that first constructs
// an owner of it (never the audio thread), and every owner reads that one
// immutable table.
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
// The Draklow power amps' curves: asymmetric, and odd.
double dk1 (double x);
double dk2 (double x);

// The one table that Tabulate() makes, built at the first call (a
// thread-safe static initialisation, on the thread that first constructs an
// owner) and kept until the process ends. Every computed table is made here:
// the closed-form curves below, and tables with a rule of their own (their
// grid, element type and reading; entries solved one from the other).
template <auto Tabulate>
const auto& tabulatedOnce()
{
    static const auto table = Tabulate();
    return table;
}

template <double (*Curve) (double), int Low, int StepsPerUnit>
std::unique_ptr<double[]> tabulate()
{
    return build ((double) Low, 1.0 / StepsPerUnit, Curve);
}

// The one table of a curve over its grid.
template <double (*Curve) (double), int Low, int StepsPerUnit>
const double* shared()
{
    return tabulatedOnce<tabulate<Curve, Low, StepsPerUnit>>().get();
}
} // namespace ComputedCurves

// A curve's table as a base of its owner. Tag keeps two bases apart when a
// core takes both; they still read the one table of the curve.
template <int Tag, double (*Curve) (double), int Low, int StepsPerUnit>
class ComputedCurveTable
{
public:
    virtual ~ComputedCurveTable() = default;

    // The curve's table, for tests: the same address in every owner.
    const double* tableData() const { return table; }

protected:
    ComputedCurveTable() : table (ComputedCurves::shared<Curve, Low, StepsPerUnit>()) {}
    double value (double x) const { return ComputedCurves::lookup (table, (double) Low, (double) StepsPerUnit, x); }

private:
    const double* table;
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

class DKPLUT1 : public ComputedCurveTable<7, ComputedCurves::dk1, -256, 128>
{
public:
    double doDKPLUT1 (double x) const { return value (x); }
};

class DKPLUT2 : public ComputedCurveTable<8, ComputedCurves::dk2, -256, 128>
{
public:
    double doDKPLUT2 (double x) const { return value (x); }
};
