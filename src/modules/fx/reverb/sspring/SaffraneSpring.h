#pragma once

#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/spring/ChirpEq.h"
#include "dsp/spring/ChirpLowDSOld.h"
#include "modules/fx/reverb/sspring/SaffraneSpringLowpassFilter.h"

#include <array>
#include <vector>

// The S-Spring's tank: the input is read from a ring at two fixed delays,
// each tap drives a dispersive spring stage, the two springs are averaged,
// shaped by the chirp equaliser and the 5 kHz low-pass, and mixed with the
// dry input. With four springs the right channel has its own pair with
// slightly offset settings; otherwise the left pair serves both channels,
// each with its own state. In double precision, a chunk at a time.
//
// Threads: setSampleRate (settings, rings) on the message thread with no
// block running; the rest on the audio thread.
class SaffraneSpring
{
public:
    struct SpringSettings
    {
        float sections, a, glf, seconds;
        // The jitter by rate band (below 34 050, 68 000, 136 000 Hz, above).
        std::array<int, 4> jitter;
        float nRipple, gRipple, gEcho;
    };
    // Stage 0 .. 3: left first tap, left second, right first, right second.
    static SpringSettings settingsOf (int stage);

    static constexpr double secondTapGain = 0.9270830154418945;
    static constexpr float springFrequency = 5500.0f;

    SaffraneSpring();

    // The settings, the taps and the rings for the rate (allocates).
    void setSampleRate (float fs);
    // Four springs (the right pair runs) from the next sample on; the right
    // pair starts from silence when it starts again.
    void setStereo (bool fourSprings);
    void setWetLevel (float gain) { wet.setValue (gain); }
    void setDryLevel (float gain) { dry.setValue (gain); }
    void calcWetLevel() { wet.calc(); }
    void calcDryLevel() { dry.calc(); }

    // Blocks in place, wet and dry mixed.
    void process (float* block, int n);
    void process (float* left, float* right, int n);

    void resetBuffer();
    // The next calc of each gain jumps to its target.
    void resetCoeffs();

    int getT1() const { return t1; }
    int getT2() const { return t2; }
    int getRingSize() const { return ringMask + 1; }
    bool isStereo() const { return stereo; }
    const ChirpLowDSOld& getStage (int i) const { return stages[(size_t) i]; }

private:
    void clearRings();

    SmoothVolume wet, dry;
    std::array<ChirpLowDSOld, 4> stages;
    ChirpEq eq;
    SaffraneSpringLowpassFilter lowPass;

    bool stereo = false;
    int t1 = 1580, t2 = 1867;
    std::vector<double> ringLeft, ringRight;
    int ringMask = 0;
    int position = 0;
    // A chunk's spring inputs (first tap left, right, second tap left, right),
    // then the springs' outputs in place.
    static constexpr int chunkLength = ChirpLowDSOld::maxChunk;
    std::array<std::array<double, chunkLength>, 4> taps {};
};
