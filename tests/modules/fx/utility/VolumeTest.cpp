// The Volume as the floor plays it: identity and rows, the four gain laws at
// every maximum, the glide of a new law, maximum or level, the polarity, the
// bypass, the state, and the frame's checks.
#include "../FxTestSupport.h"

#include "modules/fx/utility/ModuleFxUtilityModels.h"
#include "plugin/floor/ModuleFactory.h"
#include "ui/widgets/VolumeLaws.h"

#include <gtest/gtest.h>


using namespace fx_test;

namespace
{
namespace VP = VolumeParameters;
using Model = ModuleFxVolumeModel;

// A volume with the settings, prepared (the gain on its target).
std::unique_ptr<Model> made (float potType, float maxOutput, float level, float fs = 48000.0f, int inputs = 2)
{
    auto m = std::make_unique<Model>();
    m->setParameter (VP::potType, potType);
    m->setParameter (VP::maxOutputType, maxOutput);
    m->setParameter (VP::level, level);
    prepare (*m, fs, 128, inputs);
    return m;
}

// The gain a steady input of 1 comes out with.
float steadyGain (Model& m)
{
    auto l = constant (256, 1.0f), r = l;
    run (m, l, r, 128);
    EXPECT_EQ (l.back(), r.back());
    return l.back();
}
} // namespace

TEST (Volume, FactoryMakesItWithItsIdentityAndRows)
{
    expectModelIdentity ({ 2100, "Volume", "Volume with various setting. Volume pedal type.", "Other" }, 5);
    EXPECT_NE (dynamic_cast<Model*> (createNewModuleModel (2100).get()), nullptr);
    EXPECT_STREQ (Volume::dspName, "Volume");
    Model m;
    expectParameterRows (m, { { "OnBypass", 1.0f }, { "PotType", 0.0f }, { "MaxOutputType", 0.0f }, { "Level", 1.0f },
                              { "PhaseOn", 0.0f } });
}

// The printed examples at x1 for the linear, log, antilog and W-taper laws,
// times 2 and 4 at the other maximums; L = 1 gives exactly the maximum in
// every law, L = 0 silence. The module plays the law the fader shows.
TEST (Volume, TheFourLawsAtEveryMaximumAsOneTable)
{
    const struct
    {
        float level;
        float gains[4];
    } rows[] {
        { 0.5f, { 0.5f, 0.15022f, 0.84978f, 0.5f } },
        { 0.25f, { 0.25f, 0.04446f, 0.59825f, 0.08333f } },
        { 1.0f, { 1.0f, 1.0f, 1.0f, 1.0f } },
        { 0.0f, { 0.0f, 0.0f, 0.0f, 0.0f } },
    };
    for (const auto& row : rows)
        for (int taper = 0; taper < 4; ++taper)
            for (int maxOutput = 0; maxOutput < 3; ++maxOutput)
            {
                SCOPED_TRACE (::testing::Message() << "L " << row.level << ", taper " << taper << ", max " << maxOutput);
                const float expected = row.gains[taper] * (float) (1 << maxOutput);
                const float law = VolumeLaws::gain (taper, maxOutput, row.level);
                if (row.level == 1.0f || row.level == 0.0f)
                {
                    EXPECT_EQ (law, expected) << "exact";
                }
                else
                {
                    EXPECT_NEAR (law, expected, 6e-6f * (float) (1 << maxOutput));
                }
                auto m = made ((float) taper / 3.0f, (float) maxOutput / 2.0f, row.level);
                EXPECT_EQ (m->getPotType(), taper);
                EXPECT_EQ (m->getMaxOutputType(), maxOutput);
                EXPECT_EQ (steadyGain (*m), law);
            }
    EXPECT_EQ (VolumeLaws::gain (7, 0, 0.5f), 0.0f);
}

