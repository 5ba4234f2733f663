/*
 * Drives the whole Classic Distortion module through its parameters and its block processing.
 * Checks shared between pedals come from the included helpers, and a PedalKind value tells them
 * how to build this module and how to read its active oversampling. What is particular to this
 * module is written out here: its parameter list, the level of a small sine against the stage
 * designs, and the reading of another module's saved state. The sine test sets the parameters,
 * prepares the model, runs it and measures only the settled tail.
 */
#include "../PedalFrameChecks.h"

#include "modules/pedals/distortion/classic/ModuleFxClassicDistortionModel.h"
#include "support/ui/IconRowChecks.h"

#include <gtest/gtest.h>

#include <complex>

using namespace pedal_test;
namespace DP = DistortionParameters;

namespace
{
const CurveFixtures fixtures = curveFixtures ("distortion");
// Has to stay below fixtures: objects at namespace scope in one source file are initialised in the
// order they are written.
const juce::File identity = fixtures.identity();

std::unique_ptr<ModuleFxClassicDistortionModel> make (const juce::File& folder)
{
    return std::make_unique<ModuleFxClassicDistortionModel> (folder);
}

// Entries are matched by position. The second one casts without a check, so it may be given only
// models that the first one made; it reads the active power from the diode stage inside the chain.
const PedalKind classicDistortion {
    [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return make (folder); },
    [] (PedalFrame& m) {
        return std::get<Distortion3DiodeStageOS> (static_cast<Distortion3Distortion2&> (m).chain.objects)
            .getActiveOversampling();
    },
    "Classic Distortion",
    "Distortion",
    fixtures,
    { "CDSD1Output.dat" },
};

// |H| at hz of a stage's design, through the bilinear transform at fs.
double digitalGain (void (*design) (float, double*, double*), float knob, double hz, double fs)
{
    // A plain factor, not decibels, so that the stages can be multiplied. Both designs used here
    // take knob, den and num, and so fit one function pointer.
    return std::abs (digitalResponse (designOf (design, knob), hz, fs));
}

// The amplitude of the hz component of x[from..], by quadrature.
double amplitudeAt (const std::vector<float>& x, size_t from, double hz, double fs)
{
    double c = 0.0, s = 0.0;
    for (size_t i = from; i < x.size(); ++i)
    {
        const double w = 2.0 * M_PI * hz * (double) i / fs;
        c += (double) x[i] * std::cos (w);
        s += (double) x[i] * std::sin (w);
    }
    // Over whole periods a sine of amplitude A gives sums whose root is A x n / 2, whatever its
    // phase, hence the 2 / n. The window used below is 22050 samples, 500 periods of 1 kHz at
    // 44100 Hz. The start must lie below x.size(), or the count is zero or wraps round.
    return 2.0 * std::sqrt (c * c + s * s) / (double) (x.size() - from);
}
} // namespace

TEST (ClassicDistortionModel, IdentityAndFactory)
{
    expectModelIdentity ({ 400, "Classic Distortion", "Singin leads and rockin' hard.", "Distortion" }, 7);
    auto m = make (identity);
    const char* names[] { "OnBypass", "InputVolume", "Distortion", "Tone", "Level", "DryWet", "Oversampling" };
    for (int i = 0; i < 7; ++i)
        EXPECT_STREQ (m->getParameterName (i), names[i]);
    // Seven parameters mean indices 0 to 6, so 7 and -1 lie just outside on either side. After the
    // write to 7 the model must still hold its tables.
    EXPECT_STREQ (m->getParameterName (7), "");
    EXPECT_STREQ (m->getParameterName (-1), "");
    EXPECT_EQ (m->getDefaultParameter (7), 0.0f);
    m->setParameter (7, 1.0f);
    EXPECT_TRUE (m->areTablesLoaded());
}

// With an identity curve at x1 a small tone sees the gain stage, the filter
// stage and 1.6 x Level, each as its analogue design through the bilinear
// transform.
TEST (ClassicDistortionModel, GainOfASmallToneIsTheStagesTimesTheLevel)
{
    const double fs = 44100.0, hz = 1000.0;
    struct Case
    {
        float distortion, tone, level;
    };
    std::vector<Case> cases;
    for (float d : { 0.0f, 0.5f, 1.0f })
        for (float t : { 0.0f, 0.5f, 1.0f })
            cases.push_back ({ d, t, 1.0f });
    // One case with a lower Level: the factor is 1.6 x 0.4 = 0.64, against 1.6 in the nine others.
    cases.push_back ({ 0.5f, 0.5f, 0.4f });
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.distortion) + " " + std::to_string (c.tone) + " " + std::to_string (c.level));
        auto m = make (identity);
        m->setParameter (DP::distortion, c.distortion);
        m->setParameter (DP::tone, c.tone);
        m->setParameter (DP::level, c.level);
        prepare (*m, (float) fs, 64);
        // 1.5 s of tone: the first 44100 samples give the module time to settle, and only the last
        // 22050 are measured.
        auto l = sine (66150, hz, fs, 0.01), r = l;
        run (*m, l, r, 64);
        const double expected = 0.01 * digitalGain (&Distortion3GainStage::design, c.distortion, hz, fs)
                                * digitalGain (&Distortion3FilterStage::design, c.tone, hz, fs) * 1.6 * (double) c.level;
        EXPECT_NEAR (20.0 * std::log10 (amplitudeAt (l, 44100, hz, fs) / expected), 0.0, 0.05);
    }
}

