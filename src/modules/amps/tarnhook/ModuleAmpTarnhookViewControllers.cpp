/*
 * Lays out the one panel the three Tarnhook amplifiers share and supplies the pictures that tell
 * them apart. The constructor names each control after its model parameter, then gives it a
 * picture, a parameter and bounds. A kind's look function provides the background and the channel
 * button strip, and everything else is common to the three.
 */
#include "modules/amps/tarnhook/ModuleAmpTarnhookViewControllers.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SwitchBinImg.h"

namespace
{
using P = TarnhookParameters::Index;
// Both knob pictures are set up with this frame count, so a replacement strip with another number
// of frames needs its own count.
constexpr int knobFrames = 101;
} // namespace

// The model is dereferenced for every control's name before the body runs, so it must not be null.
TarnhookPanel::TarnhookPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look)
    : AmpPanel (model, editor, name, look.background),
      powerLamp (model->getParameterName (P::onBypass)),
      brightSwitch (model->getParameterName (P::brightOn)),
      normalButton (model->getParameterName (P::channel)),
      vibratoButton (model->getParameterName (P::channel)),
      lowKnob (model->getParameterName (P::low)),
      midKnob (model->getParameterName (P::mid)),
      highKnob (model->getParameterName (P::high)),
      volumeKnob (model->getParameterName (P::volume)),
      biasKnob (model->getParameterName (P::bias)),
      sagKnob (model->getParameterName (P::sag)),
      oversamplingButton (model->getParameterName (P::oversampling))
{
    using namespace SwitchBinImg;
    setUpSwitch (powerLamp, P::onBypass, embedded (switch_on_retrolamp_7750_2_png, switch_on_retrolamp_7750_2_pngSize),
                 { 16, 52, 77, 50 });
    setUpSwitch (brightSwitch, P::brightOn, embedded (switch_common_4050_2_png, switch_common_4050_2_pngSize),
                 { 305, 52, 40, 50 });
    // Both buttons drive the one channel parameter: Normal is set up with index 0 and Vibrato with
    // index 1, out of 2.
    setUpChannelButton (normalButton, P::channel, 0, 2, look.channelStrip, { 178, 12, 20, 20 });
    setUpChannelButton (vibratoButton, P::channel, 1, 2, look.channelStrip, { 213, 12, 20, 20 });

    const auto ivory = embedded (KnobBinImg::knob_rough_ivory_4048_101_png, KnobBinImg::knob_rough_ivory_4048_101_pngSize);
    const auto small = embedded (KnobBinImg::knob_regularblack_2025_101_png, KnobBinImg::knob_regularblack_2025_101_pngSize);
    // Only the first entry spells out its types: the list's element type is deduced from it, and
    // the bare braces after it convert to that. The knobs go in by address, so the loop sets up
    // the members themselves.
    for (auto [knob, parameter, bounds] :
         { std::tuple { &lowKnob, P::low, juce::Rectangle<int> { 106, 44, 40, 48 } },
           { &midKnob, P::mid, { 155, 44, 40, 48 } }, { &highKnob, P::high, { 205, 44, 40, 48 } },
           { &volumeKnob, P::volume, { 254, 44, 40, 48 } }, { &biasKnob, P::bias, { 356, 39, 20, 25 } },
           { &sagKnob, P::sag, { 356, 65, 20, 25 } } })
    {
        // The width alone picks the picture: Low at 40 gets the ivory knob, Bias at 20 the small
        // black one. Resizing a large knob to any other width would switch it to the small
        // picture.
        knob->setImage (bounds.getWidth() == 40 ? ivory : small, knobFrames, false);
        setUpKnob (*knob, parameter, bounds);
    }
    oversamplingButton.setImage (embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize));
    setUpOversamplingButton (oversamplingButton, P::oversampling, { 334, 13, 17, 17 });

    finishSetUp();
}

// The pointer refers to a member, so it is valid only while the panel lives. A new knob needs a
// case here as well as a row in the constructor's list.
TolvexKnob10MI* TarnhookPanel::getKnob (int parameter)
{
    switch (parameter)
    {
        case P::low: return &lowKnob;
        case P::mid: return &midKnob;
        case P::high: return &highKnob;
        case P::volume: return &volumeKnob;
        case P::bias: return &biasKnob;
        case P::sag: return &sagKnob;
        // Parameters shown by a button or switch, such as channel or oversampling, end here and
        // give null, so callers must check.
        default: break;
    }
    return nullptr;
}

// B has white channel buttons; A and C black ones.
TarnhookPanel::Look TarnhookPanel::tarnhookALook()
{
    using namespace FxBackgroundBinImg;
    using namespace ButtonBinImg;
    // Background first, then strip: both are images, so swapping them would still compile.
    return { embedded (bg_amp_tarnhook_a_png, bg_amp_tarnhook_a_pngSize),
             embedded (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize) };
}

TarnhookPanel::Look TarnhookPanel::tarnhookBLook()
{
    using namespace FxBackgroundBinImg;
    using namespace ButtonBinImg;
    return { embedded (bg_amp_tarnhook_b_png, bg_amp_tarnhook_b_pngSize),
             embedded (button_round_whitered_2020_2_png, button_round_whitered_2020_2_pngSize) };
}

TarnhookPanel::Look TarnhookPanel::tarnhookCLook()
{
    using namespace FxBackgroundBinImg;
    using namespace ButtonBinImg;
    // Uses the same strip resource as A, so changing that picture alters both amplifiers.
    return { embedded (bg_amp_tarnhook_c_png, bg_amp_tarnhook_c_pngSize),
             embedded (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize) };
}
