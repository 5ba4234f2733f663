/*
 * Builds the effect's panel by binding each widget to its parameter and its place. The constructor
 * does this in one pass through the set-up helpers it inherits. Loading a state and answering
 * clicks are then left to the base panel.
 */
#include "modules/fx/modulation/belltwist/ModuleFxBelltwistRingModulatorViewController.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/SliderBinImg.h"

namespace
{
namespace P = RingModulatorParameters;

// The reports that become undo entries, in this order of test.
constexpr const char* recordedReports[] { "Tolvex2StateButton", "TolvexVerticalSlider", "PopupMenuBool", "RadioButtons" };

// The picture and tooltip of one mode button. Its position in the array is the mode's number.
struct ModeButton
{
    const void* strip;
    int size;
    const char* tooltip;
};
} // namespace

ModuleFxBelltwistRingModulatorViewController::ModuleFxBelltwistRingModulatorViewController (
    ModuleFxBelltwistRingModulatorModel* model, juce::Component* editor, const juce::String& name)
    : FxPanel (model, editor, name,
               embedded (FxBackgroundBinImg::bg_fx_ringmodulator_belltwist_png,
                         FxBackgroundBinImg::bg_fx_ringmodulator_belltwist_pngSize))
{
    using namespace ButtonBinImg;
    setUpOnSwitch (onSwitch, sliderRowOnSwitch);
    const ModeButton modes[modeCount] {
        { button_sine_round_2828_2_png, button_sine_round_2828_2_pngSize, "SINE" },
        { button_sinestep_round_2828_2_png, button_sinestep_round_2828_2_pngSize, "SINE STEP" },
        { button_square_round_2828_2_png, button_square_round_2828_2_pngSize, "SQUARE" },
        { button_random_round_2828_2_png, button_random_round_2828_2_pngSize, "RANDOM" },
        { button_envelope_round_2828_2_png, button_envelope_round_2828_2_pngSize, "ENVELOPE" },
    };
    for (int k = 0; k < modeCount; ++k)
    {
        auto& button = modeButtons[(size_t) k];
        // k is passed as the button's choice, so reordering the array changes which mode a picture
        // stands for. The buttons stand 38 apart and are 28 wide: the first is at x 110, the last
        // at x 262.
        setUpRadioButton (button, P::lfoMode, k, modeCount, embedded (modes[k].strip, modes[k].size),
                          { 110 + 38 * k, 165, 28, 28 });
        button.setTooltip (modes[k].tooltip);
    }
    // The free and the synced rate both take column 0, at x 59; the level in column 6 stands at x
    // 317.
    setUpSliderRow (embedded (SliderBinImg::slider_rect_bronze_2432_1_png, SliderBinImg::slider_rect_bronze_2432_1_pngSize),
                    {
                        { &rateSlider, P::lfoRate, 0 },
                        { &depthSlider, P::lfoDepth, 1 },
                        { &frequencySlider, P::modFrequency, 2 },
                        { &waveformSlider, P::modWaveform, 3 },
                        { &shapeSlider, P::modShape, 4 },
                        { &mixSlider, P::mix, 5 },
                        { &levelSlider, P::level, 6 },
                        { &rateSyncSlider, P::lfoRateSync, 0 },
                    });
    // Both sliders cover the same rectangle, so this pairing is what leaves one of them showing.
    pairRates (rateSlider, rateSyncSlider, P::syncOn);
    setUpOptions (optionButton,
                  embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize),
                  { { "Rate Sync", P::syncOn }, { "Stereo Mod", P::stereoOn } }, OptionsOpen::onPress, sliderRowOptions);
    // "PopupMenuBool" is the report of the option menu, so toggling its two items is recorded as a
    // slider move is.
    setHistoryPrefixes (recordedReports);
    finishSetUp();
}
