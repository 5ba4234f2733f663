/*
 * Describes each effect's panel as data and builds the controls from it. A public look function
 * picks a background and passes it to the phaser, flanger or chorus layout, which adds knob
 * strips, positions and parameter indices; some then change the option button's picture. The
 * constructor turns such a look into knobs and switches, so a new face on an existing layout needs
 * no new panel code.
 */
#include "modules/fx/chorus_flanger_phaser/ModulationPanel.h"

#include "modules/fx/chorus_flanger_phaser/ModulationParameters.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <utility>

namespace
{
// The cache hands back the image already decoded from the same data, so panels open at the same
// time share one copy of each strip.
juce::Image picture (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// The phasers: Rate, Depth and Feedback in a row, Mix and Level between them
// below, 60 x 72 knobs. The upper row ends where the lower one begins, so no
// two knobs' boxes overlap (their art fills the top 58 px).
ModulationPanelLook phaserLook (juce::Image face)
{
    using namespace KnobBinImg;
    using P = PhaserParameters::Index;
    // One knob height apart: 94 + 72 = 166. Across, the upper knobs stand at 8, 70 and 132, which
    // leaves 2 px between boxes 60 wide, and the lower ones at 39 and 101, halfway between their
    // upper neighbours.
    constexpr int top = 94, bottom = 166;
    // The values are matched to the look's fields by position, so reordering those fields would
    // silently change their meaning.
    ModulationPanelLook look { std::move (face),
                               picture (knob_whitechicken_6072_101_png, knob_whitechicken_6072_101_pngSize),
                               picture (knob_whitechicken_6072_19_png, knob_whitechicken_6072_19_pngSize),
                               8,
                               top,
                               { { P::depth, 70, top }, { P::feedback, 132, top }, { P::mix, 39, bottom }, { P::level, 101, bottom } },
                               P::stereoOn,
                               P::syncOn };
    // Set by name because the delay field comes before the sizes in the positional list, and a
    // phaser has no delay to give.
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
    // One layout serves two parameter tables, so the indices it takes from FlangerParameters must
    // mean the same in JetFlangerParameters. Delay and feedback are not covered by this check,
    // which is why the caller passes them in. The casts allow comparing two different
    // enumerations.
    static_assert ((int) F::depth == (int) J::depth && (int) F::mix == (int) J::mix && (int) F::level == (int) J::level
                   && (int) F::stereoOn == (int) J::stereoOn && (int) F::syncOn == (int) J::syncOn);
    // Columns at 18, 80 and 142 are 62 apart, leaving 22 px between boxes 40 wide; rows at 44 and
    // 109 leave 15 px below boxes 50 high. The delay index appears twice: in the list it places
    // the knob, and near the end it tells the constructor which knob is to be the delay type.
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

// The choruses: Depth beside the rate, Mix and Level below; one layout,
// three faces, the Chorvane with the light gear.
ModulationPanelLook chorusLook (juce::Image face)
{
    using namespace KnobBinImg;
    using C = ChorusParameters::Index;
    // The list stops at the sync switch, so delay, knob size and option strip keep the look's own
    // defaults.
    return { std::move (face),
             picture (knob_whitedavies_4048_101_png, knob_whitedavies_4048_101_pngSize),
             picture (knob_whitedavies_4048_19_png, knob_whitedavies_4048_19_pngSize),
             7,
             41,
             { { C::depth, 53, 41 }, { C::mix, 7, 102 }, { C::level, 53, 102 } },
             C::stereoOn,
             C::syncOn };
}

// For the looks that replace the dark gear, which the constructor uses when no strip is set.
juce::Image lightGear()
{
    return picture (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize);
}
} // namespace

// Index 0, rate and rateSync are used for every look, so each family's table has to keep its on
// switch and its two rate rows at these same indices. The remaining knobs come from the look's
// list.
ModulationPanel::ModulationPanel (ModuleModel* model, juce::Component* editor, const juce::String& name,
                                  const ModulationPanelLook& look)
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
        // Matches in the flanger looks, where the delay index is also in the knob list; that knob
        // gets the delay type in place of the general one.
        if (row.parameter == look.delay)
            knob = std::make_unique<TolvexDelay10MSKnobMI> (knobName);
        else
            knob = std::make_unique<TolvexKnob10MI> (knobName);
        // The raw pointer has to be taken before the move on the next line, which leaves knob
        // empty. It stays good afterwards, since moving a unique_ptr does not move the object it
        // owns.
        setUpKnobs ({ { knob.get(), row.parameter, row.x, row.y, look.knobStrip, 101, look.knobWidth, look.knobHeight } });
        knobs.emplace_back (row.parameter, std::move (knob));
    }
    // Same position and size as the rate knob, so the two cover one box; they differ in strip and
    // parameter, and are paired under the look's sync switch.
    setUpKnobs ({ { &rateSyncKnob, rateSync, look.rateX, look.rateY, look.noteStrip, 19, look.knobWidth, look.knobHeight } });
    pairRates (rateKnob, rateSyncKnob, look.syncOn);

