#pragma once

#include "modules/cabinet/CabinetImpulse.h"

#include <juce_core/juce_core.h>

#include <array>
#include <mutex>
#include <vector>

// The cabinet's response pair, built off the audio thread: each microphone's
// recording read from the library when its names change, blended at its
// position, delayed, then both mixed (mono, or stereo by panning) and
// converted to the host rate. Builders only (the message thread, or the
// host's preparation, under the cabinet's build lock); the audio thread
// never reaches it.
class CabinetResponseBuilder
{
public:
    static constexpr int length = CabinetFiles::responseLength;

    // One microphone's settings, each within 0..1.
    struct MicrophoneSettings
    {
        juce::String cabinet, microphone;
        bool on = false, inverted = false, angled = false;
        float axis = 0.0f, distance = 0.0f, delay = 0.0f, panning = 0.0f, volume = 0.0f;
    };

    struct Settings
    {
        std::array<MicrophoneSettings, 2> microphones;
        bool stereo = false;
        // The mono mix of A and B, and its level.
        float mix = 0.0f, volume = 0.0f;
    };

    CabinetResponseBuilder();

    void build (const Settings& settings, float fs);
    // The last built responses at the host rate (left, right): not what the
    // audio thread is using.
    const std::array<std::vector<double>, 2>& getHostRateResponses() const { return hostRate; }
    const std::vector<double>& getHostRateResponse (int channel) const { return hostRate[channel == 0 ? 0 : 1]; }
    // Silence until the next build; the files read stay.
    void clear();

    // The folder the names are looked up in; the installed library unless set.
    // A new folder has every name looked up again.
    void setLibraryFolder (const juce::File& folder);
    juce::File getLibraryFolder() const;

private:
    struct Microphone
    {
        juce::String loadedCabinet { "0" };
        juce::String loadedMicrophone { "0" };
        bool mixReady = false;
        std::vector<float> responses; // twelve responses, or one Mix Ready response
        float gain = 0.0f;
        std::vector<double> response; // at 96 kHz
    };

    void blend (Microphone& m, const MicrophoneSettings& given);
    void mixToHostRate (const Settings& settings, float fs);

    std::array<Microphone, 2> microphones;
    std::array<std::vector<double>, 2> hostRate;
    std::vector<double> scratch96;
    std::array<std::vector<double>, 2> channel96;

    // The folder and the names read from it; a build holds it throughout.
    mutable std::mutex folderLock;
    juce::File libraryOverride;
};
