#include "modules/fx/delay/DelayPanel.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/DisplayBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/widgets/PopupMenuPresenter.h"

namespace
{
using P = DelayParameters::Index;

juce::Image picture (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// The settings menu's items in order and the switches they turn over.
constexpr int settingParameters[] { P::delaySyncOn, P::pingpongOn, P::rateSyncOn, P::stereoModOn };
} // namespace

DelayPanel::Look DelayPanel::lookOf (int)
{
    // The Analog Delay's; the other delays add their faces with their modules.
    return { picture (FxBackgroundBinImg::bg_fx_delay_analog_png, FxBackgroundBinImg::bg_fx_delay_analog_pngSize),
             picture (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize) };
}

DelayPanel::DelayPanel (ModuleModel* model, const EchoLight* echoLight, juce::Component* editor, const juce::String& name,
                        const Look& look, int kindId)
    : ModulePanel (model, editor, name, look.background),
      powerButton (model->getParameterName (P::onBypass)),
      delayKnob (model->getParameterName (P::delay)),
      delaySyncKnob (model->getParameterName (P::delaySync)),
      feedbackKnob (model->getParameterName (P::feedback)),
      wetKnob (model->getParameterName (P::wetLevel)),
      dryKnob (model->getParameterName (P::dryLevel)),
      rateKnob (model->getParameterName (P::rate)),
      rateSyncKnob (model->getParameterName (P::rateSync)),
      depthKnob (model->getParameterName (P::depth)),
      light (echoLight)
{
    using namespace KnobBinImg;
    setUpSwitch (powerButton, P::onBypass,
                 picture (ButtonBinImg::button_on_blackred_2828_2_png, ButtonBinImg::button_on_blackred_2828_2_pngSize),
                 { 167, 7, 28, 28 });
    const auto knob = picture (knob_blackheptagon_4048_101_png, knob_blackheptagon_4048_101_pngSize);
    const auto place = [this] (auto& widget, int parameter, const juce::Image& strip, int frames, int x, int y)
    {
        widget.setImage (strip, frames, false);
        setUpKnob (widget, parameter, { x, y, 40, 48 });
    };
    // A later one lies above an earlier one: the sync knobs above the ones they replace.
    place (delayKnob, P::delay, knob, 101, 9, 45);
    place (feedbackKnob, P::feedback, knob, 101, 56, 45);
    place (wetKnob, P::wetLevel, knob, 101, 103, 45);
    place (dryKnob, P::dryLevel, knob, 101, 150, 45);
    place (rateKnob, P::rate, knob, 101, 103, 124);
    place (depthKnob, P::depth, knob, 101, 150, 124);
    place (delaySyncKnob, P::delaySync, picture (knob_blackheptagon_4048_17_png, knob_blackheptagon_4048_17_pngSize), 17, 9, 45);
    place (rateSyncKnob, P::rateSync, picture (knob_blackheptagon_4048_19_png, knob_blackheptagon_4048_19_pngSize), 19, 103, 124);

    auto ledStrip = picture (DisplayBinImg::display_roundled_1518_2_png, DisplayBinImg::display_roundled_1518_2_pngSize);
    led.setImage (ledStrip, 2);
    led.setBounds (45, 32, 15, 18);
    addAndMakeVisible (led);

    // Opens its menu on the press and never toggles.
    settingsButton.setImage (look.settingsStrip);
    settingsButton.setBounds (8, 8, 17, 17);
    settingsButton.setClickingTogglesState (false);
    settingsButton.setTriggeredOnMouseDown (true);
    settingsButton.addListener (this);
    addAndMakeVisible (settingsButton);

    finishSetUp (kindId);
    startTimer (ledIntervalMs);
}

DelayPanel::~DelayPanel()
{
    stopTimer();
}

void DelayPanel::loadParameterState()
{
    ModulePanel::loadParameterState();
    showSharedPlaces();
}

void DelayPanel::showSharedPlaces()
{
    const bool delaySynced = isOn (P::delaySyncOn), rateSynced = isOn (P::rateSyncOn);
    delaySyncKnob.setVisible (delaySynced);
    delayKnob.setVisible (! delaySynced);
    rateSyncKnob.setVisible (rateSynced);
    rateKnob.setVisible (! rateSynced);
}

void DelayPanel::buttonClicked (juce::Button* button)
{
    if (button == &settingsButton)
        showSettingsMenu();
    else
        ModulePanel::buttonClicked (button);
}

void DelayPanel::timerCallback()
{
    led.setValue (light != nullptr && light->getLedFlag() ? 1.0f : 0.0f);
}

void DelayPanel::showSettingsMenu()
{
    // The ticks as they stand now: the answer turns each over from there.
    const std::array<bool, 4> ticks { isOn (settingParameters[0]), isOn (settingParameters[1]),
                                      isOn (settingParameters[2]), isOn (settingParameters[3]) };
    juce::PopupMenu menu;
    menu.addItem (1, "Delay Sync", true, ticks[0]);
    menu.addItem (2, "Ping-Pong", true, ticks[1]);
    menu.addSeparator();
    menu.addItem (3, "Rate Sync", true, ticks[2]);
    menu.addItem (4, "Stereo Mod", true, ticks[3]);

    // An answer after the panel is gone does nothing.
    juce::Component::SafePointer<DelayPanel> safe (this);
    PopupMenuPresenter::show (menu, juce::PopupMenu::Options().withTargetComponent (&settingsButton),
                              juce::ModalCallbackFunction::create (
                                  [safe, ticks] (int result)
                                  {
                                      if (safe != nullptr && result >= 1 && result <= 4)
                                          safe->chooseSetting (result, ticks[(size_t) result - 1]);
                                  }));
}

void DelayPanel::chooseSetting (int item, bool wasTicked)
{
    if (item < 1 || item > 4)
        return;
    const int parameter = settingParameters[item - 1];
    moduleModel->setParameter (parameter, wasTicked ? 0.0f : 1.0f);
    moduleModel->calcParameter (parameter);
    if (parameter == P::delaySyncOn)
    {
        delaySyncKnob.setVisible (! wasTicked);
        delayKnob.setVisible (wasTicked);
    }
    else if (parameter == P::rateSyncOn)
    {
        rateSyncKnob.setVisible (! wasTicked);
        rateKnob.setVisible (wasTicked);
    }
    actionListenerCallback (juce::String ("PopupMenuBool paramName:") + moduleModel->getParameterName (parameter)
                            + " oldValue:" + (wasTicked ? "true" : "false") + " curValue:" + (wasTicked ? "false" : "true"));
}
