/*
 * Builds the noise gate's panel by binding each widget to a parameter index, a place and a
 * picture. After the constructor all handling is FxPanel's, since the class overrides nothing. The
 * threshold and times that the knob positions stand for are worked out in the gate's core.
 */
#include "modules/fx/dynamics/gate/ModuleFxSilencerGateViewController.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

namespace
{
namespace GP = NoiseGateParameters;

// The reports that become undo entries, in this order of test.
constexpr const char* recordedReports[] { "Tolvex2StateButton", "TolvexKnob", "PopupMenuBool" };
} // namespace

ModuleFxSilencerGateViewController::ModuleFxSilencerGateViewController (ModuleFxSilencerGateModel* model,
                                                                        juce::Component* editor, const juce::String& name)
    : FxPanel (model, editor, name,
               embedded (FxBackgroundBinImg::bg_fx_gate_silencer_png, FxBackgroundBinImg::bg_fx_gate_silencer_pngSize))
{
    using namespace ButtonBinImg;
    // One pixel right of and below the effects' usual on switch.
    setUpSwitch (powerButton, GP::onBypass, embedded (button_on_blackred_2828_2_png, button_on_blackred_2828_2_pngSize),
                 { 68, 8, 28, 28 });
    // The three knobs share this picture and one column at x 17, their tops 70 px apart: 28, 98
    // and 168.
    const auto strip = embedded (KnobBinImg::knob_blackharmonic_4048_101_png, KnobBinImg::knob_blackharmonic_4048_101_pngSize);
    setUpKnobs ({
        { &thresholdKnob, GP::threshold, 17, 28, strip, 101 },
        { &attackKnob, GP::attack, 17, 98, strip, 101 },
        { &decayKnob, GP::decay, 17, 168, strip, 101 },
    });
    // The menu's one entry switches linkOn, which the core reads as one envelope for both
    // channels.
    setUpOptions (optionButton, embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize),
                  { { "LR Envelope Link", GP::linkOn } }, OptionsOpen::onRelease);
    setHistoryPrefixes (recordedReports);
    finishSetUp();
}
