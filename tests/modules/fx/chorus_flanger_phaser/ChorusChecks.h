#pragma once

#include "ModulationChecks.h"

#include "dsp/delay/ModulatingDelayLine.h"
#include "dsp/dynamics/Compressor251.h"
#include "dsp/nonlinear/BBDNonLinear.h"
#include "support/HeapBytes.h"
#include "support/Sanitized.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

// The checks the many-voice choruses (Dimension, Chorvane) make beyond the
// modulation frame's: their voices' sweeps through the engine's seam, which
// lines each voicing fills, a full recompute restarting from silence, and
// silence giving exact zeros. Model::getEngine() has voiceDelayMs (voice) and
// lineHeld (line).
namespace chorus_test
{
using namespace modulation_test;

// A voice of the reference loops the kinds' tests write: its own line of
// 7 ms plus the sweep, the lines' curve, a reconstruction filter and an
// expander, as the steps read.
template <class Reconstruction>
struct ReferenceVoice
{
    ModulatingDelayLine line;
    Reconstruction reconstruction;
    Expander251 expander;

    void prepare (float fs, float depth)
    {
        line.setMaxDelay (7.0f);
        line.setSampleRate (fs);
        line.setDelay (7.0f);
        line.setSweepWidth (9.99f * depth + 0.01f);
        line.forceCalcParams();
        reconstruction.setSampleRate (fs);
        expander.setSampleRate (fs);
        expander.resetBuffer();
        expander.setCap (4.7e-7f);
        reconstruction.calc();
        expander.calc();
    }

    double run (double a, float m)
    {
        double unused = 0.0;
        line.process (a, unused, m);
        a = BBDNonLinearBiased::curve (a);
        reconstruction.process (a);
        expander.process (a);
        return a;
    }
};

// Depth 0.7 at 2 Hz, 48 kHz, blocks of 128.
template <class Model>
Model& configured (Model& m, float mix, float stereoOn, int inputs)
{
    using P = typename Model::Parameter;
    m.setParameter (P::depth, 0.7f);
    m.setParameter (P::rate, 0.5f);
    m.setParameter (P::mix, mix);
    m.setParameter (P::stereoOn, stereoOn);
    prepare (m, 48000.0f, 128, inputs);
    return m;
}

inline float largestDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    float d = 0.0f;
    for (size_t i = 0; i < a.size(); ++i)
        d = std::max (d, std::abs (a[i] - b[i]));
    return d;
}

// The read delay of every voice at every sample, in blocks of one.
template <class Model>
std::vector<std::vector<float>> voiceSweeps (Model& m, int voices, int n)
{
    std::vector<std::vector<float>> s ((size_t) voices);
    float l = 0.1f, r = 0.1f;
    for (int i = 0; i < n; ++i)
    {
        m.processBlock (&l, &r, 1);
        for (int v = 0; v < voices; ++v)
            s[(size_t) v].push_back (m.getEngine().voiceDelayMs (v));
    }
    return s;
}

// Depth 0: every voice at 7 to 7.01 ms; Depth 1: 7 to 17 ms, reaching both ends.
template <class Model>
void expectEveryVoiceSweepsSevenToSevenPlusTheWidth (int voices)
{
    using P = typename Model::Parameter;
    const struct
    {
        float depth, lowest, highest;
    } cases[] { { 0.0f, 7.0f, 7.01f }, { 1.0f, 7.0f, 17.0f } };
    for (const auto& c : cases)
    {
        Model m;
        m.setParameter (P::depth, c.depth);
        m.setParameter (P::rate, 0.5f); // 2 Hz
        prepare (m, 8000.0f, 1);
        const auto s = voiceSweeps (m, voices, 8000);
        for (int v = 0; v < voices; ++v)
        {
            const auto& d = s[(size_t) v];
            const auto [low, high] = std::minmax_element (d.begin() + 2000, d.end());
            const float lowest = c.lowest, highest = c.highest, slack = 0.02f * (highest - lowest) + 1e-4f;
            EXPECT_GE (*low, lowest - 1e-4f) << v;
            EXPECT_LE (*high, highest + 1e-4f) << v;
            EXPECT_NEAR (*low, lowest, slack) << c.depth << " voice " << v;
            EXPECT_NEAR (*high, highest, slack) << c.depth << " voice " << v;
        }
    }
}

// A cycle of 4096 samples (one beat at 703.125 bpm): voice k reads where
// voice 0 read k x shift samples later (linearly between two samples).
template <class Model>
void expectVoicesApart (int voices, double shift)
{
    using P = typename Model::Parameter;
    Model m;
    m.setParameter (P::depth, 1.0f);
    m.setParameter (P::syncOn, 1.0f);
    m.setParameter (P::rateSync, 8.0f / 18.0f);
    prepare (m, 48000.0f, 64, 1);
    m.setBpm (703.125f);
    const auto s = voiceSweeps (m, voices, 4 * 4096);
    ASSERT_FLOAT_EQ (m.getEngine().lfo().getFreq(), 11.71875f);
    const auto& first = s[0];
    for (int v = 1; v < voices; ++v)
    {
        double worst = 0.0, apart = 0.0;
        for (size_t i = 4096; i < 8192; ++i)
        {
            const double at = (double) i + v * shift;
            const auto k = (size_t) at;
            const double f = at - (double) k;
            const double later = (1.0 - f) * (double) first[k] + f * (double) first[k + 1];
            worst = std::max (worst, std::abs ((double) s[(size_t) v][i] - later));
            apart = std::max (apart, (double) std::abs (s[(size_t) v][i] - first[i]));
        }
        EXPECT_LT (worst, 2e-3) << v;
        EXPECT_GT (apart, 5.0) << v;
    }
}