// A new law, maximum or level glides from the gain reached to its target
// over the rate band's ramp (1024 to 8192 samples), in equal steps.
TEST (Volume, ALawMaximumOrLevelChangeGlidesOverTheRateBandsRamp)
{
    const struct
    {
        float fs;
        int length;
    } bands[] { { 32000.0f, 1024 }, { 48000.0f, 2048 }, { 96000.0f, 4096 }, { 192000.0f, 8192 } };
    const struct
    {
        const char* what;
        int parameter;
        float value, target;
    } changes[] { { "to the log law", VP::potType, 1.0f / 3.0f, 0.15022f },
                  { "to x4", VP::maxOutputType, 1.0f, 2.0f },
                  { "to level 0.25", VP::level, 0.25f, 0.25f } };
    for (const auto& band : bands)
        for (const auto& change : changes)
        {
            SCOPED_TRACE (::testing::Message() << band.fs << " Hz, " << change.what);
            auto m = made (0.0f, 0.0f, 0.5f, band.fs);
            set (*m, change.parameter, change.value);
            auto l = constant (band.length + 256, 1.0f), r = l;
            run (*m, l, r, 256);
            const float step = (change.target - 0.5f) / (float) band.length;
            EXPECT_NEAR (l[0], 0.5f + step, 1e-5f) << "the first step";
            EXPECT_NEAR (l[(size_t) band.length / 2 - 1], 0.5f + 0.5f * (change.target - 0.5f), 1e-4f);
            EXPECT_NEAR (l[(size_t) band.length - 2], change.target - step, 1e-4f) << "a step short";
            EXPECT_NEAR (l[(size_t) band.length - 1], change.target, 1e-5f) << "there at the ramp's end";
            EXPECT_EQ (l.back(), l[(size_t) band.length - 1]);
        }
}

// The polarity acts from the next block start; switched off neither gain
// nor polarity is applied; switching on fades in over int (fs x 0.0045)
// samples (198 at 44.1 kHz).
TEST (Volume, PolarityAndTheBypass)
{
    auto m = made (0.0f, 0.5f, 0.75f, 44100.0f);
    set (*m, VP::phaseOn, 1.0f);
    // The sign glides through 0 to its new side over 10 ms (441 samples).
    auto turn = constant (512, 1.0f), turnR = turn;
    m->processBlock (turn.data(), turnR.data(), 512);
    EXPECT_NEAR (turn[0], 1.5f * (1.0f - 2.0f / 441.0f), 1e-5f);
    EXPECT_NEAR (turn[220], 0.0f, 0.01f);
    EXPECT_EQ (turn[440], -1.5f);
    EXPECT_EQ (steadyGain (*m), -1.5f);

    set (*m, VP::onBypass, 0.0f);
    auto fade = constant (512, 1.0f), fadeR = fade;
    run (*m, fade, fadeR, 512);
    auto x = noise (512, 1), y = noise (512, 2);
    const auto dx = x, dy = y;
    m->processBlock (x.data(), y.data(), 512);
    EXPECT_EQ (x, dx);
    EXPECT_EQ (y, dy);

    set (*m, VP::onBypass, 1.0f);
    auto in = constant (512, 1.0f), inR = in;
    m->processBlock (in.data(), inR.data(), 512);
    EXPECT_EQ (in[0], 1.0f) << "from the dry signal";
    int rising = 0;
    while (rising < 512 && in[(size_t) rising] != -1.5f)
        ++rising;
    EXPECT_NEAR (rising, 198, 2);
    EXPECT_EQ (in[511], -1.5f);
}

TEST (Volume, DefaultStateInParameterOrder)
{
    Model m;
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "PotType=0:number", "MaxOutputType=0:number",
                                            "Level=1.00000:number", "PhaseOn=false:boolean" }));
    m.setParameter (VP::potType, 2.0f / 3.0f);
    m.setParameter (VP::maxOutputType, 1.0f);
    const auto texts = stateTexts (*m.getModuleStateElement());
    EXPECT_EQ (texts[1], "PotType=2:number");
    EXPECT_EQ (texts[2], "MaxOutputType=2:number");
}

