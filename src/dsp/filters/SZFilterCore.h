#pragma once

#include "dsp/filters/CoeffHandOver.h"
#include "dsp/filters/CoeffRamp.h"
#include "dsp/filters/DifferenceForm.h"

// What every s-domain filter of order N keeps, per sample (Base = SZBase) or
// per block (Base = FxSZBase): the hand-over of new sets from setCoeffs() to
// the audio thread, and both channels' states (lane 0 left or mono, lane 1
// right: a mono sample runs with a silent right lane), in the realisation
// Form (DifferenceForm.h).
template <class Base, int N, class Form = DifferenceForm<N>>
class SZFilterCore : public Base
{
public:
    static constexpr int order = N;
    using Realisation = Form;

    void resetBuffer() override { history.clear(); }

    void setCoeffs (double* den, double* num) override
    {
        handOver.publish (Form::transform (den, num, this->sampleRate));
    }

protected:
    using Coeffs = typename Form::Coeffs;

    // One sample of both channels on the set c, or of one channel.
    dsp::Pair filter (const Coeffs& c, dsp::Pair in) noexcept { return Form::run (c, history, in); }
    double filter (const Coeffs& c, double in) noexcept
    {
        return Form::template run<1> (c, history, dsp::Pair { in, 0.0 })[0];
    }

    CoeffHandOver<2 * N + 1, PolesOf<Form>> handOver;
    typename Form::State history;
};

// The same with a coefficient ramp whose length follows the rate band.
template <class Base, int N, class Ramp = CoeffRamp<2 * N + 1>, int lengthFactor = 1, class Form = DifferenceForm<N>>
class SZRampCore : public SZFilterCore<Base, N, Form>
{
public:
    SZRampCore() { ramp.clear (Form::silent()); }

    void setSampleRate (float rate) override
    {
        Base::setSampleRate (rate);
        ramp.setLength (dsp::bandLength (rate) * lengthFactor);
    }

    void resetCoeffs() override
    {
        this->handOver.restart();
        ramp.clear (Form::silent());
    }

protected:
    Ramp ramp;
};
