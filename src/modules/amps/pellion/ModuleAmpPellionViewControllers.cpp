/*
 * Lays out one panel for three amplifiers and takes what differs from a Look. The constructor ties
 * each control to a parameter name, then gives it an image, a parameter index and bounds. The
 * knobs stand in an array ordered like the parameters, so the set-up loops and the lookup both
 * reach a knob by subtracting the Gain index. The Look functions supply the images and the one
 * coordinate that varies.
 */
#include "modules/amps/pellion/ModuleAmpPellionViewControllers.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SwitchBinImg.h"

namespace
{
using P = PellionParameters::Index;
constexpr int knobFrames = 101;
// Must match the size of channelButtons, which the set-up loop indexes up to this count.
constexpr int channels = 2;
} // namespace

// The knobs must be listed in parameter order, Gain to Sag without gaps, since they are later
// found by offset. Both channel buttons take the same parameter name because they stand for two
// positions of one parameter.
PellionPanel::PellionPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look)
    : AmpPanel (model, editor, name, look.background),
      powerSwitch (model->getParameterName (P::onBypass)),
      channelButtons { Tolvex2StateButton (model->getParameterName (P::channel)),
                       Tolvex2StateButton (model->getParameterName (P::channel)) },
      knobs { TolvexKnob10MI (model->getParameterName (P::gain)), TolvexKnob10MI (model->getParameterName (P::low)),
              TolvexKnob10MI (model->getParameterName (P::mid)), TolvexKnob10MI (model->getParameterName (P::high)),
              TolvexKnob10MI (model->getParameterName (P::master)), TolvexKnob10MI (model->getParameterName (P::bias)),
              TolvexKnob10MI (model->getParameterName (P::sag)) },
      oversamplingButton (model->getParameterName (P::oversampling))
{
    setUpSwitch (powerSwitch, P::onBypass,
                 embedded (SwitchBinImg::switch_common_led_4062_2_png, SwitchBinImg::switch_common_led_4062_2_pngSize),
                 { 60, 156, 40, 62 });
    // Each step moves 33 pixels right: button 0 starts at x 135 and button 1 at 168, which leaves
    // 13 pixels between them.
    for (int k = 0; k < channels; ++k)
        setUpChannelButton (channelButtons[(size_t) k], P::channel, k, channels, look.channelStrip, { 135 + 33 * k, 125, 20, 20 });

    const auto large = embedded (KnobBinImg::knob_blackpellion_4048_101_png, KnobBinImg::knob_blackpellion_4048_101_pngSize);
    // One x for each parameter from Gain to Master, read by the same offset as the knob; a
    // parameter added to that range needs an entry here too.
    const int largeX[] { 100, 143, 186, 229, 271 };
    for (int p = P::gain; p <= P::master; ++p)
    {
        auto& knob = knobs[(size_t) (p - P::gain)];
        knob.setImage (large, knobFrames, false);
        setUpKnob (knob, p, { largeX[p - P::gain], 164, 40, 48 });
    }
    // Bias covers y 157 to 182 and Sag starts at 182, so the two stack in one column without
    // overlapping.
    for (int p : { P::bias, P::sag })
    {
        auto& knob = knobs[(size_t) (p - P::gain)];
        knob.setImage (look.smallKnobStrip, knobFrames, false);
        setUpKnob (knob, p, { 317, p == P::bias ? 157 : 182, 20, 25 });
    }

    oversamplingButton.setImage (embedded (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize));
    setUpOversamplingButton (oversamplingButton, P::oversampling, { look.oversamplingX, 206, 17, 17 });

    finishSetUp();
}

// Gain maps to slot 0 and Sag to slot 6. A parameter outside that range has no knob and gives
// null, so callers must check. The pointer refers into the panel and is valid only while the panel
// lives.
TolvexKnob10MI* PellionPanel::getKnob (int parameter)
{
    return parameter >= P::gain && parameter <= P::sag ? &knobs[(size_t) (parameter - P::gain)] : nullptr;
}

//==============================================================================

// B has the light channel buttons; C the light small knobs and its oversampling button further right.
PellionPanel::Look PellionPanel::pellionALook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    return { embedded (bg_amp_pellion_a_png, bg_amp_pellion_a_pngSize),
             embedded (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize),
             embedded (knob_regularblack_2025_101_png, knob_regularblack_2025_101_pngSize), 346 };
}

PellionPanel::Look PellionPanel::pellionBLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    return { embedded (bg_amp_pellion_b_png, bg_amp_pellion_b_pngSize),
             embedded (button_round_whitered_2020_2_png, button_round_whitered_2020_2_pngSize),
             embedded (knob_regularblack_2025_101_png, knob_regularblack_2025_101_pngSize), 346 };
}

PellionPanel::Look PellionPanel::pellionCLook()
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    return { embedded (bg_amp_pellion_c_png, bg_amp_pellion_c_pngSize),
             embedded (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize),
             embedded (knob_regularwhite_2025_101_png, knob_regularwhite_2025_101_pngSize), 359 };
}
