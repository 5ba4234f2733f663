#include "../PedalFrameChecks.h"
#include "OverdriveTestSupport.h"

#include "modules/pedals/overdrive/boutique/ModuleFxBoutiqueOverdriveModel.h"
#include "modules/pedals/overdrive/mad/ModuleFxMadOverdriveModel.h"

#include <gtest/gtest.h>

#include <functional>

// This directory's tests compile as one unit: names of its own.
namespace mad_boutique_overdrive_model_test {

using namespace pedal_test;
using namespace overdrive_test;
namespace OP = OverdriveParameters;

namespace
{
MadOverdriveRow::Chain& madChain (ModuleFxMadOverdriveModel& m)
{
    return m.chain;
}
const MadOverdriveVolumeStage& volumeOf (ModuleFxMadOverdriveModel& m)
{
    return std::get<MadOverdriveVolumeStage> (madChain (m).objects);
}

void playSilence (ModuleFrame& m, int samples, int block = 64)
{
    std::vector<float> l ((size_t) samples, 0.0f), r = l;
    run (m, l, r, block);
}

// The rebuild to `power` behind the fade to silence, with the service
// timer's work between blocks.
void rebuildTo (ModuleFrame& m, int power, const std::function<int()>& activePower)
{
    set (m, OP::oversampling, (float) power / 3.0f);
    for (int k = 0; k < 2000 && activePower() != power; ++k)
    {
        playSilence (m, 64);
        m.serviceRequests();
    }
    ASSERT_EQ (activePower(), power);
}
} // namespace

// Level x 0.238 reached in a straight line over the rate band's length from
// the gain reached, a change between blocks taken at the next block, a new
// target mid-ramp from where the gain stands; a rebuild starts it from 0.
TEST (MadOverdriveModel, TheLevelRampsOverTheBandLengthFromTheGainReached)
{
    struct Case
    {
        float fs;
        int length;
    };
    for (const auto& c : { Case { 44100.0f, 2048 }, Case { 32000.0f, 1024 }, Case { 96000.0f, 4096 }, Case { 192000.0f, 8192 } })
    {
        SCOPED_TRACE (c.fs);
        // The summed single-precision steps gather a rounding that grows with
        // the length.
        const float tolerance = 2e-5f * (float) c.length / 2048.0f;
        ModuleFxMadOverdriveModel m (library);
        m.setParameter (OP::level, 1.0f);
        prepare (m, c.fs, 64);
        for (int done = 64; done <= c.length; done += 64)
        {
            playSilence (m, 64);
            ASSERT_NEAR (volumeOf (m).getGain(), 0.238f * (float) done / (float) c.length, tolerance) << done;
        }
        playSilence (m, 512);
        EXPECT_NEAR (volumeOf (m).getGain(), 0.238f, tolerance) << "Level 1 gives 0.238";
        const float full = volumeOf (m).getGain();

        // Half a ramp towards Level 0.5, then towards 0.2 from there.
        m.setParameter (OP::level, 0.5f);
        playSilence (m, c.length / 2);
        const float reached = volumeOf (m).getGain();
        EXPECT_NEAR (reached, full + 0.5f * (0.119f - full), tolerance);
        m.setParameter (OP::level, 0.2f);
        playSilence (m, c.length / 4);
        EXPECT_NEAR (volumeOf (m).getGain(), reached + 0.25f * (0.2f * 0.238f - reached), tolerance);
        playSilence (m, c.length);
        EXPECT_NEAR (volumeOf (m).getGain(), 0.2f * 0.238f, tolerance);

        // A rebuild: from 0 again, heard only behind the fade from silence.
        auto& clipper = std::get<MadOverdriveDriveStageOS> (madChain (m).objects);
        rebuildTo (m, 1, [&clipper] { return clipper.getActiveOversampling(); });
        EXPECT_EQ (volumeOf (m).getGain(), 0.0f);
        playSilence (m, 64);
        EXPECT_NEAR (volumeOf (m).getGain(), 0.2f * 0.238f * 64.0f / (float) c.length, tolerance);
        EXPECT_NE (m.getProcessState(), ModuleFrame::on) << "still fading in from silence";
    }
}

namespace
{
// What a kind's stages play with: the host-rate stages' sets, and the
// pre-filter's rate and set.
struct Installed
{
    std::vector<std::vector<double>> hostRate;
    float preFilterRate;
    std::vector<double> preFilter;
};

Installed installedOf (ModuleFxMadOverdriveModel& m)
{
    auto& chain = madChain (m).objects;
    const auto& buffer = std::get<MadOverdriveBufferIn> (chain);
    const auto& pre = std::get<MadOverdriveDriveStageOS> (chain).getPreFilter();
    return { { { onePoleGain (buffer.getHighPass (0)), onePoleGain (buffer.getHighPass (1)) },
               rampView (std::get<MadOverdriveToneStage> (chain)).current(),
               { (double) std::get<MadOverdriveVolumeStage> (chain).getTarget() },
               rampView (std::get<MadOverdriveOutputCoupling> (chain)).current() },
             pre.getSampleRate(),
             rampView (pre).current() };
}

Installed installedOf (ModuleFxBoutiqueOverdriveModel& m)
{
    auto& chain = m.chain.objects;
    const auto& pre = std::get<BoutiqueOverdriveDriveStageOS> (chain).getPreFilter();
    return { { rampView (std::get<BoutiqueOverdriveBufferIn> (chain).getSlowPole()).current(), rampView (std::get<BoutiqueOverdriveBufferIn> (chain).getRest()).current(), rampView (std::get<BoutiqueOverdriveToneVolumeStage> (chain)).current(),
               { onePoleGain (std::get<BoutiqueOverdriveBufferOut> (chain).getHighPass (0)) } },
             pre.getSampleRate(),
             rampView (pre).current() };
}

template <class Model>
int activePowerOf (Model& m)
{
    if constexpr (std::is_same_v<Model, ModuleFxMadOverdriveModel>)
        return std::get<MadOverdriveDriveStageOS> (m.chain.objects).getActiveOversampling();
    else
        return std::get<BoutiqueOverdriveDriveStageOS> (m.chain.objects).getActiveOversampling();
}

// x1 to x4 at 48 kHz: the pre-filter's set becomes its polynomials at
// 192 kHz, the host-rate stages keep theirs, and the dry path is the input
// through the aligner of the new power.
template <class Model>
void expectARebuildRetunesOnlyThePreFilterAndTheAligner (const Polynomials& printed, int order)
{
    Model m (library);
    m.setParameter (OP::overdrive, 0.7f);
    m.setParameter (OP::tone, 0.3f);
    m.setParameter (OP::level, 0.6f);
    prepare (m, 48000.0f, 64);
    auto l = noise (4096, 3, 0.3f), r = noise (4096, 4, 0.3f);
    run (m, l, r, 64);
    const auto before = installedOf (m);
    EXPECT_EQ (before.preFilterRate, 48000.0f);
    expectCoefficients (before.preFilter, expectedSet (printed, 48000.0), order);

    rebuildTo (m, 2, [&m] { return activePowerOf (m); });
    // The first block after the rebuild takes the new sets at once.
    playSilence (m, 64);
    const auto after = installedOf (m);
    EXPECT_EQ (after.hostRate, before.hostRate);
    EXPECT_EQ (after.preFilterRate, 192000.0f);
    expectCoefficients (after.preFilter, expectedSet (printed, 192000.0), order);

    m.setParameter (P::dryWet, 0.0f);
    samplesUntilState (m, ModuleFrame::on);
    OversamplingAlignment aligner;
    aligner.setSampleRate (48000.0f);
    aligner.setOversampling (2);
    aligner.calc();
    auto x = noise (2048, 5, 0.3f), y = noise (2048, 6, 0.3f);
    auto expectedX = x, expectedY = y;
    m.resetBufferASync();
    aligner.resetBuffer();
    run (m, x, y, 64);
    for (int start = 0; start < 2048; start += 64)
        aligner.process (expectedX.data() + start, expectedY.data() + start, 64);
    EXPECT_EQ (x, expectedX);
    EXPECT_EQ (y, expectedY);
}
} // namespace

TEST (MadOverdriveModel, ARebuildRetunesOnlyThePreFilterAndTheAligner)
{
    expectARebuildRetunesOnlyThePreFilterAndTheAligner<ModuleFxMadOverdriveModel> (madPreFilter (0.7f, 0.3f), 3);
}

TEST (BoutiqueOverdriveModel, ARebuildRetunesOnlyThePreFilterAndTheAligner)
{
    expectARebuildRetunesOnlyThePreFilterAndTheAligner<ModuleFxBoutiqueOverdriveModel> (boutiquePreFilter (0.7f), 2);
}

} // namespace mad_boutique_overdrive_model_test
