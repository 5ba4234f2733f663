/*
 * Pairs each tone stage with an analogue transfer function worked out independently of it, so that
 * a test can hold the coefficients a stage installs against the expected ones. A case from
 * stageCases() supplies a factory and a network; prepared() builds the stage and installs its
 * first set, and settingsOf() lists the knob positions to try. bilinear() turns the network into
 * the expected coefficients, while digitalAt() and roundingBound() give a set's response and how
 * far rounding may move it. All three rely on one layout, a1 .. aN followed by b0 .. bN, 2N + 1
 * values for order N.
 */
#pragma once

#include "modules/amps/draklow/DraklowStages.h"

#include "support/dsp/FilterFamilies.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The Draklow tone stages behind one interface, each with its networks'
// polynomials written out here from the circuits' tables (ascending powers
// of s), so that one table of cases checks them all.
namespace draklow_test
{
using filtertest::Poly;
using Complex = std::complex<double>;

// The denominator comes first, so the nested braces in the networks below list den and then num.
// Both are written with order + 1 entries, padded with zeros where a power is missing.
struct Analog
{
    Poly den, num;
};

// A x^i y^j summed, k[i][j] the factor of x^i y^j.
inline double quadratic (const double (&k)[3][3], double x, double y)
{
    double sum = 0.0;
    // Horner's scheme in both variables: each pass multiplies the sum by x and adds one row,
    // itself evaluated in y. A row left as {} is all zeros and adds nothing.
    for (int i = 2; i >= 0; --i)
        sum = sum * x + ((k[i][2] * y + k[i][1]) * y + k[i][0]);
    return sum;
}

// Taper of the mid frequency knob, as the circuits' tables give it: the
// cubic through four table points around the nearest one, in floats.
inline double midTaper (const std::array<float, 14>& points, double v)
{
    // v has to lie in 0..1, since nothing is clamped here and n indexes the table directly. The
    // arithmetic stays in float on purpose of matching: the tests compare the results for equality
    // at the table points.
    const float x = (float) (v * 9.0);
    // Rounds to the nearest point, halves to the even one, so t runs from -0.5 to 0.5. The curve
    // jumps where n changes: with lowPoints, x = 0.5 takes n = 0 and t = 0.5 and gives 0.365,
    // while just above it n = 1 and t = -0.5 give 0.276.
    const float i = std::nearbyint (x);
    const float t = x - i;
    const auto at = [&] (int k) { return points[(size_t) k]; };
    const int n = (int) i;
    const float c1 = 0.5f * (at (n + 2) - at (n));
    const float c3 = 1.5f * (at (n + 1) - at (n + 2)) + 0.5f * (at (n + 3) - at (n));
    const float c2 = at (n) - at (n + 1) + c1 - c3;
    // At t = 0 this is exactly at (n + 1), the table's value for the knob at n / 9.
    return (double) (((c3 * t + c2) * t + c1) * t + at (n + 1));
}

// Entries 1 to 10 are the taper at knob positions 0/9 to 9/9. The entries before and after them
// only serve as neighbours for the cubic at the ends: n = 9 reads up to index 12.
inline const std::array<float, 14> lowPoints { -1.5f,  0.0f,   0.565f, 0.75f, 0.841f, 0.896f, 0.931f,
                                               0.957f, 0.977f, 0.991f, 1.0f,  1.0f,   1.0f,   1.0f };
inline const std::array<float, 14> highPoints { -1.5f,  0.0f,   0.554f, 0.74f, 0.833f, 0.889f, 0.926f,
                                                0.952f, 0.972f, 0.988f, 1.0f,  1.0f,   1.0f,   1.0f };

namespace circuits
{
inline Analog contour1 (double c)
{
    // u vanishes at both ends of the knob, so the denominator is the same at 0 and 1 and only the
    // numerator tells them apart. The DC gain is the ratio of the constant terms: 1 at c = 0,
    // 3.194e19 / 1.622e19 = 1.969 at 0.5 and 2.511 at 1.
    const double u = c * (1.0 - c);
    return { { 5.508e18 + 4.284e19 * u, 1.8275301648e16 + 1.2826278864e17 * u,
               2.50864400818368e12 + 2.5402414830912e13 * u, 8.58859763411635e7 + 1.23624541372262e9 * u,
               249.463274438822 + 3.69575221390848e3 * u },
             { 5.508e18 + c * (9.74032e19 - 8.908e19 * c), 1.825769808e16 + c * (3.422998688e16 - 4.8553088e16 * c),
               2.45029240512e12 + c * (3.927470156352e13 - 3.7096125408e13 * c),
               7.80548418144e7 + c * (3.0765428325815e9 - 2.7836348113728e9 * c), 0.0 } };
}

inline Analog contour2 (double c)
{
    // The knob moves the numerator only, and linearly. The constant terms do not contain c, so the
    // DC gain is -1 at every setting.
    return { { -4.7e4, -1.739141e3, -17.07582194444, -2.19348401407156e-2, -1.49699582738016e-6,
               -1.94188047871266e-11, -6.04687571123328e-17 },
             { 4.7e4, 1.7389201e3 - 940.0 * c, 17.06764901997 + 4.701598 * c, 2.18546221903218e-2 - 1.52728083994e-2 * c,
               1.39427910308565e-6 + 5.5105202996448e-7 * c, 1.2865693002624e-11 - 3.867366051384e-12 * c, 0.0 } };
}

inline Analog contour3 (double c)
{
    // D0: the two pot legs in series with the rest.
    const double legs = (c * 50000.0 + 10000.0) * ((1.0 - c) * 50000.0);
    // At c = 0.5 legs is 35000 * 25000 = 8.75e8, which makes D0 2.679e9. The numerator has no
    // constant term, so DC is blocked. The stage's output gain of 9 is not part of this network;
    // StageCase carries it.
    return { { 1.804e9 + legs, 1.089703104e8 + c * (1.086182e8 - 1.3577275e8 * c),
               4.16622751232e5 + c * (4.60859056e5 - 5.7607382e5 * c), 59.07065472 + c * (69.44476 - 86.80595 * c) },
             { 0.0, 1.9538112e7 + c * (8.304351e7 - 7.323525e7 * c), 2.982595456e4 + c * (1.207859688e5 - 1.4171902e5 * c),
               13.4741376 + c * (56.616098 - 53.77295 * c) } };
}

// [x power][y power].
inline Analog lowHigh1 (double x, double y)
{
    // Only the row for x^0 is filled, so D0 depends on y alone: at y = 0.5 it is 3.86284e11 +
    // 4.35e11 - 2.5e11 = 5.71284e11.
    const double d0[3][3] { { 3.86284e11, 8.7e11, -1e12 }, {}, {} };
    const double d1[3][3] { { 2.69970362257e10, 1.1864030725e11, -1.1873155e11 },
                            { -2.26411698e10, -1.001405e11, 1.00085e11 },
                            { -1.41082e7, 1.15e7, 0.0 } };
    const double d2[3][3] { { 1.4645788835304e7, 7.502244288e7, -7.775692375e7 },
                            { 2.490672602e6, -2.2326755e7, 2.01157e7 },
                            { -2.640250162e6, 3.30055e5, 1.881e6 } };
    const double d3[3][3] { { 2.3276582604462e3, 1.06906547715e4, -1.2639672375e4 },
                            { 2.51712837156e3, -350.2983, -1.827375e3 },
                            { -2.51712837156e3, 350.2983, 1.827375e3 } };
    // The rows for x and x^2 are equal with opposite signs, as in d3 and n3, so x acts through x
    // (1 - x) and these terms are the same with the knob at either end.
    const double d4[3][3] { { 1.9882962e-3, 2.923965e-1, -2.923965e-1 },
                            { 2.22156e-3, 3.267e-1, -3.267e-1 },
                            { -2.22156e-3, -3.267e-1, 3.267e-1 } };
    const double n1[3][3] { { -3.402e9, -1.5e10, 1.5e10 }, { -2.268e10, -1e11, 1e11 }, {} };
    const double n2[3][3] { { -1.1333258e7, -6.79097e7, 6.5185e7 }, { -2.176e5, -3.42e7, 3.2e7 }, { 6.8e4, 1.22e7, -1e7 } };
    const double n3[3][3] { { -134.3034, -2.169981e4, 1.97505e4 },
                            { -67.32, -1.2078e4, 9.9e3 },
                            { 67.32, 1.2078e4, -9.9e3 } };
    // The numerator's zeros at both ends of its list mean no DC path and a response that falls off
    // at high frequencies.
    return { { quadratic (d0, x, y), quadratic (d1, x, y), quadratic (d2, x, y), quadratic (d3, x, y),
               quadratic (d4, x, y) },
             { 0.0, quadratic (n1, x, y), quadratic (n2, x, y), quadratic (n3, x, y), 0.0 } };
}

// The second and third low/high networks share their shape: a constant D0,
// N1 linear in the low position.
struct ThirdOrderLowHigh
{
    // Filled by aggregate initialisation in the networks below, so the order of these members is
    // the order of the braces there: D0, D1 to D3, N1, N2, N3.
    double d0;
    double d1[3][3], d2[3][3], d3[3][3];
    double n1[2]; // constant, times x
    double n2[3][3], n3[3][3];

