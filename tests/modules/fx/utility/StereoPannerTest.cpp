// The Stereo Panner as the floor plays it: identity and rows, routing, level,
// width, pan and phase as one table, the pan taper's constant power, the
// level's glide (standing still while silent), two outputs whatever comes in
// (on a floor too), the state, and the frame's checks.
#include "../FxTestSupport.h"

#include "modules/fx/utility/ModuleFxUtilityModels.h"
#include "plugin/floor/FloorModel.h"
#include "plugin/floor/ModuleElements.h"
#include "plugin/floor/ModuleFactory.h"

#include <gtest/gtest.h>


using namespace fx_test;

namespace
{
namespace SP = StereoPannerParameters;
using Model = ModuleFxStereoPannerModel;

const float root2 = std::sqrt (2.0f);

struct Setting
{
    int index;
    float value;
};

// A panner with the settings, prepared (the level on its target).
std::unique_ptr<Model> made (std::initializer_list<Setting> settings, int inputs = 2, float fs = 48000.0f)
{
    auto m = std::make_unique<Model>();
    for (const auto& s : settings)
        m->setParameter (s.index, s.value);
    prepare (*m, fs, 128, inputs);
    return m;
}

// The steady output for constant inputs l and r, after a first block.
std::pair<float, float> steadyOutput (Model& m, float l, float r)
{
    auto left = constant (256, l), right = constant (256, r);
    run (m, left, right, 128);
    return { left.back(), right.back() };
}
} // namespace

TEST (StereoPanner, FactoryMakesItWithItsIdentityAndRows)
{
    auto m = createNewModuleModel (2101);
    ASSERT_NE (dynamic_cast<Model*> (m.get()), nullptr);
    EXPECT_STREQ (m->getName(), "Stereo Panner");
    EXPECT_EQ (m->getDescription().descriptiveName, "Stereo panning utilities with volume.");
    EXPECT_EQ (m->getDescription().format, "Effect");
    EXPECT_EQ (m->getDescription().category, "Other");
    EXPECT_EQ (m->getDescription().version, "1.0.0");
    EXPECT_EQ (m->getDescription().availableInputs, 2);
    EXPECT_EQ (m->getDescription().availableOutputs, 2);
    EXPECT_STREQ (StereoPanner::dspName, "StereoPanner");
    expectParameterRows (*m, { { "OnBypass", 1.0f }, { "Source", 1.0f }, { "Level", 0.808879f }, { "Width", 1.0f },
                               { "Panning", 0.5f }, { "PhaseOn", 0.0f } });
    EXPECT_NEAR (SP::levelGainOf (0.808879f), 1.0f, 1e-6f) << "the default level is unity";
}

// Inputs 0.3 and -0.2, the outputs from the printed rules: routing, then the
// level 2 (2^(5 p) - 1) / 31, then the width's mix and the pan gains.
TEST (StereoPanner, RoutingLevelWidthPanAndPhaseAsOneTable)
{
    const float a = 0.3f, b = -0.2f;
    const struct
    {
        const char* what;
        std::vector<Setting> settings;
        float left, right;
        float tolerance = 1e-6f;
    } rows[] {
        { "defaults", {}, a, b },
        { "no source", { { SP::source, 0.0f } }, 0.0f, 0.0f, 0.0f },
        { "no source, whatever the rest",
          { { SP::source, 0.0f }, { SP::level, 1.0f }, { SP::width, 0.0f }, { SP::panning, 0.0f }, { SP::phaseOn, 1.0f } },
          0.0f, 0.0f, 0.0f },
        { "left input", { { SP::source, 1.0f / 3.0f } }, a, a },
        { "right input", { { SP::source, 2.0f / 3.0f } }, b, b },
        { "panned left", { { SP::panning, 0.0f } }, root2 * a, 0.0f },
        { "panned right", { { SP::panning, 1.0f } }, 0.0f, root2 * b },
        { "no width", { { SP::width, 0.0f } }, 0.5f * (a + b), 0.5f * (a + b) },
        { "half width", { { SP::width, 0.5f } }, 0.75f * a + 0.25f * b, 0.25f * a + 0.75f * b },
        { "no width, panned left", { { SP::width, 0.0f }, { SP::panning, 0.0f } }, root2 * 0.5f * (a + b), 0.0f },
        { "phase", { { SP::phaseOn, 1.0f } }, -a, -b },
        { "level 0", { { SP::level, 0.0f } }, 0.0f, 0.0f, 0.0f },
        { "level 1", { { SP::level, 1.0f } }, 2.0f * a, 2.0f * b },
        { "level 1, left input, phase", { { SP::level, 1.0f }, { SP::source, 1.0f / 3.0f }, { SP::phaseOn, 1.0f } },
          -2.0f * a, -2.0f * a },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        Model m;
        for (const auto& s : row.settings)
            m.setParameter (s.index, s.value);
        prepare (m, 48000.0f, 128, 2);
        const auto [left, right] = steadyOutput (m, a, b);
        EXPECT_NEAR (left, row.left, row.tolerance);
        EXPECT_NEAR (right, row.right, row.tolerance);
    }
}

