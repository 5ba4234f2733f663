#pragma once

#include "dsp/modulation/OscBaseClass.h"

#include <cmath>

// The Sweepor's LFO: a sweep value and a pan value in 0..1 from two phase
// accumulators moved by one increment, in single precision. Every sweep shape
// runs twice per phase cycle (the engine sets half the rate it wants), the
// pan once, swinging to one side during one sweep and to the other during
// the next. A mode outside 0..4 gives 0 and holds both phases.
class LFOFilterOsc : public OscBaseClass
{
public:
    enum Mode
    {
        sine,
        square,
        triangle,
        rampUp,
        rampDown,
        count
    };

    void setLFOMode (int newMode) { mode = newMode; }
    int getLFOMode() const { return mode; }

    // Both phases to 0.
    void resetBuffer() override
    {
        phase = 0.0f;
        panPhase = 0.0f;
    }

    // Phase step per sample, frequency / sample rate.
    void setIncrement (float hz)
    {
        frequency = hz;
        increment = hz / sampleRate;
    }
    float getIncrement() const { return increment; }
    float getPanPhase() const { return panPhase; }
    void setPanPhase (float p) { panPhase = p; }

    float getOscSignal() override
    {
        if (mode < 0 || mode >= count)
            return 0.0f;
        const float v = sweepAt (mode, phase);
        phase = advance (phase);
        return v;
    }

    float getOscSignalPan()
    {
        if (mode < 0 || mode >= count)
            return 0.0f;
        const float v = panAt (mode, panPhase);
        panPhase = advance (panPhase);
        return v;
    }

    static float sweepAt (int m, float p)
    {
        switch (m)
        {
            case sine: return (1.0f - std::cos (12.566371f * p)) * 0.5f;
            case square: return (p < 0.25f || (p >= 0.5f && p < 0.75f)) ? 0.0f : 1.0f;
            case triangle:
                if (p < 0.25f)
                    return 4.0f * p;
                if (p < 0.5f)
                    return 1.0f - 4.0f * (p - 0.25f);
                if (p < 0.75f)
                    return 4.0f * (p - 0.5f);
                return 1.0f - 4.0f * (p - 0.75f);
            case rampUp: return 2.0f * (p < 0.5f ? p : p - 0.5f);
            case rampDown: return 1.0f - 2.0f * (p < 0.5f ? p : p - 0.5f);
            default: return 0.0f;
        }
    }

    static float panAt (int m, float q)
    {
        switch (m)
        {
            case sine: return 0.5f + 0.5f * std::sin (6.2831855f * q);
            case square:
                if (q < 0.25f)
                    return 0.5f;
                if (q < 0.5f)
                    return 1.0f;
                return q < 0.75f ? 0.5f : 0.0f;
            case triangle:
                if (q < 0.25f)
                    return 2.0f * q + 0.5f;
                if (q < 0.75f)
                    return 1.0f - 2.0f * (q - 0.25f);
                return 2.0f * (q - 0.75f);
            case rampUp: return q < 0.5f ? q + 0.5f : 1.0f - q;
            case rampDown: return q < 0.5f ? 1.0f - q : q - 0.5f;
            default: return 0.0f;
        }
    }

private:
    float advance (float p) const
    {
        p += increment;
        if (p >= 1.0f)
            p -= 1.0f;
        return p;
    }

    int mode = sine;
    float increment = 0.0f;
    float panPhase = 0.0f;
};
