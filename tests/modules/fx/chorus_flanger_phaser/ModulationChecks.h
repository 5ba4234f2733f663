#pragma once

#include "../FxTestSupport.h"

#include "support/AllocationCounter.h"
#include "support/Sanitized.h"
#include "support/ui/WidgetHarness.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

// The checks every chorus, flanger and phaser makes of the modulation frame
// as it plays in it. Model is the kind's model, its rows Model::Parameter;
// configure (m) sets a kind's own parameters before it is prepared.
namespace modulation_test
{
using namespace fx_test;

template <class Model>
using Configure = std::function<void (Model&)>;

// The read delays of both voices (or lines) at every sample, in blocks of
// one; delayOf (m, voice) reads the engine's seam (voice 0 left or mono).
struct Sweep
{
    std::vector<float> left, right;
};

template <class Model, class DelayOf>
Sweep sweepOf (Model& m, int n, DelayOf delayOf)
{
    Sweep s;
    float l = 0.1f, r = 0.1f;
    for (int i = 0; i < n; ++i)
    {
        m.processBlock (&l, &r, 1);
        s.left.push_back (delayOf (m, 0));
        s.right.push_back (delayOf (m, 1));
    }
    return s;
}

// A cycle of 4096 samples (one beat at 703.125 bpm: 0.25 table entries a
// sample): with StereoOn the right voice reads where the left one read 2048
// samples later; off, both read alike (once the right's smoother, where it
// keeps its own history, has met the left's).
template <class Model, class DelayOf>
void expectVoicesHalfACycleApart (DelayOf delayOf)
{
    using P = typename Model::Parameter;
    Model m;
    m.setParameter (P::depth, 1.0f);
    m.setParameter (P::syncOn, 1.0f);
    m.setParameter (P::rateSync, 8.0f / 18.0f); // one beat
    m.setParameter (P::stereoOn, 1.0f);
    prepare (m, 48000.0f, 64, 2);
    m.setBpm (703.125f);
    const auto s = sweepOf (m, 3 * 4096, delayOf);
    ASSERT_FLOAT_EQ (m.getEngine().lfo().getFreq(), 11.71875f);
    double worst = 0.0, apart = 0.0;
    for (size_t i = 4096; i < 8192; ++i)
    {
        worst = std::max (worst, (double) std::abs (s.right[i] - s.left[i + 2048]));
        apart = std::max (apart, (double) std::abs (s.right[i] - s.left[i]));
    }
    EXPECT_LT (worst, 1e-3);
    EXPECT_GT (apart, 5.0);

    // Taken at the bottom of its dip (10 ms), then the smoothers meet.
    set (m, P::stereoOn, 0.0f);
    const auto together = sweepOf (m, 4096, delayOf);
    double after = 0.0;
    for (size_t i = 2048; i < 4096; ++i)
        after = std::max (after, (double) std::abs (together.right[i] - together.left[i]));
    EXPECT_LT (after, 1e-4);
}

// One input with StereoOn on: two outputs that differ; off: the right is an
// exact copy of the processed left.
template <class Model>
void expectAMonoInputMadeStereo (const Configure<Model>& configure)
{
    using P = typename Model::Parameter;
    Model m;
    configure (m);
    m.setParameter (P::stereoOn, 1.0f);
    prepare (m, 48000.0f, 128, 1);
    EXPECT_EQ (m.getOutputsUsed(), 2);
    auto l = noise (24000, 4), r = constant (24000, 0.0f);
    run (m, l, r, 128);
    EXPECT_GT (peak (r), 0.05f);
    EXPECT_NE (l, r);

    set (m, P::stereoOn, 0.0f);
    EXPECT_EQ (m.getOutputsUsed(), 1);
    l = noise (4096, 5);
    r = constant (4096, 0.0f);
    run (m, l, r, 128);
    EXPECT_EQ (l, r);
}

template <class Model>
void expectIdenticalInputsGiveIdenticalOutputs (const Configure<Model>& configure)
{
    Model m;
    configure (m);
    prepare (m, 48000.0f, 128, 2);
    auto l = noise (24000, 6), r = l;
    run (m, l, r, 128);
    EXPECT_EQ (l, r);
    EXPECT_NE (l, noise (24000, 6)) << "the effect is heard";
}

// The end of a fade-out clears every history (the lines in constant time:
// what they held reads as silence): switched on again over silence, nothing
// of the old signal comes back, no sample above `floor`.
template <class Model>
void expectAFadeOutsEndClearsTheOldSignal (const Configure<Model>& configure, float floor)
{
    for (int inputs : { 1, 2 })
    {
        Model m;
        configure (m);
        prepare (m, 48000.0f, 256, inputs);
        EXPECT_LE (peakWhenSwitchedOnAgainAfterAFadeOut (m), floor) << inputs;
    }
}

// calc() while playing recomputes the same coefficients and leaves the
// lines where they write: nothing changes in the output.
template <class Model>
void expectCalcDuringPlaybackChangesNothing (const Configure<Model>& configure)
{
    Model plain, recalculated;
    for (Model* m : { &plain, &recalculated })
    {
        configure (*m);
        prepare (*m, 48000.0f, 128, 2);
    }
    auto l1 = noise (8192, 7), r1 = noise (8192, 8), l2 = l1, r2 = r1;
    for (size_t i = 0; i < l1.size(); i += 128)
    {
        plain.processBlock (l1.data() + i, r1.data() + i, 128);
        if (i == 4096)
            recalculated.calc();
        recalculated.processBlock (l2.data() + i, r2.data() + i, 128);
    }
    EXPECT_EQ (l1, l2);
    EXPECT_EQ (r1, r2);
}

// Macro automation of the given parameters and edits applied at the block
// start, fades, and blocks longer than prepared.
template <class Model>
void expectProcessBlockAllocatesNothing (std::initializer_list<int> automated)
{
    using P = typename Model::Parameter;
    Model m;
    for (int p : automated)
        m.setMacroParameterIndex (p, 9);
    prepare (m, 48000.0f, 128, 1);
    EXPECT_EQ (allocationsAfterChanges (m, 8,
                                        [&m] (int k) {
                                            set (m, P::onBypass, k % 3 == 1 ? 0.0f : 1.0f);
                                            set (m, P::rate, (float) k / 8.0f);
                                            m.setParameterAutomated (9, (float) (k % 2));
                                        }),
               0);
}

// With one input in use the forceCalcParams that follows construction sends
// nothing; StereoOn is then announced once each way.
template <class Model>
void expectAMonoInputMadeStereoIsAnnouncedOnceEachWay()
{
    using P = typename Model::Parameter;
    Model m;
    widgettest::MessageLog log { m };
    m.reset();
    m.setSampleRate (48000.0f);
    m.setExpectedSampleFrame (64, true);
    m.setBpm (120.0f);
    m.setInputsUsed (1);
    m.forceCalcParams();
    EXPECT_TRUE (log.take().isEmpty()) << "nothing after the settling that follows construction";
    m.setParameter (P::stereoOn, 1.0f);
    EXPECT_EQ (log.take(), juce::StringArray ("ModuleViewController arrangeModelInputsOutputs"));
    m.forceCalcParams();
    EXPECT_TRUE (log.take().isEmpty()) << "the check announces changes only";
    m.setParameter (P::stereoOn, 0.0f);
    EXPECT_EQ (log.take().size(), 1);
}

// A 1 kHz sine of `amplitude` through every knob at its ends (alternating),
// hostile Rate and Depth values and tempi, one input, at each rate and block
// size: every output sample finite and normal; configure (m, v) adds a
// kind's own settings for the case's end v.
template <class Model>
void expectFiniteAndClean (std::initializer_list<float> rates, std::initializer_list<int> sizes, double amplitude,
                           const std::function<void (Model&, float)>& configure)
{
    using P = typename Model::Parameter;
    const juce::ScopedNoDenormals noDenormals;
    CaseSpread spread;
    for (float fs : rates)
        for (int size : sizes)
            for (float v : { 0.0f, 1.0f })
            {
                if (! spread.take())
                    continue;
                Model m;
                for (int p = 1; p < P::count; ++p)
                    m.setParameter (p, p % 2 == 0 ? v : 1.0f - v);
                m.setParameter (P::level, 1.0f);
                m.setParameter (P::rate, std::numeric_limits<float>::quiet_NaN());
                m.setParameter (P::depth, std::numeric_limits<float>::infinity());
                configure (m, v);
                prepare (m, fs, size, 1);
                m.setBpm (v > 0.5f ? 999.0f : 20.0f);
                auto l = sine (9000, 1000.0, (double) fs, amplitude), r = constant (9000, 0.0f);
                run (m, l, r, size);
                ASSERT_EQ (firstUncleanSample (l), -1) << fs << " " << size << " " << v;
                ASSERT_EQ (firstUncleanSample (r), -1) << fs << " " << size << " " << v;
            }
}
// The flangers' sweep: from the Delay's base by the Depth's width (Rate 2 Hz,
// 8 kHz), one curve for both lines with StereoOn off.
template <class Model, class DelayOf>
void expectTheLinesSweepFromTheDelayByTheDepth (DelayOf delayOf)
{
    using P = typename Model::Parameter;
    const struct
    {
        float delay, depth, lowest, highest;
    } cases[] { { 0.0f, 0.0f, 0.0f, 0.01f }, { 1.0f, 1.0f, 10.0f, 20.0f }, { 0.5f, 0.2f, 5.0f, 7.008f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.highest);
        Model m;
        m.setParameter (P::delay, c.delay);
        m.setParameter (P::depth, c.depth);
        m.setParameter (P::rate, 0.5f); // 2 Hz
        prepare (m, 8000.0f, 1);
        const auto s = sweepOf (m, 8000, delayOf);
        const auto range = std::minmax_element (s.left.begin(), s.left.end());
        EXPECT_GE (*range.first, c.lowest - 1e-4f);
        EXPECT_LE (*range.second, c.highest + 1e-4f);
        EXPECT_NEAR (*range.second, c.highest, 0.02f * (c.highest - c.lowest) + 1e-4f);
        EXPECT_NEAR (*range.first, c.lowest, 0.02f * (c.highest - c.lowest) + 1e-4f);
        EXPECT_EQ (s.left, s.right) << "one curve with StereoOn off";
    }
}

// A flanger's regeneration and sweep across block edges: the same bits in
// blocks of 1, 64 and 1000, one input or two, StereoOn off or on.
template <class Model>
void expectAFlangerBitIdenticalAcrossBlockSizes()
{
    using P = typename Model::Parameter;
    for (int inputs : { 1, 2 })
        for (float stereo : { 0.0f, 1.0f })
        {
            const auto outputs = outputsByBlockSize (inputs, 6000,
                                                     [stereo]
                                                     {
                                                         auto m = std::make_unique<Model>();
                                                         m->setParameter (P::feedback, 1.0f);
                                                         m->setParameter (P::delay, 0.3f);
                                                         m->setParameter (P::depth, 0.8f);
                                                         m->setParameter (P::stereoOn, stereo);
                                                         m->setParameter (P::syncOn, 1.0f);
                                                         m->setParameter (P::rateSync, 0.7f);
                                                         return m;
                                                     });
            EXPECT_EQ (outputs[0], outputs[1]) << inputs << " " << stereo;
            EXPECT_EQ (outputs[0], outputs[2]) << inputs << " " << stereo;
        }
}

// Every flanger writes Delay before Feedback, whatever its own order.
template <class Model>
void expectTheFlangersWrittenOrder()
{
    using P = typename Model::Parameter;
    Model m;
    m.setParameter (P::feedback, 0.25f);
    m.setParameter (P::delay, 0.75f);
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "StereoOn=false:booelan", "SyncOn=false:boolean",
                                            "Rate=0.20000:number", "RateSync=3:number", "Depth=0.20000:number",
                                            "Delay=0.75000:number", "Feedback=0.25000:number", "Mix=0.50000:number",
                                            "Level=0.50000:number" }));
}
} // namespace modulation_test