// At Panning k / 12 the right gain squared is twice the taper's entry k; the
// two gains' squares add up to 2 at every position; the centre is unity.
TEST (StereoPanner, ThePanTaperKeepsThePowerConstant)
{
    const float taper[] { 0.0f, 0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.95f, 1.0f };
    for (int k = 0; k <= 12; ++k)
    {
        auto m = made ({ { SP::panning, (float) k / 12.0f } });
        const auto [left, right] = steadyOutput (*m, 0.5f, 0.5f);
        EXPECT_NEAR (right * right / 0.25f, 2.0f * taper[k], 5e-6f) << k;
        EXPECT_NEAR (left * left + right * right, 0.5f, 2e-6f) << k;
    }
    for (float p : { 0.013f, 0.3f, 0.4999f, 0.77f, 0.99f })
    {
        const auto g = SP::panGainsOf (p, false);
        EXPECT_NEAR (g.left * g.left + g.right * g.right, 2.0f, 1e-5f) << p;
        const auto inverted = SP::panGainsOf (p, true);
        EXPECT_EQ (inverted.left, -g.left);
        EXPECT_EQ (inverted.right, -g.right);
    }
    const auto centre = SP::panGainsOf (0.5f, false);
    EXPECT_NEAR (centre.left, 1.0f, 1e-6f);
    EXPECT_NEAR (centre.right, 1.0f, 1e-6f);
}

// A new Level glides over the rate band's ramp (2048 samples at 48 kHz) from
// the gain reached; Source, Width, Panning and PhaseOn glide over 10 ms (480
// samples) from the next block start, the pan gains through 0 to their
// inverted side.
TEST (StereoPanner, LevelGlidesTheRestActsAtTheNextBlockStart)
{
    auto m = made ({});
    set (*m, SP::level, 1.0f);
    set (*m, SP::phaseOn, 1.0f);
    auto l = constant (4096, 1.0f), r = l;
    run (*m, l, r, 128);
    EXPECT_NEAR (l[0], (1.0f + 1.0f / 2048.0f) * (1.0f - 2.0f / 480.0f), 1e-5f) << "both glides' first steps";
    EXPECT_NEAR (l[479], -(1.0f + 480.0f / 2048.0f), 1e-5f) << "inverted at the pan's glide end";
    EXPECT_NEAR (l[1023], -1.5f, 1e-4f);
    EXPECT_NEAR (l[2047], -2.0f, 1e-6f) << "on the target at the glide's end";
    EXPECT_EQ (l[4095], l[2047]);
    EXPECT_EQ (r, l);
}

