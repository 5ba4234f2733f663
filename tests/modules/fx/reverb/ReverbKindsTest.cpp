// What the Room, the Plate and the Shimmer share on the reverb core, checked
// on each: the factory's rows, the levels, the decay at its ends (the Room
// and the Plate; the Shimmer's shifter climbs on by itself), the tone's
// glide, the clears on the audio thread and the frame's promises; and, with
// the Hall and the Spring, what the core alone decides.
#include "../FxTestSupport.h"
#include "ReverbTestSupport.h"

#include "modules/fx/reverb/hall/ModuleFxHallReverbModel.h"
#include "modules/fx/reverb/plate/ModuleFxPlateReverbModel.h"
#include "modules/fx/reverb/room/ModuleFxRoomReverbModel.h"
#include "modules/fx/reverb/shimmer/ModuleFxShimmerReverbModel.h"
#include "modules/fx/reverb/spring/ModuleFxSpringReverbModel.h"
#include "plugin/floor/ModuleFactory.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace reverb_kinds_test
{
namespace
{
using namespace fx_test;
using namespace reverb_test;
using P = ReverbParameters::Index;

struct Room
{
    using Model = ModuleFxRoomReverbModel;
    static constexpr int id = 2000;
    static constexpr const char* name = "Room Reverb";
    static constexpr const char* description = "Tight and fat roomy sound.";
    static constexpr const char* dspName = "RoomReverb";
    static float toneTarget (float p) { return ReverbParameters::curve (p); }
};

struct Plate
{
    using Model = ModuleFxPlateReverbModel;
    static constexpr int id = 2002;
    static constexpr const char* name = "Plate Reverb";
    static constexpr const char* description = "Simulated vibrating metal plate.";
    static constexpr const char* dspName = "PlateReverb3";
    static float toneTarget (float p) { return ReverbParameters::curve (p); }
};

struct Shimmer
{
    using Model = ModuleFxShimmerReverbModel;
    static constexpr int id = 2004;
    static constexpr const char* name = "Shimmer Reverb";
    static constexpr const char* description = "Haunting and atmospheric, created by pitch shifting the reverb tails.";
    static constexpr const char* dspName = "ShimmerReverb";
    // Linear: no curve.
    static float toneTarget (float p) { return p; }
};

template <class Kind>
struct ReverbKinds : ::testing::Test
{
    using Model = typename Kind::Model;

    // A reverb as the floor adds it, with DryLevel 0: its output is the wet alone.
    static std::unique_ptr<Model> wet (float fs, int inputs, bool stereo, float reverb = 0.5f, float tone = 0.5f)
    {
        auto m = std::make_unique<Model>();
        m->setParameter (P::dryLevel, 0.0f);
        m->setParameter (P::stereoOn, stereo ? 1.0f : 0.0f);
        m->setParameter (P::reverb, reverb);
        m->setParameter (P::tone, tone);
        prepare (*m, fs, 64, inputs);
        return m;
    }
};

using Kinds = ::testing::Types<Room, Plate, Shimmer>;

// The kinds whose input reaches the ring unshifted: nothing climbs on once
// the ring stops recirculating.
template <class Kind>
struct UnshiftedReverbKinds : ReverbKinds<Kind>
{
};
using UnshiftedKinds = ::testing::Types<Room, Plate>;

// Every kind on the reverb core, for what the core alone decides.
template <class Kind>
struct ReverbCoreKinds : ReverbKinds<Kind>
{
};
struct Hall
{
    using Model = ModuleFxHallReverbModel;
};
struct Spring
{
    using Model = ModuleFxSpringReverbModel;
};
using CoreKinds = ::testing::Types<Room, Plate, Shimmer, Hall, Spring>;
} // namespace

TYPED_TEST_SUITE (ReverbKinds, Kinds);
TYPED_TEST_SUITE (UnshiftedReverbKinds, UnshiftedKinds);
TYPED_TEST_SUITE (ReverbCoreKinds, CoreKinds);

TYPED_TEST (ReverbKinds, FactoryMakesItWithItsIdentityAndTheReverbRows)
{
    expectModelIdentity ({ TypeParam::id, TypeParam::name, TypeParam::description, "Reverb" }, 6);
    auto m = createNewModuleModel (TypeParam::id);
    ASSERT_NE (dynamic_cast<typename TypeParam::Model*> (m.get()), nullptr);
    const char* names[] { "OnBypass", "StereoOn", "Reverb", "Tone", "DryLevel", "WetLevel" };
    const float defaults[] { 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_STREQ (m->getParameterName (i), names[i]);
        EXPECT_EQ (m->getDefaultParameter (i), defaults[i]);
    }
    EXPECT_STREQ (TypeParam::Model::dspName, TypeParam::dspName);
    EXPECT_EQ (stateTexts (*m->getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "StereoOn=false:boolean", "Reverb=0.50000:number",
                                            "Tone=0.50000:number", "DryLevel=0.50000:number",
                                            "WetLevel=0.50000:number" }));
}

