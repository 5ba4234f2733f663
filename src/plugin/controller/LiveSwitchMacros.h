#pragma once

#include "plugin/controller/ControllerContext.h"

#include <atomic>
#include <cstdint>

// The live-switch scenes and the macros across every floor: copying,
// swapping, saving and applying scenes 0..7 (other indexes are ignored),
// their overlay on the panels, macro automation, and the live and MIDI
// widget messages the window handles.
//
// Threads: setParameterAutomated and igniteLiveSwitchAsyncUI may come from
// the audio thread and touch only module values and atomics; the panels
// follow on the message thread (parameterAutomatedUiUpdate, and the
// controller's poll for liveSwitchUiPending). Everything else runs on the
// message thread.
class LiveSwitchMacros
{
public:
    static constexpr int numLiveSwitches = 8;

    explicit LiveSwitchMacros (ControllerContext& shared) : context (shared) {}

    void copyLiveSwitchCallback (const juce::String& message);
    void swapLiveSwitchCallback (const juce::String& message);
    void saveCurrentLiveSwitchCallback (const juce::String& message);
    void copyLiveSwitchSetting (int source, int destination);
    void swapLiveSwitchSetting (int a, int b);
    void saveCurrentLiveSwitchSetting (int index);
    // Message thread: applies the scene and reloads the panels at once.
    void igniteLiveSwitch (int index);
    // Any thread: applies the scene; the panels reload on the next poll.
    void igniteLiveSwitchAsyncUI (int index);
    void showLiveSwitchEditor (int index);
    void hideLiveSwitchEditor();
    void igniteUpdateMidiNames();
    // The live-switch and MIDI widget messages, which the window carries out.
    void passToEditor (const juce::String& message);

    // Any thread: sets the parameters driven by the macro on every module of
    // every floor, then raises automationPending for the editor.
    void setParameterAutomated (int macroIndex, float value);
    // Message thread: the panels show the last macro change.
    void parameterAutomatedUiUpdate();
    int getLastMacroIndex() const;
    float getLastMacroValue() const;

    // Raised on any thread, polled and cleared by the editor.
    std::atomic<bool> automationPending { false };
    // A scene was applied off the message thread; the panels must reload.
    std::atomic<bool> liveSwitchUiPending { false };

private:
    void applyScene (int index);
    static bool isScene (int index) { return index >= 0 && index < numLiveSwitches; }

    ControllerContext& context;
    // The last macro change: index and value in one word, so a reader never
    // pairs the index of one change with the value of another.
    std::atomic<std::uint64_t> lastMacro { 0 };
};
