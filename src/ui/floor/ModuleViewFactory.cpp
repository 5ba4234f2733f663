#include "ui/floor/ModuleViewFactory.h"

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
#include "modules/cabinet/ModuleCabinetStandardViewController.h"
#include "modules/cabinet/ModuleFxIRQuadViewController.h"
#include "modules/cabinet/ModuleFxNAMLoaderViewController.h"
#include "modules/cabinet/ModuleFxRaduVuDAViewController.h"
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
#include "modules/fx/utility/UtilityKinds.h"
#include "modules/pedals/booster/BoosterKinds.h"
#include "modules/pedals/distortion/DistortionKinds.h"
#include "modules/pedals/fuzz/FuzzKinds.h"
#include "modules/pedals/overdrive/OverdriveKinds.h"
#include "modules/pedals/preamp/PreampKinds.h"
#include "plugin/floor/ModuleContainerModel.h"
#include "plugin/floor/ModuleFactory.h"
#include "ui/floor/GenericModuleViewController.h"
#include "ui/floor/ModuleContainerViewController.h"
#include "ui/floor/ModuleFxNotAvailableViewController.h"

#include <array>

namespace
{
struct PanelKind
{
    int id;
    // Null when the model is not of the class the id expects.
    ModuleViewController* (*create) (ModuleModel* model, juce::Component* editor);
};

// A kind whose own panel is not built yet shows the generic one; each
// module's work replaces its row by its panel.
template <typename Model>
constexpr auto generic = &makeModulePanel<GenericModuleViewController, Model>;

const std::array panelKinds {
    PanelKind { 100, makeModuleAmpBrisaneIViewController },
    PanelKind { 101, makeModuleAmpBrisaneIIViewController },
    PanelKind { 102, makeModuleAmpBrisaneIIIViewController },
    PanelKind { 103, makeModuleAmpSaffraneAViewController },
    PanelKind { 104, makeModuleAmpSaffraneBViewController },
    PanelKind { 105, makeModuleAmpSaffraneCViewController },
    PanelKind { 106, makeModuleAmpTessaryAViewController },
    PanelKind { 107, makeModuleAmpTessaryBViewController },
    PanelKind { 108, makeModuleAmpTessaryCViewController },
    PanelKind { 109, makeModuleAmpTarnhookAViewController },
    PanelKind { 110, makeModuleAmpTarnhookBViewController },
    PanelKind { 111, makeModuleAmpTarnhookCViewController },
    PanelKind { 112, makeModuleAmpPellionAViewController },
    PanelKind { 113, makeModuleAmpPellionBViewController },
    PanelKind { 114, makeModuleAmpPellionCViewController },
    PanelKind { 115, makeModuleAmpHoltmereAViewController },
    PanelKind { 116, makeModuleAmpHoltmereBViewController },
    PanelKind { 117, makeModuleAmpHoltmereCViewController },
    PanelKind { 118, makeModuleAmpGravornAViewController },
    PanelKind { 119, makeModuleAmpGravornBViewController },
    PanelKind { 120, makeModuleAmpGravornCViewController },
    PanelKind { 121, makeModuleAmpNNTAViewController },
    PanelKind { 122, makeModuleAmpNNTBViewController },
    PanelKind { 123, makeModuleAmpNNTCViewController },
    PanelKind { 124, makeModuleAmpVolmundAViewController },
    PanelKind { 125, makeModuleAmpVolmundBViewController },
    PanelKind { 126, makeModuleAmpVolmundCViewController },
    PanelKind { 127, makeModuleAmpDraklowValveViewController },
    PanelKind { 128, makeModuleAmpDraklowFetViewController },
    PanelKind { 129, makeModuleAmpDraklowDriveViewController },
    PanelKind { 130, makeModuleColumbraPowerAmpViewController },
    PanelKind { 131, makeModuleAmpLiteViewController },
    PanelKind { 200, &makeModulePanel<ModuleCabinetStandardViewController, ModuleCabinetStandardModel> },
    PanelKind { 300, makeModuleFxBluesOverdriveViewController },
    PanelKind { 301, makeModuleFxBoutiqueOverdriveViewController },
    PanelKind { 302, makeModuleFxMadOverdriveViewController },
    PanelKind { 303, makeModuleFxModernOverdriveViewController },
    PanelKind { 304, makeModuleFxProOverdriveViewController },
    PanelKind { 305, makeModuleFxBluesDelvaneOverdriveViewController },
    PanelKind { 306, makeModuleFxBluesYowlenOverdriveViewController },
    PanelKind { 400, makeModuleFxClassicDistortionViewController },
    PanelKind { 401, makeModuleFxHeavyDistortionViewController },
    PanelKind { 402, makeModuleFxLeadDistortionViewController },
    PanelKind { 403, makeModuleFxMetalDistortionViewController },
    PanelKind { 404, makeModuleFxProDistortionViewController },
    PanelKind { 405, makeModuleFxMagnarchDistortionViewController },
    PanelKind { 406, makeModuleFxBassClobrixDistortionViewController },
    PanelKind { 500, makeModuleFxBigFuzzViewController },
    PanelKind { 501, makeModuleFxTransFuzzViewController },
    PanelKind { 502, makeModuleFxVintageFuzzViewController },
    PanelKind { 503, makeModuleFxSustainerFuzzViewController },
    PanelKind { 504, makeModuleFxBlimpoFuzzViewController },
    PanelKind { 505, makeModuleFxLunaCrumbFuzzViewController },
    PanelKind { 600, makeModuleFxRovaneHBPreampViewController },
    PanelKind { 601, makeModuleFxRovaneTDPreampViewController },
    PanelKind { 602, makeModuleFxRovaneXTPreampViewController },
    PanelKind { 603, makeModuleFxBassGnarvelPreampViewController },
    PanelKind { 604, makeModuleFxBassThudrinPreampViewController },
    PanelKind { 700, makeModuleFxHoltmereTrebleBoosterViewController },
    PanelKind { 800, makeModuleFxVCACompressorViewController },
    PanelKind { 801, makeModuleFxFetCompressorViewController },
    PanelKind { 802, makeModuleFxOptoCompressorViewController },
    PanelKind { 900, makeModuleFxSilencerGateViewController },
    PanelKind { 1000, makeModuleFxGuitarGraphicEqualizerViewController },
    PanelKind { 1001, makeModuleFxBassGraphicEqualizerViewController },
    PanelKind { 1002, makeModuleFxWideGraphicEqualizerViewController },
    PanelKind { 1003, makeModuleFxDecaplexGraphicEqualizerViewController },
    PanelKind { 1100, makeModuleFxCBWahFilterViewController },
    PanelKind { 1101, makeModuleFxAXWahFilterViewController },
    PanelKind { 1102, makeModuleFxVGWahFilterViewController },
    PanelKind { 1103, makeModuleFxMuFilterViewController },
    PanelKind { 1104, makeModuleFxHPLPFilterViewController },
    PanelKind { 1200, makeModuleFxEnsembleChorusViewController },
    PanelKind { 1201, makeModuleFxDimensionChorusViewController },
    PanelKind { 1202, makeModuleFxChorvaneChorusViewController },
    PanelKind { 1300, makeModuleFxRoyalFlangerViewController },
    PanelKind { 1301, makeModuleFxJetFlangerViewController },
    PanelKind { 1302, makeModuleFxElectroFlangerViewController },
    PanelKind { 1400, makeModuleFxPhaseOnePhaserViewController },
    PanelKind { 1401, makeModuleFxDualPhasePhaserViewController },
    PanelKind { 1402, makeModuleFxMultiPhasePhaserViewController },
    PanelKind { 1500, makeModuleFxSineTremoloViewController },
    PanelKind { 1501, makeModuleFxSquareTremoloViewController },
    PanelKind { 1502, makeModuleFxTriangleTremoloViewController },
    PanelKind { 1600, makeModuleFxPanswirlOpticalVibeViewController },
    PanelKind { 1601, makeModuleFxBelltwistRingModulatorViewController },
    PanelKind { 1602, makeModuleFxWhirlaneRotaryViewController },
    PanelKind { 1603, makeModuleFxWobbleskVibratoViewController },
    PanelKind { 1604, makeModuleFxSweeporModulatedFilterViewController },
    PanelKind { 1800, makeModuleFxPitchulaPitchShifterViewController },
    PanelKind { 1801, makeModuleFxChordivaHarmonizerViewController },
    PanelKind { 1802, makeModuleFxTunavoxSmartHarmonyViewController },
    PanelKind { 1900, makeModuleFxDigitalDelayViewController },
    PanelKind { 1901, makeModuleFxAnalogDelayViewController },
    PanelKind { 1902, makeModuleFxTapeDelayViewController },
    PanelKind { 1903, makeModuleFxLoFiDelayViewController },
    PanelKind { 1904, makeModuleFxReverseDelayViewController },
    PanelKind { 1905, makeModuleFxRepetraAnalogDelayViewController },
    PanelKind { 2000, makeModuleFxRoomReverbViewController },
    PanelKind { 2001, makeModuleFxHallReverbViewController },
    PanelKind { 2002, makeModuleFxPlateReverbViewController },
    PanelKind { 2003, makeModuleFxSpringReverbViewController },
    PanelKind { 2004, makeModuleFxShimmerReverbViewController },
    PanelKind { 2005, makeModuleFxSaffraneSpringReverbViewController },
    PanelKind { 2100, makeModuleFxVolumeViewController },
    PanelKind { 2101, makeModuleFxStereoPannerViewController },
    PanelKind { 2102, makeModuleFxKillSwitchViewController },
    PanelKind { 2103, makeModuleFxBlankPanelViewController },
    PanelKind { 2104, makeModuleFxZennetViewController },
    PanelKind { 2105, &makeModulePanel<ModuleFxIRQuadViewController, ModuleFxIRQuadModel> },
    PanelKind { 2106, &makeModulePanel<ModuleFxRaduVuDAViewController, ModuleFxRaduVuDAModel> },
    PanelKind { 2107, &makeModulePanel<ModuleFxNAMLoaderViewController, ModuleFxNAMLoaderModel> },
    PanelKind { ModuleIds::container, makeModulePanel<ModuleContainerViewController, ModuleContainerModel> },
};
} // namespace

ModuleViewController* createNewModuleViewController (ModuleModel* model, juce::Component* editor, int moduleId,
                                                     juce::ActionListener* listener)
{
    ModuleViewController* panel = nullptr;
    for (const auto& kind : panelKinds)
        if (kind.id == moduleId)
            panel = kind.create (model, editor);

    if (panel == nullptr)
        return new ModuleFxNotAvailableViewController (model, editor,
                                                       model != nullptr ? juce::String (model->getName()) : juce::String());

    panel->setModuleId (moduleId);
    if (panel->isContainer() && listener != nullptr)
        for (int line = 0; line < 2; ++line)
            if (auto* view = panel->getFloor (line))
                if (auto* insert = view->getInsertComponent (0))
                    insert->addActionListener (listener);
    return panel;
}
