#include "modules/fx/chorus_flanger_phaser/ModulationPanel.h"

#include "modules/fx/chorus_flanger_phaser/ModulationParameters.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <utility>

namespace
{
juce::Image picture (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// The phasers (1400-1402): Rate, Depth and Feedback in a row, Mix and Level
// between them below, 60 x 72 knobs. The upper row ends where the lower one
// begins, so no two knobs' boxes overlap (their art fills the top 58 px).
ModulationPanelLook phaserLook (int kindId)
{
    using namespace KnobBinImg;
    using namespace FxBackgroundBinImg;
    using P = PhaserParameters::Index;
    constexpr int top = 94, bottom = 166;
    const auto face = kindId == 1400   ? picture (bg_fx_phaser_phaseone_png, bg_fx_phaser_phaseone_pngSize)
                      : kindId == 1401 ? picture (bg_fx_phaser_dualphase_png, bg_fx_phaser_dualphase_pngSize)
                                       : picture (bg_fx_phaser_multiphase_png, bg_fx_phaser_multiphase_pngSize);
    ModulationPanelLook look { face,
                               picture (knob_whitechicken_6072_101_png, knob_whitechicken_6072_101_pngSize),
                               picture (knob_whitechicken_6072_19_png, knob_whitechicken_6072_19_pngSize),
                               8,
                               top,
                               { { P::depth, 70, top }, { P::feedback, 132, top }, { P::mix, 39, bottom }, { P::level, 101, bottom } },
                               P::stereoOn,
                               P::syncOn };
    look.knobWidth = 60;
    look.knobHeight = 72;
    return look;
}

// The flangers' face (200 x 244): the rate pair, Depth and Delay (in ms)
// across the top, Feedback, Mix and Level below, in boxes of 40 x 50.
ModulationPanelLook flangerLook (juce::Image background, int delay, int feedback)
{
    using namespace KnobBinImg;
    using F = FlangerParameters::Index;
    using J = JetFlangerParameters::Index;
    static_assert ((int) F::depth == (int) J::depth && (int) F::mix == (int) J::mix && (int) F::level == (int) J::level
                   && (int) F::stereoOn == (int) J::stereoOn && (int) F::syncOn == (int) J::syncOn);
    return { std::move (background),
             picture (knob_blackdavies_4048_101_png, knob_blackdavies_4048_101_pngSize),
             picture (knob_blackdavies_4048_19_png, knob_blackdavies_4048_19_pngSize),
             18,
             44,
             { { F::depth, 80, 44 }, { delay, 142, 44 }, { feedback, 18, 109 }, { F::mix, 80, 109 }, { F::level, 142, 109 } },
             F::stereoOn,
             F::syncOn,
             delay,
             40,
             50 };
}
} // namespace

ModulationPanel::ModulationPanel (ModuleModel* model, juce::Component* editor, const juce::String& name,
                                  const ModulationPanelLook& look, int kindId)
    : FxPanel (model, editor, name, look.background),
      onSwitch (model->getParameterName (0)),
      rateKnob (model->getParameterName (rate)),
      rateSyncKnob (model->getParameterName (rateSync))
{
    setUpOnSwitch (onSwitch);
    setUpKnobs ({ { &rateKnob, rate, look.rateX, look.rateY, look.knobStrip, 101, look.knobWidth, look.knobHeight } });
    for (const auto& row : look.knobs)
    {
        const char* knobName = model->getParameterName (row.parameter);
        std::unique_ptr<TolvexKnobMI> knob;
        if (row.parameter == look.delay)
            knob = std::make_unique<TolvexDelay10MSKnobMI> (knobName);
        else
            knob = std::make_unique<TolvexKnob10MI> (knobName);
        setUpKnobs ({ { knob.get(), row.parameter, row.x, row.y, look.knobStrip, 101, look.knobWidth, look.knobHeight } });
        knobs.emplace_back (row.parameter, std::move (knob));
    }
    setUpKnobs ({ { &rateSyncKnob, rateSync, look.rateX, look.rateY, look.noteStrip, 19, look.knobWidth, look.knobHeight } });
    pairRates (rateKnob, rateSyncKnob, look.syncOn);

    const auto optionStrip = look.optionStrip.isValid() ? look.optionStrip
                                                        : picture (ButtonBinImg::button_darkprefs_1751_3_png,
                                                                   ButtonBinImg::button_darkprefs_1751_3_pngSize);
    setUpOptions (optionButton, optionStrip, { { "Rate Sync", look.syncOn }, { "Stereo Mod", look.stereoOn } });
    finishSetUp (kindId);
}

TolvexKnobMI* ModulationPanel::getKnob (int parameter)
{
    for (auto& [p, knob] : knobs)
        if (p == parameter)
            return knob.get();
    return nullptr;
}

ModulationPanelLook ModulationPanel::lookOf (int kindId)
{
    using namespace KnobBinImg;
    using namespace FxBackgroundBinImg;
    if (kindId >= 1400 && kindId <= 1402)
        return phaserLook (kindId);
    using C = ChorusParameters::Index;
    if (kindId == 1301)
        return flangerLook (picture (bg_fx_flanger_jet_png, bg_fx_flanger_jet_pngSize), JetFlangerParameters::delay,
                            JetFlangerParameters::feedback);
    // The Royal flanger (1300) with the dark gear, the Electro (1302) with the light one.
    if (kindId == 1300)
        return flangerLook (picture (bg_fx_flanger_royal_png, bg_fx_flanger_royal_pngSize), FlangerParameters::delay,
                            FlangerParameters::feedback);
    if (kindId == 1302)
    {
        auto look = flangerLook (picture (bg_fx_flanger_electro_png, bg_fx_flanger_electro_pngSize),
                                 FlangerParameters::delay, FlangerParameters::feedback);
        look.optionStrip = picture (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize);
        return look;
    }
    // The choruses (1200-1202): Depth beside the rate, Mix and Level below;
    // one layout, three faces, the Chorvane with the light gear.
    const auto face = kindId == 1201   ? picture (bg_fx_chorus_dimension_png, bg_fx_chorus_dimension_pngSize)
                      : kindId == 1202 ? picture (bg_fx_chorus_chorvane_png, bg_fx_chorus_chorvane_pngSize)
                                       : picture (bg_fx_chorus_ensemble_png, bg_fx_chorus_ensemble_pngSize);
    ModulationPanelLook look { face,
                               picture (knob_whitedavies_4048_101_png, knob_whitedavies_4048_101_pngSize),
                               picture (knob_whitedavies_4048_19_png, knob_whitedavies_4048_19_pngSize),
                               7,
                               41,
                               { { C::depth, 53, 41 }, { C::mix, 7, 102 }, { C::level, 53, 102 } },
                               C::stereoOn,
                               C::syncOn };
    if (kindId == 1202)
        look.optionStrip = picture (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize);
    return look;
}
