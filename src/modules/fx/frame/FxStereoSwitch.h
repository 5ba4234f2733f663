#pragma once

#include "plugin/floor/ModuleModel.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <span>

// The stereo switch of an effect that can turn a mono chain stereo from its
// place on: with one input in use and the switch on, the module answers two
// outputs, and the floor must arrange its channel counts again. The module
// announces that with "ModuleViewController arrangeModelInputsOutputs"
// through its own broadcaster.
//
// The switches are the module's parameters (a core's stereoSwitches) any of
// which, on, asks for two outputs. The stereo input check runs after one of
// them is set (any thread) and in forceCalcParams: with one input, the applied flag takes the switch and a
// change from the flag last announced is announced; with two inputs, the
// announced flag becomes the opposite of the applied one, so that the next
// check with one input announces whatever the switch then is. An
// announcement is only ever sent on the message thread: at once when the
// check runs there, otherwise by this part's timer.
class FxStereoSwitch : private juce::Timer
{
public:
    static constexpr const char* arrangeMessage = "ModuleViewController arrangeModelInputsOutputs";
    static constexpr int serviceIntervalMs = 30;

    // The switches outlive the part (a static table of the module's).
    FxStereoSwitch (ModuleModel& owner, std::span<const int> switches);
    ~FxStereoSwitch() override;

    // Any of the switches on, as set.
    bool wantsStereo() const;

    // setParameter of the module, after the value is stored: the check when
    // the parameter is one of the switches.
    void parameterSet (int index);

    // The stereo input check.
    void check();

    // Message thread: sends an announcement asked for on another thread
    // (what the timer does).
    void serviceRequests();

    // getOutputsUsed of the module.
    int outputsUsed() const;

    // processBlock of the module (ModuleBypassFrame::route): stereo from mono
    // (a mono input copied to the right and both channels processed) by the
    // switches, or by a flag the module chooses.
    void route (float* left, float* right, int n) { route (wantsStereo(), left, right, n); }
    void route (bool stereoFromMono, float* left, float* right, int n);

private:
    void timerCallback() override { serviceRequests(); }
    void announce();

    ModuleModel& module;
    const std::span<const int> switches;
    std::atomic<bool> applied { false };
    // A new module's own defaults make the first check: with one input and
    // the switch off, nothing is left to announce.
    std::atomic<bool> announced { false };
    std::atomic<bool> announcementRequested { false };
};
