#include "modules/fx/filters/wah/WahPanel.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

namespace
{
using namespace WahParameters;

template <size_t... I>
std::array<TolvexKnob10MI, sizeof...(I)> knobsNamed (ModuleModel* model, std::index_sequence<I...>)
{
    return { TolvexKnob10MI (model->getParameterName (WahPanel::knobParameters[I]))... };
}

// The top-left corners of the knobs, in knobParameters' order.
constexpr juce::Point<int> knobPlaces[] { { 13, 44 }, { 57, 44 }, { 101, 44 }, { 145, 44 },
                                          { 36, 109 }, { 80, 109 }, { 124, 109 } };

// Knob gestures, the on switch and the option menu are undo entries.
constexpr const char* wahHistoryPrefixes[] { "Tolvex2StateButton", "TolvexKnob", "PopupMenuBool" };
} // namespace

WahPanel::Look WahPanel::lookOf (int kindId)
{
    using namespace FxBackgroundBinImg;
    using namespace ButtonBinImg;
    // The VG's light face takes the light option button.
    if (kindId == 1102)
        return { embedded (bg_fx_wah_vg_png, bg_fx_wah_vg_pngSize), embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize) };
    const auto dark = embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize);
    if (kindId == 1101)
        return { embedded (bg_fx_wah_ax_png, bg_fx_wah_ax_pngSize), dark };
    return { embedded (bg_fx_wah_cb_png, bg_fx_wah_cb_pngSize), dark };
}

WahPanel::WahPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const Look& look, int kindId)
    : FxPanel (model, editor, name, look.background),
      onSwitch (model->getParameterName (onBypass)),
      knobs (knobsNamed (model, std::make_index_sequence<knobParameters.size()>()))
{
    setUpOnSwitch (onSwitch);
    const auto strip = embedded (KnobBinImg::knob_blackknurled_4048_101_png, KnobBinImg::knob_blackknurled_4048_101_pngSize);
    for (size_t k = 0; k < knobs.size(); ++k)
        setUpKnobs ({ { &knobs[k], knobParameters[k], knobPlaces[k].x, knobPlaces[k].y, strip, 101 } });
    setUpOptions (optionButton, look.optionStrip, { { "Sweep Down", sweepDownOn }, { "LR Envelope Link", linkOn } });
    setHistoryPrefixes (wahHistoryPrefixes);
    finishSetUp (kindId);
}
