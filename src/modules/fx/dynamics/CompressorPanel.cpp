#include "modules/fx/dynamics/CompressorPanel.h"

#include "modules/fx/dynamics/CompressorData.h"
#include "plugin/floor/ModuleModel.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

CompressorPanel::Look CompressorPanel::lookOf (int kindId)
{
    const auto knobs = embedded (KnobBinImg::knob_whitescallop_4048_101_png, KnobBinImg::knob_whitescallop_4048_101_pngSize);
    // The Fet has the light option button, the others the dark one.
    const auto darkOptions = embedded (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize);
    if (kindId == 802)
        return { embedded (FxBackgroundBinImg::bg_fx_compressor_opto_png, FxBackgroundBinImg::bg_fx_compressor_opto_pngSize),
                 knobs, darkOptions };
    if (kindId == 800)
        return { embedded (FxBackgroundBinImg::bg_fx_compressor_vca_png, FxBackgroundBinImg::bg_fx_compressor_vca_pngSize),
                 knobs, darkOptions };
    return { embedded (FxBackgroundBinImg::bg_fx_compressor_fet_png, FxBackgroundBinImg::bg_fx_compressor_fet_pngSize),
             knobs, embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize) };
}

CompressorPanel::CompressorPanel (ModuleModel* model, juce::Component* editor, const juce::String& name,
                                  const Look& look, int kindId)
    : FxPanel (model, editor, name, look.background)
{
    setUpOnSwitch (onSwitch);
    setUpKnobs ({
        { &releaseKnob, findParameter (releaseKnob.getName()), 53, 40, look.knobStrip, 101 },
        { &compressorKnob, findParameter (compressorKnob.getName()), 7, 40, look.knobStrip, 101 },
        { &levelKnob, findParameter (levelKnob.getName()), 30, 102, look.knobStrip, 101 },
    });
    setUpOptions (optionButton, look.optionStrip, { { "LR Envelope Link", findParameter ("LinkOn") } });
    if (const auto* data = dynamic_cast<const CompressorData*> (model); data != nullptr && ! data->isDataReady())
        warnOfMissingData();
    finishSetUp (kindId);
}
