#pragma once

#include "dsp/convolution/CabFFT.h"

#include <algorithm>
#include <array>

// Convolution of one channel with the first 8 B3 taps of a response, without
// latency: D = B2 taps applied directly, then a stage of blocks B2 loaded at
// offset B2 (taps B2 .. 8 B2 - 1) and one of blocks B3 = 8 B2 loaded at offset
// B3 (taps B3 .. 8 B3 - 1).
//
// Threads as for the stages: stageResponse() on the building thread,
// takeResponse(), process(), resetBuffer() on the audio thread, never
// stageResponse() and takeResponse() at once.
template <typename Second, typename Third>
class ZeroLatencyChain
{
public:
    static constexpr int directTaps = Second::blockSize;
    static constexpr int taps = Third::lastTap + 1;
    static_assert (Third::blockSize == Second::lastTap + 1, "the stages must cover the response without a gap");

    ZeroLatencyChain() { flush(); }

    // Forgets response and signal.
    void flush()
    {
        stagedTaps.fill (0.0);
        activeTaps.fill (0.0);
        second.flush();
        third.flush();
        resetHistory();
    }

    // Ends the tail; the response stays.
    void resetBuffer()
    {
        second.resetBuffer();
        third.resetBuffer();
        resetHistory();
    }

    // Stages h[0 .. taps - 1] as the next response.
    void stageResponse (const double* h)
    {
        std::copy (h, h + directTaps, stagedTaps.begin());
        second.flushH();
        second.loadIR (h, Second::blockSize);
        third.flushH();
        third.loadIR (h, Third::blockSize);
    }

    // Makes the staged response the one process() uses.
    void takeResponse() noexcept
    {
        // Reversed, so that process() runs over the history in address order.
        std::reverse_copy (stagedTaps.begin(), stagedTaps.end(), activeTaps.begin());
        second.fillImpulse();
        third.fillImpulse();
    }

    double process (double x) noexcept
    {
        // The history is kept twice in a row so that the taps read it without
        // wrapping: history[p + 1 .. p + D] holds x[t - D + 1] .. x[t].
        history[(size_t) position] = x;
        history[(size_t) (position + directTaps)] = x;
        const double* window = history.data() + position + 1;
        // Four partial sums: independent chains the compiler can keep in
        // vector registers.
        double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
        for (int k = 0; k < directTaps; k += 4)
        {
            s0 += activeTaps[(size_t) k] * window[k];
            s1 += activeTaps[(size_t) k + 1] * window[k + 1];
            s2 += activeTaps[(size_t) k + 2] * window[k + 2];
            s3 += activeTaps[(size_t) k + 3] * window[k + 3];
        }
        const double direct = (s0 + s1) + (s2 + s3);
        position = (position + 1) & (directTaps - 1);
        return direct + second.process (x) + third.process (x);
    }

    // In place, sample by sample: the block size changes nothing.
    void process (double* samples, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            samples[i] = process (samples[i]);
    }

private:
    void resetHistory() noexcept
    {
        history.fill (0.0);
        position = 0;
    }

    std::array<double, directTaps> stagedTaps {};
    std::array<double, directTaps> activeTaps {};
    std::array<double, 2 * directTaps> history {};
    int position = 0;
    Second second;
    Third third;
};

// 4096 taps for rates where that is enough, 8192 for the others.
using LowRateConvolutionChain = ZeroLatencyChain<CabFFT1, CabFFT2>;
using HighRateConvolutionChain = ZeroLatencyChain<CabFFT3, CabFFT4>;
