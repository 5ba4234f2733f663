#include "modules/fx/delay/repetra/ModuleFxRepetraAnalogDelayViewController.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

namespace
{
using P = RepetraParameters::Index;
} // namespace

ModuleFxRepetraAnalogDelayViewController::ModuleFxRepetraAnalogDelayViewController (
    ModuleFxRepetraAnalogDelayModel* model, juce::Component* editor, const juce::String& name)
    : FxPanel (model, editor, name,
               embedded (FxBackgroundBinImg::bg_fx_delay_repetra_png, FxBackgroundBinImg::bg_fx_delay_repetra_pngSize)),
      powerButton (model->getParameterName (P::onBypass)),
      engineButtons { Tolvex2StateButton (model->getParameterName (P::delayType)),
                      Tolvex2StateButton (model->getParameterName (P::delayType)),
                      Tolvex2StateButton (model->getParameterName (P::delayType)) },
      delayKnob (model->getParameterName (P::delay)),
      delaySyncKnob (model->getParameterName (P::delaySync)),
      feedbackKnob (model->getParameterName (P::feedback)),
      levelKnob (model->getParameterName (P::level))
{
    using namespace KnobBinImg;
    using namespace ButtonBinImg;
    setUpOnSwitch (powerButton);
    const auto round = embedded (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize);
    for (int k = 0; k < RepetraParameters::engines; ++k)
        setUpRadioButton (engineButtons[(size_t) k], P::delayType, k, RepetraParameters::engines, round,
                          { 69 + 21 * k, 27, 20, 20 });

    const auto saffrane = embedded (knob_saffraneheptagon_4048_101_png, knob_saffraneheptagon_4048_101_pngSize);
    const auto notes = embedded (knob_saffraneheptagon_4048_17_png, knob_saffraneheptagon_4048_17_pngSize);
    const auto knurled = embedded (knob_blackknurled_4048_101_png, knob_blackknurled_4048_101_pngSize);
    // The synced knob above the one it replaces. Feedback stands at y 35 (not
    // 17), below the on switch: at 17 no box fits between the third engine
    // button and the switch.
    setUpKnobs ({
        { &delayKnob, P::delay, 28, 17, saffrane, 101 },
        { &feedbackKnob, P::feedback, 132, 35, saffrane, 101 },
        { &levelKnob, P::level, 80, 59, knurled, 101 },
        { &delaySyncKnob, P::delaySync, 28, 17, notes, 17 },
    });
    pairRates (delayKnob, delaySyncKnob, P::syncOn);
    setUpOptions (optionButton, embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize), { { "Sync", P::syncOn } });
    finishSetUp();
}
