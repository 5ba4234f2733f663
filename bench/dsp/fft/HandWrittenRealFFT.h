#pragma once

#include <cmath>
#include <utility>
#include <vector>

// The hand-written real FFT that the Debian FFT library was measured against
// (bench/RealFFTBench.cpp), in the same layout and scaling as RealFFT. It
// passed the same checks against the plain DFT; it was 1.4 to 3 times slower,
// so the shipped layer calls the library.
//
// The N-point real transform runs as one N/2-point complex transform of the
// even and odd samples packed as real and imaginary parts, followed (forward)
// or preceded (inverse) by the split step that separates the two halves. The
// complex transform is a radix-4 Stockham pass sequence (natural order in and
// out, no bit reversal) with one radix-2 pass when log2 (N/2) is odd.
template <typename T>
class HandWrittenRealFFT
{
public:
    explicit HandWrittenRealFFT (int length);

    void forward (const T* time, T* spectrum);
    void inverse (const T* spectrum, T* time);
    void rescale (T* data) const;

private:
    struct Cx
    {
        T re, im;
    };

    template <bool inverseDirection>
    Cx* complexTransform (Cx* data, Cx* scratch) const;

    int length;
    int half;
    std::vector<Cx> stageTwiddles; // per radix-4 stage: w^p, w^2p, w^3p
    std::vector<Cx> splitTwiddles; // e^(-j 2 pi k / N), k < N/2
    std::vector<Cx> workA, workB;
};

template <typename T>
HandWrittenRealFFT<T>::HandWrittenRealFFT (int n) : length (n), half (n / 2)
{
    // Twiddles are computed directly in double for every index, never by
    // repeated multiplication, so long transforms keep their precision.
    for (int len = half; len >= 4; len /= 4)
    {
        const int quarter = len / 4;
        for (int p = 0; p < quarter; ++p)
            for (int m = 1; m <= 3; ++m)
            {
                const double angle = 6.283185307179586476925286766559 * (double) (m * p) / (double) len;
                stageTwiddles.push_back ({ (T) std::cos (angle), (T) -std::sin (angle) });
            }
    }

    splitTwiddles.resize ((size_t) half);
    for (int k = 0; k < half; ++k)
    {
        const double angle = 6.283185307179586476925286766559 * (double) k / (double) length;
        splitTwiddles[(size_t) k] = { (T) std::cos (angle), (T) -std::sin (angle) };
    }

    workA.resize ((size_t) half);
    workB.resize ((size_t) half);
}

template <typename T>
template <bool inverseDirection>
typename HandWrittenRealFFT<T>::Cx* HandWrittenRealFFT<T>::complexTransform (Cx* src, Cx* dst) const
{
    const Cx* tw = stageTwiddles.data();
    int len = half;
    int stride = 1;

    while (len >= 4)
    {
        const int quarter = len / 4;
        for (int p = 0; p < quarter; ++p)
        {
            Cx w1 = tw[3 * p], w2 = tw[3 * p + 1], w3 = tw[3 * p + 2];
            if constexpr (inverseDirection)
            {
                w1.im = -w1.im;
                w2.im = -w2.im;
                w3.im = -w3.im;
            }

            const Cx* a = src + stride * p;
            const Cx* b = a + stride * quarter;
            const Cx* c = b + stride * quarter;
            const Cx* d = c + stride * quarter;
            Cx* y = dst + stride * 4 * p;

            for (int q = 0; q < stride; ++q)
            {
                const T apcRe = a[q].re + c[q].re, apcIm = a[q].im + c[q].im;
                const T amcRe = a[q].re - c[q].re, amcIm = a[q].im - c[q].im;
                const T bpdRe = b[q].re + d[q].re, bpdIm = b[q].im + d[q].im;
                // j (b - d) forward, -j (b - d) inverse
                T jbmdRe = d[q].im - b[q].im, jbmdIm = b[q].re - d[q].re;
                if constexpr (inverseDirection)
                {
                    jbmdRe = -jbmdRe;
                    jbmdIm = -jbmdIm;
                }

                y[q] = { apcRe + bpdRe, apcIm + bpdIm };

                const T r1 = amcRe - jbmdRe, i1 = amcIm - jbmdIm;
                y[q + stride] = { r1 * w1.re - i1 * w1.im, r1 * w1.im + i1 * w1.re };

                const T r2 = apcRe - bpdRe, i2 = apcIm - bpdIm;
                y[q + 2 * stride] = { r2 * w2.re - i2 * w2.im, r2 * w2.im + i2 * w2.re };

                const T r3 = amcRe + jbmdRe, i3 = amcIm + jbmdIm;
                y[q + 3 * stride] = { r3 * w3.re - i3 * w3.im, r3 * w3.im + i3 * w3.re };
            }
        }

        tw += 3 * quarter;
        std::swap (src, dst);
        len = quarter;
        stride *= 4;
    }

    if (len == 2)
    {
        for (int q = 0; q < stride; ++q)
        {
            const Cx a = src[q], b = src[q + stride];
            dst[q] = { a.re + b.re, a.im + b.im };
            dst[q + stride] = { a.re - b.re, a.im - b.im };
        }
        std::swap (src, dst);
    }

    return src;
}

