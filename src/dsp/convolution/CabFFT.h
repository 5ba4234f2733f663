#pragma once

#include "dsp/fft/RealFFT.h"

#include <memory>

// One stage of a zero-latency convolution: seven uniform partitions of B taps
// through FFTs of N = 2B points, double precision. Loaded at offset B it
// returns, for every input sample, the sum of h[j] x[t - j] over j = B .. 8B - 1
// in the same call. All work of a block falls on the call that completes it.
//
// Threads: flushH() and loadIR() belong to the thread that builds responses
// (they touch the staging area and their own FFT); process(), resetBuffer()
// and fillImpulse() to the audio thread. The owner keeps fillImpulse() from
// running while loadIR() writes the staging area.
template <int B>
class ShortConvolutionStage
{
public:
    static constexpr int blockSize = B;
    static constexpr int fftLength = 2 * B;
    static constexpr int partitions = 7;
    static constexpr int ringSlots = 32;
    // Taps reached when loaded at offset B.
    static constexpr int lastTap = (partitions + 1) * B - 1;

    // Allocates everything the stage will use; the arrays hold no response
    // until flush() and a loadIR()/fillImpulse() pair.
    ShortConvolutionStage();
    ~ShortConvolutionStage();

    ShortConvolutionStage (const ShortConvolutionStage&) = delete;
    ShortConvolutionStage& operator= (const ShortConvolutionStage&) = delete;

    // Forgets the response and the signal: silence afterwards.
    void flush();
    // Ends the tail at once; the response stays.
    void resetBuffer();
    // Clears the staging area before a loadIR().
    void flushH();
    // Stages ir[offset .. offset + 7B - 1] as the next response.
    void loadIR (const double* ir, int offset);
    // Makes the staged response the active one.
    void fillImpulse();

    double process (double x) noexcept
    {
        if (outputPosition > fftLength - 1)
            outputPosition = 0;
        if (inputPosition < B)
        {
            inputBlock[inputPosition++] = x;
            return outputRing[outputPosition++];
        }
        return completeBlock (x);
    }

    // Takes over the other stage's signal (not its response).
    void copySignalFrom (const ShortConvolutionStage& other) noexcept;

    static void chunkMultiplyComplex (const double* a, const double* b, double* out) noexcept;

private:
    void konstruk();
    double completeBlock (double x) noexcept;
    void clearRunningState() noexcept;

    std::unique_ptr<double[]> staging; // 7 partition buffers, then 7 staged spectra
    std::unique_ptr<double[]> active; // 7 spectra
    std::unique_ptr<double[]> ring; // 32 products
    std::unique_ptr<double[]> work; // input block, input spectrum, sum spectrum, output ring
    double* partitionBuffers = nullptr;
    double* stagedSpectra = nullptr;
    double* inputBlock = nullptr;
    double* inputSpectrum = nullptr;
    double* sumSpectrum = nullptr;
    double* outputRing = nullptr;

    std::unique_ptr<RealFFT<double>> processFft;
    std::unique_ptr<RealFFT<double>> loadFft;

    int inputPosition = 0;
    int outputPosition = 0;
    unsigned blockCounter = 0;
};

using CabFFT1 = ShortConvolutionStage<64>;
using CabFFT2 = ShortConvolutionStage<512>;
using CabFFT3 = ShortConvolutionStage<128>;
using CabFFT4 = ShortConvolutionStage<1024>;

extern template class ShortConvolutionStage<64>;
extern template class ShortConvolutionStage<128>;
extern template class ShortConvolutionStage<512>;
extern template class ShortConvolutionStage<1024>;
