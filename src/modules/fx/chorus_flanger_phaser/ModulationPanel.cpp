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

// The flangers' face (200 x 244): the rate pair, Depth and Delay (in ms)
// across the top, Feedback, Mix and Level below, in boxes of 40 x 50.
ModulationPanelLook flangerLook (juce::Image background, int delay, int feedback)
{
    using namespace KnobBinImg;
    using F = FlangerParameters::Index;
    using J = JetFlangerParameters::Index;
    static_assert (F::depth == J::depth && F::mix == J::mix && F::level == J::level && F::stereoOn == J::stereoOn
                   && F::syncOn == J::syncOn);
    return { std::move (background),
             picture (knob_blackdavies_4048_101_png, knob_blackdavies_4048_101_pngSize),
             picture (knob_blackdavies_4048_19_png, knob_blackdavies_4048_19_pngSize),
             18,
             44,
             { { F::depth, 80, 44 }, { delay, 142, 44 }, { feedback, 18, 109 }, { F::mix, 80, 109 }, { F::level, 142, 109 } },
             F::stereoOn,
             F::syncOn,
             delay,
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
    setUpKnobs ({ { &rateKnob, rate, look.rateX, look.rateY, look.knobStrip, 101, look.knobHeight } });
    for (const auto& row : look.knobs)
    {
        const char* knobName = model->getParameterName (row.parameter);
        std::unique_ptr<TolvexKnobMI> knob;
        if (row.parameter == look.delay)
            knob = std::make_unique<TolvexDelay10MSKnobMI> (knobName);
        else
            knob = std::make_unique<TolvexKnob10MI> (knobName);
        setUpKnobs ({ { knob.get(), row.parameter, row.x, row.y, look.knobStrip, 101, look.knobHeight } });
        knobs.emplace_back (row.parameter, std::move (knob));
    }
    setUpKnobs ({ { &rateSyncKnob, rateSync, look.rateX, look.rateY, look.noteStrip, 19, look.knobHeight } });
    pairRates (rateKnob, rateSyncKnob, look.syncOn);

    setUpOptions (optionButton,
                  picture (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize),
                  { { "Rate Sync", look.syncOn }, { "Stereo Mod", look.stereoOn } });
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
    using C = ChorusParameters::Index;
    if (kindId == 1301)
        return flangerLook (picture (bg_fx_flanger_jet_png, bg_fx_flanger_jet_pngSize), JetFlangerParameters::delay,
                            JetFlangerParameters::feedback);
    // The Ensemble chorus (1200): Depth beside the rate, Mix and Level below.
    return { picture (bg_fx_chorus_ensemble_png, bg_fx_chorus_ensemble_pngSize),
             picture (knob_whitedavies_4048_101_png, knob_whitedavies_4048_101_pngSize),
             picture (knob_whitedavies_4048_19_png, knob_whitedavies_4048_19_pngSize),
             7,
             41,
             { { C::depth, 53, 41 }, { C::mix, 7, 102 }, { C::level, 53, 102 } },
             C::stereoOn,
             C::syncOn };
}
