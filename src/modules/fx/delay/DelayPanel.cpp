/*
 * Builds the shared face of the delay modules and keeps its echo LED up to date. A look function
 * picks the background and gear pictures, the constructor binds the knobs, the on switch and the
 * option menu to the model's parameters, and a timer then copies the model's LED flag into the
 * picture. The panel reads the model through the EchoLight interface alone for this, so it does
 * not depend on the circuit type.
 */
#include "modules/fx/delay/DelayPanel.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/DisplayBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

namespace
{
using P = DelayParameters::Index;

// Goes through JUCE's image cache, so repeated requests for the same embedded data can share one
// decoded image instead of decoding it again.
juce::Image picture (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

juce::Image darkGear()
{
    return picture (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize);
}

juce::Image lightGear()
{
    return picture (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize);
}
} // namespace

// The looks differ in background and in gear strip: digital, lo-fi and reverse take the dark gear,
// analog and tape the light one.
DelayPanel::Look DelayPanel::digitalLook()
{
    using namespace FxBackgroundBinImg;
    return { picture (bg_fx_delay_digital_png, bg_fx_delay_digital_pngSize), darkGear() };
}

DelayPanel::Look DelayPanel::analogLook()
{
    using namespace FxBackgroundBinImg;
    return { picture (bg_fx_delay_analog_png, bg_fx_delay_analog_pngSize), lightGear() };
}

DelayPanel::Look DelayPanel::tapeLook()
{
    using namespace FxBackgroundBinImg;
    return { picture (bg_fx_delay_tape_png, bg_fx_delay_tape_pngSize), lightGear() };
}

DelayPanel::Look DelayPanel::loFiLook()
{
    using namespace FxBackgroundBinImg;
    return { picture (bg_fx_delay_lofi_png, bg_fx_delay_lofi_pngSize), darkGear() };
}

DelayPanel::Look DelayPanel::reverseLook()
{
    using namespace FxBackgroundBinImg;
    return { picture (bg_fx_delay_reverse_png, bg_fx_delay_reverse_pngSize), darkGear() };
}

// The model must not be null, since its parameter names are read while the members are built. The
// cast to EchoLight may give null, for a model without a flag, and timerCallback allows for that.
// The pointer is not owned, so the model has to outlive the polling.
DelayPanel::DelayPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const Look& look)
    : FxPanel (model, editor, name, look.background),
      powerButton (model->getParameterName (P::onBypass)),
      delayKnob (model->getParameterName (P::delay)),
      delaySyncKnob (model->getParameterName (P::delaySync)),
      feedbackKnob (model->getParameterName (P::feedback)),
      wetKnob (model->getParameterName (P::wetLevel)),
      dryKnob (model->getParameterName (P::dryLevel)),
      rateKnob (model->getParameterName (P::rate)),
      rateSyncKnob (model->getParameterName (P::rateSync)),
      depthKnob (model->getParameterName (P::depth)),
      light (dynamic_cast<const EchoLight*> (model))
{
    using namespace KnobBinImg;
    setUpOnSwitch (powerButton);

    const auto knobStrip = picture (knob_blackheptagon_4048_101_png, knob_blackheptagon_4048_101_pngSize);
    const auto delayNotes = picture (knob_blackheptagon_4048_17_png, knob_blackheptagon_4048_17_pngSize);
    const auto rateNotes = picture (knob_blackheptagon_4048_19_png, knob_blackheptagon_4048_19_pngSize);
    // The synced knobs above the ones they replace.
    setUpKnobs ({
        { &delayKnob, P::delay, 9, 45, knobStrip, 101 },      { &feedbackKnob, P::feedback, 56, 45, knobStrip, 101 },
        { &wetKnob, P::wetLevel, 103, 45, knobStrip, 101 },   { &dryKnob, P::dryLevel, 150, 45, knobStrip, 101 },
        { &rateKnob, P::rate, 103, 124, knobStrip, 101 },     { &depthKnob, P::depth, 150, 124, knobStrip, 101 },
        { &delaySyncKnob, P::delaySync, 9, 45, delayNotes, 17 }, { &rateSyncKnob, P::rateSync, 103, 124, rateNotes, 19 },
    });
    // Each pair was given the same bounds above, and the sync switch named here decides which of
    // the two is in use.
    pairRates (delayKnob, delaySyncKnob, P::delaySyncOn);
    pairRates (rateKnob, rateSyncKnob, P::rateSyncOn);

    auto ledStrip = picture (DisplayBinImg::display_roundled_1518_2_png, DisplayBinImg::display_roundled_1518_2_pngSize);
    led.setImage (ledStrip, 2);
    led.setBounds (45, 32, 15, 18);
    addAndMakeVisible (led);

    setUpOptions (optionButton, look.optionStrip,
                  { { "Delay Sync", P::delaySyncOn },
                    { "Ping-Pong", P::pingpongOn },
                    { "Rate Sync", P::rateSyncOn, true },
                    { "Stereo Mod", P::stereoModOn } });
    finishSetUp();
    // Started last, when the LED has its picture and place; 20 ms makes about 50 polls a second.
    startTimer (ledIntervalMs);
}

DelayPanel::~DelayPanel()
{
    // The LED is a member and goes before the Timer base does, so polling ends here, while
    // everything the callback touches still exists.
    stopTimer();
}

void DelayPanel::timerCallback()
{
    led.setValue (light != nullptr && light->getLedFlag() ? 1.0f : 0.0f);
}
