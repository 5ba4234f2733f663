/*
 * Builds the wah panel from a Look, which brings the images, the parameter shift and the envelope
 * row's geometry. The constructor makes the knobs from their parameter names, gathers pointers to
 * them in the order of knobParameters, then places them in two rows and adds the on switch and
 * option menu. The value texts turn a knob value into milliseconds through WahEnvelopeTimes and
 * then the follower's own timeTaken.
 */
#include "modules/fx/filters/wah/WahPanel.h"

#include "modules/fx/filters/wah/WahControls.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/widgets/WidgetText.h"

#include <iterator>

namespace
{
using namespace WahParameters;

template <size_t... I>
std::array<TolvexKnob10MI, sizeof...(I)> knobsNamed (ModuleModel* model, int shift, std::index_sequence<I...>)
{
    return { TolvexKnob10MI (model->getParameterName (WahPanel::knobParameters[I] + shift))... };
}

// The constructor takes the first five entries as 0..10 knobs and puts attackKnob and releaseKnob
// in slots 5 and 6; reordering knobParameters would otherwise pair these knobs with the wrong
// parameters.
static_assert (WahPanel::knobParameters[5] == envAttack && WahPanel::knobParameters[6] == envRelease,
               "the envelope's times are the last two knobs");

juce::String milliseconds (float ms)
{
    return WidgetText::fixed ((double) EnvelopeFollower::timeTaken (ms), 1) + " ms";
}

// The top row's left edges, in knobParameters' order; the envelope row is
// the look's.
constexpr int topRow[] { 13, 57, 101, 145 };
constexpr int topY = 44, envelopeY = 109, envelopePitch = 44;

// Knob gestures, the on switch and the option menu are undo entries.
constexpr const char* wahHistoryPrefixes[] { "Tolvex2StateButton", "TolvexKnob", "PopupMenuBool" };
} // namespace

juce::String WahValueTexts::attack (double v)
{
    return milliseconds (WahEnvelopeTimes::attackMs ((float) v));
}

juce::String WahValueTexts::release (double v)
{
    return milliseconds (WahEnvelopeTimes::releaseMs ((float) v));
}

WahPanel::Look WahPanel::cbLook()
{
    // Only the images are given, here and in the other two looks, so shift stays 0, envelopeLeft
    // 36 and envelopeHeight 48.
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
      tenths (knobsNamed (model, look.shift, std::make_index_sequence<knobParameters.size() - 2>())),
      attackKnob (model->getParameterName (envAttack + look.shift)),
      releaseKnob (model->getParameterName (envRelease + look.shift))
{
    // The pointers refer to the panel's own members, so getKnob and the placing loop can treat the
    // three knob types alike.
    for (size_t k = 0; k < tenths.size(); ++k)
        knobs[k] = &tenths[k];
    knobs[tenths.size()] = &attackKnob;
    knobs[tenths.size() + 1] = &releaseKnob;
    setUpOnSwitch (onSwitch);
    const auto strip = embedded (KnobBinImg::knob_blackknurled_4048_101_png, KnobBinImg::knob_blackknurled_4048_101_pngSize);
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        const bool top = k < std::size (topRow);
        // The first four knobs take topRow; later ones count from the envelope's left edge. With
        // envelopeLeft 36, k = 5 (attack) lands at 36 + 44 * 1 = 80.
        const int x = top ? topRow[k] : look.envelopeLeft + envelopePitch * (int) (k - std::size (topRow));
        setUpKnobs ({ { knobs[k], knobParameters[k] + look.shift, x, top ? topY : envelopeY, strip, 101, 40,
                        top ? 48 : look.envelopeHeight } });
    }
    setUpOptions (optionButton, look.optionStrip,
                  { { "Sweep Down", sweepDownOn + look.shift }, { "LR Envelope Link", linkOn + look.shift } });
    setHistoryPrefixes (wahHistoryPrefixes);
    finishSetUp();
}
