#include "modules/fx/pitch/pitchula/ModuleFxPitchulaPitchShifterViewController.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

namespace
{
using P = PitchulaParameters::Index;

// The reports that become undo entries: the switches, the arrows' steps
// (written as the knobs write theirs), the knobs and the engine buttons.
constexpr const char* recordedReports[] { "Tolvex2StateButton", "TolvexKnob", "PopupMenuNumber" };

juce::Image picture (const void* data, int size)
{
    return ModulePanel::embedded (data, size);
}

// The pop-over's labels: name, text and box.
const PanelPopOver::LabelPlace labelPlaces[] {
    { "lowPassFreqLabel_", "LPF", { 6, 80, 60, 20 } },
    { "lowPassDryInLabel_", "LPF\nDRY IN", { 70, 80, 60, 35 } },
    // Inside the pop-over, centred under the link switch (at 154, 20 wide).
    { "linkLabel_", "LR PITCH\nTRACKER\nLINK", { 128, 80, 72, 50 } },
    { "mode1Label_", "MODE 1", { 30, 140, 80, 50 } },
    { "mode2Label_", "MODE 2", { 90, 140, 80, 50 } },
};
// The default label face at a height at which "LR PITCH" fits its box.
constexpr float labelHeight = 12.0f;
constexpr int settingSize = 20;
// The engine buttons' radio group.
constexpr int modeGroup = 70;
} // namespace

PitchulaModuleSettingComponent::PitchulaModuleSettingComponent (juce::Component* editor, const juce::String& name)
    : PanelPopOver (name)
{
    addCoverLabels (labels, labelPlaces, labelHeight);
    const auto switchStrip = picture (ButtonBinImg::button_fxsetting_1818_2_png, ButtonBinImg::button_fxsetting_1818_2_pngSize);
    for (auto [button, place] : { std::pair { &linkSwitch, juce::Point<int> { 154, 60 } },
                                  std::pair { &lowpassDryInSwitch, juce::Point<int> { 90, 60 } },
                                  std::pair { &mode1Button, juce::Point<int> { 60, 130 } },
                                  std::pair { &mode2Button, juce::Point<int> { 120, 130 } } })
    {
        button->setImage (switchStrip, false);
        button->setBounds (place.x, place.y, settingSize, settingSize);
        addAndMakeVisible (*button);
    }
    for (auto* button : { &mode1Button, &mode2Button })
        button->setRadioGroupId (modeGroup);

    lowpassKnob.setImage (picture (KnobBinImg::knob_fxsetting_4040_101_png, KnobBinImg::knob_fxsetting_4040_101_pngSize), 101,
                          false);
    PanelWidgets::setUpValueControl (lowpassKnob, editor, 0.0);
    lowpassKnob.setBounds (26, 60, settingSize, settingSize);
    addAndMakeVisible (lowpassKnob);

    placeCloseSwitch (closeSwitch);
}

PitchulaModuleSettingComponent::~PitchulaModuleSettingComponent() = default;

//==============================================================================
ModuleFxPitchulaPitchShifterViewController::ModuleFxPitchulaPitchShifterViewController (
    ModuleFxPitchulaPitchShifterModel* model, juce::Component* editor, const juce::String& name)
    : FxPanel (model, editor, name,
               embedded (FxBackgroundBinImg::bg_fx_pitchshift_pitchula_png, FxBackgroundBinImg::bg_fx_pitchshift_pitchula_pngSize)),
      settings (editor, "settingComponent_")
{
    using namespace ButtonBinImg;
    using namespace KnobBinImg;
    // Two pixels above the frame's place: at 7 its corner would lie 3 pixels
    // into the dry knob's box; at 5 they share an edge line.
    setUpOnSwitch (powerButton, 5);

    const auto levels = picture (knob_pitchuladrywet_4048_101_png, knob_pitchuladrywet_4048_101_pngSize);
    setUpKnobs ({ { &pedalKnob, P::pedalPosition, 55, 91,
                    picture (knob_pitchulapedalpos_90108_101ver2_png, knob_pitchulapedalpos_90108_101ver2_pngSize), 101, 90,
                    108 },
                  { &dryKnob, P::dryLevel, 149, 32, levels, 101 },
                  { &wetKnob, P::wetLevel, 106, 32, levels, 101 } });
    // The dry signal is off at its default; a reset brings it to the middle.
    dryKnob.setDoubleClickReturnValue (true, 0.5, juce::ModifierKeys::altModifier);

    const auto intervals = picture (knob_pitchulapitch_4028_50_png, knob_pitchulapitch_4028_50_pngSize);
    for (auto [knob, parameter, x] : { std::tuple { &startKnob, P::pitchStart, 3 }, std::tuple { &endKnob, P::pitchEnd, 157 } })
    {
        knob->setImage (intervals, 50, false);
        setUpKnob (*knob, parameter, { x, 162, 40, 28 });
        // The window shows its own text: no value bubble.
        knob->setPopupDisplayEnabled (false, false, nullptr);
    }
    const auto up = picture (button_pitchula_pitch_up_1212_2_png, button_pitchula_pitch_up_1212_2_pngSize);
    const auto down = picture (button_pitchula_pitch_down_1212_2_png, button_pitchula_pitch_down_1212_2_pngSize);
    setUpIndexStep (startUp, startKnob, P::pitchStart, 1, up, { 0, 0 }, { 43, 163, 12, 12 });
    setUpIndexStep (endUp, endKnob, P::pitchEnd, 1, up, { 0, 0 }, { 145, 163, 12, 12 });
    setUpIndexStep (startDown, startKnob, P::pitchStart, -1, down, { 0, 0 }, { 43, 175, 12, 12 });
    setUpIndexStep (endDown, endKnob, P::pitchEnd, -1, down, { 0, 0 }, { 145, 175, 12, 12 });

    setUpSettings (prefButton, picture (button_prefs_1751_3_png, button_prefs_1751_3_pngSize), { 8, 8, 17, 17 }, settings,
                   settings.getCloseSwitch());
    auto& lowpass = settings.getLowpassKnob();
    lowpass.setName (nameOf (P::lowpassFreq));
    lowpass.setDoubleClickReturnValue (true, model->getDefaultParameter (P::lowpassFreq), juce::ModifierKeys::altModifier);
    bindSettingsKnob (lowpass, P::lowpassFreq);
    for (auto [button, parameter] : { std::pair { &settings.getLinkSwitch(), P::linkOn },
                                      std::pair { &settings.getLowpassDryInSwitch(), P::lowpassDryIn } })
    {
        button->setName (nameOf (parameter));
        bindSettingsSwitch (*button, parameter);
    }
    // One report per change of engine, in the selector's own values.
    for (int engine : { 0, 1 })
    {
        auto& button = settings.getModeButton (engine);
        button.setName (nameOf (P::mode));
        bindSettingsChoice (button, P::mode, engine, 2, "PopupMenuNumber");
    }

    setHistoryPrefixes (recordedReports);
    finishSetUp();
}

ModuleFxPitchulaPitchShifterViewController::~ModuleFxPitchulaPitchShifterViewController() = default;
