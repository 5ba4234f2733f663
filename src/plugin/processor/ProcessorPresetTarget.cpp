// What the processor's preset documents set, through its own calls.
#include "plugin/processor/ProcessorPresetTarget.h"

#include "plugin/processor/PluginProcessor.h"

// Hands out the live JUCE parameter, dereferenced without a check, so index must lie within the
// processor's parameter list.
juce::AudioProcessorParameter& ProcessorPresetTarget::hostParameter (int index)
{
    // The processor adds the host parameters in index order, and no others.
    return *processor.getParameters()[index];
}

float ProcessorPresetTarget::parameterValue (int index) const
{
    return processor.getHostParameters().getParameterFromIndex (index);
}

void ProcessorPresetTarget::setParameterNotifyingHost (int index, float normalised)
{
    processor.getHostParameters().setParameterNotifyingHostFromIndex (index, normalised);
}

TextParameterModel& ProcessorPresetTarget::names() { return processor.getTextParameters(); }

bool ProcessorPresetTarget::locksInputChannel() const { return processor.getControls().getLockInputChannel(); }
bool ProcessorPresetTarget::locksMidiSettings() const { return processor.getControls().getLockMidiSettings(); }
void ProcessorPresetTarget::setLockInputChannel (bool lock) { processor.getControls().setLockInputChannel (lock); }
void ProcessorPresetTarget::setLockMidiSettings (bool lock) { processor.getControls().setLockMidiSettings (lock); }

// The mapping comes back by reference, so a document changes the MIDI control's mapping in place
// and has nothing to hand back afterwards.
MidiMapping& ProcessorPresetTarget::midiMapping() { return processor.getMidiControl().getMapping(); }
FixedControllerMapping& ProcessorPresetTarget::fixedControllerMapping() { return processor.getMidiControl().getFixedMapping(); }
void ProcessorPresetTarget::resetAllMidi() { processor.getMidiControl().resetAllMidi(); }

FloorModel& ProcessorPresetTarget::mainFloor() { return processor.getMainFloor(); }
FloorController& ProcessorPresetTarget::floorController() { return processor.getFloorController(); }

// Ends the hold time and sets the applied scene index to -1, so the next applyLiveSwitch() gets
// past its early return: scene 3 is taken again even if 3 was the one standing.
void ProcessorPresetTarget::allowImmediateSceneChange() { processor.getSceneRequests().allowImmediateSceneChange(); }
void ProcessorPresetTarget::documentApplied() { processor.getHostParameters().mainParametersChanged = true; }

void ProcessorPresetTarget::addHistory (std::unique_ptr<juce::XmlElement> entry)
{
    // Takes over the entry; true also moves the dummy parameter, which marks the project as
    // modified. The entry goes in before undoStateChanged is raised, so a poll that takes the flag
    // finds the entry there.
    processor.getHistory().addXmlHistory (std::move (entry), true);
    processor.getHistory().undoStateChanged = true;
}
