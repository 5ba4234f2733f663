/*
 * Lays out and wires the one panel that serves the three Holtmere amps, and loads the pictures
 * that tell their faces apart. A static look function fetches a background and two knob strips,
 * and the constructor hands the background to AmpPanel and the strips to the knobs. Controls are
 * bound to parameters by index, so the same layout works on any of the three models. getSlider
 * goes the other way, from a parameter index to its knob.
 */
#include "modules/amps/holtmere/ModuleAmpHoltmereViewControllers.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SwitchBinImg.h"

namespace
{
using P = HoltmereParameters::Index;
// Frame count given for both the large and the small strips, so a replacement strip must also hold
// 101 frames.
constexpr int knobFrames = 101;

// Goes through JUCE's image cache, so panels opened side by side share one decoded picture instead
// of decoding it again.
juce::Image picture (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

HoltmerePanel::HoltmerePanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look)
    : AmpPanel (model, editor, name, look.background),
      powerLamp (model->getParameterName (P::onBypass)),
      normalVolumeKnob (model->getParameterName (P::normalVolume)),
      boostVolumeKnob (model->getParameterName (P::boostVolume)),
      boostLowKnob (model->getParameterName (P::boostLow)),
      boostHighKnob (model->getParameterName (P::boostHigh)),
      toneCutKnob (model->getParameterName (P::toneCut)),
      biasKnob (model->getParameterName (P::bias)),
      sagKnob (model->getParameterName (P::sag)),
      masterKnob (model->getParameterName (P::master)),
      oversamplingButton (model->getParameterName (P::oversampling))
{
    // The lamp's picture is not part of Look: it is the same on the three faces.
    setUpSwitch (powerLamp, P::onBypass,
                 picture (SwitchBinImg::switch_common_led_4062_2_png, SwitchBinImg::switch_common_led_4062_2_pngSize),
                 { 33, 35, 40, 62 });
    // In the members' order: the first five large knobs, Bias, Sag, Master.
    for (auto [knob, parameter, bounds] :
         { std::tuple { &normalVolumeKnob, P::normalVolume, juce::Rectangle<int> { 78, 37, 40, 48 } },
           { &boostVolumeKnob, P::boostVolume, { 123, 37, 40, 48 } }, { &boostLowKnob, P::boostLow, { 164, 37, 40, 48 } },
           { &boostHighKnob, P::boostHigh, { 205, 37, 40, 48 } }, { &toneCutKnob, P::toneCut, { 255, 37, 40, 48 } },
           { &biasKnob, P::bias, { 343, 32, 20, 25 } }, { &sagKnob, P::sag, { 343, 58, 20, 25 } },
           { &masterKnob, P::master, { 297, 37, 40, 48 } } })
    {
        // The width alone picks the strip: 40 gives the large picture, while Bias and Sag at 20
        // get the small one. Resizing a large knob in the table would therefore also switch its
        // picture.
        knob->setImage (bounds.getWidth() == 40 ? look.largeKnob : look.smallKnob, knobFrames, false);
        setUpKnob (*knob, parameter, bounds);
    }
    oversamplingButton.setImage (picture (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize));
    setUpOversamplingButton (oversamplingButton, P::oversampling, { 377, 13, 17, 17 });

    // Comes last, once the controls above have their pictures, parameters and places.
    finishSetUp();
}

// The pointer refers to a member, so it is valid only as long as the panel. A new knob needs a
// case here as well as a row in the constructor's table.
ReportingSlider* HoltmerePanel::getSlider (int parameter)
{
    switch (parameter)
    {
        case P::normalVolume: return &normalVolumeKnob;
        case P::boostVolume: return &boostVolumeKnob;
        case P::boostLow: return &boostLowKnob;
        case P::boostHigh: return &boostHighKnob;
        case P::toneCut: return &toneCutKnob;
        case P::master: return &masterKnob;
        case P::bias: return &biasKnob;
        case P::sag: return &sagKnob;
        // Parameters without a knob, such as onBypass and oversampling, end up here, as does an
        // index out of range.
        default: break;
    }
    return nullptr;
}

//==============================================================================

HoltmerePanel::Look HoltmerePanel::holtmereALook()
{
    using namespace KnobBinImg;
    // The order is background, large knob, small knob. All three are plain images, so a swapped
    // pair would still compile.
    return { picture (FxBackgroundBinImg::bg_amp_holtmere_a_png, FxBackgroundBinImg::bg_amp_holtmere_a_pngSize),
             picture (knob_blackholtmere_4048_101_png, knob_blackholtmere_4048_101_pngSize),
             picture (knob_regularblack_2025_101_png, knob_regularblack_2025_101_pngSize) };
}

HoltmerePanel::Look HoltmerePanel::holtmereBLook()
{
    using namespace KnobBinImg;
    return { picture (FxBackgroundBinImg::bg_amp_holtmere_b_png, FxBackgroundBinImg::bg_amp_holtmere_b_pngSize),
             picture (knob_whiteholtmere_4048_101_png, knob_whiteholtmere_4048_101_pngSize),
             picture (knob_regularwhite_2025_101_png, knob_regularwhite_2025_101_pngSize) };
}

// Uses the same black knob strips as A, which leaves the background as the only difference between
// those two faces.
HoltmerePanel::Look HoltmerePanel::holtmereCLook()
{
    using namespace KnobBinImg;
    return { picture (FxBackgroundBinImg::bg_amp_holtmere_c_png, FxBackgroundBinImg::bg_amp_holtmere_c_pngSize),
             picture (knob_blackholtmere_4048_101_png, knob_blackholtmere_4048_101_pngSize),
             picture (knob_regularblack_2025_101_png, knob_regularblack_2025_101_pngSize) };
}
