/*
 * Builds the treble booster's panel over its background image. The constructor names each control
 * after its model parameter, then gives it an image, a parameter index and bounds, and calls
 * finishSetUp once all four are in place. The HPFreq readout uses the chain's own frequency
 * formula, so a change there reaches the text as well.
 */
#include "modules/pedals/booster/htreble/ModuleFxHoltmereTrebleBoosterViewController.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/widgets/WidgetText.h"

#include <tuple>

namespace
{
using P = HTrebleBoosterParameters::Index;
constexpr int knobFrames = 101;
} // namespace

juce::String hTrebleHighPassText (double v)
{
    // A value of 0.25 reads 200 + 600 x 0.25 = "350 Hz".
    return WidgetText::fixed ((double) HTrebleBoosterChain::highPassHz ((float) v), 0) + " Hz";
}

ModuleFxHoltmereTrebleBoosterViewController::ModuleFxHoltmereTrebleBoosterViewController (
    ModuleFxHoltmereTrebleBoosterModel* model, juce::Component* editor, const juce::String& name)
    : AmpPanel (model, editor, name,
                embedded (FxBackgroundBinImg::bg_fx_booster_htreble_png, FxBackgroundBinImg::bg_fx_booster_htreble_pngSize)),
      onSwitch (model->getParameterName (P::onBypass)),
      hpFreqKnob (model->getParameterName (P::hpFreq)),
      levelKnob (model->getParameterName (P::level)),
      oversamplingButton (model->getParameterName (P::oversampling))
{
    using namespace ButtonBinImg;
    setUpSwitch (onSwitch, P::onBypass, embedded (button_on_blackred_2828_2_png, button_on_blackred_2828_2_pngSize),
                 { 67, 7, 28, 28 });
    const auto knobStrip = embedded (KnobBinImg::knob_reddavies_4048_101_png, KnobBinImg::knob_reddavies_4048_101_pngSize);
    // The tuple type is spelled out so that pointers to two different knob classes convert to one
    // common pointer type.
    for (auto [knob, parameter, y] : { std::tuple<TolvexKnobMI*, P, int> { &hpFreqKnob, P::hpFreq, 28 }, { &levelKnob, P::level, 98 } })
    {
        knob->setImage (knobStrip, knobFrames, false);
        setUpKnob (*knob, parameter, { 17, y, 40, 48 });
    }
    oversamplingButton.setImage (embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize));
    setUpOversamplingButton (oversamplingButton, P::oversampling, { 8, 8, 17, 17 });

    finishSetUp();
}
