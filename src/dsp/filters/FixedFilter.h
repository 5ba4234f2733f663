#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/filters/FixedFilterDesigns.h"
#include "dsp/core/ModuleBase.h"
#include "dsp/core/StereoPair.h"
#include "dsp/core/WideVectors.h"

#include <cstring>
#include <type_traits>

// Coefficients and the two channels' histories of an order-N recursive filter
// with a symmetric numerator, run as
// y = sum b(k) (x[n-k] + x[n-N+k]) + b(N/2) x[n-N/2] + sum c(k) y[n-k], c = -a:
// N/2 + 1 multiplications serve the N + 1 taps.
template <int N>
class FixedFilterCore
{
public:
    static_assert (N >= 2 && N % 2 == 0);

    void load (const FixedFilterDesigns::Design<N>& design)
    {
        for (int k = 0; k <= N / 2; ++k)
            b[k] = design.b[k];
        for (int k = 0; k < N; ++k)
            c[k] = -design.a[k];
    }

    // All coefficients 0: silence.
    void clear()
    {
        for (double& v : b)
            v = 0.0;
        for (double& v : c)
            v = 0.0;
    }

    void resetBuffer()
    {
        for (int k = 0; k < N; ++k)
            xHistory[k][0] = xHistory[k][1] = yHistory[k][0] = yHistory[k][1] = 0.0;
    }

    // Channel 0 (the left one).
    void process (double& sample)
    {
        double y = b[0] * (sample + xHistory[N - 1][0]);
        for (int k = 1; k < N / 2; ++k)
            y += b[k] * (xHistory[k - 1][0] + xHistory[N - 1 - k][0]);
        y += b[N / 2] * xHistory[N / 2 - 1][0];
        for (int k = 0; k < N; ++k)
            y += c[k] * yHistory[k][0];
        y = dsp::denormalGuard (y);

        for (int k = N - 1; k > 0; --k)
        {
            xHistory[k][0] = xHistory[k - 1][0];
            yHistory[k][0] = yHistory[k - 1][0];
        }
        xHistory[0][0] = sample;
        yHistory[0][0] = y;
        sample = y;
    }

    // Both channels in the lanes of one pair: each lane the mono step's values.
    void process (double& left, double& right)
    {
        const dsp::Pair x { left, right };
        dsp::Pair y = dsp::splat (b[0]) * (x + pairAt (xHistory, N - 1));
        for (int k = 1; k < N / 2; ++k)
            y += dsp::splat (b[k]) * (pairAt (xHistory, k - 1) + pairAt (xHistory, N - 1 - k));
        y += dsp::splat (b[N / 2]) * pairAt (xHistory, N / 2 - 1);
        for (int k = 0; k < N; ++k)
            y += dsp::splat (c[k]) * pairAt (yHistory, k);
        y = dsp::denormalGuard (y);

        for (int k = N - 1; k > 0; --k)
        {
            setPair (xHistory, k, pairAt (xHistory, k - 1));
            setPair (yHistory, k, pairAt (yHistory, k - 1));
        }
        setPair (xHistory, 0, x);
        setPair (yHistory, 0, y);
        dsp::split (y, left, right);
    }

    // One channel each of filters with these same coefficients, n samples in
    // place: each lane the values its own filter's mono steps give. The lanes
    // run side by side, so that their recursions overlap, and the histories
    // lie in a line rather than being shifted at every sample. Up to four.
    struct Lane
    {
        FixedFilterCore* core;
        int channel;
        double* samples;
    };
    // Always inlined, so that a caller compiled for wider vectors runs it in them.
    [[gnu::always_inline]] static void processLanes (const Lane* lanes, int count, int n)
    {
        using dsp::wideVectors::Quad;
        if (count == 1)
            runLanes<double, 1> (lanes, n);
        else if (count == 2)
            runLanes<dsp::Pair, 2> (lanes, n);
        else if (count == 3)
            runLanes<Quad, 3> (lanes, n);
        else if (count >= 4)
            runLanes<Quad, 4> (lanes, n);
    }

    bool sameCoefficients (const FixedFilterCore& other) const
    {
        return std::memcmp (b, other.b, sizeof b) == 0 && std::memcmp (c, other.c, sizeof c) == 0;
    }

private:
    using History = double[N][2];

    template <class V>
    [[gnu::always_inline]] static double& lane (V& v, int l)
    {
        if constexpr (std::is_same_v<V, double>)
            return v;
        else
            return reinterpret_cast<double*> (&v)[l];
    }

