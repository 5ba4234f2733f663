/*
 * Plays the Heavy and Lead distortion pedals as whole models and compares them with the same
 * stages driven by hand, with expected level ratios and with the shared frame checks. Each pedal
 * is described once as a PedalKind, so many tests loop over both and build a fresh model through
 * its make function. The sound tests share one path: make a model from a curve folder, set
 * parameters, prepare it at a sample rate, then run buffers that are overwritten in place. Tests
 * against hand-driven stages load the identity folder; the level and oversampling tests load the
 * library folder.
 */
#include "../PedalFrameChecks.h"

#include "modules/pedals/distortion/heavy/ModuleFxHeavyDistortionViewController.h"
#include "modules/pedals/distortion/lead/ModuleFxLeadDistortionViewController.h"
#include "support/TemporaryFolder.h"
#include "support/ui/WidgetHarness.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/floor/ModuleViewFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace heavy_lead_distortion_model_test
{
using namespace pedal_test;
namespace DP = DistortionParameters;

// Namespace-scope constants in one file are initialised from top to bottom, so fixtures has to
// stand above identity and above the two kinds, which read it while they are being built.
const CurveFixtures fixtures = curveFixtures ("distortion");
const juce::File identity = fixtures.identity();

// The cast is unchecked: the frame must come from heavy.make, since passing a Lead would be
// undefined behaviour and not a failed test.
HeavyDistortionRow::Chain& heavyChain (PedalFrame& m)
{
    return static_cast<HeavyDistortion2&> (m).chain;
}
LeadDistortionRow::Chain& leadChain (PedalFrame& m)
{
    return static_cast<LeadDistortion2&> (m).chain;
}

// The first function builds a model from a curve folder, the second reads the oversampling power
// in force from the diode stage. std::get by type compiles only while HeavyDiodeStageOS occurs
// exactly once among the chain's objects.
const PedalKind heavy {
    [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxHeavyDistortionModel> (folder); },
    [] (PedalFrame& m) { return std::get<HeavyDiodeStageOS> (heavyChain (m).objects).getActiveOversampling(); },
    "Heavy Distortion",
    "Distortion",
    fixtures,
    { "HDSD1.meta", "HDSD1.dat" },
};

const PedalKind lead {
    [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxLeadDistortionModel> (folder); },
    [] (PedalFrame& m) { return std::get<LeadDiodeStageOS> (leadChain (m).objects).getActiveOversampling(); },
    "Lead Distortion",
    "Distortion",
    fixtures,
    { "LDSD1.meta", "LDSD1.dat" },
};

const PedalKind* const kinds[] { &heavy, &lead };

// Root mean square of x from index from to the end. At least one sample must remain, or the
// division is by zero. For 3 and 4 it gives sqrt (25 / 2), about 3.54.
double rms (const std::vector<float>& x, size_t from)
{
    double sum = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        sum += (double) x[i] * (double) x[i];
    return std::sqrt (sum / (double) (x.size() - from));
}

TEST (HeavyLeadDistortionModel, IdentityAndParameters)
{
    expectModelIdentity ({ 401, "Heavy Distortion", "Penetrates from mild to heavy. ", "Distortion" }, 7);
    expectModelIdentity ({ 402, "Lead Distortion", "Ringing mids for screaming leads.", "Distortion" }, 7);
    // Names and defaults are compared by index, so the order of these lists is part of the check:
    // swapping two parameters in the model fails here even though both names are still present.
    const char* names[] { "OnBypass", "InputVolume", "Distortion", "Tone", "Level", "DryWet", "Oversampling" };
    const float defaults[] { 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f };
    for (const auto* kind : kinds)
    {
        auto m = kind->make (library);
        EXPECT_TRUE (m->areTablesLoaded()) << kind->displayName;
        EXPECT_STREQ (m->getName(), kind->displayName);
        for (int i = 0; i < 7; ++i)
        {
            EXPECT_STREQ (m->getParameterName (i), names[i]);
            EXPECT_EQ (m->getDefaultParameter (i), defaults[i]) << i;
        }
    }
}

// On the identity curve at x1 the Heavy is its stages in a row, the limiter
// between the input and gain stages and in the clipper, the level stage's
// ramp to -1.2 x Level, the output coupling: within one float step, loud
// enough that both limiters work.
TEST (HeavyLeadDistortionModel, TheHeavyIsItsStagesInARow)
{
    struct Case
    {
        float fs, distortion, tone, level;
    };
    for (const auto& c : { Case { 44100.0f, 0.5f, 0.5f, 1.0f }, Case { 48000.0f, 1.0f, 0.1f, 0.4f },
                           Case { 96000.0f, 0.0f, 0.9f, 0.7f } })
    {
        SCOPED_TRACE (std::to_string (c.fs) + " " + std::to_string (c.distortion));
        auto m = heavy.make (identity);
        m->setParameter (DP::distortion, c.distortion);
        m->setParameter (DP::tone, c.tone);
        m->setParameter (DP::level, c.level);
        prepare (*m, c.fs, 64);

        // These stages are separate from the model's own, so they need the same curve, rate and
        // knobs as the model above. The limiter gets no rate and no calc: it treats each sample by
        // itself.
        HeavyInputStage input;
        OpampLimiterStage limiter;
        HeavyGainStage gain;
        PcaClipper clipper;
        HeavyToneStage tone;
        PedalVolumeStage volume;
        DistortionOutputCouplingStage coupling;
        ASSERT_TRUE (clipper.load (identity, "HDSD1"));
        for (DspBase* stage : std::initializer_list<DspBase*> { &input, &gain, &tone, &volume, &coupling })
            stage->setSampleRate (c.fs);
        // The reset comes before the target so that the ramp starts afresh. The factor is
        // negative, so this stage also inverts the signal: Level 0.4 gives a target of -0.48.
        volume.resetCoeffs();
        volume.setTarget (-1.2f * c.level);
        clipper.setSampleRate (c.fs);
        clipper.resetCoeffs();
        // Power 0 matches the model, whose Oversampling parameter stays at its default of 0.
        clipper.rebuildAt (0);
        gain.setGain (c.distortion);
        tone.setTone (c.tone);
        // calc comes after the rate and the knobs, because it turns those stored values into the
        // coefficients that process uses.
        input.calc();
        gain.calc();
        tone.calc();
        coupling.calc();

        auto l = noise (8192, 17, 0.3f), r = l;
        // The reference input is copied before run, which overwrites l and r with the pedal's
        // output.
        auto x = l;
        run (*m, l, r, 64);
        input.process (x.data(), (int) x.size());
        limiter.process (x.data(), (int) x.size());
        gain.process (x.data(), (int) x.size());
        clipper.process (x.data(), (int) x.size());
        tone.process (x.data(), (int) x.size());
        // Counts the samples beyond 1.0 in magnitude after the tone stage, before the level stage
        // scales them. Wanting more than 50 keeps the comparison from passing on a faint signal.
        int limited = 0;
        for (float v : x)
            limited += std::abs (v) > 1.0f ? 1 : 0;
        volume.process (x.data(), (int) x.size());
        coupling.process (x.data(), (int) x.size());

        // The summed single-precision steps of the ramp gather a rounding.
        EXPECT_NEAR (std::get<HeavyVolumeStage> (heavyChain (*m).objects).getGain(), -1.2f * c.level, 4e-5f);
        // Past the frame's fade-in.
        for (size_t i = 1024; i < x.size(); ++i)
        {
            // The two bounds are the neighbouring floats of the reference. Around 1.0 that accepts
            // about 0.99999994 to 1.0000001 and nothing further away.
            ASSERT_GE (l[i], std::nextafter (x[i], -INFINITY)) << i;
            ASSERT_LE (l[i], std::nextafter (x[i], INFINITY)) << i;
        }
        EXPECT_GT (limited, 50);
        // Both channels had the same input, so they must agree exactly over the whole buffer, the
        // fade-in included.
        EXPECT_EQ (l, r);
    }
}

// The Lead's Level is its tone stage's volume pot: the output is the tone
// stage's through the output coupling times -0.6 at every Level, from the
// first sample (no ramp).
TEST (HeavyLeadDistortionModel, TheLeadIsItsStagesTimesMinusPointSixAtEveryLevel)
{
    for (float level : { 0.0f, 0.3f, 0.5f, 1.0f })
    {
        SCOPED_TRACE (level);
        auto m = lead.make (identity);
        m->setParameter (DP::distortion, 0.3f);
        m->setParameter (DP::tone, 0.6f);
        m->setParameter (DP::level, level);
        prepare (*m, 48000.0f, 64);

        LeadDriveStage drive;
        PcaClipper clipper;
        LeadToneStage tone;
        DistortionOutputCouplingStage coupling;
        ASSERT_TRUE (clipper.load (identity, "LDSD1"));
        drive.setSampleRate (48000.0f);
        tone.setSampleRate (48000.0f);
        coupling.setSampleRate (48000.0f);
        clipper.setSampleRate (48000.0f);
        clipper.resetCoeffs();
        clipper.rebuildAt (0);
        drive.setDrive (0.3f);
        tone.setTone (0.6f);
        tone.setVolume (level);
        drive.calc();
        tone.calc();
        coupling.calc();

        auto l = noise (4096, 23, 0.05f), r = l;
        auto x = l;
        run (*m, l, r, 64);
        // This row has no limiter, and the comparison below is exact: unlike the Heavy's, it
        // allows no float step of difference.
        drive.process (x.data(), (int) x.size());
        clipper.process (x.data(), (int) x.size());
        tone.process (x.data(), (int) x.size());
        coupling.process (x.data(), (int) x.size());
        // Past the frame's fade-in.
        for (size_t i = 1024; i < x.size(); ++i)
            ASSERT_EQ (l[i], x[i] * -0.6f) << i;
        // Above 0 the output must be clearly audible, for example a peak over 0.03 at Level 0.3,
        // so that silence cannot pass as a match. At 0 the whole buffer must be zero, so no dry
        // input may leak through during the fade-in either.
        if (level > 0.0f)
            EXPECT_GT (peak (l, 1024), 0.1f * level);
        else
            EXPECT_EQ (peak (l), 0.0f);
    }
}

// The Heavy's level ramps over the band's length to -1.2 x Level (2048
// samples at 44.1 kHz); the Lead's Level reaches its tone stage, whose
// coefficients ramp, and a turn of it changes the output without a step.
TEST (HeavyLeadDistortionModel, LevelReachesItsGain)
{
    auto h = heavy.make (library);
    h->setParameter (DP::level, 1.0f);
    prepare (*h, 44100.0f, 64);
    auto l = noise (2048, 3, 0.1f), r = l;
    run (*h, l, r, 64);
    EXPECT_NEAR (std::get<HeavyVolumeStage> (heavyChain (*h).objects).getGain(), -1.2f, 4e-5f);

    auto m = lead.make (library);
    prepare (*m, 44100.0f, 64);
    l = sine (22050, 220.0, 44100.0, 0.2), r = l;
    run (*m, l, r, 64);
    // Only the second half of the buffer is measured, leaving the first 11025 samples for the
    // fade-in and the filters to settle. The Level is still at its default of 0.5 here.
    const double before = rms (l, 11025);
    set (*m, DP::level, 1.0f);
    // The last argument carries the phase on: 22050 samples of 220 Hz at 44.1 kHz are exactly 110
    // cycles, so the new buffer begins where the last one ended. The comma operator assigns l
    // first, then r copies the new l.
    l = sine (22050, 220.0, 44100.0, 0.2, 2.0 * M_PI * 220.0 * 22050.0 / 44100.0), r = l;
    run (*m, l, r, 64);
    // The volume pot comes after the clipper, so the ratio is that of two linear gains, 1 / 0.5 =
    // 2, however hard the clipper is driven.
    EXPECT_NEAR (rms (l, 11025) / before, 2.0, 0.05) << "Level 1 against 0.5: the volume pot's numerator";
    set (*m, DP::level, 0.0f);
    l = sine (22050, 220.0, 44100.0, 0.2), r = l;
    run (*m, l, r, 64);
    EXPECT_LT (peak (l, 11025), 1e-6f);
}

// An oversampling change while on rebuilds every stage from its stored knobs:
// the pedal ends at the level it had (the Lead does not fall silent).
TEST (HeavyLeadDistortionModel, AnOversamplingChangeEndsAtTheSameLevel)
{
    for (const auto* kind : kinds)
    {
        SCOPED_TRACE (kind->displayName);
        auto m = kind->make (library);
        m->setParameter (DP::distortion, 0.6f);
        m->setParameter (DP::level, 0.8f);
        prepare (*m, 48000.0f, 64);
        // Plays a sine block by block and returns the level of its second half. samples must be a
        // multiple of 64, as 24000 (375 blocks) and 48000 (750) are, or the last block would run
        // past the buffers. serviceRequests is called between blocks, so the frame's pending work
        // is carried out while the sound goes on.
        const auto playFor = [&] (int samples) {
            auto l = sine (samples, 330.0, 48000.0, 0.1), r = l;
            for (int start = 0; start < samples; start += 64)
            {
                m->processBlock (l.data() + start, r.data() + start, 64);
                m->serviceRequests();
            }
            return rms (l, (size_t) samples / 2);
        };
        const double before = playFor (24000);
        // Stops the test on a silent pedal, whose level would make the ratio below meaningless.
        ASSERT_GT (before, 0.01);
        set (*m, DP::oversampling, 2.0f / 3.0f);
        const double after = playFor (48000);
        EXPECT_EQ (kind->activePower (*m), 2);
        // One decibel either way allows a ratio between about 0.89 and 1.12.
        EXPECT_NEAR (20.0 * std::log10 (after / before), 0.0, 1.0);
    }
}

// Description files patched one way each, for both kinds: what the reader
// refuses leaves the module passing its input and its panel warning; what it
// accepts plays.
TEST (HeavyLeadDistortionModel, DescriptionFileCases)
{
    widgettest::useStandInDisplay();
    widgettest::TestWindow window { 300, 300 };
    struct Case
    {
        const char* name;
        // Edits the two files' bytes in memory before they are written to the case's own folder,
        // so the fixtures on disk are left alone. other is the .meta name of the other pedal.
        std::function<void (juce::MemoryBlock& meta, juce::MemoryBlock& data, const juce::String& other)> patch;
        bool accepted;
        bool withData = true;
    };
    // A plain copy with no bounds check: offset + size must lie within the block.
    const auto at = [] (juce::MemoryBlock& b, size_t offset, const void* bytes, size_t size) {
        std::memcpy (static_cast<char*> (b.getData()) + offset, bytes, size);
    };
    const float minusZero = -0.0f, one = 1.0f;
    // The other pedal's name is written with its terminating zero, 11 bytes in all. -0.0 and 1.0
    // at the same offset form a pair: -0.0 has a non-zero byte yet equals 0, so it must be
    // accepted, while 1.0 is refused. The short .dat lacks its last 4 bytes.
    const Case cases[] {
        { "as generated", [] (auto&, auto&, auto&) {}, true },
        { "the other kind's name inside",
          [&] (auto& meta, auto&, const juce::String& other) { at (meta, 0, other.toRawUTF8(), (size_t) other.length() + 1); }, false },
        { "-0.0 at 164", [&] (auto& meta, auto&, auto&) { at (meta, 164, &minusZero, 4); }, true },
        { "1.0 at 164", [&] (auto& meta, auto&, auto&) { at (meta, 164, &one, 4); }, false },
        { "PCA4 and a non-zero byte", [&] (auto& meta, auto&, auto&) { at (meta, 132, "x", 1); }, false },
        { ".meta without .dat", [] (auto&, auto&, auto&) {}, false, false },
        { "a short .dat", [] (auto&, auto& data, auto&) { data.setSize (data.getSize() - 4); }, false },
    };
    const std::pair<const PedalKind*, std::pair<const char*, const char*>> kindNames[] {
        { &heavy, { "HDSD1", "LDSD1.meta" } }, { &lead, { "LDSD1", "HDSD1.meta" } } };
    for (const auto& [kind, names] : kindNames)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (kind->displayName) + ": " + c.name);
            const juce::String stem = names.first;
            // A new folder for each case, so that the case without a .dat cannot find one left by
            // an earlier case.
            TemporaryFolder folder;
            juce::MemoryBlock meta, data;
            ASSERT_TRUE (identity.getChildFile (stem + ".meta").loadFileAsData (meta));
            ASSERT_TRUE (identity.getChildFile (stem + ".dat").loadFileAsData (data));
            c.patch (meta, data, names.second);
            folder.get().getChildFile (stem + ".meta").replaceWithData (meta.getData(), meta.getSize());
            if (c.withData)
                folder.get().getChildFile (stem + ".dat").replaceWithData (data.getData(), data.getSize());

            auto m = kind->make (folder.get());
            EXPECT_EQ (m->areTablesLoaded(), c.accepted);
            std::unique_ptr<ModuleViewController> panel (
                createNewModuleViewController (m.get(), &window, kind == &heavy ? 401 : 402, nullptr));
            auto* pedal = dynamic_cast<PedalPanel*> (panel.get());
            ASSERT_NE (pedal, nullptr);
            EXPECT_EQ (pedal->getDataWarning() != nullptr, ! c.accepted);
            // The panel was built on a raw pointer to the model. It is destroyed before the model
            // is prepared and played, so the sound checks concern the model alone.
            panel.reset();
            if (c.accepted)
            {
                prepare (*m, 48000.0f, 64);
                auto l = noise (512, 1, 0.01f), r = l;
                const auto dry = l;
                run (*m, l, r, 64);
                EXPECT_NE (l, dry);
            }
            else
            {
                expectInertPassThrough (*m, { { DP::distortion, 0.9f }, { DP::oversampling, 1.0f }, { DP::tone, 0.1f },
                                              { DP::level, 0.2f } });
            }
        }
}