TYPED_TEST (ReverbKinds, LevelsPassTheInputOrSilence)
{
    for (const auto& [stereo, inputs] : { std::pair { false, 1 }, std::pair { false, 2 }, std::pair { true, 2 } })
    {
        typename TypeParam::Model m;
        m.setParameter (P::wetLevel, 0.0f);
        m.setParameter (P::stereoOn, stereo ? 1.0f : 0.0f);
        prepare (m, 48000.0f, 64, inputs);
        auto l = noise (4800, 1), r = noise (4800, 2);
        if (inputs == 1)
            r = l;
        const auto dl = l, dr = r;
        run (m, l, r, 64);
        EXPECT_EQ (l, dl) << "WetLevel 0, DryLevel 0.5: the input bit for bit";
        EXPECT_EQ (r, dr);

        typename TypeParam::Model off;
        off.setParameter (P::wetLevel, 0.0f);
        off.setParameter (P::dryLevel, 0.0f);
        off.setParameter (P::stereoOn, stereo ? 1.0f : 0.0f);
        prepare (off, 48000.0f, 64, inputs);
        auto l2 = noise (4800, 3), r2 = noise (4800, 4);
        run (off, l2, r2, 64);
        EXPECT_EQ (firstNonZero (l2), -1) << "both 0: zeros";
        EXPECT_EQ (firstNonZero (r2), -1);
    }
}

// Reverb 0: nothing goes round the ring, so once the longest path's
// all-passes have rung out (well within a second) the output is gone; at the
// default the ring still carries the sound.
TYPED_TEST (UnshiftedReverbKinds, ReverbZeroGivesNoRecirculation)
{
    const auto lateShare = [] (float reverb) {
        auto m = TestFixture::wet (44100.0f, 1, false, reverb);
        auto l = impulse (66150), r = constant (66150, 0.0f);
        run (*m, l, r, 64);
        return std::sqrt (energy (l, 44100, 66150) / energy (l, 0, 66150));
    };
    EXPECT_LT (lateShare (0.0f), 1e-5);
    EXPECT_GT (lateShare (0.5f), 1e-2);
}

// Reverb 1, Tone 1: the ring loses 4 x 0.09 dB per trip of about half a
// second, so the tail falls by more than 6 dB from seconds 1-3 to 15-17.
TYPED_TEST (UnshiftedReverbKinds, TheLongestTailStaysFiniteAndDecays)
{
    auto m = TestFixture::wet (44100.0f, 1, false, 1.0f, 1.0f);
    auto l = impulse (882000), r = constant (882000, 0.0f);
    run (*m, l, r, 512);
    ASSERT_EQ (firstUncleanSample (l), -1);
    const double early = energy (l, 44100, 3 * 44100), late = energy (l, 15 * 44100, 17 * 44100);
    EXPECT_GT (late, 0.0) << "still ringing";
    EXPECT_LT (late, early * std::pow (10.0, -0.6)) << 10.0 * std::log10 (late / early) << " dB";
}

