#pragma once

#include "modules/fx/delay/DelayFrame.h"
#include "ui/floor/ModulePanel.h"
#include "ui/widgets/MultiFrameButtons.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexImage.h"
#include "ui/widgets/ValueTextKnobs.h"

// The panel of the delays on the delay frame: the power button, eight knobs
// (Delay and Delay-Sync share a place, as do Rate and Rate-Sync, by the sync
// switches), the echo LED polled every 20 ms, and the settings button whose
// menu switches the four parameters that have no control of their own. A
// kind differs only in its pictures and its id (DelayKindPanel).
class DelayPanel : public ModulePanel, public juce::Timer
{
public:
    struct Look
    {
        juce::Image background, settingsStrip;
    };
    // The face of a delay kind.
    static Look lookOf (int kindId);

    static constexpr int ledIntervalMs = 20;

    DelayPanel (ModuleModel* model, const EchoLight* light, juce::Component* editor, const juce::String& name,
                const Look& look, int kindId);
    ~DelayPanel() override;

    void loadParameterState() override;
    void buttonClicked (juce::Button* button) override;
    // The LED poll: lit exactly while the model's flag is set.
    void timerCallback() override;

    Tolvex2StateButtonMI powerButton;
    Tolvex2000msLog25KnobMI delayKnob;
    TolvexDelaySyncKnobMI delaySyncKnob;
    TolvexKnob10MI feedbackKnob, wetKnob, dryKnob;
    TolvexModDelayFreq20HzMaxLog10KnobMI rateKnob;
    TolvexModDelaySyncKnobMI rateSyncKnob;
    TolvexKnob10MI depthKnob;
    TolvexImage led { "delayLed_" };
    Tolvex3StateButton settingsButton { "prefButton_" };

private:
    bool isOn (int parameter) const { return moduleModel->getParameter (parameter) > 0.5f; }
    // One knob of each shared place shows, by its sync switch.
    void showSharedPlaces();
    void showSettingsMenu();
    // The menu's answer: item 1 to 4 turned over from its tick at opening.
    void chooseSetting (int item, bool wasTicked);

    const EchoLight* light;
};

// A delay kind's panel, one line each.
template <class Model, int kindId>
class DelayKindPanel final : public DelayPanel
{
public:
    DelayKindPanel (Model* model, juce::Component* editor, const juce::String& name)
        : DelayPanel (model, model, editor, name, DelayPanel::lookOf (kindId), kindId)
    {
    }
};
