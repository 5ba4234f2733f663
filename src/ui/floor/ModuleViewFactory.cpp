#include "ui/floor/ModuleViewFactory.h"

#include "modules/StandInModules.h"
#include "modules/amps/columbra/ModuleColumbraPowerAmpViewController.h"
#include "modules/amps/draklow/ModuleAmpDraklowViewControllers.h"
#include "modules/amps/holtmere/ModuleAmpHoltmereModels.h"
#include "modules/amps/nnt/ModuleAmpNNTViewControllers.h"
#include "modules/amps/pellion/ModuleAmpPellionViewControllers.h"
#include "modules/amps/saffrane/ModuleAmpSaffraneViewControllers.h"
#include "modules/amps/tarnhook/ModuleAmpTarnhookViewControllers.h"
#include "modules/amps/brisane/ModuleAmpBrisaneViewControllers.h"
#include "modules/amps/holtmere/ModuleAmpHoltmereViewControllers.h"
#include "modules/amps/gravorn/ModuleAmpGravornViewControllers.h"
#include "modules/amps/lite/ModuleAmpLiteViewController.h"
#include "modules/amps/tessary/ModuleAmpTessaryViewControllers.h"
#include "modules/amps/volmund/ModuleAmpVolmundViewControllers.h"
#include "modules/cabinet/ModuleCabinetStandardViewController.h"
#include "modules/cabinet/ModuleFxIRQuadViewController.h"
#include "modules/cabinet/ModuleFxNAMLoaderViewController.h"
#include "modules/cabinet/ModuleFxRaduVuDAViewController.h"
#include "modules/fx/chorus_flanger_phaser/ensemble/ModuleFxEnsembleChorusViewController.h"
#include "modules/fx/delay/ModuleFxAnalogDelayViewController.h"
#include "modules/fx/dynamics/ModuleFxCompressorViewControllers.h"
#include "modules/fx/modulation/tremolo/ModuleFxTremoloViewControllers.h"
#include "modules/fx/reverb/hall/ModuleFxHallReverbViewController.h"
#include "modules/pedals/distortion/ModuleFxClassicDistortionViewController.h"
#include "modules/pedals/overdrive/ModuleFxProOverdriveViewController.h"
#include "modules/fx/utility/ModuleFxUtilityViewControllers.h"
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

template <typename Panel, typename Model>
ModuleViewController* make (ModuleModel* model, juce::Component* editor)
{
    auto* typed = dynamic_cast<Model*> (model);
    if (typed == nullptr)
        return nullptr;
    return new Panel (typed, editor, juce::String (model->getName()));
}

// A kind whose own panel is not built yet shows the generic one; each
// module's work replaces its row by its panel.
template <typename Model>
constexpr auto generic = &make<GenericModuleViewController, Model>;

