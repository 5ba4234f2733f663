#pragma once

#include "dsp/modulation/OscBaseClass.h"

#include <cmath>

// The tremolos' oscillators: output 0..1, full level at phase 0 (so a cycle
// starts at full level), the waveform bent by a slope (the tremolo's Shape).
// The phase step is frequency / sample rate from calc; the base's glide is
// not used.
template <class Wave>
class PulsarLfo final : public OscBaseClass
{
public:
    PulsarLfo() { setSlope (0.0f); }

    // Stores the shape and precomputes the waveform's constants.
    void setSlope (float s)
    {
        slope = s;
        wave.setSlope (s);
    }
    float getSlope() const { return slope; }
    float getPhaseStep() const { return targetSpeed; }

    // The output at the phase, then one step on.
    float getOscSignal() override
    {
        const float out = wave.at (phase);
        phase += targetSpeed;
        if (phase >= 1.0f)
        {
            phase -= 1.0f;
            // A step of a cycle or more (an absurd tempo) still leaves 0..1.
            if (phase >= 1.0f)
                phase -= std::floor (phase);
        }
        return out;
    }

    // The waveform alone, for any phase 0..1.
    float at (float p) const { return wave.at (p); }

private:
    Wave wave;
    float slope = 0.0f;
};

namespace PulsarWaves
{
// A raised cosine whose slope bends it: at 0.5 pure, towards 0 narrow peaks,
// towards 1 broad ones; full level and silence stay where they are.
struct BentCosine
{
    float a = 0.0f;
    void setSlope (float s);
    float at (float phase) const;
};

// Full level for the share 0.15 + 0.7 s of the cycle, then nothing.
struct Pulse
{
    float duty = 0.15f;
    void setSlope (float s);
    float at (float phase) const { return phase < duty ? 1.0f : 0.0f; }
};

// Down from full level to nothing at t = 0.0002 + 0.9996 s, then back up: a
// falling sawtooth, a triangle and a rising sawtooth along the slope.
struct Triangle
{
    float lowPoint = 0.0002f, fall = 5000.0f, rise = 1.0f;
    void setSlope (float s);
    float at (float phase) const { return phase < lowPoint ? 1.0f - phase * fall : (phase - lowPoint) * rise; }
};
} // namespace PulsarWaves

using PulsarOsc = PulsarLfo<PulsarWaves::BentCosine>;
using PulsarOscSquare = PulsarLfo<PulsarWaves::Pulse>;
using PulsarOscTriangle = PulsarLfo<PulsarWaves::Triangle>;
