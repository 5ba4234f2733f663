/*
 * Runs samples through the ten-band circuit in double precision and then through the output level.
 * apply() only gives a moved slider its target; the circuit follows in inGlideSteps(), which both
 * process methods use to cut a block into short runs with the weights updated before each. The
 * gliding flag links the two, so a block with every slider at rest goes through in one run.
 */
#include "modules/fx/equalizers/DecaplexEqCore.h"

#include <algorithm>
#include <cmath>

// Level 0 is -12 dB or about 0.251, 0.5 is 0 dB or 1, and 1 is +12 dB or about 3.98; nothing is
// clamped.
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
    for (auto& slider : sliders)
        slider.setSampleRate ((double) fs);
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
        auto& slider = sliders[(size_t) (index - firstBand)];
        slider.glideTo (getParameter (index));
        // Stays true if another slider is still on its way.
        gliding = gliding || slider.isGliding();
    }
    else if (index == Parameter::outputLevel)
    {
        level.setValue (outputGain (getParameter (Parameter::outputLevel)));
        level.calc();
    }
}

// A block of 40 samples runs as 16, 16 and 8 during a long glide, or as 16 and 24 if the glide
// ends in the first step.
template <class Run>
void DecaplexEqCore::inGlideSteps (int n, Run&& run)
{
    for (int from = 0; from < n;)
    {
        int count = n - from;
        if (gliding)
        {
            count = std::min (count, glideStep);
            // Gathered afresh from the sliders below, so it drops once the last one arrives.
            gliding = false;
            for (int b = 0; b < TenBandGeqCircuit::numBands; ++b)
            {
                auto& slider = sliders[(size_t) b];
                if (! slider.isGliding())
                    continue;
                float position = slider.value();
                // Advances by the samples of this run, so the glide time does not depend on the
                // block size; the weights use the position at the run's end.
                for (int i = 0; i < count; ++i)
                    position = slider.next();
                circuit.setLevel (b, position);
                gliding = gliding || slider.isGliding();
            }
            circuit.calc();
        }
        run (from, count);
        from += count;
    }
}

void DecaplexEqCore::calc()
{
    resetBuffer();
    circuit.calc();
    level.calc();
}

void DecaplexEqCore::forceCalc()
{
    for (int b = 0; b < TenBandGeqCircuit::numBands; ++b)
    {
        sliders[(size_t) b].jumpTo (getParameter (firstBand + b));
        circuit.setLevel (b, getParameter (firstBand + b));
    }
    // The sliders already stand on their targets, so the next block needs no steps.
    gliding = false;
    // Settled: the level stands on its target.
    level.resetCoeffs();
    level.setValue (outputGain (getParameter (Parameter::outputLevel)));
    calc();
}

void DecaplexEqCore::processMono (float* block, int n)
{
    inGlideSteps (n,
                  [this, block] (int from, int count)
                  {
                      for (int i = from; i < from + count; ++i)
                      {
                          double x = (double) block[i];
                          circuit.process (x);
                          level.process (x);
                          block[i] = (float) x;
                      }
                  });
}

void DecaplexEqCore::processStereo (float* left, float* right, int n)
{
    inGlideSteps (n,
                  [this, left, right] (int from, int count)
                  {
                      for (int i = from; i < from + count; ++i)
                      {
                          double l = (double) left[i], r = (double) right[i];
                          circuit.process (l, r);
                          level.process (l, r);
                          left[i] = (float) l;
                          right[i] = (float) r;
                      }
                  });
}
