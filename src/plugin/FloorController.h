#pragma once

#include "FloorModel.h"

#include <juce_events/juce_events.h>

#include <atomic>

// Carries out every edit of the floor. This is the part the processor needs:
// the model side of preset reading, macro automation and live-switch scenes.
class FloorController
{
public:
    FloorController() = default;
    virtual ~FloorController() = default;

    virtual void setFloorModel (FloorModel* floor) { floorModel = floor; }
    FloorModel* getFloorModel() const { return floorModel; }

    // Queues every module of the main floor for deletion.
    virtual void clearModel();
    virtual void clearView() {}
    virtual void loadView() {}
    virtual void arrangeModelInputsOutputs();

    virtual void actionListenerCallback (const juce::String&) {}
    // Reloads the scene, macro and MIDI names the editor shows.
    virtual void igniteUpdateMidiNames() {}

    // Any thread (host automation and MIDI arrive on the audio thread): sets the
    // parameters driven by the macro on every module of every floor, then
    // raises automationPending for the editor.
    virtual void setParameterAutomated (int macroIndex, float value);

    // Any thread: every module takes its stored on state for scene index
    // (0..7); the panels follow on the message thread.
    virtual void igniteLiveSwitchAsyncUI (int index);

    int getLastMacroIndex() const { return lastMacroIndex.load(); }
    float getLastMacroValue() const { return lastMacroValue.load(); }

    // Raised on any thread, polled and cleared by the editor.
    std::atomic<bool> automationPending { false };
    // A scene was applied off the message thread; the panels must reload.
    std::atomic<bool> liveSwitchUiPending { false };

protected:
    FloorModel* floorModel = nullptr;

private:
    std::atomic<int> lastMacroIndex { 0 };
    std::atomic<float> lastMacroValue { 0.0f };
};
