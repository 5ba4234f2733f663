#include "modules/fx/utility/ModuleFxUtilityViewControllers.h"

#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/SwitchBinImg.h"

ModuleFxKillSwitchViewController::ModuleFxKillSwitchViewController (ModuleFxKillSwitchModel* model, juce::Component* editor,
                                                                    const juce::String& name)
    : FxPanel (model, editor, name,
               juce::ImageCache::getFromMemory (FxBackgroundBinImg::bg_fx_killswitch_png,
                                                FxBackgroundBinImg::bg_fx_killswitch_pngSize)),
      killSwitch (model->getParameterName (KillSwitchParameters::onBypass))
{
    using namespace SwitchBinImg;
    setUpSwitch (killSwitch, KillSwitchParameters::onBypass,
                 juce::ImageCache::getFromMemory (switch_led_greenred_4058_2_png, switch_led_greenred_4058_2_pngSize),
                 { 8, 52, 40, 58 });
    static constexpr const char* prefixes[] { "Tolvex2StateButton" };
    setHistoryPrefixes (prefixes);
    finishSetUp (2102);
}

ModuleFxBlankPanelViewController::ModuleFxBlankPanelViewController (ModuleFxBlankPanelModel* model, juce::Component* editor,
                                                                    const juce::String& name)
    : ModuleViewController (model, editor, name),
      background (juce::ImageCache::getFromMemory (FxBackgroundBinImg::bg_fx_blankpanel_png,
                                                   FxBackgroundBinImg::bg_fx_blankpanel_pngSize))
{
    setSize (background.getWidth(), background.getHeight());
    liveSwitchEditor->getSwitch()->setVisible (false);
    loadParameterState();
    moduleId = 2103;
}

void ModuleFxBlankPanelViewController::paint (juce::Graphics& g)
{
    g.drawImageAt (background, 0, 0);
}
