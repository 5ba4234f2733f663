/*
 * Lets a preset session read and set the processor through an interface, without depending on the
 * processor class itself. The overrides forward to objects the processor holds and keep no copies,
 * so a document's writes act on the live state. The processor is only declared here, because the
 * bodies that need its full definition are in the source file.
 */
#pragma once

#include "plugin/documents/PresetSession.h"

class QuorvelOneV2PluginAudioProcessor;

// The processor as its preset session sees it: the parts of the processor a
// document sets, and nothing else.
class ProcessorPresetTarget final : public PresetSession::Target
{
public:
    explicit ProcessorPresetTarget (QuorvelOneV2PluginAudioProcessor& p) : processor (p) {}

    juce::AudioProcessorParameter& hostParameter (int index) override;
    float parameterValue (int index) const override;
    void setParameterNotifyingHost (int index, float normalised) override;
    TextParameterModel& names() override;

    bool locksInputChannel() const override;
    bool locksMidiSettings() const override;
    void setLockInputChannel (bool lock) override;
    void setLockMidiSettings (bool lock) override;

    MidiMapping& midiMapping() override;
    FixedControllerMapping& fixedControllerMapping() override;
    void resetAllMidi() override;

    FloorModel& mainFloor() override;
    FloorController& floorController() override;

    void allowImmediateSceneChange() override;
    void documentApplied() override;
    void addHistory (std::unique_ptr<juce::XmlElement> entry) override;

private:
    // Not owned: the processor must outlive this object.
    QuorvelOneV2PluginAudioProcessor& processor;
};
