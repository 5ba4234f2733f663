#pragma once

#include "dsp/filters/SZBase.h"
#include "dsp/filters/SZFilterCore.h"

// The per-sample s-domain filters that circuit stages derive from. A stage's
// calc() hands its analogue transfer function to setCoeffs(); the filter runs
// the bilinear-transformed difference equation in double precision.
//
// Threads: setCoeffs() and preCalc() may run on the thread that changes
// parameters while process() runs on the audio thread. setCoeffs() publishes a
// complete coefficient set through a CoeffHandOver (a lock-free triple
// buffer); process() takes the newest set at its next sample, so it never
// reads a half-written set. setSampleRate() and the reset operations belong to
// the owner, called while the audio thread does not run the filter, or from
// the audio thread itself (resetBuffer, resetCoeffs).

// Static members: a new set applies from the next sample.
template <int N>
class SZStaticFilter : public SZFilterCore<SZBase, N>
{
public:
    void resetCoeffs() override
    {
        this->handOver.restart();
        coeffs.fill (0.0);
    }

    void preCalc() override {}

    void process (double& sample) override
    {
        takeNewCoeffs();
        sample = dsp::directFormI<N> (coeffs, this->history, dsp::Pair { sample, 0.0 })[0];
    }

    void process (double& l, double& r) override
    {
        takeNewCoeffs();
        const auto out = dsp::directFormI<N> (coeffs, this->history, dsp::Pair { l, r });
        l = out[0];
        r = out[1];
    }

protected:
    void takeNewCoeffs() noexcept
    {
        if (const auto delivery = this->handOver.receive())
            coeffs = *delivery.values;
    }

    DirectFormCoeffs<N> coeffs {};
};

// Ramped members: each set ramps in linearly over the band length from the
// next sample on. The ramp adds its steps and stops after exactly its length,
// so the values reached equal the targets only to rounding.
template <int N>
class SZRampedFilter : public SZRampCore<SZBase, N>
{
public:
    void preCalc() override {}

    void process (double& sample) override
    {
        advance();
        sample = dsp::directFormI<N> (this->ramp.current, this->history, dsp::Pair { sample, 0.0 })[0];
    }

    void process (double& l, double& r) override
    {
        advance();
        const auto out = dsp::directFormI<N> (this->ramp.current, this->history, dsp::Pair { l, r });
        l = out[0];
        r = out[1];
    }

protected:
    void advance() noexcept
    {
        dsp::startRampOnArrival (this->handOver, this->ramp);
        if (this->ramp.running())
            this->ramp.accumulate();
    }
};

class SZBase1s : public SZStaticFilter<1>
{
};
class SZBase2s : public SZStaticFilter<2>
{
};
class SZBase3s : public SZStaticFilter<3>
{
};
class SZBase4s : public SZStaticFilter<4>
{
};
class SZBase5s : public SZStaticFilter<5>
{
};

class SZBase1x : public SZRampedFilter<1>
{
};
class SZBase2x : public SZRampedFilter<2>
{
};
class SZBase3x : public SZRampedFilter<3>
{
};

// First order, cross-faded: a filter on the previous set keeps running on its
// own history while a fresh filter on the new set starts from rest, and the
// output fades linearly from the one to the other when preCalc() came before
// setCoeffs(). Without preCalc() a new set switches at once, from rest, or,
// where the owner says so (switchesOnHistory), on the histories reached.
class SZBase1 : public SZBase
{
public:
    void setSampleRate (float rate) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void preCalc() override;
    void setCoeffs (double* den, double* num) override;
    void process (double& sample) override;
    void process (double& l, double& r) override;

protected:
    using Coeffs = DirectFormCoeffs<1>;
    using State = DirectFormState<1>;

    void takeNewCoeffs() noexcept;
    double channel (double x, State& fresh, State& old, double& lastOut, bool fading, double t) noexcept;

    // A filter inside a feedback loop: a set that is neither the first nor
    // cross-faded switches on the histories reached, as a first-order
    // section's state stays valid under new coefficients (from rest, a knob
    // turn would be a train of steps in the loop).
    bool switchesOnHistory = false;

    CoeffHandOver<3> handOver;
    Coeffs newSet {};
    Coeffs oldSet {};
    State newLeft, oldLeft, newRight, oldRight;
    bool newSetPresent = false;
    double lastLeft = 0.0;
    double lastRight = 0.0;
    int fadeCounter = 0;
    // 64 until setSampleRate, whatever the default rate.
    int fadeLength = 64;
    double fadeLengthAsDouble = 64.0;
};
