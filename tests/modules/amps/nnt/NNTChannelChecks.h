#pragma once

#include "dsp/tables/CurveTableFiles.h"
#include "support/dsp/FilterResponse.h"
#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <utility>
#include <vector>

// What the tests of every NNT design share: a preamp's response on settled
// tones, and the checks of a power amp (the Bias knob's operating point,
// exact zeros for a zero input, the host sample as its sub-samples walked
// one by one).
namespace nnt_channel_checks
{
// The digital response of the exponential one-pole low-pass at hz.
inline std::complex<double> onePole (double corner, double hz, double fs)
{
    const double p = std::exp (-2.0 * M_PI * corner / fs);
    return (1.0 - p) / (1.0 - p * std::polar (1.0, -2.0 * M_PI * hz / fs));
}

// A chain's response to a tone at hz, settled for `settle` sub-samples and
// measured over `window` (whole periods at the frequencies used); at 1 V the
// tables' single-precision steps stay far below the signal.
template <class Chain>
std::complex<double> settledResponse (Chain& chain, double hz, double fs, int settle, int window)
{
    std::complex<double> in = 0.0, out = 0.0;
    chain.resetBuffer();
    for (int i = 0; i < settle + window; ++i)
    {
        const double phase = 2.0 * M_PI * hz * (double) i / fs;
        double x = std::sin (phase);
        const double sent = x;
        chain.processDsp (x);
        if (i >= settle)
        {
            in += sent * std::polar (1.0, -phase);
            out += x * std::polar (1.0, -phase);
        }
    }
    return out / in;
}

// A power amp's curves, knobs, rate and power, and its coefficients
// recomputed.
template <class Amp>
void preparePowerAmp (Amp& amp, const Tube1TableData& seventh, const Tube1TableData& inverter,
                      const Tube1TableData& power, float fs, int oversampling, float presence, float resonance,
                      float bias, float sag)
{
    amp.setCurves (seventh, inverter, power);
    amp.setPresence (presence);
    amp.setResonance (resonance);
    amp.setBias (bias);
    amp.setSag (sag);
    amp.setSampleRate (fs);
    amp.setNumOfOversampling (oversampling);
    amp.forceCalcParams();
}

// Curves, rate, power, Presence, Resonance, Bias and Sag set, and the
// coefficients recomputed.
template <class Amp>
using Prepare = std::function<void (Amp&, float fs, int power, float presence, float resonance, float bias, float sag)>;

template <class Amp>
void expectOperatingPoints()
{
    Amp amp;
    for (const auto& [bias, point] : { std::pair { 0.0f, -46.97f }, std::pair { 0.5f, -40.97f }, std::pair { 1.0f, -34.97f } })
    {
        amp.setBias (bias);
        EXPECT_FLOAT_EQ (amp.operatingPoint(), point) << bias;
    }
}

// A zero input reaches both push-pull halves as the same point: zero out,
// whatever the bias and sag.
template <class Amp>
void expectZerosForZeros (const Prepare<Amp>& prepare)
{
    for (const auto& [bias, sag] : { std::pair { 0.0f, 1.0f }, std::pair { 1.0f, 0.4f }, std::pair { 0.5f, 0.0f } })
        for (int power : { 0, 3 })
        {
            Amp amp;
            prepare (amp, 44100.0f, power, 0.3f, 0.8f, bias, sag);
            std::vector<float> l (2048, 0.0f), r (2048, 0.0f);
            amp.process (l.data(), r.data(), (int) l.size());
            EXPECT_EQ (frame_test::peak (l), 0.0f);
            EXPECT_EQ (frame_test::peak (r), 0.0f);
        }
}

// A host sample is 2^p chain passes, the first carrying 2^p times the
// input; the output is 0.045 times the first pass's result in single
// precision; the feedback moves on the passes of zeros too.
template <class Amp>
void expectSubSamplesWalkedOneByOne (const Prepare<Amp>& prepare)
{
    for (int power : { 0, 1, 3 })
    {
        SCOPED_TRACE (power);
        Amp played, walked;
        prepare (played, 48000.0f, power, 0.2f, 0.9f, 0.3f, 0.7f);
        prepare (walked, 48000.0f, power, 0.2f, 0.9f, 0.3f, 0.7f);
        walked.fillCoeffs();
        const auto input = frame_test::noise (600, 11, 30.0f);
        for (float in : input)
        {
            float out = in;
            played.process (&out, 1);
            double first = (double) in * (double) (1 << power);
            walked.processDsp (first);
            const double feedbackAfterFirst = walked.feedbackValue (0);
            for (int k = 1; k < (1 << power); ++k)
            {
                double zero = 0.0;
                walked.processZeroDsp (zero);
            }
            ASSERT_EQ (out, (float) first * 0.045f);
            ASSERT_EQ (played.feedbackValue (0), walked.feedbackValue (0));
            if (power == 3 && in != 0.0f)
            {
                ASSERT_NE (walked.feedbackValue (0), feedbackAfterFirst);
            }
        }
    }
}
} // namespace nnt_channel_checks

// A stage's set [a1..aN, b0..bN] against its s-polynomials through the
// exact bilinear relation (K = 2 fs).
namespace nnt_channel_checks
{
// The numerator and denominator of the set at hz, summed in extended
// precision (near z = 1 the terms cancel).
inline std::pair<std::complex<double>, std::complex<double>> partsAt (const std::vector<double>& set, double hz,
                                                                       double fs)
{
    using Wide = std::complex<long double>;
    const int order = (int) (set.size() - 1) / 2;
    const long double w = -2.0L * (long double) M_PI * (long double) hz / (long double) fs;
    const Wide zInverse (std::cos (w), std::sin (w));
    Wide num = 0.0L, den = 0.0L, power = 1.0L;
    for (int k = 0; k <= order; ++k)
    {
        num += (long double) set[(size_t) (order + k)] * power;
        den += (k == 0 ? 1.0L : (long double) set[(size_t) (k - 1)]) * power;
        power *= zInverse;
    }
    const Wide h = num / den;
    return { { (double) h.real(), (double) h.imag() }, { (double) den.real(), (double) den.imag() } };
}

// To 1e-9 of the response, or to what rounding the coefficients to double
// can move it by where that is larger: near z = 1 (low frequencies at high
// rates) the denominator almost vanishes and an ulp weighs more.
inline void expectBilinearImage (const std::vector<double>& set, double fs, const std::vector<double>& den,
                                 const std::vector<double>& num)
{
    const int order = (int) (set.size() - 1) / 2;
    ASSERT_EQ (den.size(), (size_t) order + 1);
    double sumA = 1.0, sumB = 0.0;
    for (int k = 0; k < order; ++k)
        sumA += std::abs (set[(size_t) k]);
    for (int k = 0; k <= order; ++k)
        sumB += std::abs (set[(size_t) (order + k)]);
    for (double hz : { 20.0, 200.0, 1000.0, 5000.0, 15000.0 })
    {
        const std::complex<double> expected = filter_response::bilinearImage (den, num, hz, fs);
        const auto [h, d] = partsAt (set, hz, fs);
        const double rounding = 16.0 * std::ldexp (1.0, -53) * (sumB + std::abs (h) * sumA) / std::abs (d);
        EXPECT_LE (std::abs (h - expected), std::max (1e-9 * std::abs (expected), rounding)) << fs << " Hz, at " << hz;
    }
}
} // namespace nnt_channel_checks
