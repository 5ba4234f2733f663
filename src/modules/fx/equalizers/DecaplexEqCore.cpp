#include "modules/fx/equalizers/DecaplexEqCore.h"

#include <cmath>

float DecaplexEqParameters::outputGain (float level)
{
    return std::pow (10.0f, (level * 24.0f - 12.0f) * 0.05f);
}

using namespace DecaplexEqParameters;

void DecaplexEqCore::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    circuit.setSampleRate ((double) fs);
    level.setSampleRate (fs);
}

void DecaplexEqCore::resetBuffer()
{
    circuit.resetBuffer();
}

void DecaplexEqCore::resetCoeffs()
{
    level.resetCoeffs();
}

void DecaplexEqCore::apply (int index)
{
    if (index >= firstBand && index <= lastBand)
    {
        circuit.setLevel (index - firstBand, getParameter (index));
        slidersMoved = true;
    }
    else if (index == Parameter::outputLevel)
    {
        level.setValue (outputGain (getParameter (Parameter::outputLevel)));
        level.calc();
    }
}

void DecaplexEqCore::beginBlock (int)
{
    // Every slider marked at this block start in one solution.
    if (slidersMoved)
        circuit.calc();
    slidersMoved = false;
}

void DecaplexEqCore::calc()
{
    resetBuffer();
    circuit.calc();
    slidersMoved = false;
    level.calc();
}

void DecaplexEqCore::forceCalc()
{
    for (int b = 0; b < TenBandGeqCircuit::numBands; ++b)
        circuit.setLevel (b, getParameter (firstBand + b));
    // Settled: the level stands on its target.
    level.resetCoeffs();
    level.setValue (outputGain (getParameter (Parameter::outputLevel)));
    calc();
}

void DecaplexEqCore::processMono (float* block, int n)
{
    for (int i = 0; i < n; ++i)
    {
        double x = (double) block[i];
        circuit.process (x);
        level.process (x);
        block[i] = (float) x;
    }
}

void DecaplexEqCore::processStereo (float* left, float* right, int n)
{
    for (int i = 0; i < n; ++i)
    {
        double l = (double) left[i], r = (double) right[i];
        circuit.process (l, r);
        level.process (l, r);
        left[i] = (float) l;
        right[i] = (float) r;
    }
}
