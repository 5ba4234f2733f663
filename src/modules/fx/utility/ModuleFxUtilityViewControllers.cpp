/*
 * Builds four module panels: each constructor sets a background image, and three of them place
 * widgets over it and bind them to model parameters by index. The model holds the values, and the
 * shared panel base refreshes bound widgets on loading and automation. Two panels add a step of
 * their own: the panner folds two toggles into one source value and shows it back on both, and the
 * volume panel hands its fader the taper and maximum before the base refreshes it.
 */
#include "modules/fx/utility/ModuleFxUtilityViewControllers.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SliderBinImg.h"
#include "ui/resources/SwitchBinImg.h"

ModuleFxKillSwitchViewController::ModuleFxKillSwitchViewController (ModuleFxKillSwitchModel* model, juce::Component* editor,
                                                                    const juce::String& name)
    : FxPanel (model, editor, name,
               juce::ImageCache::getFromMemory (FxBackgroundBinImg::bg_fx_killswitch_png,
                                                FxBackgroundBinImg::bg_fx_killswitch_pngSize)),
      killSwitch (model->getParameterName (KillSwitchParameters::onBypass))
{
    using namespace SwitchBinImg;
    setUpSwitch (killSwitch, KillSwitchParameters::onBypass,
                 juce::ImageCache::getFromMemory (switch_led_greenred_4058_2_png, switch_led_greenred_4058_2_pngSize),
                 { 8, 52, 40, 58 });
    // Static, so the array stays valid after the constructor returns if the panel keeps only a
    // view of it.
    static constexpr const char* prefixes[] { "Tolvex2StateButton" };
    setHistoryPrefixes (prefixes);
    finishSetUp();
}

ModuleFxBlankPanelViewController::ModuleFxBlankPanelViewController (ModuleFxBlankPanelModel* model, juce::Component* editor,
                                                                    const juce::String& name)
    : ModuleViewController (model, editor, name),
      background (juce::ImageCache::getFromMemory (FxBackgroundBinImg::bg_fx_blankpanel_png,
                                                   FxBackgroundBinImg::bg_fx_blankpanel_pngSize))
{
    // The panel takes its size from the image, so the background drawn at 0, 0 covers it exactly.
    setSize (background.getWidth(), background.getHeight());
    liveSwitchEditor->getSwitch()->setVisible (false);
    loadParameterState();
}

void ModuleFxBlankPanelViewController::paint (juce::Graphics& g)
{
    g.drawImageAt (background, 0, 0);
}

namespace
{
// Fader and knob gestures, the switches and the source choices are undo entries.
constexpr const char* pannerHistoryPrefixes[] { "TolvexVerticalSlider", "Tolvex2StateButton", "TolvexKnob", "RadioButtons" };
// The same with the taper menu's choices.
constexpr const char* volumeHistoryPrefixes[] { "TolvexVerticalSlider", "Tolvex2StateButton", "RadioButtons",
                                                "PopupMenuNumber" };
} // namespace

