#include "plugin/floor/ModuleFactory.h"

#include "plugin/floor/ModuleContainerModel.h"
#include "plugin/floor/ModuleFxNotAvailableModel.h"
#include "plugin/processor/TunerEngine.h"
#include "modules/amps/brisane/BrisaneKinds.h"
#include "modules/amps/columbra/ColumbraKinds.h"
#include "modules/amps/draklow/DraklowKinds.h"
#include "modules/amps/gravorn/GravornKinds.h"
#include "modules/amps/holtmere/HoltmereKinds.h"
#include "modules/amps/lite/LiteKinds.h"
#include "modules/amps/nnt/NNTKinds.h"
#include "modules/amps/pellion/PellionKinds.h"
#include "modules/amps/saffrane/SaffraneKinds.h"
#include "modules/amps/tarnhook/TarnhookKinds.h"
#include "modules/amps/tessary/TessaryKinds.h"
#include "modules/amps/volmund/VolmundKinds.h"
#include "modules/cabinet/ModuleCabinetStandardModel.h"
#include "modules/cabinet/ModuleFxIRQuadModel.h"
#include "modules/cabinet/ModuleFxNAMLoaderModel.h"
#include "modules/cabinet/ModuleFxRaduVuDAModel.h"
#include "modules/fx/chorus_flanger_phaser/ChorusFlangerPhaserKinds.h"
#include "modules/fx/delay/DelayKinds.h"
#include "modules/fx/dynamics/DynamicsKinds.h"
#include "modules/fx/equalizers/EqualizerKinds.h"
#include "modules/fx/filters/hplp/HPLPKinds.h"
#include "modules/fx/filters/mu/MuFilterKinds.h"
#include "modules/fx/filters/wah/WahKinds.h"
#include "modules/fx/modulation/belltwist/BelltwistKinds.h"
#include "modules/fx/modulation/panswirl/PanswirlKinds.h"
#include "modules/fx/modulation/sweepor/SweeporKinds.h"
#include "modules/fx/modulation/tremolo/TremoloKinds.h"
#include "modules/fx/modulation/whirlane/WhirlaneKinds.h"
#include "modules/fx/modulation/wobblesk/WobbleskKinds.h"
#include "modules/fx/pitch/PitchKinds.h"
#include "modules/fx/reverb/ReverbKinds.h"
#include "modules/fx/tuner/ModuleTunerModel.h"
#include "modules/fx/utility/UtilityKinds.h"
#include "modules/pedals/booster/BoosterKinds.h"
#include "modules/pedals/distortion/DistortionKinds.h"
#include "modules/pedals/fuzz/FuzzKinds.h"
#include "modules/pedals/overdrive/OverdriveKinds.h"
#include "modules/pedals/preamp/PreampKinds.h"

#include <algorithm>
#include <array>