    Analog at (double x, double y) const
    {
        return { { d0, quadratic (d1, x, y), quadratic (d2, x, y), quadratic (d3, x, y) },
                 { 0.0, n1[0] + n1[1] * x, quadratic (n2, x, y), quadratic (n3, x, y) } };
    }
};

inline Analog lowHigh2 (double x, double y)
{
    // Built on the first call and then shared, as the tables do not depend on the knobs. N1 runs
    // from -3427.2 at x = 0 to -34027.2 at x = 1.
    static const ThirdOrderLowHigh network {
        1.444e5,
        { { 4.8030693008e4, 13.42, -5.5 }, { -3.058658e4, -11.0, 0.0 }, { -5.5, 0.0, 0.0 } },
        { { 30.5869065856, -4.71856e-1, -4.3076 }, { 4.1183648, -6.71, 2.75 }, { -3.09782, 2.75, 0.0 } },
        { { 5.1884034048e-3, -2.1998592e-3, -2.2176e-3 }, { 4.9319424e-3, -4.4352e-3, 0.0 }, { -3.42496e-3, 3.08e-3, 0.0 } },
        { -3.4272e3, -3.06e4 },
        { { -25.249498624, -5.087456, 3.08e-1 }, { -7.86016e-1, -6.71, 2.75 }, { 3.08e-1, 2.75, 0.0 } },
        { { -7.709442048e-4, -6.6350592e-3, 2.2176e-3 }, { -4.967424e-4, -4.4352e-3, 0.0 }, { 3.4496e-4, 3.08e-3, 0.0 } },
    };
    return network.at (x, y);
}

inline Analog lowHigh3 (double x, double y)
{
    // Here the x and x^2 rows of d3 and n3 cancel at x = 1, so both cubic terms match their values
    // at x = 0; in lowHigh2 they do not.
    static const ThirdOrderLowHigh network {
        1.29e5,
        { { 1.209576573e4, 5.0, -2.5 }, { -1.0093e4, -5.0, 0.0 }, { -2.5, 0.0, 0.0 } },
        { { 3.76147487174, -1.1970815e-1, -4.925755e-1 }, { 4.158326e-1, -8.25e-1, 4.125e-1 }, { -4.67207e-1, 4.125e-1, 0.0 } },
        { { 3.045337776096e-4, -1.3719513192e-4, -1.2290124e-4 },
          { 2.4145968e-4, -2.1714e-4, 0.0 },
          { -2.4145968e-4, 2.1714e-4, 0.0 } },
        { -1.797444e3, -1.0098e4 },
        { { -3.0863427672, -6.8570865e-1, 7.3425e-2 }, { -9.75744e-2, -8.25e-1, 4.125e-1 }, { 4.62e-2, 4.125e-1, 0.0 } },
        { { -4.44374056896e-5, -3.8299761192e-4, 1.2290124e-4 },
          { -2.431968e-5, -2.1714e-4, 0.0 },
          { 2.431968e-5, 2.1714e-4, 0.0 } },
    };
    return network.at (x, y);
}

// The switches choose the resistances: low 6.8 kOhm (off 396.8 kOhm), high
// 22 kOhm (off 1.022 MOhm).
inline Analog lowHighBoost3 (bool lowOn, bool highOn)
{
    // Switching off raises the low resistance by 390 kOhm and the high one by 1 MOhm. The constant
    // terms contain neither, so the DC gain stays -4.592652e14 / 3.418122e14 = -1.3436 in all four
    // positions.
    const double rl = lowOn ? 6800.0 : 396800.0, rh = highOn ? 22000.0 : 1022000.0;
    return { { 3.418122e14, 9.875144432e10 + 7.5198684e5 * rh + 1.60651734e8 * rl,
               -1.04331352752e8 + 255.236696 * rh + 8.486950290304e5 * rl + 3.534338148e-1 * rh * rl,
               rl * (-24.51786789672 + 1.88498131756e-3 * rh) },
             { -4.592652e14, -3.75150695712e12 - 1.01038344e6 * rh - 2.15854644e8 * rl,
               -1.06294323168e8 - 8.214617136e3 * rh - 8.857378030464e5 * rl - 4.748802168e-1 * rh * rl,
               rl * (-24.97916594448 - 1.93043502696e-3 * rh) } };
}

inline Analog mid (double r, double g)
{
    // r is the sweep resistance in ohms and g the boost/cut knob. cut is zero at both ends of that
    // knob, so the terms built on it act only in between. The numerator has no constant term,
    // which blocks DC.
    const double cut = g * (1.0 - g);
    return { { 5.4e4, 1.036233088e3 + 7.938e-4 * r - 1.2 * g - g * g,
               1.0714308e-3 + r * (2.55506263936e-5 + 2.538e-12 * r) + 1.033987592e-1 * g - 1.03401034e-1 * g * g
                   - r * g * (2.068564e-5 + 4.7e-9 * g),
               r * (2.641884476e-11 + 4.8599555136e-14 * r) + 1.069156e-7 * cut
                   + r * g * (4.7528260824e-10 - 4.859848598e-10 * g),
               5.0250332e-20 * r * r + 5.0250332e-16 * r * cut },
             { 0.0, -1.034e3, -4.8598e-6 * r - 1.034e-1 * cut - 2.068e-5 * r * g,
               r * (1.069156e-11 - 4.8598e-14 * r) - r * g * (4.9667156e-10 - 4.8598e-10 * g), 0.0 } };
}

inline double midLowR (double v)
{
    // The resistance falls as the knob rises: 244000 at 0 and 24000 at 1. At v = 1/9 the taper is
    // 0.565, giving 24000 + 220000 * 0.435 = 119700.
    return 24000.0 + 220000.0 * (1.0 - midTaper (lowPoints, v));
}

inline double midHighR (double v, double fs)
{
    // The fixed part depends on the stage rate, with 68100 Hz itself already on the 4500 side. At
    // v = 1/9 and 44.1 kHz the sum is 4400 + 42000 * 0.446 = 23132.
    return (fs < 68100.0 ? 4400.0 : 4500.0) + 42000.0 * (1.0 - midTaper (highPoints, v));
}
} // namespace circuits

// One stage as the tests drive it.
class StageUnderTest
{
public:
    // Stages are owned through unique_ptr<StageUnderTest>, so the destructor has to be virtual for
    // the held stage to be destroyed.
    virtual ~StageUnderTest() = default;
    virtual DspBase& base() = 0;
    // The two controls (the second is unused by the contours).
    virtual void set (float first, float second) = 0;
    // After a change of controls and calc, the new set waits until this call, which stands for the
    // start of a block.
    virtual void fillCoeffs() = 0;
    virtual void process (double& x) = 0;
    // A stereo pair counts as one step of a coefficient ramp, the same as one mono sample.
    virtual void process (double& l, double& r) = 0;
    // a1 .. aN, b0 .. bN of the next sample, and of the end of the ramp.
    virtual std::vector<double> current() = 0;
    virtual std::vector<double> target() = 0;