// Both source toggles carry the same parameter name, so a name can't tell which side was clicked;
// buttonClicked() compares addresses instead.
ModuleFxStereoPannerViewController::ModuleFxStereoPannerViewController (ModuleFxStereoPannerModel* model,
                                                                        juce::Component* editor, const juce::String& name)
    : FxPanel (model, editor, name,
               embedded (FxBackgroundBinImg::bg_fx_stereopanner_png, FxBackgroundBinImg::bg_fx_stereopanner_pngSize)),
      onSwitch (model->getParameterName (StereoPannerParameters::onBypass)),
      leftSource (model->getParameterName (StereoPannerParameters::source)),
      rightSource (model->getParameterName (StereoPannerParameters::source)),
      levelFader (model->getParameterName (StereoPannerParameters::level)),
      widthKnob (model->getParameterName (StereoPannerParameters::width)),
      panKnob (model->getParameterName (StereoPannerParameters::panning)),
      phaseSwitch (model->getParameterName (StereoPannerParameters::phaseOn))
{
    using namespace StereoPannerParameters;
    using namespace ButtonBinImg;
    setUpOnSwitch (onSwitch);
    // The source toggles are set up without a parameter index, unlike the other widgets here.
    // Neither side alone is a value of the source, so showSource() translates from the model to
    // the toggles and buttonClicked() translates back.
    setUpPlainToggle (leftSource, embedded (button_square_left_2020_2_png, button_square_left_2020_2_pngSize), { 15, 29, 20, 20 });
    // 2 px right of the place that would cover the left toggle's edge.
    setUpPlainToggle (rightSource, embedded (button_square_right_2020_2_png, button_square_right_2020_2_pngSize),
                      { 35, 29, 20, 20 });
    levelFader.setHandleImage (embedded (SliderBinImg::slider_rect_white_2118_1_png, SliderBinImg::slider_rect_white_2118_1_pngSize));
    setUpKnob (levelFader, level, { 24, 50, 21, 177 });
    widthKnob.setImage (embedded (KnobBinImg::knob_regularwhite_2025_101_png, KnobBinImg::knob_regularwhite_2025_101_pngSize), 101,
                        false);
    setUpKnob (widthKnob, width, { 58, 67, 20, 25 });
    setUpKnobs ({ { &panKnob, panning, 48, 112,
                    embedded (KnobBinImg::knob_whiteharmonic_4048_101_png, KnobBinImg::knob_whiteharmonic_4048_101_pngSize), 101 } });
    setUpSwitch (phaseSwitch, phaseOn, embedded (button_phase_black_2828_2_png, button_phase_black_2828_2_pngSize),
                 { 53, 170, 28, 28 });
    setHistoryPrefixes (pannerHistoryPrefixes);
    finishSetUp();
}

// Reads the source as one of four steps and lights both toggles for stereo, one for a single input
// and none for silence. The states are set without notification, so showing a source can't come
// back as a click and write the parameter again.
void ModuleFxStereoPannerViewController::showSource()
{
    const int s = nearestStep (moduleModel->getParameter (StereoPannerParameters::source), 4);
    leftSource.setToggleState (s == StereoPannerParameters::leftInput || s == StereoPannerParameters::stereo,
                               juce::dontSendNotification);
    rightSource.setToggleState (s == StereoPannerParameters::rightInput || s == StereoPannerParameters::stereo,
                                juce::dontSendNotification);
}

void ModuleFxStereoPannerViewController::loadParameterState()
{
    // The base refreshes the bound widgets; the two source toggles have no binding and follow
    // separately.
    FxPanel::loadParameterState();
    showSource();
}

void ModuleFxStereoPannerViewController::setParameterAutomated (int index, float value)
{
    // The index isn't compared with the source: while the source sits on a macro, a message for
    // any parameter refreshes the toggles. Repeating that for an unchanged source does nothing
    // visible.
    FxPanel::setParameterAutomated (index, value);
    // A source on a macro (from a stored state: the toggles have no menu).
    if (moduleModel->getMacroParameterIndex (StereoPannerParameters::source) > 0)
        showSource();
}

// Turns the states of the two toggles after a click into one source. With left lit, switching
// right on gives stereo; switching left off next leaves the right input, and switching right off
// as well gives silence.
void ModuleFxStereoPannerViewController::buttonClicked (juce::Button* button)
{
    if (button != &leftSource && button != &rightSource)
    {
        FxPanel::buttonClicked (button);
        return;
    }
    using namespace StereoPannerParameters;
    // Read before writeChoice() runs, which is given both the old and the new step.
    const int old = nearestStep (moduleModel->getParameter (source), 4);
    const bool left = leftSource.getToggleState(), right = rightSource.getToggleState();
    const int chosen = left ? (right ? stereo : leftInput) : (right ? rightInput : silence);
    // The step is stored divided by 3, so four steps span 0 to 1: a choice numbered 2 is written
    // as about 0.667 and found again by nearestStep() with 4 steps. An unchanged choice writes
    // nothing.
    if (chosen != old)
        writeChoice ("RadioButtons", leftSource.getName(), source, (float) chosen / 3.0f, old, chosen);
    // Shown from the model and not from the click, so the toggles end on the value that is stored.
    showSource();
}

