#include "../../amps/AmpTestSupport.h"
#include "../../amps/draklow/DraklowTestSupport.h"
#include "../../amps/volmund/VolmundTestSupport.h"
#include "../../amps/pellion/PellionTestSupport.h"

#include "modules/pedals/booster/htreble/ModuleFxHoltmereTrebleBoosterModel.h"
#include "modules/pedals/distortion/bassclobrix/ModuleFxBassClobrixDistortionModel.h"
#include "modules/pedals/distortion/classic/ModuleFxClassicDistortionModel.h"
#include "modules/pedals/distortion/metal/ModuleFxMetalDistortionModel.h"
#include "modules/pedals/distortion/pro/ModuleFxProDistortionModel.h"
#include "modules/pedals/distortion/heavy/ModuleFxHeavyDistortionModel.h"
#include "modules/pedals/distortion/lead/ModuleFxLeadDistortionModel.h"
#include "modules/pedals/distortion/magnarch/ModuleFxMagnarchDistortionModel.h"
#include "modules/pedals/preamp/rovane_hb/ModuleFxRovaneHBPreampModel.h"
#include "modules/pedals/fuzz/luna_crumb/ModuleFxLunaCrumbFuzzModel.h"
#include "modules/pedals/fuzz/big/ModuleFxBigFuzzModel.h"
#include "modules/pedals/fuzz/blimpo/ModuleFxBlimpoFuzzModel.h"
#include "modules/pedals/fuzz/sustainer/ModuleFxSustainerFuzzModel.h"
#include "modules/pedals/fuzz/trans/ModuleFxTransFuzzModel.h"
#include "modules/pedals/fuzz/vintage/ModuleFxVintageFuzzModel.h"
#include "modules/pedals/overdrive/blues_delvane/ModuleFxBluesDelvaneOverdriveModel.h"
#include "modules/pedals/overdrive/blues/ModuleFxBluesOverdriveModel.h"
#include "modules/pedals/overdrive/blues_yowlen/ModuleFxBluesYowlenOverdriveModel.h"
#include "modules/pedals/overdrive/boutique/ModuleFxBoutiqueOverdriveModel.h"
#include "modules/pedals/overdrive/mad/ModuleFxMadOverdriveModel.h"
#include "modules/pedals/overdrive/modern/ModuleFxModernOverdriveModel.h"
#include "modules/pedals/overdrive/pro/ModuleFxProOverdriveModel.h"
#include "modules/pedals/preamp/bass_gnarvel/ModuleFxBassGnarvelPreampModel.h"
#include "modules/pedals/preamp/bass_thudrin/ModuleFxBassThudrinPreampModel.h"
#include "modules/pedals/preamp/rovane_td/ModuleFxRovaneTDPreampModel.h"
#include "modules/pedals/preamp/rovane_xt/ModuleFxRovaneXTPreampModel.h"
#include "modules/amps/brisane/ModuleAmpBrisaneModels.h"
#include "modules/amps/columbra/ModuleColumbraPowerAmpModel.h"
#include "modules/amps/gravorn/ModuleAmpGravornModels.h"
#include "modules/amps/holtmere/ModuleAmpHoltmereModels.h"
#include "modules/amps/nnt/ModuleAmpNNTModels.h"
#include "modules/amps/saffrane/ModuleAmpSaffraneModels.h"
#include "modules/amps/tarnhook/ModuleAmpTarnhookModels.h"
#include "modules/fx/modulation/sweepor/ModuleFxSweeporModulatedFilterModel.h"

#include "support/dsp/SignalChecks.h"
#include "support/modules/WarmUpTestKind.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace amp_test;

