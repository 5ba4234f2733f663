/*
 * Builds the panel shared by the three NNT amps, whose faces differ only in the background that
 * the look functions load. The constructor binds each control to a parameter index and places it.
 * The knobs sit in an array that follows the parameter order, and both the set-up loop and getKnob
 * find a knob by its distance from Gain.
 */
#include "modules/amps/nnt/ModuleAmpNNTViewControllers.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SwitchBinImg.h"

namespace
{
using P = NNTParameters::Index;
constexpr int knobFrames = 101;
// Must match the size of the channelButtons array, which the set-up loop indexes up to this count.
constexpr int channels = 3;
} // namespace

// The three channel buttons carry the same parameter name, since together they operate one
// parameter. The knobs must be listed in parameter order, because later code reaches them by index
// alone.
NNTPanel::NNTPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look)
    : AmpPanel (model, editor, name, look.background),
      powerSwitch (model->getParameterName (P::onBypass)),
      channelButtons { Tolvex2StateButton (model->getParameterName (P::channel)),
                       Tolvex2StateButton (model->getParameterName (P::channel)),
                       Tolvex2StateButton (model->getParameterName (P::channel)) },
      knobs { TolvexKnob10MI (model->getParameterName (P::gain)), TolvexKnob10MI (model->getParameterName (P::low)),
              TolvexKnob10MI (model->getParameterName (P::mid)), TolvexKnob10MI (model->getParameterName (P::high)),
              TolvexKnob10MI (model->getParameterName (P::presence)),
              TolvexKnob10MI (model->getParameterName (P::resonance)),
              TolvexKnob10MI (model->getParameterName (P::master)), TolvexKnob10MI (model->getParameterName (P::bias)),
              TolvexKnob10MI (model->getParameterName (P::sag)) },
      oversamplingButton (model->getParameterName (P::oversampling))
{
    using namespace ButtonBinImg;
    using namespace KnobBinImg;
    setUpSwitch (powerSwitch, P::onBypass,
                 embedded (SwitchBinImg::switch_common_led_4062_2_png, SwitchBinImg::switch_common_led_4062_2_pngSize),
                 { 16, 154, 40, 62 });
    // One strip serves the three buttons. Each is told its position k and stands 53 pixels after
    // the last, at x 79, 132 and 185.
    const auto channelStrip = embedded (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize);
    for (int k = 0; k < channels; ++k)
        setUpChannelButton (channelButtons[(size_t) k], P::channel, k, channels, channelStrip, { 79 + 53 * k, 210, 20, 20 });

    const auto large = embedded (knob_blackholtmere_4048_101_png, knob_blackholtmere_4048_101_pngSize);
    const auto small = embedded (knob_regularblack_2025_101_png, knob_regularblack_2025_101_pngSize);
    // Relies on Gain to Sag being consecutive indices. A parameter inserted between them needs a
    // knob at the same place in the array.
    for (int p = P::gain; p <= P::sag; ++p)
    {
        auto& knob = knobs[(size_t) (p - P::gain)];
        // Everything up to Master is large; Bias and Sag after it are small.
        const bool isLarge = p <= P::master;
        knob.setImage (isLarge ? large : small, knobFrames, false);
        // Large knobs stand edge to edge, 40 wide and 40 apart: Gain at x 65, Master, six further,
        // at 305. Bias and Sag share a column, 26 apart for a height of 25.
        setUpKnob (knob, p, isLarge ? juce::Rectangle<int> { 65 + 40 * (p - P::gain), 158, 40, 48 }
                                    : juce::Rectangle<int> { 357, p == P::bias ? 154 : 180, 20, 25 });
    }

    oversamplingButton.setImage (embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize));
    setUpOversamplingButton (oversamplingButton, P::oversampling, { 368, 213, 17, 17 });

    finishSetUp();
}

TolvexKnob10MI* NNTPanel::getKnob (int parameter)
{
    // The range check comes before the subtraction, so onBypass, channel or oversampling give null
    // rather than an index outside the array.
    return parameter >= P::gain && parameter <= P::sag ? &knobs[(size_t) (parameter - P::gain)] : nullptr;
}

NNTPanel::Look NNTPanel::nntALook()
{
    using namespace FxBackgroundBinImg;
    return { embedded (bg_amp_nnt_a_png, bg_amp_nnt_a_pngSize) };
}

NNTPanel::Look NNTPanel::nntBLook()
{
    using namespace FxBackgroundBinImg;
    return { embedded (bg_amp_nnt_b_png, bg_amp_nnt_b_pngSize) };
}

NNTPanel::Look NNTPanel::nntCLook()
{
    using namespace FxBackgroundBinImg;
    return { embedded (bg_amp_nnt_c_png, bg_amp_nnt_c_pngSize) };
}
