/*
 * Lays out the controls of an amplifier panel and picks the pictures for its three faces. The
 * constructor names each control after a model parameter, then gives it an image, a position and a
 * parameter index. Knob indices are looked up by that name, while the buttons use fixed indices.
 * The look functions differ only in the background and in a light or dark set of strips, so
 * positions are shared by all three.
 */
#include "modules/amps/tessary/ModuleAmpTessaryViewControllers.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

namespace
{
// These must agree with the order of the model's parameter table, as must the literal indices in
// the constructor's initialiser list.
constexpr int onParameter = 0, channelParameter = 1, oversamplingParameter = 10;
constexpr int knobFrames = 101;

// The image cache lets panels that use the same data share one decoded image instead of decoding
// it for each panel.
juce::Image picture (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

// Both channel buttons take the name of parameter 1 because they are two views of one value.
TessaryPanel::TessaryPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look)
    : AmpPanel (model, editor, name, look.background),
      powerLamp (model->getParameterName (0)),
      cleanButton (model->getParameterName (1)),
      driveButton (model->getParameterName (1)),
      gainKnob (model->getParameterName (2)),
      lowKnob (model->getParameterName (3)),
      midKnob (model->getParameterName (4)),
      highKnob (model->getParameterName (5)),
      presenceKnob (model->getParameterName (6)),
      biasKnob (model->getParameterName (7)),
      sagKnob (model->getParameterName (8)),
      masterKnob (model->getParameterName (9)),
      oversamplingButton (model->getParameterName (10))
{
    setUpSwitch (powerLamp, onParameter,
                 picture (ButtonBinImg::button_on_amp_led_2836_2_png, ButtonBinImg::button_on_amp_led_2836_2_pngSize),
                 { 41, 178, 24, 36 });
    const auto& channelStrip = look.channelStrip;
    // The two buttons stand for channels 0 and 1 of 2 on the same parameter.
    setUpChannelButton (cleanButton, channelParameter, 0, 2, channelStrip, { 79, 130, 20, 20 });
    setUpChannelButton (driveButton, channelParameter, 1, 2, channelStrip, { 111, 130, 20, 20 });

    const auto& large = look.largeKnobStrip;
    // Knobs sit 42 apart up to presence, which ends at x = 279. The master starts at 320, leaving
    // room between them for the small knobs.
    const std::pair<TolvexKnob10MI*, int> largeKnobs[] {
        { &gainKnob, 71 }, { &lowKnob, 113 }, { &midKnob, 155 }, { &highKnob, 197 }, { &presenceKnob, 239 }, { &masterKnob, 320 }
    };
    for (auto [knob, x] : largeKnobs)
    {
        knob->setImage (large, knobFrames, false);
        // The index comes from the knob's name, so the name given in the initialiser list decides
        // which parameter it drives.
        setUpKnob (*knob, findParameter (knob->getName()), { x, 176, 40, 48 });
    }
    const auto small = picture (KnobBinImg::knob_regularblack_2025_101_png, KnobBinImg::knob_regularblack_2025_101_pngSize);
    // Stacked in one column: bias covers y 169 to 194 and sag starts at 195, so moving or
    // enlarging either makes them overlap.
    for (auto [knob, y] : { std::pair { &biasKnob, 169 }, std::pair { &sagKnob, 195 } })
    {
        knob->setImage (small, knobFrames, false);
        setUpKnob (*knob, findParameter (knob->getName()), { 287, y, 20, 25 });
    }

    oversamplingButton.setImage (look.oversamplingStrip);
    setUpOversamplingButton (oversamplingButton, oversamplingParameter, { 344, 130, 17, 17 });

    finishSetUp();
}

TolvexKnob10MI* TessaryPanel::getKnob (int parameter)
{
    // Parameter order, not panel order: bias and sag come before the master, which is parameter 9.
    TolvexKnob10MI* const knobs[] { &gainKnob, &lowKnob, &midKnob, &highKnob, &presenceKnob, &biasKnob, &sagKnob, &masterKnob };
    // Parameter 2 maps to knobs[0] and 9 to knobs[7]. The power, channel and oversampling
    // parameters belong to buttons and give null, so callers must check.
    return parameter >= 2 && parameter <= 9 ? knobs[parameter - 2] : nullptr;
}

//==============================================================================
namespace
{
// A and B share the dark buttons and gold knobs; C has light buttons and silver knobs.
TessaryPanel::Look faceOf (const void* background, int backgroundSize, bool light)
{
    using namespace ButtonBinImg;
    using namespace KnobBinImg;
    // The flag swaps all three strips together; the background comes from the caller.
    if (light)
        return { picture (background, backgroundSize),
                 picture (button_round_whitered_2020_2_png, button_round_whitered_2020_2_pngSize),
                 picture (knob_silver_4048_101_png, knob_silver_4048_101_pngSize),
                 picture (button_prefs_1751_3_png, button_prefs_1751_3_pngSize) };
    return { picture (background, backgroundSize), picture (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize),
             picture (knob_gold_4048_101_png, knob_gold_4048_101_pngSize),
             picture (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize) };
}
} // namespace

TessaryPanel::Look TessaryPanel::tessaryALook()
{
    using namespace FxBackgroundBinImg;
    return faceOf (bg_amp_tessary_a_png, bg_amp_tessary_a_pngSize, false);
}

TessaryPanel::Look TessaryPanel::tessaryBLook()
{
    using namespace FxBackgroundBinImg;
    return faceOf (bg_amp_tessary_b_png, bg_amp_tessary_b_pngSize, false);
}

TessaryPanel::Look TessaryPanel::tessaryCLook()
{
    using namespace FxBackgroundBinImg;
    return faceOf (bg_amp_tessary_c_png, bg_amp_tessary_c_pngSize, true);
}
