#include "modules/fx/pitch/tunavox/ModuleFxTunavoxSmartHarmonyViewController.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

namespace
{
using P = TunavoxParameters::Index;

// The reports that become undo entries: the switches, the arrows' and note
// buttons' steps (written as the knobs write theirs) and the knobs.
constexpr const char* recordedReports[] { "Tolvex2StateButton", "Tolvex2StateKickButton", "TolvexKnob", "PopupMenuNumber" };

juce::Image picture (const void* data, int size)
{
    return ModulePanel::embedded (data, size);
}

// The pop-over's labels: name, text and box.
const PanelPopOver::LabelPlace labelPlaces[] {
    { "dryLabel_", "DRY", { 6, 40, 60, 20 } },
    { "harmony1Label_", "H 1", { 70, 40, 60, 20 } },
    { "harmony2Label_", "H 2", { 134, 40, 60, 20 } },
    { "dryPanningLabel_", "PANNING", { 6, 80, 60, 20 } },
    { "harmony1PanningLabel_", "PANNING", { 70, 80, 60, 20 } },
    { "harmony2PanningLabel_", "PANNING", { 134, 80, 60, 20 } },
    { "referenceFrequencyLabel_", "REF.\nFREQ.", { 6, 125, 60, 35 } },
    { "harmony1DelayLabel_", "DELAY", { 70, 125, 60, 20 } },
    { "harmony2DelayLabel_", "DELAY", { 134, 125, 60, 20 } },
    { "lowPassDryInLabel_", "LPF\nDRY IN", { 6, 185, 60, 35 } },
    // Centred under the link switch (at 154, 20 wide) and inside the pop-over.
    { "linkLabel_", "LR PITCH\nTRACKER\nLINK", { 128, 190, 72, 40 } },
};
// The pop-over's labels' face: the default label face at a height at which
// "PANNING" fits its box.
constexpr float labelHeight = 12.0f;

// The pop-over's knobs in TunavoxModuleSettingComponent::Knob order.
constexpr juce::Point<int> knobPlaces[] { { 26, 60 }, { 90, 60 }, { 154, 60 }, { 26, 105 }, { 90, 105 }, { 154, 105 } };
constexpr int settingSize = 20;
} // namespace

TunavoxModuleSettingComponent::TunavoxModuleSettingComponent (juce::Component* editor, const juce::String& name)
    : PanelPopOver (name)
{
    addCoverLabels (labels, labelPlaces, labelHeight);

    knobs[dryPanning] = std::make_unique<TolvexKnobLR> ("");
    knobs[harmony1Panning] = std::make_unique<TolvexKnobLR> ("");
    knobs[harmony2Panning] = std::make_unique<TolvexKnobLR> ("");
    knobs[referenceFrequency] = std::make_unique<TolvexReferenceFrequencyKnob> ("");
    knobs[harmony1Delay] = std::make_unique<TolvexDelay1000MSKnob> ("");
    knobs[harmony2Delay] = std::make_unique<TolvexDelay1000MSKnob> ("");
    const auto strip = picture (KnobBinImg::knob_fxsetting_4040_101_png, KnobBinImg::knob_fxsetting_4040_101_pngSize);
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        auto& knob = *knobs[k];
        knob.setImage (strip, 101, false);
        PanelWidgets::setUpValueControl (knob, editor, 0.0);
        knob.setBounds (knobPlaces[k].x, knobPlaces[k].y, settingSize, settingSize);
        addAndMakeVisible (knob);
    }

    const auto switchStrip = picture (ButtonBinImg::button_fxsetting_1818_2_png, ButtonBinImg::button_fxsetting_1818_2_pngSize);
    for (auto [button, x] : { std::pair { &lowpassDryInSwitch, 26 }, std::pair { &linkSwitch, 154 } })
    {
        button->setImage (switchStrip, false);
        button->setBounds (x, 165, settingSize, settingSize);
        addAndMakeVisible (*button);
    }

    placeCloseSwitch (closeSwitch);
}