// The smoothed tone follows its target per sample, u = (u - t) k + t, from
// the target at a settling and from 0 after a clear; at Tone 1 it stands on 1,
// so the damping is bypassed.
TYPED_TEST (ReverbKinds, TheToneGlidesAndToneOneBypassesTheDamping)
{
    for (float fs : { 44100.0f, 96000.0f })
    {
        typename TypeParam::Model m;
        m.setParameter (P::tone, 1.0f);
        prepare (m, fs, 1);
        const float k = std::exp (-6.2831855f / (0.05f * fs));
        EXPECT_EQ (m.getTank().getSmoothing(), k);
        EXPECT_EQ (m.getTank().getTone(), 1.0f) << "settled";
        block (m, 500);
        EXPECT_EQ (m.getTank().getTone(), 1.0f) << "u = 1 stays 1";

        set (m, P::tone, 0.25f);
        const float t = TypeParam::toneTarget (0.25f);
        float u = 1.0f;
        for (int i = 0; i < 300; ++i)
        {
            u = (u - t) * k + t;
            block (m, 1);
            ASSERT_EQ (m.getTank().getTone(), u) << i;
        }
        EXPECT_GT (u, t + 0.01f) << "still gliding";
    }
}

TYPED_TEST (ReverbKinds, StereoVoicings)
{
    // Two inputs, StereoOn off: two tanks, nothing crosses.
    {
        auto m = TestFixture::wet (44100.0f, 2, false);
        auto l = noise (8820, 7), r = constant (8820, 0.0f);
        run (*m, l, r, 64);
        EXPECT_EQ (firstNonZero (r), -1);
        EXPECT_NE (firstNonZero (l), -1);
    }
    // One input made stereo: the two tap sets of the one tank differ.
    {
        auto m = TestFixture::wet (44100.0f, 1, true);
        EXPECT_EQ (m->getOutputsUsed(), 2);
        auto l = noise (8820, 8), r = constant (8820, 0.0f);
        run (*m, l, r, 64);
        EXPECT_NE (l, r);
        EXPECT_NE (firstNonZero (r), -1);
    }
}

// The clears on the audio thread leave exact silence: the lines forget what
// they held, and nothing of it comes back once their write indices wrap.
TYPED_TEST (ReverbKinds, ClearsOnTheAudioThreadLeaveExactSilence)
{
    for (float fs : { 48000.0f, 384000.0f })
    {
        SCOPED_TRACE (fs);
        auto m = TestFixture::wet (fs, 2, false, 0.9f);
        auto l = noise (9600, 1), r = noise (9600, 2);
        run (*m, l, r, 64);
        set (*m, P::onBypass, 0.0f);
        auto fade = constant (4096, 0.0f), fadeR = fade;
        run (*m, fade, fadeR, 64);
        set (*m, P::onBypass, 1.0f);
        // Longer than every line at the rate.
        const int quietLength = (int) (fs * 0.2f);
        auto quiet = constant (quietLength, 0.0f), quietR = quiet;
        run (*m, quiet, quietR, 64);
        EXPECT_EQ (firstNonZero (quiet), -1);
        EXPECT_EQ (firstNonZero (quietR), -1);
    }
    // With two inputs, a StereoOn change clears the tank once the wet
    // signal has dipped to silence.
    for (bool toWide : { true, false })
    {
        auto m = TestFixture::wet (48000.0f, 2, ! toWide, 0.9f);
        auto l = noise (9600, 1), r = noise (9600, 2);
        run (*m, l, r, 64);
        set (*m, P::stereoOn, toWide ? 1.0f : 0.0f);
        auto quiet = constant (9600, 0.0f), quietR = quiet;
        run (*m, quiet, quietR, 64);
        const size_t dip = stereoDip (48000.0f, 64);
        EXPECT_NE (firstNonZero (quiet), -1) << "the tail while dipping";
        EXPECT_EQ (firstNonZero (samplesFrom (quiet, dip)), -1) << toWide;
        EXPECT_EQ (firstNonZero (samplesFrom (quietR, dip)), -1) << toWide;
    }
}