struct LinesCase
{
    int inputs;
    bool stereoOn;
    std::vector<int> filled; // the rest stay silent
};

// Noise on both inputs (one input: the left): which lines hold signal.
template <class Model>
void expectLinesInUse (int lines, std::initializer_list<LinesCase> cases)
{
    using P = typename Model::Parameter;
    for (const auto& c : cases)
    {
        Model m;
        m.setParameter (P::stereoOn, c.stereoOn ? 1.0f : 0.0f);
        prepare (m, 48000.0f, 128, c.inputs);
        auto l = noise (4096, 3), r = noise (4096, 4);
        run (m, l, r, 128);
        for (int line = 0; line < lines; ++line)
        {
            const bool filled = std::find (c.filled.begin(), c.filled.end(), line) != c.filled.end();
            const double held = m.getEngine().lineHeld (line);
            if (filled)
                EXPECT_GT (held, 0.01) << c.inputs << " " << c.stereoOn << " line " << line;
            else
                EXPECT_EQ (held, 0.0) << c.inputs << " " << c.stereoOn << " line " << line;
        }
    }
}

// Two inputs, a signal on the left alone, StereoOn off: the right stays exactly silent.
template <class Model>
void expectDualLeavesTheOtherSideSilent()
{
    using P = typename Model::Parameter;
    Model m;
    m.setParameter (P::depth, 1.0f);
    m.setParameter (P::mix, 1.0f);
    prepare (m, 48000.0f, 128, 2);
    auto l = noise (8192, 9), r = constant (8192, 0.0f);
    run (m, l, r, 128);
    EXPECT_GT (peak (l), 0.05f);
    EXPECT_EQ (peak (r), 0.0f);
}

// forceCalcParams while playing restarts from silence: what follows equals a
// fresh module's output bit for bit. A Depth or Mix edit clears nothing: the
// voices' tail plays on over silence.
template <class Model>
void expectAFullRecomputeRestartsFromSilenceAndEditsDoNot()
{
    using P = typename Model::Parameter;
    for (int inputs : { 1, 2 })
    {
        Model played, fresh;
        for (Model* m : { &played, &fresh })
        {
            m->setParameter (P::depth, 0.6f);
            m->setParameter (P::mix, 0.8f);
            prepare (*m, 48000.0f, 128, inputs);
        }
        auto l = noise (4096, 12), r = noise (4096, 13);
        run (played, l, r, 128);
        played.forceCalcParams();
        auto l1 = noise (4096, 14), r1 = noise (4096, 15), l2 = l1, r2 = r1;
        run (played, l1, r1, 128);
        run (fresh, l2, r2, 128);
        EXPECT_EQ (l1, l2) << inputs;
        EXPECT_EQ (r1, r2) << inputs;

        set (played, P::depth, 0.9f);
        set (played, P::mix, 0.9f);
        auto quiet = constant (1024, 0.0f), quietR = quiet;
        run (played, quiet, quietR, 128);
        EXPECT_GT (peak (quiet), 1e-3f) << inputs << ": the voices' tail plays on";
    }
}

// Silence in gives exact zeros (the lines' biased curve and the compander
// map 0 to 0) over a grid of parameters, switched off and on.
template <class Model>
void expectSilenceGivesExactZeros()
{
    using P = typename Model::Parameter;
    CaseSpread spread;
    for (float depth : { 0.0f, 1.0f })
        for (float mix : { 0.0f, 0.5f, 1.0f })
            for (float level : { 0.0f, 1.0f })
                for (int inputs : { 1, 2 })
                    for (float switches : { 0.0f, 1.0f })
                    {
                        if (! spread.take())
                            continue;
                        Model m;
                        const std::pair<int, float> values[] { { P::depth, depth },       { P::mix, mix },
                                                               { P::level, level },       { P::rate, 1.0f - depth },
                                                               { P::stereoOn, switches }, { P::syncOn, switches } };
                        for (const auto& [p, v] : values)
                            m.setParameter (p, v);
                        prepare (m, 44100.0f, 64, inputs);
                        auto l = constant (4096, 0.0f), r = l;
                        run (m, l, r, 64);
                        set (m, P::onBypass, 0.0f);
                        auto l2 = constant (1024, 0.0f), r2 = l2;
                        run (m, l2, r2, 64);
                        for (const auto* v : { &l, &r, &l2, &r2 })
                            ASSERT_EQ (peak (*v), 0.0f) << depth << " " << mix << " " << level << " " << inputs;
                    }
}

// The lines reach 7 ms plus the sweep and the margin, not 2.11 s each.
template <class Model>
void expectMemoryWithin (const char* name, long long at48k, long long at192k)
{
    if (CaseSpread::sanitized)
        GTEST_SKIP() << "the C library's count is not the sanitizer's";
    for (const auto& [fs, limit] : { std::pair { 48000.0f, at48k }, { 192000.0f, at192k } })
    {
        const long long before = liveHeapBytes();
        auto m = std::make_unique<Model>();
        prepare (*m, fs, 512);
        const long long used = liveHeapBytes() - before;
        EXPECT_LT (used, limit) << fs;
        std::printf ("%s at %.0f Hz: %lld bytes\n", name, (double) fs, used);
    }
}
} // namespace chorus_test
