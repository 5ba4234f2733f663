#include "modules/fx/reverb/ReverbPanel.h"

#include "modules/fx/reverb/ReverbParameters.h"
#include "modules/fx/reverb/sspring/SaffraneSpringReverb.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

using P = ReverbParameters::Index;

ReverbPanel::Look ReverbPanel::lookOf (int kindId)
{
    using namespace ButtonBinImg;
    using namespace KnobBinImg;
    if (kindId == 2005)
    {
        using S = SaffraneSpringParameters::Index;
        return { embedded (FxBackgroundBinImg::bg_fx_reverb_sspring_png, FxBackgroundBinImg::bg_fx_reverb_sspring_pngSize),
                 embedded (knob_saffraneheptagon_4048_101_png, knob_saffraneheptagon_4048_101_pngSize),
                 embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize),
                 { { S::wetLevel, 7, 40 }, { S::dryLevel, 53, 40 } } };
    }
    const auto knob = embedded (knob_whiteknurled_4048_101_png, knob_whiteknurled_4048_101_pngSize);
    const auto darkGear = embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize);
    const auto lightGear = embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize);
    const std::vector<KnobRow> fourKnobs { { P::reverb, 7, 41 }, { P::tone, 53, 41 }, { P::wetLevel, 7, 102 },
                                           { P::dryLevel, 53, 102 } };
    switch (kindId)
    {
        case 2000:
            return { embedded (FxBackgroundBinImg::bg_fx_reverb_room_png, FxBackgroundBinImg::bg_fx_reverb_room_pngSize),
                     knob, darkGear, fourKnobs };
        case 2002:
            return { embedded (FxBackgroundBinImg::bg_fx_reverb_plate_png, FxBackgroundBinImg::bg_fx_reverb_plate_pngSize),
                     knob, darkGear, fourKnobs };
        case 2003:
            return { embedded (FxBackgroundBinImg::bg_fx_reverb_spring_png, FxBackgroundBinImg::bg_fx_reverb_spring_pngSize),
                     knob, lightGear, fourKnobs };
        case 2004:
            return { embedded (FxBackgroundBinImg::bg_fx_reverb_shimmer_png, FxBackgroundBinImg::bg_fx_reverb_shimmer_pngSize),
                     knob, lightGear, fourKnobs };
        default:
            // The Hall's; the other reverbs add their faces with their modules.
            return { embedded (FxBackgroundBinImg::bg_fx_reverb_hall_png, FxBackgroundBinImg::bg_fx_reverb_hall_pngSize),
                     knob, lightGear, fourKnobs };
    }
}

ReverbPanel::ReverbPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const Look& look,
                          int kindId)
    : FxPanel (model, editor, name, look.background),
      onSwitch (model->getParameterName (P::onBypass))
{
    setUpOnSwitch (onSwitch);
    for (const auto& row : look.knobs)
    {
        knobs.push_back (std::make_unique<TolvexKnob10MI> (model->getParameterName (row.parameter)));
        setUpKnobs ({ { knobs.back().get(), row.parameter, row.x, row.y, look.knobStrip, 101 } });
    }
    setUpOptions (optionButton, look.optionStrip, { { "Stereo", P::stereoOn } });
    finishSetUp (kindId);
}
