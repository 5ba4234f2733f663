#include "modules/fx/pitch/chordiva/ModuleFxChordivaHarmonizerViewController.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SliderBinImg.h"

namespace
{
using P = ChordivaParameters::Index;

juce::String semiToneText (int index)
{
    const int semitones = index - 24;
    return semitones > 0 ? "+" + juce::String (semitones) : juce::String (semitones);
}

// The reports that become undo entries: the switches, the step buttons'
// steps (written as the knobs write theirs), the knobs and the sliders.
constexpr const char* recordedReports[] { "Tolvex2StateButton", "Tolvex2StateKickButton", "TolvexKnob",
                                          "TolvexVerticalSlider" };

juce::Image picture (const void* data, int size)
{
    return ModulePanel::embedded (data, size);
}

// The pop-over's labels: name, text and box; all but the two switches'
// left-aligned.
const PanelPopOver::LabelPlace labelPlaces[] {
    { "", "PANNING", { 165, 33, 70, 20 } },
    { "dryPanningLabel_", "DRY", { 106, 82, 40, 25 } },
    { "pitch1PanningLabel_", "P1", { 173, 82, 40, 25 } },
    { "pitch2PanningLabel_", "P2", { 203, 82, 40, 25 } },
    { "pitch3PanningLabel_", "P3", { 233, 82, 40, 25 } },
    { "pitch4PanningLabel_", "P4", { 263, 82, 40, 25 } },
    { "drySignalAlignLabel_", "DRY SIGNAL\nALIGN", { 2, 68, 100, 25 } },
    { "lrEnvelopeLinkLabel_", "LR ENVELOPE\nLINK", { 297, 68, 100, 25 } },
};
constexpr size_t centredLabels = 6;
constexpr float labelHeight = 11.0f;

constexpr int panX[] { 115, 175, 205, 235, 265 };
constexpr int settingSize = 20;

// The slider column of each level, left to right: dry, the voices, the output.
constexpr int sliderX[] { 21, 59, 98, 136, 174, 336 };
constexpr int semiToneX[] { 54, 94, 131, 169 };
constexpr int upX[] { 72, 111, 149, 187 };
constexpr int downX[] { 54, 93, 131, 169 };
} // namespace

namespace ChordivaKnobRows
{
const IndexKnobRow semiTone { 48, 0.0208333f, semiToneText, IndexKnobRow::List::lastToFirst };
} // namespace ChordivaKnobRows

ChordivaModuleSettingComponent::ChordivaModuleSettingComponent (juce::Component* editor, const juce::String& name)
    : PanelPopOver (name)
{
    addCoverLabels (labels, labelPlaces, labelHeight);
    for (size_t i = 0; i < centredLabels; ++i)
        labels[i]->setJustificationType (juce::Justification::centredLeft);

    const auto strip = picture (KnobBinImg::knob_fxsetting_4040_101_png, KnobBinImg::knob_fxsetting_4040_101_pngSize);
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        auto& knob = knobs[k];
        knob.setImage (strip, 101, false);
        PanelWidgets::setUpValueControl (knob, editor, 0.0);
        knob.setBounds (panX[k], 62, settingSize, settingSize);
        addAndMakeVisible (knob);
    }

    const auto switchStrip = picture (ButtonBinImg::button_fxsetting_1818_2_png, ButtonBinImg::button_fxsetting_1818_2_pngSize);
    for (auto [button, x] : { std::pair { &dryAlignSwitch, 43 }, std::pair { &envelopeLinkSwitch, 337 } })
    {
        button->setImage (switchStrip, false);
        button->setBounds (x, 40, settingSize, settingSize);
        addAndMakeVisible (*button);
    }

    placeCloseSwitch (closeSwitch);
}

ChordivaModuleSettingComponent::~ChordivaModuleSettingComponent() = default;

void ChordivaModuleSettingComponent::paint (juce::Graphics& g)
{
    PanelPopOver::paint (g);
    g.setColour (juce::Colours::white);
    g.drawRoundedRectangle (panningFrame.toFloat(), 3.0f, 1.0f);
}

