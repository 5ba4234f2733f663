#pragma once

#include "modules/fx/delay/DelayCore.h"
#include "modules/fx/frame/FxPanel.h"
#include "ui/widgets/TolvexImage.h"
#include "ui/widgets/ValueTextKnobs.h"

// The panel of the delays on the delay frame: the on switch, eight knobs
// (Delay and Delay-Sync share a place by DelaySyncOn, Rate and Rate-Sync by
// RateSyncOn), the echo LED polled every 20 ms, and the option menu of the
// four switches that have no control of their own. A kind differs only in
// its face.
class DelayPanel : public FxPanel, public juce::Timer
{
public:
    struct Look
    {
        juce::Image background, optionStrip;
    };
    // The faces of the delay kinds.
    static Look digitalLook();
    static Look analogLook();
    static Look tapeLook();
    static Look loFiLook();
    static Look reverseLook();

    static constexpr int ledIntervalMs = 20;

    DelayPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const Look& look);
    ~DelayPanel() override;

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
    Tolvex3StateButton optionButton { "prefButton_" };

private:
    const EchoLight* light;
};
