#pragma once

#include "dsp/filters/CoeffRamp.h"
#include "dsp/filters/DirectForm.h"

// What every direct-form s-domain filter of order N keeps, per sample
// (Base = SZBase) or per block (Base = FxSZBase): the hand-over of new sets
// from setCoeffs() to the audio thread, and both channels' histories (lane 0
// left or mono, lane 1 right: a mono sample runs with a silent right lane).
template <class Base, int N>
class SZFilterCore : public Base
{
public:
    static constexpr int order = N;

    void resetBuffer() override { history.clear(); }

    void setCoeffs (double* den, double* num) override
    {
        handOver.publish (dsp::sToZCoeffs<N> (den, num, this->sampleRate));
    }

protected:
    CoeffHandOver<2 * N + 1> handOver;
    DirectFormPairState<N> history;
};

// The same with a coefficient ramp whose length follows the rate band.
template <class Base, int N, class Ramp = CoeffRamp<2 * N + 1>, int lengthFactor = 1>
class SZRampCore : public SZFilterCore<Base, N>
{
public:
    void setSampleRate (float rate) override
    {
        Base::setSampleRate (rate);
        ramp.setLength (dsp::bandLength (rate) * lengthFactor);
    }

    void resetCoeffs() override
    {
        this->handOver.restart();
        ramp.clear ({});
    }

protected:
    Ramp ramp;
};
