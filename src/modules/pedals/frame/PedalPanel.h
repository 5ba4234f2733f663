#pragma once

#include "modules/frame/ModulePanel.h"
#include "modules/pedals/frame/PedalFrame.h"
#include "ui/floor/DistortionModuleSettingComponent.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>
#include <memory>

// The panel of a drive pedal: the on switch, three knobs (the kind's
// parameters 2-4), the gear that opens the settings pop-over (input volume,
// dry/wet, the oversampling powers, the input meter) and the data warning.
// A kind is a row of its pictures, its knob places and its pop-over.
class PedalPanel : public ModulePanel, private juce::Timer
{
public:
    struct Look
    {
        juce::Image background, knobStrip, gearStrip;
        std::array<juce::Rectangle<int>, 3> knobs;
        bool widePopOver = false;
    };
    // The row of a kind, by its id.
    static Look lookOf (int kindId);

    ~PedalPanel() override;

    Tolvex2StateButtonMI& getOnSwitch() { return onSwitch; }
    // Knob 0, 1 or 2 (parameters 2, 3, 4).
    TolvexKnob10MI& getKnob (int index) { return *knobs[(size_t) index]; }
    Tolvex3StateButton& getSettingsButton() { return settingsButton; }
    DistortionModuleSettingComponent& getSettings() { return *settings; }
    bool isMeterRunning() const { return isTimerRunning(); }

    static constexpr int meterIntervalMs = 10;

protected:
    PedalPanel (PedalFrame* model, juce::Component* editor, const juce::String& name, const Look& look, int kindId);

private:
    // The input meter is polled only while the pop-over is open.
    void settingsShown (bool shown) override;
    void timerCallback() override;

    PedalFrame* pedal;
    Tolvex2StateButtonMI onSwitch;
    std::array<std::unique_ptr<TolvexKnob10MI>, 3> knobs;
    Tolvex3StateButton settingsButton;
    std::unique_ptr<DistortionModuleSettingComponent> settings;
};
