#pragma once

#include <memory>

// Real FFT of a power-of-two length N (2 .. 2^20).
//
// Spectrum layout, as the convolution and pitch classes read and write it:
// element 0 holds the real value at frequency 0, element N/2 the real value at
// the Nyquist frequency, and for k = 1 .. N/2 - 1 element k holds the real part
// and element N/2 + k the negated imaginary part of bin k of the
// e^(-j 2 pi k n / N) transform. atan2 (-spectrum[N/2 + k], spectrum[k]) is
// therefore the ordinary argument of bin k, and the plain complex product of
// two such spectra is the spectrum of the circular convolution.
//
// Both directions are unscaled: inverse (forward (x)) = N x; rescale()
// multiplies by 1/N. Memory is allocated by the constructor only. Input and
// output may be the same array and need no particular alignment; the time
// array of either direction is used where it lies when it has the alignment
// of the library's own allocations (malloc's, on this platform), and copied
// otherwise. Instances of one length share one plan per process; when the
// last instance of a type goes, the plans and the FFT library's planner state
// are freed (nothing stays behind when the plug-in is unloaded). One instance
// serves one thread at a time (the work buffers live in the object);
// constructing and destroying instances is safe from any thread.
template <typename T>
class RealFFT
{
public:
    // Throws std::invalid_argument for a length that is not a power of two
    // from 2 to 2^20.
    explicit RealFFT (int length);
    ~RealFFT();

    RealFFT (const RealFFT&) = delete;
    RealFFT& operator= (const RealFFT&) = delete;

    int getLength() const { return length; }

    // N real samples to N spectrum values in the layout above.
    void forward (const T* time, T* spectrum);
    // N spectrum values to N real samples, not scaled.
    void inverse (const T* spectrum, T* time);
    // Multiplies N values by 1/N.
    void rescale (T* data) const;

    static bool isValidLength (int length);

private:
    struct Engine;

    int length;
    std::unique_ptr<Engine> engine;
};

// A real FFT whose length 2^log2Length is fixed by the type.
template <int log2Length>
class RealFFTFixLen : public RealFFT<float>
{
public:
    static_assert (log2Length >= 1 && log2Length <= 20);
    static constexpr int fixedLength = 1 << log2Length;

    RealFFTFixLen() : RealFFT<float> (fixedLength) {}
};

extern template class RealFFT<float>;
extern template class RealFFT<double>;
