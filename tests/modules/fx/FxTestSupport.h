#pragma once

#include "support/dsp/SignalChecks.h"
#include "support/modules/FrameTestSupport.h"
#include "support/modules/ModuleTestSupport.h"

#include <cmath>
#include <vector>

// What the tests of the effects share beyond the frame's: measurements of a
// level that an effect modulates and of a filtered sine.
namespace fx_test
{
using namespace frame_test;

// A carrier at a quarter of the rate: two neighbouring samples are a quarter
// period apart, so their squares add up to the carrier's level squared,
// whatever its phase.
inline std::vector<float> quarterRateCarrier (int n, float amplitude = 0.5f)
{
    std::vector<float> x ((size_t) n);
    const float cycle[4] { 0.0f, amplitude, 0.0f, -amplitude };
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = cycle[i % 4];
    return x;
}

// The level of a quarter-rate carrier at each sample (the last repeats).
inline std::vector<double> envelopeOfQuarterRateCarrier (const std::vector<float>& y)
{
    std::vector<double> e (y.size(), 0.0);
    for (size_t i = 0; i + 1 < y.size(); ++i)
        e[i] = std::hypot ((double) y[i], (double) y[i + 1]);
    if (! e.empty())
        e.back() = e[e.size() - 2];
    return e;
}

// The frequency of a periodic envelope: rising crossings of the midpoint
// between its extremes after `from`, placed by linear interpolation, their
// count over the time they span.
inline double frequencyOfEnvelope (const std::vector<double>& e, double fs, size_t from)
{
    if (from >= e.size())
        return 0.0;
    double low = e[from], high = e[from];
    for (size_t i = from; i < e.size(); ++i)
    {
        low = std::min (low, e[i]);
        high = std::max (high, e[i]);
    }
    const double mid = 0.5 * (low + high);
    std::vector<double> crossings;
    for (size_t i = from + 1; i < e.size(); ++i)
        if (e[i - 1] < mid && e[i] >= mid)
            crossings.push_back ((double) (i - 1) + (mid - e[i - 1]) / (e[i] - e[i - 1]));
    if (crossings.size() < 2)
        return 0.0;
    return (double) (crossings.size() - 1) * fs / (crossings.back() - crossings.front());
}

// The amplitude of the sinusoid at hz in y[from, from + length): a least
// squares fit, exact over whole periods.
inline double amplitudeAt (const std::vector<float>& y, double hz, double fs, size_t from, size_t length)
{
    double s = 0.0, c = 0.0;
    for (size_t i = from; i < from + length; ++i)
    {
        const double w = 2.0 * M_PI * hz * (double) i / fs;
        s += (double) y[i] * std::sin (w);
        c += (double) y[i] * std::cos (w);
    }
    return 2.0 * std::hypot (s, c) / (double) length;
}

// Runs one block through the module (a block start applies what was set).
inline void block (ModuleModel& m, int n = 64)
{
    std::vector<float> l ((size_t) n, 0.0f), r ((size_t) n, 0.0f);
    m.processBlock (l.data(), r.data(), n);
}

inline std::vector<float> constant (int n, float v)
{
    return std::vector<float> ((size_t) n, v);
}

// A state value case whose parameter keeps its default.
inline constexpr float keepsDefault = -1.0f;

// Each case's children read by a new model, recomputing.
template <class Model>
void expectStateValues (std::initializer_list<StateValueCase> cases)
{
    for (const auto& c : cases)
    {
        const float expected = c.expected == keepsDefault ? Model().getDefaultParameter (c.index) : c.expected;
        EXPECT_FLOAT_EQ (readStateValue<Model> (c.children, c.index), expected) << c.children;
    }
}

// A "FILTER" document read as the floor reads it: every parameter stays
// within 0..1 and the module then plays noise cleanly.
template <class Model>
void expectPlayableAfterFilterState (const char* document)
{
    SCOPED_TRACE (document);
    const auto parsed = SafeXml::parse (document, SafeXml::documentLimits);
    ASSERT_NE (parsed.root, nullptr);
    Model m;
    m.setFilterState (parsed.root.get(), nullptr);
    for (int i = 0; i < m.getParameterNum(); ++i)
        EXPECT_TRUE (m.getParameter (i) >= 0.0f && m.getParameter (i) <= 1.0f) << i;
    prepare (m, 44100.0f, 64, m.getInputsUsed());
    auto l = noise (4096, 5), r = noise (4096, 6);
    run (m, l, r, 64);
    EXPECT_EQ (firstUncleanSample (l), -1);
    EXPECT_EQ (firstUncleanSample (r), -1);
}
} // namespace fx_test
