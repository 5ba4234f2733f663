#include "modules/fx/reverb/ReverbPanel.h"

#include "modules/fx/reverb/ReverbParameters.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

using P = ReverbParameters::Index;

ReverbPanel::Look ReverbPanel::lookOf (int kindId)
{
    const auto knob = embedded (KnobBinImg::knob_whiteknurled_4048_101_png, KnobBinImg::knob_whiteknurled_4048_101_pngSize);
    const auto darkGear = [] {
        return embedded (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize);
    };
    switch (kindId)
    {
        case 2000:
            return { embedded (FxBackgroundBinImg::bg_fx_reverb_room_png, FxBackgroundBinImg::bg_fx_reverb_room_pngSize),
                     knob, darkGear() };
        case 2002:
            return { embedded (FxBackgroundBinImg::bg_fx_reverb_plate_png, FxBackgroundBinImg::bg_fx_reverb_plate_pngSize),
                     knob, darkGear() };
        case 2003:
            return { embedded (FxBackgroundBinImg::bg_fx_reverb_spring_png, FxBackgroundBinImg::bg_fx_reverb_spring_pngSize),
                     knob, embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize) };
        default:
            // The Hall's; the other reverbs add their faces with their modules.
            return { embedded (FxBackgroundBinImg::bg_fx_reverb_hall_png, FxBackgroundBinImg::bg_fx_reverb_hall_pngSize),
                     knob, embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize) };
    }
}

ReverbPanel::ReverbPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const Look& look,
                          int kindId)
    : FxPanel (model, editor, name, look.background),
      onSwitch (model->getParameterName (P::onBypass)),
      reverbKnob (model->getParameterName (P::reverb)),
      toneKnob (model->getParameterName (P::tone)),
      wetKnob (model->getParameterName (P::wetLevel)),
      dryKnob (model->getParameterName (P::dryLevel))
{
    setUpOnSwitch (onSwitch);
    setUpKnobs ({
        { &reverbKnob, P::reverb, 7, 41, look.knobStrip, 101 },
        { &toneKnob, P::tone, 53, 41, look.knobStrip, 101 },
        { &wetKnob, P::wetLevel, 7, 102, look.knobStrip, 101 },
        { &dryKnob, P::dryLevel, 53, 102, look.knobStrip, 101 },
    });
    setUpOptions (optionButton, look.optionStrip, { { "Stereo", P::stereoOn } });
    finishSetUp (kindId);
}