// Mono blocks leave the second tank (and the wide taps' lines) as they were:
// back on two inputs, none of that past plays.
TYPED_TEST (ReverbCoreKinds, BackOnTwoInputsNoStalePastPlays)
{
    for (bool stereo : { false, true })
    {
        SCOPED_TRACE (stereo);
        auto m = TestFixture::wet (48000.0f, 2, stereo, 0.9f);
        auto l = constant (9600, 0.0f), r = noise (9600, 2);
        run (*m, l, r, 64);
        m->setInputsUsed (1);
        set (*m, P::stereoOn, 0.0f);
        auto mono = constant (4800, 0.0f), monoR = mono;
        run (*m, mono, monoR, 64);
        m->setInputsUsed (2);
        set (*m, P::stereoOn, stereo ? 1.0f : 0.0f);
        auto quiet = constant (9600, 0.0f), quietR = quiet;
        run (*m, quiet, quietR, 64);
        EXPECT_EQ (firstNonZero (quietR), -1);
    }
}

TYPED_TEST (ReverbKinds, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (const auto& [stereo, inputs] : { std::pair { false, 1 }, std::pair { true, 1 }, std::pair { false, 2 } })
    {
        const bool wide = stereo;
        const auto outputs = outputsByBlockSize (inputs, 4000, [wide] {
            auto m = std::make_unique<typename TypeParam::Model>();
            m->setParameter (P::reverb, 0.9f);
            m->setParameter (P::tone, 0.3f);
            m->setParameter (P::stereoOn, wide ? 1.0f : 0.0f);
            return m;
        });
        EXPECT_EQ (outputs[0], outputs[1]) << wide << inputs;
        EXPECT_EQ (outputs[0], outputs[2]) << wide << inputs;
    }
}

TYPED_TEST (ReverbKinds, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    for (int inputs : { 1, 2 })
    {
        typename TypeParam::Model m;
        for (int p : { (int) P::stereoOn, (int) P::reverb, (int) P::tone })
            m.setMacroParameterIndex (p, 9);
        prepare (m, 48000.0f, 512, inputs);
        EXPECT_EQ (audioThreadAllocations (m, 8,
                                           [&m] (int k) {
                                               set (m, P::onBypass, k % 5 == 2 ? 0.0f : 1.0f);
                                               set (m, P::wetLevel, (float) k / 8.0f);
                                           }),
                   0)
            << inputs;
    }
}

TYPED_TEST (ReverbKinds, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    const juce::ScopedNoDenormals noDenormals;
    for (float fs : { 8000.0f, 44100.0f, 384000.0f })
        for (int size : { 1, 4096 })
            for (float v : { 0.0f, 1.0f })
                for (int inputs : { 1, 2 })
                {
                    typename TypeParam::Model m;
                    for (int p = 1; p < P::count; ++p)
                        m.setParameter (p, p % 2 == 0 ? v : 1.0f - v);
                    m.setParameter (P::reverb, 1.0f);
                    m.setParameter (P::tone, std::numeric_limits<float>::quiet_NaN());
                    prepare (m, fs, size, inputs);
                    auto l = sine (8192, 1000.0, (double) fs, 0.9), r = noise (8192, 3);
                    run (m, l, r, size);
                    ASSERT_EQ (firstUncleanSample (l), -1) << fs << " " << size << " " << v << " " << inputs;
                    ASSERT_EQ (firstUncleanSample (r), -1) << fs << " " << size << " " << v << " " << inputs;
                }
}
} // namespace reverb_kinds_test
