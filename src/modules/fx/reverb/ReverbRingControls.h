#pragma once

#include "dsp/modulation/WavetableOsc.h"

#include <array>

// What the Room's, the Plate's and the Shimmer's rings of four stages share:
// four LFOs (a cosine and a sine at 0.4 Hz, a cosine and a sine at 0.5 Hz,
// one per stage),
// the decay as it stands for the block, and the tone, which glides per sample
// to its target (C(p), or the tank's own law) with a 20 Hz one-pole.
//
// Threads: the audio thread's, as the tank that holds it.
class ReverbRingControls
{
public:
    // One sample's values for the ring: decay, smoothed tone, the four LFOs.
    struct Step
    {
        double g;
        double u;
        float m[4];
    };

    // The decay gain, as it stands for the block.
    void setDecay (float g) { decay = g; }
    // The tone target C(p) the smoothed tone follows.
    void setTone (float p);
    // The smoothed tone on its target (forceCalcParams).
    void settle() { tone = toneTarget; }

    float getDecay() const { return decay; }
    float getTone() const { return tone; }
    float getToneTarget() const { return toneTarget; }
    float getSmoothing() const { return smoothing; }
    int getLfoRamp() const { return lfo1.getGlideLength(); }

protected:
    // A tank whose tone follows another law than C(p) (the Shimmer's t = p)
    // gives its setTone this target.
    void setToneTarget (float t) { toneTarget = t; }
    void setControlsRate (float fs);
    // The LFO phases; the smoothed tone to 0.
    void resetControls();
    void resetControlCoeffs();
    void setLfoRates();
    void calcControls();

    // The smoothed tone's step and the LFOs' next values.
    Step nextStep()
    {
        tone = (tone - toneTarget) * smoothing + toneTarget;
        return { (double) decay, (double) tone,
                 { lfo1.getOscSignal(), lfo2.getOscSignal(), lfo3.getOscSignal(), lfo4.getOscSignal() } };
    }

private:
    std::array<OscBaseClass*, 4> lfos() { return { &lfo1, &lfo2, &lfo3, &lfo4 }; }

    WavetableCosOsc lfo1;
    WavetableSineOsc lfo2;
    WavetableCosOsc lfo3;
    WavetableSineOsc lfo4;
    float decay = 0.0f, toneTarget = 0.0f, tone = 0.0f, smoothing = 0.0f;
};
