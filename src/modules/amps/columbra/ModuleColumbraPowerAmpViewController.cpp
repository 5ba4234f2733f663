/*
 * Builds the Columbra power amp's panel, binding each control to its parameter index. Volume and
 * Attenuation are knobs on the face, while Input Boost and Oversampling are reached through the
 * settings component, which the settings button is set up with. finishSetUp comes after all the
 * bindings.
 */
#include "modules/amps/columbra/ModuleColumbraPowerAmpViewController.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

namespace
{
using P = ColumbraParameters::Index;
// Has to match the strip given to both knobs below.
constexpr int knobFrames = 101;
} // namespace

ModuleColumbraPowerAmpViewController::ModuleColumbraPowerAmpViewController (ModuleColumbraPowerAmpModel* model,
                                                                            juce::Component* editor,
                                                                            const juce::String& name)
    : AmpPanel (model, editor, name,
                embedded (FxBackgroundBinImg::bg_poweramp_columbra_png, FxBackgroundBinImg::bg_poweramp_columbra_pngSize)),
      powerSwitch (model->getParameterName (P::onBypass)),
      volumeKnob (model->getParameterName (P::volume)),
      attenuationKnob (model->getParameterName (P::attenuation)),
      settingsButton (model->getParameterName (P::oversampling)),
      settings (editor, "settingComponent_")
{
    using namespace ButtonBinImg;
    setUpSwitch (powerSwitch, P::onBypass, embedded (button_on_blackred_2828_2_png, button_on_blackred_2828_2_pngSize),
                 { 167, 7, 28, 28 });
    const auto knobStrip = embedded (KnobBinImg::knob_blackharmonic_4048_101_png, KnobBinImg::knob_blackharmonic_4048_101_pngSize);
    // The knobs share strip, height and size; only the parameter and the x position differ.
    for (auto [knob, parameter, x] : { std::tuple { &volumeKnob, P::volume, 47 }, { &attenuationKnob, P::attenuation, 113 } })
    {
        knob->setImage (knobStrip, knobFrames, false);
        setUpKnob (*knob, parameter, { x, 58, 40, 48 });
    }
    setUpSettings (settingsButton, embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize), { 8, 8, 17, 17 },
                   settings, *settings.getSwitch (8));
    bindSettingsSteps (settings, 0, P::inputBoost);
    // Input Boost has four steps, 0 to 3, so the oversampling group begins at 4.
    bindSettingsSteps (settings, 4, P::oversampling);

    finishSetUp();
}
