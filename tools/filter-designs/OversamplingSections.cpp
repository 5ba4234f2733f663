// Factors the oversampling low-passes (14th-order elliptic direct forms, the
// reference transfer functions in tests/support/dsp/DirectFormOversampling.h)
// into seven second-order sections each and writes them as C++ source.
//
// The roots of numerator and denominator are found in quad precision
// (Aberth-Ehrlich iteration, then Newton steps on the undeflated polynomial),
// so the sections carry the same transfer function to double precision.
// Each pole pair goes with its nearest zero pair, the pairs nearest the unit
// circle first; sections run from the pole pair furthest from the unit circle
// to the nearest. The zeros lie on the unit circle: each section's numerator
// is 1 + c1 z^-1 + z^-2, and the filter's gain is one factor of its own (in
// floating point, where the gain sits does not change the rounding).
//
// Usage: qorbit_oversampling_sections [output.cpp]   (standard output without a path)

#include "support/dsp/DirectFormOversampling.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
using Quad = __float128;

struct Cx
{
    Quad re = 0, im = 0;
};

Cx operator+ (Cx a, Cx b) { return { a.re + b.re, a.im + b.im }; }
Cx operator- (Cx a, Cx b) { return { a.re - b.re, a.im - b.im }; }
Cx operator* (Cx a, Cx b) { return { a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re }; }
Quad norm (Cx a) { return a.re * a.re + a.im * a.im; }
Cx operator/ (Cx a, Cx b)
{
    const Quad d = norm (b);
    return { (a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d };
}

// p[0] z^n + p[1] z^(n-1) + ... + p[n] and its derivative at z.
void evaluate (const std::vector<Quad>& p, Cx z, Cx& value, Cx& slope)
{
    value = { p[0], 0 };
    slope = {};
    for (size_t k = 1; k < p.size(); ++k)
    {
        slope = slope * z + value;
        value = value * z + Cx { p[k], 0 };
    }
}

std::vector<Cx> roots (const std::vector<Quad>& p)
{
    const int n = (int) p.size() - 1;
    std::vector<Cx> z ((size_t) n);
    for (int k = 0; k < n; ++k)
    {
        const double angle = 2.0 * M_PI * (k + 0.25) / n + 0.4;
        z[(size_t) k] = { (Quad) (0.9 * std::cos (angle)), (Quad) (0.9 * std::sin (angle)) };
    }
    for (int iteration = 0; iteration < 500; ++iteration)
    {
        Quad largestStep = 0;
        for (int k = 0; k < n; ++k)
        {
            Cx value, slope;
            evaluate (p, z[(size_t) k], value, slope);
            if (norm (value) == 0)
                continue;
            const Cx ratio = value / slope;
            Cx repulsion {};
            for (int j = 0; j < n; ++j)
                if (j != k)
                    repulsion = repulsion + Cx { 1, 0 } / (z[(size_t) k] - z[(size_t) j]);
            const Cx step = ratio / (Cx { 1, 0 } - ratio * repulsion);
            z[(size_t) k] = z[(size_t) k] - step;
            largestStep = std::max (largestStep, norm (step));
        }
        if (largestStep < (Quad) 1e-60)
            break;
    }
    // Conjugate pairs exactly conjugate: the imaginary parts' sign picks the
    // representative, the pairs are rebuilt from it.
    std::vector<Cx> upper;
    for (const auto& r : z)
        if (r.im > 0)
            upper.push_back (r);
    if ((int) upper.size() * 2 != n)
    {
        std::fprintf (stderr, "the polynomial has real roots: not a pair-only design\n");
        std::exit (1);
    }
    return upper;
}

struct Quadratic
{
    Quad c1, c2; // 1 + c1 z^-1 + c2 z^-2 for the pair r, conj (r)
};

Quadratic quadraticOf (Cx r)
{
    return { -2 * r.re, norm (r) };
}

struct Section
{
    double c1, a1, a2;
};

struct Design
{
    Quad gain;
    std::vector<Section> sections;
};

Design sectionsFor (int power)
{
    const auto& c = DirectFormOversampling::coefficients (power);
    std::vector<Quad> numerator (15), denominator (15);
    for (int k = 0; k < 15; ++k)
    {
        numerator[(size_t) k] = c.b[k <= 7 ? k : 14 - k];
        denominator[(size_t) k] = c.a[k];
    }
    // z^14 times the filter's polynomials in z^-1: the same coefficient order.
    auto zeros = roots (numerator);
    auto poles = roots (denominator);

    // Pole pairs nearest the unit circle choose their zero pair first.
    std::sort (poles.begin(), poles.end(), [] (Cx a, Cx b) { return norm (a) > norm (b); });
    std::vector<Cx> pairedZeros;
    for (const auto& p : poles)
    {
        auto nearest = std::min_element (zeros.begin(), zeros.end(),
                                         [&] (Cx a, Cx b) { return norm (a - p) < norm (b - p); });
        pairedZeros.push_back (*nearest);
        zeros.erase (nearest);
    }

    // Run order: furthest from the unit circle first. The zeros lie on the
    // unit circle, so every numerator is 1 + c1 z^-1 + z^-2.
    Design design { numerator[0], {} };
    for (int i = (int) poles.size() - 1; i >= 0; --i)
    {
        const auto a = quadraticOf (poles[(size_t) i]);
        const auto b = quadraticOf (pairedZeros[(size_t) i]);
        if (std::abs ((double) (b.c2 - 1)) > 1e-25)
        {
            std::fprintf (stderr, "a zero pair off the unit circle: the sections need a full numerator\n");
            std::exit (1);
        }
        design.sections.push_back ({ (double) b.c1, (double) a.c1, (double) a.c2 });
    }
    return design;
}
} // namespace

int main (int argc, char** argv)
{
    FILE* file = argc > 1 ? std::fopen (argv[1], "w") : stdout;
    if (file == nullptr)
    {
        std::fprintf (stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf (file, "// Written by tools/filter-designs/OversamplingSections.cpp: do not edit.\n"
                        "// Regenerate with: cmake --build build --target regenerate_oversampling_sections\n\n"
                        "#include \"dsp/oversampling/OversamplingBase2.h\"\n\n"
                        "namespace Oversampling\n{\n"
                        "// Factors 2, 4 and 8: the gain, then c1, a1, a2 a section, in run order.\n"
                        "const Coefficients designedSets[3] = {\n");
    for (int power = 1; power <= 3; ++power)
    {
        const auto design = sectionsFor (power);
        std::fprintf (file, "    { %.17g,\n      {\n", (double) design.gain);
        for (const auto& s : design.sections)
            std::fprintf (file, "          { %.17g, %.17g, %.17g },\n", s.c1, s.a1, s.a2);
        std::fprintf (file, "      } },\n");
    }
    std::fprintf (file, "};\n} // namespace Oversampling\n");
    if (file != stdout)
        std::fclose (file);
    return 0;
}