    // A default-constructed juce::Image is not valid, so a look that sets no strip, such as the
    // Royal flanger's, gets the dark gear here.
    const auto optionStrip = look.optionStrip.isValid() ? look.optionStrip
                                                        : picture (ButtonBinImg::button_darkprefs_1751_3_png,
                                                                   ButtonBinImg::button_darkprefs_1751_3_pngSize);
    setUpOptions (optionButton, optionStrip, { { "Rate Sync", look.syncOn }, { "Stereo Mod", look.stereoOn } });
    finishSetUp();
}

// Finds only the knobs made from the look's list. Rate and rateSync are separate members, so
// asking for them gives null, as does an index the panel has no knob for. The panel keeps
// ownership of what it returns.
TolvexKnobMI* ModulationPanel::getKnob (int parameter)
{
    for (auto& [p, knob] : knobs)
        if (p == parameter)
            return knob.get();
    return nullptr;
}

ModulationPanelLook ModulationPanel::ensembleLook()
{
    using namespace FxBackgroundBinImg;
    // Returning a look by value is cheap in pixels: juce::Image is a counted reference to shared
    // data.
    return chorusLook (picture (bg_fx_chorus_ensemble_png, bg_fx_chorus_ensemble_pngSize));
}

ModulationPanelLook ModulationPanel::dimensionLook()
{
    using namespace FxBackgroundBinImg;
    return chorusLook (picture (bg_fx_chorus_dimension_png, bg_fx_chorus_dimension_pngSize));
}

ModulationPanelLook ModulationPanel::chorvaneLook()
{
    using namespace FxBackgroundBinImg;
    auto look = chorusLook (picture (bg_fx_chorus_chorvane_png, bg_fx_chorus_chorvane_pngSize));
    // Changed on this copy only, after the shared layout is filled in, so the other two choruses
    // keep the dark gear.
    look.optionStrip = lightGear();
    return look;
}

// The Royal flanger with the dark gear, the Electro with the light one.
ModulationPanelLook ModulationPanel::royalFlangerLook()
{
    using namespace FxBackgroundBinImg;
    return flangerLook (picture (bg_fx_flanger_royal_png, bg_fx_flanger_royal_pngSize), FlangerParameters::delay,
                        FlangerParameters::feedback);
}

ModulationPanelLook ModulationPanel::jetFlangerLook()
{
    using namespace FxBackgroundBinImg;
    // The Jet flanger has its own parameter table, so its delay and feedback indices must come
    // from there and not from FlangerParameters.
    return flangerLook (picture (bg_fx_flanger_jet_png, bg_fx_flanger_jet_pngSize), JetFlangerParameters::delay,
                        JetFlangerParameters::feedback);
}

ModulationPanelLook ModulationPanel::electroFlangerLook()
{
    using namespace FxBackgroundBinImg;
    auto look = flangerLook (picture (bg_fx_flanger_electro_png, bg_fx_flanger_electro_pngSize), FlangerParameters::delay,
                             FlangerParameters::feedback);
    // Apart from the background, the only difference from the Royal flanger's look.
    look.optionStrip = lightGear();
    return look;
}

ModulationPanelLook ModulationPanel::phaseOneLook()
{
    using namespace FxBackgroundBinImg;
    // No option strip is set for the phasers, so they show the dark gear.
    return phaserLook (picture (bg_fx_phaser_phaseone_png, bg_fx_phaser_phaseone_pngSize));
}

ModulationPanelLook ModulationPanel::dualPhaseLook()
{
    using namespace FxBackgroundBinImg;
    return phaserLook (picture (bg_fx_phaser_dualphase_png, bg_fx_phaser_dualphase_pngSize));
}

ModulationPanelLook ModulationPanel::multiPhaseLook()
{
    using namespace FxBackgroundBinImg;
    // Only the background is this phaser's own; a change of position or size in phaserLook moves
    // the knobs of all three, and each face's art has to fit it.
    return phaserLook (picture (bg_fx_phaser_multiphase_png, bg_fx_phaser_multiphase_pngSize));
}
