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
        if (historyEnd == historyLength)
            shiftHistory();
        history[(size_t) historyEnd++] = x;
        return directSum (history.data() + historyEnd - directTaps) + second.process (x) + third.process (x);
    }

    // In place, sample by sample: the block size changes nothing.
    void process (double* samples, int n) noexcept
    {
        process (samples, samples, n, [] (double y) { return y; });
    }

    // in[i] in, store (y) to out[i] (in and out may be the same block). Two
    // outputs per pass of the direct taps, each summed as process (x) sums it.
    template <typename Sample, typename Out, typename Store>
    void process (const Sample* in, Out* out, int n, Store store) noexcept
    {
        int i = 0;
        for (; i + 1 < n; i += 2)
        {
            if (historyEnd + 2 > historyLength)
                shiftHistory();
            const auto x0 = (double) in[i];
            const auto x1 = (double) in[i + 1];
            history[(size_t) historyEnd] = x0;
            history[(size_t) historyEnd + 1] = x1;
            historyEnd += 2;
            double d0, d1;
            directSums (history.data() + historyEnd - 1 - directTaps, d0, d1);
            out[i] = store (d0 + second.process (x0) + third.process (x0));
            out[i + 1] = store (d1 + second.process (x1) + third.process (x1));
        }
        if (i < n)
            out[i] = store (process ((double) in[i]));
    }

    // Takes over the other chain's signal (not its response): the same
    // output from here as the other chain, given the same response and input.
    void copySignalFrom (const ZeroLatencyChain& other) noexcept
    {
        history = other.history;
        historyEnd = other.historyEnd;
        second.copySignalFrom (other.second);
        third.copySignalFrom (other.third);
    }

private:
    // The history in address order, so that every window is contiguous: the
    // last D - 1 samples move to the front when the buffer is full.
    static constexpr int historyLength = 4 * directTaps;

    // Four partial sums: independent chains the compiler can keep in vector
    // registers. window[0 .. D - 1] holds x[t - D + 1] .. x[t].
    double directSum (const double* window) const noexcept
    {
        double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
        for (int k = 0; k < directTaps; k += 4)
        {
            s0 += activeTaps[(size_t) k] * window[k];
            s1 += activeTaps[(size_t) k + 1] * window[k + 1];
            s2 += activeTaps[(size_t) k + 2] * window[k + 2];
            s3 += activeTaps[(size_t) k + 3] * window[k + 3];
        }
        return (s0 + s1) + (s2 + s3);
    }

    // directSum (window) and directSum (window + 1) in one pass over the taps.
    void directSums (const double* window, double& first, double& next) const noexcept
    {
        double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
        double u0 = 0.0, u1 = 0.0, u2 = 0.0, u3 = 0.0;
        for (int k = 0; k < directTaps; k += 4)
        {
            const double a0 = activeTaps[(size_t) k], a1 = activeTaps[(size_t) k + 1];
            const double a2 = activeTaps[(size_t) k + 2], a3 = activeTaps[(size_t) k + 3];
            s0 += a0 * window[k];
            s1 += a1 * window[k + 1];
            s2 += a2 * window[k + 2];
            s3 += a3 * window[k + 3];
            u0 += a0 * window[k + 1];
            u1 += a1 * window[k + 2];
            u2 += a2 * window[k + 3];
            u3 += a3 * window[k + 4];
        }
        first = (s0 + s1) + (s2 + s3);
        next = (u0 + u1) + (u2 + u3);
    }

    void shiftHistory() noexcept
    {
        std::copy (history.begin() + historyEnd - (directTaps - 1), history.begin() + historyEnd, history.begin());
        historyEnd = directTaps - 1;
    }

    void resetHistory() noexcept
    {
        history.fill (0.0);
        historyEnd = directTaps - 1;
    }

    std::array<double, directTaps> stagedTaps {};
    std::array<double, directTaps> activeTaps {};
    // history[historyEnd - 1] is the newest sample.
    std::array<double, historyLength> history {};
    int historyEnd = directTaps - 1;
    Second second;
    Third third;
};

// 4096 taps for rates where that is enough, 8192 for the others.
using LowRateConvolutionChain = ZeroLatencyChain<CabFFT1, CabFFT2>;
using HighRateConvolutionChain = ZeroLatencyChain<CabFFT3, CabFFT4>;
