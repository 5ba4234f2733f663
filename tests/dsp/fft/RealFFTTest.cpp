#include "dsp/fft/RealFFT.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;

template <typename T>
std::vector<T> randomSignal (int n, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> dist (-1.0, 1.0);
    std::vector<T> x ((size_t) n);
    for (auto& v : x)
        v = (T) dist (rng);
    return x;
}

// The plain DFT with e^(-j 2 pi k n / N), written out in the stored layout:
// real parts of bins 0 .. N/2, then the negated imaginary parts of bins 1 .. N/2 - 1.
// Summed in long double so that the reference is well below double rounding.
template <typename T>
std::vector<double> naiveSpectrum (const std::vector<T>& x)
{
    const int n = (int) x.size(), half = n / 2;
    const long double turn = 6.283185307179586476925286766559L;
    std::vector<long double> cosTable ((size_t) n), sinTable ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        cosTable[(size_t) i] = std::cos (turn * i / n);
        sinTable[(size_t) i] = std::sin (turn * i / n);
    }
    std::vector<double> out ((size_t) n, 0.0);
    for (int k = 0; k <= half; ++k)
    {
        long double re = 0.0L, im = 0.0L;
        for (int i = 0; i < n; ++i)
        {
            const auto phase = (size_t) (((long long) k * i) % n);
            re += (long double) x[(size_t) i] * cosTable[phase];
            im -= (long double) x[(size_t) i] * sinTable[phase];
        }
        out[(size_t) k] = (double) re;
        if (k > 0 && k < half)
            out[(size_t) (half + k)] = (double) -im;
    }
    return out;
}

double rms (const std::vector<double>& v)
{
    double sum = 0.0;
    for (double x : v)
        sum += x * x;
    return std::sqrt (sum / (double) v.size());
}

template <typename T>
void checkAgainstNaiveDft (int n, double relativeTolerance)
{
    RealFFT<T> fft (n);
    const auto x = randomSignal<T> (n, (unsigned) n);
    std::vector<T> spectrum ((size_t) n);
    fft.forward (x.data(), spectrum.data());

    const auto expected = naiveSpectrum (x);
    const double scale = rms (expected);
    double worst = 0.0;
    for (int i = 0; i < n; ++i)
        worst = std::max (worst, std::abs ((double) spectrum[(size_t) i] - expected[(size_t) i]));
    EXPECT_LE (worst, relativeTolerance * scale * std::log2 ((double) n)) << "length " << n;
}

template <typename T>
void checkRoundTrip (int n, double tolerance)
{
    RealFFT<T> fft (n);
    const auto x = randomSignal<T> (n, 7u + (unsigned) n);
    std::vector<T> spectrum ((size_t) n), back ((size_t) n);
    fft.forward (x.data(), spectrum.data());
    fft.inverse (spectrum.data(), back.data());

    double worst = 0.0;
    for (int i = 0; i < n; ++i)
        worst = std::max (worst, std::abs ((double) back[(size_t) i] - (double) n * (double) x[(size_t) i]));
    EXPECT_LE (worst, tolerance * n * std::log2 ((double) n)) << "length " << n;

    fft.rescale (back.data());
    for (int i = 0; i < n; ++i)
        ASSERT_NEAR ((double) back[(size_t) i], (double) x[(size_t) i], tolerance * std::log2 ((double) n)) << n;
}
} // namespace

// Double precision serves every length from 128 to 16384 (the convolution
// stages, the impulse builder); the smaller ones cover the split step's edge cases.
TEST (RealFFT, DoubleMatchesTheDftInLayoutAndSign)
{
    for (int n = 2; n <= 16384; n *= 2)
        checkAgainstNaiveDft<double> (n, 1e-15);
}

// Single precision: the long convolution (256, 4096) and the phase vocoders
// (512 to 4096, and 2048 or 4096 at high rates).
TEST (RealFFT, FloatMatchesTheDftInLayoutAndSign)
{
    for (int n : { 4, 8, 64, 256, 512, 1024, 2048, 4096, 8192 })
        checkAgainstNaiveDft<float> (n, 2e-7);
}

TEST (RealFFT, InverseOfForwardIsNTimesTheInput)
{
    for (int n = 2; n <= 16384; n *= 2)
        checkRoundTrip<double> (n, 1e-15);
    for (int n = 2; n <= 8192; n *= 2)
        checkRoundTrip<float> (n, 2e-7);
}

// A unit impulse at sample 1 has bin k = e^(-j 2 pi k / N): the stored
// imaginary part is +sin, and atan2 (-im, re) gives the phase -2 pi k / N.
TEST (RealFFT, DelayedImpulseShowsTheSignConvention)
{
    const int n = 16, half = 8;
    RealFFT<double> fft (n);
    std::vector<double> x ((size_t) n, 0.0), s ((size_t) n);
    x[1] = 1.0;
    fft.forward (x.data(), s.data());
    EXPECT_NEAR (s[0], 1.0, 1e-15);
    EXPECT_NEAR (s[half], -1.0, 1e-15);
    for (int k = 1; k < half; ++k)
    {
        EXPECT_NEAR (s[(size_t) k], std::cos (twoPi * k / n), 1e-15) << k;
        EXPECT_NEAR (s[(size_t) (half + k)], std::sin (twoPi * k / n), 1e-15) << k;
        EXPECT_NEAR (std::atan2 (-s[(size_t) (half + k)], s[(size_t) k]), -twoPi * k / n, 1e-14) << k;
    }
}

