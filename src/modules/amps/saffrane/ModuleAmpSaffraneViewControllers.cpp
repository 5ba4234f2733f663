/*
 * Lays out the one panel the Saffrane amps share and supplies a background for each kind. The
 * constructor names every control after its model parameter, then gives it a picture, a parameter
 * and a place. The parameter positions 0 to 8 therefore tie the initialiser list, the constants
 * below and getKnob() together, and must change together.
 */
#include "modules/amps/saffrane/ModuleAmpSaffraneViewControllers.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SwitchBinImg.h"

namespace
{
constexpr int onParameter = 0, channelParameter = 1, oversamplingParameter = 8;
constexpr int knobFrames = 101;

// ImageCache hands out the already decoded picture while it is still cached, so several panels can
// share one.
juce::Image picture (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

SaffranePanel::SaffranePanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look)
    : AmpPanel (model, editor, name, look.background),
      onBypassButton (model->getParameterName (0)),
      cleanButton (model->getParameterName (1)),
      leadButton (model->getParameterName (1)),
      gainKnob (model->getParameterName (2)),
      lowKnob (model->getParameterName (3)),
      midKnob (model->getParameterName (4)),
      highKnob (model->getParameterName (5)),
      presenceKnob (model->getParameterName (6)),
      masterKnob (model->getParameterName (7)),
      oversamplingButton (model->getParameterName (8))
{
    using namespace ButtonBinImg;
    setUpSwitch (onBypassButton, onParameter,
                 picture (SwitchBinImg::switch_common_led_4062_2_png, SwitchBinImg::switch_common_led_4062_2_pngSize),
                 { 334, 33, 40, 62 });
    // One above the other, apart (the layout's places overlapped by 6 pixels),
    // 2 pixels further left than the layout's to leave their names room
    // before the Gain knob.
    const auto channelStrip = picture (button_round_whitered_2020_2_png, button_round_whitered_2020_2_pngSize);
    // Both buttons work on the one channel parameter, clean with 0 and lead with 1. The first ends
    // at 45 + 20 = 65, where the second begins, so they touch without overlapping.
    setUpChannelButton (cleanButton, channelParameter, 0, 2, channelStrip, { 28, 45, 20, 20 });
    setUpChannelButton (leadButton, channelParameter, 1, 2, channelStrip, { 28, 65, 20, 20 });

    const auto knobStrip = picture (KnobBinImg::knob_saffraneheptagon_4048_101_png,
                                    KnobBinImg::knob_saffraneheptagon_4048_101_pngSize);
    int x = 74;
    // Six knobs 44 pixels apart start at 74 and end at 294; the last is 40 wide and reaches 334,
    // the left edge of the on/bypass switch, so the row has no room for another.
    for (auto* knob : { &gainKnob, &lowKnob, &midKnob, &highKnob, &presenceKnob, &masterKnob })
    {
        knob->setImage (knobStrip, knobFrames, false);
        // The parameter is looked up by the name the knob was built with, so this loop's order
        // decides the places, not the parameters.
        setUpKnob (*knob, findParameter (knob->getName()), { x, 40, 40, 48 });
        x += 44;
    }

    oversamplingButton.setImage (picture (button_prefs_1751_3_png, button_prefs_1751_3_pngSize));
    setUpOversamplingButton (oversamplingButton, oversamplingParameter, { 366, 16, 17, 17 });

    finishSetUp();
}

TolvexKnob10MI* SaffranePanel::getKnob (int parameter)
{
    // The order here must follow parameters 2 to 7, since the index is parameter - 2: 7 gives
    // knobs[5], the Master knob. The range test comes first, so other numbers yield null without
    // touching the array.
    TolvexKnob10MI* const knobs[] { &gainKnob, &lowKnob, &midKnob, &highKnob, &presenceKnob, &masterKnob };
    return parameter >= 2 && parameter <= 7 ? knobs[parameter - 2] : nullptr;
}

// The look functions serve as template arguments of the panel aliases, so each background is
// fetched when its function is called.
SaffranePanel::Look SaffranePanel::saffraneALook()
{
    using namespace FxBackgroundBinImg;
    return { picture (bg_amp_saffrane_a_png, bg_amp_saffrane_a_pngSize) };
}

SaffranePanel::Look SaffranePanel::saffraneBLook()
{
    using namespace FxBackgroundBinImg;
    return { picture (bg_amp_saffrane_b_png, bg_amp_saffrane_b_pngSize) };
}

SaffranePanel::Look SaffranePanel::saffraneCLook()
{
    using namespace FxBackgroundBinImg;
    return { picture (bg_amp_saffrane_c_png, bg_amp_saffrane_c_pngSize) };
}
