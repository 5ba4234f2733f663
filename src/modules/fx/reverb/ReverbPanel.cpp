/*
 * Builds the panel of every reverb kind from a Look: a background, a knob strip, an option strip
 * and a list of knob rows. Each look function only fills in that data, and the constructor turns
 * it into widgets, so a kind needs no panel code of its own. The on switch and the Stereo option
 * stand outside the look and are the same for all kinds.
 */
#include "modules/fx/reverb/ReverbPanel.h"

#include "modules/fx/reverb/ReverbParameters.h"
#include "modules/fx/reverb/sspring/SaffraneSpringReverb.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

using P = ReverbParameters::Index;

namespace
{
juce::Image whiteKnob()
{
    return ModulePanel::embedded (KnobBinImg::knob_whiteknurled_4048_101_png, KnobBinImg::knob_whiteknurled_4048_101_pngSize);
}

juce::Image darkGear()
{
    return ModulePanel::embedded (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize);
}

juce::Image lightGear()
{
    return ModulePanel::embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize);
}

// Two columns (x 7 and 53) by two rows (y 41 and 102): Reverb above WetLevel on the left, Tone
// above DryLevel on the right.
std::vector<ReverbPanel::KnobRow> fourKnobs()
{
    return { { P::reverb, 7, 41 }, { P::tone, 53, 41 }, { P::wetLevel, 7, 102 }, { P::dryLevel, 53, 102 } };
}
} // namespace

ReverbPanel::Look ReverbPanel::roomLook()
{
    return { embedded (FxBackgroundBinImg::bg_fx_reverb_room_png, FxBackgroundBinImg::bg_fx_reverb_room_pngSize),
             whiteKnob(), darkGear(), fourKnobs() };
}

ReverbPanel::Look ReverbPanel::hallLook()
{
    return { embedded (FxBackgroundBinImg::bg_fx_reverb_hall_png, FxBackgroundBinImg::bg_fx_reverb_hall_pngSize),
             whiteKnob(), lightGear(), fourKnobs() };
}

ReverbPanel::Look ReverbPanel::plateLook()
{
    return { embedded (FxBackgroundBinImg::bg_fx_reverb_plate_png, FxBackgroundBinImg::bg_fx_reverb_plate_pngSize),
             whiteKnob(), darkGear(), fourKnobs() };
}

ReverbPanel::Look ReverbPanel::springLook()
{
    return { embedded (FxBackgroundBinImg::bg_fx_reverb_spring_png, FxBackgroundBinImg::bg_fx_reverb_spring_pngSize),
             whiteKnob(), lightGear(), fourKnobs() };
}

ReverbPanel::Look ReverbPanel::shimmerLook()
{
    return { embedded (FxBackgroundBinImg::bg_fx_reverb_shimmer_png, FxBackgroundBinImg::bg_fx_reverb_shimmer_pngSize),
             whiteKnob(), lightGear(), fourKnobs() };
}

// The knob rows hold indices of this reverb's own parameter enum, not of P, and there are two of
// them instead of four.
ReverbPanel::Look ReverbPanel::saffraneSpringLook()
{
    using S = SaffraneSpringParameters::Index;
    return { embedded (FxBackgroundBinImg::bg_fx_reverb_sspring_png, FxBackgroundBinImg::bg_fx_reverb_sspring_pngSize),
             embedded (KnobBinImg::knob_saffraneheptagon_4048_101_png, KnobBinImg::knob_saffraneheptagon_4048_101_pngSize),
             darkGear(), { { S::wetLevel, 7, 40 }, { S::dryLevel, 53, 40 } } };
}

// The on switch and Stereo are looked up by P's indices whatever the look, so the model passed in
// must have those two parameters at the same positions.
ReverbPanel::ReverbPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const Look& look)
    : FxPanel (model, editor, name, look.background),
      onSwitch (model->getParameterName (P::onBypass))
{
    setUpOnSwitch (onSwitch);
    for (const auto& row : look.knobs)
    {
        // The vector owns the knob on the heap, so the pointer handed on below stays valid when
        // later rows make the vector grow.
        knobs.push_back (std::make_unique<TolvexKnob10MI> (model->getParameterName (row.parameter)));
        setUpKnobs ({ { knobs.back().get(), row.parameter, row.x, row.y, look.knobStrip, 101 } });
    }
    setUpOptions (optionButton, look.optionStrip, { { "Stereo", P::stereoOn } });
    finishSetUp();
}
