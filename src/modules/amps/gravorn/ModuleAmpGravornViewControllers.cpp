/*
 * Describes the looks of the three Gravorn panels, which differ only in their background picture.
 * Each public look function loads its own background and passes it to gravornLook, which adds the
 * shared button and knob images and the places of the controls.
 */
#include "modules/amps/gravorn/ModuleAmpGravornViewControllers.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

namespace
{
// The on switch's 62-pixel frames are drawn into 58, as the face places it.
BrisanePanel::Look gravornLook (juce::Image background)
{
    using namespace ButtonBinImg;
    using namespace KnobBinImg;
    // Loaded once and handed to both Bias and Sag below; juce::Image copies share their pixels.
    const auto small = ModulePanel::embedded (knob_regularblack_2025_101_png, knob_regularblack_2025_101_pngSize);
    // The list is positional, so its order has to follow the members of Look. The first six knob
    // places step by 44 pixels from x = 81 to x = 301; the last two are smaller and stacked at x =
    // 358.
    return { std::move (background),
             ModulePanel::embedded (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize),
             ModulePanel::embedded (knob_silversiege_4048_101_png, knob_silversiege_4048_101_pngSize),
             ModulePanel::embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize),
             { 26, 153, 40, 58 },
             { { { 66, 210, 20, 20 }, { 116, 210, 20, 20 }, { 166, 210, 20, 20 } } },
             { { 81, 156, 40, 48 }, { 125, 156, 40, 48 }, { 169, 156, 40, 48 }, { 213, 156, 40, 48 }, { 257, 156, 40, 48 },
               { 301, 156, 40, 48 }, { 358, 147, 20, 25 }, { 358, 173, 20, 25 } },
             { 368, 209, 17, 17 },
             { { GravornParameters::bias, small }, { GravornParameters::sag, small } } };
}
} // namespace

GravornPanel::Look GravornPanel::gravornALook()
{
    return gravornLook (embedded (FxBackgroundBinImg::bg_amp_gravorn_a_png, FxBackgroundBinImg::bg_amp_gravorn_a_pngSize));
}

GravornPanel::Look GravornPanel::gravornBLook()
{
    return gravornLook (embedded (FxBackgroundBinImg::bg_amp_gravorn_b_png, FxBackgroundBinImg::bg_amp_gravorn_b_pngSize));
}

GravornPanel::Look GravornPanel::gravornCLook()
{
    return gravornLook (embedded (FxBackgroundBinImg::bg_amp_gravorn_c_png, FxBackgroundBinImg::bg_amp_gravorn_c_pngSize));
}
