#pragma once

#include "support/AllocationCounter.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/FrameTestSupport.h"
#include "support/modules/ModuleTestSupport.h"

#include <cmath>
#include <thread>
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

// A module's output for noise (left from seed 11, right from 12, or silent
// with one input) of `samples`, run in blocks of 1, 64 and 1000: the left
// then the right output of each. make() returns a new module, set up; it is
// prepared here (48 kHz, 64-sample blocks, `inputs`).
template <class Make>
std::vector<std::vector<float>> outputsByBlockSize (int inputs, int samples, Make&& make)
{
    std::vector<std::vector<float>> outputs;
    for (int size : { 1, 64, 1000 })
    {
        auto m = make();
        prepare (*m, 48000.0f, 64, inputs);
        auto l = noise (samples, 11), r = inputs == 2 ? noise (samples, 12) : constant (samples, 0.0f);
        run (*m, l, r, size);
        l.insert (l.end(), r.begin(), r.end());
        outputs.push_back (l);
    }
    return outputs;
}

// Whether a module's blocks pass untouched before its first forceCalcParams.
inline bool passesUntilSettled (ModuleModel& m)
{
    m.setSampleRate (48000.0f);
    m.setExpectedSampleFrame (64, true);
    auto l = noise (64, 1), r = noise (64, 2);
    const auto dl = l, dr = r;
    m.processBlock (l.data(), r.data(), 64);
    return l == dl && r == dr;
}

// Whether, once settled, the module changes a block of noise.
inline bool changesNoiseOnceSettled (ModuleModel& m)
{
    m.forceCalcParams();
    auto l = noise (64, 1), r = noise (64, 2);
    const auto dl = l;
    m.processBlock (l.data(), r.data(), 64);
    return l != dl;
}

// The allocations and locks of a module's processing on an audio thread of
// its own: `blocks` host blocks of 4096 and 100 samples in turn (longer than
// the prepared 512), each followed by a mono block of 300; before each,
// edit (k) on that thread, then macro 9 automated to k % 2 at the block start.
template <class Edit>
long audioThreadAllocations (ModuleModel& m, int blocks, Edit&& edit)
{
    long allocations = 0;
    std::thread audio ([&] {
        std::vector<float> l (4096, 0.1f), r (4096, -0.1f);
        for (int k = 0; k < blocks; ++k)
        {
            edit (k);
            ScopedAllocationCounter counter;
            m.setParameterAutomated (9, (float) (k % 2));
            m.processBlock (l.data(), r.data(), k % 2 == 0 ? 4096 : 100);
            m.process (l.data(), 300);
            allocations += counter.count() + counter.locks();
        }
    });
    audio.join();
    return allocations;
}

// Noise through a prepared module in blocks of 256, then the module switched
// off over silence and on again over silence: the larger peak of the two
// outputs then (0: the fade-out's clear left nothing of the old signal).
inline float peakWhenSwitchedOnAgainAfterAFadeOut (ModuleModel& m)
{
    auto l = noise (9600, 12), r = noise (9600, 13);
    run (m, l, r, 256);
    set (m, 0, 0.0f);
    auto quiet = constant (2048, 0.0f), quietRight = quiet;
    run (m, quiet, quietRight, 256);
    set (m, 0, 1.0f);
    quiet = constant (4800, 0.0f);
    quietRight = quiet;
    run (m, quiet, quietRight, 256);
    return std::max (peak (quiet), peak (quietRight));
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

// Values written (parameter i set to values[i]) and read back by a new model:
// every parameter exactly, and the same state written again.
template <class Model>
void expectStateRoundTrip (const std::vector<float>& values)
{
    Model written;
    for (size_t i = 0; i < values.size(); ++i)
        written.setParameter ((int) i, values[i]);
    const auto state = written.getModuleStateElement();
    Model read;
    read.readPresetElement (state->getFirstChildElement(), nullptr, true);
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ (read.getParameter ((int) i), values[i]) << i;
    EXPECT_EQ (stateTexts (*read.getModuleStateElement()), stateTexts (*state));
}
} // namespace fx_test