//==============================================================================
ModuleFxChordivaHarmonizerViewController::ModuleFxChordivaHarmonizerViewController (
    ModuleFxChordivaHarmonizerModel* model, juce::Component* editor, const juce::String& name)
    : FxPanel (model, editor, name,
               embedded (FxBackgroundBinImg::bg_fx_pitchshift_chordiva_png, FxBackgroundBinImg::bg_fx_pitchshift_chordiva_pngSize)),
      settings (editor, "settingComponent_")
{
    using namespace ButtonBinImg;
    using namespace KnobBinImg;
    setUpOnSwitch (powerButton);

    const auto handle = picture (SliderBinImg::slider_rect_white_2218_1_png, SliderBinImg::slider_rect_white_2218_1_pngSize);
    TolvexLog15SliderMI* sliders[] { &drySlider, &voiceSliders[0], &voiceSliders[1], &voiceSliders[2], &voiceSliders[3],
                                     &outputSlider };
    const int levels[] { P::dryLevel, P::pitch1Level, P::pitch2Level, P::pitch3Level, P::pitch4Level, P::level };
    for (size_t i = 0; i < std::size (sliders); ++i)
    {
        sliders[i]->setHandleImage (handle);
        setUpKnob (*sliders[i], levels[i], { sliderX[i], 47, 22, 144 });
        // A double-click brings every level to 0 dB, the silent voices too.
        sliders[i]->setDoubleClickReturnValue (true, ChordivaParameters::unityLevel, juce::ModifierKeys::altModifier);
    }

    const auto windows = picture (knob_chordiva_pitch_3224_49_png, knob_chordiva_pitch_3224_49_pngSize);
    for (int v = 0; v < voiceCount; ++v)
    {
        auto& knob = semiToneKnobs[(size_t) v];
        knob.setImage (windows, 49, false);
        setUpKnob (knob, ChordivaParameters::semiToneOf (v), { semiToneX[v], 191, 32, 24 });
        // The window shows its own text: no value bubble.
        knob.setPopupDisplayEnabled (false, false, nullptr);
    }
    const auto up = picture (button_square_chordiva_pitchup_1416_2_png, button_square_chordiva_pitchup_1416_2_pngSize);
    const auto down = picture (button_square_chordiva_pitchdown_1416_2_png, button_square_chordiva_pitchdown_1416_2_pngSize);
    for (int v = 0; v < voiceCount; ++v)
        setUpIndexStep (upButtons[(size_t) v], semiToneKnobs[(size_t) v], ChordivaParameters::semiToneOf (v), 1, up, {},
                        { upX[v], 215, 14, 16 });
    for (int v = 0; v < voiceCount; ++v)
        setUpIndexStep (downButtons[(size_t) v], semiToneKnobs[(size_t) v], ChordivaParameters::semiToneOf (v), -1, down,
                        {}, { downX[v], 215, 14, 16 });

    const auto square = picture (button_square_chordiva_1212_2_png, button_square_chordiva_1212_2_pngSize);
    for (auto [button, parameter, y] : { std::tuple { &detuneDrySwitch, P::detuneDryIn, 162 },
                                         std::tuple { &detuneP1P2Switch, P::detuneP1P2In, 175 },
                                         std::tuple { &detuneP3P4Switch, P::detuneP3P4In, 188 },
                                         std::tuple { &envelopeDrySwitch, P::envelopeDryIn, 55 },
                                         std::tuple { &lowpassDrySwitch, P::lowpassDryIn, 113 } })
        setUpSwitch (*button, parameter, square, { 208, y, 12, 12 });

    const auto strip = picture (knob_chordiva_3030_101_png, knob_chordiva_3030_101_pngSize);
    detuneKnob.setImage (strip, 101, false);
    setUpKnob (detuneKnob, P::detuneCent, { 246, 162, 30, 30 });
    setUpKnobs ({ { &detuneLevelKnob, P::detuneLevel, 277, 162, strip, 101, 30, 30 },
                  { &envelopeSensitivityKnob, P::envelopeSensitivity, 246, 42, strip, 101, 30, 30 },
                  { &envelopeAttackKnob, P::envelopeAttack, 277, 42, strip, 101, 30, 30 },
                  { &lowpassQKnob, P::lowpassQ, 277, 102, strip, 101, 30, 30 },
                  { &lowpassFreqKnob, P::lowpassFreq, 246, 102, strip, 101, 30, 30 } });

    setUpSettings (prefButton, picture (button_prefs_1751_3_png, button_prefs_1751_3_pngSize), { 8, 8, 17, 17 }, settings,
                   settings.getCloseSwitch());
    using Knob = ChordivaModuleSettingComponent::Knob;
    for (auto [knob, parameter] : { std::pair { Knob::dryPanning, P::dryPanning },
                                    std::pair { Knob::pitch1Panning, P::pitch1Panning },
                                    std::pair { Knob::pitch2Panning, P::pitch2Panning },
                                    std::pair { Knob::pitch3Panning, P::pitch3Panning },
                                    std::pair { Knob::pitch4Panning, P::pitch4Panning } })
    {
        auto& control = settings.getKnob (knob);
        control.setName (nameOf (parameter));
        control.setDoubleClickReturnValue (true, 0.5, juce::ModifierKeys::altModifier);
        bindSettingsKnob (control, parameter);
    }
    for (auto [button, parameter] : { std::pair { &settings.getDryAlignSwitch(), P::dryAlignOn },
                                      std::pair { &settings.getEnvelopeLinkSwitch(), P::envelopeLinkOn } })
    {
        button->setName (nameOf (parameter));
        bindSettingsSwitch (*button, parameter);
    }

    setHistoryPrefixes (recordedReports);
    finishSetUp();
}

ModuleFxChordivaHarmonizerViewController::~ModuleFxChordivaHarmonizerViewController() = default;
