#include "dsp/filters/BiquadPeakEQ.h"

#include "dsp/core/DspCommon.h"

#include <cmath>

namespace
{
struct Shape
{
    float A, w0, sn, c;
};

// Gain control to amplitude, and the angle, all in float.
Shape shapeOf (float gain, float frequency, float sampleRate)
{
    const float A = std::pow (10.0f, (30.0f * gain - 15.0f) / 40.0f);
    const float w0 = 6.2831855f * (float) dsp::designFrequency (frequency, sampleRate) / sampleRate;
    return { A, w0, std::sin (w0), std::cos (w0) };
}
} // namespace

BiquadPeakEQ::BiquadPeakEQ()
{
    name = "BiquadPeakEQ";
    ramp.setLength (dsp::bandLength (sampleRate));
}

void BiquadPeakEQ::setSampleRate (float rate)
{
    ModuleBase::setSampleRate (rate);
    ramp.setLength (dsp::bandLength (rate));
}

void BiquadPeakEQ::resetBuffer()
{
    left.clear();
    right.clear();
}

void BiquadPeakEQ::resetCoeffs()
{
    handOver.restart();
    ramp.clear ({});
}

void BiquadPeakEQ::calc()
{
    const Shape s = shapeOf (gain, frequency, sampleRate);
    const float alpha = s.sn / (2.0f * (float) dsp::designQ (q));
    const float a0 = 1.0f + alpha / s.A;
    const float a1 = -2.0f * s.c / a0;
    handOver.publish ({ a1, (1.0f - alpha / s.A) / a0, (1.0f + alpha * s.A) / a0, a1, (1.0f - alpha * s.A) / a0 });
}

void BiquadPeakEQ::advance() noexcept
{
    dsp::startRampOnArrival (handOver, ramp);
    if (ramp.running())
        ramp.accumulate();
}

void BiquadPeakEQ::process (double& sample)
{
    advance();
    sample = dsp::directFormI<2> (ramp.current, left, sample);
}

void BiquadPeakEQ::process (double& l, double& r)
{
    advance();
    l = dsp::directFormI<2> (ramp.current, left, l);
    r = dsp::directFormI<2> (ramp.current, right, r);
}

BiquadHighShelfEQ::BiquadHighShelfEQ()
{
    name = "BiquadHighShelfEQ";
}

void BiquadHighShelfEQ::calc()
{
    const Shape s = shapeOf (gain, frequency, sampleRate);
    const float betaSin = std::sqrt (s.A) / (float) dsp::designQ (q) * s.sn;
    const float a0 = (s.A + 1.0f) - (s.A - 1.0f) * s.c + betaSin;
    handOver.publish ({ 2.0f * ((s.A - 1.0f) - (s.A + 1.0f) * s.c) / a0,
                        ((s.A + 1.0f) - (s.A - 1.0f) * s.c - betaSin) / a0,
                        s.A * ((s.A + 1.0f) + (s.A - 1.0f) * s.c + betaSin) / a0,
                        -2.0f * s.A * ((s.A - 1.0f) + (s.A + 1.0f) * s.c) / a0,
                        s.A * ((s.A + 1.0f) + (s.A - 1.0f) * s.c - betaSin) / a0 });
}
