#pragma once

#include "plugin/midi/MidiControl.h"

class QuorvelOneV2PluginAudioProcessor;

// The processor as incoming MIDI drives it: the host parameters, preset
// steps, taps, the tuner and the macro switch type, and nothing else.
//
// Threads: the audio thread (MidiControl::handleMidi); only atomics and flags.
class ProcessorMidiTarget final : public MidiTargets
{
public:
    explicit ProcessorMidiTarget (QuorvelOneV2PluginAudioProcessor& p) : processor (p) {}

    void setParameterFromMidi (int index, float normalised) override;
    void flipParameterFromMidi (int index) override;
    void requestPresetStep (bool next) override;
    void tapTempoFromMidi() override;
    void switchTunerFromMidi (bool flip) override;
    int getMacroSwitchTypeForMidi() const override;

private:
    QuorvelOneV2PluginAudioProcessor& processor;
};
