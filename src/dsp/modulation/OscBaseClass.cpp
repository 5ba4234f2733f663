#include "dsp/modulation/OscBaseClass.h"

#include "dsp/core/DspCommon.h"

void OscBaseClass::setSampleRate (float rate)
{
    DspBase::setSampleRate (rate);
    glideLength = dsp::bandLength (rate);
    inverseGlideLength = 1.0f / (float) glideLength;
}

void OscBaseClass::resetBuffer()
{
    phase = 0.0f;
}

void OscBaseClass::resetCoeffs()
{
    frequency = 0.0f;
    amplitude = 1.0f;
    targetSpeed = 0.0f;
    glideCount = 0;
    glideStep = 0.0f;
    currentSpeed = 0.0f;
    lastTargetSpeed = 0.0f;
}

void OscBaseClass::calc()
{
    targetSpeed = frequency / sampleRate;
}

void OscBaseClass::forceCalcParams()
{
    currentSpeed = targetSpeed;
    lastTargetSpeed = targetSpeed;
    glideStep = 0.0f;
    glideCount = glideLength;
}
