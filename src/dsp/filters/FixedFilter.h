#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/filters/FixedFilterDesigns.h"
#include "dsp/core/ModuleBase.h"
#include "dsp/core/StereoPair.h"

#include <cstring>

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

private:
    using History = double[N][2];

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
