/*
 * Compresses eight sample sets, one per rate, into a mean per rate plus a few shared grids with a
 * weight per rate, by principal component analysis. fit centres the data, finds the main
 * directions from the 8 x 8 matrix of products between rates, and fits the weights one component
 * at a time. value rebuilds a sample from the set, and pinToZero depends on its exact order of
 * float additions. Weights lie at 8 * component + rate and grid values at component * cells + cell
 * throughout.
 */
#include "PcaFit.h"

#include <algorithm>
#include <cmath>

namespace PcaFit
{
namespace
{
using Matrix = std::array<std::array<double, 8>, 8>;

// Eigenvectors (columns of vectors) and eigenvalues of a symmetric matrix, by
// cyclic Jacobi rotations.
void eigen (Matrix a, Matrix& vectors, std::array<double, 8>& values)
{
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            vectors[i][j] = i == j ? 1.0 : 0.0;
    for (int sweep = 0; sweep < 100; ++sweep)
    {
        // Once the squares above the diagonal have all but vanished, the diagonal holds the
        // eigenvalues. The limit is absolute, so the sweep count bounds the loop when rounding
        // keeps large data above it.
        double off = 0.0;
        for (int p = 0; p < 8; ++p)
            for (int q = p + 1; q < 8; ++q)
                off += a[p][q] * a[p][q];
        if (off < 1.0e-30)
            break;
        for (int p = 0; p < 8; ++p)
            for (int q = p + 1; q < 8; ++q)
            {
                // Nothing to rotate, and theta would divide by zero.
                if (a[p][q] == 0.0)
                    continue;
                // t is the smaller root of t^2 + 2 theta t - 1 = 0, which keeps the rotation
                // within 45 degrees. For {{2, 1}, {1, 2}} theta is 0, t is 1 and c = s = 0.7071,
                // leaving 1 and 3 on the diagonal.
                const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
                const double t = (theta >= 0 ? 1.0 : -1.0) / (std::abs (theta) + std::sqrt (theta * theta + 1.0));
                const double c = 1.0 / std::sqrt (t * t + 1.0), s = t * c;
                // Columns first, then rows, with the same rotation, so the matrix keeps its
                // symmetry and eigenvalues. The old pair is read into locals because both entries
                // are overwritten.
                for (int k = 0; k < 8; ++k)
                {
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (int k = 0; k < 8; ++k)
                {
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                // Columns only: accumulating the rotations makes column i the eigenvector that
                // belongs to values[i].
                for (int k = 0; k < 8; ++k)
                {
                    const double vkp = vectors[k][p], vkq = vectors[k][q];
                    vectors[k][p] = c * vkp - s * vkq;
                    vectors[k][q] = s * vkp + c * vkq;
                }
            }
    }
    // The eigenvalues come out unsorted; fit orders them.
    for (int i = 0; i < 8; ++i)
        values[(size_t) i] = a[i][i];
}
} // namespace

float value (const CurveWriter::PcaSet& set, int components, int rate, std::size_t cell, std::size_t cells)
{
    // Components are summed in ascending order and the bias is added last; pinToZero relies on
    // this.
    float sum = 0.0f;
    for (int c = 0; c < components; ++c)
        sum += set.weights[(size_t) (8 * c + rate)] * set.grid[(size_t) c * cells + cell];
    return sum + set.bias[(size_t) rate];
}

void pinToZero (CurveWriter::PcaSet& set, int components, std::size_t cell, std::size_t cells)
{
    for (int r = 0; r < 8; ++r)
    {
        float sum = 0.0f;
        for (int c = 0; c < components; ++c)
            sum += set.weights[(size_t) (8 * c + r)] * set.grid[(size_t) c * cells + cell];
        // sum was built in the same float order as in value, so adding its negative gives exactly
        // 0. The other cells at this rate shift with the bias, and a maxError computed before no
        // longer describes the set.
        set.bias[(size_t) r] = -sum;
    }
}

Result fit (const std::array<std::vector<double>, 8>& perRate, int components)
{
    // Needs at least one cell, the same number for each rate, and at most 8 components, since
    // order has 8 entries.
    const std::size_t cells = perRate[0].size();
    std::array<std::vector<double>, 8> centred;
    Result result;
    result.set.bias.resize (8);
    for (int r = 0; r < 8; ++r)
    {
        double mean = 0.0;
        for (double v : perRate[(size_t) r])
            mean += v;
        mean /= (double) cells;
        result.set.bias[(size_t) r] = (float) mean;
        centred[(size_t) r] = perRate[(size_t) r];
        for (auto& v : centred[(size_t) r])
            v -= mean;
    }

    Matrix gram {};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            for (std::size_t k = 0; k < cells; ++k)
                gram[i][j] += centred[(size_t) i][k] * centred[(size_t) j][k];
    Matrix vectors;
    std::array<double, 8> values;
    eigen (gram, vectors, values);
    std::array<int, 8> order { 0, 1, 2, 3, 4, 5, 6, 7 };
    std::sort (order.begin(), order.end(), [&] (int x, int y) { return values[(size_t) x] > values[(size_t) y]; });

    // Zero-filled so that components skipped or not reached add nothing in value while the set
    // keeps its full size.
    result.set.weights.assign (8 * (size_t) components, 0.0f);
    result.set.grid.assign ((size_t) components * cells, 0.0f);
    // What the components fitted so far leave, per rate: each weight is fitted
    // to it, so a grid that is not orthogonal to the ones before it (rounding
    // noise of a vanishing direction) cannot count a direction twice.
    auto residual = centred;
    for (int c = 0; c < components; ++c)
    {
        // Largest eigenvalue first. If it is 0, because no rate varies over the cells, the test
        // below becomes 0 > 0 and fails, and the bias alone carries the fit.
        const int e = order[(size_t) c];
        // Rank-deficient data (an output that does not depend on the rate):
        // the remaining directions are rounding noise.
        if (! (values[(size_t) e] > 1.0e-20 * values[(size_t) order[0]]))
            break;
        // The grid is the sum of the centred rates, weighted by the eight entries of eigenvector
        // e.
        std::vector<double> grid (cells, 0.0);
        for (int r = 0; r < 8; ++r)
            for (std::size_t k = 0; k < cells; ++k)
                grid[k] += vectors[r][e] * centred[(size_t) r][k];
        // Scale each grid to a peak of 1; the weights carry the size.
        double peak = 0.0;
        for (double v : grid)
            peak = std::max (peak, std::abs (v));
        // Avoids dividing by zero; the component stays all zero.
        if (peak == 0.0)
            continue;
        for (std::size_t k = 0; k < cells; ++k)
            result.set.grid[(size_t) c * cells + k] = (float) (grid[k] / peak);
        for (int r = 0; r < 8; ++r)
        {
            // Least-squares weight of this (orthogonal) direction at rate r.
            double dot = 0.0, norm = 0.0;
            for (std::size_t k = 0; k < cells; ++k)
            {
                // Read back as stored, in float, so that the weight suits the rounded grid. With g
                // = {1, -0.5} and a residual of {4, -2}, dot is 5, norm 1.25 and the weight 4.
                const double g = result.set.grid[(size_t) c * cells + k];
                dot += g * residual[(size_t) r][k];
                norm += g * g;
            }
            const float w = (float) (dot / norm);
            result.set.weights[(size_t) (8 * c + r)] = w;
            // Subtracts the rounded weight, not the exact quotient, so the next component can take
            // up some of the rounding error.
            for (std::size_t k = 0; k < cells; ++k)
                residual[(size_t) r][k] -= (double) w * (double) result.set.grid[(size_t) c * cells + k];
        }
    }

    // Measured through value, so float rounding counts as well as the directions left out.
    for (int r = 0; r < 8; ++r)
        for (std::size_t k = 0; k < cells; ++k)
            result.maxError = std::max (result.maxError, std::abs ((double) value (result.set, components, r, k, cells)
                                                                   - perRate[(size_t) r][k]));
    return result;
}
} // namespace PcaFit
