/*
 * Convolves a signal with seven partitions of B taps by overlap-add, one sample per call.
 * process() collects B samples; the call after that enters completeBlock(), which transforms the
 * block, multiplies it by the active spectra into a ring of pending products, and adds the inverse
 * of the products now due to the output ring. A new response passes through flushH(), loadIR() and
 * fillImpulse() in that order.
 */
#include "dsp/convolution/CabFFT.h"

#include "dsp/convolution/FrequencyBlocks.h"

#include <algorithm>

namespace
{
void clear (double* data, int count)
{
    std::fill (data, data + count, 0.0);
}
} // namespace

template <int B>
ShortConvolutionStage<B>::ShortConvolutionStage()
{
    konstruk();
}

template <int B>
ShortConvolutionStage<B>::~ShortConvolutionStage() = default;

// Everything is allocated here and owned by unique pointers, so a throw part
// way through frees what was built.
template <int B>
void ShortConvolutionStage<B>::konstruk()
{
    constexpr int n = fftLength;
    staging = std::make_unique<double[]> ((size_t) (2 * partitions * n));
    active = std::make_unique<double[]> ((size_t) (partitions * n));
    ring = std::make_unique<double[]> ((size_t) (ringSlots * n));
    work = std::make_unique<double[]> ((size_t) (4 * n));

    // These pointers are views into the two arrays above, so they stay valid as long as the stage
    // and are never freed on their own.
    partitionBuffers = staging.get();
    stagedSpectra = staging.get() + partitions * n;
    inputBlock = work.get();
    inputSpectrum = work.get() + n;
    sumSpectrum = work.get() + 2 * n;
    outputRing = work.get() + 3 * n;

    processFft = std::make_unique<RealFFT<double>> (n);
    loadFft = std::make_unique<RealFFT<double>> (n);

    inputPosition = 0;
    outputPosition = 0;
    blockCounter = 0;
}

template <int B>
void ShortConvolutionStage<B>::clearRunningState() noexcept
{
    // Both positions restart together: that keeps outputPosition at a multiple of B whenever a
    // block completes, as the overlap-add expects.
    clear (work.get(), 4 * fftLength);
    clear (ring.get(), ringSlots * fftLength);
    inputPosition = 0;
    outputPosition = 0;
    blockCounter = 0;
}

template <int B>
void ShortConvolutionStage<B>::flush()
{
    clear (staging.get(), 2 * partitions * fftLength);
    clear (active.get(), partitions * fftLength);
    clearRunningState();
}

template <int B>
void ShortConvolutionStage<B>::resetBuffer()
{
    clearRunningState();
}

template <int B>
void ShortConvolutionStage<B>::flushH()
{
    clear (staging.get(), 2 * partitions * fftLength);
}

template <int B>
void ShortConvolutionStage<B>::loadIR (const double* ir, int offset)
{
    // There is no length check: ir must reach offset + 7B values. With B = 64 and offset 64 this
    // reads ir[64] to ir[511]. Only the lower half of each buffer is written; the upper half is
    // zero padding, which flushH() provides.
    for (int k = 0; k < partitions; ++k)
    {
        double* buffer = partitionBuffers + k * fftLength;
        std::copy (ir + offset + k * B, ir + offset + (k + 1) * B, buffer);
        loadFft->forward (buffer, stagedSpectra + k * fftLength);
    }
}

template <int B>
void ShortConvolutionStage<B>::fillImpulse()
{
    // Products already waiting in the ring were made with the old spectra, so the old response
    // still sounds for up to six blocks.
    std::copy (stagedSpectra, stagedSpectra + partitions * fftLength, active.get());
}

template <int B>
void ShortConvolutionStage<B>::copySignalFrom (const ShortConvolutionStage& other) noexcept
{
    // The ring brings products made with the other stage's response; blocks completed from here on
    // use this stage's own.
    std::copy (other.work.get(), other.work.get() + 4 * fftLength, work.get());
    std::copy (other.ring.get(), other.ring.get() + ringSlots * fftLength, ring.get());
    inputPosition = other.inputPosition;
    outputPosition = other.outputPosition;
    blockCounter = other.blockCounter;
}

template <int B>
void ShortConvolutionStage<B>::chunkMultiplyComplex (const double* a, const double* b, double* out) noexcept
{
    convolution::multiplySpectra (a, b, out, B);
}

template <int B>
double ShortConvolutionStage<B>::completeBlock (double x) noexcept
{
    constexpr int n = fftLength;
    constexpr unsigned slotMask = ringSlots - 1;
    const unsigned c = blockCounter & slotMask;

    processFft->forward (inputBlock, inputSpectrum);

    // Product k meets the sum k blocks later: written at slot c + k(k+3)/2,
    // read at slot (c + k) + k(k+1)/2, the same slot.
    for (unsigned k = 0; k < partitions; ++k)
        chunkMultiplyComplex (inputSpectrum, active.get() + k * n, ring.get() + ((c + k * (k + 3) / 2) & slotMask) * n);

    // One pass over the bins, each summed from product 0 to product 6.
    const double* products[partitions];
    // The write offsets 0, 2, 5, 9, 14, 20 and 27 fit in 32 slots, and their growing gaps mean a
    // slot is written again only after its product has been read.
    for (unsigned k = 0; k < partitions; ++k)
        products[k] = ring.get() + ((c + k * (k + 1) / 2) & slotMask) * n;
    for (int i = 0; i < n; ++i)
    {
        double sum = products[0][i];
        for (unsigned k = 1; k < partitions; ++k)
            sum += products[k][i];
        sumSpectrum[i] = sum;
    }

    processFft->inverse (sumSpectrum, inputBlock);

    convolution::overlapAddBlock (outputRing, inputBlock, n, outputPosition);

    // The inverse left N values here; the upper half must be zero again to pad the next block.
    clear (inputBlock, n);
    ++blockCounter;

    // x already belongs to the next block, while the value returned includes the block just
    // completed.
    inputBlock[0] = x;
    inputPosition = 1;
    return outputRing[outputPosition++];
}

// The bodies live here, so another block size needs a line here and an extern one in the header.
template class ShortConvolutionStage<64>;
template class ShortConvolutionStage<128>;
template class ShortConvolutionStage<512>;
template class ShortConvolutionStage<1024>;