// Each panel's pictures: its own background, the dark gear, the pale knobs
// down the left.
TEST (HeavyLeadDistortionModel, PanelPictures)
{
    using namespace FxBackgroundBinImg;
    struct Row
    {
        int id;
        PedalPanel::Look (*look)();
        const void* background;
        int backgroundSize;
    };
    // ImageCache returns the same image for the same block of memory, and juce::Image equality
    // compares the shared pixel object, not the pixels. Equal therefore means that the look took
    // its picture from this very resource.
    const auto image = [] (const void* data, int size) { return juce::ImageCache::getFromMemory (data, size); };
    for (const auto& row : { Row { 401, PedalPanel::heavyDistortionLook, bg_fx_distortion_heavy_png, bg_fx_distortion_heavy_pngSize },
                             Row { 402, PedalPanel::leadDistortionLook, bg_fx_distortion_lead_png, bg_fx_distortion_lead_pngSize } })
    {
        SCOPED_TRACE (row.id);
        const auto look = row.look();
        EXPECT_EQ (look.background, image (row.background, row.backgroundSize));
        EXPECT_EQ (look.background.getBounds(), juce::Rectangle<int> (0, 0, 100, 244));
        EXPECT_EQ (look.gearStrip, image (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize));
        // Checked first because the loop below would pass without testing anything if the list
        // were empty.
        ASSERT_EQ (look.knobs.size(), 3u);
        for (const auto& knob : look.knobs)
            EXPECT_EQ (knob.strip, image (KnobBinImg::knob_whiteclone_4048_101_png, KnobBinImg::knob_whiteclone_4048_101_pngSize));
    }
}

