#pragma once

#include "dsp/filters/OnePole.h"

// The two halves of the compander around a bucket-brigade delay: a 2:1
// compressor before the delay and a 1:2 expander after it. Each smooths its
// level detector with a 10 kOhm resistor and a timing capacitor.
class CompanderStage : public ModuleBase
{
public:
    void setSampleRate (float rate) override;
    void setCap (float farad) { cap = farad; }
    // Sets the detector smoother to 1 / (2 pi 10 kOhm C).
    void calc() override;
    void resetBuffer() override;
    // Recomputes the smoother for the current capacitor and rate: a smoother
    // without coefficients would stall the detector at 0.
    void resetCoeffs() override { calc(); }

protected:
    // restingLevel: the detector state after a reset.
    explicit CompanderStage (double restingLevel);

    OnePole smoother;
    float cap = 4.7e-7f;
    double detectorLeft;
    double detectorRight;

private:
    const double resting;
};

// Output level = the square root of the input level (2:1 in decibels), the
// gain never above 1 / 0.003981 (+48 dB).
class Compressor251 : public CompanderStage
{
public:
    Compressor251() : CompanderStage (1.0) {}

    void process (double& x) override
    {
        double e = detect (detectorLeft);
        smoother.processLP (e);
        x = compress (x, e, detectorLeft);
    }

    void process (double& left, double& right) override
    {
        double eLeft = detect (detectorLeft), eRight = detect (detectorRight);
        smoother.processLP (eLeft, eRight);
        left = compress (left, eLeft, detectorLeft);
        right = compress (right, eRight, detectorRight);
    }

private:
    // The previous output's level, no lower than about -48 dB.
    static double detect (double previous)
    {
        const double level = previous < 0.0 ? -previous : previous;
        return level > (double) 0.0039809998f ? level : (double) 0.0039809998f;
    }

    static double compress (double x, double level, double& detector)
    {
        detector = x / level;
        return detector;
    }
};

// Output = input × its smoothed level (1:2), the level no higher than
// 251.19 (+48 dB).
class Expander251 : public CompanderStage
{
public:
    Expander251() : CompanderStage (0.0) {}

    void process (double& x) override
    {
        detectorLeft = detect (x);
        smoother.processLP (detectorLeft);
        x *= detectorLeft;
    }

    void process (double& left, double& right) override
    {
        detectorLeft = detect (left);
        detectorRight = detect (right);
        smoother.processLP (detectorLeft, detectorRight);
        left *= detectorLeft;
        right *= detectorRight;
    }

private:
    static double detect (double x)
    {
        const double level = x < 0.0 ? -x : x;
        return level < (double) 251.19316f ? level : (double) 251.19316f;
    }
};