namespace
{
struct ModuleKind
{
    int id;
    const char* displayName;
    std::unique_ptr<ModuleModel> (*create)();
};

template <typename Model>
std::unique_ptr<ModuleModel> make()
{
    return std::make_unique<Model>();
}

const std::array moduleKinds {
    ModuleKind { 100, "Brisane Amp I", makeModuleAmpBrisaneIModel },
    ModuleKind { 101, "Brisane Amp II", makeModuleAmpBrisaneIIModel },
    ModuleKind { 102, "Brisane Amp III", makeModuleAmpBrisaneIIIModel },
    ModuleKind { 103, "Saffrane Amp A", makeModuleAmpSaffraneAModel },
    ModuleKind { 104, "Saffrane Amp B", makeModuleAmpSaffraneBModel },
    ModuleKind { 105, "Saffrane Amp C", makeModuleAmpSaffraneCModel },
    ModuleKind { 106, "Tessary Amp A", makeModuleAmpTessaryAModel },
    ModuleKind { 107, "Tessary Amp B", makeModuleAmpTessaryBModel },
    ModuleKind { 108, "Tessary Amp C", makeModuleAmpTessaryCModel },
    ModuleKind { 109, "Tarnhook Amp A", makeModuleAmpTarnhookAModel },
    ModuleKind { 110, "Tarnhook Amp B", makeModuleAmpTarnhookBModel },
    ModuleKind { 111, "Tarnhook Amp C", makeModuleAmpTarnhookCModel },
    ModuleKind { 112, "Pellion Amp A", makeModuleAmpPellionAModel },
    ModuleKind { 113, "Pellion Amp B", makeModuleAmpPellionBModel },
    ModuleKind { 114, "Pellion Amp C", makeModuleAmpPellionCModel },
    ModuleKind { 115, "Holtmere Amp A", makeModuleAmpHoltmereAModel },
    ModuleKind { 116, "Holtmere Amp B", makeModuleAmpHoltmereBModel },
    ModuleKind { 117, "Holtmere Amp C", makeModuleAmpHoltmereCModel },
    ModuleKind { 118, "Gravorn Amp A", makeModuleAmpGravornAModel },
    ModuleKind { 119, "Gravorn Amp B", makeModuleAmpGravornBModel },
    ModuleKind { 120, "Gravorn Amp C", makeModuleAmpGravornCModel },
    ModuleKind { 121, "NNT Amp A", makeModuleAmpNNTAModel },
    ModuleKind { 122, "NNT Amp B", makeModuleAmpNNTBModel },
    ModuleKind { 123, "NNT Amp C", makeModuleAmpNNTCModel },
    ModuleKind { 124, "Volmund Amp A", makeModuleAmpVolmundAModel },
    ModuleKind { 125, "Volmund Amp B", makeModuleAmpVolmundBModel },
    ModuleKind { 126, "Volmund Amp C", makeModuleAmpVolmundCModel },
    ModuleKind { 127, "Draklow Bass Amp Valve", makeModuleAmpDraklowValveModel },
    ModuleKind { 128, "Draklow Bass Amp Fet", makeModuleAmpDraklowFetModel },
    ModuleKind { 129, "Draklow Bass Amp Drive", makeModuleAmpDraklowDriveModel },
    ModuleKind { 130, "Columbra Power Amp", makeModuleColumbraPowerAmpModel },
    ModuleKind { 131, "Lite Amp", makeModuleAmpLiteModel },
    ModuleKind { 200, "Cabinet Modeler", make<ModuleCabinetStandardModel> },
    ModuleKind { 300, "Blues Overdrive", makeModuleFxBluesOverdriveModel },
    ModuleKind { 301, "Boutique Overdrive", makeModuleFxBoutiqueOverdriveModel },
    ModuleKind { 302, "Mad Overdrive", makeModuleFxMadOverdriveModel },
    ModuleKind { 303, "Modern Overdrive", makeModuleFxModernOverdriveModel },
    ModuleKind { 304, "Pro Overdrive", makeModuleFxProOverdriveModel },
    ModuleKind { 305, "Blues Delvane Overdrive", makeModuleFxBluesDelvaneOverdriveModel },
    ModuleKind { 306, "Blues Yowlen Overdrive", makeModuleFxBluesYowlenOverdriveModel },
    ModuleKind { 400, "Classic Distortion", makeModuleFxClassicDistortionModel },
    ModuleKind { 401, "Heavy Distortion", makeModuleFxHeavyDistortionModel },
    ModuleKind { 402, "Lead Distortion", makeModuleFxLeadDistortionModel },
    ModuleKind { 403, "Metal Distortion", makeModuleFxMetalDistortionModel },
    ModuleKind { 404, "Pro Distortion", makeModuleFxProDistortionModel },
    ModuleKind { 405, "Magnarch Distortion", makeModuleFxMagnarchDistortionModel },
    ModuleKind { 406, "Bass Clobrix Distortion", makeModuleFxBassClobrixDistortionModel },
    ModuleKind { 500, "Big Fuzz", makeModuleFxBigFuzzModel },
    ModuleKind { 501, "Trans Fuzz", makeModuleFxTransFuzzModel },
    ModuleKind { 502, "Vintage Fuzz", makeModuleFxVintageFuzzModel },
    ModuleKind { 503, "Sustainer Fuzz", makeModuleFxSustainerFuzzModel },
    ModuleKind { 504, "Blimpo Fuzz", makeModuleFxBlimpoFuzzModel },
    ModuleKind { 505, "Luna Crumb Fuzz", makeModuleFxLunaCrumbFuzzModel },
    ModuleKind { 600, "Rovane HB Preamp", makeModuleFxRovaneHBPreampModel },
    ModuleKind { 601, "Rovane TD Preamp", makeModuleFxRovaneTDPreampModel },
    ModuleKind { 602, "Rovane XT Preamp", makeModuleFxRovaneXTPreampModel },
    ModuleKind { 603, "Bass Gnarvel Preamp", makeModuleFxBassGnarvelPreampModel },
    ModuleKind { 604, "Bass Thudrin Preamp", makeModuleFxBassThudrinPreampModel },
    ModuleKind { 700, "H-Treble Booster", makeModuleFxHoltmereTrebleBoosterModel },
    ModuleKind { 800, "VCA Compressor", makeModuleFxVCACompressorModel },
    ModuleKind { 801, "Fet Compressor", makeModuleFxFetCompressorModel },
    ModuleKind { 802, "Opto Compressor", makeModuleFxOptoCompressorModel },
    ModuleKind { 900, "Silencer Noise Gate", makeModuleFxSilencerGateModel },
    ModuleKind { 1000, "Guitar Graphic Equalizer", makeModuleFxGuitarGraphicEqualizerModel },
    ModuleKind { 1001, "Bass Graphic Equalizer", makeModuleFxBassGraphicEqualizerModel },
    ModuleKind { 1002, "Wide Graphic Equalizer", makeModuleFxWideGraphicEqualizerModel },
    ModuleKind { 1003, "Decaplex Graphic Equalizer", makeModuleFxDecaplexGraphicEqualizerModel },
    ModuleKind { 1100, "CB Wah", makeModuleFxCBWahFilterModel },
    ModuleKind { 1101, "AX Wah", makeModuleFxAXWahFilterModel },
    ModuleKind { 1102, "VG Wah", makeModuleFxVGWahFilterModel },
    ModuleKind { 1103, "Mu Filter", makeModuleFxMuFilterModel },
    ModuleKind { 1104, "HPLP Filter", makeModuleFxHPLPFilterModel },
    ModuleKind { 1200, "Ensemble Chorus", makeModuleFxEnsembleChorusModel },
    ModuleKind { 1201, "Dimension Chorus", makeModuleFxDimensionChorusModel },
    ModuleKind { 1202, "Chorvane Chorus", makeModuleFxChorvaneChorusModel },
    ModuleKind { 1300, "Royal Flanger", makeModuleFxRoyalFlangerModel },
    ModuleKind { 1301, "Jet Flanger", makeModuleFxJetFlangerModel },
    ModuleKind { 1302, "Electro Flanger", makeModuleFxElectroFlangerModel },
    ModuleKind { 1400, "Phase One Phaser", makeModuleFxPhaseOnePhaserModel },
    ModuleKind { 1401, "Dual Phase Phaser", makeModuleFxDualPhasePhaserModel },
    ModuleKind { 1402, "Multi Phase Phaser", makeModuleFxMultiPhasePhaserModel },
    ModuleKind { 1500, "Sine Tremolo", makeModuleFxSineTremoloModel },
    ModuleKind { 1501, "Square Tremolo", makeModuleFxSquareTremoloModel },
    ModuleKind { 1502, "Triangle Tremolo", makeModuleFxTriangleTremoloModel },
    ModuleKind { 1600, "Panswirl Optical Vibe", makeModuleFxPanswirlOpticalVibeModel },
    ModuleKind { 1601, "Belltwist Ring Modulator", makeModuleFxBelltwistRingModulatorModel },
    ModuleKind { 1602, "Whirlane Rotary", makeModuleFxWhirlaneRotaryModel },
    ModuleKind { 1603, "Wobblesk Vibrato", makeModuleFxWobbleskVibratoModel },
    ModuleKind { 1604, "Sweepor Modulated Filter", makeModuleFxSweeporModulatedFilterModel },
    ModuleKind { 1800, "Pitchula Pitch Shifter", makeModuleFxPitchulaPitchShifterModel },
    ModuleKind { 1801, "Chordiva Harmonizer", makeModuleFxChordivaHarmonizerModel },
    ModuleKind { 1802, "Tunavox Smart Harmony", makeModuleFxTunavoxSmartHarmonyModel },
    ModuleKind { 1900, "Digital Delay", makeModuleFxDigitalDelayModel },
    ModuleKind { 1901, "Analog Delay", makeModuleFxAnalogDelayModel },
    ModuleKind { 1902, "Tape Delay", makeModuleFxTapeDelayModel },
    ModuleKind { 1903, "Lo-Fi Delay", makeModuleFxLoFiDelayModel },
    ModuleKind { 1904, "Reverse Delay", makeModuleFxReverseDelayModel },
    ModuleKind { 1905, "Repetra Delay", makeModuleFxRepetraAnalogDelayModel },
    ModuleKind { 2000, "Room Reverb", makeModuleFxRoomReverbModel },
    ModuleKind { 2001, "Hall Reverb", makeModuleFxHallReverbModel },
    ModuleKind { 2002, "Plate Reverb", makeModuleFxPlateReverbModel },
    ModuleKind { 2003, "Spring Reverb", makeModuleFxSpringReverbModel },
    ModuleKind { 2004, "Shimmer Reverb", makeModuleFxShimmerReverbModel },
    ModuleKind { 2005, "S-Spring Reverb", makeModuleFxSaffraneSpringReverbModel },
    ModuleKind { 2100, "Volume", makeModuleFxVolumeModel },
    ModuleKind { 2101, "Stereo Panner", makeModuleFxStereoPannerModel },
    ModuleKind { 2102, "Kill Switch", makeModuleFxKillSwitchModel },
    ModuleKind { 2103, "Blank Panel", makeModuleFxBlankPanelModel },
    ModuleKind { 2104, "ZENNET", makeModuleFxZennetModel },
    ModuleKind { 2105, "IRQuad", make<ModuleFxIRQuadModel> },
    ModuleKind { 2106, "RaduVuDA", make<ModuleFxRaduVuDAModel> },
    ModuleKind { 2107, "NAM Loader", make<ModuleFxNAMLoaderModel> },
    ModuleKind { ModuleIds::container, "Container", make<ModuleContainerModel> },
    // No class: the fallback makes a placeholder named "9999".
    ModuleKind { ModuleIds::notAvailable, "Not Available", nullptr },
};

const ModuleKind* findById (int id)
{
    auto it = std::find_if (moduleKinds.begin(), moduleKinds.end(), [id] (const ModuleKind& k) { return k.id == id; });
    return it != moduleKinds.end() ? &*it : nullptr;
}
} // namespace

std::unique_ptr<ModuleModel> createNewModuleModel (int id)
{
    if (auto* kind = findById (id); kind != nullptr && kind->create != nullptr)
        return kind->create();
    return std::make_unique<ModuleFxNotAvailableModel> (juce::String (id));
}

std::unique_ptr<ModuleModel> createNewModuleModel (const juce::String& name)
{
    const int id = getModuleIdFromName (name);
    if (id != -1)
        return createNewModuleModel (id);
    return std::make_unique<ModuleFxNotAvailableModel> (name);
}

int getModuleIdFromName (const juce::String& name)
{
    for (const auto& kind : moduleKinds)
        if (name == kind.displayName)
            return kind.id;
    return -1;
}

juce::String getModuleNameFromId (int id)
{
    if (auto* kind = findById (id))
        return kind->displayName;
    return {};
}

const std::vector<int>& getAllModuleIds()
{
    static const std::vector<int> ids = [] {
        std::vector<int> all;
        for (const auto& kind : moduleKinds)
            all.push_back (kind.id);
        return all;
    }();
    return ids;
}

std::unique_ptr<TunerEngine> createTunerEngine()
{
    return std::make_unique<ModuleTunerModel>();
}
