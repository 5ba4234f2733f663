/*
 * Builds the vibe's whole panel in one constructor, with the background image going to the FxPanel
 * base first. The calls in the body then tie the switch, the sliders and the option menu to the
 * model's parameters, and finishSetUp closes the sequence once every control is in place.
 */
#include "modules/fx/modulation/panswirl/ModuleFxPanswirlOpticalVibeViewController.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/SliderBinImg.h"

namespace
{
namespace P = VibeParameters;

// The reports that become undo entries, in this order of test.
constexpr const char* recordedReports[] { "Tolvex2StateButton", "TolvexVerticalSlider", "PopupMenuBool" };
} // namespace

ModuleFxPanswirlOpticalVibeViewController::ModuleFxPanswirlOpticalVibeViewController (
    ModuleFxPanswirlOpticalVibeModel* model, juce::Component* editor, const juce::String& name)
    : FxPanel (model, editor, name,
               embedded (FxBackgroundBinImg::bg_fx_opticalvibe_panswirl_png,
                         FxBackgroundBinImg::bg_fx_opticalvibe_panswirl_pngSize))
{
    setUpOnSwitch (onSwitch, sliderRowOnSwitch);
    // The number after each parameter is the slider's place in the row. RateSync shares place 0
    // with Rate, so eight sliders fill seven places and pairRates below, keyed to SyncOn, is what
    // joins the two.
    setUpSliderRow (embedded (SliderBinImg::slider_rect_silver_2432_1_png, SliderBinImg::slider_rect_silver_2432_1_pngSize),
                    {
                        { &rateSlider, P::rate, 0 },
                        { &depthSlider, P::depth, 1 },
                        { &waveformSlider, P::waveform, 2 },
                        { &voiceSlider, P::voice, 3 },
                        { &feedbackSlider, P::feedback, 4 },
                        { &mixSlider, P::mix, 5 },
                        { &levelSlider, P::level, 6 },
                        { &rateSyncSlider, P::rateSync, 0 },
                    });
    pairRates (rateSlider, rateSyncSlider, P::syncOn);
    setUpOptions (optionButton, embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize),
                  { { "Rate Sync", P::syncOn }, { "Stereo Mod", P::stereoOn } }, OptionsOpen::onPress, sliderRowOptions);
    setHistoryPrefixes (recordedReports);
    finishSetUp();
}
