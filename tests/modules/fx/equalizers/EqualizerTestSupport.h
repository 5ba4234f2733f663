#pragma once

#include "../FxTestSupport.h"

#include "modules/fx/equalizers/ModuleFxEqualizerModels.h"
#include "support/dsp/FilterResponse.h"

#include <cmath>
#include <complex>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// What the equalizers' tests share: modules made and prepared with their
// settings, their responses and their gains on settled sines.
namespace eq_test
{
using namespace fx_test;

// Parameter, value.
using Settings = std::vector<std::pair<int, float>>;

// A module of the kind with the settings stored before the floor prepares it.
template <class Model>
std::unique_ptr<Model> prepared (float fs, const Settings& settings = {}, int inputs = 1, int blockSize = 64)
{
    auto m = std::make_unique<Model>();
    for (auto [p, v] : settings)
        m->setParameter (p, v);
    prepare (*m, fs, blockSize, inputs);
    return m;
}

// The module's first n outputs (mono) for a unit impulse, run in blocks of 64.
inline std::vector<double> impulseOf (ModuleModel& m, int n)
{
    auto l = constant (n, 0.0f), r = constant (n, 0.0f);
    l[0] = 1.0f;
    run (m, l, r, 64);
    return { l.begin(), l.end() };
}

// The amplitude of the sinusoid at hz in y[from, to): a least-squares fit of
// a sine and a cosine, exact for any length.
inline double fittedAmplitude (const std::vector<float>& y, double hz, double fs, size_t from, size_t to)
{
    double ss = 0.0, cc = 0.0, sc = 0.0, ys = 0.0, yc = 0.0;
    for (size_t i = from; i < to; ++i)
    {
        const double w = 2.0 * M_PI * hz * (double) i / fs;
        const double s = std::sin (w), c = std::cos (w);
        ss += s * s;
        cc += c * c;
        sc += s * c;
        ys += (double) y[i] * s;
        yc += (double) y[i] * c;
    }
    const double det = ss * cc - sc * sc;
    return std::hypot ((ys * cc - yc * sc) / det, (yc * ss - ys * sc) / det);
}

// The module's gain in dB at hz on a sine of 0.1 settled for `seconds`,
// measured over its last quarter.
inline double settledGainDb (ModuleModel& m, double hz, double fs, double seconds = 1.0)
{
    const int n = (int) (fs * seconds);
    auto l = sine (n, hz, fs, 0.1), r = constant (n, 0.0f);
    run (m, l, r, 256);
    return filter_response::dB (fittedAmplitude (l, hz, fs, (size_t) (n * 3 / 4), (size_t) n) / 0.1);
}

// The outputs of `samples` one-sample blocks of a constant input, after
// edit() (an edit the next block start applies).
inline std::vector<float> constantRun (ModuleModel& m, float input, int samples, const std::function<void()>& edit)
{
    edit();
    std::vector<float> out;
    for (int i = 0; i < samples; ++i)
    {
        float l = input, r = 0.0f;
        m.processBlock (&l, &r, 1);
        out.push_back (l);
    }
    return out;
}

// Where a run first holds its final value for good (index into out).
inline size_t settledFrom (const std::vector<float>& out)
{
    size_t k = out.size() - 1;
    while (k > 0 && out[k - 1] == out.back())
        --k;
    return k;
}

// A module (prepared as given) at every rate of the range and every block
// size: silence in gives silence out; noise under the edits comes out
// finite, never subnormal; afterwards a second of silence rings out
// cleanly below -120 dBFS.
template <class Model>
void expectCleanAcrossRatesAndBlocks (const Settings& settings, const std::vector<Settings>& edits)
{
    for (float fs : { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f })
        for (int block : { 1, 64, 1000, 4096 })
        {
            SCOPED_TRACE (testing::Message() << fs << " Hz, blocks of " << block);
            auto m = prepared<Model> (fs, settings, 2, block);
            auto quietL = constant (4096, 0.0f), quietR = quietL;
            run (*m, quietL, quietR, block);
            ASSERT_EQ (peak (quietL), 0.0f);
            ASSERT_EQ (peak (quietR), 0.0f);
            for (const auto& edit : edits)
            {
                for (auto [p, v] : edit)
                    set (*m, p, v);
                auto l = noise (6000, 1), r = noise (6000, 2);
                run (*m, l, r, block);
                ASSERT_EQ (firstUncleanSample (l), -1);
                ASSERT_EQ (firstUncleanSample (r), -1);
            }
            auto l = constant ((int) fs, 0.0f), r = l;
            run (*m, l, r, block);
            EXPECT_EQ (firstUncleanSample (l), -1);
            EXPECT_EQ (firstUncleanSample (r), -1);
            EXPECT_LT (peak (l, l.size() - 64), 1e-6f);
        }
}
// A stereo module gives each channel what a mono module, from the same
// state, gives it; blocks of 1, 64 and 1000 samples give the same bits.
template <class Model>
void expectStereoIsTwoMonoRunsAtAnyBlockSize (const Settings& settings)
{
    auto stereo = prepared<Model> (48000.0f, settings, 2);
    auto left = prepared<Model> (48000.0f, settings, 1);
    auto right = prepared<Model> (48000.0f, settings, 1);
    auto l = noise (8000, 1), r = noise (8000, 2), monoL = l, monoR = r, unused = constant (8000, 0.0f);
    run (*stereo, l, r, 64);
    run (*left, monoL, unused, 64);
    run (*right, monoR, unused, 64);
    EXPECT_EQ (l, monoL);
    EXPECT_EQ (r, monoR);

    const auto outputs = outputsByBlockSize (2, 5000, [&] { return prepared<Model> (48000.0f, settings); });
    EXPECT_EQ (outputs[1], outputs[0]);
    EXPECT_EQ (outputs[2], outputs[0]);
}

// The allocations and locks of the audio thread while a band of the `bands`
// from firstBand moves before each block, the module switches now and then
// and the level follows a macro.
template <class Model>
long allocationsUnderEdits (int firstBand, int bands, int level)
{
    auto m = prepared<Model> (48000.0f);
    m->setMacroParameterIndex (level, 9);
    return audioThreadAllocations (*m, 40, [&] (int k) {
        set (*m, firstBand + k % bands, (float) (k % 3) / 2.0f);
        if (k % 5 == 0)
            set (*m, 0, (float) ((k / 5) % 2));
    });
}
} // namespace eq_test
