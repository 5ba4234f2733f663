/*
 * Two push-pull stages join a tube table reader to one sag and bias detector. Their calc runs the
 * reader first, because the detector's coefficients and glides then take the rate from
 * getEffectiveRate.
 */
#include "dsp/nonlinear/TubePP1SagBias.h"

#include "dsp/tables/CurveLookup.h"
#include "dsp/core/DspCommon.h"

#include <algorithm>
#include <cmath>

PushPullSagBias::PushPullSagBias()
{
    sagFilter.setFrequency (10.0f);
    // With the default range of 80 and offset of -40, 0.5 gives a bias shift of 0.
    biasGlide.jumpTo (0.5f);
    fixedGlide.jumpTo (0.0f);
}

void PushPullSagBias::setDetectorRate (float fs)
{
    // Attack and release share a 10 ms time constant here; calcDetector later sets release to 20
    // ms.
    attack = release = (float) (1.0 - std::exp (-1.0 / ((double) fs * 10.0 * 0.001)));
    biasGlide.setSampleRate ((double) fs);
    fixedGlide.setSampleRate ((double) fs);
    sagFilter.setSampleRate (fs);
    sagFilter.setFrequency (10.0f);
    sagFilter.calc();
}

void PushPullSagBias::calcDetector (float rate)
{
    // One-pole coefficient for 10 ms: at 44100 Hz it is 1 - exp (-1 / 441), about 0.00226.
    attack = (float) (1.0 - std::exp (-1.0 / ((double) rate * 10.0 * 0.001)));
    release = (float) (1.0 - std::exp (-1.0 / (20.0 * (double) rate * 0.001)));
    biasGlide.setSampleRate ((double) rate);
    fixedGlide.setSampleRate ((double) rate);
    settleBias();
    sagFilter.setSampleRate (rate);
    sagFilter.setFrequency (10.0f);
    sagFilter.calc();
}

void PushPullSagBias::resetDetector()
{
    // Only the signal's traces are cleared; bias glides keep their positions.
    peakLeft = peakRight = detectorLeft = detectorRight = 0.0;
    sagFilter.resetBuffer();
}

TubePP1SagBias::TubePP1SagBias()
{
    reset();
}

void TubePP1SagBias::setSampleRate (float fs)
{
    Tube1TableReader::setSampleRate (fs);
    setDetectorRate (fs);
}

void TubePP1SagBias::calc()
{
    Tube1TableReader::calc();
    calcDetector (getEffectiveRate());
}

TubePP2PCASagBias::TubePP2PCASagBias()
{
    reset();
}

void TubePP2PCASagBias::setSampleRate (float fs)
{
    Tube2TableReaderPCA::setSampleRate (fs);
    setDetectorRate (fs);
}

void TubePP2PCASagBias::calc()
{
    // Effective rate and the rate index of the principal-component weights.
    Tube2TableReaderPCA::calc();
    calcDetector (getEffectiveRate());
}

void TubePP2PCASagBias::resetBuffer()
{
    Tube2TableReaderPCA::resetBuffer();
    plusLeft = minusLeft = plusRight = minusRight = 0.0;
    resetDetector();
}
