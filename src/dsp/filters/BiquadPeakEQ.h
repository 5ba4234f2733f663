#pragma once

#include "dsp/filters/CoeffRamp.h"
#include "dsp/filters/DirectForm.h"
#include "dsp/core/ModuleBase.h"

// One peaking band of the graphic equalizers, computed in single precision.
// The gain is a control value: 0 is -15 dB, 0.5 is 0 dB, 1 is +15 dB. Each
// new setting ramps in over the band length from the next sample by adding
// steps, so the values reached equal the targets only to rounding; the first
// calc() after construction or resetCoeffs() applies at once.
//
// Threads: calc() may run on the thread that changes parameters while
// process() runs on the audio thread. calc() publishes the complete set through
// a CoeffHandOver (a lock-free triple buffer) and the audio thread forms the
// ramp from it at its next sample, so it never reads a half-written set. The
// setters and calc() belong to one thread; setSampleRate() and the resets to
// the owner.
class BiquadPeakEQ : public ModuleBase
{
public:
    BiquadPeakEQ();

    void setSampleRate (float rate) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;
    void process (double& sample) override;
    void process (double& l, double& r) override;

    void setGain (float newGain) { gain = newGain; }
    void setQ (float newQ) { q = newQ; }
    void setFreq (float newFrequency) { frequency = newFrequency; }

protected:
    using Coeffs = DirectFormCoeffs<2>;

    void advance() noexcept;

    float gain = 0.5f;
    float q = 0.707f;
    float frequency = 1000.0f;

    CoeffHandOver<5> handOver;
    CoeffRamp<5> ramp;
    DirectFormState<2> left, right;
};

// The same with a high-shelf response; the frequency is the shelf's corner.
class BiquadHighShelfEQ : public BiquadPeakEQ
{
public:
    BiquadHighShelfEQ();

    void calc() override;
};