template <typename T>
void HandWrittenRealFFT<T>::forward (const T* time, T* spectrum)
{
    Cx* z = workA.data();
    for (int m = 0; m < half; ++m)
        z[m] = { time[2 * m], time[2 * m + 1] };

    z = complexTransform<false> (z, workB.data());

    const Cx* w = splitTwiddles.data();
    const T dc = z[0].re + z[0].im;
    const T nyquist = z[0].re - z[0].im;
    // Bins k and half - k come from the same pair of values.
    for (int k = 1; k <= half / 2; ++k)
    {
        const int r = half - k;
        const Cx a = z[k], b = z[r];
        // even part (a + conj b) / 2, odd part -j (a - conj b) / 2
        const T evRe = (T) 0.5 * (a.re + b.re), evIm = (T) 0.5 * (a.im - b.im);
        const T odRe = (T) 0.5 * (a.im + b.im), odIm = (T) 0.5 * (b.re - a.re);

        const T tRe = odRe * w[k].re - odIm * w[k].im;
        const T tIm = odRe * w[k].im + odIm * w[k].re;
        spectrum[k] = evRe + tRe;
        spectrum[half + k] = -(evIm + tIm);

        if (r != k)
        {
            // Bin r has the conjugate even and odd parts of bin k and the
            // twiddle -conj (w^k), so its odd term is -conj (t).
            spectrum[r] = evRe - tRe;
            spectrum[half + r] = evIm - tIm;
        }
    }
    spectrum[0] = dc;
    spectrum[half] = nyquist;
}

template <typename T>
void HandWrittenRealFFT<T>::inverse (const T* spectrum, T* time)
{
    Cx* z = workA.data();
    const Cx* w = splitTwiddles.data();

    const T dc = spectrum[0], nyquist = spectrum[half];
    z[0] = { dc + nyquist, dc - nyquist };

    for (int k = 1; k <= half / 2; ++k)
    {
        const int r = half - k;
        // X[k] = spectrum[k] - j spectrum[half + k] in the stored sign
        const T xkRe = spectrum[k], xkIm = -spectrum[half + k];
        const T xrRe = spectrum[r], xrIm = r == k ? xkIm : -spectrum[half + r];

        // Z[k] = (X[k] + conj X[r]) + j conj(w^k) (X[k] - conj X[r])
        const T sRe = xkRe + xrRe, sIm = xkIm - xrIm;
        const T dRe = xkRe - xrRe, dIm = xkIm + xrIm;
        const T tRe = dRe * w[k].re + dIm * w[k].im; // conj (w^k) * d
        const T tIm = dIm * w[k].re - dRe * w[k].im;
        z[k] = { sRe - tIm, sIm + tRe };

        if (r != k)
        {
            // Z[r]: the same with the roles of k and r swapped, w^r = -conj w^k
            const T s2Re = sRe, s2Im = -sIm;
            const T d2Re = -dRe, d2Im = dIm;
            const T t2Re = -(d2Re * w[k].re - d2Im * w[k].im);
            const T t2Im = -(d2Im * w[k].re + d2Re * w[k].im);
            z[r] = { s2Re - t2Im, s2Im + t2Re };
        }
    }

    z = complexTransform<true> (z, workB.data());

    for (int m = 0; m < half; ++m)
    {
        time[2 * m] = z[m].re;
        time[2 * m + 1] = z[m].im;
    }
}

template <typename T>
void HandWrittenRealFFT<T>::rescale (T* data) const
{
    const T scale = (T) 1 / (T) length;
    for (int i = 0; i < length; ++i)
        data[i] *= scale;
}

