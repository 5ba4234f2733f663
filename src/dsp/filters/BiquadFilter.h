#pragma once

#include "dsp/core/StageHooks.h"
#include "dsp/filters/CoeffRamp.h"
#include "dsp/filters/DirectForm.h"
#include "dsp/core/ModuleBase.h"

// Cookbook biquad sections, per sample in double precision.
//
// Threads: calc() may run on the thread that changes parameters while
// process() (and fillCoeffs()) run on the audio thread. calc() publishes the
// complete set through a CoeffHandOver (a lock-free triple buffer) and the
// audio thread takes it whole at its next sample, or arms a ramp with it, so
// it never reads a half-written set. The setters and calc() belong to one
// thread; setSampleRate() and the resets to the owner, as for the s-domain
// filters.

// A section of seven response types; a new setting applies at the next sample.
class BiquadFilter : public ModuleBase
{
public:
    enum Type
    {
        lowPass = 0,
        highPass,
        bandPass,
        notch,
        peaking,
        lowShelf,
        highShelf
    };

    BiquadFilter();

    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;
    void process (double& sample) override;
    void process (double& l, double& r) override;

    // Setters only store; calc() must follow. Any other type passes the
    // signal through; the gain is kept within -20..+20 dB.
    void setCoeffs (int newType, float newFrequency, float newQ, float newGainDb);
    void setType (int newType) { type = newType; }
    void setFrequency (float newFrequency) { frequency = newFrequency; }
    void setQ (float newQ) { q = newQ; }
    void setGain (float newGainDb);

protected:
    using Coeffs = DirectFormCoeffs<2>;
    static constexpr Coeffs passThrough { 0.0, 0.0, 1.0, 0.0, 0.0 };

    // The normalised coefficients of the stored settings.
    Coeffs design() const;

    int type = lowPass;
    float frequency = 1000.0f;
    float q = 0.707f;
    float gain = 0.0f;

    CoeffHandOver<5> handOver;
    Coeffs coeffs = passThrough;
    DirectFormState<2> left, right;
};

// BiquadFilter whose new settings ramp in: calc() arms the ramp (halting one
// that runs) and fillCoeffs() at the start of a block starts it. The first
// calc() after construction or resetCoeffs() applies at once.
class BiquadFilterRT : public BiquadFilter
{
public:
    BiquadFilterRT();

    using BiquadFilter::setSampleRate;
    // Stores the rate and sets the ramp to ms milliseconds, at least one sample.
    void setSampleRate (float fs, float ms);

    void resetCoeffs() override;
    void process (double& sample) override;
    void process (double& l, double& r) override;

    static constexpr StageHooks stageHooks { .fillCoeffs = true };
    void fillCoeffs() noexcept;

protected:
    void advance() noexcept;

    ArmedCoeffRamp<5> ramp;
};
