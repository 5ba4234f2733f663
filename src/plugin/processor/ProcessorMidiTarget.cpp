// What MIDI drives in the processor, through its objects' own calls.
#include "plugin/processor/ProcessorMidiTarget.h"

#include "plugin/processor/PluginProcessor.h"

void ProcessorMidiTarget::setParameterFromMidi (int index, float normalised)
{
    processor.getHostParameters().setParameterNotifyingHostFromIndex (index, normalised);
}

void ProcessorMidiTarget::flipParameterFromMidi (int index)
{
    auto& parameters = processor.getHostParameters();
    // The flip goes by the value as acted on, not the raw normalised one: a parameter whose acted
    // value is non-zero is written as 0, one at zero as 1.
    const bool on = HostParameters::actedOf (index, parameters.getParameterFromIndex (index)) != 0.0f;
    parameters.setParameterNotifyingHostFromIndex (index, on ? 0.0f : 1.0f);
}

void ProcessorMidiTarget::requestPresetStep (bool next) { processor.getPresetSession().requestStep (next); }

void ProcessorMidiTarget::tapTempoFromMidi() { processor.getTapTempo().tap(); }

void ProcessorMidiTarget::switchTunerFromMidi (bool flip)
{
    auto& tuner = processor.getTunerFeed();
    // Without flip this asks for off whatever the tuner's state. With flip it asks for the
    // opposite of isOn(), so a tuner that is on is asked to go off.
    tuner.request (flip && ! tuner.isOn());
}

int ProcessorMidiTarget::getMacroSwitchTypeForMidi() const { return processor.getControls().getMacroSwitchType(); }
