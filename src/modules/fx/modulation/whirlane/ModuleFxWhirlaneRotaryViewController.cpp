/*
 * Builds the rotary effect's panel, a row of sliders, and the settings pop-over that opens from
 * it. The pop-over only creates and places its knob and switches, as it is given no model; the
 * panel's constructor then fetches them through getters, names them and binds them to parameters.
 * Clicks come back through buttonClicked, where the sync switch also changes which rate slider is
 * shown.
 */
#include "modules/fx/modulation/whirlane/ModuleFxWhirlaneRotaryViewController.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SliderBinImg.h"

#include <utility>

namespace
{
namespace P = WhirlaneParameters;

// The reports that become undo entries, in this order of test.
constexpr const char* recordedReports[] { "Tolvex2StateButton", "TolvexVerticalSlider", "TolvexKnob", "PopupMenuNumber" };

// The overlay's labels: name, text and box.
// The pop-over's labels: name, text and box.
const PanelPopOver::LabelPlace labelPlaces[] {
    { "syncLabel_", "SYNC", { 22, 80, 60, 20 } },
    { "crossoverShiftLabel_", "CROSS\nOVER\nSHIFT", { 96, 85, 60, 40 } },
    { "reverseLabel_", "REVERSE", { 160, 80, 80, 20 } },
    { "widthLabel_", "WIDTH", { 244, 80, 60, 20 } },
    { "stereoLabel_", "STEREO", { 318, 80, 60, 20 } },
};
// A face at which the three lines of the shift label fit their box.
constexpr float labelHeight = 12.0f;
// Side of the square box that the width knob and the four switches share.
constexpr int settingSize = 20;
} // namespace

WhirlaneModuleSettingComponent::WhirlaneModuleSettingComponent (juce::Component* editor, const juce::String& name)
    : PanelPopOver (name)
{
    addCoverLabels (labels, labelPlaces, labelHeight);

    // The strip holds 101 pictures, one for each hundredth of the knob's travel with both ends
    // counted.
    widthKnob.setImage (ModulePanel::embedded (KnobBinImg::knob_fxsetting_4040_101_png, KnobBinImg::knob_fxsetting_4040_101_pngSize),
                        101, false);
    PanelWidgets::setUpValueControl (widthKnob, editor, 0.0);
    widthKnob.setBounds (264, 60, settingSize, settingSize);
    addAndMakeVisible (widthKnob);

    const auto switchStrip
        = ModulePanel::embedded (ButtonBinImg::button_fxsetting_1818_2_png, ButtonBinImg::button_fxsetting_1818_2_pngSize);
    // Each x centres its switch over its label: the SYNC label's middle is 22 + 60 / 2 = 52, and
    // the switch's is 42 + 20 / 2 = 52. The switches end at y = 80, where most labels begin, so a
    // switch and its label have to be moved together.
    for (auto [button, x] : { std::pair { &syncSwitch, 42 }, std::pair { &shiftSwitch, 116 }, std::pair { &reverseSwitch, 190 },
                              std::pair { &stereoSwitch, 338 } })
    {
        button->setImage (switchStrip, false);
        button->setBounds (x, 60, settingSize, settingSize);
        addAndMakeVisible (*button);
    }

    placeCloseSwitch (closeSwitch);
}

WhirlaneModuleSettingComponent::~WhirlaneModuleSettingComponent() = default;

void WhirlaneModuleSettingComponent::paint (juce::Graphics& g)
{
    PanelPopOver::paint (g);
    // Drawn after the base's painting so that the frame lies on top of it; the child controls are
    // painted later still and stay above the frame.
    g.setColour (juce::Colours::white);
    g.drawRoundedRectangle (stereoGroup.toFloat(), 3.0f, 1.0f);
}

//==============================================================================
ModuleFxWhirlaneRotaryViewController::ModuleFxWhirlaneRotaryViewController (ModuleFxWhirlaneRotaryModel* model,
                                                                            juce::Component* editor, const juce::String& name)
    : FxPanel (model, editor, name,
               embedded (FxBackgroundBinImg::bg_fx_rotary_whirlane_png, FxBackgroundBinImg::bg_fx_rotary_whirlane_pngSize)),
      settings (editor, "settingComponent_")
{
    using namespace ButtonBinImg;
    setUpOnSwitch (onSwitch, sliderRowOnSwitch);
    // The last number is the slider's place in the row. Rate and RateSync both take place 0, and
    // pairRates below ties the two to SyncOn so that they can share it.
    setUpSliderRow (embedded (SliderBinImg::slider_rect_silver_2432_1_png, SliderBinImg::slider_rect_silver_2432_1_pngSize),
                    {
                        { &rateSlider, P::rate, 0 },
                        { &depthSlider, P::depth, 1 },
                        { &distanceSlider, P::distance, 2 },
                        { &intensitySlider, P::intensity, 3 },
                        { &crossoverSlider, P::crossoverFreq, 4 },
                        { &mixSlider, P::mix, 5 },
                        { &dryLevelSlider, P::dryLevel, 6 },
                        { &rateSyncSlider, P::rateSync, 0 },
                    });
    pairRates (rateSlider, rateSyncSlider, P::syncOn);

    setUpSettings (prefButton, embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize),
                   { sliderRowOptions.x, sliderRowOptions.y, 17, 17 }, settings, settings.getCloseSwitch());
    auto& width = settings.getWidthKnob();
    width.setName (nameOf (P::width));
    // The default comes from the model, so a double click, or a click with Alt held, takes the
    // knob back to the width that a new module starts with.
    width.setDoubleClickReturnValue (true, model->getDefaultParameter (P::width), juce::ModifierKeys::altModifier);
    bindSettingsKnob (width, P::width);
    // The type of each pair links a switch to its parameter, and the loop gives all four the same
    // treatment; a further switch in the pop-over needs a pair here, or it stays unnamed and
    // unbound.
    for (auto [button, parameter] : { std::pair { &settings.getSyncSwitch(), P::syncOn },
                                      std::pair { &settings.getShiftSwitch(), P::crossoverShiftOn },
                                      std::pair { &settings.getReverseSwitch(), P::reverseOn },
                                      std::pair { &settings.getStereoSwitch(), P::stereoOn } })
    {
        button->setName (nameOf (parameter));
        bindSettingsSwitch (*button, parameter);
    }

    setHistoryPrefixes (recordedReports);
    finishSetUp();
}

ModuleFxWhirlaneRotaryViewController::~ModuleFxWhirlaneRotaryViewController() = default;

void ModuleFxWhirlaneRotaryViewController::buttonClicked (juce::Button* button)
{
    // The base handles every click first; the sync switch alone needs the extra step, which
    // therefore runs after the base has dealt with the click.
    FxPanel::buttonClicked (button);
    // The rate the switch asks for is there when the overlay closes.
    if (button == &settings.getSyncSwitch())
    {
        showSyncedRates();
        repaint();
    }
}
