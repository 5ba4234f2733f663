#pragma once

#include "dsp/core/DspBase.h"

// A low-frequency oscillator: a frequency taken over by calc, and a speed
// that glides linearly to each new target over the rate band's ramp length,
// so a rate change never jumps. Phase and amplitude are kept for the
// interface; owners scale and offset the output themselves.
class OscBaseClass : public DspBase
{
public:
    OscBaseClass() = default;

    void setSampleRate (float rate) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;

    virtual void setFrequency (float hz) { frequency = hz; }
    virtual float getFreq() const { return frequency; }
    virtual void setPhase (float newPhase) { phase = newPhase; }
    virtual float getPhase() const { return phase; }
    virtual void setAmplitude (float newAmplitude) { amplitude = newAmplitude; }
    virtual float getAmplitude() const { return amplitude; }

    // Jumps to the target speed: no glide runs.
    virtual void forceCalcParams();

    virtual float getOscSignal() = 0;

    // The glide's length in samples, set by the rate band.
    int getGlideLength() const { return glideLength; }

protected:
    // One sample of the glide towards the target speed.
    void advanceGlide()
    {
        if (targetSpeed != lastTargetSpeed || targetSpeed != targetSpeed)
        {
            glideStep = (targetSpeed - currentSpeed) * inverseGlideLength;
            glideCount = 0;
            lastTargetSpeed = targetSpeed;
        }
        if (glideCount < glideLength)
        {
            ++glideCount;
            currentSpeed += glideStep;
        }
    }

    float frequency = 0.0f;
    float amplitude = 1.0f;
    float phase = 0.0f;
    float targetSpeed = 0.0f;
    int glideCount = 0;
    int glideLength = 0;
    float glideStep = 0.0f;
    float currentSpeed = 0.0f;
    float lastTargetSpeed = 0.0f;
    float inverseGlideLength = 0.0f;
};
