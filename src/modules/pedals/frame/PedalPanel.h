#pragma once

#include "modules/frame/ModulePanel.h"
#include "modules/pedals/frame/PedalFrame.h"
#include "ui/floor/DistortionModuleSettingComponent.h"
#include "ui/widgets/PositionKnob.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <memory>
#include <vector>

// The panel of a pedal: the on switch, an optional position knob (a circuit
// type), an optional row of channel buttons, a row of knobs, the gear that
// opens the settings pop-over (input volume, dry/wet, the oversampling
// powers, the input meter) and the data warning. The pop-over's parameters
// are the model's (PedalFrame::layout). A kind is a row of its pictures and
// places; its widgets are made in that order.
class PedalPanel : public ModulePanel, private juce::Timer
{
public:
    // A knob of 101 frames on a parameter.
    struct Knob
    {
        int parameter;
        juce::Rectangle<int> bounds;
        juce::Image strip;
    };
    // A knob on positions: the kind's knob (its labels and interval), made
    // named after its parameter, with its strip of `frames`.
    struct PositionKnobPlace
    {
        int parameter = -1;
        juce::Rectangle<int> bounds;
        juce::Image strip;
        int frames = 0;
        std::unique_ptr<PositionKnob> (*make) (const juce::String& name) = nullptr;
    };
    // A channel button: the buttons of a parameter are its positions in
    // their order, one radio group.
    struct ChannelButton
    {
        int parameter;
        juce::Rectangle<int> bounds;
        juce::Image strip;
    };
    // A switch on a parameter with its macro menu (a channel pair on a
    // switch: the boost of a pedal).
    struct Switch
    {
        int parameter;
        juce::Rectangle<int> bounds;
        juce::Image strip;
    };
    struct Look
    {
        juce::Image background, gearStrip;
        std::vector<Knob> knobs;
        juce::Rectangle<int> onSwitch { 67, 7, 28, 28 };
        bool widePopOver = false;
        PositionKnobPlace positionKnob = {};
        std::vector<ChannelButton> channelButtons = {};
        // Made after the channel buttons, before the knobs.
        std::vector<Switch> switches = {};
    };
    // The rows of the pedal kinds.
    static Look bassClobrixDistortionLook();
    static Look bassGnarvelPreampLook();
    static Look bassThudrinPreampLook();
    static Look bigFuzzLook();
    static Look blimpoFuzzLook();
    static Look bluesDelvaneOverdriveLook();
    static Look bluesOverdriveLook();
    static Look bluesYowlenOverdriveLook();
    static Look boutiqueOverdriveLook();
    static Look classicDistortionLook();
    static Look heavyDistortionLook();
    static Look leadDistortionLook();
    static Look lunaCrumbFuzzLook();
    static Look madOverdriveLook();
    static Look magnarchDistortionLook();
    static Look metalDistortionLook();
    static Look modernOverdriveLook();
    static Look proDistortionLook();
    static Look proOverdriveLook();
    static Look rovaneHBPreampLook();
    static Look rovaneTDPreampLook();
    static Look rovaneXTPreampLook();
    static Look sustainerFuzzLook();
    static Look transFuzzLook();
    static Look vintageFuzzLook();
    // The channel buttons of a pedal with channels (ChannelPedal): one round
    // 20 x 20 button per channel on `parameter`, down from `first` every
    // `pitch` pixels, channel 0 at the top; the white-red strip unless a
    // kind gives its own.
    static std::vector<ChannelButton> channelButtonColumn (int parameter, int channels, juce::Point<int> first, int pitch,
                                                           juce::Image strip = {});

    // The kind's own knob, made named after the parameter.
    template <class KindKnob>
    static std::unique_ptr<PositionKnob> knobOf (const juce::String& name)
    {
        return std::make_unique<KindKnob> (name);
    }

    ~PedalPanel() override;

    Tolvex2StateButtonMI& getOnSwitch() { return onSwitch; }
    // The knobs in the row's order.
    TolvexKnob10MI& getKnob (int index) { return *knobs[(size_t) index]; }
    int getNumKnobs() const { return (int) knobs.size(); }
    // Null when the row has none.
    PositionKnob* getPositionKnob() { return positionKnob.get(); }
    Tolvex2StateButton& getChannelButton (int index) { return *channelButtons[(size_t) index]; }
    // The row's switches in its order.
    Tolvex2StateButtonMI& getSwitch (int index) { return *switches[(size_t) index]; }
    Tolvex3StateButton& getSettingsButton() { return settingsButton; }
    DistortionModuleSettingComponent& getSettings() { return *settings; }
    bool isMeterRunning() const { return isTimerRunning(); }

    static constexpr int meterIntervalMs = 10;

protected:
    PedalPanel (PedalFrame* model, juce::Component* editor, const juce::String& name, const Look& look);

private:
    // The input meter is polled only while the pop-over is open.
    void settingsShown (bool shown) override;
    void timerCallback() override;

    PedalFrame* pedal;
    Tolvex2StateButtonMI onSwitch;
    std::unique_ptr<PositionKnob> positionKnob;
    std::vector<std::unique_ptr<Tolvex2StateButton>> channelButtons;
    std::vector<std::unique_ptr<Tolvex2StateButtonMI>> switches;
    std::vector<std::unique_ptr<TolvexKnob10MI>> knobs;
    Tolvex3StateButton settingsButton;
    std::unique_ptr<DistortionModuleSettingComponent> settings;
};