const std::array panelKinds {
    PanelKind { 100, &make<ModuleAmpBrisaneIViewController, ModuleAmpBrisaneIModel> },
    PanelKind { 101, &make<ModuleAmpBrisaneIIViewController, ModuleAmpBrisaneIIModel> },
    PanelKind { 102, &make<ModuleAmpBrisaneIIIViewController, ModuleAmpBrisaneIIIModel> },
    PanelKind { 103, &make<ModuleAmpSaffraneAViewController, ModuleAmpSaffraneAModel> },
    PanelKind { 104, &make<ModuleAmpSaffraneBViewController, ModuleAmpSaffraneBModel> },
    PanelKind { 105, &make<ModuleAmpSaffraneCViewController, ModuleAmpSaffraneCModel> },
    PanelKind { 106, &make<ModuleAmpTessaryAViewController, ModuleAmpTessaryAModel> },
    PanelKind { 107, &make<ModuleAmpTessaryBViewController, ModuleAmpTessaryBModel> },
    PanelKind { 108, &make<ModuleAmpTessaryCViewController, ModuleAmpTessaryCModel> },
    PanelKind { 109, &make<ModuleAmpTarnhookAViewController, ModuleAmpTarnhookAModel> },
    PanelKind { 110, &make<ModuleAmpTarnhookBViewController, ModuleAmpTarnhookBModel> },
    PanelKind { 111, &make<ModuleAmpTarnhookCViewController, ModuleAmpTarnhookCModel> },
    PanelKind { 112, &make<ModuleAmpPellionAViewController, ModuleAmpPellionAModel> },
    PanelKind { 113, &make<ModuleAmpPellionBViewController, ModuleAmpPellionBModel> },
    PanelKind { 114, &make<ModuleAmpPellionCViewController, ModuleAmpPellionCModel> },
    PanelKind { 115, &make<ModuleAmpHoltmereAViewController, ModuleAmpHoltmereAModel> },
    PanelKind { 116, &make<ModuleAmpHoltmereBViewController, ModuleAmpHoltmereBModel> },
    PanelKind { 117, &make<ModuleAmpHoltmereCViewController, ModuleAmpHoltmereCModel> },
    PanelKind { 118, &make<ModuleAmpGravornAViewController, ModuleAmpGravornAModel> },
    PanelKind { 119, &make<ModuleAmpGravornBViewController, ModuleAmpGravornBModel> },
    PanelKind { 120, &make<ModuleAmpGravornCViewController, ModuleAmpGravornCModel> },
    PanelKind { 121, &make<ModuleAmpNNTAViewController, ModuleAmpNNTAModel> },
    PanelKind { 122, generic<ModuleAmpNNTBModel> },
    PanelKind { 123, generic<ModuleAmpNNTCModel> },
    PanelKind { 124, &make<ModuleAmpVolmundAViewController, ModuleAmpVolmundAModel> },
    PanelKind { 125, &make<ModuleAmpVolmundBViewController, ModuleAmpVolmundBModel> },
    PanelKind { 126, &make<ModuleAmpVolmundCViewController, ModuleAmpVolmundCModel> },
    PanelKind { 127, &make<ModuleAmpDraklowValveViewController, ModuleAmpDraklowValveModel> },
    PanelKind { 128, &make<ModuleAmpDraklowFetViewController, ModuleAmpDraklowFetModel> },
    PanelKind { 129, &make<ModuleAmpDraklowDriveViewController, ModuleAmpDraklowDriveModel> },
    PanelKind { 130, &make<ModuleColumbraPowerAmpViewController, ModuleColumbraPowerAmpModel> },
    PanelKind { 131, &make<ModuleAmpLiteViewController, ModuleAmpLiteModel> },
    PanelKind { 200, &make<ModuleCabinetStandardViewController, ModuleCabinetStandardModel> },
    PanelKind { 300, generic<ModuleFxBluesOverdriveModel> },
    PanelKind { 301, generic<ModuleFxBoutiqueOverdriveModel> },
    PanelKind { 302, generic<ModuleFxMadOverdriveModel> },
    PanelKind { 303, generic<ModuleFxModernOverdriveModel> },
    PanelKind { 304, &make<ModuleFxProOverdriveViewController, ModuleFxProOverdriveModel> },
    PanelKind { 305, generic<ModuleFxBluesDelvaneOverdriveModel> },
    PanelKind { 306, generic<ModuleFxBluesYowlenOverdriveModel> },
    PanelKind { 400, &make<ModuleFxClassicDistortionViewController, ModuleFxClassicDistortionModel> },
    PanelKind { 401, generic<ModuleFxHeavyDistortionModel> },
    PanelKind { 402, generic<ModuleFxLeadDistortionModel> },
    PanelKind { 403, generic<ModuleFxMetalDistortionModel> },
    PanelKind { 404, generic<ModuleFxProDistortionModel> },
    PanelKind { 405, generic<ModuleFxMagnarchDistortionModel> },
    PanelKind { 406, generic<ModuleFxBassClobrixDistortionModel> },
    PanelKind { 500, generic<ModuleFxBigFuzzModel> },
    PanelKind { 501, generic<ModuleFxTransFuzzModel> },
    PanelKind { 502, generic<ModuleFxVintageFuzzModel> },
    PanelKind { 503, generic<ModuleFxSustainerFuzzModel> },
    PanelKind { 504, generic<ModuleFxBlimpoFuzzModel> },
    PanelKind { 505, generic<ModuleFxLunaCrumbFuzzModel> },
    PanelKind { 600, generic<ModuleFxRovaneHBPreampModel> },
    PanelKind { 601, generic<ModuleFxRovaneTDPreampModel> },
    PanelKind { 602, generic<ModuleFxRovaneXTPreampModel> },
    PanelKind { 603, generic<ModuleFxBassGnarvelPreampModel> },
    PanelKind { 604, generic<ModuleFxBassThudrinPreampModel> },
    PanelKind { 700, generic<ModuleFxHoltmereTrebleBoosterModel> },
    PanelKind { 800, generic<ModuleFxVCACompressorModel> },
    PanelKind { 801, &make<ModuleFxFetCompressorViewController, ModuleFxFetCompressorModel> },
    PanelKind { 802, generic<ModuleFxOptoCompressorModel> },
    PanelKind { 900, generic<ModuleFxSilencerGateModel> },
    PanelKind { 1000, generic<ModuleFxGuitarGraphicEqualizerModel> },
    PanelKind { 1001, generic<ModuleFxBassGraphicEqualizerModel> },
    PanelKind { 1002, generic<ModuleFxWideGraphicEqualizerModel> },
    PanelKind { 1003, generic<ModuleFxDecaplexGraphicEqualizerModel> },
    PanelKind { 1100, generic<ModuleFxCBWahFilterModel> },
    PanelKind { 1101, generic<ModuleFxAXWahFilterModel> },
    PanelKind { 1102, generic<ModuleFxVGWahFilterModel> },
    PanelKind { 1103, generic<ModuleFxMuFilterModel> },
    PanelKind { 1104, generic<ModuleFxHPLPFilterModel> },
    PanelKind { 1200, &make<ModuleFxEnsembleChorusViewController, ModuleFxEnsembleChorusModel> },
    PanelKind { 1201, generic<ModuleFxDimensionChorusModel> },
    PanelKind { 1202, generic<ModuleFxChorvaneChorusModel> },
    PanelKind { 1300, generic<ModuleFxRoyalFlangerModel> },
    PanelKind { 1301, generic<ModuleFxJetFlangerModel> },
    PanelKind { 1302, generic<ModuleFxElectroFlangerModel> },
    PanelKind { 1400, generic<ModuleFxPhaseOnePhaserModel> },
    PanelKind { 1401, generic<ModuleFxDualPhasePhaserModel> },
    PanelKind { 1402, generic<ModuleFxMultiPhasePhaserModel> },
    PanelKind { 1500, &make<ModuleFxSineTremoloViewController, ModuleFxSineTremoloModel> },
    PanelKind { 1501, &make<ModuleFxSquareTremoloViewController, ModuleFxSquareTremoloModel> },
    PanelKind { 1502, &make<ModuleFxTriangleTremoloViewController, ModuleFxTriangleTremoloModel> },
    PanelKind { 1600, generic<ModuleFxPanswirlOpticalVibeModel> },
    PanelKind { 1601, generic<ModuleFxBelltwistRingModulatorModel> },
    PanelKind { 1602, generic<ModuleFxWhirlaneRotaryModel> },
    PanelKind { 1603, generic<ModuleFxWobbleskVibratoModel> },
    PanelKind { 1604, generic<ModuleFxSweeporModulatedFilterModel> },
    PanelKind { 1800, generic<ModuleFxPitchulaPitchShifterModel> },
    PanelKind { 1801, generic<ModuleFxChordivaHarmonizerModel> },
    PanelKind { 1802, generic<ModuleFxTunavoxSmartHarmonyModel> },
    PanelKind { 1900, generic<ModuleFxDigitalDelayModel> },
    PanelKind { 1901, &make<ModuleFxAnalogDelayViewController, ModuleFxAnalogDelayModel> },
    PanelKind { 1902, generic<ModuleFxTapeDelayModel> },
    PanelKind { 1903, generic<ModuleFxLoFiDelayModel> },
    PanelKind { 1904, generic<ModuleFxReverseDelayModel> },
    PanelKind { 1905, generic<ModuleFxRepetraAnalogDelayModel> },
    PanelKind { 2000, generic<ModuleFxRoomReverbModel> },
    PanelKind { 2001, &make<ModuleFxHallReverbViewController, ModuleFxHallReverbModel> },
    PanelKind { 2002, generic<ModuleFxPlateReverbModel> },
    PanelKind { 2003, generic<ModuleFxSpringReverbModel> },
    PanelKind { 2004, generic<ModuleFxShimmerReverbModel> },
    PanelKind { 2005, generic<ModuleFxSaffraneSpringReverbModel> },
    PanelKind { 2100, generic<ModuleFxVolumeModel> },
    PanelKind { 2101, generic<ModuleFxStereoPannerModel> },
    PanelKind { 2102, &make<ModuleFxKillSwitchViewController, ModuleFxKillSwitchModel> },
    PanelKind { 2103, &make<ModuleFxBlankPanelViewController, ModuleFxBlankPanelModel> },
    PanelKind { 2104, generic<ModuleFxZennetModel> },
    PanelKind { 2105, &make<ModuleFxIRQuadViewController, ModuleFxIRQuadModel> },
    PanelKind { 2106, &make<ModuleFxRaduVuDAViewController, ModuleFxRaduVuDAModel> },
    PanelKind { 2107, &make<ModuleFxNAMLoaderViewController, ModuleFxNAMLoaderModel> },
    PanelKind { ModuleIds::container, make<ModuleContainerViewController, ModuleContainerModel> },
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

    if (panel->isContainer() && listener != nullptr)
        for (int line = 0; line < 2; ++line)
            if (auto* view = panel->getFloor (line))
                if (auto* insert = view->getInsertComponent (0))
                    insert->addActionListener (listener);
    return panel;
}
