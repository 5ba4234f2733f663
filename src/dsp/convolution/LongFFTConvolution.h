#pragma once

#include "dsp/fft/RealFFT.h"

#include <array>
#include <memory>

namespace Tolvex
{
// A uniformly partitioned segment of a zero-latency convolution, single
// precision: partitions of B = N/2 taps starting B taps into the response,
// FFTs of N = 2^L points, at most Pmax partitions. The products of older
// partitions are spread over the samples of a block, so a block boundary costs
// one forward FFT, one product and one inverse FFT. The spectra it holds (the
// partitions' and as many of the input's) are sized to the partitions loaded.
template <int N, int Pmax, int L>
class FFT_Segment
{
public:
    static_assert (N == 1 << L);
    static constexpr int blockSize = N / 2;
    static constexpr int offset = blockSize;

    // Allocates the transform and the block buffers; no partitions yet.
    FFT_Segment();
    ~FFT_Segment();

    FFT_Segment (const FFT_Segment&) = delete;
    FFT_Segment& operator= (const FFT_Segment&) = delete;

    // Ends the tail; the response stays.
    void resetBuffer() noexcept;

    // Takes `count` partitions (0 .. Pmax) from ir[offset ...]; samples at or
    // beyond `length` count as zero and are not read. Allocates when the count
    // changes: never on the audio thread.
    void setPartitions (const float* ir, unsigned long length, int count);
    int getPartitionCount() const noexcept { return partitionCount; }
    int getSpreadStep() const noexcept { return spreadStep; }

    float process (float x) noexcept
    {
        // No partitions: silence at no cost.
        if (partitionCount == 0)
            return 0.0f;
        if (outputPosition > N - 1)
            outputPosition = 0;
        if (inputPosition == nextSpreadPosition)
            spreadProduct();
        if (inputPosition == blockSize)
            completeBlock();
        inputBlock[inputPosition++] = x;
        return outputRing[outputPosition++];
    }

    static void chunkMultiplyComplex (const float* a, const float* b, float* out) noexcept;

private:
    void spreadProduct() noexcept;
    void completeBlock() noexcept;
    void addProductToAccumulator() noexcept;
    void restartSpread() noexcept;

    RealFFTFixLen<L> fft;
    std::unique_ptr<float[]> history; // a block spectrum per partition
    std::unique_ptr<float[]> response; // the partitions' spectra
    std::unique_ptr<float[]> work; // input block, output ring, product, accumulator, scratch
    float* inputBlock = nullptr;
    float* outputRing = nullptr;
    float* product = nullptr;
    float* accumulator = nullptr;
    float* scratch = nullptr;

    int partitionCount = 0;
    int spreadStep = 0;
    int historyIndex = 0; // the slot after the newest block spectrum
    int inputPosition = 0;
    int outputPosition = 0;
    int nextSpreadPosition = -1; // input position of the next older product, -1 for none
    int nextSpreadPartition = 1;
};

// Zero-latency convolution with a response of up to 2^20 taps, one sample
// per call: 128 taps directly, taps 128 .. 2047 in blocks of 128, the rest in
// blocks of 2048. Load and process belong to one thread at a time; a load
// allocates what the response needs, so it is made off the audio thread.
class LongFFTConvolution
{
public:
    static constexpr unsigned long maxLength = 1ul << 20;
    static constexpr int directTaps = 128;

    LongFFTConvolution();
    ~LongFFTConvolution();

    LongFFTConvolution (const LongFFTConvolution&) = delete;
    LongFFTConvolution& operator= (const LongFFTConvolution&) = delete;

    // Ends the tail; the response stays.
    void resetBuffer() noexcept;

    // Loads ir[0 .. length - 1] (a length above 2^20 counts as 2^20); only
    // those samples are read. The owner calls resetBuffer() first.
    void setIRinTimeDomain (const float* ir, unsigned long length);

    float process (float x) noexcept
    {
        if (silent)
            return 0.0f;
        // The history is kept twice in a row so the taps read it unwrapped:
        // history[p + 1 .. p + 128] holds x[t - 127] .. x[t].
        history[(size_t) historyPosition] = x;
        history[(size_t) historyPosition + directTaps] = x;
        const float* window = history.data() + historyPosition + 1;
        // Four partial sums over the tap index modulo 4, added in tap order.
        float s[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
        for (int m = 0; m < directTaps; m += 4)
            for (int lane = 0; lane < 4; ++lane)
                s[lane] += reversedTaps[(size_t) (m + lane)] * window[m + lane];
        // Window index m holds tap 127 - m: lane 3 is taps 0, 4, ..
        const float direct = ((s[3] + s[2]) + s[1]) + s[0];
        historyPosition = (historyPosition + 1) & (directTaps - 1);
        return (direct + segment1.process (x)) + segment2.process (x);
    }

    int getPartitionCount (int segment) const noexcept
    {
        return segment == 1 ? segment1.getPartitionCount() : segment2.getPartitionCount();
    }

private:
    std::array<float, directTaps> reversedTaps {};
    std::array<float, 2 * directTaps> history {};
    int historyPosition = 0;
    bool silent = true;
    FFT_Segment<256, 15, 8> segment1;
    FFT_Segment<4096, 511, 12> segment2;
};

extern template class FFT_Segment<256, 15, 8>;
extern template class FFT_Segment<4096, 511, 12>;
} // namespace Tolvex
