#pragma once

#include "support/dsp/FilterFamilies.h"
#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <complex>
#include <functional>
#include <vector>

// What the pedal families' tests share: the generated curve library, the
// digital coefficients an s-domain stage must install, and sample-exact runs.
namespace pedal_test
{
using namespace frame_test;

inline const juce::File library (QORBIT_CURVE_LIBRARY);

// The bilinear transform s = 2 fs (1 - z^-1) / (1 + z^-1) of den/num
// (ascending powers of s, order + 1 each), expanded here term by term and
// normalised by the denominator's constant in z: {a1..aN, b0..bN}, the order
// the direct-form filters keep.
inline std::vector<double> bilinear (const std::vector<double>& den, const std::vector<double>& num, double fs)
{
    const int order = (int) den.size() - 1;
    const auto expand = [order, fs] (const std::vector<double>& p) {
        std::vector<double> z ((size_t) order + 1, 0.0);
        for (int k = 0; k <= order; ++k)
        {
            // p_k (2 fs)^k (1 - x)^k (1 + x)^(order - k), x = z^-1.
            std::vector<double> term { p[(size_t) k] * std::pow (2.0 * fs, k) };
            for (int m = 0; m < order; ++m)
            {
                const double sign = m < k ? -1.0 : 1.0;
                std::vector<double> next (term.size() + 1, 0.0);
                for (size_t i = 0; i < term.size(); ++i)
                {
                    next[i] += term[i];
                    next[i + 1] += sign * term[i];
                }
                term = next;
            }
            for (int i = 0; i <= order; ++i)
                z[(size_t) i] += term[(size_t) i];
        }
        return z;
    };
    const auto a = expand (den), b = expand (num);
    std::vector<double> result;
    for (int i = 1; i <= order; ++i)
        result.push_back (a[(size_t) i] / a[0]);
    for (int i = 0; i <= order; ++i)
        result.push_back (b[(size_t) i] / a[0]);
    return result;
}

// The set a stage installs, once its hand-over has reached it.
template <class Stage>
std::vector<double> installed (filtertest::Probe<Stage>& stage)
{
    if constexpr (std::is_base_of_v<FxModuleBase, Stage>)
    {
        float x = 0.0f;
        stage.process (&x, 1);
    }
    else
    {
        double x = 0.0;
        stage.process (x);
    }
    return stage.target();
}

// The coefficient ramp of a stage inside a module or a chain, named through a class
// derived from the stage: the stage itself is no probe, so no cast to one.
template <class Stage>
struct RampOf : Stage
{
    static auto member() { return &RampOf::ramp; }
};

// The ramp's sets as the direct form's a1..aN, b0..bN (a difference form's
// set multiplied out).
template <class Ramp, class Stage>
struct RampView
{
    const Ramp& ramp;
    std::vector<double> current() const { return directForm (ramp.current); }
    std::vector<double> target() const { return directForm (ramp.target); }

private:
    static std::vector<double> directForm (const typename Ramp::Values& set)
    {
        if constexpr (requires { typename Stage::Realisation; })
        {
            const auto d = dsp::directFormOf<typename Stage::Realisation> (set);
            return { d.begin(), d.end() };
        }
        else
            return { set.begin(), set.end() };
    }
};

template <class Stage>
auto rampView (const Stage& stage)
{
    const auto& ramp = stage.*RampOf<Stage>::member();
    return RampView<std::decay_t<decltype (ramp)>, Stage> { ramp };
}

// The coefficients of a one-pole inside the module (g = tan (pi f / fs)),
// named the same way.
template <class OnePole>
struct OnePoleGainOf : OnePole
{
    static auto member() { return &OnePoleGainOf::g; }
};
template <class OnePole>
double onePoleGain (const OnePole& filter)
{
    return filter.*OnePoleGainOf<OnePole>::member();
}

// The set a stage installs at a rate, from its coefficients reset.
template <class Stage>
std::vector<double> installedAt (filtertest::Probe<Stage>& stage, double fs)
{
    stage.setSampleRate ((float) fs);
    stage.resetCoeffs();
    stage.calc();
    return installed (stage);
}

// A stage's analogue polynomials, ascending powers of s, denominator first.
struct Polynomials
{
    std::vector<double> den, num;
};

inline std::complex<double> evaluate (const std::vector<double>& p, std::complex<double> s)
{
    std::complex<double> sum = 0.0;
    for (size_t k = p.size(); k-- > 0;)
        sum = sum * s + p[k];
    return sum;
}

// What a stage's static design (knob, den, num) of order 3 gives.
inline Polynomials designOf (void (*design) (float, double*, double*), float knob)
{
    double den[4], num[4];
    design (knob, den, num);
    return { { den, den + 4 }, { num, num + 4 } };
}

// The response at hz of a digital set {a1..aN, b0..bN} at fs.
inline std::complex<double> setResponse (const std::vector<double>& c, int order, double hz, double fs)
{
    const std::complex<double> zInverse = std::polar (1.0, -2.0 * M_PI * hz / fs);
    std::complex<double> a = 1.0, b = c[(size_t) order], power = 1.0;
    for (int k = 1; k <= order; ++k)
    {
        power *= zInverse;
        a += c[(size_t) k - 1] * power;
        b += c[(size_t) (order + k)] * power;
    }
    return b / a;
}

// The response at hz of the digital filter the polynomials become at fs.
inline std::complex<double> digitalResponse (const Polynomials& p, double hz, double fs)
{
    return setResponse (bilinear (p.den, p.num, fs), (int) p.den.size() - 1, hz, fs);
}

// Each coefficient within `relative` of the expected set's largest magnitude
// of its kind (denominator or numerator).
inline void expectCoefficients (const std::vector<double>& got, const std::vector<double>& expected, int order,
                                double relative = 1e-9)
{
    ASSERT_EQ (got.size(), expected.size());
    const auto scale = [&] (size_t from, size_t to) {
        double m = 0.0;
        for (size_t i = from; i < to; ++i)
            m = std::max (m, std::abs (expected[i]));
        return std::max (m, 1e-300);
    };
    const double aScale = scale (0, (size_t) order), bScale = scale ((size_t) order, expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR (got[i], expected[i], relative * (i < (size_t) order ? aScale : bScale)) << "coefficient " << i;
}

// The hz component of x[from..] as a complex amplitude against sin.
inline std::complex<double> componentAt (const std::vector<float>& x, size_t from, double hz, double fs)
{
    double c = 0.0, s = 0.0;
    for (size_t i = from; i < x.size(); ++i)
    {
        const double w = 2.0 * M_PI * hz * (double) i / fs;
        c += (double) x[i] * std::cos (w);
        s += (double) x[i] * std::sin (w);
    }
    const double n = (double) (x.size() - from);
    return { 2.0 * s / n, 2.0 * c / n };
}

// An oversampled clipper on a curve against its loop written sub-sample by
// sub-sample (makeLoop (fs, power)), at 44.1 and 96 kHz, every power, one
// channel and two, in blocks of 100: the same samples, to the bit. setUp
// (clipper), if given, sets its knobs before it is built.
template <class Clipper, class Curve, class MakeLoop>
void expectClipperEqualsItsLoop (const Curve& curve, MakeLoop makeLoop, double sineAmplitude, float noiseAmplitude,
                                 const std::function<void (Clipper&)>& setUp = nullptr)
{
    for (float fs : { 44100.0f, 96000.0f })
        for (int power : { 0, 1, 2, 3 })
        {
            SCOPED_TRACE (std::to_string (fs) + " x" + std::to_string (1 << power));
            Clipper mono, stereo;
            for (auto* c : { &mono, &stereo })
            {
                c->useCurve (curve);
                if (setUp)
                    setUp (*c);
                c->setSampleRate (fs);
                c->resetCoeffs();
                c->rebuildAt (power);
            }
            auto reference = makeLoop (fs, power), left = makeLoop (fs, power), right = makeLoop (fs, power);
            auto x = sine (3000, 330.0, (double) fs, sineAmplitude);
            auto l = x, r = noise (3000, 9, noiseAmplitude);
            const auto input = x, inputRight = r;
            for (int start = 0; start < 3000; start += 100)
            {
                mono.process (x.data() + start, 100);
                stereo.process (l.data() + start, r.data() + start, 100);
            }
            for (size_t i = 0; i < x.size(); ++i)
            {
                ASSERT_EQ (x[i], (float) reference.step (input[i])) << i;
                ASSERT_EQ (l[i], (float) left.step (input[i])) << i;
                ASSERT_EQ (r[i], (float) right.step (inputRight[i])) << i;
            }
        }
}

// One sample at a time until the state is reached; the samples it took.
inline int samplesUntilState (ModuleFrame& module, int state, int limit = 1 << 20)
{
    int n = 0;
    while (module.getProcessState() != state && n < limit)
    {
        float l = 0.1f, r = 0.1f;
        module.processBlock (&l, &r, 1);
        ++n;
    }
    return n;
}

// The response at hz of the modules' one-pole low-pass at fs:
// y = (1 - q) x + q y[n-1], q = exp (-2 pi f / fs).
inline std::complex<double> onePoleResponse (double corner, double hz, double fs)
{
    const double q = std::exp (-2.0 * M_PI * corner / fs);
    return (1.0 - q) / (1.0 - q * std::polar (1.0, -2.0 * M_PI * hz / fs));
}

// Blocks of 64 samples of noise (seed + block, the same on both sides)
// through the module, the service timer's work after each unless `serve`
// is false; the left side played.
inline std::vector<float> noiseBlocksPlayed (ModuleFrame& m, int blocks, unsigned seed, bool serve = true)
{
    std::vector<float> out;
    for (int b = 0; b < blocks; ++b)
    {
        auto l = noise (64, seed + (unsigned) b, 0.3f), r = l;
        m.processBlock (l.data(), r.data(), 64);
        if (serve)
            m.serviceRequests();
        out.insert (out.end(), l.begin(), l.end());
    }
    return out;
}
} // namespace pedal_test
