/*
 * Lays out the equalizer panels: one layout with three faces for the seven-band kinds, and one for
 * the Decaplex. Each constructor names its widgets after the model's parameters, binds them to
 * parameter indices and places, sets the history prefixes and ends with finishSetUp(). The
 * Decaplex panel also shows its on state in the slider handles: its overrides let FxPanel act
 * first and then call showHandles(), which reads the state back from the model.
 */
#include "modules/fx/equalizers/EqualizerPanels.h"

#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SliderBinImg.h"

#include <utility>

namespace
{
// Widgets named after the parameters first, first + 1, ...
template <class Widget, size_t... I>
std::array<Widget, sizeof...(I)> namedAfter (ModuleModel* model, int first, std::index_sequence<I...>)
{
    return { Widget (model->getParameterName (first + (int) I))... };
}

// Every gesture of a slider, the knob and the on switch is an undo entry.
constexpr const char* eqHistoryPrefixes[] { "Tolvex2StateButton", "TolvexKnob", "TolvexVerticalSlider" };
} // namespace

SevenBandEqPanel::SevenBandEqPanel (ModuleModel* model, juce::Component* editor, const juce::String& name,
                                    const Look& look)
    : FxPanel (model, editor, name, look.background),
      onSwitch (model->getParameterName (SevenBandEqParameters::onBypass)),
      bandSliders (namedAfter<TolvexGainEQSliderMI> (model, SevenBandEqParameters::firstBand,
                                                     std::make_index_sequence<SevenBandEqParameters::bands>())),
      levelKnob (model->getParameterName (SevenBandEqParameters::level))
{
    // 3 px above the frame's place: there it would cover the top band
    // slider's first 3 px.
    setUpOnSwitch (onSwitch, 4);
    const auto handle = embedded (SliderBinImg::slider_round_white_1919_1_png, SliderBinImg::slider_round_white_1919_1_pngSize);
    for (int b = 0; b < SevenBandEqParameters::bands; ++b)
    {
        auto& slider = bandSliders[(size_t) b];
        slider.setHandleImage (handle);
        // A step of 20 for a width of 19 leaves 1 px between sliders; band 0 starts at x 39, band
        // 6 at 159.
        setUpKnob (slider, SevenBandEqParameters::firstBand + b, { 39 + 20 * b, 32, 19, 98 });
    }
    using namespace KnobBinImg;
    setUpKnobs ({ { &levelKnob, SevenBandEqParameters::level, 147, 182,
                    embedded (knob_blackwalrus_4048_101_png, knob_blackwalrus_4048_101_pngSize), 101 } });
    // Given a parent, JUCE makes the bubble a child of this panel instead of a desktop window; it
    // shows on drag and on hover.
    if (look.levelBubbleInside)
        levelKnob.setPopupDisplayEnabled (true, true, this, 2000);
    setHistoryPrefixes (eqHistoryPrefixes);
    finishSetUp();
}

SevenBandEqPanel::Look SevenBandEqPanel::guitarLook()
{
    return { embedded (FxBackgroundBinImg::bg_fx_eq_guitargraphic_png, FxBackgroundBinImg::bg_fx_eq_guitargraphic_pngSize) };
}

// The bass panel keeps the level's value bubble inside itself.
SevenBandEqPanel::Look SevenBandEqPanel::bassLook()
{
    return { embedded (FxBackgroundBinImg::bg_fx_eq_bassgraphic_png, FxBackgroundBinImg::bg_fx_eq_bassgraphic_pngSize), true };
}

SevenBandEqPanel::Look SevenBandEqPanel::wideLook()
{
    return { embedded (FxBackgroundBinImg::bg_fx_eq_widegraphic_png, FxBackgroundBinImg::bg_fx_eq_widegraphic_pngSize) };
}

// One array holds the bands and the output slider, which works because outputLevel directly
// follows lastBand in the enum.
DecaplexEqPanel::DecaplexEqPanel (ModuleModel* model, juce::Component* editor, const juce::String& name,
                                  const juce::Image& face)
    : FxPanel (model, editor, name, face),
      onSwitch (model->getParameterName (DecaplexEqParameters::onBypass)),
      sliders (namedAfter<TolvexGainEQ12SliderMI> (model, DecaplexEqParameters::firstBand,
                                                   std::make_index_sequence<TenBandGeqCircuit::numBands + 1>())),
      handleOn (embedded (SliderBinImg::slider_rect_decaplex_on_1226_1_png, SliderBinImg::slider_rect_decaplex_on_1226_1_pngSize)),
      handleOff (embedded (SliderBinImg::slider_rect_decaplex_off_1226_1_png, SliderBinImg::slider_rect_decaplex_off_1226_1_pngSize))
{
    setUpOnSwitch (onSwitch);
    for (int k = 0; k < TenBandGeqCircuit::numBands; ++k)
        setUpKnob (sliders[(size_t) k], DecaplexEqParameters::firstBand + k, { 34 + 32 * k, 74, 12, 97 });
    // x 354 is 34 + 32 x 10, the next place in the bands' row.
    setUpKnob (sliders.back(), DecaplexEqParameters::outputLevel, { 354, 74, 12, 97 });
    setHistoryPrefixes (eqHistoryPrefixes);
    finishSetUp();
}

juce::Image DecaplexEqPanel::decaplexLook()
{
    return embedded (FxBackgroundBinImg::bg_fx_eq_decaplex_png, FxBackgroundBinImg::bg_fx_eq_decaplex_pngSize);
}

void DecaplexEqPanel::loadParameterState()
{
    FxPanel::loadParameterState();
    showHandles();
}

// The index is not tested, so automation of any parameter sets the handles again; their state
// comes from the model, not from value.
void DecaplexEqPanel::setParameterAutomated (int macroIndex, float value)
{
    FxPanel::setParameterAutomated (macroIndex, value);
    showHandles();
}

void DecaplexEqPanel::buttonClicked (juce::Button* button)
{
    // The on switch and the live switch both move parameter 0.
    FxPanel::buttonClicked (button);
    showHandles();
}

void DecaplexEqPanel::showHandles()
{
    // Exactly 0.5 counts as off, and so does a panel without a model.
    lit = moduleModel != nullptr && moduleModel->getParameter (DecaplexEqParameters::onBypass) > 0.5f;
    for (auto& slider : sliders)
        slider.setHandleImage (lit ? handleOn : handleOff);
}