namespace
{
// The audio thread processes while the host's thread automates every kind of
// parameter (knobs, channel or voicing, oversampling, on/off, switches, a
// macro) and the message thread runs the service timer's work: no sample may
// go bad, and under the thread sanitizer no access may race. With
// clearEvery, the audio thread also clears the module as a container's
// fade-out does, after every clearEvery-th block.
void stress (std::unique_ptr<ModuleFrame> amp, const std::vector<int>& params, int macroKnob, int clearEvery = 0)
{
    amp->setMacroParameterIndex (params[0], 9);
    amp->setMacroParameterIndex (macroKnob, 9);
    prepare (*amp, 48000.0f, 64);

    std::atomic<bool> stop { false };
    std::atomic<long> bad { 0 };
    std::thread audio ([&] {
        std::vector<float> l (64), r (64);
        long n = 0;
        while (! stop.load())
        {
            for (int i = 0; i < 64; ++i)
                l[(size_t) i] = r[(size_t) i] = 0.4f * (float) std::sin (0.03 * (double) (n + i));
            amp->processBlock (l.data(), r.data(), 64);
            n += 64;
            if (firstUncleanSample (l) >= 0 || firstUncleanSample (r) >= 0)
                bad.fetch_add (1);
            if (clearEvery > 0 && (n / 64) % clearEvery == 0)
                amp->resetBufferASync();
        }
    });
    std::thread host ([&] {
        std::mt19937 rng (5);
        std::uniform_real_distribution<float> d (-0.2f, 1.2f);
        size_t k = 0;
        while (! stop.load())
        {
            const int p = params[k++ % params.size()];
            amp->setParameter (p, d (rng));
            amp->calcParameter (p);
            if (k % 7 == 0)
                amp->setParameterAutomated (9, d (rng));
            std::this_thread::sleep_for (std::chrono::microseconds (300));
        }
    });

    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (1500);
    while (std::chrono::steady_clock::now() < end)
    {
        amp->serviceRequests();
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    stop.store (true);
    host.join();
    audio.join();
    EXPECT_EQ (bad.load(), 0);
}
} // namespace

TEST (AmpFrameStress, AutomationAndServiceWhileProcessing)
{
    using P = TessaryParameters::Index;
    stress (make (Kind::a, library),
            { P::gain, P::low, P::mid, P::high, P::presence, P::bias, P::sag, P::master, P::channel, P::oversampling,
              P::onBypass },
            P::presence);
}

TEST (AmpFrameStress, VoicingsSwitchesAndEqualizerWhileProcessing)
{
    using P = VolmundParameters::Index;
    stress (volmund_test::makeVolmund (Kind::c, library),
            { P::gain, P::channel, P::modeOn, P::eqOn, P::eq240, P::presence, P::bias, P::sag, P::low, P::master,
              P::oversampling, P::onBypass },
            P::presence);
}

TEST (AmpFrameStress, PellionChannelsAndMasterWhileProcessing)
{
    using P = PellionParameters::Index;
    stress (pellion_test::makeA (library),
            { P::gain, P::low, P::mid, P::high, P::master, P::bias, P::sag, P::channel, P::oversampling, P::onBypass },
            P::master);
}

TEST (AmpFrameStress, PellionFeedbackAmpWhileProcessing)
{
    using P = PellionParameters::Index;
    stress (pellion_test::makePellion (Kind::c, library),
            { P::gain, P::low, P::master, P::sag, P::bias, P::channel, P::oversampling, P::onBypass }, P::master);
}

TEST (AmpFrameStress, BassAmpKnobsSwitchesAndCompressorWhileProcessing)
{
    using P = DraklowParameters::Index;
    stress (draklow_test::makeDraklow (Kind::c),
            { P::gain, P::compressorOn, P::compressor, P::contour, P::lowBoostOn, P::low, P::midLowFreq, P::midLow,
              P::midHighFreq, P::midHigh, P::highBoostOn, P::high, P::outputVolume, P::oversampling, P::onBypass },
            P::contour);
}

TEST (PedalFrameStress, KnobsBypassAndOversamplingWhileProcessing)
{
    namespace P = ProOverdriveParameters;
    stress (std::make_unique<ModuleFxProOverdriveModel> (library),
            { P::overdrive, P::tone, P::level, P::inputVolume, P::dryWet, P::oversampling, P::onBypass }, P::tone);
}

TEST (PedalFrameStress, TheLevelRampAndTheTableClipperWhileProcessing)
{
    namespace P = DistortionParameters;
    stress (std::make_unique<ModuleFxClassicDistortionModel> (library),
            { P::level, P::distortion, P::tone, P::inputVolume, P::dryWet, P::oversampling, P::onBypass }, P::level);
}

TEST (PedalFrameStress, WarmUpPedalTypeAndClearsFromOutsideWhileProcessing)
{
    namespace P = WarmUpPedalParameters;
    stress (std::make_unique<warm_up_test::GainModel>(),
            { P::type, P::gain, P::tone, P::level, P::inputVolume, P::dryWet, P::oversampling, P::onBypass }, P::gain,
            40);
}

TEST (PedalFrameStress, TheFuzzsInvertingLevelAndItsFedBackClipperWhileProcessing)
{
    namespace P = FuzzParameters;
    stress (std::make_unique<ModuleFxBigFuzzModel> (library),
            { P::fuzz, P::level, P::tone, P::inputVolume, P::dryWet, P::oversampling, P::onBypass }, P::fuzz);
}

TEST (PedalFrameStress, TheTransFuzzsTwoClippersAndTheBlimpoFuzzsToneLevelNetworkWhileProcessing)
{
    namespace P = FuzzParameters;
    const std::vector<int> parameters { P::fuzz, P::level, P::tone, P::inputVolume, P::dryWet, P::oversampling, P::onBypass };
    stress (std::make_unique<ModuleFxTransFuzzModel> (library), parameters, P::tone);
    stress (std::make_unique<ModuleFxBlimpoFuzzModel> (library), parameters, P::level);
}

TEST (PedalFrameStress, TheModernAndBluesOverdrivesGainAndToneNetworksWhileProcessing)
{
    namespace P = OverdriveParameters;
    const std::vector<int> parameters { P::level, P::overdrive, P::tone, P::inputVolume, P::dryWet, P::oversampling, P::onBypass };
    stress (std::make_unique<ModuleFxModernOverdriveModel> (library), parameters, P::overdrive);
    stress (std::make_unique<ModuleFxBluesOverdriveModel> (library), parameters, P::tone);
}

TEST (PedalFrameStress, ThePreampsToneRampsAndClearsFromOutsideWhileProcessing)
{
    namespace P = GnarvelPreampParameters;
    stress (std::make_unique<ModuleFxBassGnarvelPreampModel> (library),
            { P::gain, P::low, P::mid, P::high, P::volume, P::inputVolume, P::dryWet, P::oversampling, P::onBypass },
            P::mid, 40);
}

// The high-pass taken at each block start, the level through its ramp, and
// clears from outside each followed by a warm-up behind the hold.
TEST (PedalFrameStress, TheTrebleBoostersLiveHighPassAndWarmUpsWhileProcessing)
{
    namespace P = HTrebleBoosterParameters;
    stress (std::make_unique<ModuleFxHoltmereTrebleBoosterModel> (library),
            { P::hpFreq, P::level, P::oversampling, P::onBypass }, P::level, 40);
}

// The tone stack and Volume ramps, the bias settled again after every clear.
TEST (PedalFrameStress, TheBassDistortionsToneRampsAndWarmUpsWhileProcessing)
{
    namespace P = ToneStackPedalParameters;
    stress (std::make_unique<ModuleFxBassClobrixDistortionModel> (library),
            { P::gain, P::low, P::mid, P::high, P::volume, P::inputVolume, P::dryWet, P::oversampling, P::onBypass },
            P::high, 40);
}

// Type changes (their sets and history clears taken at a block start), the
// knobs' sets, rebuilds and clears from outside each followed by a warm-up.
TEST (PedalFrameStress, TheBluesYowlenTypesAndCircuitSetsWhileProcessing)
{
    namespace P = WarmUpPedalParameters;
    stress (std::make_unique<ModuleFxBluesYowlenOverdriveModel> (library),
            { P::type, P::gain, P::tone, P::level, P::inputVolume, P::dryWet, P::oversampling, P::onBypass }, P::type,
            40);
}

// The type's live choices at each block start while its stages ramp, the
// knobs' recomputes, and clears from outside each followed by a warm-up.
TEST (PedalFrameStress, TheBluesDelvaneTypesAndRampsWhileProcessing)
{
    namespace P = WarmUpPedalParameters;
    stress (std::make_unique<ModuleFxBluesDelvaneOverdriveModel> (library),
            { P::type, P::gain, P::tone, P::level, P::inputVolume, P::dryWet, P::oversampling, P::onBypass }, P::type,
            40);
}

TEST (PedalFrameStress, TheMetalAndProDistortionsStagesAndLevelWhileProcessing)
{
    namespace P = DistortionParameters;
    const std::vector<int> parameters { P::distortion, P::tone, P::level, P::inputVolume, P::dryWet, P::oversampling, P::onBypass };
    stress (std::make_unique<ModuleFxMetalDistortionModel> (library), parameters, P::distortion);
    stress (std::make_unique<ModuleFxProDistortionModel> (library), parameters, P::tone);
}

// The Heavy's limiter stage and level ramp; the Lead's Level recomputing its
// tone stage while it plays.
TEST (PedalFrameStress, TheHeavyAndLeadDistortionsPcaClippersWhileProcessing)
{
    namespace P = DistortionParameters;
    const std::vector<int> parameters { P::level, P::distortion, P::tone, P::inputVolume, P::dryWet, P::oversampling, P::onBypass };
    stress (std::make_unique<ModuleFxHeavyDistortionModel> (library), parameters, P::distortion);
    stress (std::make_unique<ModuleFxLeadDistortionModel> (library), parameters, P::level);
}

// The Mad Overdrive's live level ramp and its two-knob gain network; the
// Boutique Overdrive's buffers around its clipper.
TEST (PedalFrameStress, TheMadAndBoutiqueOverdrivesLevelRampAndGainNetworksWhileProcessing)
{
    namespace P = OverdriveParameters;
    const std::vector<int> parameters { P::tone, P::level, P::overdrive, P::inputVolume, P::dryWet, P::oversampling, P::onBypass };
    stress (std::make_unique<ModuleFxMadOverdriveModel> (library), parameters, P::level);
    stress (std::make_unique<ModuleFxBoutiqueOverdriveModel> (library), parameters, P::overdrive);
}

// Three chains: knobs stored in all and recomputed in the playing one,
// channel switches that prepare and warm up the next chain while the old one
// plays, and clears from outside.
TEST (PedalFrameStress, TheMagnarchChannelsAndKnobsWhileProcessing)
{
    namespace P = MagnarchParameters;
    stress (std::make_unique<ModuleFxMagnarchDistortionModel> (library),
            { P::channelType, P::gain, P::low, P::channelType, P::mid, P::high, P::level, P::channelType, P::inputVolume,
              P::dryWet, P::oversampling, P::onBypass },
            P::gain, 40);
}

// Two channels on the channel pedal frame: switches that warm the other
// chain up while the playing one sounds, oversampling changes and the knobs
// of both channels from other threads.
TEST (PedalFrameStress, TheRovaneHBChannelsOversamplingAndKnobsWhileProcessing)
{
    namespace P = RovaneHBParameters;
    stress (std::make_unique<ModuleFxRovaneHBPreampModel> (library),
            { P::channelType, P::driveGain, P::cleanLevel, P::channelType, P::driveLow, P::driveHigh, P::oversampling,
              P::driveLevel, P::channelType, P::inputVolume, P::dryWet, P::onBypass },
            P::driveGain, 40);
}

// Variant changes from another thread, their components and coefficients
// taken by all seven stages at a block start, the knobs' sets with them,
// rebuilds and clears from outside each followed by a warm-up.
TEST (PedalFrameStress, TheLunaCrumbVariantsAndKnobsWhileProcessing)
{
    namespace P = WarmUpPedalParameters;
    stress (std::make_unique<ModuleFxLunaCrumbFuzzModel> (library),
            { P::type, P::gain, P::tone, P::level, P::inputVolume, P::dryWet, P::oversampling, P::onBypass }, P::type,
            40);
}

// The five ramped stages' sets taken at block starts, rebuilds and clears
// from outside each followed by a warm-up.
TEST (PedalFrameStress, TheBassThudrinKnobsAndRebuildsWhileProcessing)
{
    namespace P = PresenceStackPedalParameters;
    stress (std::make_unique<ModuleFxBassThudrinPreampModel> (library),
            { P::gain, P::low, P::high, P::presence, P::volume, P::inputVolume, P::dryWet, P::oversampling, P::onBypass },
            P::presence, 40);
}

// Two clippers playing one loaded curve (Vintage) and the tone and level
// network in one stage (both) while their knobs and oversampling move.
TEST (PedalFrameStress, TheVintageAndSustainerFuzzesWhileProcessing)
{
    namespace P = FuzzParameters;
    const std::vector<int> parameters { P::fuzz, P::level, P::tone, P::inputVolume, P::dryWet, P::oversampling, P::onBypass };
    stress (std::make_unique<ModuleFxVintageFuzzModel> (library), parameters, P::tone);
    stress (std::make_unique<ModuleFxSustainerFuzzModel> (library), parameters, P::level);
}

// Two channels of two circuits each: Bias taken by the playing channels at
// a block start while the host's thread moves it, switches that warm both
// circuits of the other channel up, the shared knobs, rebuilds and clears
// from outside.
TEST (PedalFrameStress, TheRovaneTDBiasChannelsAndKnobsWhileProcessing)
{
    namespace P = RovaneTDParameters;
    stress (std::make_unique<ModuleFxRovaneTDPreampModel> (library),
            { P::channelType, P::bias, P::gain, P::channelType, P::low, P::high, P::level, P::oversampling,
              P::channelType, P::inputVolume, P::dryWet, P::onBypass },
            P::bias, 40);
}

// The boost switched on and off (the boost object warmed up and crossfaded
// in), BoostLevel moved while either channel plays, the shared knobs,
// rebuilds and clears from outside.
TEST (PedalFrameStress, TheRovaneXTBoostAndKnobsWhileProcessing)
{
    namespace P = RovaneXTParameters;
    stress (std::make_unique<ModuleFxRovaneXTPreampModel> (library),
            { P::boostOffOn, P::boostLevel, P::edge, P::boostOffOn, P::gain, P::low, P::high, P::level,
              P::oversampling, P::boostOffOn, P::inputVolume, P::dryWet, P::onBypass },
            P::boostLevel, 40);
}

TEST (AmpFrameStress, ThreeOneObjectChannelsWhileProcessing)
{
    using P = BrisaneParameters::Index;
    stress (std::make_unique<ModuleAmpBrisaneIIModel>(),
            { P::gain, P::low, P::mid, P::high, P::master, P::channel, P::oversampling, P::onBypass }, P::gain);
}

// Channels pressed faster than a crossfade lasts (each retargets the running
// one, warming up a channel nobody plays), and clears from outside that
// hold the amplifier for its warm-up.
TEST (AmpFrameStress, RetargetedCrossfadesAndClearsFromOutsideWhileProcessing)
{
    using P = GravornParameters::Index;
    stress (std::make_unique<ModuleAmpGravornAModel> (library),
            { P::channel, P::gain, P::channel, P::bias, P::channel, P::oversampling, P::channel, P::onBypass },
            P::gain, 45);
}

TEST (AmpFrameStress, GravornPresenceInPowerAmpsAndThreeChannelsWhileProcessing)
{
    using P = GravornParameters::Index;
    stress (std::make_unique<ModuleAmpGravornBModel> (library),
            { P::gain, P::presence, P::master, P::low, P::bias, P::sag, P::channel, P::oversampling, P::onBypass },
            P::presence);
}

TEST (AmpFrameStress, GravornCPresenceInBothPlacesWhileProcessing)
{
    using P = GravornParameters::Index;
    stress (std::make_unique<ModuleAmpGravornCModel> (library),
            { P::presence, P::gain, P::high, P::master, P::bias, P::sag, P::channel, P::oversampling, P::onBypass },
            P::presence);
}

TEST (AmpFrameStress, HoltmereKnobsBiasAndSagWhileProcessing)
{
    using P = HoltmereParameters::Index;
    stress (std::make_unique<ModuleAmpHoltmereCModel> (library),
            { P::normalVolume, P::boostVolume, P::boostLow, P::boostHigh, P::toneCut, P::master, P::bias, P::sag,
              P::oversampling, P::onBypass },
            P::master);
}

TEST (AmpFrameStress, ColumbraGainsWhileProcessing)
{
    using P = ColumbraParameters::Index;
    stress (std::make_unique<ModuleColumbraPowerAmpModel> (library),
            { P::inputBoost, P::volume, P::attenuation, P::oversampling, P::onBypass }, P::volume);
}

TEST (AmpFrameStress, SaffraneChannelsAndKnobChainsWhileProcessing)
{
    using P = SaffraneParameters::Index;
    stress (std::make_unique<ModuleAmpSaffraneBModel>(),
            { P::gain, P::low, P::mid, P::high, P::presence, P::master, P::channel, P::oversampling, P::onBypass },
            P::presence);
}

TEST (AmpFrameStress, TarnhookChannelsToneBiasAndSagWhileProcessing)
{
    using P = TarnhookParameters::Index;
    stress (std::make_unique<ModuleAmpTarnhookAModel> (library),
            { P::low, P::mid, P::high, P::volume, P::brightOn, P::bias, P::sag, P::channel, P::oversampling, P::onBypass },
            P::volume);
}

// Channel requests every few hundred microseconds land in crossfades: each
// waits for the one under way, and no thread works on a channel being played.
TEST (AmpFrameStress, NNTChannelsBackAndForthDuringCrossfades)
{
    using P = NNTParameters::Index;
    const std::vector<int> parameters { P::channel, P::gain,   P::channel, P::presence, P::channel,      P::resonance,
                                        P::bias,    P::channel, P::sag,    P::master,   P::oversampling, P::onBypass };
    stress (std::make_unique<ModuleAmpNNTAModel> (library), parameters, P::gain);
    stress (std::make_unique<ModuleAmpNNTBModel> (library), parameters, P::gain);
    stress (std::make_unique<ModuleAmpNNTCModel> (library), parameters, P::gain);
}

// The Sweepor's oversampling (a fade to silence, the rebuild and warm-up on
// the service), its on switch, the distortion's knobs and switches and the
// stereo modes, with a container's clears.
TEST (AmpFrameStress, SweeporOversamplingBypassAndKnobsWhileProcessing)
{
    using P = SweeporParameters::Index;
    auto sweepor = std::make_unique<ModuleFxSweeporModulatedFilterModel> (library);
    sweepor->setParameter (P::distOn, 1.0f);
    stress (std::move (sweepor),
            { P::oversampling, P::distGain, P::onBypass, P::distTone, P::distOn, P::lfoMode, P::oversampling,
              P::distPrePost, P::stereoOn, P::stereoModeType, P::filStartFreq, P::lfoRate },
            P::distGain, 40);
}
