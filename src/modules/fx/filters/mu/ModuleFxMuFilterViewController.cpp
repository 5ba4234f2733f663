#include "modules/fx/filters/mu/ModuleFxMuFilterViewController.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"

namespace
{
using namespace MuFilterParameters;

// The type buttons 20 px apart, touching, around the middle one at y 118
// (17 apart, 20 high, they would cover each other).
constexpr int typeTop = 98, typePitch = 20;

// The on switch, the type choice, the knob gestures and the option menu are
// undo entries.
constexpr const char* muHistoryPrefixes[] { "Tolvex2StateButton", "RadioButtons", "TolvexKnob", "PopupMenuBool" };
} // namespace

WahPanel::Look MuFilterPanel::muLook()
{
    return { embedded (FxBackgroundBinImg::bg_fx_filter_mu_png, FxBackgroundBinImg::bg_fx_filter_mu_pngSize),
             embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize), ofWah (0), 57, 50 };
}

MuFilterPanel::MuFilterPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const Look& look)
    : WahPanel (model, editor, name, look),
      typeButtons { Tolvex2StateButton (model->getParameterName (filterType)),
                    Tolvex2StateButton (model->getParameterName (filterType)),
                    Tolvex2StateButton (model->getParameterName (filterType)) }
{
    const auto round = embedded (ButtonBinImg::button_round_blackred_2020_2_png, ButtonBinImg::button_round_blackred_2020_2_pngSize);
    for (int k = 0; k < 3; ++k)
        setUpRadioButton (typeButtons[(size_t) k], filterType, k, 3, round, { 18, typeTop + typePitch * k, 20, 20 });
    setHistoryPrefixes (muHistoryPrefixes);
    // The base showed the model before the type buttons were bound.
    loadParameterState();
}
