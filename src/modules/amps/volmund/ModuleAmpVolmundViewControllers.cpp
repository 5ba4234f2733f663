/*
 * Builds the amplifier panel and finds its sliders by parameter index. The constructor first
 * creates each control with the name its parameter has in the model, then gives it a picture, a
 * parameter index and a place on the panel, and calls finishSetUp() last. getSlider() goes the
 * other way, from an index to the control. Both depend on the order of VolmundParameters::Index,
 * where the five equalizer levels stand next to each other. The three look functions supply the
 * one thing that differs between the amplifiers, the background.
 */
#include "modules/amps/volmund/ModuleAmpVolmundViewControllers.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SliderBinImg.h"
#include "ui/resources/SwitchBinImg.h"

namespace
{
using P = VolmundParameters::Index;
constexpr int knobFrames = 101;
constexpr int voicings = 3;

// JUCE's image cache hands back a shared image for data it has already decoded, so several panels
// or controls asking for the same picture do not each decode it while it stays cached.
juce::Image picture (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

// The model is dereferenced in the initialisers, so it must not be null. The three channel buttons
// carry the same parameter name because together they set one parameter; only the position passed
// to setUpChannelButton() tells them apart.
VolmundPanel::VolmundPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look)
    : AmpPanel (model, editor, name, look.background),
      powerLamp (model->getParameterName (P::onBypass)),
      modeSwitch (model->getParameterName (P::modeOn)),
      channelButtons { Tolvex2StateButton (model->getParameterName (P::channel)),
                       Tolvex2StateButton (model->getParameterName (P::channel)),
                       Tolvex2StateButton (model->getParameterName (P::channel)) },
      gainKnob (model->getParameterName (P::gain)),
      lowKnob (model->getParameterName (P::low)),
      midKnob (model->getParameterName (P::mid)),
      highKnob (model->getParameterName (P::high)),
      presenceKnob (model->getParameterName (P::presence)),
      biasKnob (model->getParameterName (P::bias)),
      sagKnob (model->getParameterName (P::sag)),
      masterKnob (model->getParameterName (P::master)),
      eqSwitch (model->getParameterName (P::eqOn)),
      eqSliders { TolvexVerticalSlider10MI (model->getParameterName (P::eq80)),
                  TolvexVerticalSlider10MI (model->getParameterName (P::eq240)),
                  TolvexVerticalSlider10MI (model->getParameterName (P::eq750)),
                  TolvexVerticalSlider10MI (model->getParameterName (P::eq2200)),
                  TolvexVerticalSlider10MI (model->getParameterName (P::eq6600)) },
      oversamplingButton (model->getParameterName (P::oversampling))
{
    const auto switchStrip = picture (SwitchBinImg::switch_common_led_4062_2_png, SwitchBinImg::switch_common_led_4062_2_pngSize);
    setUpSwitch (powerLamp, P::onBypass, switchStrip, { 14, 45, 40, 58 });
    setUpSwitch (modeSwitch, P::modeOn, switchStrip, { 56, 45, 40, 58 });

    const auto channelStrip = picture (ButtonBinImg::button_round_blackred_2020_2_png, ButtonBinImg::button_round_blackred_2020_2_pngSize);
    // The buttons stand 50 pixels apart, at x = 94, 144 and 194.
    for (int k = 0; k < voicings; ++k)
        setUpChannelButton (channelButtons[(size_t) k], P::channel, k, voicings, channelStrip, { 94 + 50 * k, 11, 20, 20 });

    const auto large = picture (KnobBinImg::knob_blackscallop_4048_101_png, KnobBinImg::knob_blackscallop_4048_101_pngSize);
    // The tuples hold pointers because an initializer list copies its elements; the copies still
    // reach the member knobs. The x values step by 42, which leaves 2 pixels between knobs 40
    // wide.
    for (auto [knob, parameter, x] : { std::tuple { &gainKnob, P::gain, 96 }, { &lowKnob, P::low, 138 }, { &midKnob, P::mid, 180 },
                                       { &highKnob, P::high, 222 }, { &presenceKnob, P::presence, 264 },
                                       { &masterKnob, P::master, 306 } })
    {
        knob->setImage (large, knobFrames, false);
        setUpKnob (*knob, parameter, { x, 48, 40, 48 });
    }
    const auto small = picture (KnobBinImg::knob_regularwhite_2025_101_png, KnobBinImg::knob_regularwhite_2025_101_pngSize);
    // The two small knobs share a column: the upper one ends at y = 70 and the lower one starts at
    // 71.
    for (auto [knob, parameter, y] : { std::tuple { &biasKnob, P::bias, 45 }, { &sagKnob, P::sag, 71 } })
    {
        knob->setImage (small, knobFrames, false);
        setUpKnob (*knob, parameter, { 360, y, 20, 25 });
    }

    setUpSwitch (eqSwitch, P::eqOn, switchStrip, { 102, 141, 40, 58 });
    const auto handle = picture (SliderBinImg::slider_rect_white_2218_1_png, SliderBinImg::slider_rect_white_2218_1_pngSize);
    // The first gap is 34 pixels and the others are 33, so the places are listed rather than
    // computed.
    const int sliderX[] { 142, 176, 209, 242, 275 };
    for (int band = 0; band < 5; ++band)
    {
        auto& slider = eqSliders[(size_t) band];
        slider.setHandleImage (handle);
        // Adding the band to eq80 needs the equalizer indices to stay consecutive and in slider
        // order: band 2 gives eq750.
        setUpKnob (slider, P::eq80 + band, { sliderX[band], 130, 22, 78 });
    }

    oversamplingButton.setImage (picture (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize));
    setUpOversamplingButton (oversamplingButton, P::oversampling, { 370, 14, 17, 17 });

    finishSetUp();
}

// The returned pointer refers to a member, so it is valid only as long as the panel. Parameters
// shown as buttons or switches, and unknown indices, give null.
ReportingSlider* VolmundPanel::getSlider (int parameter)
{
    switch (parameter)
    {
        case P::gain: return &gainKnob;
        case P::low: return &lowKnob;
        case P::mid: return &midKnob;
        case P::high: return &highKnob;
        case P::presence: return &presenceKnob;
        case P::master: return &masterKnob;
        case P::bias: return &biasKnob;
        case P::sag: return &sagKnob;
        default: break;
    }
    // Index and slider array share one order, so eq750 - eq80 = 2 picks the third slider. An
    // unrelated index placed between eq80 and eq6600 would pass this test and shift or overrun the
    // array position.
    if (parameter >= P::eq80 && parameter <= P::eq6600)
        return &eqSliders[(size_t) (parameter - P::eq80)];
    return nullptr;
}

//==============================================================================

VolmundPanel::Look VolmundPanel::volmundALook()
{
    using namespace FxBackgroundBinImg;
    // Needs no panel object, so the look can be fetched before the panel that takes it is
    // constructed.
    return { picture (bg_amp_volmund_a_png, bg_amp_volmund_a_pngSize) };
}

VolmundPanel::Look VolmundPanel::volmundBLook()
{
    using namespace FxBackgroundBinImg;
    return { picture (bg_amp_volmund_b_png, bg_amp_volmund_b_pngSize) };
}

VolmundPanel::Look VolmundPanel::volmundCLook()
{
    using namespace FxBackgroundBinImg;
    return { picture (bg_amp_volmund_c_png, bg_amp_volmund_c_pngSize) };
}
