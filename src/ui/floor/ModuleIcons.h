#pragma once

#include "ui/floor/IconView.h"

#include <memory>
#include <vector>

// The module icons of the browser, one class per module kind. Each only sets
// its data (picture, name, description, id) from the table in ModuleIcons.cpp.
class ModuleIconView : public IconView
{
public:
    // Null when no icon has the id.
    static std::unique_ptr<IconView> create (int moduleId);
    // Every module id with an icon, in id order.
    static const std::vector<int>& allIds();

protected:
    ModuleIconView (const juce::String& name, int moduleId);
};

#define QORBIT_MODULE_ICON(Class, id)                                          \
    class Class : public ModuleIconView                                         \
    {                                                                          \
    public:                                                                    \
        explicit Class (const juce::String& name) : ModuleIconView (name, id) {} \
    };

QORBIT_MODULE_ICON (IconAmpBrisaneIView, 100)
QORBIT_MODULE_ICON (IconAmpBrisaneIIView, 101)
QORBIT_MODULE_ICON (IconAmpBrisaneIIIView, 102)
QORBIT_MODULE_ICON (IconAmpSaffraneAView, 103)
QORBIT_MODULE_ICON (IconAmpSaffraneBView, 104)
QORBIT_MODULE_ICON (IconAmpSaffraneCView, 105)
QORBIT_MODULE_ICON (IconAmpTessaryAView, 106)
QORBIT_MODULE_ICON (IconAmpTessaryBView, 107)
QORBIT_MODULE_ICON (IconAmpTessaryCView, 108)
QORBIT_MODULE_ICON (IconAmpTarnhookAView, 109)
QORBIT_MODULE_ICON (IconAmpTarnhookBView, 110)
QORBIT_MODULE_ICON (IconAmpTarnhookCView, 111)
QORBIT_MODULE_ICON (IconAmpPellionAView, 112)
QORBIT_MODULE_ICON (IconAmpPellionBView, 113)
QORBIT_MODULE_ICON (IconAmpPellionCView, 114)
QORBIT_MODULE_ICON (IconAmpHoltmereAView, 115)
QORBIT_MODULE_ICON (IconAmpHoltmereBView, 116)
QORBIT_MODULE_ICON (IconAmpHoltmereCView, 117)
QORBIT_MODULE_ICON (IconAmpGravornAView, 118)
QORBIT_MODULE_ICON (IconAmpGravornBView, 119)
QORBIT_MODULE_ICON (IconAmpGravornCView, 120)
QORBIT_MODULE_ICON (IconAmpNNTAView, 121)
QORBIT_MODULE_ICON (IconAmpNNTBView, 122)
QORBIT_MODULE_ICON (IconAmpNNTCView, 123)
QORBIT_MODULE_ICON (IconAmpVolmundAView, 124)
QORBIT_MODULE_ICON (IconAmpVolmundBView, 125)
QORBIT_MODULE_ICON (IconAmpVolmundCView, 126)
QORBIT_MODULE_ICON (IconAmpDraklowValveView, 127)
QORBIT_MODULE_ICON (IconAmpDraklowFetView, 128)
QORBIT_MODULE_ICON (IconAmpDraklowDriveView, 129)
QORBIT_MODULE_ICON (IconColumbraPowerAmpView, 130)
QORBIT_MODULE_ICON (IconAmpLiteView, 131)
QORBIT_MODULE_ICON (IconCabinetStandardView, 200)
QORBIT_MODULE_ICON (IconFxBluesOverdriveView, 300)
QORBIT_MODULE_ICON (IconFxBoutiqueOverdriveView, 301)
QORBIT_MODULE_ICON (IconFxMadOverdriveView, 302)
QORBIT_MODULE_ICON (IconFxModernOverdriveView, 303)
QORBIT_MODULE_ICON (IconFxProOverdriveView, 304)
QORBIT_MODULE_ICON (IconFxBluesDelvaneOverdriveView, 305)
QORBIT_MODULE_ICON (IconFxBluesYowlenOverdriveView, 306)
QORBIT_MODULE_ICON (IconFxClassicDistortionView, 400)
QORBIT_MODULE_ICON (IconFxHeavyDistortionView, 401)
QORBIT_MODULE_ICON (IconFxLeadDistortionView, 402)
QORBIT_MODULE_ICON (IconFxMetalDistortionView, 403)
QORBIT_MODULE_ICON (IconFxProDistortionView, 404)
QORBIT_MODULE_ICON (IconFxMagnarchDistortionView, 405)
QORBIT_MODULE_ICON (IconFxBassClobrixDistortionView, 406)
QORBIT_MODULE_ICON (IconFxBigFuzzView, 500)
QORBIT_MODULE_ICON (IconFxTransFuzzView, 501)
QORBIT_MODULE_ICON (IconFxVintageFuzzView, 502)
QORBIT_MODULE_ICON (IconFxSustainerFuzzView, 503)
QORBIT_MODULE_ICON (IconFxBlimpoFuzzView, 504)
QORBIT_MODULE_ICON (IconFxLunaCrumbFuzzView, 505)
QORBIT_MODULE_ICON (IconFxRovaneHBPreampView, 600)
QORBIT_MODULE_ICON (IconFxRovaneTDPreampView, 601)
QORBIT_MODULE_ICON (IconFxRovaneXTPreampView, 602)
QORBIT_MODULE_ICON (IconFxBassGnarvelPreampView, 603)
QORBIT_MODULE_ICON (IconFxBassThudrinPreampView, 604)
QORBIT_MODULE_ICON (IconFxHoltmereTrebleBoosterView, 700)
QORBIT_MODULE_ICON (IconFxVCACompressorView, 800)
QORBIT_MODULE_ICON (IconFxFetCompressorView, 801)
QORBIT_MODULE_ICON (IconFxOptoCompressorView, 802)
QORBIT_MODULE_ICON (IconFxSilencerGateView, 900)
QORBIT_MODULE_ICON (IconFxGuitarGraphicEqualizerView, 1000)
QORBIT_MODULE_ICON (IconFxBassGraphicEqualizerView, 1001)
QORBIT_MODULE_ICON (IconFxWideGraphicEqualizerView, 1002)
QORBIT_MODULE_ICON (IconFxDecaplexGraphicEqualizerView, 1003)
QORBIT_MODULE_ICON (IconFxCBWahFilterView, 1100)
QORBIT_MODULE_ICON (IconFxAXWahFilterView, 1101)
QORBIT_MODULE_ICON (IconFxVGWahFilterView, 1102)
QORBIT_MODULE_ICON (IconFxMuFilterView, 1103)
QORBIT_MODULE_ICON (IconFxHPLPFilterView, 1104)
QORBIT_MODULE_ICON (IconFxEnsembleChorusView, 1200)
QORBIT_MODULE_ICON (IconFxDimensionChorusView, 1201)
QORBIT_MODULE_ICON (IconFxChorvaneChorusView, 1202)
QORBIT_MODULE_ICON (IconFxRoyalFlangerView, 1300)
QORBIT_MODULE_ICON (IconFxJetFlangerView, 1301)
QORBIT_MODULE_ICON (IconFxElectroFlangerView, 1302)
QORBIT_MODULE_ICON (IconFxPhaseOnePhaserView, 1400)
QORBIT_MODULE_ICON (IconFxDualPhasePhaserView, 1401)
QORBIT_MODULE_ICON (IconFxMultiPhasePhaserView, 1402)
QORBIT_MODULE_ICON (IconFxSineTremoloView, 1500)
QORBIT_MODULE_ICON (IconFxSquareTremoloView, 1501)
QORBIT_MODULE_ICON (IconFxTriangleTremoloView, 1502)
QORBIT_MODULE_ICON (IconFxPanswirlOpticalVibeView, 1600)
QORBIT_MODULE_ICON (IconFxBelltwistRingModulatorView, 1601)
QORBIT_MODULE_ICON (IconFxWhirlaneRotaryView, 1602)
QORBIT_MODULE_ICON (IconFxWobbleskVibratoView, 1603)
QORBIT_MODULE_ICON (IconFxSweeporModulatedFilterView, 1604)
QORBIT_MODULE_ICON (IconFxPitchulaPitchShifterView, 1800)
QORBIT_MODULE_ICON (IconFxDigitalDelayView, 1900)
QORBIT_MODULE_ICON (IconFxAnalogDelayView, 1901)
QORBIT_MODULE_ICON (IconFxTapeDelayView, 1902)
QORBIT_MODULE_ICON (IconFxLoFiDelayView, 1903)
QORBIT_MODULE_ICON (IconFxReverseDelayView, 1904)
QORBIT_MODULE_ICON (IconFxRepetraAnalogDelayView, 1905)
QORBIT_MODULE_ICON (IconFxRoomReverbView, 2000)
QORBIT_MODULE_ICON (IconFxHallReverbView, 2001)
QORBIT_MODULE_ICON (IconFxPlateReverbView, 2002)
QORBIT_MODULE_ICON (IconFxSpringReverbView, 2003)
QORBIT_MODULE_ICON (IconFxShimmerReverbView, 2004)
QORBIT_MODULE_ICON (IconFxSaffraneSpringReverbView, 2005)
QORBIT_MODULE_ICON (IconFxVolumeView, 2100)
QORBIT_MODULE_ICON (IconFxStereoPannerView, 2101)
QORBIT_MODULE_ICON (IconFxKillSwitchView, 2102)
QORBIT_MODULE_ICON (IconFxBlankPanelView, 2103)
QORBIT_MODULE_ICON (IconFxZennetView, 2104)
QORBIT_MODULE_ICON (IconFxIRQuadView, 2105)
QORBIT_MODULE_ICON (IconFxRaduVuDAView, 2106)
QORBIT_MODULE_ICON (IconFxNAMLoaderView, 2107)
#undef QORBIT_MODULE_ICON

// The container icon drags "IconContainerView".
class IconContainerView : public ModuleIconView
{
public:
    explicit IconContainerView (const juce::String& name);
};

// Its horizontal label breaks inside the product word.
class IconFxChordivaHarmonizerView : public ModuleIconView
{
public:
    explicit IconFxChordivaHarmonizerView (const juce::String& name) : ModuleIconView (name, 1801) {}

protected:
    juce::String getHorizontalLabel() const override { return "Chor diva Harmonizer"; }
};

class IconFxTunavoxSmartHarmonyView : public ModuleIconView
{
public:
    explicit IconFxTunavoxSmartHarmonyView (const juce::String& name) : ModuleIconView (name, 1802) {}

protected:
    juce::String getHorizontalLabel() const override { return "Tunavox Smart Harmony"; }
};
