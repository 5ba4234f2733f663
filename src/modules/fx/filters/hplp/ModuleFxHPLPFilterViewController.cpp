#include "modules/fx/filters/hplp/ModuleFxHPLPFilterViewController.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

namespace
{
using namespace HPLPFilterParameters;

template <size_t... I>
std::array<Tolvex2StateButton, sizeof...(I)> buttonsNamed (const char* name, std::index_sequence<I...>)
{
    return { ((void) I, Tolvex2StateButton (name))... };
}

// The slope buttons' columns: one radio group each, so that a choice in one
// column leaves the other alone.
constexpr int hpGroup = 123, lpGroup = 234;
// The buttons 20 px apart, touching (16 apart, 20 high, they would cover
// each other).
constexpr int slopeTop = 116, slopePitch = 20;

// The on switch, the slope choices and the knob gestures are undo entries.
constexpr const char* hplpHistoryPrefixes[] { "Tolvex2StateButton", "RadioButtons", "TolvexKnob" };
} // namespace

ModuleFxHPLPFilterViewController::ModuleFxHPLPFilterViewController (ModuleFxHPLPFilterModel* model, juce::Component* editor,
                                                                    const juce::String& name)
    : FxPanel (model, editor, name,
               embedded (FxBackgroundBinImg::bg_fx_filter_hplp_png, FxBackgroundBinImg::bg_fx_filter_hplp_pngSize)),
      onSwitch (model->getParameterName (onBypass)),
      hpSlopes (buttonsNamed (model->getParameterName (hpOrderType), std::make_index_sequence<sections>())),
      lpSlopes (buttonsNamed (model->getParameterName (lpOrderType), std::make_index_sequence<sections>())),
      hpKnob (model->getParameterName (hpFreq)),
      lpKnob (model->getParameterName (lpFreq))
{
    setUpOnSwitch (onSwitch);
    const auto round = embedded (ButtonBinImg::button_round_blackred_2020_2_png, ButtonBinImg::button_round_blackred_2020_2_pngSize);
    for (int k = 0; k < sections; ++k)
        setUpRadioButton (hpSlopes[(size_t) k], hpOrderType, k, sections, round, { 17, slopeTop + slopePitch * k, 20, 20 },
                          hpGroup);
    for (int k = 0; k < sections; ++k)
        setUpRadioButton (lpSlopes[(size_t) k], lpOrderType, k, sections, round, { 62, slopeTop + slopePitch * k, 20, 20 },
                          lpGroup);
    const auto strip = embedded (KnobBinImg::knob_blackknurled_4048_101_png, KnobBinImg::knob_blackknurled_4048_101_pngSize);
    setUpKnobs ({ { &hpKnob, hpFreq, 6, 40, strip, 101 }, { &lpKnob, lpFreq, 52, 40, strip, 101 } });
    setHistoryPrefixes (hplpHistoryPrefixes);
    finishSetUp();
}
