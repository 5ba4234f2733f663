#include "modules/fx/filters/wah/WahPanel.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <iterator>

namespace
{
using namespace WahParameters;

template <size_t... I>
std::array<TolvexKnob10MI, sizeof...(I)> knobsNamed (ModuleModel* model, int shift, std::index_sequence<I...>)
{
    return { TolvexKnob10MI (model->getParameterName (WahPanel::knobParameters[I] + shift))... };
}

// The top row's left edges, in knobParameters' order; the envelope row is
// the look's.
constexpr int topRow[] { 13, 57, 101, 145 };
constexpr int topY = 44, envelopeY = 109, envelopePitch = 44;

// Knob gestures, the on switch and the option menu are undo entries.
constexpr const char* wahHistoryPrefixes[] { "Tolvex2StateButton", "TolvexKnob", "PopupMenuBool" };
} // namespace

WahPanel::Look WahPanel::cbLook()
{
    return { embedded (FxBackgroundBinImg::bg_fx_wah_cb_png, FxBackgroundBinImg::bg_fx_wah_cb_pngSize),
             embedded (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize) };
}

WahPanel::Look WahPanel::axLook()
{
    return { embedded (FxBackgroundBinImg::bg_fx_wah_ax_png, FxBackgroundBinImg::bg_fx_wah_ax_pngSize),
             embedded (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize) };
}

// The VG's light face takes the light option button.
WahPanel::Look WahPanel::vgLook()
{
    return { embedded (FxBackgroundBinImg::bg_fx_wah_vg_png, FxBackgroundBinImg::bg_fx_wah_vg_pngSize),
             embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize) };
}

WahPanel::WahPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const Look& look)
    : FxPanel (model, editor, name, look.background),
      onSwitch (model->getParameterName (onBypass)),
      knobs (knobsNamed (model, look.shift, std::make_index_sequence<knobParameters.size()>()))
{
    setUpOnSwitch (onSwitch);
    const auto strip = embedded (KnobBinImg::knob_blackknurled_4048_101_png, KnobBinImg::knob_blackknurled_4048_101_pngSize);
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        const bool top = k < std::size (topRow);
        const int x = top ? topRow[k] : look.envelopeLeft + envelopePitch * (int) (k - std::size (topRow));
        setUpKnobs ({ { &knobs[k], knobParameters[k] + look.shift, x, top ? topY : envelopeY, strip, 101, 40,
                        top ? 48 : look.envelopeHeight } });
    }
    setUpOptions (optionButton, look.optionStrip,
                  { { "Sweep Down", sweepDownOn + look.shift }, { "LR Envelope Link", linkOn + look.shift } });
    setHistoryPrefixes (wahHistoryPrefixes);
    finishSetUp();
}
