#pragma once

// The s-domain filter families behind one test interface, so that one table
// of cases covers every member.

#include "dsp/filters/FxSZFilters.h"
#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/SZFilters.h"

#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace filtertest
{
using Poly = std::vector<double>;

// Exposes the coefficient state a filter keeps for the audio thread, as the
// direct form's a1 .. aN, b0 .. bN.
template <class F>
struct Probe : F
{
    // The set the filter is heading for (in use, for filters without a ramp).
    std::vector<double> target() const
    {
        if constexpr (requires { this->ramp.target; })
            return directForm (this->ramp.target);
        else if constexpr (requires { this->newSet; })
            return directForm (this->newSet);
        else
            return directForm (this->coeffs);
    }

    // The set the next sample uses.
    std::vector<double> current() const
    {
        if constexpr (requires { this->ramp.current; })
            return directForm (this->ramp.current);
        else
            return target();
    }

private:
    template <class Set>
    static std::vector<double> directForm (const Set& set)
    {
        const auto d = dsp::directFormOf<typename F::Realisation> (set);
        return { d.begin(), d.end() };
    }
};

// Every call below is free of allocation for blocks of up to maxBlock samples.
class FilterUnderTest
{
public:
    static constexpr int maxBlock = 8192;

    virtual ~FilterUnderTest() = default;

    virtual DspBase& base() = 0;
    // At most order + 1 coefficients each.
    void setCoeffs (const Poly& den, const Poly& num)
    {
        std::copy (den.begin(), den.end(), denBuffer.begin());
        std::copy (num.begin(), num.end(), numBuffer.begin());
        setCoeffs (denBuffer.data(), numBuffer.data());
    }
    virtual void setCoeffs (double* den, double* num) = 0;
    virtual void preCalc() = 0;
    // A block as its owner runs it: the modulated filters get fillCoeffs() first.
    virtual void block (double* data, int count) = 0;
    virtual void block (double* l, double* r, int count) = 0;
    // Samples inside the running block, with no fillCoeffs() (per-sample filters).
    virtual void samples (double* data, int count) = 0;
    virtual std::vector<double> target() = 0;
    virtual std::vector<double> current() = 0;

    void setSampleRate (float rate) { base().setSampleRate (rate); }

    void block (std::vector<double>& data, int blockSize)
    {
        for (int i = 0; i < (int) data.size(); i += blockSize)
            block (data.data() + i, std::min (blockSize, (int) data.size() - i));
    }

private:
    std::array<double, 8> denBuffer {}, numBuffer {};
};

template <class F>
class PerSample : public FilterUnderTest
{
public:
    using FilterUnderTest::block;
    using FilterUnderTest::setCoeffs;

    DspBase& base() override { return filter; }
    void setCoeffs (double* den, double* num) override { filter.setCoeffs (den, num); }
    void preCalc() override { filter.preCalc(); }

    void block (double* data, int count) override
    {
        startBlock();
        samples (data, count);
    }

    void block (double* l, double* r, int count) override
    {
        startBlock();
        for (int i = 0; i < count; ++i)
            filter.process (l[i], r[i]);
    }

    void samples (double* data, int count) override
    {
        for (int i = 0; i < count; ++i)
            filter.process (data[i]);
    }

    std::vector<double> target() override { return filter.target(); }
    std::vector<double> current() override { return filter.current(); }

    Probe<F> filter;

private:
    void startBlock()
    {
        if constexpr (requires { filter.fillCoeffs(); })
            filter.fillCoeffs();
    }
};

template <class F>
class PerBlock : public FilterUnderTest
{
public:
    using FilterUnderTest::block;
    using FilterUnderTest::setCoeffs;

    DspBase& base() override { return filter; }
    void setCoeffs (double* den, double* num) override { filter.setCoeffs (den, num); }
    void preCalc() override {}

    void block (double* data, int count) override
    {
        std::copy (data, data + count, left.begin());
        filter.process (left.data(), count);
        std::copy (left.begin(), left.begin() + count, data);
    }

    void block (double* l, double* r, int count) override
    {
        std::copy (l, l + count, left.begin());
        std::copy (r, r + count, right.begin());
        filter.process (left.data(), right.data(), count);
        std::copy (left.begin(), left.begin() + count, l);
        std::copy (right.begin(), right.begin() + count, r);
    }

    void samples (double*, int) override {}

    std::vector<double> target() override { return filter.target(); }
    std::vector<double> current() override { return filter.current(); }

    Probe<F> filter;

private:
    std::array<float, maxBlock> left {}, right {};
};

// What a new set does to a ramp that is running, when it arrives inside a block.
enum class MidBlockSet
{
    appliesNextSample, // static members
    restartsNextSample, // ramped members: a fresh ramp from the next sample
    holdsUntilBlock, // modulated members: the ramp halts until fillCoeffs
    finishesOnNewTarget, // modulated order 3x and 6: the old ramp lands on the new set
    notApplicable, // block filters, the cross-fade
};

struct Family
{
    std::string name;
    int order;
    std::function<std::unique_ptr<FilterUnderTest>()> make;
    bool floatOutput;
    bool blockBased;
    // Ramp length by rate band and before setSampleRate; 1 for static members.
    std::array<int, 4> rampByBand;
    int rampBeforeRate;
    // The ramp ends on the targets exactly rather than to rounding.
    bool landsExactly;
    MidBlockSet midBlockSet;
    bool crossFades = false;
};

template <class F>
std::function<std::unique_ptr<FilterUnderTest>()> perSample()
{
    return [] { return std::make_unique<PerSample<F>>(); };
}

template <class F>
std::function<std::unique_ptr<FilterUnderTest>()> perBlock()
{
    return [] { return std::make_unique<PerBlock<F>>(); };
}

inline std::vector<Family> allFamilies()
{
    constexpr std::array<int, 4> none { 1, 1, 1, 1 }, band { 1024, 2048, 4096, 8192 },
        doubled { 2048, 4096, 8192, 16384 };
    using M = MidBlockSet;
    return {
        { "SZBase1", 1, perSample<SZBase1>(), false, false, none, 1, true, M::notApplicable, true },
        { "SZBase1s", 1, perSample<SZBase1s>(), false, false, none, 1, true, M::appliesNextSample },
        { "SZBase2s", 2, perSample<SZBase2s>(), false, false, none, 1, true, M::appliesNextSample },
        { "SZBase3s", 3, perSample<SZBase3s>(), false, false, none, 1, true, M::appliesNextSample },
        { "SZBase4s", 4, perSample<SZBase4s>(), false, false, none, 1, true, M::appliesNextSample },
        { "SZBase5s", 5, perSample<SZBase5s>(), false, false, none, 1, true, M::appliesNextSample },
        { "SZBase1x", 1, perSample<SZBase1x>(), false, false, band, 2048, false, M::restartsNextSample },
        { "SZBase2x", 2, perSample<SZBase2x>(), false, false, band, 2048, false, M::restartsNextSample },
        { "SZBase3x", 3, perSample<SZBase3x>(), false, false, band, 2048, false, M::restartsNextSample },
        { "FxSZBase1", 1, perBlock<FxSZBase1>(), true, true, band, 2048, true, M::notApplicable },
        { "FxSZBase2", 2, perBlock<FxSZBase2>(), true, true, band, 2048, true, M::notApplicable },
        { "FxSZBase3", 3, perBlock<FxSZBase3>(), true, true, band, 2048, true, M::notApplicable },
        { "FxSZBase4", 4, perBlock<FxSZBase4>(), true, true, band, 2048, true, M::notApplicable },
        { "ModSZBase1y", 1, perSample<ModSZBase1y>(), true, false, band, 2048, true, M::holdsUntilBlock },
        { "ModSZBase2y", 2, perSample<ModSZBase2y>(), true, false, band, 2048, true, M::holdsUntilBlock },
        { "ModSZBase3y", 3, perSample<ModSZBase3y>(), true, false, band, 2048, true, M::holdsUntilBlock },
        { "ModSZBase4y", 4, perSample<ModSZBase4y>(), true, false, band, 2048, true, M::holdsUntilBlock },
        { "ModSZBase5y", 5, perSample<ModSZBase5y>(), true, false, band, 2048, true, M::holdsUntilBlock },
        { "ModSZBase1yTII", 1, perSample<ModSZBase1yTII>(), false, false, band, 2048, true, M::holdsUntilBlock },
        { "ModSZBase2yTII", 2, perSample<ModSZBase2yTII>(), false, false, band, 2048, true, M::holdsUntilBlock },
        { "ModSZBase3yTII", 3, perSample<ModSZBase3yTII>(), false, false, band, 2048, true, M::holdsUntilBlock },
        { "ModSZBase4yTII", 4, perSample<ModSZBase4yTII>(), false, false, band, 2048, true, M::holdsUntilBlock },
        { "ModSZBase5yTII", 5, perSample<ModSZBase5yTII>(), false, false, band, 2048, true, M::holdsUntilBlock },
        { "ModSZBase3x", 3, perSample<ModSZBase3x>(), true, false, doubled, 2048, true, M::finishesOnNewTarget },
        { "ModSZBase6yTII", 6, perSample<ModSZBase6yTII>(), false, false, band, 2048, true, M::finishesOnNewTarget },
    };
}

// ---- Polynomials and responses

inline Poly multiply (const Poly& p, const Poly& q)
{
    Poly r (p.size() + q.size() - 1, 0.0);
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = 0; j < q.size(); ++j)
            r[i + j] += p[i] * q[j];
    return r;
}

