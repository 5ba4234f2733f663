/*
 * Builds the panel that the compressors share. Each look function supplies a background, a knob
 * strip and an option strip, and the constructor places the controls, binds them to parameters and
 * warns if the module's data was refused.
 */
#include "modules/fx/dynamics/CompressorPanel.h"

#include "modules/fx/dynamics/CompressorData.h"
#include "plugin/floor/ModuleModel.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

namespace
{
juce::Image compressorKnobs()
{
    return ModulePanel::embedded (KnobBinImg::knob_whitescallop_4048_101_png, KnobBinImg::knob_whitescallop_4048_101_pngSize);
}

// The Fet has the light option button, the others the dark one.
juce::Image darkOptions()
{
    return ModulePanel::embedded (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize);
}
} // namespace

CompressorPanel::Look CompressorPanel::fetLook()
{
    return { embedded (FxBackgroundBinImg::bg_fx_compressor_fet_png, FxBackgroundBinImg::bg_fx_compressor_fet_pngSize),
             compressorKnobs(), embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize) };
}

CompressorPanel::Look CompressorPanel::optoLook()
{
    return { embedded (FxBackgroundBinImg::bg_fx_compressor_opto_png, FxBackgroundBinImg::bg_fx_compressor_opto_pngSize),
             compressorKnobs(), darkOptions() };
}

CompressorPanel::Look CompressorPanel::vcaLook()
{
    return { embedded (FxBackgroundBinImg::bg_fx_compressor_vca_png, FxBackgroundBinImg::bg_fx_compressor_vca_pngSize),
             compressorKnobs(), darkOptions() };
}

CompressorPanel::CompressorPanel (ModuleModel* model, juce::Component* editor, const juce::String& name,
                                  const Look& look)
    : FxPanel (model, editor, name, look.background)
{
    setUpOnSwitch (onSwitch);
    // Parameters are found by the knobs' component names, not by index, because the compressors
    // order their parameters differently. A knob's name is therefore part of its binding and
    // cannot be changed as mere text.
    setUpKnobs ({
        { &releaseKnob, findParameter (releaseKnob.getName()), 53, 40, look.knobStrip, 101 },
        { &compressorKnob, findParameter (compressorKnob.getName()), 7, 40, look.knobStrip, 101 },
        { &levelKnob, findParameter (levelKnob.getName()), 30, 102, look.knobStrip, 101 },
    });
    setUpOptions (optionButton, look.optionStrip, { { "LR Envelope Link", findParameter ("LinkOn") } });
    // The cast goes sideways from the model to a separate interface. It gives null for a null
    // model or one without that interface, and then no warning is shown.
    if (const auto* data = dynamic_cast<const CompressorData*> (model); data != nullptr && ! data->isDataReady())
        warnOfMissingData();
    finishSetUp();
}
