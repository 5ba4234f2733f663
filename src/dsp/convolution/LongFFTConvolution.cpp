/*
 * Convolves with a long response split by tap position: the first taps are kept for the time
 * domain, the next go to a segment with blocks of 128, and the rest to one with blocks of 2048.
 * Each FFT_Segment keeps the spectra of its past input blocks and of its response partitions.
 * Products with past blocks are made one at a time while a new block is collected, and
 * completeBlock() adds the product that needs the new block, then transforms back.
 * setIRinTimeDomain() shares out the response and may allocate; resetBuffer() clears the signal
 * and keeps the response.
 */
#include "dsp/convolution/LongFFTConvolution.h"

#include "dsp/convolution/FrequencyBlocks.h"

#include <algorithm>

namespace Tolvex
{
namespace
{
void clear (float* data, size_t count)
{
    std::fill (data, data + count, 0.0f);
}

// Copies ir[from .. from + count - 1] into out; what lies at or beyond
// `length` is written as zero and never read.
void copyResponse (const float* ir, unsigned long length, unsigned long from, int count, float* out)
{
    // Testing from against length first keeps the unsigned subtraction from wrapping round.
    const unsigned long available = from < length ? std::min<unsigned long> (length - from, (unsigned long) count) : 0ul;
    std::copy (ir + from, ir + from + available, out);
    std::fill (out + available, out + count, 0.0f);
}

// The fewest partitions of `block` taps, starting at `start`, that hold a
// response of `length` taps, at most `most`.
int partitionsFor (unsigned long length, unsigned long start, unsigned long block, int most)
{
    if (length <= start)
        return 0;
    // Rounds up: 300 taps from 128 in blocks of 128 give (172 + 127) / 128 = 2 partitions, the
    // second padded with zeros.
    return (int) std::min<unsigned long> ((length - start + block - 1) / block, (unsigned long) most);
}
} // namespace

template <int N, int Pmax, int L>
FFT_Segment<N, Pmax, L>::FFT_Segment()
{
    work = std::make_unique<float[]> ((size_t) 5 * N);
    inputBlock = work.get();
    outputRing = work.get() + N;
    product = work.get() + 2 * N;
    accumulator = work.get() + 3 * N;
    scratch = work.get() + 4 * N;
    clear (scratch, N);
    resetBuffer();
}

template <int N, int Pmax, int L>
FFT_Segment<N, Pmax, L>::~FFT_Segment() = default;

template <int N, int Pmax, int L>
void FFT_Segment<N, Pmax, L>::resetBuffer() noexcept
{
    if (history != nullptr)
        clear (history.get(), (size_t) partitionCount * N);
    // Covers the four parts that carry signal; scratch, the fifth, serves only setPartitions().
    // history is null while there are no partitions.
    clear (work.get(), (size_t) 4 * N);
    historyIndex = 0;
    inputPosition = 0;
    outputPosition = 0;
    restartSpread();
}

template <int N, int Pmax, int L>
void FFT_Segment<N, Pmax, L>::restartSpread() noexcept
{
    nextSpreadPartition = 1;
    // Partition 0 needs the block still being collected, so spreading starts at 1, and with fewer
    // than two partitions nothing is due, marked by -1.
    nextSpreadPosition = partitionCount >= 2 ? spreadStep : -1;
}

template <int N, int Pmax, int L>
void FFT_Segment<N, Pmax, L>::setPartitions (const float* ir, unsigned long length, int count)
{
    count = std::clamp (count, 0, Pmax);
    // With an unchanged count the past input spectra stay, and the new response is applied to
    // them; another count starts from an empty history.
    if (count != partitionCount)
    {
        // The old spectra go first, so a change never holds both.
        history.reset();
        response.reset();
        partitionCount = 0;
        if (count > 0)
        {
            history = std::make_unique<float[]> ((size_t) count * N);
            response = std::make_unique<float[]> ((size_t) count * N);
            clear (history.get(), (size_t) count * N);
        }
        historyIndex = 0;
    }
    partitionCount = count;
    // 15 partitions in a block of 128 give a step of 8, so partitions 1 to 14 fall at positions 8
    // to 112; 511 in 2048 give a step of 4 and end at 2040. The last product is thus due before
    // the block is full.
    spreadStep = partitionCount > 0 ? blockSize / partitionCount : 0;
    for (int j = 0; j < partitionCount; ++j)
    {
        // Only the lower half of scratch is written; its upper half stays zero from the
        // constructor as padding for the transform.
        copyResponse (ir, length, (unsigned long) offset + (unsigned long) j * blockSize, blockSize, scratch);
        fft.forward (scratch, response.get() + (size_t) j * N);
    }
    historyIndex = std::min (historyIndex, partitionCount);
    restartSpread();
}

template <int N, int Pmax, int L>
void FFT_Segment<N, Pmax, L>::chunkMultiplyComplex (const float* a, const float* b, float* out) noexcept
{
    convolution::multiplySpectra (a, b, out, blockSize);
}

template <int N, int Pmax, int L>
void FFT_Segment<N, Pmax, L>::addProductToAccumulator() noexcept
{
    for (int i = 0; i < N; ++i)
        accumulator[i] += product[i];
}

// The j-th most recently completed block meets partition j when the block
// being collected completes; its product is made now, ahead of time.
template <int N, int Pmax, int L>
void FFT_Segment<N, Pmax, L>::spreadProduct() noexcept
{
    const int j = nextSpreadPartition;
    // historyIndex is one past the newest block and may equal partitionCount. With 4 partitions
    // and index 4, j = 1 gives slot 3, the newest, and j = 3 gives slot 1. Adding partitionCount
    // keeps the sum from going negative.
    const int slot = (historyIndex + partitionCount - j) % partitionCount;
    chunkMultiplyComplex (history.get() + (size_t) slot * N, response.get() + (size_t) j * N, product);
    addProductToAccumulator();

    ++nextSpreadPartition;
    nextSpreadPosition = nextSpreadPartition < partitionCount ? nextSpreadPosition + spreadStep : -1;
}

template <int N, int Pmax, int L>
void FFT_Segment<N, Pmax, L>::completeBlock() noexcept
{
    // Wraps here rather than after the increment, and needs at least one partition. The slot taken
    // holds the oldest block, which no partition needs any more.
    historyIndex %= partitionCount;
    float* newest = history.get() + (size_t) historyIndex * N;
    fft.forward (inputBlock, newest);
    // The accumulator already holds the products of partitions 1 and up for this block, so this
    // one completes the sum.
    chunkMultiplyComplex (newest, response.get(), product);
    addProductToAccumulator();

    fft.inverse (accumulator, inputBlock);
    // Must follow the inverse and come before the next spread product, or this block's sum would
    // be counted again in the next.
    clear (accumulator, N);

    convolution::overlapAddBlock (outputRing, inputBlock, N, outputPosition);

    clear (inputBlock, N);
    ++historyIndex;
    inputPosition = 0;
    restartSpread();
}

template class FFT_Segment<256, 15, 8>;
template class FFT_Segment<4096, 511, 12>;

LongFFTConvolution::LongFFTConvolution() = default;

LongFFTConvolution::~LongFFTConvolution() = default;

void LongFFTConvolution::resetBuffer() noexcept
{
    history.fill (0.0f);
    historyPosition = 0;
    segment1.resetBuffer();
    segment2.resetBuffer();
}

void LongFFTConvolution::setIRinTimeDomain (const float* ir, unsigned long length)
{
    length = std::min (length, maxLength);
    silent = length == 0;

    std::array<float, directTaps> taps {};
    copyResponse (ir, length, 0, directTaps, taps.data());
    // Stored backwards, ir[0] comes last.
    std::reverse_copy (taps.begin(), taps.end(), reversedTaps.begin());

    // Full segments meet without a gap: 128 + 15 * 128 = 2048, where the second begins. A response
    // of 5000 taps fills all 15 partitions here and takes 2 of the long ones; one of 128 taps or
    // fewer leaves both segments empty.
    segment1.setPartitions (ir, length, partitionsFor (length, 128, 128, 15));
    segment2.setPartitions (ir, length, partitionsFor (length, 2048, 2048, 511));
}
} // namespace Tolvex
