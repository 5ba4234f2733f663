#pragma once

#include "dsp/core/ValueGlide.h"
#include "dsp/modulation/WavetableOsc.h"

#include <array>

// What the Room's, the Plate's and the Shimmer's rings of four stages share:
// four LFOs (a cosine and a sine at 0.4 Hz, a cosine and a sine at 0.5 Hz,
// one per stage), the decay, which glides per sample to a new target
// (ValueGlide), so a shorter Reverb shortens the tail without a step in the
// recirculation, and the tone, which glides per sample to its target (C(p),
// or the tank's own law) with a 20 Hz one-pole.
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

    // The decay gain a block start gives: it glides there from where it stands.
    void setDecay (float g) { decay.glideTo (g); }
    // The tone target C(p) the smoothed tone follows.
    void setTone (float p);
    // The decay and the smoothed tone on their targets (forceCalcParams).
    void settle()
    {
        decay.jumpTo (decay.target());
        tone = toneTarget;
    }

    // Where the decay stands.
    float getDecay() const { return decay.value(); }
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
        return { (double) decay.next(), (double) tone,
                 { lfo1.getOscSignal(), lfo2.getOscSignal(), lfo3.getOscSignal(), lfo4.getOscSignal() } };
    }

private:
    std::array<OscBaseClass*, 4> lfos() { return { &lfo1, &lfo2, &lfo3, &lfo4 }; }

    WavetableCosOsc lfo1;
    WavetableSineOsc lfo2;
    WavetableCosOsc lfo3;
    WavetableSineOsc lfo4;
    ValueGlide<float> decay;
    float toneTarget = 0.0f, tone = 0.0f, smoothing = 0.0f;
};
