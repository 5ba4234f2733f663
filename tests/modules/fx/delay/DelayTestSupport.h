#pragma once

// What the delays' tests share: their fixed stages against their analogue
// polynomials (the digital response a stage's coefficients give, and the
// analogue one at the point the bilinear transform maps there), and the
// signals that show their echoes.
#include "dsp/filters/DifferenceForm.h"
#include "modules/fx/delay/DelayParameters.h"
#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <type_traits>
#include <utility>
#include <vector>

namespace delay_test
{
using Complex = std::complex<double>;

template <class Stage, class = void>
struct HasRealisation : std::false_type
{
};

template <class Stage>
struct HasRealisation<Stage, std::void_t<typename Stage::Realisation>> : std::true_type
{
};

template <class Stage>
struct StageProbe : Stage
{
    // The digital set in use, as the direct form's a1..aN, then b0..bN (an
    // s-domain stage's difference form multiplied out).
    auto coefficients()
    {
        double x = 0.0;
        this->process (x);
        this->resetBuffer();
        if constexpr (HasRealisation<Stage>::value)
            return dsp::directFormOf<typename Stage::Realisation> (this->coeffs);
        else
            return this->coeffs;
    }
};

template <size_t M>
Complex polynomialAt (const double (&p)[M], Complex s)
{
    Complex sum = 0.0;
    for (size_t k = M; k-- > 0;)
        sum = sum * s + p[k];
    return sum;
}

// The analogue response at hz.
template <const auto& design>
Complex analogueAt (double hz)
{
    const Complex s (0.0, 2.0 * M_PI * hz);
    return polynomialAt (design.num, s) / polynomialAt (design.den, s);
}

// The response at hz of a digital set of order n: a1..an, then b0..bn.
template <class Coefficients>
Complex digitalAt (const Coefficients& c, int n, double fs, double hz)
{
    const Complex zInverse = std::polar (1.0, -2.0 * M_PI * hz / fs);
    Complex a = 1.0, b = 0.0, power = 1.0;
    for (int k = 0; k <= n; ++k)
    {
        if (k > 0)
            a += c[(size_t) k - 1] * power;
        b += c[(size_t) (n + k)] * power;
        power *= zInverse;
    }
    return b / a;
}

// The digital response from the stage's coefficients and the analogue one at
// the point the bilinear transform maps there, s = 2 fs (1 - 1/z) / (1 + 1/z).
template <class Stage, const auto& design>
std::pair<Complex, Complex> responses (double fs, double hz)
{
    StageProbe<Stage> stage;
    stage.setSampleRate ((float) fs);
    stage.calc();
    const auto c = stage.coefficients();
    const Complex zInverse = std::polar (1.0, -2.0 * M_PI * hz / fs);
    const Complex s = 2.0 * fs * (1.0 - zInverse) / (1.0 + zInverse);
    return { digitalAt (c, Stage::order, fs, hz), polynomialAt (design.num, s) / polynomialAt (design.den, s) };
}

template <class Stage, const auto& design>
void expectBilinearImage (const char* name)
{
    for (double fs : { 44100.0, 48000.0, 96000.0 })
        for (double hz : { 3.0, 100.0, 1000.0, 3000.0, 10000.0, 0.45 * fs })
        {
            const auto [digital, analogue] = responses<Stage, design> (fs, hz);
            EXPECT_LT (std::abs (digital - analogue) / std::abs (analogue), 1e-9) << name << " " << fs << " " << hz;
        }
}

inline double decibels (Complex h)
{
    return 20.0 * std::log10 (std::abs (h));
}

template <class Stage, const auto& design>
double gainDb (double fs, double hz)
{
    return decibels (responses<Stage, design> (fs, hz).first);
}
// The cookbook low-pass at a corner (its hz and q, held at 0.45 x the rate), at hz.
template <class Corner>
Complex cookbookLowPass (const Corner& corner, double fs, double hz)
{
    const double f0 = std::min ((double) corner.hz, 0.45 * fs);
    const double w0 = 2.0 * M_PI * f0 / fs, c = std::cos (w0), alpha = std::sin (w0) / (2.0 * (double) corner.q);
    const Complex z1 = std::polar (1.0, -2.0 * M_PI * hz / fs), z2 = z1 * z1;
    return (0.5 * (1.0 - c) * (1.0 + 2.0 * z1 + z2)) / ((1.0 + alpha) - 2.0 * c * z1 + (1.0 - alpha) * z2);
}

template <class Corner, size_t N>
Complex cookbookChain (const Corner (&corners)[N], double fs, double hz)
{
    Complex h = 1.0;
    for (const auto& corner : corners)
        h *= cookbookLowPass (corner, fs, hz);
    return h;
}

// The one-pole y = (1 - p) x + p y[n-1], p = exp (-2 pi f0 / fs), at hz: its
// low-pass output, or the input minus it.
inline Complex onePoleLowPass (double f0, double fs, double hz)
{
    const double p = std::exp (-2.0 * M_PI * f0 / fs);
    return (1.0 - p) / (1.0 - p * std::polar (1.0, -2.0 * M_PI * hz / fs));
}

inline Complex onePoleHighPass (double f0, double fs, double hz)
{
    return 1.0 - onePoleLowPass (f0, fs, hz);
}

// A feedback loop's gain over 20 Hz .. 20 kHz: where it peaks, having
// checked that it is below 1 outside `band` and above 1 inside `above`.
struct LoopPeak
{
    double gain = 0.0, hz = 0.0;
};

template <class Gain>
LoopPeak expectLoopAboveOne (Gain&& gain, std::pair<double, double> band, std::pair<double, double> above)
{
    LoopPeak top;
    for (double hz = 20.0; hz <= 20000.0; hz *= 1.002)
    {
        const double g = gain (hz);
        if (g > top.gain)
            top = { g, hz };
        if (hz < band.first || hz > band.second)
        {
            EXPECT_LT (g, 1.0) << hz;
        }
        if (hz > above.first && hz < above.second)
        {
            EXPECT_GT (g, 1.0) << hz;
        }
    }
    return top;
}

// A Hann-windowed burst of `cycles` periods at hz, then silence; cut at n.
inline std::vector<float> burst (int n, double hz, double fs, int cycles, double amplitude = 0.3)
{
    std::vector<float> x ((size_t) n, 0.0f);
    const int length = std::min (n, (int) std::lround (cycles * fs / hz));
    for (int i = 0; i < length; ++i)
    {
        const double window = 0.5 - 0.5 * std::cos (2.0 * M_PI * i / length);
        x[(size_t) i] = (float) (amplitude * window * std::sin (2.0 * M_PI * hz * i / fs));
    }
    return x;
}

// The first sample from `from` on that is not exactly 0, or -1.
inline int firstNonZero (const std::vector<float>& x, size_t from)
{
    for (size_t i = from; i < x.size(); ++i)
        if (x[i] != 0.0f)
            return (int) i;
    return -1;
}

inline double energy (const std::vector<float>& y, size_t from, size_t to)
{
    double e = 0.0;
    for (size_t i = from; i < std::min (to, y.size()); ++i)
        e += (double) y[i] * (double) y[i];
    return e;
}
// A delay's output at 48 kHz for a sine at hz that lasts 0.3 s, Feedback 0
// and the dry level 0: its one echo, half a second later.
template <class Model>
std::vector<float> echoOfSine (double hz, double amplitude)
{
    Model m;
    m.setParameter (DelayParameters::feedback, 0.0f);
    m.setParameter (DelayParameters::dryLevel, 0.0f);
    frame_test::prepare (m, 48000.0f, 256, 1);
    auto l = frame_test::sine (36000, hz, 48000.0, amplitude), r = l;
    std::fill (l.begin() + 14400, l.end(), 0.0f);
    frame_test::run (m, l, r, 256);
    return l;
}
} // namespace delay_test