    void setSampleRate (float fs) { base().setSampleRate (fs); }
    void calc() { base().calc(); }
};

// Forwards the interface to one concrete stage. The setter is a plain function pointer, so a
// lambda given for it must capture nothing.
template <class Stage>
class Held final : public StageUnderTest
{
public:
    using Setter = void (*) (Stage&, float, float);
    explicit Held (Setter s) : setter (s) {}

    DspBase& base() override { return stage; }
    void set (float first, float second) override { setter (stage, first, second); }
    void fillCoeffs() override { stage.fillCoeffs(); }
    void process (double& x) override { stage.process (x); }
    void process (double& l, double& r) override { stage.process (l, r); }
    std::vector<double> current() override { return stage.current(); }
    std::vector<double> target() override { return stage.target(); }

    // A probe around the stage rather than the stage itself, because current() and target() are
    // read from it.
    filtertest::Probe<Stage> stage;

private:
    Setter setter;
};

enum class Controls
{
    one,     // a single knob
    two,     // two knobs
    switches // two switches
};

// order fixes how a coefficient set is split: the first order values are the denominator, the
// remaining order + 1 the numerator.
struct StageCase
{
    std::string name;
    int order;
    Controls controls;
    // Each call makes a new stage, so no state passes from one setting or test to the next.
    std::function<std::unique_ptr<StageUnderTest>()> make;
    // The network at the controls (switches as 0 or 1) and the stage rate.
    std::function<Analog (double, double, double)> network;
    // Factor that process applies on top of the filter. It does not show in the coefficients, so a
    // level measured on samples has to be divided by it before it is compared with the network.
    double outputGain = 1.0;
};

// Stage cannot be deduced from a nested type and is named at the call. That fixes the pointer's
// type, which lets a lambda with an auto& parameter convert to it.
template <class Stage>
std::function<std::unique_ptr<StageUnderTest>()> held (typename Held<Stage>::Setter setter)
{
    return [setter] { return std::make_unique<Held<Stage>> (setter); };
}

template <class Stage>
std::function<std::unique_ptr<StageUnderTest>()> lowAndHigh()
{
    // The first control is the low knob and the second the high one, matching x and y of the
    // networks.
    return held<Stage> ([] (Stage& s, float low, float high) {
        s.setLow (low);
        s.setHigh (high);
    });
}

template <class Stage>
std::function<std::unique_ptr<StageUnderTest>()> frequencyAndLevel()
{
    return held<Stage> ([] (Stage& s, float frequency, float level) {
        s.setFreq (frequency);
        s.setMid (level);
    });
}

inline const std::vector<StageCase>& stageCases()
{
    // Built once, on the first call; references that stageCase hands out stay valid because the
    // table is never changed.
    static const std::vector<StageCase> cases {
        { "Contour1", 4, Controls::one, held<DraklowContour1> ([] (auto& s, float a, float) { s.setContour (a); }),
          [] (double a, double, double) { return circuits::contour1 (a); } },
        { "Contour2", 6, Controls::one, held<DraklowContour2> ([] (auto& s, float a, float) { s.setContour (a); }),
          [] (double a, double, double) { return circuits::contour2 (a); } },
        { "Contour3", 3, Controls::one, held<DraklowContour3> ([] (auto& s, float a, float) { s.setContour (a); }),
          [] (double a, double, double) { return circuits::contour3 (a); }, 9.0 },
        { "LowHigh1", 4, Controls::two,
          lowAndHigh<DraklowLowHigh1>(),
          [] (double a, double b, double) { return circuits::lowHigh1 (a, b); } },
        { "LowHigh2", 3, Controls::two,
          lowAndHigh<DraklowLowHigh2>(),
          [] (double a, double b, double) { return circuits::lowHigh2 (a, b); } },
        { "LowHigh3", 3, Controls::two,
          lowAndHigh<DraklowLowHigh3>(),
          [] (double a, double b, double) { return circuits::lowHigh3 (a, b); } },
        { "LowHighBoost3", 3, Controls::switches,
          held<DraklowLowHighBoost3> ([] (auto& s, float a, float b) {
              // The switches take floats like the knobs. The network beside them turns a value
              // into on or off by the strict test > 0.5.
              s.setLowBoost (a);
              s.setHighBoost (b);
          }),
          [] (double a, double b, double) { return circuits::lowHighBoost3 (a > 0.5, b > 0.5); } },
        { "MidLow", 4, Controls::two,
          frequencyAndLevel<DraklowMidLow>(),
          [] (double a, double b, double) { return circuits::mid (circuits::midLowR (a), b); } },
        { "MidHigh", 4, Controls::two,
          frequencyAndLevel<DraklowMidHigh>(),
          [] (double a, double b, double fs) { return circuits::mid (circuits::midHighR (a, fs), b); } },
    };
    return cases;
}

inline const StageCase& stageCase (const std::string& name)
{
    const auto& all = stageCases();
    // The name has to match an entry of the table exactly, capitals included.
    return *std::find_if (all.begin(), all.end(), [&] (const StageCase& c) { return c.name == name; });
}

// The settings of a case over a grid of knob positions (switches: off and on).
inline std::vector<std::pair<float, float>> settingsOf (const StageCase& c, const std::vector<float>& grid)
{
    std::vector<std::pair<float, float>> result;
    if (c.controls == Controls::switches)
    {
        // The grid is ignored for switches, which have just four settings. Five grid positions
        // give 5 settings for a single knob, whose second value is a fixed 0, and 25 for two
        // knobs.
        for (float a : { 0.0f, 1.0f })
            for (float b : { 0.0f, 1.0f })
                result.emplace_back (a, b);
        return result;
    }
    for (float a : grid)
    {
        if (c.controls == Controls::one)
            result.emplace_back (a, 0.0f);
        else
            for (float b : grid)
                result.emplace_back (a, b);
    }
    return result;
}

// The digital filter of a coefficient set (a1 .. aN, b0 .. bN) at hz, summed
// in extended precision: near DC the sums cancel to a small part of their
// terms.
inline Complex digitalAt (const std::vector<double>& set, int order, double hz, double fs)
{
    using Wide = std::complex<long double>;
    const long double w = -2.0L * (long double) M_PI * (long double) hz / (long double) fs;
    const Wide zInverse (std::cos (w), std::sin (w));
    // a_k lies at index k - 1 and b_k at order + k. For order 3 that puts a1 .. a3 at 0 to 2 and
    // b0 .. b3 at 3 to 6, so both sums start from the last of their part.
    Wide num = (long double) set[(size_t) (2 * order)], den = (long double) set[(size_t) (order - 1)];
    for (int k = order - 1; k >= 1; --k)
    {
        num = num * zInverse + (long double) set[(size_t) (order + k)];
        den = den * zInverse + (long double) set[(size_t) (k - 1)];
    }
    num = num * zInverse + (long double) set[(size_t) order];
    // a0 is not stored in the set; it is the 1 that the normalisation leaves.
    den = den * zInverse + 1.0L;
    const Wide h = num / den;
    return { (double) h.real(), (double) h.imag() };
}

// The bilinear transform s = 2 fs (1 - z^-1) / (1 + z^-1) of a network, in
// extended precision: each s^k term times (1 - z^-1)^k (1 + z^-1)^(N - k),
// normalised by the constant term of the denominator. a1 .. aN, b0 .. bN.
inline std::vector<long double> bilinear (const Analog& h, int order, double fs)
{
    const auto transformed = [&] (const Poly& p) {
        std::vector<long double> out ((size_t) order + 1, 0.0L);
        const long double c = 2.0L * (long double) fs;
        // Powers beyond the end of the list count as zero, so a polynomial may be shorter than
        // order + 1.
        for (int k = 0; k <= order && k < (int) p.size(); ++k)
        {
            std::vector<long double> factor { 1.0L };
            for (int i = 0; i < order; ++i)
            {
                // The first k factors are (1 - z^-1) and the rest (1 + z^-1). For order 2 and k =
                // 1 the product is 1, 0, -1.
                const long double sign = i < k ? -1.0L : 1.0L;
                std::vector<long double> next (factor.size() + 1, 0.0L);
                for (size_t j = 0; j < factor.size(); ++j)
                {
                    next[j] += factor[j];
                    next[j + 1] += sign * factor[j];
                }
                factor = next;
            }
            const long double scale = std::pow (c, (long double) k) * (long double) p[(size_t) k];
            for (int j = 0; j <= order; ++j)
                out[(size_t) j] += scale * factor[(size_t) j];
        }
        return out;
    };
    const auto den = transformed (h.den), num = transformed (h.num);
    std::vector<long double> set;
    // den[0] has to be nonzero. As an example, 1 / (1 + s) at order 1 and fs = 1 has c = 2: den
    // becomes 3, -1 and num 1, 1, so the set is -1/3, 1/3, 1/3.
    for (int k = 1; k <= order; ++k)
        set.push_back (den[(size_t) k] / den[0]);
    for (int k = 0; k <= order; ++k)
        set.push_back (num[(size_t) k] / den[0]);
    return set;
}

// How far rounding every coefficient of a set by up to `ulps` units in the
// last place can move its response at hz: near DC, where the sums of the
// direct form cancel, a set rounded to double carries less than 1e-9 of the
// response at high rates.
inline double roundingBound (const std::vector<double>& set, int order, double hz, double fs, double ulps)
{
    const Complex zInverse = std::polar (1.0, -2.0 * M_PI * hz / fs);
    Complex den = 1.0, power = 1.0;
    // The sums of magnitudes give the worst case, in which all the rounding errors add up. a0 is
    // exactly 1 and has no error, so sumA leaves it out.
    double sumA = 0.0, sumB = std::abs (set[(size_t) order]);
    for (int k = 1; k <= order; ++k)
    {
        power *= zInverse;
        den += set[(size_t) (k - 1)] * power;
        sumA += std::abs (set[(size_t) (k - 1)]);
        sumB += std::abs (set[(size_t) (order + k)]);
    }
    const double h = std::abs (digitalAt (set, order, hz, fs));
    // An error in the numerator moves the response by itself over den, one in the denominator by h
    // times itself over den. The bound therefore grows where |den| is small, as it is near DC when
    // a pole lies close to it.
    return ulps * std::ldexp (1.0, -53) * (sumB + h * sumA) / std::abs (den);
}

// A stage set to (a, b) at fs, its first set installed.
inline std::unique_ptr<StageUnderTest> prepared (const StageCase& c, float fs, float a, float b)
{
    auto s = c.make();
    // Rate and controls go in before calc, which derives the coefficients from them. As this is
    // the stage's first set, fillCoeffs installs it without a ramp and current() equals target().
    s->setSampleRate (fs);
    s->set (a, b);
    s->calc();
    s->fillCoeffs();
    return s;
}

inline double dB (Complex h)
{
    // The phase is dropped, and a response of exactly 0 gives minus infinity.
    return 20.0 * std::log10 (std::abs (h));
}
} // namespace draklow_test