TEST (HeavyLeadDistortionModel, FrameChecks)
{
    for (const auto* kind : kinds)
    {
        SCOPED_TRACE (kind->displayName);
        expectUntouchedUntilPrepared (*kind);
        expectFadeLengthsByRate (*kind);
        expectOversamplingChangeCycle (*kind);
        expectDryWetZeroIsTheAlignedInput (*kind);
        expectInputMeter (*kind);
        expectModuleState (*kind);
        expectInertWithoutItsCurves (*kind);
    }
}

// The two pedals have a test each instead of a loop over kinds, so either grid can be run, and can
// fail, by itself.
TEST (HeavyLeadDistortionModel, TheHeavyStaysCleanAndFallsSilentOverTheParameterGrid)
{
    expectCleanAndSilentOverTheGrid (heavy, 1.0f);
    expectCleanWhileTheInputFadesAway (heavy);
}

TEST (HeavyLeadDistortionModel, TheLeadStaysCleanAndFallsSilentOverTheParameterGrid)
{
    expectCleanAndSilentOverTheGrid (lead, 1.0f);
    expectCleanWhileTheInputFadesAway (lead);
}

// State that advanced once per block and not once per sample, such as a ramp, would show up here
// as a difference between block sizes.
TEST (HeavyLeadDistortionModel, BitIdenticalAcrossBlockSizesAndNoAllocation)
{
    for (const auto* kind : kinds)
    {
        SCOPED_TRACE (kind->displayName);
        expectBitIdenticalAcrossBlockSizes (*kind);
        expectNoAllocationInProcess (*kind);
    }
}
} // namespace heavy_lead_distortion_model_test
