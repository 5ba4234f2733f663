/*
 * Lays out the one panel that the three tremolos share. The constructor names the on switch and
 * the knobs after their model parameters, then hands them and the option menu to FxPanel's set-up
 * calls, with finishSetUp after the rest. The look functions supply the backgrounds that tell the
 * kinds apart.
 */
#include "modules/fx/modulation/tremolo/ModuleFxTremoloViewControllers.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

namespace
{
using P = PulsarTremoloParameters::Index;

// ImageCache finds a picture by its data's address, so panels that ask while it is cached share
// one decoded image.
juce::Image picture (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

TremoloPanel::TremoloPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const juce::Image& face)
    : FxPanel (model, editor, name, face),
      onSwitch (model->getParameterName (P::onBypass)),
      rateKnob (model->getParameterName (P::rate)),
      shapeKnob (model->getParameterName (P::shape)),
      depthKnob (model->getParameterName (P::depth)),
      levelKnob (model->getParameterName (P::level)),
      rateSyncKnob (model->getParameterName (P::rateSync))
{
    using namespace KnobBinImg;
    setUpOnSwitch (onSwitch);

    const auto knobStrip = picture (knob_whiteheptagon_4048_101_png, knob_whiteheptagon_4048_101_pngSize);
    const auto noteStrip = picture (knob_whiteheptagon_4048_19_png, knob_whiteheptagon_4048_19_pngSize);
    // Rate and RateSync are both placed at 7, 41, so they cover each other; pairRates below ties
    // the pair to SyncOn.
    setUpKnobs ({
        { &rateKnob, P::rate, 7, 41, knobStrip, 101 },    { &shapeKnob, P::shape, 7, 102, knobStrip, 101 },
        { &depthKnob, P::depth, 53, 41, knobStrip, 101 }, { &levelKnob, P::level, 53, 102, knobStrip, 101 },
        { &rateSyncKnob, P::rateSync, 7, 41, noteStrip, 19 },
    });
    pairRates (rateKnob, rateSyncKnob, P::syncOn);

    setUpOptions (optionButton,
                  picture (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize),
                  { { "Rate Sync", P::syncOn }, { "Stereo Mod", P::stereoOn } });
    finishSetUp();
}

// The two rate knobs have types and getters of their own, so their indices give null here, as the
// switches' do.
TolvexKnob10MI* TremoloPanel::getKnob (int parameter)
{
    switch (parameter)
    {
        case P::shape: return &shapeKnob;
        case P::depth: return &depthKnob;
        case P::level: return &levelKnob;
        default: return nullptr;
    }
}

juce::Image TremoloPanel::sineLook()
{
    return picture (FxBackgroundBinImg::bg_fx_tremolo_sine_png, FxBackgroundBinImg::bg_fx_tremolo_sine_pngSize);
}

juce::Image TremoloPanel::squareLook()
{
    return picture (FxBackgroundBinImg::bg_fx_tremolo_square_png, FxBackgroundBinImg::bg_fx_tremolo_square_pngSize);
}

juce::Image TremoloPanel::triangleLook()
{
    return picture (FxBackgroundBinImg::bg_fx_tremolo_triangle_png, FxBackgroundBinImg::bg_fx_tremolo_triangle_pngSize);
}