// While no source plays, the level's glide stands still: it goes on from
// where it stood when a source plays again.
TEST (StereoPanner, TheLevelGlideStandsStillWhileSilent)
{
    auto paused = made ({}), straight = made ({});
    for (auto* m : { paused.get(), straight.get() })
        set (*m, SP::level, 1.0f);
    auto l = constant (512, 1.0f), r = l, l2 = l, r2 = r;
    run (*paused, l, r, 128);
    run (*straight, l2, r2, 128);
    EXPECT_EQ (l, l2);

    // The source crossfades to silence over 480 samples, then stands silent.
    set (*paused, SP::source, 0.0f);
    auto silent = constant (1024, 1.0f), silentR = silent;
    run (*paused, silent, silentR, 128);
    EXPECT_EQ (peak (samplesFrom (silent, 480)), 0.0f);
    EXPECT_EQ (peak (samplesFrom (silentR, 480)), 0.0f);

    // Back from silence over 480 samples: the level's glide went on through
    // both crossfades (512 steps, then the first crossfade to its block's
    // end, 512, then 480 of its 2048 steps from 1 to 2) and stood still
    // between them.
    set (*paused, SP::source, 1.0f);
    auto rest = constant (2048, 1.0f), restR = rest;
    run (*paused, rest, restR, 128);
    EXPECT_NEAR (rest[479], 1.0f + 1504.0f / 2048.0f, 1e-4f);
    EXPECT_EQ (rest, restR);
}

// One input: copied to the right before anything else (the fade's dry signal
// too), then both processed; two outputs whatever a stored state says. On a
// floor the module after it gets two inputs.
TEST (StereoPanner, AMonoInputBecomesStereoAndStaysSoOnTheFloor)
{
    auto m = made ({ { SP::source, 2.0f / 3.0f }, { SP::panning, 1.0f } }, 1);
    EXPECT_EQ (m->getOutputsUsed(), 2);
    m->setOutputsUsed (1);
    EXPECT_EQ (m->getOutputsUsed(), 2);
    const auto [left, right] = steadyOutput (*m, 0.25f, -0.7f);
    EXPECT_EQ (left, 0.0f);
    EXPECT_NEAR (right, root2 * 0.25f, 1e-6f) << "the right input is the copied left";

    // Switched off, the dry signal is the copied block on both channels.
    set (*m, SP::onBypass, 0.0f);
    auto l = constant (1024, 0.25f), r = constant (1024, -0.7f);
    run (*m, l, r, 256);
    EXPECT_EQ (l.back(), 0.25f);
    EXPECT_EQ (r.back(), 0.25f);

    FloorModel floor;
    floor.setSampleRate (48000.0f);
    floor.setExpectedSampleFrame (256, true);
    auto* panner = floor.addModule (0, 2101, nullptr);
    auto* after = floor.addModule (0, 2100, nullptr);
    ASSERT_NE (panner, nullptr);
    ASSERT_NE (after, nullptr);
    panner->setParameter (SP::panning, 1.0f);
    panner->calcParameter (SP::panning);
    floor.setInputsUsed (1);
    floor.arrangeModelInputsOutputs();
    EXPECT_EQ (panner->getInputsUsed(), 1);
    EXPECT_EQ (panner->getOutputsUsed(), 2);
    EXPECT_EQ (after->getInputsUsed(), 2);
    EXPECT_EQ (floor.getOutputsUsed(), 2);
    // The pan glides there over 480 samples.
    auto fl = constant (256, 0.5f), fr = constant (256, 0.0f);
    for (int k = 0; k < 2; ++k)
    {
        fl.assign (256, 0.5f);
        fr.assign (256, 0.0f);
        floor.processBlock (fl.data(), fr.data(), 256);
    }
    EXPECT_EQ (fl.back(), 0.0f);
    EXPECT_NEAR (fr.back(), root2 * 0.5f, 1e-6f) << "the volume after it kept the right channel";
    EXPECT_EQ (juce::String (ModuleElements::inOut (*panner)->getStringAttribute ("numOutputsUsed")), "2");
}

TEST (StereoPanner, DefaultStateInParameterOrder)
{
    Model m;
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "Source=3:number", "Level=0.80888:number",
                                            "Width=1.00000:number", "Panning=0.50000:number", "PhaseOn=false:boolean" }));
}