// The convolution classes multiply spectra as complex numbers in this layout
// and expect the circular convolution back after inverse and rescale.
TEST (RealFFT, ProductOfSpectraIsCircularConvolution)
{
    for (int n : { 128, 1024 })
    {
        const int half = n / 2;
        RealFFT<double> fft (n);
        const auto a = randomSignal<double> (n, 1u), b = randomSignal<double> (n, 2u);
        std::vector<double> sa ((size_t) n), sb ((size_t) n), product ((size_t) n), y ((size_t) n);
        fft.forward (a.data(), sa.data());
        fft.forward (b.data(), sb.data());
        product[0] = sa[0] * sb[0];
        product[(size_t) half] = sa[(size_t) half] * sb[(size_t) half];
        for (int i = 1; i < half; ++i)
        {
            const auto re = (size_t) i, im = (size_t) (half + i);
            product[re] = sa[re] * sb[re] - sa[im] * sb[im];
            product[im] = sa[re] * sb[im] + sa[im] * sb[re];
        }
        fft.inverse (product.data(), y.data());
        fft.rescale (y.data());

        for (int i = 0; i < n; ++i)
        {
            double direct = 0.0;
            for (int j = 0; j < n; ++j)
                direct += a[(size_t) j] * b[(size_t) ((i - j + n) % n)];
            ASSERT_NEAR (y[(size_t) i], direct, 1e-12) << n << " " << i;
        }
    }
}

TEST (RealFFT, WorksInPlace)
{
    const int n = 512;
    RealFFT<float> fft (n);
    const auto x = randomSignal<float> (n, 3u);
    std::vector<float> separate ((size_t) n), data = x;
    fft.forward (x.data(), separate.data());
    fft.forward (data.data(), data.data());
    EXPECT_EQ (data, separate);
    fft.inverse (data.data(), data.data());
    fft.rescale (data.data());
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR (data[(size_t) i], x[(size_t) i], 1e-6f);
}

// The plan runs on an aligned caller's arrays where they lie and copies any
// other: both ways, and every instance of a length, give the same numbers,
// and the input of a forward transform is left as it was.
template <typename T>
void checkAlignmentsAgree (int n)
{
    RealFFT<T> first (n), second (n);
    const auto x = randomSignal<T> (n, 11u);
    std::vector<T> alignedIn (x), alignedOut ((size_t) n), shifted ((size_t) n + 1), shiftedOut ((size_t) n + 1);
    std::copy (x.begin(), x.end(), shifted.begin() + 1);
    first.forward (alignedIn.data(), alignedOut.data());
    second.forward (shifted.data() + 1, shiftedOut.data() + 1);
    EXPECT_EQ (alignedIn, x);
    EXPECT_TRUE (std::equal (x.begin(), x.end(), shifted.begin() + 1));
    EXPECT_TRUE (std::equal (alignedOut.begin(), alignedOut.end(), shiftedOut.begin() + 1)) << n;

    first.inverse (alignedOut.data(), alignedIn.data());
    second.inverse (shiftedOut.data() + 1, shifted.data() + 1);
    EXPECT_TRUE (std::equal (alignedIn.begin(), alignedIn.end(), shifted.begin() + 1)) << n;
    for (int i = 0; i < n; ++i)
        ASSERT_NEAR (alignedIn[(size_t) i] / (T) n, x[(size_t) i], (T) 1e-5) << n << " " << i;
}

TEST (RealFFT, AlignedAndUnalignedArraysGiveTheSameNumbers)
{
    for (int n : { 2, 16, 512, 4096 })
    {
        checkAlignmentsAgree<float> (n);
        checkAlignmentsAgree<double> (n);
    }
}

TEST (RealFFT, FixedLengthTypes)
{
    RealFFTFixLen<8> small;
    RealFFTFixLen<12> large;
    EXPECT_EQ (small.getLength(), 256);
    EXPECT_EQ (large.getLength(), 4096);
}

TEST (RealFFT, RefusesLengthsThatAreNotPowersOfTwo)
{
    for (int n : { -4, 0, 1, 3, 96, 1000, (1 << 20) + 2, 1 << 21 })
        EXPECT_THROW (RealFFT<double> { n }, std::invalid_argument) << n;
}

TEST (RealFFT, TransformsAllocateNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    RealFFT<double> d (16384);
    RealFFTFixLen<12> f;
    std::vector<double> dx ((size_t) 16384, 0.25);
    std::vector<float> fx ((size_t) 4096, 0.25f);

    ScopedAllocationCounter counter;
    d.forward (dx.data(), dx.data());
    d.inverse (dx.data(), dx.data());
    d.rescale (dx.data());
    f.forward (fx.data(), fx.data());
    f.inverse (fx.data(), fx.data());
    f.rescale (fx.data());
    EXPECT_EQ (counter.count(), 0);
}
