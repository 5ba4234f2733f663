#pragma once

#include "dsp/core/ValueGlide.h"
#include "support/AllocationCounter.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/FrameTestSupport.h"
#include "support/modules/ModuleTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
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

// Runs the blocks of n samples in which a path switch's dip reaches the dry
// signal (the glide at fs, FxPathSwitches): the next block start takes it.
inline void dipBlocks (ModuleModel& m, float fs, int n = 64)
{
    for (int done = 0; done < ValueGlide<float>::lengthAt ((double) fs); done += n)
        block (m, n);
}

inline std::vector<float> constant (int n, float v)
{
    return std::vector<float> ((size_t) n, v);
}

// The samples from `first` on.
inline std::vector<float> samplesFrom (const std::vector<float>& x, size_t first)
{
    return { x.begin() + (std::ptrdiff_t) std::min (first, x.size()), x.end() };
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

// A module set up for silence, prepared here (44.1 kHz, 64-sample blocks,
// `inputs`), fed `samples` of silence and then 1000 more across a fade-out:
// whether every output sample is exactly 0.
inline bool silentThroughAFadeOut (ModuleModel& m, int inputs, int samples)
{
    prepare (m, 44100.0f, 64, inputs);
    auto l = constant (samples, 0.0f), r = l;
    run (m, l, r, 64);
    set (m, 0, 0.0f);
    auto l2 = constant (1000, 0.0f), r2 = l2;
    run (m, l2, r2, 64);
    for (const auto* v : { &l, &r, &l2, &r2 })
        for (float s : *v)
            if (s != 0.0f)
                return false;
    return true;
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

namespace fx_test
{
// A parameter's name and default, as a kind's table gives them.
struct ParameterRowCase
{
    const char* name;
    float value;
};

// The rows in parameter order: names, defaults and the values a new model
// holds, no macro; nothing past the last.
inline void expectParameterRows (ModuleModel& m, std::initializer_list<ParameterRowCase> rows)
{
    ASSERT_EQ (m.getParameterNum(), (int) rows.size());
    int i = 0;
    for (const auto& row : rows)
    {
        EXPECT_STREQ (m.getParameterName (i), row.name) << i;
        EXPECT_EQ (m.getDefaultParameter (i), row.value) << i;
        EXPECT_EQ (m.getParameter (i), row.value) << i;
        EXPECT_EQ (m.getMacroParameterIndex (i), 0) << i;
        ++i;
    }
    EXPECT_STREQ (m.getParameterName (i), "");
    EXPECT_EQ (m.getDefaultParameter (-1), 0.0f);
}

// Every parameter but the on switch, set to hostile values from any source:
// clamped into 0..1, a non-finite one refused.
inline void expectParametersStayInRange (ModuleModel& m)
{
    for (int p = 1; p < m.getParameterNum(); ++p)
        for (float v : { -1.0f, 7.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        {
            m.setParameter (p, 0.5f);
            m.setParameter (p, v);
            EXPECT_TRUE (m.getParameter (p) >= 0.0f && m.getParameter (p) <= 1.0f) << p << " " << v;
        }
}

// Modules made alike by make() play the same bits in blocks of 1, 64 and
// 1000, with one input and with two.
template <class Make>
void expectSameOutputAtBlockSizes (Make&& make)
{
    for (int inputs : { 1, 2 })
    {
        const auto outputs = outputsByBlockSize (inputs, 6000, make);
        EXPECT_EQ (outputs[0], outputs[1]) << inputs;
        EXPECT_EQ (outputs[0], outputs[2]) << inputs;
    }
}

// No allocation or lock on the audio thread with one input and with two,
// every parameter on macro 9, while edit (m, k) changes the module before
// each block (see audioThreadAllocations).
template <class Model, class Edit>
void expectNoAllocationsWhileEdited (Edit&& edit)
{
    for (int inputs : { 1, 2 })
    {
        Model m;
        for (int p = 0; p < m.getParameterNum(); ++p)
            m.setMacroParameterIndex (p, 9);
        prepare (m, 48000.0f, 512, inputs);
        EXPECT_EQ (audioThreadAllocations (m, 12, [&] (int k) { edit (m, k); }), 0) << inputs;
    }
}

// Every host rate and block size, every parameter at either end (the on
// switch aside; alternately 0 and 1), loud noise then silence, one input and
// two: finite samples and no subnormals; a fresh module given silence gives
// exact silence. With `memoryless`, the silence after the noise is exact
// too (no filter rings on).
template <class Model>
void expectFiniteAndCleanOverParametersRatesAndBlockSizes (bool memoryless)
{
    for (float fs : { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f })
        for (int size : { 1, 64, 1000, 4096 })
            for (float v : { 0.0f, 1.0f })
                for (int inputs : { 1, 2 })
                {
                    SCOPED_TRACE (::testing::Message() << fs << " Hz, block " << size << ", " << v << ", " << inputs);
                    Model m;
                    for (int p = 1; p < m.getParameterNum(); ++p)
                        m.setParameter (p, p % 2 == 0 ? v : 1.0f - v);
                    prepare (m, fs, size, inputs);
                    auto l = noise (8192, 3, 1.0f), r = noise (8192, 4, 1.0f);
                    for (size_t i = 4096; i < l.size(); ++i)
                        l[i] = r[i] = 0.0f;
                    run (m, l, r, size);
                    ASSERT_EQ (firstUncleanSample (l), -1);
                    ASSERT_EQ (firstUncleanSample (r), -1);
                    if (memoryless)
                    {
                        ASSERT_EQ (peak (l, 4096), 0.0f);
                        ASSERT_EQ (peak (r, 4096), 0.0f);
                    }

                    Model quiet;
                    prepare (quiet, fs, size, inputs);
                    auto zl = constant (4096, 0.0f), zr = zl;
                    run (quiet, zl, zr, size);
                    ASSERT_EQ (peak (zl), 0.0f);
                    ASSERT_EQ (peak (zr), 0.0f);
                }
}
} // namespace fx_test
