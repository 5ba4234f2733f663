#pragma once

// Steps shared by the partitioned convolutions.
namespace convolution
{
// out = a b bin by bin, for spectra of N = 2 half points in the RealFFT
// layout (bins 0 and N/2 real, then real parts and imaginary parts in halves).
template <typename T>
inline void multiplySpectra (const T* a, const T* b, T* out, int half) noexcept
{
    out[0] = a[0] * b[0];
    out[half] = a[half] * b[half];
    for (int i = 1; i < half; ++i)
    {
        const T re = a[i] * b[i] - a[half + i] * b[half + i];
        const T im = a[i] * b[half + i] + a[half + i] * b[i];
        out[i] = re;
        out[half + i] = im;
    }
}

// Overlap-add of a block's inverse transform (N values, unscaled) into an
// output ring of N values read at `readPosition`: the N/2 entries just read
// are cleared first, then block[i] / N goes to readPosition + i. Scaling by
// 1/N here is exact, N being a power of two.
template <typename T>
inline void overlapAddBlock (T* ring, const T* block, int n, int readPosition) noexcept
{
    const T scale = T (1) / T (n);
    const int mask = n - 1;
    for (int i = readPosition - n / 2; i < readPosition; ++i)
        ring[i & mask] = T (0);
    for (int i = 0; i < n; ++i)
        ring[(readPosition + i) & mask] += block[i] * scale;
}
} // namespace convolution
