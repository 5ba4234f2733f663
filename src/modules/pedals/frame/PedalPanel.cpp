#include "modules/pedals/frame/PedalPanel.h"

#include "modules/pedals/frame/SingleChannelPedal.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

namespace
{
using P = PedalParameters::Index;
constexpr int knobFrames = 101;

// The three knobs down the left side.
const std::array<juce::Rectangle<int>, 3> knobColumn { { { 17, 28, 40, 48 }, { 17, 98, 40, 48 }, { 17, 168, 40, 48 } } };
// The fuzzes' face: the first and third knobs side by side, the second
// between them and below.
const std::array<juce::Rectangle<int>, 3> fuzzKnobs { { { 7, 41, 40, 48 }, { 30, 102, 40, 48 }, { 53, 41, 40, 48 } } };

PedalPanel::Look fuzzLook (juce::Image background, juce::Image gear)
{
    return { std::move (background),
             PedalPanel::embedded (KnobBinImg::knob_blackscallop_4048_101_png, KnobBinImg::knob_blackscallop_4048_101_pngSize),
             std::move (gear), fuzzKnobs };
}
} // namespace

PedalPanel::Look PedalPanel::lookOf (int kindId)
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    using namespace KnobBinImg;
    if (kindId == 500)
        return fuzzLook (embedded (bg_fx_fuzz_big_png, bg_fx_fuzz_big_pngSize),
                         embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize));
    if (kindId == 400)
        return { embedded (bg_fx_distortion_classic_png, bg_fx_distortion_classic_pngSize),
                 embedded (knob_whiteclone_4048_101_png, knob_whiteclone_4048_101_pngSize),
                 embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize), knobColumn };
    return { embedded (bg_fx_overdrive_pro_png, bg_fx_overdrive_pro_pngSize),
             embedded (knob_blackclone_4048_101_png, knob_blackclone_4048_101_pngSize),
             embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize), knobColumn };
}

PedalPanel::PedalPanel (PedalFrame* model, juce::Component* editor, const juce::String& name, const Look& look, int)
    : ModulePanel (model, editor, name, look.background),
      pedal (model),
      onSwitch (model->getParameterName (P::onBypass)),
      settingsButton (model->getParameterName (P::oversampling))
{
    setUpSwitch (onSwitch, P::onBypass,
                 embedded (ButtonBinImg::button_on_blackred_2828_2_png, ButtonBinImg::button_on_blackred_2828_2_pngSize),
                 { 67, 7, 28, 28 });
    for (int i = 0; i < 3; ++i)
    {
        const int parameter = P::firstKnob + i;
        auto& knob = *(knobs[(size_t) i] = std::make_unique<TolvexKnob10MI> (model->getParameterName (parameter)));
        knob.setImage (look.knobStrip, knobFrames, false);
        setUpKnob (knob, parameter, look.knobs[(size_t) i]);
    }

    settings = look.widePopOver ? std::make_unique<DistortionModuleSettingComponentWide> (editor, "settingComponent_")
                                : std::make_unique<DistortionModuleSettingComponent> (editor, "settingComponent_");
    setUpSettings (settingsButton, look.gearStrip, { 8, 8, 17, 17 }, *settings, *settings->getSwitch (4));
    for (auto [index, parameter] : { std::pair { 0, (int) P::inputVolume }, std::pair { 1, (int) P::dryWet } })
        if (auto* knob = dynamic_cast<ReportingSlider*> (settings->getKnob (index)))
        {
            knob->setName (model->getParameterName (parameter));
            bindSettingsKnob (*knob, parameter);
        }
    bindSettingsSteps (*settings, 0, P::oversampling);

    // The drive pedals' panels keep the module id -1.
    finishSetUp (moduleId);
}

PedalPanel::~PedalPanel()
{
    stopTimer();
}

void PedalPanel::settingsShown (bool shown)
{
    if (shown)
        startTimer (meterIntervalMs);
    else
        stopTimer();
}

void PedalPanel::timerCallback()
{
    settings->getInputMeter()->setValue (pedal->getInputMeterLevel());
}
