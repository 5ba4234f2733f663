#pragma once

#include "plugin/processor/HostParameterCache.h"
#include "plugin/processor/HostParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <optional>

// The thirty host parameters by index, as the window, the documents, MIDI and
// the tests see them: ids and names, the value held, and writes clamped to
// 0..1 (non-finite ones refused), reported to the window, and told to the
// host where asked.
//
// Threads: any (host automation, MIDI on the audio thread, the window); the
// values are atomics in the cache, and a write only stores and flags before
// it hands over to what acts on it.
class HostParameterSet
{
public:
    // act: what the processor does with a stored write (index, the value held),
    // on the writer's thread; never called for the dummy parameter.
    explicit HostParameterSet (std::function<void (int, float)> act) : actOn (std::move (act)) {}

    // Adds the parameters to the owner in index order, with the listener on
    // each, and takes what they hold as acted on.
    void create (juce::AudioProcessor& owner, juce::AudioProcessorParameter::Listener& listener);

    juce::String getParameterIDFromIndex (int index) const { return HostParameters::getId (index); }
    juce::String getParameterNameFromIndex (int index) const { return HostParameters::getName (index); }
    // 0 outside the parameters.
    float getParameterFromIndex (int index) const { return values.getValue (index); }
    void setParameterFromIndex (int index, float value);
    // The host wrote the parameter: the normalised step it stands on, held
    // and reported; nothing when the processor acts on that step already.
    // The caller acts on it (the listener, inside the host's lock).
    std::optional<float> takeHostValue (int index);
    // The host is given the step the value stands on, then the value is set.
    void setParameterNotifyingHostFromIndex (int index, float value);

    juce::AudioProcessorParameter& parameter (int index) const { return *parameters[(size_t) index]; }
    // The processor's side: what it acts on and what it reports.
    HostParameterCache& cache() { return values; }
    // Counts the value as reported; a change raises mainParametersChanged.
    void report (int index, float normalised);

    // Raised when a value the window shows changed; the window's poll takes it.
    std::atomic<bool> mainParametersChanged { false };

private:
    float hostStep (int index) const;

    std::function<void (int, float)> actOn;
    std::array<juce::AudioProcessorParameter*, HostParameters::count> parameters {};
    HostParameterCache values;
};