TEST (ClassicDistortionModel, BlocksPassUntouchedUntilTheFirstPreparation)
{
    expectUntouchedUntilPrepared (classicDistortion);
}

TEST (ClassicDistortionModel, FadeLengthsByRate)
{
    expectFadeLengthsByRate (classicDistortion);
}

TEST (ClassicDistortionModel, OversamplingChangeCycle)
{
    expectOversamplingChangeCycle (classicDistortion);
}

TEST (ClassicDistortionModel, DryWetZeroIsTheAlignedInput)
{
    expectDryWetZeroIsTheAlignedInput (classicDistortion);
}

TEST (ClassicDistortionModel, InputMeter)
{
    expectInputMeter (classicDistortion);
}

TEST (ClassicDistortionModel, ModuleState)
{
    expectModuleState (classicDistortion);

    // A Magnarch state sets only the parameters both kinds have.
    const auto magnarch = juce::parseXML (R"(<MODULESTATE>
        <Value property="OnBypass" type="boolean">false</Value>
        <Value property="InputVolume" type="number">0.25000</Value>
        <Value property="ChannelType" type="number">2</Value>
        <Value property="Gain" type="number">0.90000</Value>
        <Value property="Low" type="number">0.10000</Value>
        <Value property="Mid" type="number">0.20000</Value>
        <Value property="High" type="number">0.30000</Value>
        <Value property="Level" type="number">0.70000</Value>
        <Value property="DryWet" type="number">0.60000</Value>
        <Value property="Oversampling" type="number">3</Value>
      </MODULESTATE>)");
    auto m = make (identity);
    m->readPresetElement (magnarch->getFirstChildElement(), nullptr, false);
    // Distortion and Tone aren't in that state and stay at 0.5, while Gain, the channel and the
    // three tone bands are passed over. OnBypass false reads as 0, and Oversampling is saved as 3
    // but reads as 1.0.
    const float expected[] { 0.0f, 0.25f, 0.5f, 0.5f, 0.7f, 0.6f, 1.0f };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (m->getParameter (i), expected[i]) << i;
}

TEST (ClassicDistortionModel, AMissingOrBrokenCurveFileLeavesTheModuleInert)
{
    expectInertWithoutItsCurves (classicDistortion);
}

TEST (ClassicDistortionModel, StaysCleanAndFallsSilentOverTheParameterGrid)
{
    expectCleanAndSilentOverTheGrid (classicDistortion, 1.0f);
}

TEST (ClassicDistortionModel, NothingSubnormalLeavesAsTheInputFadesAway)
{
    expectCleanWhileTheInputFadesAway (classicDistortion);
}

TEST (ClassicDistortionModel, OutputIsBitIdenticalAcrossBlockSizes)
{
    expectBitIdenticalAcrossBlockSizes (classicDistortion);
}

TEST (ClassicDistortionModel, ProcessAllocatesNothing)
{
    expectNoAllocationInProcess (classicDistortion);
}

// The browser's icons of the distortion family.
TEST (DistortionIcons, SizeNameTooltipDescriptionAndId)
{
    icontest::expectIconRows ({ { 400, "Classic Distortion", "Singin leads and rockin' hard.", 21 },
                                { 401, "Heavy Distortion", "Penetrates from mild to heavy. ", 21 },
                                { 402, "Lead Distortion", "Ringing mids for screaming leads.", 21 },
                                { 403, "Metal Distortion", "Dark and thick, the solid metal gear.", 21 },
                                { 404, "Pro Distortion", "Fat and sharp edge for your tone.", 21 },
                                { 405, "Magnarch Distortion", "3-in-1 iconic British distortion with three channels.", 43 },
                                { 406, "Bass Clobrix Distortion", "Chunky, meaty, and heavy bass-distortion.", 43 } });
    // The lowest and the highest id above must also yield a view.
    EXPECT_NE (ModuleIconView::create (400), nullptr);
    EXPECT_NE (ModuleIconView::create (406), nullptr);
}