TEST (StereoPanner, StateReadingAsOneTable)
{
    const float keep = keepsDefault;
    expectStateValues<Model> ({
        { R"(<Value property="Source" type="number">2</Value>)", SP::source, 2.0f / 3.0f },
        { R"(<Value property="Source" type="number">0</Value>)", SP::source, 0.0f },
        { R"(<Value property="Source" type="number">5</Value>)", SP::source, 1.0f },
        { R"(<Value property="Source" type="number">nan</Value>)", SP::source, keep },
        { R"(<Value property="Level" type="number">0.25</Value>)", SP::level, 0.25f },
        { R"(<Value property="Level" type="number">inf</Value>)", SP::level, keep },
        { R"(<Value property="Width" type="number">-2</Value>)", SP::width, 0.0f },
        { R"(<Value property="Panning" type="number">1e39</Value>)", SP::panning, 1.0f },
        { R"(<Value property="PhaseOn" type="boolean">true</Value>)", SP::phaseOn, 1.0f },
        { R"(<Value property="PhaseOn" type="boolean">1</Value>)", SP::phaseOn, 0.0f },
    });
    // "2" plays the right input.
    Model m;
    const auto parsed = SafeXml::parse (R"(<MODULESTATE><Value property="Source" type="number">2</Value></MODULESTATE>)",
                                        SafeXml::documentLimits);
    ASSERT_NE (parsed.root, nullptr);
    m.readPresetElement (parsed.root->getFirstChildElement(), nullptr, true);
    prepare (m, 48000.0f, 128, 2);
    const auto [left, right] = steadyOutput (m, 0.1f, 0.4f);
    EXPECT_NEAR (left, 0.4f, 1e-6f);
    EXPECT_NEAR (right, 0.4f, 1e-6f);
}

TEST (StereoPanner, StateRoundTripsExactly)
{
    expectStateRoundTrip<Model> ({ 0.0f, 1.0f / 3.0f, 0.12345f, 0.5f, 0.98765f, 1.0f });
}

TEST (StereoPanner, HostileStatesLeaveAPlayableModule)
{
    const char* documents[] {
        R"(<FILTER><MODULEINOUT numInputsUsed="9" numOutputsUsed="-4"/><MODULESTATE>
           <Value property="Source" type="number">1e39</Value><Value property="Level" type="number">nan</Value>
           <Value property="Panning" type="number">-7</Value></MODULESTATE></FILTER>)",
    };
    for (const char* text : documents)
        expectPlayableAfterFilterState<Model> (text);
    Model m;
    expectParametersStayInRange (m);
}

TEST (StereoPanner, OutputIsBitIdenticalAcrossBlockSizes)
{
    expectSameOutputAtBlockSizes ([] {
        auto m = std::make_unique<Model>();
        m->setParameter (SP::width, 0.3f);
        m->setParameter (SP::panning, 0.2f);
        m->setParameter (SP::level, 0.9f);
        return m;
    });
}

TEST (StereoPanner, BlocksPassUntouchedUntilTheFirstSettling)
{
    Model m;
    m.setParameter (SP::panning, 0.0f);
    EXPECT_TRUE (passesUntilSettled (m));
    EXPECT_TRUE (changesNoiseOnceSettled (m));
}

TEST (StereoPanner, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    expectNoAllocationsWhileEdited<Model> ([] (Model& m, int k) {
        set (m, SP::onBypass, k % 5 == 2 ? 0.0f : 1.0f);
        set (m, SP::source, (float) (k % 4) / 3.0f);
        set (m, SP::level, (float) k / 12.0f);
    });
}

// Every host rate and block size, every setting at either end: no memory,
// so silence after noise is exact; a tiny input under a small level leaves
// as 0, not subnormal.
TEST (StereoPanner, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    expectFiniteAndCleanOverParametersRatesAndBlockSizes<Model> (true);
    auto m = made ({ { SP::level, 0.01f } });
    auto l = constant (256, 2e-37f), r = l;
    run (*m, l, r, 128);
    EXPECT_EQ (firstUncleanSample (l), -1);
    EXPECT_EQ (peak (l), 0.0f);
}