// Keeps the model under its concrete type too, because showLaw() asks it for the taper and
// maximum. The pointer is set in the initialiser list, ahead of the set-up calls in the body. The
// three maximum-output buttons share one parameter name and differ by the choice number they are
// given.
ModuleFxVolumeViewController::ModuleFxVolumeViewController (ModuleFxVolumeModel* model, juce::Component* editor,
                                                            const juce::String& name)
    : FxPanel (model, editor, name, embedded (FxBackgroundBinImg::bg_fx_volume_png, FxBackgroundBinImg::bg_fx_volume_pngSize)),
      volume (model),
      phaseSwitch (model->getParameterName (VolumeParameters::phaseOn)),
      onSwitch (model->getParameterName (VolumeParameters::onBypass)),
      fader (model->getParameterName (VolumeParameters::level)),
      maxOutputButtons { Tolvex2StateButton (model->getParameterName (VolumeParameters::maxOutputType)),
                         Tolvex2StateButton (model->getParameterName (VolumeParameters::maxOutputType)),
                         Tolvex2StateButton (model->getParameterName (VolumeParameters::maxOutputType)) },
      taperButton (model->getParameterName (VolumeParameters::potType))
{
    using namespace VolumeParameters;
    using namespace ButtonBinImg;
    // 5 px left of the place that would cover the on switch's edge.
    setUpSwitch (phaseSwitch, phaseOn, embedded (button_phase_black_2828_2_png, button_phase_black_2828_2_pngSize),
                 { 38, 7, 28, 28 });
    setUpOnSwitch (onSwitch);
    fader.setHandleImage (embedded (SliderBinImg::slider_rect_white_3522_1_png, SliderBinImg::slider_rect_white_3522_1_pngSize));
    setUpKnob (fader, level, { 6, 48, 35, 181 });
    const auto round = embedded (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize);
    // Stacks the buttons 19 px apart, with tops at 59, 78 and 97; at 20 px high, each overlaps the
    // one above by 1 px. The loop index is also the choice a button selects, so changing the order
    // changes the meaning.
    for (int k = 0; k < 3; ++k)
        setUpRadioButton (maxOutputButtons[(size_t) k], maxOutputType, k, 3, round, { 45, 59 + 19 * k, 20, 20 });
    taperButton.setImage (embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize));
    // The entries are names without values, so their position in the list is what ties each one to
    // a taper.
    setUpChoiceMenu (taperButton, potType, { "Linear", "Log", "AntiLog", "W-Taper" }, { 8, 8, 17, 17 });
    setHistoryPrefixes (volumeHistoryPrefixes);
    finishSetUp();
}

// Copies the taper and maximum from the model to the fader. The fader keeps its own copy, so
// loading, automation and a new choice each have to come through here.
void ModuleFxVolumeViewController::showLaw()
{
    fader.setTaper (volume->getPotType());
    fader.setMaxOutput (volume->getMaxOutputType());
}

void ModuleFxVolumeViewController::loadParameterState()
{
    // The law first: the fader's text follows it.
    showLaw();
    FxPanel::loadParameterState();
}

void ModuleFxVolumeViewController::setParameterAutomated (int index, float value)
{
    // Refreshed for any index and ahead of the base, so the fader is updated under the model's
    // current taper and maximum.
    showLaw();
    FxPanel::setParameterAutomated (index, value);
}

// The parameter number is ignored because both choices on this panel, taper and maximum output,
// change the fader's law.
void ModuleFxVolumeViewController::choiceWritten (int)
{
    showLaw();
}