// "PotType" is read in thirds, "MaxOutputType" in halves; everything clamped,
// a non-finite value refused.
TEST (Volume, StateReadingAsOneTable)
{
    const float keep = keepsDefault;
    expectStateValues<Model> ({
        { R"(<Value property="PotType" type="number">2</Value>)", VP::potType, 2.0f / 3.0f },
        { R"(<Value property="PotType" type="number">3</Value>)", VP::potType, 1.0f },
        { R"(<Value property="PotType" type="number">-4</Value>)", VP::potType, 0.0f },
        { R"(<Value property="MaxOutputType" type="number">1</Value>)", VP::maxOutputType, 0.5f },
        { R"(<Value property="MaxOutputType" type="number">9</Value>)", VP::maxOutputType, 1.0f },
        { R"(<Value property="MaxOutputType" type="number">nan</Value>)", VP::maxOutputType, keep },
        { R"(<Value property="Level" type="number">0.33</Value>)", VP::level, 0.33f },
        { R"(<Value property="Level" type="number">-inf</Value>)", VP::level, keep },
        { R"(<Value property="PhaseOn" type="boolean">true</Value>)", VP::phaseOn, 1.0f },
    });
    Model m;
    const auto parsed = SafeXml::parse (R"(<MODULESTATE><Value property="PotType" type="number">2</Value>)"
                                        R"(<Value property="MaxOutputType" type="number">1</Value></MODULESTATE>)",
                                        SafeXml::documentLimits);
    ASSERT_NE (parsed.root, nullptr);
    m.readPresetElement (parsed.root->getFirstChildElement(), nullptr, true);
    EXPECT_NEAR (m.getParameter (VP::potType), 0.6667f, 1e-4f);
    EXPECT_EQ (m.getPotType(), VolumeLaws::antiLog);
    EXPECT_EQ (m.getMaxOutputType(), 1) << "x2";
}

TEST (Volume, StateRoundTripsExactly)
{
    expectStateRoundTrip<Model> ({ 0.0f, 1.0f / 3.0f, 0.5f, 0.12345f, 1.0f });
}

TEST (Volume, HostileStatesLeaveAPlayableModule)
{
    expectPlayableAfterFilterState<Model> (
        R"(<FILTER><MODULEINOUT numInputsUsed="9" numOutputsUsed="-4"/><MODULESTATE>
           <Value property="PotType" type="number">1e39</Value><Value property="Level" type="number">nan</Value>
           <Value property="MaxOutputType" type="number">-7</Value></MODULESTATE></FILTER>)");
    Model m;
    expectParametersStayInRange (m);
}

TEST (Volume, OutputIsBitIdenticalAcrossBlockSizes)
{
    expectSameOutputAtBlockSizes ([] {
        auto m = std::make_unique<Model>();
        m->setParameter (VP::potType, 1.0f);
        m->setParameter (VP::level, 0.37f);
        m->setParameter (VP::phaseOn, 1.0f);
        return m;
    });
}

TEST (Volume, BlocksPassUntouchedUntilTheFirstSettling)
{
    Model m;
    m.setParameter (VP::level, 0.5f);
    EXPECT_TRUE (passesUntilSettled (m));
    EXPECT_TRUE (changesNoiseOnceSettled (m));
}

TEST (Volume, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    expectNoAllocationsWhileEdited<Model> ([] (Model& m, int k) {
        set (m, VP::onBypass, k % 5 == 2 ? 0.0f : 1.0f);
        set (m, VP::potType, (float) (k % 4) / 3.0f);
        set (m, VP::maxOutputType, (float) (k % 3) / 2.0f);
    });
}

// Every host rate and block size, every setting at either end: no memory,
// so silence after noise is exact; a tiny input under a small gain leaves
// as 0, not subnormal.
TEST (Volume, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    expectFiniteAndCleanOverParametersRatesAndBlockSizes<Model> (true);
    auto m = made (0.0f, 0.0f, 0.01f);
    auto l = constant (256, 2e-37f), r = l;
    run (*m, l, r, 128);
    EXPECT_EQ (firstUncleanSample (l), -1);
    EXPECT_EQ (peak (l), 0.0f);
}
