/*
 * Sets up the two-dimensional curve readers and finds the state a silent stage settles to.
 * setTableData stores the grid and the pointers, and calc then picks the rate index and the
 * surface summed for it. Until calc has run, lookups combine the components at the last rate index
 * instead.
 */
#include "dsp/tables/Tube2TableReaderPCA.h"

#include "dsp/tables/CurveTableFormat.h"

#include <cmath>

void Curve2TableReaderBase::setMeta (float minimum1, float maximum1, int rowCount, float minimum2, float maximum2,
                                     int colCount)
{
    rows = rowCount;
    cols = colCount;
    cells = rows * cols;
    // Stored negated so that a lookup is one addition and one multiplication: for -4 to 4 over 401
    // rows the scale is 50, and x = 0 lands on (0 + 4) * 50 = row 200. The range is a divisor and
    // must not be empty.
    negMin1 = (double) -minimum1;
    scale1 = (double) ((float) (rows - 1) / (maximum1 - minimum1));
    negMin2 = (double) -minimum2;
    scale2 = (double) ((float) (cols - 1) / (maximum2 - minimum2));
}

void Curve2TableReaderBase::calc()
{
    const float rate = CurveLookup::effectiveRate (sampleRate, oversampling);
    if (rate == effectiveRate)
        return;
    rateIndex = CurveLookup::rateIndex ((double) rate);
    effectiveRate = rate;
}

void Tube2TableReaderPCA::setTable (const float* grid1, const float* weights1, const float* bias1,
                                    const float* grid2, const float* weights2, const float* bias2)
{
    output1 = { grid1, weights1, bias1, CurveTableFormat::tube2Components };
    output2 = { grid2, weights2, bias2, CurveTableFormat::tube2Components };
    // Cleared so that lookups use the pointers just given, not a surface of earlier data.
    source = nullptr;
    pairs = nullptr;
}

void Tube2TableReaderPCA::setTableData (const Tube2TableDataPCA& d)
{
    setMeta (d.min1, d.max1, d.rows, d.min2, d.max2, d.cols);
    setTable (d.grid1.data(), d.weights1.data(), d.bias1.data(), d.grid2.data(), d.weights2.data(), d.bias2.data());
    // Set last, because setTable clears it.
    source = &d;
}

void Tube2TableReaderPCA::calc()
{
    Curve2TableReaderBase::calc();
    // Fetched even when the base found the rate unchanged, since setTable may have cleared pairs.
    pairs = source != nullptr ? source->surfacePairs (rateIndex) : nullptr;
}

void Diode2TableReaderPCA4::setTable (const float* grid, const float* weights, const float* bias)
{
    output = { grid, weights, bias, CurveTableFormat::pca4Components };
    source = nullptr;
    surface = nullptr;
}

void Diode2TableReaderPCA4::setTableData (const Diode2TableDataPCA4& d)
{
    setMeta (d.min1, d.max1, d.rows, d.min2, d.max2, d.cols);
    setTable (d.grid.data(), d.weights.data(), d.bias.data());
    source = &d;
}

void Diode2TableReaderPCA4::calc()
{
    // Goes first, as the surface is chosen by the rate index it sets.
    Curve2TableReaderBase::calc();
    surface = source != nullptr ? source->surface (rateIndex) : nullptr;
}

double Tube2TableReaderPCA::restState() const
{
    if (rows == 0 || cols == 0)
        return 0.0;
    // The state's step at zero input; the secant method on it, then a few
    // plain steps onto the table's own fixed point.
    const auto next = [this] (double s)
    {
        // Works on local copies, so the channel states stay untouched.
        double out = 0.0, state = s;
        lookUp (axis1 (0.0), axis2 (s), out, state);
        return state;
    };
    // g is how far one step moves the state, zero at rest. If next (s) were 0.5 s + 1, the points
    // 0 and 1 would give g = 1 and 0.5, and the first secant step lands on 2, which maps onto
    // itself.
    double s0 = 0.0, g0 = next (s0) - s0;
    double s1 = s0 + g0, g1 = next (s1) - s1;
    // Equal residuals would divide by zero in the secant step, so they end the search, as does the
    // limit of 64 rounds.
    for (int i = 0; i < 64 && g1 != 0.0 && g1 != g0; ++i)
    {
        const double s2 = s1 - g1 * (s1 - s0) / (g1 - g0);
        s0 = s1;
        g0 = g1;
        s1 = s2;
        g1 = next (s1) - s1;
        if (std::abs (s1 - s0) < 1e-12)
            break;
    }
    for (int i = 0; i < 4; ++i)
        s1 = next (s1);
    // A search that ran off to infinity or NaN must not be put into the stage's memory.
    return std::isfinite (s1) ? s1 : 0.0;
}
