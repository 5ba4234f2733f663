/*
 * Ties the panel's widgets to parameter indices and embedded images, through set-up calls of the
 * panel base. The background image goes to the base constructor; the body then sets up the
 * switches, the slider row in three colour groups, the pair of rate sliders and the option menu.
 * The widgets are members declared in the header, so the body hands over references and pointers
 * to them. finishSetUp stands last, after every widget has been bound.
 */
#include "modules/fx/modulation/wobblesk/ModuleFxWobbleskVibratoViewController.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/SliderBinImg.h"

namespace
{
namespace P = AutoVibratoParameters;

// The reports that become undo entries, in this order of test: the invert
// switches' too, so an undo never skips their edits.
constexpr const char* recordedReports[] { "Tolvex2StateButton", "TolvexVerticalSlider", "PopupMenuBool" };
} // namespace

ModuleFxWobbleskVibratoViewController::ModuleFxWobbleskVibratoViewController (ModuleFxWobbleskVibratoModel* model,
                                                                              juce::Component* editor,
                                                                              const juce::String& name)
    : FxPanel (model, editor, name,
               embedded (FxBackgroundBinImg::bg_fx_vibrato_wobblesk_png, FxBackgroundBinImg::bg_fx_vibrato_wobblesk_pngSize))
{
    using namespace ButtonBinImg;
    using namespace SliderBinImg;
    setUpOnSwitch (onSwitch, sliderRowOnSwitch);
    const auto invert = embedded (button_invert_round_2828_2_png, button_invert_round_2828_2_pngSize);
    // Both invert switches share one image and the same height, y = 165; just x differs, 110 here
    // and 224 for the depth.
    setUpSwitch (rateInvertSwitch, P::rateInvertOn, invert, { 110, 165, 28, 28 });
    rateInvertSwitch.setTooltip ("INVERSE RATE");
    setUpSwitch (depthInvertSwitch, P::depthInvertOn, invert, { 224, 165, 28, 28 });
    depthInvertSwitch.setTooltip ("INVERSE DEPTH");
    // The last number of an entry is its place in the row. Place 2 appears twice, since the free
    // and the synced rate share it; the later calls carry on with 3 to 6.
    setUpSliderRow (embedded (slider_rect_redgold_2432_1_png, slider_rect_redgold_2432_1_pngSize),
                    {
                        { &rateSensitivitySlider, P::rateSensitivity, 0 },
                        { &rateSyncSlider, P::rateFreqSync, 2 },
                        { &rateRiseSlider, P::rateRise, 1 },
                        { &rateSlider, P::rateFreq, 2 },
                    });
    setUpSliderRow (embedded (slider_rect_darksilver_2432_1_png, slider_rect_darksilver_2432_1_pngSize),
                    {
                        { &depthSensitivitySlider, P::depthSensitivity, 3 },
                        { &depthRiseSlider, P::depthRise, 4 },
                        { &depthAmountSlider, P::depthAmount, 5 },
                    });
    setUpSliderRow (embedded (slider_rect_goldred_2432_1_png, slider_rect_goldred_2432_1_pngSize),
                    { { &levelSlider, P::level, 6 } });
    // syncOn decides which of the two sliders at place 2 is in use.
    pairRates (rateSlider, rateSyncSlider, P::syncOn);
    // These three switches have no widget of their own on the panel, so the menu is where it
    // offers them.
    setUpOptions (optionButton, embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize),
                  { { "Rate Sync", P::syncOn }, { "Link", P::linkOn }, { "Stereo Mod", P::stereoOn } },
                  OptionsOpen::onPress, sliderRowOptions);
    setHistoryPrefixes (recordedReports);
    finishSetUp();
}