TunavoxModuleSettingComponent::~TunavoxModuleSettingComponent() = default;

void TunavoxModuleSettingComponent::paint (juce::Graphics& g)
{
    PanelPopOver::paint (g);
    g.setColour (juce::Colours::white);
    for (const auto& column : voiceColumns)
        g.drawRoundedRectangle (column.toFloat(), 3.0f, 1.0f);
}

//==============================================================================
ModuleFxTunavoxSmartHarmonyViewController::ModuleFxTunavoxSmartHarmonyViewController (
    ModuleFxTunavoxSmartHarmonyModel* model, juce::Component* editor, const juce::String& name)
    : FxPanel (model, editor, name,
               embedded (FxBackgroundBinImg::bg_fx_pitchshift_tunavox_png, FxBackgroundBinImg::bg_fx_pitchshift_tunavox_pngSize)),
      settings (editor, "settingComponent_")
{
    using namespace ButtonBinImg;
    using namespace KnobBinImg;
    setUpOnSwitch (powerButton);

    keyKnob.setImage (picture (knob_blackscallop_4048_12_png, knob_blackscallop_4048_12_pngSize), 12, false);
    setUpKnob (keyKnob, P::key, { 9, 44, 40, 48 });
    for (size_t i = 0; i < noteButtons.size(); ++i)
    {
        auto& note = *(noteButtons[i] = std::make_unique<Tolvex2StateButton> (nameOf (P::key)));
        note.setClickingTogglesState (false);
        note.setTriggeredOnMouseDown (true);
        note.setBounds (notePlaces[i].x, notePlaces[i].y, 8, 8);
        addAndMakeVisible (note);
        // A new key is written and reported in the key knob's steps.
        bindSettingsChoice (note, P::key, (int) i, 12, "TolvexKnob");
    }

    scaleKnob.setImage (picture (knob_tunavox_6412_18_png, knob_tunavox_6412_18_pngSize), 18, false);
    setUpKnob (scaleKnob, P::scale, { 68, 58, 64, 12 });
    const auto right = picture (button_right_arrow_white_0406_2_png, button_right_arrow_white_0406_2_pngSize);
    const auto left = picture (button_left_arrow_white_0406_2_png, button_left_arrow_white_0406_2_pngSize);
    setUpIndexStep (scaleRight, scaleKnob, P::scale, 1, right, { 0, 0 }, { 132, 53, 13, 22 });
    setUpIndexStep (scaleLeft, scaleKnob, P::scale, -1, left, { 1, 0 }, { 55, 53, 13, 22 });

    const auto strip = picture (knob_blackscallop_4048_101_png, knob_blackscallop_4048_101_pngSize);
    setUpKnobs ({ { &dryLevelKnob, P::dryLevel, 9, 106, strip, 101 },
                  { &harmony1LevelKnob, P::harmony1Level, 56, 106, strip, 101 },
                  { &harmony2LevelKnob, P::harmony2Level, 104, 106, strip, 101 } });
    // Voice 2 is silent at its default; a reset brings it to the middle.
    harmony2LevelKnob.setDoubleClickReturnValue (true, 0.5, juce::ModifierKeys::altModifier);
    lowpassKnob.setImage (strip, 101, false);
    setUpKnob (lowpassKnob, P::lowpassFreq, { 151, 44, 40, 48 });
    setUpKnobs ({ { &levelKnob, P::level, 151, 106, strip, 101 } });

    const auto intervals = picture (knob_tunavox_2611_17_png, knob_tunavox_2611_17_pngSize);
    harmony1NoteKnob.setImage (intervals, 17, false);
    harmony2NoteKnob.setImage (intervals, 17, false);
    setUpKnob (harmony1NoteKnob, P::harmony1Note, { 60, 84, 26, 11 });
    setUpKnob (harmony2NoteKnob, P::harmony2Note, { 107, 84, 26, 11 });
    // The windows show their own text: no value bubble.
    for (auto* window : { static_cast<juce::Slider*> (&scaleKnob), static_cast<juce::Slider*> (&harmony1NoteKnob),
                          static_cast<juce::Slider*> (&harmony2NoteKnob) })
        window->setPopupDisplayEnabled (false, false, nullptr);
    const auto up = picture (button_up_arrow_white_0604_2_png, button_up_arrow_white_0604_2_pngSize);
    const auto down = picture (button_down_arrow_white_0604_2_png, button_down_arrow_white_0604_2_pngSize);
    setUpIndexStep (harmony1Up, harmony1NoteKnob, P::harmony1Note, 1, up, { 0, 2 }, { 86, 79, 12, 11 });
    setUpIndexStep (harmony2Up, harmony2NoteKnob, P::harmony2Note, 1, up, { 0, 2 }, { 133, 79, 12, 11 });
    setUpIndexStep (harmony1Down, harmony1NoteKnob, P::harmony1Note, -1, down, { 0, -1 }, { 86, 90, 12, 11 });
    setUpIndexStep (harmony2Down, harmony2NoteKnob, P::harmony2Note, -1, down, { 0, -1 }, { 133, 90, 12, 11 });

    setUpSettings (prefButton, picture (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize), { 8, 8, 17, 17 },
                   settings, settings.getCloseSwitch());
    using Knob = TunavoxModuleSettingComponent::Knob;
    for (auto [knob, parameter] : { std::pair { Knob::dryPanning, P::dryPanning },
                                    std::pair { Knob::harmony1Panning, P::harmony1Panning },
                                    std::pair { Knob::harmony2Panning, P::harmony2Panning },
                                    std::pair { Knob::referenceFrequency, P::referenceFrequency },
                                    std::pair { Knob::harmony1Delay, P::harmony1Delay },
                                    std::pair { Knob::harmony2Delay, P::harmony2Delay } })
    {
        auto& control = settings.getKnob (knob);
        control.setName (nameOf (parameter));
        control.setDoubleClickReturnValue (true, model->getDefaultParameter (parameter), juce::ModifierKeys::altModifier);
        bindSettingsKnob (control, parameter);
    }
    for (auto [button, parameter] : { std::pair { &settings.getLowpassDryInSwitch(), P::lowpassDryIn },
                                      std::pair { &settings.getLinkSwitch(), P::linkOn } })
    {
        button->setName (nameOf (parameter));
        bindSettingsSwitch (*button, parameter);
    }

    setHistoryPrefixes (recordedReports);
    finishSetUp();
}

ModuleFxTunavoxSmartHarmonyViewController::~ModuleFxTunavoxSmartHarmonyViewController() = default;

void ModuleFxTunavoxSmartHarmonyViewController::sliderValueChanged (juce::Slider* slider)
{
    FxPanel::sliderValueChanged (slider);
    if (slider == &keyKnob)
        showNoteButtons();
}

void ModuleFxTunavoxSmartHarmonyViewController::buttonClicked (juce::Button* button)
{
    FxPanel::buttonClicked (button);
    for (const auto& note : noteButtons)
        if (note.get() == button)
        {
            // The knob turns to the key written (the buttons show it too).
            showParameter (P::key);
            keyKnob.repaint();
            showNoteButtons();
            return;
        }
}

void ModuleFxTunavoxSmartHarmonyViewController::showNoteButtons()
{
    const int key = nearestStep (moduleModel->getParameter (P::key), 12);
    for (size_t i = 0; i < noteButtons.size(); ++i)
    {
        noteButtons[i]->setToggleState ((int) i == key, juce::dontSendNotification);
        // A state shown, not a user's edit: nothing to report at the release.
        noteButtons[i]->setCurrentHistoryValue();
    }
}
