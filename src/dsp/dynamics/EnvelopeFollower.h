#pragma once

#include "dsp/filters/OnePole.h"

// A peak-hold envelope with attack and release times that pushes a control
// value: the caller's control becomes the 10 Hz smoothed sum of its own value
// and the envelope of amount × input.
class EnvelopeFollower
{
public:
    EnvelopeFollower();

    // Also sets up the 10 Hz output smoother.
    void setSampleRate (float rate);
    void setAmount (float newAmount) { amount = newAmount; }
    void setAttack (float ms) { attack = ms; }
    void setRelease (float ms) { release = ms; }
    void calcAmount() {}
    void calcAttack() { attackCoeff = coefficientFor (attack); }
    void calcRelease() { releaseCoeff = coefficientFor (release); }
    // The time a setting takes effect with: below 0.5 ms, 0.5 ms.
    static float timeTaken (float ms) { return ms > 0.5f ? ms : 0.5f; }
    void resetBuffer();
    void resetCoeffs();
    // The smoothed controls mirrored about 1/2 (c becomes 1 - c), the
    // envelopes kept: for a control whose sense turns round.
    void mirrorControls() { smoother.mirrorStates (0.5); }

    void getEnvelope (double x, float& control)
    {
        control += follow (x, peakLeft, smoothedLeft);
        smoother.processLP (control);
    }

    void getEnvelope (double x1, double x2, float& control1, float& control2)
    {
        control1 += follow (x1, peakLeft, smoothedLeft);
        control2 += follow (x2, peakRight, smoothedRight);
        smoother.processLP (control1, control2);
    }

private:
    float coefficientFor (float ms) const;
    void tuneSmoother();

    float follow (double x, float& peak, float& smoothed) const
    {
        const double scaled = (double) amount * x;
        const float r = (float) (scaled < 0.0 ? -scaled : scaled);
        // Both decay geometrically in silence: kept out of the subnormal range.
        const float held = peak - releaseCoeff * peak;
        peak = (float) dsp::denormalGuard ((double) (r > held ? r : held));
        smoothed = (float) dsp::denormalGuard ((double) (smoothed + (peak - smoothed) * attackCoeff));
        return smoothed;
    }

    float sampleRate = 44100.0f;
    float amount = 0.0f;
    float attack = 0.0f;
    float release = 0.0f;
    float attackCoeff = 0.0f;
    float releaseCoeff = 0.0f;
    float peakLeft = 0.0f;
    float peakRight = 0.0f;
    float smoothedLeft = 0.0f;
    float smoothedRight = 0.0f;
    OnePole smoother;
};