    template <class V, int L>
    [[gnu::always_inline]] static void runLanes (const Lane* lanes, int n)
    {
        const FixedFilterCore& k = *lanes[0].core;
        constexpr int span = 32;
        // x[n - N] .. x[n - 1] and y alike below row N, the span's samples from it.
        V xl[N + span] = {}, yl[N + span] = {};
        for (int l = 0; l < L; ++l)
            for (int j = 0; j < N; ++j)
            {
                lane (xl[N - 1 - j], l) = lanes[l].core->xHistory[j][lanes[l].channel];
                lane (yl[N - 1 - j], l) = lanes[l].core->yHistory[j][lanes[l].channel];
            }
        V bv[N / 2 + 1], cv[N];
        for (int j = 0; j <= N / 2; ++j)
            bv[j] = V {} + k.b[j];
        for (int j = 0; j < N; ++j)
            cv[j] = V {} + k.c[j];
        for (int start = 0; start < n; start += span)
        {
            const int m = n - start < span ? n - start : span;
            for (int i = 0; i < m; ++i)
                for (int l = 0; l < L; ++l)
                    lane (xl[N + i], l) = lanes[l].samples[start + i];
            for (int i = 0; i < m; ++i)
            {
                const V* x = xl + N + i;
                const V* y = yl + N + i;
                V v = bv[0] * (x[0] + x[-N]);
                for (int j = 1; j < N / 2; ++j)
                    v += bv[j] * (x[-j] + x[-N + j]);
                v += bv[N / 2] * x[-N / 2];
                for (int j = 0; j < N; ++j)
                    v += cv[j] * y[-1 - j];
                v += -1e-20;
                v += 1e-20;
                yl[N + i] = v;
            }
            for (int i = 0; i < m; ++i)
                for (int l = 0; l < L; ++l)
                    lanes[l].samples[start + i] = lane (yl[N + i], l);
            for (int j = 0; j < N; ++j)
            {
                xl[j] = xl[m + j];
                yl[j] = yl[m + j];
            }
        }
        for (int l = 0; l < L; ++l)
            for (int j = 0; j < N; ++j)
            {
                lanes[l].core->xHistory[j][lanes[l].channel] = lane (xl[N - 1 - j], l);
                lanes[l].core->yHistory[j][lanes[l].channel] = lane (yl[N - 1 - j], l);
            }
    }

    static dsp::Pair pairAt (const History& h, int k)
    {
        dsp::Pair v;
        std::memcpy (&v, h[k], sizeof v);
        return v;
    }

    static void setPair (History& h, int k, dsp::Pair v) { std::memcpy (h[k], &v, sizeof v); }

    // x[n-1] .. x[n-N] and y[n-1] .. y[n-N], each slot both channels (lane 0
    // left).
    alignas (16) History xHistory = {}, yHistory = {};
    double b[N / 2 + 1] = {};
    double c[N] = {};
};

// A filter whose coefficients depend only on the rate band: setSampleRate
// picks the set designed for the band's nominal rate, so inside a band the
// response scales with the actual rate. Starts with the 44.1 kHz set.
template <int N>
class FixedFilter : public ModuleBase
{
public:
    void setSampleRate (float rate) override
    {
        ModuleBase::setSampleRate (rate);
        core.load (designs[FixedFilterDesigns::bandOf ((double) rate)]);
    }

    // Clears the histories only: the coefficients belong to the rate.
    void reset() override { resetBuffer(); }
    void resetBuffer() override { core.resetBuffer(); }
    void resetCoeffs() override {}
    void calc() override {}

    void process (double& sample) override { core.process (sample); }
    void process (double& left, double& right) override { core.process (left, right); }
    FixedFilterCore<N>& getCore() { return core; }

protected:
    explicit FixedFilter (const FixedFilterDesigns::Design<N>* bandDesigns)
        : designs (bandDesigns)
    {
        core.load (designs[FixedFilterDesigns::band44100]);
    }

private:
    FixedFilterCore<N> core;
    const FixedFilterDesigns::Design<N>* designs;
};

// 10 kHz fourth-order Butterworth high-pass.
class CrossHigh10k : public FixedFilter<4>
{
public:
    CrossHigh10k() : FixedFilter<4> (FixedFilterDesigns::crossHigh10k) {}
};

// 10 kHz fourth-order Butterworth low-pass.
class CrossLow10k : public FixedFilter<4>
{
public:
    CrossLow10k() : FixedFilter<4> (FixedFilterDesigns::crossLow10k) {}
};

// 4.2 kHz sixth-order Chebyshev low-pass, 0.5 % passband ripple.
class LP4k2_6P : public FixedFilter<6>
{
public:
    LP4k2_6P() : FixedFilter<6> (FixedFilterDesigns::lowPass4k2) {}
};
