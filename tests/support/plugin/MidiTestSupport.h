#pragma once

#include "plugin/midi/MidiControl.h"

#include <ostream>
#include <vector>

namespace miditest
{
// One short message of a test's input.
struct Msg
{
    enum Kind
    {
        cc,
        pc
    };
    Kind kind;
    int channel = 1, number = 0, value = 0;
};

// The messages one after another, a sample apart.
inline juce::MidiBuffer bufferOf (const std::vector<Msg>& messages)
{
    juce::MidiBuffer buffer;
    int position = 0;
    for (const auto& m : messages)
        buffer.addEvent (m.kind == Msg::cc ? juce::MidiMessage::controllerEvent (m.channel, m.number, m.value)
                                           : juce::MidiMessage::programChange (m.channel, m.number),
                         position++);
    return buffer;
}

// One thing MIDI drove: a parameter set to a value or flipped, a preset
// step (value 1 next, 0 previous), a tap, the tuner (value 1 turned over,
// 0 off).
struct Drive
{
    enum Kind
    {
        set,
        flip,
        presetStep,
        tap,
        tuner
    };
    Kind kind;
    int index = 0;
    float value = 0.0f;

    bool operator== (const Drive&) const = default;

    friend std::ostream& operator<< (std::ostream& out, const Drive& d)
    {
        static constexpr const char* names[] = { "set", "flip", "presetStep", "tap", "tuner" };
        return out << names[d.kind] << " " << d.index << " " << d.value;
    }
};

inline Drive setTo (int index, float value) { return { Drive::set, index, value }; }
inline Drive flipOf (int index) { return { Drive::flip, index, 0.0f }; }
inline Drive presetStep (bool next) { return { Drive::presetStep, 0, next ? 1.0f : 0.0f }; }
inline Drive tap() { return { Drive::tap, 0, 0.0f }; }
inline Drive tuner (bool flip) { return { Drive::tuner, 0, flip ? 1.0f : 0.0f }; }

// Records what MIDI drives, in order; the macro switch type is the test's.
struct RecordingTargets : MidiTargets
{
    std::vector<Drive> drives;
    int macroSwitchType = 0;

    void setParameterFromMidi (int index, float normalised) override { drives.push_back (setTo (index, normalised)); }
    void flipParameterFromMidi (int index) override { drives.push_back (flipOf (index)); }
    void requestPresetStep (bool next) override { drives.push_back (presetStep (next)); }
    void tapTempoFromMidi() override { drives.push_back (tap()); }
    void switchTunerFromMidi (bool flip) override { drives.push_back (tuner (flip)); }
    int getMacroSwitchTypeForMidi() const override { return macroSwitchType; }
};

// A MIDI part on its own, prepared at 48 kHz, driving a recorder.
struct MidiControlFixture
{
    RecordingTargets targets;
    MidiControl midi { targets };

    MidiControlFixture() { midi.prepare (48000.0); }

    void send (const std::vector<Msg>& messages, int samples = 64) { midi.handleMidi (bufferOf (messages), samples); }

    MidiControl* operator->() { return &midi; }
};
} // namespace miditest