// Pads to order + 1 coefficients.
inline Poly ofOrder (Poly p, int order)
{
    p.resize ((size_t) order + 1, 0.0);
    return p;
}

// An order-N low-pass: N real poles at hz, 2 hz, 3 hz ...
inline Poly lowPassDen (int order, double hz)
{
    Poly den { 1.0 };
    for (int k = 0; k < order; ++k)
        den = multiply (den, { 1.0, 1.0 / (2.0 * M_PI * hz * (k + 1)) });
    return den;
}

// White noise of float values in -1..1.
inline std::vector<double> noise (int count, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> d (-1.0f, 1.0f);
    std::vector<double> v ((size_t) count);
    for (auto& x : v)
        x = (double) d (rng);
    return v;
}

inline std::complex<double> evaluate (const Poly& p, std::complex<double> s)
{
    std::complex<double> sum = 0.0, power = 1.0;
    for (double c : p)
    {
        sum += c * power;
        power *= s;
    }
    return sum;
}

// The analogue response that the bilinear transform at rate fs puts at hz.
inline std::complex<double> analogueAt (const Poly& den, const Poly& num, double hz, double fs)
{
    const std::complex<double> s (0.0, 2.0 * fs * std::tan (M_PI * hz / fs));
    return evaluate (num, s) / evaluate (den, s);
}

// The digital response at hz from an impulse response.
inline std::complex<double> responseAt (const std::vector<double>& impulse, double hz, double fs)
{
    std::complex<double> sum = 0.0;
    const double w = 2.0 * M_PI * hz / fs;
    for (size_t n = 0; n < impulse.size(); ++n)
        sum += impulse[n] * std::polar (1.0, -w * (double) n);
    return sum;
}

// H(s) = gain exactly, written so that the transform at rate fs gives the
// single coefficient b0 = gain: den = (1 + s / 2fs)^order, num = gain den.
// Driving it with ones makes the output trace b0 sample by sample.
struct GainSet
{
    Poly den, num;
};

inline GainSet gainSet (double gain, int order, double fs)
{
    Poly den { 1.0 };
    for (int i = 0; i < order; ++i)
        den = multiply (den, { 1.0, 1.0 / (2.0 * fs) });
    Poly num (den);
    for (auto& c : num)
        c *= gain;
    return { den, num };
}

inline void setGain (FilterUnderTest& f, double gain, int order)
{
    const auto set = gainSet (gain, order, (double) f.base().getSampleRate());
    f.setCoeffs (set.den, set.num);
}
} // namespace filtertest
